#pragma once
// The trend curve's display record (code 13), 25 bytes: the recent samples
// of one data channel drawn as a line across a rectangle. The parameter
// block copies the 20 payload bytes after the length byte (lead 20).

#include "foundation/common/records/displayhead.h"

struct CurveLayout : DisplayHead {
    static constexpr DisplayCode code = curveCode;
    // The chart's corners on the module's screen, both inclusive.
    static constexpr U16Field x1{5}, y1{7}, x2{9}, y2{11};
    static constexpr U16Field y_ReferenceLine{13};                // below y1, not rotated
    static constexpr U16Field y_ReferenceLine_referenceValue{15}; // the sample value on that line
    static constexpr U16Field scale{17};                          // 1/256 pixel per sample unit
    static constexpr U24Field lineColor{19};
    static constexpr U8Field channel{22}; // bits 0-6 the channel, bit 7 leftToRightBit
    static constexpr U8Field x_Spacing{23};
    static constexpr U8Field lineWidth{24};
    static constexpr uint8_t channelMask = 0x7F;
    static constexpr uint8_t leftToRightBit = 0x80; // the newest sample at the left edge
    static constexpr int channelCount = 12;         // the channels the engine keeps samples of
    static constexpr int size = 25;
    static constexpr int blockBytes = 20;
};
