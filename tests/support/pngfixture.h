#pragma once
// PNG files for the tests: changes to the header chunk of a PNG file that
// keep its checksum right, so the decoder goes on to trust the changed
// fields; and 16-bit RGB files written chunk by chunk.

#include <QByteArray>
#include <QVector>
#include <array>
#include <cstdint>

// Recomputes the header chunk's CRC-32 (the common one) after a change.
void refreshPngHeaderCrc(QByteArray &png);
// Writes the declared width and height (big-endian) and refreshes the CRC.
void setPngHeaderSize(QByteArray &png, uint32_t width, uint32_t height);

// One pixel of a 16-bit RGB picture: red, green, blue.
using Rgb48 = std::array<uint16_t, 3>;
// A 16-bit RGB PNG (colour type 2) of width x height pixels, row by row,
// written chunk by chunk with zlib: the header, a tRNS chunk naming
// transparent as the transparent colour when one is given, the image data
// (Adam7 interlaced when asked, every row unfiltered) and the end.
QByteArray rgb16Png(int width, int height, const QVector<Rgb48> &pixels, const Rgb48 *transparent,
                    bool interlaced = false);
