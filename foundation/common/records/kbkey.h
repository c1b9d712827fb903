#pragma once
// The single key's touch record (0x8005), 15 bytes; its area is relative to the keyboard page.

#include "foundation/common/records/touchhead.h"

struct KbkeyLayout : TouchArea {
    static constexpr TouchCode code = kbkeyTouchCode;
    static constexpr U16Field keyCode{11};
    static constexpr U16Field pressPage{13}; // the page whose picture shows the key pressed; 0xFFFF none
    static constexpr int size = 15;
};
