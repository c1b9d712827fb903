#pragma once
// The ring progress bar's display record (code 12).
// The fields the emulator reads; the editor's writer of the kind adds what
// else its record holds when the kind lands.

#include "foundation/common/records/displayhead.h"

struct RProgressLayout : DisplayHead {
    static constexpr DisplayCode code = rProgressCode;
    static constexpr U16Field writeAddr{5};
    static constexpr U16Field pairingLink{39}; // of the vice records drawn over it
};
