#pragma once
// The ring progress bar (display code 12): a foreground picture revealed as
// a pie sector from the bottom, clockwise, by the angle a variable's share
// of a range selects between startAngle and finalAngle, over a background
// picture or the page background, with the value as a number in an image
// font or in digit pictures. Work thread only.
//
// Contract:
// - It keeps no state: the handler draws the whole widget each time the
//   engine calls it. Only the foreground's rectangle at (x, y) reaches the
//   screen; without a usable foreground nothing does.
// - The variable is read as stored (not remapped); an address above 0x70FE
//   draws nothing. The angle takes it unsigned, the number signed: 0xFFFF is
//   65535 for the one and -1 for the other.
// - The sector is drawRingSector's (emulator/engine/ringsector.h).
// - The number (digitDisplayMode 1 font digits, 2 digit pictures, other
//   values none) is the value reduced modulo 10^(I + D) with I and D taken
//   up to 10 each, placed at the anchor (promptNum_X - x, promptNum_Y - y)
//   of the widget by the alignment (0 from, 1 centred on, 2 ending at the
//   anchor; other codes as 0): the font digits by drawTextBox's point
//   alignments in the foreground's rectangle, the digit pictures side by
//   side.
// - Vice records paired by pairingLink are drawn over it before it reaches
//   the screen.

#include "emulator/engine/records.h"

#include <QByteArray>
#include <cstdint>

void rProgressHandler(uint8_t useBlock, const uint8_t *record);

// The ring's fields as its handler takes them, by its layout
// (foundation/common/records/rProgress.h): the position and the anchor
// moved by an open overlay page, the pairing link from the record (the
// parameter block ends before it).
struct RProgressFieldValues {
    uint16_t writeAddr = 0;
    uint16_t x = 0, y = 0;
    uint16_t foreground = 0, background = 0;
    int16_t minValue = 0, maxValue = 0;
    uint16_t startAngle = 0, finalAngle = 0;
    uint16_t promptNum_X = 0, promptNum_Y = 0;
    uint8_t integerDigit = 0, decimalDigit = 0;
    uint8_t alignment = 0;
    uint8_t fontID = 0;
    uint32_t fontColor = 0;
    uint16_t firstIcon = 0;
    uint8_t digitDisplayMode = 0;
    uint16_t pairingLink = 0xFFFF;
};
RProgressFieldValues rProgressFieldsOf(uint8_t useBlock, const uint8_t *record);

// The angle of value: startAngle up to minValue, finalAngle from maxValue on,
// between them startAngle + (finalAngle - startAngle) x (value - minValue) /
// (maxValue - minValue), truncated, kept to 16 bits.
uint16_t rProgressAngle(const RProgressFieldValues &r, uint16_t value);
// The font digits' text of value: "-" for a negative one, the integer
// digits without leading zeros (one 0 for none), the point and D decimals.
QByteArray rProgressNumberText(const RProgressFieldValues &r, int16_t value);
