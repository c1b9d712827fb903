#pragma once
// The label (display code 1): its variable's text or a constant text of the
// current language in its box, on the screen or into a touch widget's
// picture (vice records). Work thread only.
//
// The text address is used as stored (labels do not remap); 2 x address
// above 0xE1FD draws nothing. The static flag and the constant text number
// always come from the record (the editor's parameter block ends before
// them): display record bytes 31 and 32-33, vice record bytes 29 and 30-31.

#include <cstdint>

void labelHandler(uint8_t useBlock, const uint8_t *record);
void labelViceHandler(uint8_t useBlock, const uint8_t *record, uint16_t originX, uint16_t originY, uint16_t areaWidth,
                      uint16_t areaHeight);

// The encoding a constant text's font tag gives: GB 0, GK 1, BG 2, AS 4,
// un 6, SS 9; any other tag keeps fallback.
uint8_t encodingOfFontTag(const uint8_t tag[2], uint8_t fallback);
