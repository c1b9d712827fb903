#pragma once
// The label (display code 1): its variable's text or a constant text of the
// current language in its box, on the screen or into a touch widget's
// picture (vice records). Work thread only.
//
// The text address is used as stored (labels do not remap); 2 x address
// above 0xE1FD draws nothing. The static flag and the constant text number
// always come from the record (the editor's parameter block ends before
// them), at their places in the flash or the vice layout.

#include <cstdint>

// The label's fields as its handlers take them, from the record or its
// parameter block by the label's layout (foundation/common/records/label.h);
// the box moved by an open overlay page.
struct LabelFieldValues {
    uint16_t writeAddr = 0, wordLength = 0;
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint8_t fontWidth = 0, fontHeight = 0, fontID = 0, encoding = 0, alignment = 0;
    uint32_t backgroundColor = 0, fontColor = 0;
    uint8_t flags = 0;
    uint8_t staticText = 0;
    uint16_t constantNum = 0;
};
LabelFieldValues labelFieldsOf(uint8_t useBlock, const uint8_t *record);
// The vice record from its code on.
LabelFieldValues labelViceFieldsOf(uint8_t useBlock, const uint8_t *record);

void labelHandler(uint8_t useBlock, const uint8_t *record);
void labelViceHandler(uint8_t useBlock, const uint8_t *record, uint16_t originX, uint16_t originY, uint16_t areaWidth,
                      uint16_t areaHeight);

// The encoding a constant text's font tag gives: GB 0, GK 1, BG 2, AS 4,
// un 6, SS 9; any other tag keeps fallback.
uint8_t encodingOfFontTag(const uint8_t tag[2], uint8_t fallback);
