#pragma once
// The label's records (display code 1): the 34-byte flash record, and its
// vice form, which moves the pairing link to the front and so reads the
// static text fields two bytes earlier. The parameter block copies
// writeAddr through the flags (24 bytes); the vice record's copies on to the
// low byte of constantNum (26 bytes).

#include "foundation/common/records/displayhead.h"

// What both forms hold at the same place.
struct LabelLayoutBase : DisplayHead {
    static constexpr DisplayCode code = labelCode;
    static constexpr U16Field writeAddr{5};  // the text's word address, not remapped
    static constexpr U16Field wordLength{7}; // the text's length in words
    // The box on the module's screen, corners inclusive.
    static constexpr U16Field x1{9}, y1{11}, x2{13}, y2{15};
    static constexpr U8Field fontWidth{17}, fontHeight{18}; // glyph size of the font
    static constexpr U8Field fontID{19};
    static constexpr U8Field encoding{20}; // the font's encoding code
    static constexpr U8Field alignment{21};
    static constexpr U24Field backgroundColor{22}, fontColor{25};
    static constexpr U8Field flags{28};

    static constexpr uint8_t fillFlag = 0x01; // fill the box with backgroundColor
    static constexpr uint8_t passwordFlag = 0x02;
};

struct LabelFlashLayout : LabelLayoutBase {
    static constexpr U16Field pairingLink{29}; // the pairing link of the touch widget below
    static constexpr U8Field staticText{31};   // 1: a constant text
    static constexpr U16Field constantNum{32}; // the constant text's number, from 1
    static constexpr int size = 34;
    static constexpr int blockBytes = 24;
};

// From the code on; the record begins with its pairing link (ViceHead).
struct LabelViceLayout : LabelLayoutBase {
    static constexpr U8Field staticText{29};
    static constexpr U16Field constantNum{30};
    static constexpr int size = 32;
    static constexpr int blockBytes = 26;
};
