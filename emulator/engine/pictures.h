#pragma once
// Pictures drawn from the loaded image into the layers.
//
// Contract:
// - A picture is an image address, a row length in pixels, a format code and
//   a 24-bit value (the colour of format 16, else the data length). Codes:
//   0 RGB565/RGB888, 1 keyed on opaque black, 2 ARGB4444, 3/4/5 the palette
//   run-length container (keyed on palette 0x0000 for 4, ARGB4444 palette
//   for 5), 6 ARGB8888, 8 RGB565 + alpha, 16 solid colour, 255 none; any
//   other code draws nothing.
// - With rowPadding on, stored rows are padded to a multiple of 4 pixels: a
//   row length that is not one is rounded up; containers place their pixels
//   by the padded stride and drop the pad columns.
// - Codes 3/4/5 whose data do not start with "VX" are plain pixels as the
//   editor leaves them when the container does not pay: read like 0, 1 and
//   2, without byte swap.
// - Pixels whose bytes lie past the end of the image are not drawn; a
//   container stops at the end of the image.
// - Chips below 3: pictures above 80,000 bytes of 16-bit pixels are cut to
//   40,000 / width rows where the operations below say so.
// - The compressed formats update lastZipFormat; copyRectToScreen reads it.
// - The reserved arguments of these operations (never used) are left out.

#include <QColor>
#include <QImage>
#include <cstdint>

// One stored pixel of the given format code; invalid when the bytes lie past
// the image or the colour mode has no such format.
QColor colorFromPictureData(uint32_t address, uint32_t pixelIndex, uint8_t format);

// The rectangle (sx, sy, width, height) of a picture into target at (dx, dy).
void drawPicture(uint16_t dx, uint16_t dy, QImage &target, uint16_t sx, uint16_t sy, uint16_t rowLength,
                 uint32_t address, uint16_t width, uint16_t height, uint8_t format);

// A picture from its top-left corner, keyed and translucent formats composed
// over a backdrop: 0 backgroundLayer, 1 screenLayer, 2 savedAreaLayer,
// 3 restoreLayer (formats 2, 6 and 8 only). Compressed pictures always land
// in screenLayer (and at the origin of widgetLayer).
void drawPictureKeyed(uint16_t rowLength, uint32_t address, uint32_t value, uint8_t format, uint8_t backdrop,
                      uint16_t dx, uint16_t dy, uint16_t width, uint16_t height, QImage &target);

// The rectangle (sx, sy, width, height) straight into screenLayer at (dx, dy);
// keyed and translucent pictures over backgroundLayer at the source position.
void drawPictureToScreen(uint16_t dx, uint16_t dy, uint16_t sx, uint16_t sy, uint16_t width, uint16_t height,
                         uint16_t rowLength, uint32_t address, uint32_t colourWord, uint8_t format);

// The page background (or the open overlay page's picture) found at screen
// position (sx, sy) into widgetLayer at (dx, dy).
void restoreBackgroundRect(uint16_t dx, uint16_t dy, uint16_t sx, uint16_t sy, uint16_t width, uint16_t height);

// Into screenLayer, cut by the height limit of the small chips unless the last
// compressed picture was code 3 (and then lastZipFormat becomes 0).
void copyRectToScreen(uint16_t sx, uint16_t sy, const QImage &source, uint16_t dx, uint16_t dy, uint16_t width,
                      uint16_t height);
void copyRectBetweenLayers(uint16_t sx, uint16_t sy, const QImage &source, uint16_t dx, uint16_t dy, uint16_t width,
                           uint16_t height, QImage &destination);
void copyRectToSlideStrip(uint16_t sx, uint16_t sy, const QImage &source, uint16_t dx, uint16_t dy, uint16_t width,
                          uint16_t height);
