#pragma once
// The single key of a keyboard page (touch code 0x8005): its table and its
// press. Work thread only.

#include "emulator/engine/touchlist.h"

#include <array>
#include <cstdint>

struct KbkeyTouchSlot : TouchSlot {
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0; // relative to the keyboard, never moved
    uint16_t keyCode = 0;
    uint16_t pressedPage = 0xFFFF;
};

extern std::array<KbkeyTouchSlot, kbkeyCapacity> kbkeyTouchSlots;
extern uint8_t kbkeyTouchCount;
extern uint8_t kbkeyPressed; // 2: a candidate was picked
extern uint16_t kbkeyPressedIndex;
