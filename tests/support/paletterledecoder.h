#pragma once
// Reads the palette run-length picture container back into the plain 16-bit
// stream it was made from. Written from the container's layout alone, with
// every length checked, so tests can round-trip the compressor and feed it
// damaged containers. Header-only and Qt Core only, so editor and emulator
// tests can both use it.

#include <QByteArray>
#include <QString>
#include <cstdint>

struct DecodedPaletteRle {
    bool ok = false;
    QString error;
    int width = 0;
    int height = 0;
    int blockCount = 0;
    int formatByte = 0;
    uint32_t totalLength = 0;
    QByteArray pixels; // the plain stream: two bytes per pixel, as stored
};

inline bool isPaletteRle(const QByteArray &stored)
{
    return stored.size() >= 2 && stored.at(0) == 'V' && stored.at(1) == 'X';
}

inline DecodedPaletteRle decodePaletteRle(const QByteArray &stored)
{
    DecodedPaletteRle r;
    const auto *p = reinterpret_cast<const uint8_t *>(stored.constData());
    const qint64 size = stored.size();
    auto le16 = [p](qint64 at) { return uint32_t(p[at]) | (uint32_t(p[at + 1]) << 8); };
    auto le32 = [&](qint64 at) { return le16(at) | (le16(at + 2) << 16); };
    auto fail = [&r](const QString &why) {
        r.ok = false;
        r.error = why;
        return r;
    };
    if (size < 12 || !isPaletteRle(stored)) return fail("no container header");
    r.width = int(le16(2));
    r.height = int(le16(4));
    r.blockCount = p[6];
    r.formatByte = p[7];
    r.totalLength = le32(8);
    if (r.blockCount < 1) return fail("no blocks");
    if (r.formatByte < 3 || r.formatByte > 5) return fail("unknown format byte");
    if (qint64(r.totalLength) > size) return fail("total length beyond the data");
    if (size != qint64(r.totalLength) + (r.totalLength & 1)) return fail("stored length is not the total made even");
    qint64 data = 12 + qint64(516) * r.blockCount;
    if (data > qint64(r.totalLength)) return fail("palette blocks beyond the total length");
    // First pass: check every block and count its pixels; second: expand.
    qint64 pixelCount = 0;
    for (int b = 0; b < r.blockCount; ++b) {
        const uint32_t field = le32(12 + qint64(516) * b);
        const qint64 length = field & 0xFFFFFF;
        const int encoding = int(field >> 24);
        if (data + length > qint64(r.totalLength)) return fail(QString("block %1 data beyond the total length").arg(b));
        if (encoding == 1) {
            if (length % 2 != 0) return fail(QString("block %1 run data of odd length").arg(b));
            for (qint64 i = 0; i < length; i += 2) pixelCount += p[data + i] + 1;
        } else if (encoding == 0) {
            pixelCount += length;
        } else {
            return fail(QString("block %1 has encoding %2").arg(b).arg(encoding));
        }
        data += length;
    }
    if (data != qint64(r.totalLength)) return fail("data do not end at the total length");
    if (pixelCount >= (qint64(1) << 30)) return fail("too many pixels");
    r.pixels = QByteArray(int(2 * pixelCount), '\0');
    auto *out = reinterpret_cast<uint8_t *>(r.pixels.data());
    data = 12 + qint64(516) * r.blockCount;
    for (int b = 0; b < r.blockCount; ++b) {
        const qint64 block = 12 + qint64(516) * b;
        const uint32_t field = le32(block);
        const qint64 length = field & 0xFFFFFF;
        const uint8_t *palette = p + block + 4;
        if ((field >> 24) == 1) {
            for (qint64 i = 0; i < length; i += 2) {
                const uint8_t *entry = palette + 2 * p[data + i + 1];
                for (int k = 0; k <= p[data + i]; ++k) {
                    *out++ = entry[0];
                    *out++ = entry[1];
                }
            }
        } else {
            for (qint64 i = 0; i < length; ++i) {
                const uint8_t *entry = palette + 2 * p[data + i];
                *out++ = entry[0];
                *out++ = entry[1];
            }
        }
        data += length;
    }
    r.ok = true;
    return r;
}
