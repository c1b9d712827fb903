#pragma once
// A straightforward reference of the engine's picture and glyph drawing, one
// pixel at a time through QColor, QImage::pixel and QImage::setPixel, kept
// in the tests to hold the engine's own (row by row) drawing to what it
// always drew. Same operations, arguments and layers as pictures.h and
// glyphs.h; it reads the engine's state and the image as they do and
// draws into the engine's layers.

#include "emulator/engine/glyphs.h"

#include <QColor>
#include <QImage>
#include <cstdint>

namespace reference {

QColor colorFromPictureData(uint32_t address, uint32_t pixelIndex, uint8_t format);
void drawPicture(uint16_t dx, uint16_t dy, QImage &target, uint16_t sx, uint16_t sy, uint16_t rowLength,
                 uint32_t address, uint16_t width, uint16_t height, uint8_t format);
void drawPictureKeyed(uint16_t rowLength, uint32_t address, uint32_t value, uint8_t format, uint8_t backdrop,
                      uint16_t dx, uint16_t dy, uint16_t width, uint16_t height, QImage &target);
void drawPictureToScreen(uint16_t dx, uint16_t dy, uint16_t sx, uint16_t sy, uint16_t width, uint16_t height,
                         uint16_t rowLength, uint32_t address, uint32_t colourWord, uint8_t format);
void restoreBackgroundRect(uint16_t dx, uint16_t dy, uint16_t sx, uint16_t sy, uint16_t width, uint16_t height);
void copyRectToScreen(uint16_t sx, uint16_t sy, const QImage &source, uint16_t dx, uint16_t dy, uint16_t width,
                      uint16_t height);

void renderGlyphs(const GlyphCell &cell);
void renderGlyphsToImage(const GlyphPixels &glyph);

} // namespace reference
