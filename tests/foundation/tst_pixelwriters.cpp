/*
 * Checks the picture encoders byte for byte by running each on small generated images. Settings go
 * in through globals such as byteSwap and padRowsToFour, and results come back through
 * pictureBuffer and pictureBufferLength, so a test must set the globals before encoding and read
 * the result before the next encode overwrites it. Table-driven tests name an encoder by number,
 * which runWriter turns into the call. The remaining tests cover alpha detection, the offset of
 * the first non-blank content and file sizes.
 */
#include "foundation/foundationstate.h"
#include "foundation/pixelwriters.h"
#include "project/projectstate.h"
#include "support/picturestate.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Data columns hold these as int, hence the int(...) casts in the rows: QFETCH must ask for the
// same type that addColumn declared.
enum Writer { Pixels16, Rgb565Alpha, Argb8888, Rgb888 };

void runWriter(int writer, const QImage &image, int code)
{
    switch (writer) {
    case Pixels16: encodePixels16(image, code); break;
    // This encoder and the ARGB8888 one take no code, so the 8 and 6 in their rows only fill the
    // column.
    case Rgb565Alpha: encodeRgb565Alpha(image); break;
    case Argb8888: encodeArgb8888(image); break;
    default: encodeRgb888Keyed(image, code); break;
    }
}

QImage filled(int w, int h, QRgb colour)
{
    // The format is not premultiplied, so the colour is stored exactly as given, even 0x00FFFFFF
    // with zero alpha.
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

QByteArray stored()
{
    // Only the bytes counted by pictureBufferLength belong to the result; anything after them in
    // the buffer is left out of comparisons.
    return pictureBuffer.left(pictureBufferLength);
}

} // namespace

