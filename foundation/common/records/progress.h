#pragma once
// The progress bar's display record (code 11), 24 bytes. Positions are on the
// module's screen; the limits are signed, the maximum before the minimum.

#include "foundation/common/records/displayhead.h"

struct ProgressLayout : DisplayHead {
    static constexpr DisplayCode code = progressCode;
    static constexpr U16Field writeAddr{5};
    static constexpr U16Field barX{7}, barY{9}; // the bar picture's corner
    static constexpr U16Field barIcon{11};      // 0xFFFF: nothing is drawn
    static constexpr U8Field direction{13};     // 0 left to right, 1 right to left, 2 down, 3 up
    static constexpr I16Field maxValue{14}, minValue{16};
    static constexpr U16Field x{18}, y{20};
    static constexpr U16Field background{22}; // 0xFFFF: the page background
    static constexpr int size = 24;
    static constexpr int blockBytes = 19; // the whole payload
};
