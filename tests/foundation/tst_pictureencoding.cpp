/*
 * Checks how a picture file becomes the bytes and the entry that the program stores. A test writes
 * a generated image to a temporary folder, sets global options such as screenRotation or
 * rgb888Interface, calls encodePictureFile or encodeIconFile, then compares the returned length,
 * the fields of the PictureEntry and the shared pictureBuffer. Options and buffer are globals, so
 * they are reset between tests, and the result has to be read before another encoder call replaces
 * it.
 */
#include "foundation/edition.h"
#include "foundation/foundationstate.h"
#include "foundation/pictureencoding.h"
#include "foundation/pixelwriters.h"
#include "project/projectstate.h"
#include "support/bmpfixture.h"
#include "support/paletterledecoder.h"
#include "support/picturestate.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// pictureBuffer can still hold old bytes when pictureBufferLength is 0, so the length decides how
// much of it counts as the result.
QByteArray stored()
{
    return pictureBuffer.left(pictureBufferLength);
}

// A picture with a distinct colour in its top-left pixel, the rest noise.
QImage markedPicture(int w, int h, bool alpha = false)
{
    QImage image(w, h, QImage::Format_ARGB32);
    // Seeding from the size gives the same noise at every run, so a failure repeats with the same
    // pixels.
    QRandomGenerator rng(uint(w * 1000 + h));
    // Noise channels stay below 200, so no noise pixel can equal the marker (250, 251, 252) set
    // afterwards.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgba(rng.bounded(200), rng.bounded(200), rng.bounded(200), alpha ? 200 : 255));
    // qRgb sets alpha 255, so the marker is opaque even when the noise is not.
    image.setPixel(0, 0, qRgb(250, 251, 252));
    return image;
}

// A file that can't be opened gives an empty array, so the caller's check on the content fails.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ARGB8888 stored pixel at (x, y) of a picture w pixels wide.
QRgb argbAt(const QByteArray &b, int w, int x, int y)
{
    // Four bytes a pixel in the order blue, green, red, alpha, with no gap between rows: at w =
    // 50, pixel (49, 0) starts at byte 196.
    const int o = (y * w + x) * 4;
    return qRgba(uchar(b[o + 2]), uchar(b[o + 1]), uchar(b[o]), uchar(b[o + 3]));
}

} // namespace

class TestPictureEncoding : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // The suffix of the name picks the file format, as QImage::save gets no format here. A failed
    // save returns an empty path, for which the encoder returns 0, so a check on the length then
    // fails.
    QString save(const QImage &image, const QString &name)
    {
        const QString path = dir.filePath(name);
        if (!image.save(path)) return QString();
        return path;
    }

