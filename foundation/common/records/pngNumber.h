#pragma once
// The graphic number's records (display code 4), 21 bytes: a value drawn with
// a run of digit icons (firstIcon the digit 0, + 10 the point, + 11 the
// minus). The flash record ends with its pairing link; the vice form has
// that key in front instead. The parameter block copies writeAddr through
// lastIcon (14 bytes), so the pairing link is read from the record.

#include "foundation/common/records/displayhead.h"

struct PngNumberLayoutBase : DisplayHead {
    static constexpr DisplayCode code = pngNumberCode;
    static constexpr U16Field writeAddr{5};
    static constexpr U8Field dataType{7}; // bits 0-3 the size class, bit 7 signed
    // The anchor: x is the left edge, the centre or the right edge (that
    // pixel included) by the alignment; y is the top.
    static constexpr U16Field x{8}, y{10};
    static constexpr U8Field integerDigit{12}, decimalDigit{13};
    static constexpr U8Field alignment{14}; // bits 0-6; bit 7 leading zeros
    static constexpr U16Field firstIcon{15}, lastIcon{17};
    static constexpr int blockBytes = 14;

    static constexpr uint8_t leadingZeroBit = 0x80;
    static constexpr uint8_t alignmentMask = 0x7F;
    // Codes after the ten digits, added to firstIcon.
    static constexpr uint16_t pointCode = 10, minusCode = 11;
};

struct PngNumberFlashLayout : PngNumberLayoutBase {
    static constexpr U16Field pairingLink{19}; // of the touch widget below
    static constexpr int size = 21;
};

// From the code on; the record begins with its pairing link (ViceHead).
struct PngNumberViceLayout : PngNumberLayoutBase {
    static constexpr int size = 19;
};
