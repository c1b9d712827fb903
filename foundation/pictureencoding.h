#pragma once
// Turns one picture or needle-frame file into its stored picture for the
// flash image: loads it, turns it for the panel, picks the storage format and
// writes the bytes into pictureBuffer / pictureBufferLength.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>

// The builder's record of one stored picture. The encoders write width,
// height and format; the builder writes address and length.
struct PictureEntry {
    uint32_t address = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint32_t length = 0;
    uint8_t format = 0; // pictureUnreadable when the file could not be read
};
constexpr uint8_t pictureUnreadable = 255;

// Codes of 10 and above choose automatically: a picture with a pixel whose
// alpha is below 255 becomes aRGB8565 (with useRgb8565) or aRGB4444, any
// other plain RGB565 / RGB888. Returns the stored length (pictureBufferLength),
// 0 when the file cannot be read (entry format pictureUnreadable, size 0 x 0,
// pictureBuffer left as it was). Code 7 keeps the file's own bytes only for a
// real JPEG on an unturned panel; otherwise it stores a JPEG made from the
// turned picture.
int encodePictureFile(PictureEntry &entry, const QString &path, int formatCode);
// The same for the picture already decoded from path (loadPictureFile), so a
// caller that looked at it first does not decode it again.
int encodePictureImage(PictureEntry &entry, const QString &path, const QImage &picture, int formatCode);

// The same for needle frames: never turned; code 7 is aRGB8565 (entry format
// 7), code 9 the file's own bytes, and the automatic choice is aRGB4444 or
// RGB565 whatever useRgb8565 says.
int encodeIconFile(PictureEntry &entry, const QString &path, int formatCode);

// Replaces destination by the file's bytes and returns their count; 0 for an
// empty path or a file that cannot be read whole.
qint64 copyFileBytes(QByteArray &destination, const QString &path);

// Adds a 0 byte to an odd stored picture (aRGB8565, file bytes).
void padPictureToEven();

// The picture turned for the panel by screen rotation code 1 (a quarter turn
// clockwise), 2 (half) or 3 (three quarters); other codes leave it as it is.
// Exact pixel moves, read as 32-bit ARGB.
QImage rotatePictureForScreen(const QImage &image, int rotation);
