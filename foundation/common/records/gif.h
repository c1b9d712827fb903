#pragma once
// The GIF animation's display record (code 5); its frames are found through the image's GIF table.
// The fields the emulator reads; the editor's writer of the kind adds what
// else its record holds when the kind lands.

#include "foundation/common/records/displayhead.h"

struct GifLayout : DisplayHead {
    static constexpr DisplayCode code = gifCode;
    static constexpr U16Field controlAddr{5};
    static constexpr U16Field x{7}, y{9}, width{11}, height{13};
    static constexpr U16Field gifNumber{15};
    static constexpr U8Field playAtStart{17};
    static constexpr U8Field interval{18}; // 10 ms ticks per frame
    static constexpr U16Field startCode{19}, stopCode{21};
    static constexpr U8Field dataFormat{23};
    // Written when a play-once run ends.
    static constexpr int writeCount = 8;
    static constexpr U16Field writeAddress(int k) { return U16Field{26 + 4 * k}; }
    static constexpr U16Field writeValue(int k) { return U16Field{28 + 4 * k}; }
};
