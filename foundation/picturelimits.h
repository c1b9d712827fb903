#pragma once
// How far a picture file's declared size is trusted before decoding. Stored
// picture entries hold 16-bit sides, and a damaged header must not make a
// small file claim gigabytes: Qt's decoders allocate the declared picture
// before they find the data missing.

#include <QByteArray>
#include <QSize>
#include <QString>
#include <cstdint>

class QIODevice;
class QImageReader;

constexpr int64_t maxPictureSide = 65535;
// 128 MB of decoded picture: 8192 x 4096 at 4 bytes a pixel, far beyond any
// panel. A 16-bit colour picture takes 8 bytes a pixel.
constexpr int64_t maxDecodedPictureBytes = int64_t(128) << 20;
constexpr int minPixelBytes = 4;
constexpr int64_t maxDeclaredPicturePixels = maxDecodedPictureBytes / minPixelBytes;

// True for a size the readers may decode: both sides 1..65535 and at most
// maxDecodedPictureBytes when every pixel takes pixelBytes (at least 4).
inline bool isUsablePictureSize(int64_t w, int64_t h, int pixelBytes = minPixelBytes)
{
    const int64_t bytes = pixelBytes > minPixelBytes ? pixelBytes : minPixelBytes;
    return w >= 1 && h >= 1 && w <= maxPictureSide && h <= maxPictureSide && w * h * bytes <= maxDecodedPictureBytes;
}
inline bool isUsablePictureSize(const QSize &size, int pixelBytes = minPixelBytes)
{
    return isUsablePictureSize(size.width(), size.height(), pixelBytes);
}

// For the size a decoder declares before reading: unknown (QSize()) passes,
// and a negative side (a top-down bitmap's height) counts by its amount.
inline bool isUsableDeclaredSize(const QSize &declared, int pixelBytes = minPixelBytes)
{
    if (declared == QSize()) return true;
    const int64_t w = declared.width(), h = declared.height();
    return isUsablePictureSize(w < 0 ? -w : w, h < 0 ? -h : h, pixelBytes);
}

// PNG: signature (8), then chunks of length (4, big-endian), type (4), data
// and CRC (4); the header chunk's bit depth at 24, colour type at 25.
constexpr int pngSignatureSize = 8;
constexpr int pngChunkHeadSize = 8;
constexpr int pngChunkCrcSize = 4;
constexpr int pngBitDepthAt = 24, pngColourTypeAt = 25;

// True when the bytes begin with the eight-byte PNG signature.
bool startsWithPngSignature(const QByteArray &bytes);

// The bytes a pixel of the PNG whose head (from its signature on) is given
// takes once Qt's reader has decoded it: 8 for 16-bit colour or grey with
// alpha, 4 for any other.
int pngDecodedPixelBytes(const QByteArray &head);

// False for a PNG (its signature at the device's start) one of whose chunks,
// up to the end chunk, declares more data than the device has behind the
// chunk's head; true for every other content. libpng allocates and fills a
// chunk's declared length before any size is known, so no reader may see
// such a file. The device's position is kept.
bool pngChunksFit(QIODevice &device);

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

// False when the GIF file, from its head on, ends inside a block: a frame
// or an extension cut short, which Qt's decoder shows half drawn. A file
// that ends after a whole block without its trailer is whole.
bool gifBlocksWhole(const QString &path);

// The size the reader's decoder will allocate, checked before it reads a
// pixel: for a GIF its screen (checkGifHead), which Qt's size option does not
// report, then the reader's own size.
bool hasUsableDeclaredSize(QImageReader &reader, const QString &path);
