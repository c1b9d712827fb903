#pragma once
// The bit icon's records (display code 15), 19 bytes: one of two icons by
// one bit of a variable. The length byte carries the overlap bit. The
// parameter block copies the length byte and writeAddr through the zero
// byte (12 bytes); the emulator takes the pairing link from the record.

#include "foundation/common/records/displayhead.h"

struct BitIconLayoutBase : DisplayHead {
    static constexpr DisplayCode code = bitIconCode;
    static constexpr U16Field writeAddr{5};
    static constexpr U16Field x{7}, y{9};
    static constexpr U8Field bitIndex{11};
    static constexpr U16Field offStateIcon{12}, onStateIcon{14};
    static constexpr U8Field spare{16}; // 0
    static constexpr int blockBytes = 12;
};

struct BitIconFlashLayout : BitIconLayoutBase {
    static constexpr U16Field pairingLink{17};
    static constexpr int size = 19;
};

// From the code on; the record begins with its pairing link (ViceHead).
struct BitIconViceLayout : BitIconLayoutBase {
    static constexpr int size = 17;
};
