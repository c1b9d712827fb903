#pragma once
// Colour forms of the editor: the colour text "RGBColor(r,g,b)" of the records,
// the 24-bit number 0xRRGGBB and the module's RGB565 word. Narrowing drops
// the low bits; widening leaves them zero.

#include <QColor>
#include <QString>
#include <cstdint>

uint16_t rgb888To565(uint32_t rgb);
uint16_t colorToRgb565(const QColor &color);
uint32_t colorToRgb888(const QColor &color);
QColor rgb565ToColor(uint16_t word);
QColor rgb888ToColor(uint32_t rgb);

// Tolerant readers: a text without the marker is opaque black, components are
// read from their digit characters only, a missing component is 0, and a
// component above 255 gives an invalid colour.
QColor parseRgbColorText(const QString &text); // marker "RGBColor"
QColor parseRgbText(const QString &text);      // marker "RGB"
