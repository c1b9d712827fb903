/*
 * Checks the palette run-length container that the zip codes 3 to 5 can produce from a 16-bit
 * stream. A container is a 12-byte header, then blocks of 516 bytes (a 4-byte field and 256
 * two-byte colours), then the data of the blocks one after another. Several tests encode a picture
 * with zip code - 3 for the plain stream and again with the zip code, then compare the decoded
 * container, or the plain fallback, with the first result. Both calls use the shared
 * pictureBuffer, so a result is copied before the next call.
 */
#include "foundation/common/binio.h"
#include "foundation/foundationstate.h"
#include "foundation/paletterle.h"
#include "foundation/pixelwriters.h"
#include "project/projectstate.h"
#include "support/paletterledecoder.h"
#include "support/picturestate.h"

#include <QtTest>
#include <vector>

namespace {

// The colour whose RGB565 value is v.
QRgb colourOf565(uint16_t v)
{
    // Each part moves to the top of its 8 bits and the low bits stay 0, so cutting back to 5, 6
    // and 5 bits returns v. 0x1234 has the parts 2, 17 and 20 and becomes qRgb(16, 68, 160).
    return qRgb(((v >> 11) & 31) << 3, ((v >> 5) & 63) << 2, (v & 31) << 3);
}

// The colour whose aRGB4444 value is v.
QRgb colourOf4444(uint16_t v)
{
    // Alpha sits in the top four bits of v: 0x5856 gives alpha 0x50, red 0x80, green 0x50 and blue
    // 0x60.
    return qRgba(((v >> 8) & 15) << 4, ((v >> 4) & 15) << 4, (v & 15) << 4, (v >> 12) << 4);
}

// A picture whose 16-bit stream in the given zip code holds these values.
QImage pictureOf(const std::vector<uint16_t> &values, int width, int code = 3)
{
    // The number of values must be a multiple of width; the division drops an incomplete last row.
    const int height = int(values.size()) / width;
    QImage image(width, height, QImage::Format_ARGB32);
    for (int i = 0; i < width * height; ++i) {
        const uint16_t v = values[size_t(i)];
        image.setPixel(i % width, i / width, code == 5 ? colourOf4444(v) : colourOf565(v));
    }
    return image;
}
QImage pictureOf565(const std::vector<uint16_t> &values, int width)
{
    return pictureOf(values, width);
}

// The stream left by the last encoder call, cut to pictureBufferLength.
QByteArray stored()
{
    return pictureBuffer.left(pictureBufferLength);
}

// The zip codes 3, 4 and 5 hold the same pixels as the codes 0, 1 and 2, which do not compress.
QByteArray plainStream(const QImage &image, int zipCode)
{
    encodePixels16(image, zipCode - 3);
    return stored();
}

const uint8_t *bytes(const QByteArray &a)
{
    return reinterpret_cast<const uint8_t *>(a.constData());
}

// Palette entry k of block b.
uint16_t paletteEntry(const QByteArray &c, int b, int k)
{
    // Skips the header, the blocks before b and the field of block b. Entry 255 of block 0 lies at
    // 12 + 4 + 510 = 526, the last two bytes before 528.
    return getLE16(bytes(c) + 12 + 516 * b + 4 + 2 * k);
}
// The low 24 bits are the length of the block's data; the top byte is 1 for run pairs and 0 for
// raw indices.
uint32_t blockField(const QByteArray &c, int b)
{
    return getLE32(bytes(c) + 12 + 516 * b);
}
// The data starts after the last palette, at 528 when there is one block. The offset counts
// through the data of all blocks, so block 1 begins where the data of block 0 ends.
QByteArray blockData(const QByteArray &c, int offset, int length)
{
    // Byte 6 is the block count. uchar keeps 255 from becoming -1 where char is signed.
    const int n = uchar(c.at(6));
    return c.mid(12 + 516 * n + offset, length);
}

} // namespace

class TestPaletteRle : public QObject {
    Q_OBJECT
private slots:
    void init() { resetPictureState(); }

    void oneColour()
    {
        const uint16_t colour = 0x1234;
        encodePixels16(pictureOf565(std::vector<uint16_t>(300, colour), 20), 3);
        const QByteArray c = stored();
        QCOMPARE(pictureBufferLength, 532);
        // Little endian: the letters VX, width 20, height 15, one block, code 3 and the total
        // length 0x214 = 532, which is 12 + 516 + 4.
        QCOMPARE(c.left(12).toHex(), QByteArray("5658"
                                                "1400"
                                                "0f00"
                                                "01"
                                                "03"
                                                "14020000"));
        QCOMPARE(blockField(c, 0), 0x01000004u); // 4 bytes of run pairs
        QCOMPARE(paletteEntry(c, 0, 0), colour);
        for (int k = 1; k < 256; ++k) QCOMPARE(paletteEntry(c, 0, k), uint16_t(0));
        // A pair is the run length less one, then the palette index: ff stands for 256 pixels and
        // 2b for 44, together 300.
        QCOMPARE(blockData(c, 0, 4).toHex(), QByteArray("ff002b00"));
    }

