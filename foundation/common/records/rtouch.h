#pragma once
// The ring touch's record (0x8007), 45 bytes: its write address comes before its centre; the limits are signed.
// The fields the emulator reads; the editor's writer of the kind adds what
// else its record holds when the kind lands.

#include "foundation/common/records/touchhead.h"

struct RtouchLayout : TouchHead {
    static constexpr TouchCode code = rtouchTouchCode;
    static constexpr U16Field writeAddr{3};
    static constexpr U16Field x{5}, y{7};
    static constexpr U16Field foregroundIcon{9}, backgroundIcon{11}, buttonIcon{13};
    static constexpr U16Field slideRadius{15};
    static constexpr U8Field touchRadius{17};
    static constexpr I16Field minimum{18}, maximum{20};
    static constexpr U16Field startAngle{22}, finalAngle{24}; // degrees
    static constexpr U16Field numberX{26}, numberY{28};
    static constexpr U8Field integerDigits{30}, decimalDigits{31}, alignment{32}, font{33};
    static constexpr U24Field numberColour{34};
    static constexpr U16Field firstIcon{37}, lastIcon{39};
    static constexpr U8Field digitDisplayMode{41};
    static constexpr U8Field touchFlag{42};
    static constexpr U16Field pairingLink{43};
    static constexpr int size = 45;
};
