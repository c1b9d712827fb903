#pragma once
// PNG files for the tests: changes to the header chunk of a PNG file that
// keep its checksum right, so the decoder goes on to trust the changed
// fields; and 16-bit RGB files written chunk by chunk.

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QVector>
#include <array>
#include <cstdint>

// Recomputes the header chunk's CRC-32 (the common one) after a change.
void refreshPngHeaderCrc(QByteArray &png);
// Writes the declared width and height (big-endian) and refreshes the CRC.
void setPngHeaderSize(QByteArray &png, uint32_t width, uint32_t height);

// A chunk as it stands in the file: length, type, data, CRC-32; the CRC
// with its bits flipped when crcRight is false.
QByteArray pngChunk(const char *type, const QByteArray &data, bool crcRight = true);
// The bytes with the chunk put in right behind the header chunk.
QByteArray withChunkAfterHeader(const QByteArray &png, const QByteArray &chunk);

// The head of a chunk declaring 0x7FFFFFFF bytes, none of which follow.
QByteArray hugeChunkHead(const char *type);
// The 41-byte PNG: signature, a 1 x 1 8-bit RGB header chunk, then
// hugeChunkHead(type).
QByteArray pngWithHugeChunk(const char *type = "tEXt");
// Files no picture reader takes, by what they are: random bytes, a PNG cut
// inside its image data, the 41-byte PNG.
QVector<QPair<QString, QByteArray>> unreadablePictureFiles();
// Those files as the rows of a QtTest table, in its column "bytes".
void addUnreadablePictureRows();

// One pixel of a 16-bit RGB picture: red, green, blue.
using Rgb48 = std::array<uint16_t, 3>;
// A 16-bit RGB PNG (colour type 2) of width x height pixels, row by row,
// written chunk by chunk with zlib: the header, a tRNS chunk naming
// transparent as the transparent colour when one is given, the image data
// (Adam7 interlaced when asked, every row unfiltered) and the end.
QByteArray rgb16Png(int width, int height, const QVector<Rgb48> &pixels, const Rgb48 *transparent,
                    bool interlaced = false);
