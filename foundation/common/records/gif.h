#pragma once
// The GIF animation's display record (code 5), 60 bytes: a rectangle that
// plays the frames of one GIF of the image's GIF region, steered by one
// control variable (WriteAddr). The length byte carries the overlap bit (the
// widget's "effects"). The parameter block copies the length byte and
// WriteAddr through the last write pair (53 bytes); the pairing link stays
// in the record.

#include "foundation/common/records/displayhead.h"

struct GifLayout : DisplayHead {
    static constexpr DisplayCode code = gifCode;
    static constexpr U16Field WriteAddr{5}; // the control variable
    static constexpr U16Field x{7}, y{9}, width{11}, height{13};
    static constexpr U16Field gifNumber{15};  // index into the GIF table; 0xFFFF for a name without a number
    static constexpr U8Field playAtStart{17}; // 1: a run after a stop starts again at frame 0
    static constexpr U8Field interval{18};    // 10 ms ticks per frame
    static constexpr U16Field startCode{19}, stopCode{21};
    static constexpr U8Field dataFormat{23}; // imageFormatCode; each frame carries its own
    static constexpr U16Field playOnceCode{24};
    // Written when a play-once run ends.
    static constexpr int writeCount = 8;
    static constexpr U16Field writeAddress(int k) { return U16Field{26 + 4 * k}; }
    static constexpr U16Field writeValue(int k) { return U16Field{28 + 4 * k}; }
    static constexpr U16Field pairingLink{58}; // of the vice records drawn over it
    static constexpr int size = 60;
    static constexpr int blockBytes = 53;
};

// An entry of the GIF region's table (8 bytes by GIF number) and of a GIF's
// frame table (16 bytes by frame), as the build writes them.
struct GifTableEntryLayout {
    static constexpr U32Field frameTable{0}; // image offset of the GIF's frame table
    static constexpr U32Field frameCount{4}; // the emulator reads its low 24 bits
    static constexpr int size = 8;
};
struct GifFrameEntryLayout {
    static constexpr U32Field address{0};
    static constexpr U16Field width{8}, height{10};
    static constexpr U24Field length{12};
    static constexpr U8Field format{15};
    static constexpr int size = 16;
};
