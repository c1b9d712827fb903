#pragma once
// The icon's records (display code 3), 21 bytes: the icon of a value range.
// The length byte carries the overlap bit. The parameter block copies the
// length byte and writeAddr through maxDisplayID (14 bytes); the emulator
// takes the pairing link from the record, since the block ends before it.

#include "foundation/common/records/displayhead.h"

struct IconLayoutBase : DisplayHead {
    static constexpr DisplayCode code = iconCode;
    static constexpr U16Field writeAddr{5};
    static constexpr U16Field x{7}, y{9};    // the icon's top-left corner on the module's screen
    static constexpr U16Field firstIcon{11}; // the picture number shown for minDisplayID
    static constexpr U16Field lastIcon{13};  // carried, not read by the module
    static constexpr U16Field minDisplayID{15}, maxDisplayID{17};
    static constexpr int blockBytes = 14;
};

struct IconFlashLayout : IconLayoutBase {
    static constexpr U16Field pairingLink{19}; // of the vice records drawn over it
    static constexpr int size = 21;
};

// From the code on; the record begins with its pairing link (ViceHead).
struct IconViceLayout : IconLayoutBase {
    static constexpr int size = 19;
};
