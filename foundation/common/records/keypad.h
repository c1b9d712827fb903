#pragma once
// The numeric keypad's touch record (0x8002), 42 bytes: its field, the
// variable and its type, where the keyboard page opens and where the typed
// text stands on it, its font, cursor colour, limits, alignment and colour.

#include "foundation/common/records/touchhead.h"

struct KeypadLayout : TouchArea {
    static constexpr TouchCode code = keypadTouchCode;
    static constexpr U16Field writeAddr{11};
    static constexpr U8Field dataType{13}; // bit 7 signed, low bits the size code
    static constexpr U8Field integerDigit{14}, decimalDigit{15};
    static constexpr U16Field kpad_X{16}, kpad_Y{18};   // where the keyboard page opens on the screen
    static constexpr U16Field input_X{20}, input_Y{22}; // relative to the keyboard page
    static constexpr U8Field fontID{24}, fontWidth{25};
    static constexpr U8Field cursorColor{26}; // 0 black, else white
    static constexpr U16Field pageID{27};     // the keyboard page
    static constexpr U8Field inputLimit{29};  // 1: the limits hold
    static constexpr U32Field input_Max{30}, input_Min{34};
    static constexpr U8Field alignment{38}; // 0 left, 1 middle, 2 right
    static constexpr U24Field fontColor{39};
    static constexpr int size = 42;
};