    void runOf257()
    {
        encodePixels16(pictureOf565(std::vector<uint16_t>(257, 0xABCD), 257), 3);
        QCOMPARE(pictureBufferLength, 532);
        // A pair holds at most 256 pixels, so the last one needs a pair of its own with count byte
        // 0.
        QCOMPARE(blockData(stored(), 0, 4).toHex(), QByteArray("ff000000"));
    }

    // 255 colours fill a block; the pixel bringing the 256th starts the next,
    // and its colour sits unused in entry 255 of the first.
    void cutAt256thColour()
    {
        std::vector<uint16_t> v;
        for (int i = 1; i <= 256; ++i) v.push_back(uint16_t(i * 3));
        encodePixels16(pictureOf565(v, 256), 3);
        const QByteArray c = stored();
        QCOMPARE(int(uchar(c.at(6))), 2);
        QCOMPARE(blockField(c, 0), 255u); // raw indices of 255 pixels
        QCOMPARE(paletteEntry(c, 0, 254), uint16_t(255 * 3));
        QCOMPARE(paletteEntry(c, 0, 255), uint16_t(256 * 3));
        QCOMPARE(blockField(c, 1), 1u);
        QCOMPARE(paletteEntry(c, 1, 0), uint16_t(256 * 3));
        // The data of block 1 follows the 255 indices of block 0, and its only pixel has index 0
        // in the new palette.
        QCOMPARE(blockData(c, 255, 1).toHex(), QByteArray("00"));
        QCOMPARE(getLE32(bytes(c) + 8), uint32_t(12 + 2 * 516 + 256));
    }

    // Run pairs as long as the raw indices are not kept.
    void equalLengthIsRaw()
    {
        // Two runs make two pairs, 4 bytes, and four raw indices are 4 bytes as well. Pairs would
        // read 01000101.
        encodePixels16(pictureOf565({0x1111, 0x1111, 0x2222, 0x2222}, 4), 3);
        const QByteArray c = stored();
        QCOMPARE(pictureBufferLength, 532);
        QCOMPARE(blockField(c, 0), 4u);
        QCOMPARE(blockData(c, 0, 4).toHex(), QByteArray("00000101"));
    }

    void oddTotalIsPadded()
    {
        encodePixels16(pictureOf565({0x1111, 0x1111, 0x2222, 0x2222, 0x1111}, 5), 3);
        const QByteArray c = stored();
        // The header gives the length without padding, 528 + 5 = 533, while pictureBufferLength
        // counts the zero byte that makes it even.
        QCOMPARE(getLE32(bytes(c) + 8), 533u);
        QCOMPARE(pictureBufferLength, 534);
        QCOMPARE(c.at(533), '\0');
        QCOMPARE(blockData(c, 0, 5).toHex(), QByteArray("0000010100"));
    }

    void blockLimit_data()
    {
        // clang-format off
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("container");
        QTest::newRow("255 full blocks") << 255 * 255 << true;
        QTest::newRow("a 256th block needed") << 255 * 255 + 1 << false;
        // clang-format on
    }
    void blockLimit()
    {
        QFETCH(int, pixels);
        QFETCH(bool, container);
        std::vector<uint16_t> v;
        // The values run up to 65026 at most and stay different in 16 bits, so a new block starts
        // after each 255 pixels.
        for (int i = 0; i < pixels; ++i) v.push_back(uint16_t(i + 1));
        const QImage image = pictureOf565(v, pixels);
        const QByteArray plain = plainStream(image, 3);
        encodePixels16(image, 3);
        QCOMPARE(isPaletteRle(stored()), container);
        if (container) {
            QCOMPARE(int(uchar(stored().at(6))), 255);
            QCOMPARE(getLE32(bytes(stored()) + 8), uint32_t(12 + 516 * 255 + pixels));
            // 12 + 131580 + 65025 = 196617 is odd, hence the one extra byte.
            QCOMPARE(pictureBufferLength, 12 + 516 * 255 + pixels + 1);
            const DecodedPaletteRle d = decodePaletteRle(stored());
            QVERIFY2(d.ok, qPrintable(d.error));
            QCOMPARE(d.pixels, plain);
        } else {
            QCOMPARE(stored(), plain);
        }
    }

