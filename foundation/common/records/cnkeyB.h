#pragma once
// The Chinese keyboard's touch record (0x800A), 48 bytes.
// The fields the emulator reads; the editor's writer of the kind adds what
// else its record holds when the kind lands.

#include "foundation/common/records/touchhead.h"

struct CnkeyBLayout : TouchArea {
    static constexpr TouchCode code = cnkeyBTouchCode;
    static constexpr U16Field writeAddr{11};
    static constexpr U16Field textWords{13};
    static constexpr U8Field inputMode{15};
    static constexpr U8Field textFont{16}, textFontWidth{17}, textFontHeight{18};
    static constexpr U8Field pinyinFont{19}, pinyinFontWidth{20}, pinyinFontHeight{21};
    static constexpr U8Field cursorColour{22};
    static constexpr U24Field inputColour{23};
    static constexpr U16Field inputX{26}, inputY{28};
    static constexpr U24Field hintColour{30};
    static constexpr U16Field pinyinX{33}, pinyinY{35};
    static constexpr U16Field characterX{37}, characterY{39};
    static constexpr U8Field spacing{41};
    static constexpr U16Field keyboardPage{42};
    static constexpr U16Field keyboardX{44}, keyboardY{46};
    static constexpr int size = 48;
};
