#pragma once
// Hex and number texts of the project files and their tolerant readers.
// Readers never fail: malformed input yields a defined value, and those
// values are part of the stored formats.

#include <QString>
#include <cstdint>

QString toHexText(uint32_t value, int width);
// The parameter editor's formatter, which the emulator's settings view shares:
// "0x" and upper-case digits left-padded to width; longer values keep all.
QString hexValueText(uint32_t value, int width);
QString toHexDigits(uint32_t value, int width);
QString byteToHexPair(uint8_t byte);
QString toDecimalText(int32_t value);
QString toZeroPaddedDecimal(int32_t value, int width);
QString textToHexField(const QString &text);

int32_t hexTextToInt(const QString &text);
// Like hexTextToInt, but a text without any x/X marker is the empty address 0xFFFF.
int32_t hexTextToAddr(const QString &text);
uint8_t hexPairToByte(char high, char low);
QString hexFieldToText(const QString &text);
int32_t digitsToInt(const QString &text);
QString digitsOfTail(const QString &text, int n);

// 10^p in 64 bits; 0 for p above 19 (or below 0), where no 64-bit value
// reaches it, so a cut to p decimal places is none.
uint64_t decimalPower(int p);
