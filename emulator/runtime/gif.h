#pragma once
// GIF animations (display code 5): the page set-up makes one entry per
// record (gifHandler), the loop's gifService steps the entries whose
// interval has passed (gifNextFrame), and gifRefresh redraws a stopped or
// hidden GIF whose vice widgets changed. Work thread only.
//
// Contract:
// - The control variable's value is compared with startCode, playOnceCode,
//   stopCode and 0xFFFF in that order; the first match wins.
// - Frames come from the image's GIF table (the entry of gifNumber) and are
//   drawn with the widget's width and height; a frame whose bytes lie past
//   the image draws nothing.
// - A record whose control variable lies above 0x70FE, and every record past
//   the table's gifCapacity entries, makes no entry.
// - An entry starts idle (runState 0) at frame 0 on every page opening.

#include <cstdint>

void gifHandler(uint8_t useBlock, const uint8_t *record);
void gifService();
void gifNextFrame(uint8_t index);
void gifRefresh(uint16_t page, uint16_t index);
