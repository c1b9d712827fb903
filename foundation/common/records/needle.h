#pragma once
// The needle gauge's display record (code 18, 64 bytes): writer and reader.

#include "foundation/common/records/displayhead.h"

struct NeedleLayout : DisplayHead {
    static constexpr DisplayCode code = needleCode;
    static constexpr U16Field writeAddr{5};  // the angle
    static constexpr U16Field background{7}; // icon; 0xFFFF the page background
    static constexpr U16Field x{9}, y{11}, width{13}, height{15};
    static constexpr U16Field pivotX{17}, pivotY{19}; // on the screen
    static constexpr U16Field startAngle{21}, finalAngle{23}, step{25};
    static constexpr U8Field swing{27};
    static constexpr U16Field pivotIcon{28};
    static constexpr U8Field showNumber{30};
    static constexpr U16Field numberAddr{31};
    static constexpr U8Field numberDataType{33};
    static constexpr U16Field numberX{34}, numberY{36}; // the number's anchor on the screen
    static constexpr U16Field firstDigitIcon{38}, lastIcon{40};
    static constexpr U8Field alignment{42}; // bits 0-6; bit 7 leading zeros
    static constexpr U8Field integerDigits{43}, decimalDigits{44};
    static constexpr U8Field needleType{45};
    static constexpr U16Field needleWidth{46}; // the emulator keeps half of it
    static constexpr U16Field needleL1{48};    // the tip's length; the frames' half square
    static constexpr U24Field needleC1{50};
    static constexpr U16Field needleL2{53}; // the tail's length
    static constexpr U24Field needleC2{55};
    static constexpr U16Field firstFrame{58}; // icons of the animation's frames; 0xFFFF none
    static constexpr U16Field lastFrame{60};
    static constexpr U16Field needleIcon{62}; // the picture the frames were made of
    static constexpr int size = 64;
    static constexpr int blockBytes = 59; // record bytes 5..63

    static constexpr uint8_t leadingZeroBit = 0x80;
    static constexpr uint8_t alignmentMask = 0x7F;

    // needleType codes.
    static constexpr uint8_t drawnType = 0, smoothType = 1, pictureType = 2, animationType = 3, lineType = 4,
                             iconType = 5;
};
