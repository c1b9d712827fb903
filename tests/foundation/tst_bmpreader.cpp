/*
 * Runs the bitmap reader on small files made in a temporary folder and checks both its result code
 * and the picture it leaves in the global bmpImage. Before each test and each table row, init()
 * sets that global to a marker picture, so a refused file can be shown to have left it alone.
 * Files come either from a BmpFixture description or from raw bytes, where a header has to be
 * damaged or cut. Accepted files are checked pixel by pixel for row order, padding, colour order
 * and alpha.
 */
#include "foundation/bmpreader.h"
#include "foundation/foundationstate.h"

#include "support/bmpfixture.h"

#include <QtTest>

class TestBmpReader : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString write(const QString &name, const BmpFixture &f)
    {
        const QString path = dir.filePath(name);
        // A fixture that cannot be written ends the whole run, since a missing file would
        // otherwise look like a result of the reader.
        if (!writeBmpFixture(path, f)) qFatal("cannot write fixture");
        return path;
    }
    QString writeRaw(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        // The file is closed when it goes out of scope on return, so the bytes are on disk before
        // the caller passes the path to the reader.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write fixture");
        return path;
    }
    // Its 5 x 7 size matches none of the fixtures in these tests, so a picture that was replaced
    // cannot pass for it.
    static QImage sentinel()
    {
        QImage s(5, 7, QImage::Format_ARGB32);
        s.fill(qRgb(1, 2, 3));
        return s;
    }
    static BmpFixture onePixel24()
    {
        BmpFixture f;
        // Stored as blue, green, red, then one byte that pads the row to 4. The length is given
        // because a literal with a zero byte would otherwise be cut there.
        f.pixelData = QByteArray("\x10\x20\x30\x00", 4);
        return f;
    }

