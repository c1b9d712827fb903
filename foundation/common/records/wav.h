#pragma once
// The sound's display record (code 10): the page's music.
// The fields the emulator reads; the editor's writer of the kind adds what
// else its record holds when the kind lands.

#include "foundation/common/records/displayhead.h"

struct WavLayout : DisplayHead {
    static constexpr DisplayCode code = wavCode;
    static constexpr U16Field musicNumber{5};
};
