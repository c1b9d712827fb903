#pragma once
// The single key of a keyboard page (touch code 0x8005): its table, its
// press, and the press and release that the keypad and the keyboards share
// while their keyboard page is open. Keys take no touch lock. Work thread
// only.

#include "emulator/engine/records.h"
#include "emulator/engine/touchlist.h"

#include <array>
#include <cstdint>

struct KbkeyTouchSlot : TouchSlot {
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0; // relative to the keyboard, never moved
    uint16_t keyCode = 0;
    uint16_t pressPage = 0xFFFF; // its picture shows the key pressed; 0xFFFF none
};

extern std::array<KbkeyTouchSlot, kbkeyCapacity> kbkeyTouchSlots;
extern uint8_t kbkeyTouchCount;
extern uint8_t kbkeyPressed; // 2: a candidate was picked
extern uint16_t kbkeyPressedIndex;

// The slot of a key record by its layout (foundation/common/records/kbkey.h).
KbkeyTouchSlot kbkeySlotOf(const uint8_t *record, TouchLoad load);

// While the finger is down and no key is pressed: the first key whose
// rectangle, moved to the keyboard's place (x, y), holds the point takes
// the press; a key with a press page shows that page's picture of its
// rectangle. True when a key took it.
bool kbkeyTakePress(uint16_t x, uint16_t y);
// Once the finger is up while a key is pressed: the key's look back from
// the keyboard's picture (keyboard, at (x, y)) when it has a press page and
// keepsPressedLook (null: none) does not hold for its code (a mode key whose
// mode goes on), the press freed; the key's code, or -1 when no key was
// released.
int kbkeyTakeRelease(uint16_t x, uint16_t y, const FlashPictureEntry &keyboard,
                     bool (*keepsPressedLook)(uint16_t code) = nullptr);