class TestPixelWriters : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row. The tests change the shared
    // globals and do not put them back themselves.
    void init() { resetPictureState(); }

    void onePixel_data()
    {
        // clang-format off
        QTest::addColumn<int>("writer");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("swap");
        QTest::addColumn<uint>("argb");
        QTest::addColumn<QByteArray>("bytes");
        const uint red = 0xFFFF0000;
        QTest::newRow("RGB565 red") << int(Pixels16) << 0 << 0 << red << QByteArray::fromHex("00F8");
        // Only code 0 honours byteSwap: 0xF800 is stored low byte first as 00 F8, and swapped as
        // F8 00.
        QTest::newRow("RGB565 red swapped") << int(Pixels16) << 0 << 1 << red << QByteArray::fromHex("F800");
        QTest::newRow("zip red ignores swap") << int(Pixels16) << 3 << 1 << red << QByteArray::fromHex("00F8");
        QTest::newRow("unknown code is RGB565") << int(Pixels16) << 32 << 1 << red << QByteArray::fromHex("00F8");
        QTest::newRow("code 9 is RGB565") << int(Pixels16) << 9 << 0 << 0xFF0000FFu << QByteArray::fromHex("1F00");
        // Low bits are dropped, not rounded: 0x0F gives 1 in five bits and 3 in six, so 1<<11 |
        // 3<<5 | 1 = 0x0861, stored as 61 08.
        QTest::newRow("RGB565 truncates") << int(Pixels16) << 0 << 0 << 0xFF0F0F0Fu << QByteArray::fromHex("6108");
        // Zero is the transparent key here, so an opaque pixel that would encode to 0 becomes
        // 0x0821, the lowest bit of each channel.
        QTest::newRow("keyed opaque black") << int(Pixels16) << 1 << 0 << 0xFF000000u << QByteArray::fromHex("2108");
        // 7>>3, 3>>2 and 7>>3 are all 0, so this near-black collides with the key after truncation
        // and is moved to 0x0821 too.
        QTest::newRow("keyed (7,3,7) is black") << int(Pixels16) << 1 << 0 << 0xFF070307u << QByteArray::fromHex("2108");
        // Alpha below 128 becomes the key; 128 and above counts as opaque.
        QTest::newRow("keyed alpha 127") << int(Pixels16) << 1 << 0 << 0x7FFF0000u << QByteArray::fromHex("0000");
        QTest::newRow("keyed alpha 128") << int(Pixels16) << 1 << 0 << 0x80FF0000u << QByteArray::fromHex("00F8");
        QTest::newRow("keyed ignores swap") << int(Pixels16) << 1 << 1 << red << QByteArray::fromHex("00F8");
        QTest::newRow("keyed zip alpha 0") << int(Pixels16) << 4 << 0 << 0x00FFFFFFu << QByteArray::fromHex("0000");
        // The top four bits of each channel are kept: FF 12 34 56 gives 0xF135, stored low byte
        // first.
        QTest::newRow("aRGB4444") << int(Pixels16) << 2 << 0 << 0xFF123456u << QByteArray::fromHex("35F1");
        QTest::newRow("aRGB4444 zip") << int(Pixels16) << 5 << 1 << 0x80FFFFFFu << QByteArray::fromHex("FF8F");
        // Three bytes per pixel: the 16-bit colour low byte first, then the full 8-bit alpha. The
        // next row shows that byteSwap has no effect on it.
        QTest::newRow("aRGB8565 white") << int(Rgb565Alpha) << 8 << 0 << 0x80FFFFFFu << QByteArray::fromHex("FFFF80");
        QTest::newRow("aRGB8565 red") << int(Rgb565Alpha) << 8 << 1 << 0x10FF0000u << QByteArray::fromHex("00F810");
        QTest::newRow("ARGB8888") << int(Argb8888) << 6 << 0 << 0x80010203u << QByteArray::fromHex("03020180");
        QTest::newRow("RGB888") << int(Rgb888) << 0 << 0 << 0xFF010203u << QByteArray::fromHex("030201");
        // Keying needs a translucent pixel somewhere in the image, so a lone opaque black stays 00
        // 00 00 even with code 1.
        QTest::newRow("RGB888 opaque black unkeyed") << int(Rgb888) << 1 << 0 << 0xFF000000u << QByteArray::fromHex("000000");
        QTest::newRow("RGB888 code 0 ignores alpha") << int(Rgb888) << 0 << 0 << 0x10010203u << QByteArray::fromHex("030201");
        QTest::newRow("RGB888 code 1 translucent keyed") << int(Rgb888) << 1 << 0 << 0x10010203u << QByteArray::fromHex("000000");
        QTest::newRow("RGB888 code 4 never keyed") << int(Rgb888) << 4 << 0 << 0x10010203u << QByteArray::fromHex("030201");
        // clang-format on
    }
    void onePixel()
    {
        QFETCH(int, writer);
        QFETCH(int, code);
        QFETCH(int, swap);
        QFETCH(uint, argb);
        QFETCH(QByteArray, bytes);
        byteSwap = uint8_t(swap);
        runWriter(writer, filled(1, 1, argb), code);
        QCOMPARE(stored().toHex(), bytes.toHex());
        // left() returns the whole array when asked for too much, so a length that is too large
        // would pass the comparison above; this one catches it.
        QCOMPARE(pictureBufferLength, bytes.size());
    }

    // With one translucent pixel anywhere, opaque black becomes 02 02 02 and
    // the key black stands for transparent.
    void rgb888Keyed()
    {
        QImage image = filled(3, 2, 0xFF000000);
        image.setPixel(1, 1, 0x7F112233); // transparent for the key
        image.setPixel(2, 1, 0xC8112233); // translucent, but opaque for the key
        encodeRgb888Keyed(image, 1);
        // Bytes run blue, green, red. The four opaque blacks become 02 02 02, alpha 0x7F becomes
        // the key, and alpha 0xC8 keeps its colour as 33 22 11.
        QCOMPARE(stored().toHex(), QByteArray("020202020202020202"
                                              "020202000000332211"));
        // With code 0 the same image is written without the key, so black stays 00 00 00 and both
        // translucent pixels keep their colour.
        encodeRgb888Keyed(image, 0);
        QCOMPARE(stored().toHex(), QByteArray("000000000000000000"
                                              "000000332211332211"));
    }

    void rowPadding_data()
    {
        // clang-format off
        QTest::addColumn<int>("writer");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("pad");
        // Total bytes for the two rows: 5 pixels pad to 8, so 16-bit gives 8 * 2 * 2 = 32, against
        // 5 * 2 * 2 = 20 unpadded.
        QTest::addColumn<int>("length");
        QTest::addColumn<QByteArray>("padPixel");
        QTest::newRow("16-bit, 5 wide") << int(Pixels16) << 5 << 1 << 32 << QByteArray::fromHex("FFFF");
        QTest::newRow("16-bit, 5 wide unpadded") << int(Pixels16) << 5 << 0 << 20 << QByteArray();
        QTest::newRow("16-bit, 4 wide") << int(Pixels16) << 4 << 1 << 16 << QByteArray();
        QTest::newRow("16-bit, 1 wide") << int(Pixels16) << 1 << 1 << 16 << QByteArray::fromHex("FFFF");
        // Padding is white, and in the formats with an alpha byte that alpha is 0.
        QTest::newRow("aRGB8565, 5 wide") << int(Rgb565Alpha) << 5 << 1 << 48 << QByteArray::fromHex("FFFF00");
        QTest::newRow("ARGB8888, 6 wide") << int(Argb8888) << 6 << 1 << 64 << QByteArray::fromHex("FFFFFF00");
        QTest::newRow("RGB888, 7 wide") << int(Rgb888) << 7 << 1 << 48 << QByteArray::fromHex("FFFFFF");
        QTest::newRow("RGB888, 7 wide unpadded") << int(Rgb888) << 7 << 0 << 42 << QByteArray();
        // clang-format on
    }
    void rowPadding()
    {
        QFETCH(int, writer);
        QFETCH(int, width);
        QFETCH(int, pad);
        QFETCH(int, length);
        QFETCH(QByteArray, padPixel);
        padRowsToFour = uint8_t(pad);
        const QRgb colour = 0xFF204060;
        runWriter(writer, filled(width, 2, colour), 0);
        QCOMPARE(pictureBufferLength, length);
        const int bpp = writer == Pixels16 ? 2 : writer == Argb8888 ? 4 : 3;
        const int rowBytes = length / 2;
        QCOMPARE(paddedPictureWidth(width) * bpp, rowBytes);
        // Each row: its pixels, then the padding pixels.
        runWriter(writer, filled(1, 1, colour), 0);
        // With padding on, a one-pixel image is written four pixels wide, so only the first bpp
        // bytes are the reference pixel.
        const QByteArray pixel = stored().left(bpp);
        // The reference run replaced the shared buffer, so the picture under test is encoded
        // again.
        runWriter(writer, filled(width, 2, colour), 0);
        const QByteArray all = stored();
        for (int row = 0; row < 2; ++row) {
            const QByteArray bytes = all.mid(row * rowBytes, rowBytes);
            QCOMPARE(bytes.left(width * bpp), pixel.repeated(width));
            QCOMPARE(bytes.mid(width * bpp), padPixel.repeated(paddedPictureWidth(width) - width));
        }
    }

    void translucency()
    {
        QVERIFY(!hasTranslucentPixel(QImage()));
        QVERIFY(!hasTranslucentPixel(filled(4, 4, 0xFF123456)));
        QImage rgb(4, 4, QImage::Format_RGB32);
        rgb.fill(0xFF000000);
        QVERIFY(!hasTranslucentPixel(rgb));
        QImage one = filled(4, 4, 0xFF123456);
        // Alpha 254 already counts as translucent, and placing it in the last pixel makes the
        // check depend on a full scan.
        one.setPixel(3, 3, 0xFE123456);
        QVERIFY(hasTranslucentPixel(one));
    }

    // A premultiplied picture is read as plain ARGB.
    void premultipliedInput()
    {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        // Red is held as 128 in premultiplied form. Read back as plain ARGB it is 255, giving 00
        // F8; the raw value would give 00 80.
        image.fill(QColor(255, 0, 0, 128));
        encodeRgb565Alpha(image);
        QCOMPARE(stored().toHex(), QByteArray("00f880"));
    }

    void emptyPicture()
    {
        // Leftover content makes the first call prove that an empty image resets the length
        // instead of leaving it alone.
        pictureBuffer = "old";
        pictureBufferLength = 3;
        for (int code : {0, 1, 2, 3, 4, 5}) {
            encodePixels16(QImage(), code);
            QCOMPARE(pictureBufferLength, 0);
        }
        encodeArgb8888(QImage());
        QCOMPARE(pictureBufferLength, 0);
        encodeRgb888Keyed(QImage(), 1);
        QCOMPARE(pictureBufferLength, 0);
    }

    void firstNonBlank()
    {
        QImage image = filled(10, 8, 0x00000000);
        QCOMPARE(firstNonBlankOffset(image), 0xFFFFFFFFu);
        image.setPixel(6, 2, 0x01000000);
        image.setPixel(3, 5, 0x00000100);
        // The result is the top row in the high half and the leftmost column in the low half,
        // taken from different pixels: row 2 from (6,2), column 3 from (3,5). Any non-zero pixel
        // counts, even one with zero alpha. A blank image gives 0xFFFFFFFF.
        QCOMPARE(firstNonBlankOffset(image), (2u << 16) | 3u);
    }

    void fileSize()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.bin");
        QCOMPARE(fileSizeOrZero(path), qint64(0));
        QCOMPARE(fileSizeOrZero(QString()), qint64(0));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("12345");
        // Closing flushes QFile's buffer, so the five bytes are on disk before the size is read.
        f.close();
        QCOMPARE(fileSizeOrZero(path), qint64(5));
    }
};

QTEST_GUILESS_MAIN(TestPixelWriters)
#include "tst_pixelwriters.moc"
