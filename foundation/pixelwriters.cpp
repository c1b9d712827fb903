#include "foundation/pixelwriters.h"

#include "foundation/common/binio.h"
#include "foundation/foundationstate.h"
#include "foundation/paletterle.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <climits>

namespace {

// The writers read every pixel as non-premultiplied 32-bit ARGB; an opaque
// picture's pixels already are (alpha 0xFF), without a copy.
QImage argbPixels(const QImage &image)
{
    if (image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32) return image;
    return image.convertToFormat(QImage::Format_ARGB32);
}

inline uint16_t rgb565(QRgb p)
{
    // The top five, six and five bits of red, green and blue.
    return uint16_t(((p >> 8) & 0xF800) | ((p >> 5) & 0x07E0) | ((p >> 3) & 0x001F));
}

inline uint16_t argb4444(QRgb p)
{
    return uint16_t(((qAlpha(p) >> 4) << 12) | ((qRed(p) >> 4) << 8) | ((qGreen(p) >> 4) << 4) | (qBlue(p) >> 4));
}

inline bool isOpaqueForKey(QRgb p)
{
    return qAlpha(p) >= 128;
}

// Sizes pictureBuffer for the picture's padded rows of bytesPerPixel bytes.
// A picture too large for one buffer gets none (length 0).
uint8_t *startPicture(const QImage &image, int bytesPerPixel)
{
    const qint64 length = qint64(paddedPictureWidth(image.width())) * image.height() * bytesPerPixel;
    if (image.isNull() || length <= 0 || length > INT_MAX - paletteRleSpareBytes) {
        pictureBuffer = QByteArray();
        pictureBufferLength = 0;
        return nullptr;
    }
    // Every byte is written: each row's pixels, then its padding.
    pictureBuffer = QByteArray(int(length), Qt::Uninitialized);
    pictureBufferLength = int(length);
    return reinterpret_cast<uint8_t *>(pictureBuffer.data());
}

// Writes the row padding after a row of the given width.
uint8_t *padRow(uint8_t *out, int width, const uint8_t *padding, int bytesPerPixel)
{
    const int pad = paddedPictureWidth(width) - width;
    for (int i = 0; i < pad; ++i)
        for (int b = 0; b < bytesPerPixel; ++b) *out++ = padding[b];
    return out;
}

// Between rows, but no more often than the window needs to stay alive: a
// tall, narrow frame has tens of thousands of rows, and a turn of the event
// loop costs more than such a row.
void letEventsRun()
{
    // Only the window's thread has events to run; the build encodes on others too.
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread()) return;
    static QElapsedTimer sinceLastTurn;
    if (sinceLastTurn.isValid() && sinceLastTurn.elapsed() < 20) return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sinceLastTurn.start();
}

} // namespace

int paddedPictureWidth(int width)
{
    if (padRowsToFour == 1 && width % 4 != 0) return width + (4 - width % 4);
    return width;
}

bool hasTranslucentPixel(const QImage &image)
{
    if (image.isNull() || !image.hasAlphaChannel()) return false;
    const QImage pixels = argbPixels(image);
    for (int y = 0; y < pixels.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            if (qAlpha(row[x]) < 255) return true;
    }
    return false;
}

namespace {

enum class Pixels16 { Plain, Keyed, Argb4444 };

template <Pixels16 family>
inline uint16_t pixel16(QRgb p)
{
    if (family == Pixels16::Argb4444) return argb4444(p);
    if (family == Pixels16::Plain) return rgb565(p);
    if (!isOpaqueForKey(p)) return 0x0000;
    // Black is the key: an opaque black pixel takes the nearest colour
    // that is not.
    const uint16_t v = rgb565(p);
    return v == 0x0000 ? 0x0821 : v;
}

// One loop per family and byte order, so that the row loop holds no choice.
template <Pixels16 family, bool highByteFirst>
void writePixels16(const QImage &pixels, uint8_t *out)
{
    static const uint8_t padding[2] = {0xFF, 0xFF};
    const int w = pixels.width();
    for (int y = 0; y < pixels.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < w; ++x, out += 2) {
            const uint16_t v = pixel16<family>(row[x]);
            if (highByteFirst) putBE16(out, v);
            else putLE16(out, v);
        }
        out = padRow(out, w, padding, 2);
    }
}

} // namespace

