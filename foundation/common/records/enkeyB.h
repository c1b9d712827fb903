#pragma once
// The English keyboard's touch record (0x8009), 34 bytes.
// The fields the emulator reads; the editor's writer of the kind adds what
// else its record holds when the kind lands.

#include "foundation/common/records/touchhead.h"

struct EnkeyBLayout : TouchArea {
    static constexpr TouchCode code = enkeyBTouchCode;
    static constexpr U16Field writeAddr{11};
    static constexpr U16Field textWords{13};
    static constexpr U8Field inputMode{15};
    static constexpr U8Field font{16}, fontWidth{17}, fontHeight{18};
    static constexpr U8Field cursorColour{19};
    static constexpr U24Field textColour{20};
    static constexpr U16Field boxX{23}, boxY{25}; // relative to the keyboard page
    static constexpr U16Field keyboardPage{27};
    static constexpr U16Field keyboardX{29}, keyboardY{31};
    static constexpr U8Field displayFormat{33};
    static constexpr int size = 34;
};
