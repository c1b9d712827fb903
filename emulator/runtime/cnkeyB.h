#pragma once
// The Chinese keyboard (touch code 0x800A): its table, its press, its open
// keyboard and the request under which its handler loads the keyboard page.
// Work thread only.

#include "emulator/engine/touchlist.h"

#include <array>
#include <cstdint>

struct CnkeyBTouchSlot : TouchSlot {
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint16_t writeAddress = 0;
    uint16_t textWords = 0;
    uint8_t inputMode = 0;
    uint8_t textFont = 0, textFontWidth = 0, textFontHeight = 0;
    uint8_t cursorColour = 0;
    uint32_t inputColour = 0;
    uint16_t inputX = 0, inputY = 0;
    uint32_t hintColour = 0;
    uint8_t pinyinFont = 0, pinyinFontWidth = 0, pinyinFontHeight = 0;
    uint16_t pinyinX = 0, pinyinY = 0;
    uint16_t characterX = 0, characterY = 0;
    uint8_t spacing = 0;
    uint16_t keyboardPage = 0;
    uint16_t keyboardX = 0, keyboardY = 0;
    uint32_t textFontAddress = 0, pinyinFontAddress = 0; // working state
};

extern std::array<CnkeyBTouchSlot, cnkeyBCapacity> cnkeyBTouchSlots;
extern uint8_t cnkeyBTouchCount;
extern uint8_t cnkeyBPressed;
extern uint16_t cnkeyBPressedIndex;
// The keyboard is open (its field is inputFieldState[cnkeyBField]).
extern uint8_t cnkeyBOpen;
extern uint8_t cnkeyBOpenRequest;
