#pragma once
// The ring progress bar's display record (code 12), 41 bytes. Positions are
// on the module's screen; the limits are signed, the angles whole degrees
// from the bottom, clockwise.

#include "foundation/common/records/displayhead.h"

struct RProgressLayout : DisplayHead {
    static constexpr DisplayCode code = rProgressCode;
    static constexpr U16Field writeAddr{5};
    static constexpr U16Field x{7}, y{9};
    static constexpr U16Field foreground{11}, background{13}; // picture numbers
    static constexpr I16Field minValue{15}, maxValue{17};
    static constexpr U16Field startAngle{19}, finalAngle{21};
    static constexpr U16Field promptNum_X{23}, promptNum_Y{25}; // the number's anchor
    static constexpr U8Field integerDigit{27}, decimalDigit{28};
    static constexpr U8Field alignment{29}; // 0 left of, 1 centred on, 2 right of the anchor
    static constexpr U8Field fontID{30};
    static constexpr U24Field fontColor{31};
    static constexpr U16Field firstIcon{34}, lastIcon{36}; // the digit pictures
    static constexpr U8Field digitDisplayMode{38};         // 1 font digits, 2 digit pictures, else none
    static constexpr U16Field pairingLink{39};             // of the vice records drawn over it
    static constexpr int size = 41;
    // The block copies the payload without the pairing link, under its own
    // lead byte.
    static constexpr int blockBytes = 34;
    static constexpr uint8_t blockLead = 0x22;

    static constexpr uint8_t fontDigits = 1;
    static constexpr uint8_t pictureDigits = 2;
};
