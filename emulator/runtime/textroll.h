#pragma once
// The scrolling text (display code 9): the page's entries, their count (the
// engine raises it after every textroll record and sets it to 0 when the
// periodic refresh begins) and the flag the ticks raise for textrollService.
// Work thread only.

#include "emulator/engine/text.h"
#include "foundation/common/kindcapacity.h"

#include <array>
#include <cstdint>

struct TextrollEntry {
    uint16_t x1 = 0, y1 = 0, width = 0, height = 0; // the window, overlay
    uint16_t x2 = 0, y2 = 0;
    uint16_t scrollPosition = 0;
    uint8_t interval = 0;
    uint8_t tickCounter = 0;
    uint8_t transparency = 0;
    uint32_t backgroundColour = 0;
    uint8_t encoding = 0;
    uint32_t fontAddress = 0;
    uint32_t fontColour = 0;
    uint8_t alignment = 0;
    uint16_t textLength = 0; // bytes, 2 x the word length
    uint16_t textAddress = 0;
    uint16_t fontWidth = 0, fontHeight = 0;
    ScrollStrip strip; // gap, scroll mode, scrolling flag, strip width
};

extern std::array<TextrollEntry, textrollCapacity> textrollEntries;
extern uint8_t textrollCount;
extern uint8_t textrollTickFlag;
