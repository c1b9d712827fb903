/*
 * Builds GIF89a files in memory, either from full pictures or by repeating one fixed small frame.
 * For pictures, a first pass over the pixels collects one shared colour table and turns each frame
 * into palette indices; writing starts only afterwards, because the table stands ahead of the
 * frames in the file. Each frame's indices are then packed as LZW codes and cut into
 * length-prefixed blocks. Input that cannot be stored gives an empty array rather than a partial
 * file.
 */
#include "support/gifwriter.h"

#include "foundation/common/binio.h"

#include <QHash>

namespace {

void appendLE16(QByteArray &out, int v)
{
    uint8_t b[2];
    putLE16(b, uint16_t(v));
    out.append(char(b[0])).append(char(b[1]));
}

// LZW with 9-bit codes throughout: every index goes out as a literal, and a
// clear code is sent often enough that the code width never grows.
QByteArray lzwLiterals(const QByteArray &indices)
{
    QByteArray packed;
    uint32_t bits = 0;
    int bitCount = 0;
    auto putCode = [&](int code) {
        // Codes are packed low bits first. At most 7 bits are left waiting when a 9-bit code joins
        // them, so bits holds no more than 16.
        bits |= uint32_t(code) << bitCount;
        bitCount += 9;
        while (bitCount >= 8) {
            packed.append(char(bits & 0xFF));
            bits >>= 8;
            bitCount -= 8;
        }
    };
    const int clear = 256, end = 257;
    int sinceClear = 0;
    putCode(clear);
    for (char c : indices) {
        // A decoder adds one table entry for each literal after the first since a clear, so 250
        // literals fill entries 258 to 506. Codes would grow to 10 bits once entry 511 is filled.
        if (sinceClear == 250) {
            putCode(clear);
            sinceClear = 0;
        }
        putCode(uint8_t(c));
        ++sinceClear;
    }
    putCode(end);
    if (bitCount > 0) packed.append(char(bits & 0xFF));
    QByteArray blocks;
    blocks.append(char(8)); // minimum code size
    // A block's length must fit its one size byte: 600 packed bytes go out as blocks of 255, 255
    // and 90.
    for (int i = 0; i < packed.size(); i += 255) {
        const QByteArray part = packed.mid(i, 255);
        blocks.append(char(part.size())).append(part);
    }
    blocks.append(char(0));
    return blocks;
}

} // namespace

QByteArray makeGif89a(const QVector<QImage> &frames, int disposal)
{
    if (frames.isEmpty()) return QByteArray();
    const int w = frames[0].width(), h = frames[0].height();
    QHash<QRgb, int> index;
    QVector<QRgb> table;
    QVector<QByteArray> frameIndices;
    QVector<bool> frameTransparent;
    for (const QImage &f : frames) {
        if (f.width() != w || f.height() != h) return QByteArray();
        const QImage argb = f.convertToFormat(QImage::Format_ARGB32);
        QByteArray indices;
        bool transparent = false;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const QRgb p = argb.pixel(x, y);
                if (qAlpha(p) < 128) {
                    indices.append(char(255));
                    transparent = true;
                    continue;
                }
                const QRgb opaque = p | 0xFF000000u;
                if (!index.contains(opaque)) {
                    // Index 255 is kept for transparent pixels, so colours take 0 to 254 and a
                    // 256th distinct one has no place.
                    if (table.size() == 255) return QByteArray();
                    index.insert(opaque, table.size());
                    table.append(opaque);
                }
                indices.append(char(index.value(opaque)));
            }
        frameIndices.append(indices);
        frameTransparent.append(transparent);
    }

    QByteArray out("GIF89a");
    appendLE16(out, w);
    appendLE16(out, h);
    out.append(char(0xF7)).append(char(0)).append(char(0)); // 256-entry global table
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < table.size() ? table[i] : 0;
        out.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    }
    for (int f = 0; f < frames.size(); ++f) {
        out.append(char(0x21)).append(char(0xF9)).append(char(4));
        // Disposal sits in bits 2 to 4 and the transparency flag in bit 0: disposal 2 with
        // transparent pixels gives 9.
        out.append(char((disposal & 7) << 2 | (frameTransparent[f] ? 1 : 0)));
        // The delay counts hundredths of a second, so each frame shows for 100 ms.
        appendLE16(out, 10);
        out.append(char(255)).append(char(0));
        out.append(char(0x2C));
        appendLE16(out, 0);
        appendLE16(out, 0);
        appendLE16(out, w);
        appendLE16(out, h);
        out.append(char(0));
        out.append(lzwLiterals(frameIndices[f]));
    }
    out.append(char(0x3B));
    return out;
}

QByteArray makeOnePixelFramesGif(int screenWidth, int screenHeight, int frames)
{
    QByteArray out("GIF89a");
    appendLE16(out, screenWidth);
    appendLE16(out, screenHeight);
    out.append(char(0x80)).append(char(0)).append(char(0)); // two colours
    out.append(QByteArray::fromHex("000000ffffff"));
    // A 1 x 1 frame at (0, 0): LZW code size 2, clear, index 0, end.
    const QByteArray frame = QByteArray::fromHex("2c0000000001000100000202440100");
    for (int i = 0; i < frames; ++i) out.append(frame);
    out.append(char(0x3B));
    return out;
}
