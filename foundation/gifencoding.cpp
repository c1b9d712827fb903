#include "foundation/gifencoding.h"

#include "foundation/common/binio.h"
#include "foundation/filewrite.h"
#include "foundation/foundationstate.h"
#include "foundation/log.h"
#include "foundation/pictureencoding.h"
#include "foundation/picturelimits.h"
#include "foundation/pixelwriters.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QVector>

#include <climits>

namespace {

constexpr int frameEntrySize = 16;
constexpr uint32_t frameLengthLimit = 0xFFFFFF;

enum class FrameForm { None, Argb8888, Rgb565Alpha, Rgb888, Pixels16 };

// Whether [address, address + length) would run across the boundary, which
// is then where it has to start.
bool crossesBoundary(uint64_t address, uint64_t length)
{
    return address <= gifFlashBoundary - 1 && address + length > gifFlashBoundary;
}

void logRefusedGif(GifHead head, const QString &path)
{
    switch (head) {
    case GifHead::Usable: break;
    case GifHead::Unusable: appendLog(QStringLiteral("GIF screen size out of range: ") + path); break;
    case GifHead::NotGif: appendLog(QStringLiteral("Not a GIF file: ") + path); break;
    case GifHead::Unreadable: appendLog(QStringLiteral("Can't open this file: ") + path); break;
    }
}

int failed(int error)
{
    pictureBuffer = QByteArray();
    pictureBufferLength = 0;
    return error;
}

int encodeGif(uint32_t startAddress, const QString &gifPath, int code, bool boundaryRule)
{
    const QString binPath = gifWorkingPath(gifPath, ".bin");
    const QString tmpPath = gifWorkingPath(gifPath, ".tmp");

    QVector<PictureEntry> entries;
    uint64_t tableFiller = 0;
    uint64_t total = 0;
    {
        // Frames are read in order, one at a time, each composed over the
        // ones before as the animation shows it.
        // Qt's reader goes by the file name and decodes (allocating the
        // declared screen) as soon as it is asked anything, so the file's
        // own head is judged first.
        const GifHead head = checkGifHead(gifPath);
        logRefusedGif(head, gifPath);
        QImageReader reader(gifPath, "gif");
        const bool usable = head == GifHead::Usable && isUsableDeclaredSize(reader.size()) && reader.canRead();
        int n = usable ? qMax(0, reader.imageCount()) : 0;
        QImage frame;
        if (n > 0 && !reader.read(&frame)) n = 0;

        if (code >= 10 && n > 0) code = hasTranslucentPixel(frame) ? 2 : 0;
        FrameForm form = FrameForm::None;
        int format = code;
        if ((chipPosition == 5 && rgb888Interface == 1) || code == 6) {
            form = FrameForm::Argb8888;
            format = 6;
        } else if (code == 8) {
            form = boundaryRule ? FrameForm::None : FrameForm::Rgb565Alpha;
        } else if (code == 7) {
            // Marked 8 like every aRGB8565 frame, so it is read back as one.
            form = boundaryRule ? FrameForm::Rgb565Alpha : FrameForm::None;
            format = 8;
        } else if (code >= 0 && code <= 5) {
            form = (rgb888Interface == 1 && code != 2 && code != 5) ? FrameForm::Rgb888 : FrameForm::Pixels16;
        }
        if (form == FrameForm::None) n = 0;
        const bool checkFrames = boundaryRule && (form == FrameForm::Rgb888 || form == FrameForm::Pixels16);

        uint64_t address = uint64_t(startAddress) + uint64_t(frameEntrySize) * uint64_t(n);
        if (boundaryRule && n > 0 && crossesBoundary(startAddress, uint64_t(frameEntrySize) * n)) {
            tableFiller = gifFlashBoundary - startAddress;
            address = uint64_t(gifFlashBoundary) + uint64_t(frameEntrySize) * n;
        }
        total = tableFiller + uint64_t(frameEntrySize) * n;

        for (int i = 0; i < n; ++i) {
            if (i > 0 && !reader.read(&frame)) {
                // A frame that does not decode makes the file unreadable as
                // a whole: no frames, like any GIF the reader refuses.
                entries.clear();
                tableFiller = 0;
                break;
            }
            const QImage turned = rotatePictureForScreen(frame, screenRotation);
            switch (form) {
            case FrameForm::Argb8888: encodeArgb8888(turned); break;
            case FrameForm::Rgb565Alpha:
                encodeRgb565Alpha(turned);
                padPictureToEven();
                break;
            case FrameForm::Rgb888: encodeRgb888Keyed(turned, code); break;
            default: encodePixels16(turned, code); break;
            }
            const uint32_t length = uint32_t(pictureBufferLength);
            if (length > frameLengthLimit) return failed(GifFrameTooLong);
            QByteArray bytes = pictureBuffer.left(pictureBufferLength);
            if (checkFrames && crossesBoundary(address, length)) {
                bytes.prepend(QByteArray(int(gifFlashBoundary - address), char(0xFF)));
                total += gifFlashBoundary - address;
                address = gifFlashBoundary;
            }
            const int written = i == 0 ? writeNewFile(bytes, tmpPath) : appendToFile(bytes, tmpPath);
            pictureBuffer = QByteArray();
            if (written != FileWriteOk) return failed(GifWriteFailed);
            PictureEntry entry;
            entry.address = uint32_t(address);
            entry.width = uint16_t(turned.width());
            entry.height = uint16_t(turned.height());
            entry.length = length;
            entry.format = uint8_t(format);
            entries.append(entry);
            address += length;
            total += length;
            if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    } // the animation reader is released here

    QByteArray table(int(tableFiller), char(0xFF));
    table.append(QByteArray(frameEntrySize * entries.size(), '\0'));
    uint8_t *p = reinterpret_cast<uint8_t *>(table.data()) + tableFiller;
    for (const PictureEntry &e : entries) {
        putLE32(p, e.address);
        putLE16(p + 4, 0);
        putLE16(p + 6, 0);
        putLE16(p + 8, e.width);
        putLE16(p + 10, e.height);
        putLE24(p + 12, e.length);
        p[15] = e.format;
        p += frameEntrySize;
    }
    if (writeNewFile(table, binPath) != FileWriteOk) return failed(GifWriteFailed);
    if (!entries.isEmpty() && appendFileToFile(tmpPath, binPath) != FileWriteOk) return failed(GifWriteFailed);
    pictureBuffer = QByteArray();
    if (total > uint64_t(INT_MAX)) return failed(GifFrameTooLong);
    pictureBufferLength = entries.isEmpty() ? 0 : int(total);
    return entries.size();
}

} // namespace

QString gifWorkingPath(const QString &gifPath, const QString &suffix)
{
    if (gifPath.endsWith(".gif", Qt::CaseInsensitive)) return gifPath.left(gifPath.size() - 4) + suffix;
    return gifPath + suffix;
}

int encodeGifFile(uint32_t startAddress, const QString &gifPath, int formatCode)
{
    return encodeGif(startAddress, gifPath, formatCode, false);
}

int encodeGifFileAt(uint32_t startAddress, const QString &gifPath, int formatCode)
{
    return encodeGif(startAddress, gifPath, formatCode, true);
}