private slots:
    // QtTest calls this by its name before each test function and again before each row of a
    // table.
    void init() { bmpImage = sentinel(); }

    void pathRules_data()
    {
        // clang-format off
        // inDir: the name is written as a good bitmap in the test folder and
        // passed with its full path; otherwise it is passed bare, as the
        // whole path.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inDir");
        QTest::addColumn<int>("result");
        // The files of this row and the next do exist and hold a good bitmap, so only the name can
        // be the reason for the refusal. The suffix has to end the path and be in lower case.
        QTest::newRow("suffix followed by more") << "a.bmp.bak" << true << int(BmpSuffixNotAtEnd);
        QTest::newRow("upper case") << "x.BMP" << true << int(BmpNoSuffix);
        QTest::newRow("no dot") << "abmp" << false << int(BmpNoSuffix);
        // Something has to stand before the suffix, so this is refused with the same code as a
        // name without one.
        QTest::newRow("only the suffix") << ".bmp" << false << int(BmpNoSuffix);
        QTest::newRow("missing file") << "missing.bmp" << false << int(BmpOpenFailed);
        // clang-format on
    }
    void pathRules()
    {
        QFETCH(QString, name);
        QFETCH(bool, inDir);
        QFETCH(int, result);
        // Bare names are looked up in the working directory; the row for the missing file needs
        // that no such file lies there.
        QCOMPARE(readBmpFile(inDir ? write(name, onePixel24()) : name), result);
        QCOMPARE(bmpImage, sentinel());
    }

    void goodPathIsRead()
    {
        QCOMPARE(readBmpFile(write("a.bmp", onePixel24())), int(BmpReadOk));
        QCOMPARE(bmpImage.size(), QSize(1, 1));
        // Red and blue change places: the file holds 10 20 30 as blue, green, red.
        QCOMPARE(bmpImage.pixel(0, 0), qRgb(0x30, 0x20, 0x10));
    }

    void paddedRowsBottomUp()
    {
        BmpFixture f;
        f.width = 3;
        f.height = 2;
        // Stored bottom row first: 9 pixel bytes and 3 padding bytes per row.
        f.pixelData = QByteArray("\x01\x02\x03"
                                 "\x04\x05\x06"
                                 "\x07\x08\x09"
                                 "\xEE\xEE\xEE"
                                 "\x11\x12\x13"
                                 "\x14\x15\x16"
                                 "\x17\x18\x19"
                                 "\xEE\xEE\xEE",
                                 24);
        // A row of 3 pixels takes 9 bytes and is padded to 12. If the reader did not skip the EE
        // bytes, the top row would start with them and its colours would be wrong.
        QCOMPARE(readBmpFile(write("pad.bmp", f)), int(BmpReadOk));
        QCOMPARE(bmpImage.size(), QSize(3, 2));
        QCOMPARE(bmpImage.pixel(0, 1), qRgb(3, 2, 1));
        QCOMPARE(bmpImage.pixel(2, 1), qRgb(9, 8, 7));
        QCOMPARE(bmpImage.pixel(0, 0), qRgb(0x13, 0x12, 0x11));
        QCOMPARE(bmpImage.pixel(2, 0), qRgb(0x19, 0x18, 0x17));
    }

    void topDownRows()
    {
        BmpFixture f;
        f.width = 1;
        // A negative height means the top row is stored first; the picture is still 2 high, and
        // the first stored pixel belongs at (0, 0).
        f.height = -2;
        f.pixelData = QByteArray("\x01\x02\x03\x00"
                                 "\x11\x12\x13\x00",
                                 8);
        QCOMPARE(readBmpFile(write("down.bmp", f)), int(BmpReadOk));
        QCOMPARE(bmpImage.size(), QSize(1, 2));
        QCOMPARE(bmpImage.pixel(0, 0), qRgb(3, 2, 1));
        QCOMPARE(bmpImage.pixel(0, 1), qRgb(0x13, 0x12, 0x11));
    }

    void sixteenBit_data()
    {
        // clang-format off
        QTest::addColumn<int>("compression");
        QTest::addColumn<int>("word");
        QTest::addColumn<QRgb>("pixel");
        // With compression 0 the word is read as 5-5-5. Five bits are shifted up by 3 without
        // filling the low ones, so full white is 31 * 8 = 248 and not 255.
        QTest::newRow("555 white") << 0 << 0x7FFF << qRgb(248, 248, 248);
        QTest::newRow("555 red") << 0 << 0x7C00 << qRgb(248, 0, 0);
        // Compression 3 is read as 5-6-5, where green has six bits and reaches 63 * 4 = 252.
        QTest::newRow("565 white") << 3 << 0xFFFF << qRgb(248, 252, 248);
        QTest::newRow("565 blue") << 3 << 0x001F << qRgb(0, 0, 248);
        QTest::newRow("565 green") << 3 << 0x07E0 << qRgb(0, 252, 0);
        // clang-format on
    }
    void sixteenBit()
    {
        QFETCH(int, compression);
        QFETCH(int, word);
        QFETCH(QRgb, pixel);
        BmpFixture f;
        f.bitsPerPixel = 16;
        f.compression = uint8_t(compression);
        // One pixel takes 2 bytes, but a row fills 4. The word goes in low byte first.
        f.pixelData = QByteArray(4, '\0');
        f.pixelData[0] = char(word & 0xFF);
        f.pixelData[1] = char(word >> 8);
        QCOMPARE(readBmpFile(write("w16.bmp", f)), int(BmpReadOk));
        QCOMPARE(bmpImage.pixel(0, 0), pixel);
    }

    void thirtyTwoBitIsOpaque()
    {
        BmpFixture f;
        f.bitsPerPixel = 32;
        f.pixelData = QByteArray("\x40\x50\x60\x00", 4);
        QCOMPARE(readBmpFile(write("p32.bmp", f)), int(BmpReadOk));
        // The fourth byte is 0 in the file and is not taken as alpha; otherwise the pixel would be
        // fully transparent.
        QCOMPARE(bmpImage.pixel(0, 0), qRgba(0x60, 0x50, 0x40, 255));
    }

    void zeroInfoSizeIsRead()
    {
        BmpFixture f = onePixel24();
        f.infoSize = 0;
        const QString path = write("nosize.bmp", f);
        // Shows that Qt's own loader refuses this file, so replacing the reader with QImage would
        // lose such pictures.
        QVERIFY(QImage(path).isNull());
        QCOMPARE(readBmpFile(path), int(BmpReadOk));
        QCOMPARE(bmpImage.pixel(0, 0), qRgb(0x30, 0x20, 0x10));
    }

    void shortPixelDataKeepsTheRest()
    {
        BmpFixture f;
        f.width = 2;
        f.height = 2;
        f.pixelData = QByteArray("\x01\x02\x03"
                                 "\x04\x05",
                                 5); // one pixel and a half
        QCOMPARE(readBmpFile(write("short.bmp", f)), int(BmpReadOk));
        QCOMPARE(bmpImage.size(), QSize(2, 2));
        // The 5 bytes go to the bottom row, which is stored first. Its second pixel lacks its red
        // byte and stays transparent, as does the top row the data never reaches. The file still
        // counts as read.
        QCOMPARE(bmpImage.pixel(0, 1), qRgb(3, 2, 1));
        QCOMPARE(qAlpha(bmpImage.pixel(1, 1)), 0);
        QCOMPARE(qAlpha(bmpImage.pixel(0, 0)), 0);
    }

    void refusalsLeaveImage_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("result");
        // Builds a good 2 x 2 file of 54 + 16 = 70 bytes and lets each row spoil one thing, so the
        // refusal can come from that change alone. Each of the two rows takes 6 bytes padded to 8.
        auto make = [](auto change) {
            BmpFixture f;
            f.width = 2;
            f.height = 2;
            f.pixelData = QByteArray(16, '\x7F');
            change(f);
            return bmpFileBytes(f);
        };
        QTest::newRow("8 bits") << make([](BmpFixture &f) { f.bitsPerPixel = 8; }) << int(BmpUnsupportedDepth);
        QTest::newRow("1 bit") << make([](BmpFixture &f) { f.bitsPerPixel = 1; }) << int(BmpUnsupportedDepth);
        QTest::newRow("48 bits") << make([](BmpFixture &f) { f.bitsPerPixel = 48; }) << int(BmpUnsupportedDepth);
        QTest::newRow("header under 54 bytes") << make([](BmpFixture &) {}).left(53) << int(BmpBadHeader);
        QByteArray pastEnd = make([](BmpFixture &) {});
        // Byte 10 is the low byte of the data offset in the file header.
        pastEnd[10] = char(0x50); // offset 80 of a 70-byte file
        QTest::newRow("data offset past the end") << pastEnd << int(BmpBadHeader);
        QTest::newRow("no pixel data") << make([](BmpFixture &f) { f.pixelData.clear(); }) << int(BmpBadHeader);
        QTest::newRow("width 0") << make([](BmpFixture &f) { f.width = 0; }) << int(BmpBadHeader);
        QTest::newRow("negative width") << make([](BmpFixture &f) { f.width = -2; }) << int(BmpBadHeader);
        QTest::newRow("width above 65535") << make([](BmpFixture &f) { f.width = 65536; }) << int(BmpBadHeader);
        QTest::newRow("top-down height above 65535")
            << make([](BmpFixture &f) { f.height = -65536; }) << int(BmpBadHeader);
        // The 32-bit negation of this height would overflow, so it must be refused before its sign
        // is turned.
        QTest::newRow("lowest height") << make([](BmpFixture &f) { f.height = INT32_MIN; }) << int(BmpBadHeader);
        // Both sides are within the limit of 65535, but at 4 bytes a pixel the picture needs
        // 17179344900 bytes, more than 32 bits can count.
        QTest::newRow("overflowing pixel count")
            << make([](BmpFixture &f) { f.width = 65535; f.height = 65535; f.bitsPerPixel = 32; })
            << int(BmpBadHeader);
        // A few bytes must not make the reader allocate a picture of 256 MB.
        QTest::newRow("8192 x 8192, short data")
            << make([](BmpFixture &f) { f.width = 8192; f.height = -8192; }) << int(BmpBadHeader);
        // clang-format on
    }
    void refusalsLeaveImage()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, result);
        // Each row overwrites the same file. The second comparison matters as much as the code:
        // the reader may replace the global picture only once it has accepted the file.
        QCOMPARE(readBmpFile(writeRaw("bad.bmp", bytes)), result);
        QCOMPARE(bmpImage, sentinel());
    }
};

QTEST_GUILESS_MAIN(TestBmpReader)
#include "tst_bmpreader.moc"
