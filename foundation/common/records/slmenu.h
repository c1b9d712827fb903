#pragma once
// The slide menu's touch record (0x8006), 28 bytes: its write address comes
// before its area, and x2 and y2 lie one past it. L1 and L2, the margins
// before and after the selection band along the axis, are not turned with
// the screen.

#include "foundation/common/records/touchhead.h"

struct SlmenuLayout : TouchHead {
    static constexpr TouchCode code = slmenuTouchCode;
    static constexpr U16Field writeAddr{3};
    static constexpr U16Field x1{5}, y1{7}, x2{9}, y2{11};
    static constexpr U16Field L1{13}, L2{15};
    static constexpr U8Field direction{17}; // bit 0 set: horizontal; bit 7 set: stops at the strip's ends
    static constexpr uint8_t horizontalBit = 0x01, stopsBit = 0x80;
    static constexpr U16Field foreground{18}, background{20}; // icon numbers, 0xFFFF none
    static constexpr U16Field minValue{22}, maxValue{24}, adjStep{26};
    static constexpr int size = 28;
};
