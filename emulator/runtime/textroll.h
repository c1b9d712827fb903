#pragma once
// The scrolling text (display code 9): the page's entries, their count (the
// engine raises it after every textroll record and sets it to 0 when the
// periodic refresh begins) and the flag the ticks raise for textrollService.
// Work thread only.
//
// Contract:
// - textrollHandler fills entry textrollCount from the record or its block
//   and draws the window at position 0; it leaves the count alone. A text
//   whose bytes begin at 0xE1FE or later, and every record of a page past its
//   first textrollEntryCapacity, makes no entry and draws nothing.
// - The strip (renderTextToImage) decides whether the entry scrolls: a text
//   with its gap wider than the window, or any text with scrollMode set.
//   A text that stands is drawn once, placed by its alignment.
// - textrollStep moves a scrolling entry one pixel to the left: the window
//   shows the strip from the position on and, past the strip's end, its
//   start again. It does nothing while an open input covers the window.
// - A change of the text or of the block makes the engine set the entry up
//   again: it restarts at position 0.

#include "emulator/engine/text.h"

#include <array>
#include <cstdint>

// The scrolling texts one page runs.
constexpr int textrollEntryCapacity = 5;

struct TextrollEntry {
    uint16_t x1 = 0, y1 = 0, width = 0, height = 0; // the window, overlay
    uint16_t x2 = 0, y2 = 0;
    uint16_t scrollPosition = 0; // the strip column at the window's left edge
    uint8_t interval = 0;        // 10 ms ticks a step
    uint8_t tickCounter = 0;     // raised by every tick
    uint8_t transparency = 0;    // non-zero: the window is filled with backgroundColour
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

extern std::array<TextrollEntry, textrollEntryCapacity> textrollEntries;
extern uint8_t textrollCount;
extern uint8_t textrollTickFlag;

// The record's fields as the emulator reads them (from the block when
// useBlock is set).
struct TextrollFieldValues {
    uint16_t writeAddr = 0;
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint16_t wordLength = 0;
    uint8_t fontID = 0, fontWidth = 0, fontHeight = 0, encoding = 0;
    uint8_t alignment = 0, scrollMode = 0;
    uint32_t fontColor = 0;
    uint8_t interval = 0;
    uint32_t backgroundColor = 0;
    uint16_t trailingSpace = 0;
    uint8_t transparency = 0;
};
TextrollFieldValues textrollFieldsOf(uint8_t useBlock, const uint8_t *record);

void textrollHandler(uint8_t useBlock, const uint8_t *record);
void textrollStep(uint8_t index);
void textrollService();
