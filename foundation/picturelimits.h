#pragma once
// How far a picture file's declared size is trusted before decoding. Stored
// picture entries hold 16-bit sides, and a damaged header must not make a
// small file claim gigabytes: Qt's decoders allocate the declared picture
// before they find the data missing.

#include <QSize>
#include <QString>
#include <cstdint>

class QImageReader;

constexpr int64_t maxPictureSide = 65535;
// 128 MB as 32-bit pixels; far beyond any panel (8192 x 4096).
constexpr int64_t maxDeclaredPicturePixels = int64_t(32) << 20;

// True for a size the readers may decode: both sides 1..65535 and at most
// maxDeclaredPicturePixels pixels.
inline bool isUsablePictureSize(int64_t w, int64_t h)
{
    return w >= 1 && h >= 1 && w <= maxPictureSide && h <= maxPictureSide && w * h <= maxDeclaredPicturePixels;
}
inline bool isUsablePictureSize(const QSize &size) { return isUsablePictureSize(size.width(), size.height()); }

// For the size a decoder declares before reading: unknown (QSize()) passes,
// and a negative side (a top-down bitmap's height) counts by its amount.
inline bool isUsableDeclaredSize(const QSize &declared)
{
    if (declared == QSize())
        return true;
    const int64_t w = declared.width(), h = declared.height();
    return isUsablePictureSize(w < 0 ? -w : w, h < 0 ? -h : h);
}

// The size the reader's decoder will allocate, checked before it reads a
// pixel: the reader's own size, and for a GIF also the logical screen every
// frame is painted on, which Qt's size option does not report.
bool hasUsableDeclaredSize(QImageReader &reader, const QString &path);
