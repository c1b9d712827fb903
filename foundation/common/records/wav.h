#pragma once
// The sound's display record (code 10): the music the page plays when it is
// entered, and an entry of the image's sound table, which the build writes
// and the emulator reads the samples through.

#include "foundation/common/records/displayhead.h"

struct WavLayout : DisplayHead {
    static constexpr DisplayCode code = wavCode;
    // The music number: bits 0-14 the sound + 1 (0: none), bit 15 repeat.
    // It is also the value of system variable 0x700A.
    static constexpr U16Field musicNumber{5};
    static constexpr uint16_t soundMask = 0x7FFF;
    static constexpr uint16_t repeatBit = 0x8000;
    static constexpr int size = 7;
};

// An entry of the sound table (8 bytes by sound id): where the sound's
// samples lie in the image and how many bytes they take (0: no sound).
struct WavTableEntryLayout {
    static constexpr U32Field address{0};
    static constexpr U32Field length{4};
    static constexpr int size = 8;
};
