#pragma once
// The digital clock's display record (code 6).
// The fields the emulator reads; the editor's writer of the kind adds what
// else its record holds when the kind lands.

#include "foundation/common/records/displayhead.h"

struct RTCLayout : DisplayHead {
    static constexpr DisplayCode code = RTCCode;
    static constexpr U16Field x{5}, y{7};
    static constexpr U16Field firstIcon{9};
    static constexpr U8Field displayFormat{13};
};
