#pragma once
// The Chinese keyboard's touch record (0x800A), 48 bytes: the English
// keyboard's fields with a second font for the pinyin letters and the
// candidates, their colour and places on the keyboard page, and the spacing
// of the candidates.

#include "foundation/common/records/touchhead.h"

struct CnkeyBLayout : TouchArea {
    static constexpr TouchCode code = cnkeyBTouchCode;
    static constexpr U16Field writeAddr{11};
    static constexpr U16Field wordLength{13};
    static constexpr U8Field inputMode{15}; // 0 "New", 1 start from the stored text
    static constexpr U8Field fontID{16}, fontWidth{17}, fontHeight{18};
    static constexpr U8Field pinyinFontID{19}, pinyinFontWidth{20}, pinyinFontHeight{21};
    static constexpr U8Field cursorColor{22}; // 0 black, else white
    static constexpr U24Field fontColor{23};
    static constexpr U16Field entryBox_X{26}, entryBox_Y{28}; // relative to the keyboard page
    static constexpr U24Field hintColor{30};                  // the letters and the candidates
    static constexpr U16Field pinyinHint_X{33}, pinyinHint_Y{35};
    static constexpr U16Field hanziHint_X{37}, hanziHint_Y{39};
    static constexpr U8Field textSpacing{41}; // added to the pinyin glyph width per candidate
    static constexpr U16Field pageID{42};
    static constexpr U16Field keyboard_X{44}, keyboard_Y{46};
    static constexpr int size = 48;
};
