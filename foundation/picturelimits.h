#pragma once
// How far a picture file's declared size is trusted before decoding. Stored
// picture entries hold 16-bit sides, and a damaged header must not make a
// small file claim gigabytes: Qt's decoders allocate the declared picture
// before they find the data missing.

#include <QSize>
#include <QString>
#include <cstdint>

class QIODevice;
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
inline bool isUsablePictureSize(const QSize &size)
{
    return isUsablePictureSize(size.width(), size.height());
}

// For the size a decoder declares before reading: unknown (QSize()) passes,
// and a negative side (a top-down bitmap's height) counts by its amount.
inline bool isUsableDeclaredSize(const QSize &declared)
{
    if (declared == QSize()) return true;
    const int64_t w = declared.width(), h = declared.height();
    return isUsablePictureSize(w < 0 ? -w : w, h < 0 ? -h : h);
}

// What a file's own head says about it as a GIF, read without any decoder.
// Qt's GIF decoder allocates the whole logical screen at the first frame,
// whatever the frame's size; a zero side of the screen takes the first
// frame's right (or bottom) edge instead.
enum class GifHead {
    Usable,     // "GIF87a" or "GIF89a" with a screen the limits allow
    Unusable,   // a GIF whose screen, as the decoder will use it, fails the limits
    NotGif,     // shorter than the 13-byte head, or another signature
    Unreadable, // the file cannot be opened
};
GifHead checkGifHead(QIODevice &device);
GifHead checkGifHead(const QString &path);

// The size the reader's decoder will allocate, checked before it reads a
// pixel: for a GIF its screen (checkGifHead), which Qt's size option does not
// report, then the reader's own size.
bool hasUsableDeclaredSize(QImageReader &reader, const QString &path);
