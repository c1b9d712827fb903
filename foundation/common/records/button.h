#pragma once
// The button's touch record (0x8001), 21 bytes.

#include "foundation/common/records/touchhead.h"

struct ButtonLayout : TouchArea {
    static constexpr TouchCode code = buttonTouchCode;
    static constexpr U16Field returnValue{11};
    static constexpr U16Field unpressedIcon{13}, pressedIcon{15}; // 0xFFFF none
    static constexpr U16Field pageGoto{17};                       // 0xFFFF none
    static constexpr U16Field pairingLink{19};                    // of the display widgets inside it; 0xFFFF none
    static constexpr int size = 21;
};
