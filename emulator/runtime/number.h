#pragma once
// The number (display code 2): a 1-, 2-, 4- or 8-byte variable as decimal
// text with fixed integer and decimal digits, leading zeros, sign and unit,
// on the screen or into a touch widget's picture (vice records). Work
// thread only.
//
// The screen handler remaps its address, keeps the widest width drawn per
// number of the page (numberWidths by numberIndex; numbers past the table
// are not drawn) and restores the page background over that width. The
// vice handler reads its address as stored and follows the rotation.

#include "foundation/common/kindcapacity.h"

#include <QByteArray>
#include <array>
#include <cstdint>

// The widest width drawn of each number of the page, and the number the
// current walk has reached (the engine raises it after every number record
// and sets it back to 0 after every walk).
extern std::array<uint16_t, numberCapacity> numberWidths;
extern uint16_t numberIndex;

void numberHandler(uint8_t useBlock, const uint8_t *record);
void numberViceHandler(uint8_t useBlock, const uint8_t *record, uint16_t originX, uint16_t originY, uint16_t areaWidth,
                       uint16_t areaHeight);

// The value's magnitude and sign by the data type code (0x00 u8, 0x01 u16,
// 0x02 u32, 0x03/0x83 s64, 0x80 s8, 0x81 s16, 0x82 s32; others 0), from the
// variable at word address.
struct NumberValue {
    uint64_t magnitude = 0;
    bool negative = false;
};
NumberValue readNumberValue(uint16_t address, uint8_t dataType);

struct NumberFormat {
    uint8_t integerDigits = 0; // I
    uint8_t decimalDigits = 0; // D
    bool leadingZero = false;
    QByteArray unit;
};

// The number's fields as its handlers take them, from the record or its
// parameter block by the number's layout (foundation/common/records/number.h;
// the flash and the vice form read alike from the code on); the anchor moved
// by an open overlay page. A record's own unit text is cut at its length.
struct NumberFieldValues {
    uint16_t writeAddr = 0;
    uint16_t x = 0, y = 0;
    uint32_t fontColor = 0;
    uint8_t fontID = 0, fontWidth = 0, alignment = 0, dataType = 0;
    NumberFormat format;
};
NumberFieldValues numberFieldsOf(uint8_t useBlock, const uint8_t *record);
// The screen handler's text: the magnitude reduced to I + D digits (none
// for I + D of 20 and more), zeros, point, sign and unit; D = 0 ends with
// the byte 0xFF.
QByteArray numberText(const NumberValue &value, const NumberFormat &format);
// The vice handler's text, digit by digit over the I + D places; magnitudes
// of 10^18 and more are not reduced.
QByteArray viceNumberText(const NumberValue &value, const NumberFormat &format);
