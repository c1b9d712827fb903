#pragma once
// The slide menu's touch record (0x8006), 28 bytes: its write address comes before its area, and x2 and y2 lie one past
// it. The fields the emulator reads; the editor's writer of the kind adds what else its record holds when the kind
// lands.

#include "foundation/common/records/touchhead.h"

struct SlmenuLayout : TouchHead {
    static constexpr TouchCode code = slmenuTouchCode;
    static constexpr U16Field writeAddr{3};
    static constexpr U16Field x1{5}, y1{7}, x2{9}, y2{11};
    static constexpr U16Field firstMargin{13}, secondMargin{15};
    static constexpr U8Field direction{17}; // bit 0 set: horizontal
    static constexpr U16Field foregroundIcon{18}, backgroundIcon{20};
    static constexpr U16Field minimum{22}, maximum{24}, step{26};
    static constexpr int size = 28;
};
