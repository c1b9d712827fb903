#pragma once
// The English keyboard's touch record (0x8009), 34 bytes: its field, the
// text variable and its words, the input mode, the font and its glyph size,
// the cursor and text colours, where the typed text stands on the keyboard
// page, the keyboard page and where it opens on the screen, and the display
// format.

#include "foundation/common/records/touchhead.h"

struct EnkeyBLayout : TouchArea {
    static constexpr TouchCode code = enkeyBTouchCode;
    static constexpr U16Field writeAddr{11};
    static constexpr U16Field wordLength{13};
    static constexpr U8Field inputMode{15}; // 0 "New", 1 start from the stored text
    static constexpr U8Field fontID{16}, fontWidth{17}, fontHeight{18};
    static constexpr U8Field cursorColor{19}; // 0 black, else white
    static constexpr U24Field fontColor{20};
    static constexpr U16Field entryBox_X{23}, entryBox_Y{25}; // relative to the keyboard page
    static constexpr U16Field pageID{27};                     // the keyboard page
    static constexpr U16Field keyboard_X{29}, keyboard_Y{31}; // where it opens on the screen
    static constexpr U8Field displayFormat{33};               // 1 "Star"
    static constexpr int size = 34;
};
