#pragma once
// Writers of the module's pixel formats. Each takes the final, already
// rotated picture and writes its rows, top to bottom, into pictureBuffer,
// setting pictureBufferLength to the bytes written. When padRowsToFour is set
// every row is filled up to a multiple of four pixels with the writer's
// padding pixel. Format codes are those of the picture data-format names.

#include <QImage>
#include <QString>
#include <cstdint>

// The row length in pixels the writers use: the width, rounded up to a
// multiple of four when padRowsToFour is set.
int paddedPictureWidth(int width);

// True when some pixel has alpha below 255; false for an empty picture.
bool hasTranslucentPixel(const QImage &image);

// Two bytes per pixel. Codes 1 and 4 write colour-keyed RGB565 (0x0000 for a
// pixel with alpha below 128, 0x0821 for an opaque one that would be 0x0000),
// 2 and 5 aRGB4444, every other code RGB565. Low byte first, except code 0
// with byteSwap set. Codes 3, 4 and 5 then go through the palette container,
// which may shorten pictureBufferLength.
void encodePixels16(const QImage &image, int formatCode);

// RGB565 low byte, high byte, alpha (aRGB8565).
void encodeRgb565Alpha(const QImage &image);
// Blue, green, red, alpha (aRGB8888).
void encodeArgb8888(const QImage &image);
// Blue, green, red. With code 1 and a translucent picture it is keyed: a
// pixel with alpha below 128 is 00 00 00 and an opaque black one 02 02 02.
void encodeRgb888Keyed(const QImage &image, int formatCode);

// Size of the file, 0 for an empty path or a missing file.
qint64 fileSizeOrZero(const QString &path);
// Leftmost column (bits 0-15) and topmost row (bits 16-31) among the pixels
// that are not all zero; 0xFFFFFFFF when every pixel is zero.
uint32_t firstNonBlankOffset(const QImage &image);
