#pragma once
// The graphic number's display record (code 4).
// The fields the emulator reads; the editor's writer of the kind adds what
// else its record holds when the kind lands.

#include "foundation/common/records/displayhead.h"

struct PngNumberLayout : DisplayHead {
    static constexpr DisplayCode code = pngNumberCode;
    static constexpr U16Field writeAddr{5};
    static constexpr U8Field dataType{7}; // bits 0-3 the size class, bit 7 signed
};
