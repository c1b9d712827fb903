#include "foundation/bmpreader.h"

#include "foundation/common/binio.h"
#include "foundation/fileutil.h"
#include "foundation/foundationstate.h"
#include "foundation/picturelimits.h"

#include <QImage>

#include <cstdint>

namespace {

constexpr int headerSize = 54;
// Much of Qt 5's painting counts image bytes in an int.
constexpr int64_t maxImageBytes = INT32_MAX;

QRgb decodePixel(const uint8_t *p, int bytesPerPixel, uint8_t compression)
{
    if (bytesPerPixel == 2) {
        const uint16_t v = getLE16(p);
        if (compression == 0) return qRgb(((v >> 10) & 31) << 3, ((v >> 5) & 31) << 3, (v & 31) << 3);
        return qRgb(((v >> 11) & 31) << 3, ((v >> 5) & 63) << 2, (v & 31) << 3);
    }
    // 24 and 32 bits: blue, green, red; a fourth byte is not alpha.
    return qRgb(p[2], p[1], p[0]);
}

} // namespace

int readBmpFile(const QString &path)
{
    const int suffixAt = path.lastIndexOf(QLatin1String(".bmp"));
    if (suffixAt < 1) return BmpNoSuffix;
    if (suffixAt + 4 != path.size()) return BmpSuffixNotAtEnd;

    QByteArray data;
    if (readFileInto(data, path) < 0) return BmpOpenFailed;

    if (data.size() < headerSize) return BmpBadHeader;
    const auto *bytes = reinterpret_cast<const uint8_t *>(data.constData());
    const uint32_t dataOffset = getLE32(bytes + 10);
    const int64_t width = int32_t(getLE32(bytes + 18));
    const int64_t storedHeight = int32_t(getLE32(bytes + 22));
    const int bitsPerPixel = getLE16(bytes + 28);
    const uint8_t compression = bytes[30];
    const int bytesPerPixel = bitsPerPixel / 8;

    if (dataOffset >= uint32_t(data.size())) return BmpBadHeader;
    // A negative height marks rows stored from the top down.
    const bool topDown = storedHeight < 0;
    const int64_t height = topDown ? -storedHeight : storedHeight;
    if (width < 1 || height < 1 || width > maxPictureSide || height > maxPictureSide
        || width * height * 4 > maxImageBytes)
        return BmpBadHeader;
    if (bytesPerPixel < 2 || bytesPerPixel > 4) return BmpUnsupportedDepth;

    const int64_t stride = (width * bytesPerPixel + 3) / 4 * 4;
    const int64_t available = int64_t(data.size()) - dataOffset;
    // Short pixel data are read as far as they go, but a picture beyond the
    // size trusted without its data must really be in the file.
    if (stride * height > available && width * height > maxDeclaredPicturePixels) return BmpBadHeader;

    QImage image(int(width), int(height), QImage::Format_ARGB32);
    if (image.isNull()) return BmpBadHeader;
    image.fill(Qt::transparent);

    const uint8_t *pixels = bytes + dataOffset;
    // A file whose pixel data end early keeps the rest undecoded.
    for (int64_t row = 0; row < height; ++row) {
        const int64_t rowStart = row * stride;
        if (rowStart >= available) break;
        const int y = int(topDown ? row : height - 1 - row);
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int64_t x = 0; x < width; ++x) {
            const int64_t at = rowStart + x * bytesPerPixel;
            if (at + bytesPerPixel > available) break;
            line[x] = decodePixel(pixels + at, bytesPerPixel, compression);
        }
    }

    bmpImage = image;
    return BmpReadOk;
}
