/*
 * Turns a decoded picture or needle frame into stored bytes in the shared pictureBuffer and fills
 * in its PictureEntry. The public encoders differ only in the Kind they pass and in who decodes
 * the file; all end in encodeImage, which turns the picture, settles the code and picks one
 * writer. pictureBufferLength, not the size of pictureBuffer, says how many bytes count, so the
 * result must be used before the next encode overwrites both.
 */
#include "foundation/pictureencoding.h"

#include "foundation/edition.h"
#include "foundation/fileutil.h"
#include "foundation/foundationstate.h"
#include "foundation/pictures.h"
#include "foundation/pixelwriters.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>

namespace {

enum class Kind { Picture, Icon };

bool isJpegFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // A file shorter than three bytes gives a shorter read, which compares unequal and so is no
    // JPEG.
    return file.read(3) == QByteArray("\xFF\xD8\xFF", 3);
}

bool encodeJpeg(const QImage &image, QByteArray &bytes)
{
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return false;
    QImageWriter writer(&buffer, "jpg");
    // JPEG has no alpha channel, so the picture is brought to plain RGB32 before writing.
    return writer.write(image.convertToFormat(QImage::Format_RGB32));
}

// The file's bytes as the stored picture, even in length.
bool storeBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty()) return false;
    pictureBuffer = bytes;
    pictureBufferLength = bytes.size();
    padPictureToEven();
    return true;
}

int unreadable(PictureEntry &entry)
{
    entry.format = pictureUnreadable;
    entry.width = 0;
    entry.height = 0;
    pictureBufferLength = 0;
    return 0;
}

int encodeImage(PictureEntry &entry, const QString &path, QImage image, int code, Kind kind)
{
    // Clears the previous picture's length, so that a failure cannot report it as this one's.
    pictureBufferLength = 0;
    if (image.isNull()) return unreadable(entry);
    if (kind == Kind::Picture) image = rotatePictureForScreen(image, screenRotation);

    // The automatic choice is settled before format is copied from code, so an entry never records
    // a code of 10 or above.
    if (code >= 10) {
        if (!hasTranslucentPixel(image)) code = 0;
        else if (kind == Kind::Picture && useRgb8565 == 1 && !isOlderEdition()) code = 8;
        else code = 2;
    }

    int format = code;
    bool stored = true;
    // Tested first because it overrides the requested code: with chipPosition 5 and
    // rgb888Interface 1 even a code 7 JPEG is written by encodeArgb8888 and recorded as format 6.
    if ((chipPosition == 5 && rgb888Interface == 1) || code == 6) {
        format = 6;
        encodeArgb8888(image);
    } else if ((kind == Kind::Picture && code == 8) || (kind == Kind::Icon && code == 7)) {
        encodeRgb565Alpha(image);
        padPictureToEven();
    } else if (kind == Kind::Picture && code == 7) {
        // Only a real JPEG for an unturned panel goes in as it is; any other
        // file, or a turned picture, is stored as a JPEG of what the panel
        // shows, so the bytes always match the entry.
        QByteArray bytes;
        if (screenRotation == 0 && isJpegFile(path)) copyFileBytes(bytes, path);
        else if (!encodeJpeg(image, bytes)) bytes.clear();
        stored = storeBytes(bytes);
    } else if (kind == Kind::Icon && code == 9) {
        QByteArray bytes;
        copyFileBytes(bytes, path);
        stored = storeBytes(bytes);
    } else if (rgb888Interface == 1 && code != 2 && code != 5) {
        // Codes 2 and 5 stay with the 16-bit writer below even when rgb888Interface is 1. The
        // entry records the code itself in either case.
        encodeRgb888Keyed(image, code);
    } else {
        encodePixels16(image, code);
    }
    if (!stored) return unreadable(entry);
    entry.format = uint8_t(format);
    // The sides are read after turning: a 320 x 240 picture under rotation 1 is recorded as 240 x
    // 320.
    entry.width = uint16_t(image.width());
    entry.height = uint16_t(image.height());
    return pictureBufferLength;
}

int encodeFile(PictureEntry &entry, const QString &path, int code, Kind kind)
{
    return encodeImage(entry, path, loadPictureFile(path), code, kind);
}

} // namespace

void padPictureToEven()
{
    if (pictureBufferLength & 1) {
        // The buffer can be longer than the length in use, so it is cut first; otherwise the pad
        // byte would land behind stale bytes. A length of 5 becomes 6.
        pictureBuffer.resize(pictureBufferLength);
        pictureBuffer.append('\0');
        pictureBufferLength = pictureBuffer.size();
    }
}

int encodePictureFile(PictureEntry &entry, const QString &path, int formatCode)
{
    return encodeFile(entry, path, formatCode, Kind::Picture);
}

int encodePictureImage(PictureEntry &entry, const QString &path, const QImage &picture, int formatCode)
{
    return encodeImage(entry, path, picture, formatCode, Kind::Picture);
}

int encodeIconFile(PictureEntry &entry, const QString &path, int formatCode)
{
    return encodeFile(entry, path, formatCode, Kind::Icon);
}

qint64 copyFileBytes(QByteArray &destination, const QString &path)
{
    destination.clear();
    if (path.isEmpty() || readFileInto(destination, path) < 0) return 0;
    return destination.size();
}

QImage rotatePictureForScreen(const QImage &image, int rotation)
{
    if (rotation < 1 || rotation > 3 || image.isNull()) return image;
    const QImage src = image.convertToFormat(QImage::Format_ARGB32);
    const int w = src.width(), h = src.height();
    // A quarter turn swaps the sides. For a 3 x 2 picture, rotation 1 gives 2 x 3 and moves pixel
    // (0, 0) to (1, 0) and (2, 1) to (0, 2); rotation 3 moves (0, 0) to (0, 2).
    QImage out(rotation == 2 ? w : h, rotation == 2 ? h : w, QImage::Format_ARGB32);
    if (out.isNull()) return image;
    for (int y = 0; y < h; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            int nx, ny;
            if (rotation == 1) { // clockwise: top-left goes top-right
                nx = h - 1 - y;
                ny = x;
            } else if (rotation == 2) {
                nx = w - 1 - x;
                ny = h - 1 - y;
            } else { // anticlockwise: top-left goes bottom-left
                nx = y;
                ny = w - 1 - x;
            }
            reinterpret_cast<QRgb *>(out.scanLine(ny))[nx] = row[x];
        }
    }
    return out;
}
