#pragma once
// The multi-variable button's touch record (0x800B), 51 bytes: eight
// (address, value) pairs written at the release, an empty pair's address
// 0xFFFF.

#include "foundation/common/records/touchhead.h"

struct BatVarLayout : TouchArea {
    static constexpr TouchCode code = batVarTouchCode;
    static constexpr U16Field unpressedIcon{11}, pressedIcon{13}; // 0xFFFF none
    static constexpr U16Field pageGoto{15};                       // 0xFFFF none
    static constexpr int writeCount = 8;
    static constexpr U16Field writeAddress(int k) { return U16Field{17 + 4 * k}; }
    static constexpr U16Field writeValue(int k) { return U16Field{19 + 4 * k}; }
    static constexpr U16Field pairingLink{49}; // of the display widgets inside it; 0xFFFF none
    static constexpr int size = 51;
};