    // Too small to pay off by the 7/10 rule: the plain pixels stay.
    void tinyStaysPlain_data()
    {
        // clang-format off
        QTest::addColumn<QVector<int>>("values");
        // The data must be smaller than 7/10 of the plain bytes, rounded down. One pixel has 2
        // plain bytes, so the limit is 1 and its one index byte is not below it. Two pixels have a
        // limit of 2 and need 2 bytes either way.
        QTest::newRow("one pixel") << QVector<int>{0x1234};
        QTest::newRow("two colours") << QVector<int>{0x1234, 0x4321};
        QTest::newRow("two equal") << QVector<int>{0x1234, 0x1234};
        // clang-format on
    }
    void tinyStaysPlain()
    {
        QFETCH(QVector<int>, values);
        std::vector<uint16_t> v(values.begin(), values.end());
        const QImage image = pictureOf565(v, int(v.size()));
        const QByteArray plain = plainStream(image, 3);
        encodePixels16(image, 3);
        QCOMPARE(stored(), plain);
        QCOMPARE(pictureBufferLength, 2 * int(v.size()));
    }

    void noPixels()
    {
        for (int code : {3, 4, 5}) {
            encodePixels16(QImage(), code);
            QCOMPARE(pictureBufferLength, 0);
        }
        // Straight onto an empty stream as well.
        pictureBuffer.clear();
        pictureBufferLength = 0;
        // compressPaletteRle works on the stream already in pictureBuffer, so an empty one must
        // stay empty and get no header.
        compressPaletteRle(0, 0, 3);
        QCOMPARE(pictureBufferLength, 0);
    }

    // A plain zip stream beginning with "VX" would be read as a container.
    void magicInPlainStream_data()
    {
        // clang-format off
        QTest::addColumn<int>("code");
        QTest::newRow("RGB565_zip") << 3;
        QTest::newRow("softpng_zip") << 4;
        QTest::newRow("aRGB4444_zip") << 5;
        // clang-format on
    }
    void magicInPlainStream()
    {
        QFETCH(int, code);
        // Too small to pay off, so it would have stayed plain: a container.
        const QImage tiny = pictureOf({0x5856, 0x1234}, 2, code);
        const QByteArray plain = plainStream(tiny, code);
        // 0x5856 is stored low byte first, 56 58, which are the letters V and X.
        QCOMPARE(plain.left(2), QByteArray("VX"));
        encodePixels16(tiny, code);
        DecodedPaletteRle d = decodePaletteRle(stored());
        QVERIFY2(d.ok, qPrintable(d.error));
        QCOMPARE(d.pixels, plain);

        // Too many colours for 255 blocks: the first pixel's lowest blue bit
        // changes, nothing else.
        // 65026 distinct values other than 0 (the key colour of code 4).
        std::vector<uint16_t> v{0x5856};
        // Skipping 0x5856 keeps the values different. The loop ends after value 65026, before the
        // 16-bit counter could wrap.
        for (uint16_t value = 1; v.size() < 255 * 255 + 1; ++value)
            if (value != 0x5856) v.push_back(value);
        const QImage many = pictureOf(v, int(v.size()), code);
        QByteArray expected = plainStream(many, code);
        QCOMPARE(expected.left(2), QByteArray("VX"));
        // V is 0x56 and W is 0x57, so the first pixel goes from 0x5856 to 0x5857.
        expected[0] = 'W';
        encodePixels16(many, code);
        QCOMPARE(stored(), expected);

        // Code 0 and friends are never containers and keep their bytes.
        encodePixels16(tiny, code - 3);
        QCOMPARE(stored(), plain);
    }

    // A block's data length has 24 bits: a longer run of one colour is
    // cut into a second block.
    void blockDataLengthLimit()
    {
        const int width = 4096, height = 4097;
        // The stream is set up directly, without a picture or an encoder call.
        pictureBuffer = QByteArray(2 * width * height, '\0');
        pictureBufferLength = pictureBuffer.size();
        compressPaletteRle(width, height, 3);
        const QByteArray c = stored();
        QVERIFY(isPaletteRle(c));
        QCOMPARE(int(uchar(c.at(6))), 2);
        // 0xFFFFFF pixels are 65535 full runs and one of 255, so 65536 pairs or 131072 bytes.
        QCOMPARE(blockField(c, 0), 0x01000000u | 2u * 65536u); // 65536 runs of 256
        const int rest = width * height - 0xFFFFFF;
        // 16,781,312 - 16,777,215 leaves 4097 pixels: 17 pairs, 34 bytes.
        QCOMPARE(blockField(c, 1), 0x01000000u | uint32_t(2 * ((rest + 255) / 256)));
        const DecodedPaletteRle d = decodePaletteRle(c);
        QVERIFY2(d.ok, qPrintable(d.error));
        QCOMPARE(d.pixels.size(), 2 * width * height);
        QCOMPARE(d.pixels.count('\0'), 2 * width * height);
        QCOMPARE(d.width, width);
        QCOMPARE(d.height, height);
    }

