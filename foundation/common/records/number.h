#pragma once
// The number's records (display code 2): 23 bytes and the unit text (n bytes)
// in the flash record, whose last word is the pairing link; the vice form has
// that key in front instead. The parameter block copies writeAddr through the
// unit text (16 + n bytes).

#include "foundation/common/records/displayhead.h"

struct NumberLayoutBase : DisplayHead {
    static constexpr DisplayCode code = numberCode;
    static constexpr U16Field writeAddr{5}; // the value's word address
    // The anchor: x is the left edge, the centre or the right edge by the
    // alignment; y is the top.
    static constexpr U16Field x{7}, y{9};
    static constexpr U24Field fontColor{11};
    static constexpr U8Field fontID{14};
    static constexpr U8Field fontWidth{15};
    static constexpr U8Field alignment{16}; // bits 0-6; bit 7 leading zeros
    static constexpr U8Field integerDigit{17}, decimalDigit{18};
    static constexpr U8Field dataType{19}; // bits 0-3 the size class, bit 7 signed
    static constexpr U8Field unitLength{20};
    static constexpr int unitSymbol = 21; // the unit text's first byte

    static constexpr uint8_t signedType = 0x80; // in dataType
    static constexpr uint8_t leadingZeroBit = 0x80;
    static constexpr uint8_t alignmentMask = 0x7F;

    static constexpr ByteRun unitText(int unitLength) { return ByteRun{unitSymbol, unitLength}; }
    static constexpr int blockBytes(int unitLength) { return unitSymbol + unitLength - payload; }
};

struct NumberFlashLayout : NumberLayoutBase {
    static constexpr U16Field pairingLink(int unitLength) { return U16Field{unitSymbol + unitLength}; }
    static constexpr int size(int unitLength) { return unitSymbol + unitLength + 2; }
};

// From the code on; the record begins with its pairing link (ViceHead).
struct NumberViceLayout : NumberLayoutBase {
    static constexpr int size(int unitLength) { return unitSymbol + unitLength; }
};
