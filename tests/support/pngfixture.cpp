/*
 * Builds PNG byte streams in memory and patches the header of finished ones. The big-endian
 * helpers feed pngChunk, which frames data with its length and CRC, and rgb16Png strings such
 * chunks together around zlib-packed rows. The header helpers work on fixed offsets: chunk type at
 * 12, width at 16, height at 20, CRC at 29. The last functions turn these pieces into a table of
 * broken inputs.
 */
#include "support/pngfixture.h"

#include <QtTest>
#include <zlib.h>

namespace {

// Bit by bit, lowest bit first: 0u - (crc & 1) is all ones when the low bit is set and zero
// otherwise, so the polynomial is xored in without a branch. No bytes at all give 0.
uint32_t commonCrc32(const char *data, int length)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (int i = 0; i < length; ++i) {
        crc ^= uint8_t(data[i]);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// Overwrites four bytes that must already be there; the callers' check for 33 bytes covers this.
void putBE32(QByteArray &bytes, int at, uint32_t value)
{
    for (int k = 0; k < 4; ++k) bytes[at + k] = char(uint8_t(value >> (24 - 8 * k)));
}

void appendBE32(QByteArray &bytes, uint32_t value)
{
    for (int k = 0; k < 4; ++k) bytes.append(char(uint8_t(value >> (24 - 8 * k))));
}

void appendBE16(QByteArray &bytes, uint16_t value)
{
    bytes.append(char(uint8_t(value >> 8)));
    bytes.append(char(uint8_t(value)));
}

void appendChunk(QByteArray &png, const char *type, const QByteArray &data)
{
    png += pngChunk(type, data);
}

// The unfiltered rows of the pixels at x0 + k dx, y0 + k dy.
void appendPass(QByteArray &raw, int width, int height, const QVector<Rgb48> &pixels, int x0, int y0, int dx, int dy)
{
    // A pass without columns must not write filter bytes either: at width 4 the second Adam7 pass
    // starts at x = 4 and adds nothing. A start row below the picture ends the loop by itself.
    if (x0 >= width) return;
    for (int y = y0; y < height; y += dy) {
        // Each row starts with its filter type, 0 for none.
        raw.append('\0');
        for (int x = x0; x < width; x += dx)
            for (const uint16_t sample : pixels.at(y * width + x)) appendBE16(raw, sample);
    }
}

} // namespace

QByteArray pngChunk(const char *type, const QByteArray &data, bool crcRight)
{
    QByteArray chunk;
    appendBE32(chunk, uint32_t(data.size()));
    // The CRC covers type and data but not the length, so the two are joined first. Four
    // characters are read from type, whatever it holds.
    const QByteArray typed = QByteArray(type, 4) + data;
    chunk += typed;
    appendBE32(chunk, commonCrc32(typed.constData(), typed.size()) ^ (crcRight ? 0u : 0xFFFFFFFFu));
    return chunk;
}

QByteArray withChunkAfterHeader(const QByteArray &png, const QByteArray &chunk)
{
    // Signature (8) and the header chunk (25).
    return png.left(33) + chunk + png.mid(33);
}

void refreshPngHeaderCrc(QByteArray &png)
{
    // Signature (8), length (4), "IHDR" and 13 data bytes, then the CRC.
    if (png.size() < 33 || png.mid(12, 4) != "IHDR") return;
    // The 17 bytes are the type (4) and the header data (13), so the CRC stands at 12 + 17 = 29.
    putBE32(png, 29, commonCrc32(png.constData() + 12, 17));
}

void setPngHeaderSize(QByteArray &png, uint32_t width, uint32_t height)
{
    // Other bytes are left untouched, as the offsets below hold only for a leading IHDR. The CRC
    // comes last because it is computed from the new fields.
    if (png.size() < 33 || png.mid(12, 4) != "IHDR") return;
    putBE32(png, 16, width);
    putBE32(png, 20, height);
    refreshPngHeaderCrc(png);
}

QByteArray rgb16Png(int width, int height, const QVector<Rgb48> &pixels, const Rgb48 *transparent, bool interlaced)
{
    QByteArray png("\x89PNG\r\n\x1A\n", 8);
    QByteArray head;
    appendBE32(head, uint32_t(width));
    appendBE32(head, uint32_t(height));
    head.append(char(16));                // bits per sample
    head.append(char(2));                 // RGB
    head.append(char(0)).append(char(0)); // deflate, adaptive filters
    head.append(char(interlaced ? 1 : 0));
    appendChunk(png, "IHDR", head);
    if (transparent) {
        QByteArray key;
        // The key has the samples in pixel order, 16 bits each, and its chunk must stand before
        // the image data.
        for (const uint16_t sample : *transparent) appendBE16(key, sample);
        appendChunk(png, "tRNS", key);
    }
    QByteArray raw;
    if (interlaced) {
        // Adam7: each pass's start and step across and down.
        const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                  {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        // All passes go into one zlib stream. For 8 x 8 pixels they hold 1, 1, 2, 4, 8, 16 and 32
        // pixels, 64 together.
        for (const auto &p : passes) appendPass(raw, width, height, pixels, p[0], p[1], p[2], p[3]);
    } else {
        appendPass(raw, width, height, pixels, 0, 0, 1, 1);
    }
    // length goes into compress as the room available, the worst case for this input, and comes
    // back as the bytes used; hence the resize after it.
    uLongf length = compressBound(uLong(raw.size()));
    QByteArray packed(int(length), '\0');
    compress(reinterpret_cast<Bytef *>(packed.data()), &length, reinterpret_cast<const Bytef *>(raw.constData()),
             uLong(raw.size()));
    packed.resize(int(length));
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", QByteArray());
    return png;
}

QByteArray hugeChunkHead(const char *type)
{
    QByteArray head;
    appendBE32(head, 0x7FFFFFFFu);
    return head + QByteArray(type, 4);
}

QByteArray pngWithHugeChunk(const char *type)
{
    QByteArray header;
    appendBE32(header, 1);
    appendBE32(header, 1);
    header.append(char(8)).append(char(2)).append(3, '\0'); // 8-bit RGB
    // The sizes add up as 8 for the signature, 25 for the header chunk and 8 for the length and
    // type of the huge one: 41.
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", header) + hugeChunkHead(type);
}

QVector<QPair<QString, QByteArray>> unreadablePictureFiles()
{
    QByteArray noise(300, '\0');
    // A fixed seed gives the same bytes on each run. It must not be zero, since the shifts and
    // xors would then yield only zeros.
    uint32_t x = 2463534242u;
    for (char &c : noise) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        c = char(x);
    }
    const QByteArray whole = rgb16Png(8, 8, QVector<Rgb48>(64, Rgb48{0x1234, 0x5678, 0x9ABC}), nullptr);
    // The cut falls behind the four letters of IDAT and six bytes of its data, so the chunk
    // promises more than follows.
    return {{QStringLiteral("random bytes"), noise},
            {QStringLiteral("PNG cut in its image data"), whole.left(whole.indexOf("IDAT") + 10)},
            {QStringLiteral("41-byte PNG"), pngWithHugeChunk()}};
}

void addUnreadablePictureRows()
{
    // QtTest needs the column before the first row is added.
    QTest::addColumn<QByteArray>("bytes");
    for (const auto &file : unreadablePictureFiles()) QTest::newRow(qPrintable(file.first)) << file.second;
}
