#pragma once
// The progress bar (display code 11): the part of a bar picture that a
// variable's share of a range gives, growing in one of four directions, over
// a background picture or the page background. Work thread only.
//
// Contract:
// - It keeps no state: the handler draws the whole widget each time the
//   engine calls it (page entry, the slide strip, a refresh that found its
//   variable or parameter block changed).
// - The value is the word at writeAddr as stored (not remapped), signed,
//   held to minValue..maxValue; a word beyond the variable memory, a bar
//   icon 0xFFFF or one that names no picture draws nothing. maxValue equal to
//   minValue shows the whole bar.
// - With a background picture the widget is the background's rectangle at
//   (x, y) and the bar lies at (barX, barY) in it; without one (0xFFFF, or a
//   number that names no picture) it is the bar's rectangle over the page
//   background and barX, barY are not used. Only that rectangle reaches the
//   screen; a bar placed left of or above the background is cut there.

#include <cstdint>

void progressHandler(uint8_t useBlock, const uint8_t *record);

// The progress bar's fields as its handler takes them, by its layout
// (foundation/common/records/progress.h), the positions moved by an open
// overlay page.
struct ProgressFieldValues {
    uint16_t writeAddr = 0;
    uint16_t barX = 0, barY = 0;
    uint16_t barIcon = 0xFFFF;
    uint8_t direction = 0;
    int16_t maxValue = 0, minValue = 0;
    uint16_t x = 0, y = 0;
    uint16_t background = 0xFFFF;
};
ProgressFieldValues progressFieldsOf(uint8_t useBlock, const uint8_t *record);

// The filled pixels of a bar size pixels long at value: (v - minValue) x size
// / (maxValue - minValue), v the value held to the range, truncated; the
// whole size when maxValue equals minValue.
int progressFilledSize(int16_t value, int16_t minValue, int16_t maxValue, int size);
