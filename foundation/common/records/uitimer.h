#pragma once
// The timer's display record (code 16).
// The fields the emulator reads; the editor's writer of the kind adds what
// else its record holds when the kind lands.

#include "foundation/common/records/displayhead.h"

struct UitimerLayout : DisplayHead {
    static constexpr DisplayCode code = uitimerCode;
    static constexpr U16Field presetAddr{5}, countAddr{7}, controlAddr{9}; // not remapped
    static constexpr U16Field x{11}, y{13};
    static constexpr U16Field firstIcon{15};
    static constexpr U8Field displayFormat{17};
    static constexpr U8Field countMode{18}; // 0 down, 1 up
    static constexpr U8Field globalCounting{19};
    static constexpr U8Field reportToHost{20};
    static constexpr int writeCount = 8;
    static constexpr U16Field writeAddress(int k) { return U16Field{21 + 4 * k}; }
    static constexpr U16Field writeValue(int k) { return U16Field{23 + 4 * k}; }
};
