#pragma once
// The pop-up box's touch record (0x8008), 24 bytes.
// The fields the emulator reads; the editor's writer of the kind adds what
// else its record holds when the kind lands.

#include "foundation/common/records/touchhead.h"

struct PopboxLayout : TouchArea {
    static constexpr TouchCode code = popboxTouchCode;
    static constexpr U16Field returnValue{11};
    static constexpr U16Field unpressedIcon{13}, pressedIcon{15};
    static constexpr U16Field popupPage{17};
    static constexpr U16Field boxX{19}, boxY{21}; // where the pop-up box opens
    static constexpr U8Field options{23};         // bit 0 dimming, bit 1 clear the last box
    static constexpr int size = 24;
};
