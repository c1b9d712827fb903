#pragma once
// Icons: drawIcon, the one operation that puts icon n of the current
// language's set on the screen, and the icon (display code 3) and bit-icon
// (code 15) widgets with their vice variants. Work thread only.
//
// Contract:
// - drawIcon fills currentPicture with the entry it read (empty for a number
//   at or past iconCount, which draws nothing); callers read its size.
// - Background sources: 0 backgroundLayer, 1 screenLayer, 2 savedAreaLayer,
//   3 restoreLayer.
// - Both widgets remap their variable address and take their pairing key
//   from the record (the editor's parameter block ends before it). The icon
//   widget draws nothing for a first icon above 9999 and clears iconPass
//   whenever it returns.

#include <cstdint>

void drawIcon(uint16_t icon, uint16_t x, uint16_t y, uint8_t backgroundSource);

void iconHandler(uint8_t useBlock, const uint8_t *record);
void iconViceHandler(uint8_t useBlock, const uint8_t *record, uint16_t originX, uint16_t originY, uint16_t areaWidth,
                     uint16_t areaHeight);
void bitIconHandler(uint8_t useBlock, const uint8_t *record);
void bitIconViceHandler(uint8_t useBlock, const uint8_t *record, uint16_t originX, uint16_t originY, uint16_t areaWidth,
                        uint16_t areaHeight);