private slots:
    // Qt Test calls this before each test function and each data row, so an option set by one row
    // doesn't reach the next. The edition needs putting back too, since automaticChoice changes
    // it.
    void init()
    {
        resetPictureState();
        edition = Edition::Plantor;
    }

    void storageForm_data()
    {
        // clang-format off
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("rgb888");
        QTest::addColumn<int>("chip");
        QTest::addColumn<int>("pad");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("format");
        // 9 pixels at three bytes make 27, and one pad byte makes the length even: 28.
        QTest::newRow("aRGB8565 3x3 made even") << 3 << 3 << 8 << 0 << 0 << 0 << 28 << 8;
        // The same 27 bytes stay odd here, as the plain RGB888 form gets no pad byte.
        QTest::newRow("RGB888 3x3 not rounded") << 3 << 3 << 0 << 1 << 0 << 0 << 27 << 0;
        QTest::newRow("RGB888 keeps code 1") << 3 << 3 << 1 << 1 << 0 << 0 << 27 << 1;
        QTest::newRow("RGB888 keeps code 9") << 3 << 3 << 9 << 1 << 0 << 0 << 27 << 9;
        QTest::newRow("RGB888 aRGB4444 is 16-bit") << 3 << 3 << 2 << 1 << 0 << 0 << 18 << 2;
        // Padding widens the stored row from 5 to 8 pixels: 8 * 2 rows * 2 bytes = 32, against 5 *
        // 2 * 2 = 20 in the next row.
        QTest::newRow("RGB565 5x2 padded") << 5 << 2 << 0 << 0 << 0 << 1 << 32 << 0;
        QTest::newRow("RGB565 5x2") << 5 << 2 << 0 << 0 << 0 << 0 << 20 << 0;
        // Widened in the same way: 8 * 1 * 3 = 24, which is already even.
        QTest::newRow("aRGB8565 padded") << 5 << 1 << 8 << 0 << 0 << 1 << 24 << 8;
        QTest::newRow("ARGB8888") << 3 << 3 << 6 << 0 << 0 << 0 << 36 << 6;
        // With chip position 5 and RGB888 the codes 7 and 3 are both stored at four bytes a pixel,
        // 9 * 4 = 36, and the entry gets format 6 instead of the code asked for.
        QTest::newRow("chip 5 RGB888 takes code 7") << 3 << 3 << 7 << 1 << 5 << 0 << 36 << 6;
        QTest::newRow("chip 5 RGB888 takes code 3") << 3 << 3 << 3 << 1 << 5 << 0 << 36 << 6;
        QTest::newRow("chip 5 RGB565 stays 16-bit") << 3 << 3 << 0 << 0 << 5 << 0 << 18 << 0;
        // Codes 32 and 10 leave the choice to the encoder. An opaque picture gets format 0, at two
        // bytes a pixel or, with RGB888, at three.
        QTest::newRow("automatic opaque") << 3 << 3 << 32 << 0 << 0 << 0 << 18 << 0;
        QTest::newRow("automatic opaque RGB888") << 3 << 3 << 10 << 1 << 0 << 0 << 27 << 0;
        // clang-format on
    }
    void storageForm()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, code);
        QFETCH(int, rgb888);
        QFETCH(int, chip);
        QFETCH(int, pad);
        QFETCH(int, length);
        QFETCH(int, format);
        rgb888Interface = uint8_t(rgb888);
        chipPosition = uint8_t(chip);
        padRowsToFour = uint8_t(pad);
        const QString path = save(markedPicture(w, h), "p.png");
        PictureEntry entry;
        QCOMPARE(encodePictureFile(entry, path, code), length);
        QCOMPARE(pictureBufferLength, length);
        QCOMPARE(int(entry.format), format);
        // The entry keeps the picture's own size even when its rows are stored wider.
        QCOMPARE(int(entry.width), w);
        QCOMPARE(int(entry.height), h);
    }

    // The stored bytes are the pixel writer's, with a zero pad byte.
    void writerBytes()
    {
        const QImage picture = markedPicture(3, 3);
        const QString path = save(picture, "p.png");
        PictureEntry entry;
        encodePictureFile(entry, path, 8);
        // encodeRgb565Alpha writes to the same global buffer, so the encoder's bytes are copied
        // before it runs.
        const QByteArray out = stored();
        encodeRgb565Alpha(picture);
        QCOMPARE(out, stored() + QByteArray(1, '\0'));
        encodePictureFile(entry, path, 1);
        const QByteArray keyed = stored();
        // 9 pixels at two bytes are 18, an even length, so no pad byte is expected this time.
        encodePixels16(picture, 1);
        QCOMPARE(keyed, stored());
    }

    void rotation_data()
    {
        // clang-format off
        QTest::addColumn<int>("rotation");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<QPoint>("corner"); // where the top-left pixel lands
        QTest::newRow("none") << 0 << 100 << 50 << QPoint(0, 0);
        // A clockwise quarter turn takes (x, y) of the 100 x 50 picture to (49 - y, x), so (0, 0)
        // lands on (49, 0) and the sides swap.
        QTest::newRow("quarter clockwise") << 1 << 50 << 100 << QPoint(49, 0);
        QTest::newRow("half") << 2 << 100 << 50 << QPoint(99, 49);
        QTest::newRow("three quarters") << 3 << 50 << 100 << QPoint(0, 99);
        // A value outside 1 to 3 leaves the picture unturned.
        QTest::newRow("other code") << 4 << 100 << 50 << QPoint(0, 0);
        // clang-format on
    }
    void rotation()
    {
        QFETCH(int, rotation);
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(QPoint, corner);
        screenRotation = uint8_t(rotation);
        const QImage picture = markedPicture(100, 50);
        const QString path = save(picture, "r.png");
        PictureEntry entry;
        QCOMPARE(encodePictureFile(entry, path, 6), w * h * 4);
        QCOMPARE(int(entry.width), w);
        QCOMPARE(int(entry.height), h);
        // The corner is a fixed expectation that doesn't depend on rotatePictureForScreen, unlike
        // the sampled comparison below, which would miss an error shared by both sides.
        QCOMPARE(argbAt(stored(), w, corner.x(), corner.y()), qRgb(250, 251, 252));
        // The whole picture moved, not just a corner.
        const QImage turned = rotatePictureForScreen(picture, rotation);
        for (int y = 0; y < h; y += 7)
            for (int x = 0; x < w; x += 5) QCOMPARE(argbAt(stored(), w, x, y), turned.pixel(x, y));
    }

    // A real JPEG on an unturned panel goes in as it is, made even.
    void jpegAsItIs()
    {
        const QString path = save(markedPicture(100, 50), "j.jpg");
        QByteArray bytes = fileBytes(path);
        QVERIFY(bytes.startsWith("\xFF\xD8\xFF"));
        if (bytes.size() % 2 == 0) { // make it odd: trailing bytes are ignored by readers
            bytes.append('\x01');
            // WriteOnly truncates the file, so the whole content is written again. f is flushed
            // and closed at the end of this block, before the encoder reads the path.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        PictureEntry entry;
        QCOMPARE(encodePictureFile(entry, path, 7), bytes.size() + 1);
        QCOMPARE(stored(), bytes + QByteArray(1, '\0'));
        QCOMPARE(int(entry.format), 7);
        QCOMPARE(int(entry.width), 100);
    }

    // A turned panel, or a file that is no JPEG, gets a JPEG of the picture
    // as the panel shows it, so bytes and entry agree.
    void jpegMadeFromPicture_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("rotation");
        QTest::newRow("JPEG turned") << "t.jpg" << 1;
        QTest::newRow("PNG unturned") << "t.png" << 0;
        QTest::newRow("BMP turned") << "t.bmp" << 3;
        // clang-format on
    }
    void jpegMadeFromPicture()
    {
        QFETCH(QString, name);
        QFETCH(int, rotation);
        screenRotation = uint8_t(rotation);
        const QString path = save(markedPicture(100, 50), name);
        PictureEntry entry;
        const int length = encodePictureFile(entry, path, 7);
        QVERIFY(length > 0);
        QCOMPARE(length % 2, 0);
        QVERIFY(stored().startsWith("\xFF\xD8\xFF"));
        QCOMPARE(int(entry.format), 7);
        // JPEG is lossy, so the pixels can't be compared exactly; the decoded size shows whether a
        // turn by 1 or 3 swapped the sides.
        const QImage back = QImage::fromData(stored(), "JPG");
        const QSize expected = rotation % 2 ? QSize(50, 100) : QSize(100, 50);
        QCOMPARE(back.size(), expected);
        QCOMPARE(QSize(entry.width, entry.height), expected);
    }

    void unreadable_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("missing") << "none.png" << QByteArray();
        QTest::newRow("not a picture") << "bad.png" << QByteArray("this is no picture at all");
        QTest::newRow("empty path") << "" << QByteArray();
        // clang-format on
    }
    void unreadable()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QString path = name.isEmpty() ? QString() : dir.filePath(name);
        // Rows with empty content create no file, so "missing" points at a path where nothing
        // exists.
        if (!content.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        // Known values show what a failing call touches: the length must become 0 while the bytes
        // in the buffer stay.
        pictureBuffer = "kept";
        pictureBufferLength = 4;
        for (int code : {0, 7, 8, 32}) {
            PictureEntry entry;
            // Nonzero sides prove that the failing call clears them itself.
            entry.width = 9;
            entry.height = 9;
            QCOMPARE(encodePictureFile(entry, path, code), 0);
            QCOMPARE(int(entry.format), int(pictureUnreadable));
            QCOMPARE(int(entry.width), 0);
            QCOMPARE(int(entry.height), 0);
            QCOMPARE(pictureBuffer, QByteArray("kept"));
            QCOMPARE(pictureBufferLength, 0);
            QCOMPARE(encodeIconFile(entry, path, code), 0);
            QCOMPARE(int(entry.format), int(pictureUnreadable));
        }
    }

    void bitmapQtRefusesIsEncoded()
    {
        // The editor's own bitmap reader steps in when Qt's loader fails.
        BmpFixture f;
        f.width = 2;
        f.infoSize = 0;
        // One row of two 24-bit pixels in blue, green, red order, red then green, filled up to 8
        // bytes because a BMP row is a multiple of four. The length is given because the literal
        // contains zero bytes.
        f.pixelData = QByteArray("\x00\x00\xFF\x00\xFF\x00\x00\x00", 8);
        const QString path = dir.filePath("nosize.bmp");
        QVERIFY(writeBmpFixture(path, f));
        QVERIFY(QImage(path).isNull());
        PictureEntry entry;
        QVERIFY(encodePictureFile(entry, path, 0) > 0);
        QCOMPARE(int(entry.width), 2);
        QCOMPARE(int(entry.height), 1);
        QCOMPARE(pictureBufferLength, 4);
    }

    void automaticChoice_data()
    {
        // clang-format off
        QTest::addColumn<int>("alpha");   // of one pixel
        QTest::addColumn<int>("rgb8565");
        QTest::addColumn<bool>("older");
        QTest::addColumn<int>("format");
        QTest::newRow("opaque") << 255 << 1 << false << 0;
        QTest::newRow("alpha 254") << 254 << 0 << false << 2;
        QTest::newRow("alpha 254 with aRGB8565") << 254 << 1 << false << 8;
        QTest::newRow("older edition has no aRGB8565") << 254 << 1 << true << 2;
        // clang-format on
    }
    void automaticChoice()
    {
        QFETCH(int, alpha);
        QFETCH(int, rgb8565);
        QFETCH(bool, older);
        QFETCH(int, format);
        useRgb8565 = uint8_t(rgb8565);
        edition = older ? Edition::Tervain : Edition::Plantor;
        QImage picture = markedPicture(4, 4);
        // This one pixel decides the format: at alpha 254 the other 15 are opaque, and the encoder
        // still picks a form with alpha.
        picture.setPixel(2, 3, qRgba(10, 20, 30, alpha));
        const QString path = save(picture, "a.png");
        PictureEntry entry;
        const int length = encodePictureFile(entry, path, 32);
        QCOMPARE(int(entry.format), format);
        // 16 pixels take 48 bytes at three a pixel and 32 at two.
        QCOMPARE(length, format == 8 ? 48 : 32);
        // Icons ignore the aRGB8565 option.
        QCOMPARE(encodeIconFile(entry, path, 32), 32);
        QCOMPARE(int(entry.format), alpha == 255 ? 0 : 2);
    }

    void iconForms_data()
    {
        // clang-format off
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("rgb888");
        QTest::addColumn<int>("chip");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("format");
        // The two encoders read a code differently: an icon with code 7 gets three bytes a pixel,
        // where encodePictureFile stores a JPEG.
        QTest::newRow("code 7 is aRGB8565") << 7 << 0 << 0 << 100 * 50 * 3 << 7;
        QTest::newRow("code 8 is 16-bit") << 8 << 0 << 0 << 100 * 50 * 2 << 8;
        QTest::newRow("code 8 RGB888") << 8 << 1 << 0 << 100 * 50 * 3 << 8;
        QTest::newRow("aRGB4444") << 2 << 1 << 0 << 100 * 50 * 2 << 2;
        QTest::newRow("chip 5 RGB888") << 5 << 1 << 5 << 100 * 50 * 4 << 6;
        QTest::newRow("ARGB8888") << 6 << 0 << 0 << 100 * 50 * 4 << 6;
        // clang-format on
    }
    // Needle frames are never turned.
    void iconForms()
    {
        QFETCH(int, code);
        QFETCH(int, rgb888);
        QFETCH(int, chip);
        QFETCH(int, length);
        QFETCH(int, format);
        rgb888Interface = uint8_t(rgb888);
        chipPosition = uint8_t(chip);
        // A quarter turn that has to be ignored: the entry must still say 100 x 50.
        screenRotation = 1;
        const QString path = save(markedPicture(100, 50, true), "n.png");
        PictureEntry entry;
        QCOMPARE(encodeIconFile(entry, path, code), length);
        QCOMPARE(int(entry.format), format);
        QCOMPARE(int(entry.width), 100);
        QCOMPARE(int(entry.height), 50);
    }

    void iconFileBytes()
    {
        const QString path = save(markedPicture(10, 10), "n.png");
        QByteArray bytes = fileBytes(path);
        PictureEntry entry;
        // Code 9 stores the bytes of the PNG file itself, so the expected length comes from the
        // file on disk and not from the 10 x 10 pixels.
        const int length = encodeIconFile(entry, path, 9);
        QCOMPARE(int(entry.format), 9);
        if (bytes.size() % 2) bytes.append('\0');
        QCOMPARE(length, bytes.size());
        QCOMPARE(stored(), bytes);
    }

    // Codes 3 to 5 go through the container.
    void zipPicture()
    {
        QImage picture(40, 30, QImage::Format_ARGB32);
        picture.fill(qRgb(8, 200, 16));
        const QString path = save(picture, "z.png");
        PictureEntry entry;
        // 538 bytes in all, where two bytes a pixel would take 40 * 30 * 2 = 2400.
        QCOMPARE(encodePictureFile(entry, path, 3), 12 + 516 + 10);
        QVERIFY(isPaletteRle(stored()));
        QCOMPARE(int(entry.format), 3);
    }

    void copyBytes()
    {
        QByteArray out("old");
        QCOMPARE(copyFileBytes(out, QString()), qint64(0));
        QCOMPARE(copyFileBytes(out, dir.filePath("missing")), qint64(0));
        const QString path = dir.filePath("c.bin");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("abcde");
        // Closing flushes the five bytes; before that the copy could find an empty file.
        f.close();
        QCOMPARE(copyFileBytes(out, path), qint64(5));
        // The copy replaces "old" instead of appending to it.
        QCOMPARE(out, QByteArray("abcde"));
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// below it.
QTEST_MAIN(TestPictureEncoding)
#include "tst_pictureencoding.moc"
