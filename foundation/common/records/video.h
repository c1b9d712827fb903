#pragma once
// The video's display record (code 34), 49 bytes: the file of the Video
// folder whose name holds its number, its window on the screen (corners
// inclusive), its play mode and progress, and the eight (address, value)
// writes of a single play's end. Its 22 payload words from byte 5 on are
// also the video control variables 0x7012..0x7027, and the parameter block
// copies the length byte and those 44 bytes.

#include "foundation/common/records/displayhead.h"

struct VideoLayout : DisplayHead {
    static constexpr DisplayCode code = videoCode;
    static constexpr U16Field videoNumber{5}; // the file whose name holds it, four digits; 0xFFFF none
    static constexpr U16Field x1{7}, y1{9}, x2{11}, y2{13};
    // 0 Continue, 1 Pause, 2 Close, 3 SinglePlay, 4 RepeatPlay.
    static constexpr U8Field mode{15};
    static constexpr U8Field progress{16}; // 0..100
    static constexpr int writeCount = 8;
    static constexpr U16Field writeAddress(int k) { return U16Field{17 + 4 * k}; }
    static constexpr U16Field writeValue(int k) { return U16Field{19 + 4 * k}; }
    static constexpr int size = 49;
    static constexpr int blockBytes = 44;
    static constexpr int controlWords = 22;
    static constexpr U16Field controlWord(int k) { return U16Field{5 + 2 * k}; }
    // The first of the control variables; the end writes are its words 6..21.
    static constexpr uint16_t firstControlVariable = 0x7012;
    static constexpr uint16_t firstEndWrite = 0x7018;
};
