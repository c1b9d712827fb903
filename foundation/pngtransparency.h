#pragma once
// 16-bit RGB PNG files whose tRNS chunk names one transparent colour. Qt
// 5.15's PNG reader gives them a 64-bit-per-pixel image but lets libpng write
// 48-bit pixels into it: every row is read shifted, and its last quarter is
// whatever the allocation held, so the picture differs from run to run. Such
// a file is decoded here through libpng itself, the transparent colour
// expanded to an alpha channel; every other picture stays with Qt's loader.

#include <QImage>

class QIODevice;

// True when the device, from its start, holds a PNG whose header says 16-bit
// RGB (colour type 2) and whose chunks before the image data hold a tRNS
// chunk libpng keeps: six bytes long, its checksum right. The device's
// position is kept.
bool isRgb16WithTransparentColour(QIODevice &device);

// The device's PNG, from its start, as a Format_RGBA64 picture with the
// transparent colour's pixels at alpha 0 and all others opaque; interlaced
// files too. A null image for a damaged file (a bad checksum of a critical
// chunk, missing or short image data) or a size that isUsablePictureSize
// refuses at 8 bytes a pixel, checked before anything is allocated. No
// chunk's declared length is allocated past a small limit.
QImage readRgb16WithTransparentColour(QIODevice &device);