void encodePixels16(const QImage &image, int formatCode)
{
    const Pixels16 family = (formatCode == 1 || formatCode == 4)   ? Pixels16::Keyed
                            : (formatCode == 2 || formatCode == 5) ? Pixels16::Argb4444
                                                                   : Pixels16::Plain;
    const bool highByteFirst = formatCode == 0 && byteSwap == 1;
    const QImage pixels = argbPixels(image);
    uint8_t *out = startPicture(pixels, 2);
    if (!out) return;
    if (family == Pixels16::Keyed) writePixels16<Pixels16::Keyed, false>(pixels, out);
    else if (family == Pixels16::Argb4444) writePixels16<Pixels16::Argb4444, false>(pixels, out);
    else if (highByteFirst) writePixels16<Pixels16::Plain, true>(pixels, out);
    else writePixels16<Pixels16::Plain, false>(pixels, out);
    if (formatCode >= 3 && formatCode <= 5)
        compressPaletteRle(pixels.width(), pixels.height(),
                           uint8_t(family == Pixels16::Plain   ? 3
                                   : family == Pixels16::Keyed ? 4
                                                               : 5));
}

void encodeRgb565Alpha(const QImage &image)
{
    const QImage pixels = argbPixels(image);
    uint8_t *out = startPicture(pixels, 3);
    if (!out) return;
    static const uint8_t padding[3] = {0xFF, 0xFF, 0x00};
    const int w = pixels.width();
    for (int y = 0; y < pixels.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            putLE16(out, rgb565(row[x]));
            out[2] = uint8_t(qAlpha(row[x]));
            out += 3;
        }
        out = padRow(out, w, padding, 3);
    }
}

void encodeArgb8888(const QImage &image)
{
    const QImage pixels = argbPixels(image);
    uint8_t *out = startPicture(pixels, 4);
    if (!out) return;
    static const uint8_t padding[4] = {0xFF, 0xFF, 0xFF, 0x00};
    const int w = pixels.width();
    for (int y = 0; y < pixels.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            out[0] = uint8_t(qBlue(row[x]));
            out[1] = uint8_t(qGreen(row[x]));
            out[2] = uint8_t(qRed(row[x]));
            out[3] = uint8_t(qAlpha(row[x]));
            out += 4;
        }
        out = padRow(out, w, padding, 4);
        letEventsRun();
    }
}

void encodeRgb888Keyed(const QImage &image, int formatCode)
{
    const QImage pixels = argbPixels(image);
    const bool keyed = formatCode == 1 && hasTranslucentPixel(pixels);
    uint8_t *out = startPicture(pixels, 3);
    if (!out) return;
    static const uint8_t padding[3] = {0xFF, 0xFF, 0xFF};
    const int w = pixels.width();
    for (int y = 0; y < pixels.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = row[x];
            uint8_t b = uint8_t(qBlue(p)), g = uint8_t(qGreen(p)), r = uint8_t(qRed(p));
            if (keyed) {
                if (!isOpaqueForKey(p)) b = g = r = 0;
                else if (b == 0 && g == 0 && r == 0) b = g = r = 2;
            }
            out[0] = b;
            out[1] = g;
            out[2] = r;
            out += 3;
        }
        out = padRow(out, w, padding, 3);
        letEventsRun();
    }
}

qint64 fileSizeOrZero(const QString &path)
{
    if (path.isEmpty()) return 0;
    const QFileInfo info(path);
    return info.isFile() ? info.size() : 0;
}

uint32_t firstNonBlankOffset(const QImage &image)
{
    const QImage pixels = argbPixels(image);
    int left = INT_MAX, top = INT_MAX;
    for (int y = 0; y < pixels.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (row[x] != 0) {
                left = std::min(left, x);
                top = std::min(top, y);
            }
        }
    }
    if (left == INT_MAX) return 0xFFFFFFFFu;
    return uint32_t(uint16_t(left)) | (uint32_t(uint16_t(top)) << 16);
}
