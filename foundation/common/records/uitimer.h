#pragma once
// The timer's display record (code 16), 53 bytes: a count of seconds in a
// variable (countAddr) drawn with a run of digit icons, counted up to the
// preset variable or down to zero while the control variable says 1, and at
// its end up to eight variable writes. The parameter block copies the
// length byte and the whole payload (48 bytes). W, H, lastIcon, the names,
// the lock and the three start values are not in the record; the start
// values go to the variable image.

#include "foundation/common/records/displayhead.h"

struct UitimerLayout : DisplayHead {
    static constexpr DisplayCode code = uitimerCode;
    static constexpr U16Field presetAddr{5}, countAddr{7}, controlAddr{9}; // not remapped
    static constexpr U16Field x{11}, y{13};
    static constexpr U16Field firstIcon{15};    // digit 0; + 10 the colon
    static constexpr U8Field displayFormat{17}; // 0 none, 1 HH:MM:SS, 2 HH:MM, 3 MM:SS, 4 the seconds alone
    static constexpr U8Field countMode{18};     // 0 down, 1 up
    static constexpr U8Field globalCounting{19};
    static constexpr U8Field reportToHost{20};
    static constexpr int writeCount = 8;
    static constexpr U16Field writeAddress(int k) { return U16Field{21 + 4 * k}; }
    static constexpr U16Field writeValue(int k) { return U16Field{23 + 4 * k}; }
    static constexpr int size = 53;
    static constexpr int blockBytes = 48;
};
