#pragma once
// What the two number kinds (number, pngNumber) share of a variable shown as
// a decimal number: the start value as its line keeps it and as the variable
// holds it, and the variable's size by its data type.

#include <QString>
#include <cstdint>

// A start value field as the line reader keeps it: its ASCII digits, its
// first "." and a "-" before anything else kept; a second "." ends it.
QString numberCharacters(const QString &field);

// The start value as a fixed-point number with decimalDigit decimals in 64
// bits: the integer part times 10^decimalDigit, the fraction cut or padded
// to decimalDigit digits and added (taken off after a "-"). A text that is
// no number is 0; a "." first reads the whole text. Products wrap as
// unsigned 64-bit arithmetic does (the two's-complement bytes).
int64_t fixedPointValue(const QString &text, int decimalDigit);

// The variable's bytes by the data type's code: 1 for char and uchar, 4 for
// int and uint, 8 for longlong, else 2.
uint16_t byteLengthOfType(const QString &dataType);

// What a start value outside the variable image reports, by its width: one
// or eight bytes, and two or four.
struct StartValueMessages {
    const char *oneOrEightBytes;
    const char *twoOrFourBytes;
};

// The start value at writeAddr, most significant byte first, by the type
// code with bit 7 cleared: code 0 one byte into the word's low byte, code 4
// ("_H8") one byte into its high byte, code 1 two bytes, code 2 four, any
// other eight. A value whose last byte (the word's, for one byte) would not
// lie below variableImageSize writes nothing and is reported; false then.
bool putNumberStartValue(const QString &objectName, uint16_t writeAddr, const QString &dataType, int64_t value,
                         const StartValueMessages &messages);
