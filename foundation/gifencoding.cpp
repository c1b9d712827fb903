#include "foundation/gifencoding.h"

#include "foundation/common/binio.h"
#include "foundation/common/savefile.h"
#include "foundation/filewrite.h"
#include "foundation/foundationstate.h"
#include "foundation/log.h"
#include "foundation/pictureencoding.h"
#include "foundation/picturelimits.h"
#include "foundation/pixelwriters.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QSaveFile>
#include <QVector>

#include <algorithm>
#include <climits>

namespace {

constexpr int frameEntrySize = 16;
constexpr uint32_t frameLengthLimit = 0xFFFFFF;

enum class FrameForm { None, Argb8888, Rgb565Alpha, Rgb888, Pixels16 };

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

// The fewest bytes a frame of w x h takes in the form: the plain forms
// store every pixel; a container may take far less.
uint64_t leastFrameLength(FrameForm form, int code, const QSize &size)
{
    const uint64_t pixels = uint64_t(std::max(size.width(), 0)) * uint64_t(std::max(size.height(), 0));
    switch (form) {
    case FrameForm::Argb8888: return 4 * pixels;
    case FrameForm::Rgb565Alpha:
    case FrameForm::Rgb888: return 3 * pixels;
    case FrameForm::Pixels16: return code >= 3 && code <= 5 ? 0 : 2 * pixels;
    case FrameForm::None: break;
    }
    return 0;
}

void putFrameTable(QByteArray &table, int offset, const QVector<PictureEntry> &entries)
{
    uint8_t *p = reinterpret_cast<uint8_t *>(table.data()) + offset;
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
}

int encodeGif(uint32_t startAddress, const QString &gifPath, int code, bool boundaryRule, uint64_t room,
              uint32_t *tableAddress, bool *unreadable)
{
    if (tableAddress) *tableAddress = startAddress;
    bool notRead = false;
    if (!unreadable) unreadable = &notRead;
    *unreadable = false;
    const QString binPath = gifWorkingPath(gifPath, ".bin");
    // What a buffer length can count, and what the image has left.
    const uint64_t bound = std::min<uint64_t>(room, uint64_t(INT_MAX));

    // The block goes straight into the .bin: the table's place first, the
    // frames behind it one at a time, then the table itself.
    QSaveFile out(binPath);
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
        // Qt shows a frame cut short half drawn: such a file is unreadable.
        const bool usable = head == GifHead::Usable && gifBlocksWhole(gifPath) && isUsableDeclaredSize(reader.size())
                            && reader.canRead();
        int n = usable ? qMax(0, reader.imageCount()) : 0;
        QImage frame;
        if (n > 0 && !reader.read(&frame)) n = 0;
        *unreadable = n == 0;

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

        const BoundaryPlace tablePlace = boundaryRule && n > 0
                                             ? placeOffBoundary(startAddress, uint64_t(frameEntrySize) * uint64_t(n))
                                             : BoundaryPlace{startAddress, 0};
        tableFiller = tablePlace.filler;
        uint64_t address = tablePlace.start + uint64_t(frameEntrySize) * uint64_t(n);
        total = tableFiller + uint64_t(frameEntrySize) * n;
        if (n == 0) {
            total = 0;
        } else if (total > bound) {
            return failed(GifPastRoom);
        } else if (!out.open(QIODevice::WriteOnly) || out.write(QByteArray(int(total), '\0')) != qint64(total)) {
            return failed(GifWriteFailed);
        }

        // Every frame has the animation's screen size.
        const QSize frameSize = rotatePictureForScreen(frame, screenRotation).size();
        for (int i = 0; i < n; ++i) {
            // A frame that cannot fit stops the GIF before it is decoded.
            if (total + leastFrameLength(form, code, frameSize) > bound) return failed(GifPastRoom);
            if (i > 0 && !reader.read(&frame)) {
                // A frame that does not decode makes the file unreadable as
                // a whole: no frames, like any GIF the reader refuses.
                *unreadable = true;
                entries.clear();
                tableFiller = 0;
                total = 0;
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
            const uint64_t filler = checkFrames ? placeOffBoundary(address, length).filler : 0;
            if (total + filler + length > bound) return failed(GifPastRoom);
            if (filler > 0) {
                if (out.write(QByteArray(int(filler), char(0xFF))) != qint64(filler)) return failed(GifWriteFailed);
                total += filler;
                address = gifFlashBoundary;
            }
            const qint64 written = out.write(pictureBuffer.constData(), qint64(length));
            pictureBuffer = QByteArray();
            if (written != qint64(length)) return failed(GifWriteFailed);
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

    pictureBuffer = QByteArray();
    if (entries.isEmpty()) {
        // No frames: an empty block.
        out.cancelWriting();
        if (writeNewFile(QByteArray(), binPath) != FileWriteOk) return failed(GifWriteFailed);
        pictureBufferLength = 0;
        return 0;
    }
    QByteArray table(int(tableFiller), char(0xFF));
    table.append(QByteArray(frameEntrySize * entries.size(), '\0'));
    putFrameTable(table, int(tableFiller), entries);
    if (!out.seek(0) || out.write(table) != table.size() || !commitSaveFile(out)) return failed(GifWriteFailed);
    pictureBufferLength = int(total);
    if (tableAddress) *tableAddress = uint32_t(startAddress + tableFiller);
    return entries.size();
}

} // namespace

QString gifWorkingPath(const QString &gifPath, const QString &suffix)
{
    if (gifPath.endsWith(".gif", Qt::CaseInsensitive)) return gifPath.left(gifPath.size() - 4) + suffix;
    return gifPath + suffix;
}

int encodeGifFile(uint32_t startAddress, const QString &gifPath, int formatCode, uint64_t room, bool *unreadable)
{
    return encodeGif(startAddress, gifPath, formatCode, false, room, nullptr, unreadable);
}

int encodeGifFileAt(uint32_t startAddress, const QString &gifPath, int formatCode, uint64_t room,
                    uint32_t *tableAddress, bool *unreadable)
{
    return encodeGif(startAddress, gifPath, formatCode, true, room, tableAddress, unreadable);
}
