#pragma once
// The multi-variable button's touch record (0x800B), 51 bytes: eight (address, value) pairs written at the release.
// The fields the emulator reads; the editor's writer of the kind adds what
// else its record holds when the kind lands.

#include "foundation/common/records/touchhead.h"

struct BatVarLayout : TouchArea {
    static constexpr TouchCode code = batVarTouchCode;
    static constexpr U16Field unpressedIcon{11}, pressedIcon{13};
    static constexpr U16Field pageGoto{15};
    static constexpr int writeCount = 8;
    static constexpr U16Field writeAddress(int k) { return U16Field{17 + 4 * k}; }
    static constexpr U16Field writeValue(int k) { return U16Field{19 + 4 * k}; }
    static constexpr U16Field pairingLink{49};
    static constexpr int size = 51;
};
