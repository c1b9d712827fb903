#pragma once
// The scrolling text's display record (code 9).
// The fields the emulator reads; the editor's writer of the kind adds what
// else its record holds when the kind lands.

#include "foundation/common/records/displayhead.h"

struct TextrollLayout : DisplayHead {
    static constexpr DisplayCode code = textrollCode;
    static constexpr U16Field writeAddr{5};
    static constexpr U16Field wordLength{15};
};
