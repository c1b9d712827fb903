#pragma once
// The video's display record (code 34): its window, corners inclusive; its 22 words from byte 5 are the video control
// variables. The fields the emulator reads; the editor's writer of the kind adds what else its record holds when the
// kind lands.

#include "foundation/common/records/displayhead.h"

struct VideoLayout : DisplayHead {
    static constexpr DisplayCode code = videoCode;
    static constexpr U16Field videoNumber{5}; // the file whose name holds it, four digits
    static constexpr U16Field x1{7}, y1{9}, x2{11}, y2{13};
    static constexpr U8Field loop{15};
    static constexpr int controlWords = 22;
    static constexpr U16Field controlWord(int k) { return U16Field{5 + 2 * k}; }
};
