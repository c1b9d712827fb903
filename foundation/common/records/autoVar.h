#pragma once
// The automatic variable's display record (code 17); its limits are 64-bit, stored high byte first.
// The fields the emulator reads; the editor's writer of the kind adds what
// else its record holds when the kind lands.

#include "foundation/common/records/displayhead.h"

struct AutoVarLayout : DisplayHead {
    static constexpr DisplayCode code = autoVarCode;
    static constexpr U16Field writeAddr{5};
    static constexpr U8Field dataType{7};
    static constexpr U16Field controlAddr{8};
    static constexpr U16Field loopCode{10}, onceCode{12}, stopCode{14};
    static constexpr BE64Field minimum{16}, maximum{24};
    static constexpr U16Field step{32}, interval{34};
    static constexpr int writeCount = 8;
    static constexpr U16Field writeAddress(int k) { return U16Field{36 + 4 * k}; }
    static constexpr U16Field writeValue(int k) { return U16Field{38 + 4 * k}; }
    static constexpr U8Field gradation{68}; // 1 count up
    static constexpr U8Field reportToHost{69};
};
