#pragma once
// The pop-up box's touch record (0x8008), 24 bytes. Its area's x2 and y2 lie
// one past the last pixel; the pop-up page opens with its corner at box_X,
// box_Y of the screen.

#include "foundation/common/records/touchhead.h"

struct PopboxLayout : TouchArea {
    static constexpr TouchCode code = popboxTouchCode;
    static constexpr U16Field returnValue{11};
    static constexpr U16Field unpressedIcon{13}, pressedIcon{15}; // 0xFFFF none
    static constexpr U16Field pageGoto{17};                       // 0xFFFF none
    static constexpr U16Field box_X{19}, box_Y{21};
    static constexpr U8Field flags{23};
    static constexpr int size = 24;

    static constexpr uint8_t dimmingBit = 0x01;
    static constexpr uint8_t clearLastPopupBoxBit = 0x02;
};
