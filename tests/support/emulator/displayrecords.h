#pragma once
// Display records of the label, number, icon, bit-icon, gif, wav, video and
// camera kinds as
// the editor writes them, their parameter blocks as the editor copies them
// (which end before the static text fields and the pairing keys), the
// constant text table, and checks of what a layer shows.

#include "support/emulator/flashimagewriter.h"
#include "support/fontbinwriter.h"

#include <QByteArray>
#include <QImage>
#include <QPair>
#include <QRect>
#include <QVector>
#include <cstdint>

struct LabelFixture {
    uint16_t parameterAddr = 0xFFFF;
    uint16_t writeAddr = 0;
    uint16_t wordLength = 4;
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint8_t fontWidth = 8, fontHeight = 8, fontId = 0, encoding = 4, alignment = 3;
    uint32_t backgroundColour = 0, fontColour = 0xF800;
    uint8_t flags = 0; // bit 0 fill, bit 1 password
    uint16_t pairingLink = 0xFFFF;
    uint8_t staticText = 0;
    uint16_t constantNumber = 0;
};
// 34 bytes, code 1, length byte 29.
QByteArray labelRecord(const LabelFixture &label);
// 34 bytes: pairing link, then the record without its bytes 29-30.
QByteArray labelViceRecord(const LabelFixture &label);
// The block the editor writes for the flash record: 24, then record bytes
// 5..28.
void setLabelBlock(FlashImageWriter &writer, const LabelFixture &label);

struct NumberFixture {
    uint16_t parameterAddr = 0xFFFF;
    uint16_t writeAddr = 0;
    uint16_t x = 0, y = 0;
    uint32_t fontColour = 0xF800;
    uint8_t fontId = 0, fontWidth = 8;
    bool leadingZero = false;
    uint8_t alignment = 0;
    uint8_t integerDigits = 5, decimalDigits = 0;
    uint8_t dataType = 0x01;
    QByteArray unit;
};
// 21 + unit bytes, code 2.
QByteArray numberRecord(const NumberFixture &number);
// The whole payload from the length byte on (the editor copies it all).
void setNumberBlock(FlashImageWriter &writer, const NumberFixture &number);

struct IconFixture {
    uint16_t parameterAddr = 0xFFFF;
    bool overlap = false;
    uint16_t writeAddr = 0;
    uint16_t x = 0, y = 0;
    uint16_t firstIcon = 0, lastIcon = 0;
    uint16_t minimum = 0, maximum = 0;
    uint16_t pairingLink = 0xFFFF;
};
// 21 bytes, code 3.
QByteArray iconRecord(const IconFixture &icon);
// The editor's block: the length byte with its overlap bit, record bytes 5..18.
void setIconBlock(FlashImageWriter &writer, const IconFixture &icon);

struct BitIconFixture {
    uint16_t parameterAddr = 0xFFFF;
    bool overlap = false;
    uint16_t writeAddr = 0;
    uint16_t x = 0, y = 0;
    uint8_t bitIndex = 0;
    uint16_t offIcon = 0, onIcon = 0;
    uint16_t pairingLink = 0xFFFF;
};
// 19 bytes, code 15.
QByteArray bitIconRecord(const BitIconFixture &bitIcon);
// The editor's block: the length byte, record bytes 5..16.
void setBitIconBlock(FlashImageWriter &writer, const BitIconFixture &bitIcon);

struct GifFixture {
    uint16_t parameterAddr = 0xFFFF;
    bool overlap = false;
    uint16_t controlAddr = 0x30;
    uint16_t x = 0, y = 0, width = 0, height = 0;
    uint16_t gifNumber = 0;
    uint8_t playAtStart = 0;
    uint8_t interval = 1;
    uint16_t startCode = 10, stopCode = 100, playOnceCode = 11;
    uint8_t dataFormat = 0;
    QVector<QPair<uint16_t, uint16_t>> writes; // pairs 0.. (the others 0xFFFF)
    uint16_t pairingLink = 0xFFFF;
};
// 60 bytes, code 5.
QByteArray gifRecord(const GifFixture &gif);
// The editor's block: the length byte with its overlap bit, record bytes 5..57.
void setGifBlock(FlashImageWriter &writer, const GifFixture &gif);

// 7 bytes, code 10: the sound number, with the repeat bit 0x8000.
QByteArray soundRecord(uint16_t number);

// A window by its corner, width and height (the records hold the corners,
// inclusive).
struct MediaWindowFixture {
    uint16_t x = 0, y = 0, width = 0, height = 0;
};
// 49 bytes, code 34: the video number, its window, its mode and up to eight
// end writes (the others 0xFFFF, 0xFFFF).
QByteArray videoRecord(uint16_t number, const MediaWindowFixture &window, uint8_t mode,
                       const QVector<QPair<uint16_t, uint16_t>> &endWrites = {});
// 23 bytes, code 32: the control variable, its window and direction.
QByteArray cameraRecord(uint16_t controlAddress, const MediaWindowFixture &window, uint8_t direction);

struct ConstantTextFixture {
    bool present = true; // false: the entry is 0xFFFFFFFF
    uint32_t colour = 0;
    uint8_t fontId = 0;
    QByteArray text;
};
// The constant text table (directory entry 12): per language a group of
// count entries, the records behind it.
void addConstantTexts(FlashImageWriter &writer, const QVector<QVector<ConstantTextFixture>> &languages);

// A one-bit font whose printable ASCII glyphs are solid blocks of width x
// height, each advancing by width (ASCII width width - 2).
FontBinFixture blockFont(const QByteArray &tag = "AS", uint8_t width = 8, uint8_t height = 8);

// The colour a layer shows for an RGB565 word (colour mode 0).
QRgb rgb565Colour(uint16_t word);
// Columns of row y of image that show colour.
int columnsOf(const QImage &image, int y, QRgb colour);
// Every pixel of the rectangle shows gradientPicture's (touchrecords.h).
bool showsGradient(const QImage &image, const QRect &rect);

// Digit pictures of a ring gauge's number: code 0..9 the digits, 10 the
// point, 11 the minus, each picture solid in its code's own colour.
uint16_t digitCodeWord(int code);
QVector<StoredPicture> digitCodePictures(uint16_t width, uint16_t height);
// The codes of the digit pictures along row y of image from x on, cells of
// width each, one letter per cell (the code in base 36, '.' none).
QString digitCodesAlong(const QImage &image, int y, int x, int cells, int width);
// Which quarters of a ring's square show colour, sampled inside each:
// bottom-left, top-left, top-right, bottom-right ('x' shows, '.' not).
QString ringQuarters(const QImage &image, const QRect &ring, QRgb colour);
