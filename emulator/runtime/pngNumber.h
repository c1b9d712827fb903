#pragma once
// The graphic number (display code 4): a variable's value drawn with a run
// of digit icons (firstIcon the digit 0, + 10 the point, + 11 the minus), on
// the screen or into a touch widget's picture (vice records). Work thread
// only.
//
// The screen handler remaps its address and composes a strip in widgetLayer
// over the page background (restoreLayer on a shown GIF) as wide as the
// widest of this drawing and the last (pngNumberWidths by pngNumberIndex),
// so a narrower value erases the wider one; it draws the minus only when the
// run holds it (lastIcon more than 10 above firstIcon). The vice handler
// reads its address as stored, draws every icon whole, follows the rotation
// and draws the minus whenever the value is negative. Icon numbers past the
// icon table draw nothing; positions left of or above the screen are cut.

#include "foundation/common/kindcapacity.h"

#include <QVector>
#include <array>
#include <cstdint>

// The widest strip drawn of each graphic number of the page, and the one the
// current walk has reached (raised by the engine, as numberIndex).
extern std::array<uint16_t, pngNumberCapacity> pngNumberWidths;
extern uint16_t pngNumberIndex;

void pngNumberHandler(uint8_t useBlock, const uint8_t *record);
void pngNumberViceHandler(uint8_t useBlock, const uint8_t *record, uint16_t originX, uint16_t originY,
                          uint16_t areaWidth, uint16_t areaHeight);

// The graphic number's fields as its handlers take them, from the record or
// its parameter block by its layout (foundation/common/records/pngNumber.h;
// the flash and the vice form read alike from the code on); the anchor
// moved by an open overlay page.
struct PngNumberFieldValues {
    uint16_t writeAddr = 0;
    uint8_t dataType = 0;
    uint16_t x = 0, y = 0;
    uint8_t integerDigits = 0, decimalDigits = 0;
    bool leadingZero = false;
    uint8_t alignment = 0;
    uint16_t firstIcon = 0, lastIcon = 0;
};
PngNumberFieldValues pngNumberFieldsOf(uint8_t useBlock, const uint8_t *record);

// The character codes of a value (0-9 digits, 10 the point, 11 the minus;
// above 11 a leading quotient of a magnitude of 10^18 and more, which is not
// reduced to I + D places): the minus when negative, the integer places
// (leading zeros dropped without leadingZero, one 0 for none), then the point
// and the D decimal places.
QVector<uint16_t> pngNumberCodes(uint64_t magnitude, bool negative, uint8_t integerDigits, uint8_t decimalDigits,
                                 bool leadingZero);
