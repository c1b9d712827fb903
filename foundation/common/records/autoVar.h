#pragma once
// The automatic variable's display record (code 17), 70 bytes, without a
// rectangle; its limits are 64-bit, stored high byte first. Its parameter
// block copies the whole payload, writeAddr through reportToHost (65 bytes).

#include "foundation/common/records/displayhead.h"

struct AutoVarLayout : DisplayHead {
    static constexpr DisplayCode code = autoVarCode;
    static constexpr U16Field writeAddr{5};   // the variable that steps (remapped)
    static constexpr U8Field dataType{7};     // bits 0-6 the size class, bit 7 signed
    static constexpr U16Field controlAddr{8}; // the control variable
    static constexpr U16Field loopCode{10}, onceCode{12}, stopCode{14};
    static constexpr BE64Field minimum{16}, maximum{24};
    static constexpr U16Field step{32}, interval{34};
    // The pairs written when a once run ends.
    static constexpr int writeCount = 8;
    static constexpr U16Field writeAddress(int k) { return U16Field{36 + 4 * k}; }
    static constexpr U16Field writeValue(int k) { return U16Field{38 + 4 * k}; }
    static constexpr U8Field gradation{68}; // 1 count up, 0 count down
    static constexpr U8Field reportToHost{69};
    static constexpr int size = 70;
    static constexpr int blockBytes = 65;
};
