#pragma once
// The numeric keypad's touch record (0x8002), 42 bytes.
// The fields the emulator reads; the editor's writer of the kind adds what
// else its record holds when the kind lands.

#include "foundation/common/records/touchhead.h"

struct KeypadLayout : TouchArea {
    static constexpr TouchCode code = keypadTouchCode;
    static constexpr U16Field writeAddr{11};
    static constexpr U8Field dataType{13}; // bit 7 signed, low bits the size code
    static constexpr U8Field integerDigits{14}, decimalDigits{15};
    static constexpr U16Field pageX{16}, pageY{18};   // where the keypad page opens
    static constexpr U16Field inputX{20}, inputY{22}; // relative to the keypad page
    static constexpr U8Field font{24}, fontWidth{25};
    static constexpr U8Field textOption{26};
    static constexpr U16Field keypadPage{27};
    static constexpr U8Field byte29{29};
    static constexpr U32Field inputMaximum{30}, inputMinimum{34};
    static constexpr U8Field alignment{38};
    static constexpr U24Field textColour{39};
    static constexpr int size = 42;
};
