#pragma once
// The scrolling text's display record (code 9), 33 bytes. Its parameter
// block copies the whole payload, writeAddr through transparency (28 bytes).

#include "foundation/common/records/displayhead.h"

struct TextrollLayout : DisplayHead {
    static constexpr DisplayCode code = textrollCode;
    static constexpr U16Field writeAddr{5}; // the text's word address, not remapped
    // The window on the module's screen, corners inclusive.
    static constexpr U16Field x1{7}, y1{9}, x2{11}, y2{13};
    static constexpr U16Field wordLength{15}; // the text's length in words
    static constexpr U8Field fontID{17};
    static constexpr U8Field fontWidth{18}, fontHeight{19}; // glyph size of the font
    static constexpr U8Field encoding{20};                  // the font's encoding code
    static constexpr U8Field alignment{21};                 // 0 left, 1 centre, 2 right: a standing text's place
    static constexpr U8Field scrollMode{22};                // 1: it scrolls even when it fits
    static constexpr U24Field fontColor{23};
    static constexpr U8Field interval{26}; // 10 ms ticks a one-pixel step
    static constexpr U24Field backgroundColor{27};
    static constexpr U16Field trailingSpace{30}; // pixels between the text's end and its repeat
    static constexpr U8Field transparency{32};   // 1: the window is filled with backgroundColor
    static constexpr int size = 33;
    static constexpr int blockBytes = 28;
};
