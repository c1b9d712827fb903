#pragma once
// The ring touch's touch record (0x8007, 0xC007 when it reports to the
// host), 45 bytes: its write address comes before its corner, which is the
// widget's top-left on the module's screen (no width or height: the pictures
// give the size); the limits are signed, the angles whole degrees from
// straight down, clockwise.

#include "foundation/common/records/touchhead.h"

struct RtouchLayout : TouchHead {
    static constexpr TouchCode code = rtouchTouchCode;
    static constexpr U16Field writeAddr{3};
    static constexpr U16Field x{5}, y{7};
    static constexpr U16Field foreground{9}, background{11}, slideButton{13}; // picture numbers
    static constexpr U16Field slide_R{15};                                    // the slide button's circle
    static constexpr U8Field touch_R{17};                                     // half the touch band's width
    static constexpr I16Field minValue{18}, maxValue{20};
    static constexpr U16Field startAngle{22}, finalAngle{24};
    static constexpr U16Field promptNum_x{26}, promptNum_y{28}; // the number's anchor on the screen
    static constexpr U8Field integerDigit{30}, decimalDigit{31};
    static constexpr U8Field alignment{32}; // 0 from, 1 centred on, 2 ending at the anchor
    static constexpr U8Field fontID{33};
    static constexpr U24Field fontColor{34};
    static constexpr U16Field firstIcon{37}, lastIcon{39}; // the digit pictures
    static constexpr U8Field digitDisplayMode{41};         // 1 font digits, 2 digit pictures, else none
    static constexpr U8Field touch{42};                    // 0: drawn, but takes no touch
    static constexpr U16Field pairingLink{43};             // of the vice records drawn over it
    static constexpr int size = 45;

    static constexpr uint8_t fontDigits = 1;
    static constexpr uint8_t pictureDigits = 2;
};
