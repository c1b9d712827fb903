#pragma once
// The English keyboard (touch code 0x8009): its table, its press, its open
// keyboard and the request under which its handler loads the keyboard page.
// Work thread only.

#include "emulator/engine/touchlist.h"

#include <array>
#include <cstdint>

struct EnkeyBTouchSlot : TouchSlot {
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint16_t writeAddress = 0;
    uint16_t textWords = 0;
    uint8_t inputMode = 0;
    uint8_t font = 0, fontWidth = 0, fontHeight = 0;
    uint8_t cursorColour = 0;
    uint32_t textColour = 0;
    uint16_t boxX = 0, boxY = 0; // relative to the keyboard page
    uint16_t keyboardPage = 0;
    uint16_t keyboardX = 0, keyboardY = 0;
    uint8_t displayFormat = 0;
    uint32_t fontAddress = 0; // working state: read when the keyboard opens
};

extern std::array<EnkeyBTouchSlot, enkeyBCapacity> enkeyBTouchSlots;
extern uint8_t enkeyBTouchCount;
extern uint8_t enkeyBPressed;
extern uint16_t enkeyBPressedIndex;
// The keyboard is open (its field is inputFieldState[enkeyBField]).
extern uint8_t enkeyBOpen;
extern uint8_t enkeyBOpenRequest;