    // Random pictures, padded and unpadded, come back bit for bit.
    void roundTrip_data()
    {
        // clang-format off
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("pad");
        QTest::addColumn<int>("colours");
        QTest::addColumn<int>("maxRun");
        QTest::addColumn<uint>("seed");
        // Each row has its own seed, so it makes the same pictures when run alone.
        uint seed = 1;
        for (int code : {3, 4, 5})
            for (int pad : {0, 1})
                for (int colours : {1, 2, 37, 255, 256, 1200, 30000})
                    for (int maxRun : {1, 5, 400})
                        QTest::addRow("code %d pad %d colours %d runs %d", code, pad, colours, maxRun)
                            << code << pad << colours << maxRun << seed++;
        // clang-format on
    }
    void roundTrip()
    {
        QFETCH(int, code);
        QFETCH(int, pad);
        QFETCH(int, colours);
        QFETCH(int, maxRun);
        QFETCH(uint, seed);
        padRowsToFour = uint8_t(pad);
        QRandomGenerator rng(seed);
        std::vector<QRgb> palette;
        // Alpha is random too, which matters for code 5. Different colours may fall together once
        // cut to 16 bits.
        for (int i = 0; i < colours; ++i) palette.push_back(rng.generate());
        for (int picture = 0; picture < 4; ++picture) {
            // Three small pictures of random size, then one of 301 x 217 = 65317 pixels, more than
            // 255 blocks of 255 could hold if no colour repeated.
            const int w = picture == 3 ? 301 : rng.bounded(1, 90);
            const int h = picture == 3 ? 217 : rng.bounded(1, 60);
            QImage image(w, h, QImage::Format_ARGB32);
            QRgb colour = palette[0];
            int left = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // left counts the pixels still to come in this colour, so a run has 1 to
                    // maxRun pixels and may go on into the next row. With left = 2 the colour
                    // lasts three pixels.
                    if (left-- <= 0) {
                        colour = palette[size_t(rng.bounded(colours))];
                        left = rng.bounded(maxRun);
                    }
                    image.setPixel(x, y, colour);
                }
            const QByteArray plain = plainStream(image, code);
            encodePixels16(image, code);
            const QByteArray out = stored();
            // Plain pixels are a valid result too when the container doesn't pay off; then they
            // must match exactly.
            if (!isPaletteRle(out)) {
                QCOMPARE(out, plain);
                continue;
            }
            const DecodedPaletteRle d = decodePaletteRle(out);
            QVERIFY2(d.ok, qPrintable(d.error));
            QCOMPARE(d.pixels, plain);
            // The header keeps the picture's own width, even where padded rows make the stream
            // wider.
            QCOMPARE(d.width, w);
            QCOMPARE(d.height, h);
            QCOMPARE(d.formatByte, code);
            // The rule weighs only the data, without header and palettes, against the plain bytes:
            // 300 pixels of one colour give 420 > 4.
            QVERIFY(int64_t(plain.size()) * 7 / 10 > int64_t(d.totalLength) - 12 - 516 * d.blockCount);
        }
    }

    // The decoder used above catches damage instead of reading past it.
    void decoderRefusesDamage()
    {
        encodePixels16(pictureOf565(std::vector<uint16_t>(300, 0x1234), 20), 3);
        const QByteArray good = stored();
        QVERIFY(decodePaletteRle(good).ok);
        // The whole container is 532 bytes, so this one lacks its last data byte.
        QVERIFY(!decodePaletteRle(good.left(531)).ok);
        QByteArray longBlock = good;
        // The low byte of the first block's length: 6 claims two bytes more than the 4 that are
        // there.
        longBlock[0 + 12] = 6;
        QVERIFY(!decodePaletteRle(longBlock).ok);
        QByteArray manyBlocks = good;
        // The second block would have to be read from where the data lies, and the bytes end
        // before it does.
        manyBlocks[6] = 2;
        QVERIFY(!decodePaletteRle(manyBlocks).ok);
        QByteArray badEncoding = good;
        // The top byte of the block field, where 0 and 1 are the two known encodings.
        badEncoding[15] = 7;
        QVERIFY(!decodePaletteRle(badEncoding).ok);
    }
};

QTEST_GUILESS_MAIN(TestPaletteRle)
#include "tst_paletterle.moc"
