#pragma once
// The progress bar's display record (code 11).
// The fields the emulator reads; the editor's writer of the kind adds what
// else its record holds when the kind lands.

#include "foundation/common/records/displayhead.h"

struct ProgressLayout : DisplayHead {
    static constexpr DisplayCode code = progressCode;
    static constexpr U16Field writeAddr{5};
};
