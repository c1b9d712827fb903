#pragma once
// The single key's touch record (0x8005), 15 bytes; its area is relative to the keyboard page.
// The fields the emulator reads; the editor's writer of the kind adds what
// else its record holds when the kind lands.

#include "foundation/common/records/touchhead.h"

struct KbkeyLayout : TouchArea {
    static constexpr TouchCode code = kbkeyTouchCode;
    static constexpr U16Field keyCode{11};
    static constexpr U16Field pressedPage{13}; // the picture of the keys pressed; 0xFFFF none
    static constexpr int size = 15;
};
