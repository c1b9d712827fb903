/*
 * Checks how pictures are loaded, measured and composed into previews. Most tests write small
 * files into a temporary project folder, often with a patched or cut header, and then compare what
 * loadPictureFile, loadImageFile and the size functions report for the same path. Other tests draw
 * page backgrounds, selection frames, slide menus and sliders from flat colours, so that single
 * pixels show where each part landed. The last ones change files on disk while a LookupScope is
 * alive, to tell kept results from fresh ones. Project folder, page list, design size and edition
 * are globals that init sets again for each test.
 */
#include "foundation/edition.h"
#include "foundation/filenames.h"
#include "foundation/fontbin.h"
#include "foundation/lookupscope.h"
#include "foundation/pictures.h"
#include "project/pagelist.h"
#include "project/projectstate.h"

#include "support/bmpfixture.h"
#include "support/childpeak.h"
#include "support/cputime.h"
#include "support/filebytes.h"
#include "support/gifwriter.h"
#include "support/mediafixtures.h"
#include "support/pngfixture.h"

#include <QBuffer>
#include <thread>

#include <QtTest>

namespace {

// A flat picture makes one pixel enough to tell which layer is visible at a place.
QImage solid(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

const QRgb red = qRgb(255, 0, 0);
const QRgb green = qRgb(0, 255, 0);
const QRgb blue = qRgb(0, 0, 255);

// A 16-bit RGB picture of distinct colours (low bytes set) with every third
// pixel of a row, shifted by the row, in the transparent colour key.
QVector<Rgb48> keyedPixels(int width, int height, const Rgb48 &key)
{
    // Row 0 has the key at x = 0, 3, 6 and row 1 at x = 2, 5. The casts let samples wrap: at x =
    // 31 red is 4660 + 61969 = 66629, stored as 1093. The low bytes matter, because a reader that
    // cut samples to 8 bits would lose them.
    QVector<Rgb48> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels << ((x + y) % 3 == 0 ? key
                                        : Rgb48{uint16_t(0x1234 + 1999 * x), uint16_t(0x8001 + 997 * y),
                                                uint16_t(0x40C3 + 331 * (x ^ y))});
    return pixels;
}

} // namespace

// Makes Rgb48 usable as a column type in the data functions that pass a colour key.
Q_DECLARE_METATYPE(Rgb48)

class TestPictures : public QObject {
    Q_OBJECT
    QScopedPointer<QTemporaryDir> dir;

    // Writes PNG data whatever the name's suffix is, and creates subfolders for names such as
    // Picture/bg.png. A failed write ends the whole run through qFatal, since later results would
    // mean nothing.
    QString save(const QString &name, const QImage &image)
    {
        const QString path = dir->filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!image.save(path, "PNG")) qFatal("cannot write fixture");
        return path;
    }
    // A bitmap Qt's loader refuses (biSize 0) but the bitmap reader reads.
    QString saveOddBmp(const QString &name)
    {
        // Two 24-bit pixels, red and green, in one row of 6 bytes filled up to 8. The explicit
        // length keeps the zero bytes of the literal.
        BmpFixture f;
        f.width = 2;
        f.infoSize = 0;
        f.pixelData = QByteArray("\x00\x00\xFF\x00\xFF\x00\x00\x00", 8);
        const QString path = dir->filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!writeBmpFixture(path, f)) qFatal("cannot write fixture");
        return path;
    }

private slots:
    void init()
    {
        // A new folder for each test and data row removes the old one, so no file is left over
        // from an earlier row. projectDir ends in a slash because paths are built by appending to
        // it directly.
        dir.reset(new QTemporaryDir);
        projectDir = dir->path() + "/";
        pageList.clear();
        designWidth = 800;
        designHeight = 480;
        edition = Edition::Plantor;
    }

    void loading()
    {
        QCOMPARE(loadImageFile(dir->filePath("none.png")).size(), QSize(20, 20));
        QVERIFY(loadPictureFile(dir->filePath("none.png")).isNull());
        const QString odd = saveOddBmp("odd.bmp");
        const QImage image = loadImageFile(odd);
        QCOMPARE(image.size(), QSize(2, 1));
        QCOMPARE(image.pixel(0, 0), red);
        QCOMPARE(image.pixel(1, 0), green);
        QCOMPARE(loadImageFile(save("p.png", solid(7, 3, blue))).size(), QSize(7, 3));
    }

    void sizes()
    {
        QCOMPARE(imageFileSize(dir->filePath("none.png")), QSize(0, 0));
        // imageFileSize gives 0 x 0 for this bitmap although loadImageFile can decode it; a caller
        // can't take 0 x 0 as proof that no picture can be loaded.
        QCOMPARE(imageFileSize(saveOddBmp("odd.bmp")), QSize(0, 0));
        QCOMPARE(imageFileSize(save("p.png", solid(7, 3, blue))), QSize(7, 3));
        // A PNG's size comes from its head, without decoding its pixels.
        const QByteArray png = readFileBytes(save("q.png", solid(9, 4, blue)));
        const QString head = dir->filePath("head.png");
        // Cuts the 12-byte IEND chunk and the four bytes before it. The header with the size stays
        // whole, so the size is found while decoding fails.
        QVERIFY(writeFileBytes(head, png.left(png.size() - 16)));
        QCOMPARE(imageFileSize(head), QSize(9, 4));
        QVERIFY(loadPictureFile(head).isNull());
    }

    // A 16-bit RGB PNG with a transparent colour: the colour's pixels
    // transparent, every other pixel opaque with its own 16-bit samples; the
    // same picture at every load.
    void sixteenBitTransparentColour_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<Rgb48>("key");
        QTest::addColumn<bool>("interlaced");
        QTest::newRow("white key") << 32 << 32 << Rgb48{0xFFFF, 0xFFFF, 0xFFFF} << false;
        // The odd width and height leave the interlace passes with uneven row lengths.
        QTest::newRow("interlaced") << 33 << 7 << Rgb48{0xFFFF, 0xFFFF, 0xFFFF} << true;
        QTest::newRow("black key, one row") << 5 << 1 << Rgb48{0, 0, 0} << false;
        // This key equals the colour that keyedPixels computes for x = 0, y = 0, and that pixel is
        // a key pixel anyway, so no opaque pixel shares the key.
        QTest::newRow("a colour key") << 17 << 9 << Rgb48{0x1234, 0x8001, 0x40C3} << false;
    }
    void sixteenBitTransparentColour()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(Rgb48, key);
        QFETCH(bool, interlaced);
        const QVector<Rgb48> pixels = keyedPixels(width, height, key);
        const QString path = dir->filePath("keyed16.png");
        QVERIFY(writeFileBytes(path, rgb16Png(width, height, pixels, &key, interlaced)));
        const QImage image = loadPictureFile(path);
        QCOMPARE(image.size(), QSize(width, height));
        QCOMPARE(imageFileSize(path), QSize(width, height));
        // Mismatches are counted and compared once, so one bad picture gives one failure instead
        // of stopping at the first pixel.
        int wrong = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Rgb48 &p = pixels.at(y * width + x);
                const bool keyed = p == key;
                const QRgba64 expected = QRgba64::fromRgba64(p[0], p[1], p[2], keyed ? 0 : 0xFFFF);
                const QRgba64 read = image.pixelColor(x, y).rgba64();
                // For a key pixel only the alpha counts, as its colour may be anything; the others
                // must match in all four 16-bit channels.
                if (keyed ? read.alpha() != 0 : read != expected) ++wrong;
            }
        QCOMPARE(wrong, 0);
        QCOMPARE(loadPictureFile(path), image);
    }

    // Such a file damaged: refused (no picture), not half read.
    void sixteenBitTransparentColourDamaged_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("image data cut") << "cut";
        QTest::newRow("image data checksum") << "crc";
        QTest::newRow("past the limits") << "size";
    }
    void sixteenBitTransparentColourDamaged()
    {
        QFETCH(QString, damage);
        const Rgb48 key{0xFFFF, 0xFFFF, 0xFFFF};
        QByteArray png = rgb16Png(16, 16, keyedPixels(16, 16, key), &key);
        const int data = png.indexOf("IDAT");
        // Keeps the chunk type and the first 16 bytes of the compressed data.
        if (damage == "cut") png = png.left(data + 20);
        // The four bytes before "IEND" are that chunk's length, so the fifth byte back is the last
        // one of the preceding checksum. Flipping bits there leaves the image data itself intact.
        if (damage == "crc") png[png.indexOf("IEND") - 5] = char(png.at(png.indexOf("IEND") - 5) ^ 0x55);
        // A width of 70000 doesn't fit in 16 bits; the image data still describes 16 x 16.
        if (damage == "size") setPngHeaderSize(png, 70000, 16);
        const QString path = dir->filePath("damaged16.png");
        QVERIFY(writeFileBytes(path, png));
        QVERIFY(loadPictureFile(path).isNull());
    }

    // A key libpng drops (of the wrong length, or with a wrong checksum)
    // leaves the picture to Qt's reader, which reads it opaque.
    void sixteenBitWithAKeyLibpngDrops_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<bool>("crcRight");
        // A transparent colour for an RGB picture takes three 16-bit samples, six bytes, so four
        // and eight are both wrong lengths.
        QTest::newRow("four bytes") << QByteArray::fromHex("ffffffff") << true;
        QTest::newRow("eight bytes") << QByteArray::fromHex("ffffffffffff0000") << true;
        QTest::newRow("checksum wrong") << QByteArray::fromHex("ffffffffffff") << false;
    }
    void sixteenBitWithAKeyLibpngDrops()
    {
        QFETCH(QByteArray, key);
        QFETCH(bool, crcRight);
        const Rgb48 white{0xFFFF, 0xFFFF, 0xFFFF};
        const QVector<Rgb48> pixels = keyedPixels(9, 5, white);
        const QString path = dir->filePath("dropped16.png");
        // The picture is written without a key and the faulty tRNS chunk is inserted after the
        // header. White pixels would turn transparent if the chunk were used, so an opaque white
        // shows that it was dropped.
        QVERIFY(writeFileBytes(path,
                               withChunkAfterHeader(rgb16Png(9, 5, pixels, nullptr), pngChunk("tRNS", key, crcRight))));
        const QImage image = loadPictureFile(path);
        QCOMPARE(image.size(), QSize(9, 5));
        int wrong = 0;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 9; ++x) {
                const Rgb48 &p = pixels.at(y * 9 + x);
                if (image.pixelColor(x, y).rgba64() != QRgba64::fromRgba64(p[0], p[1], p[2], 0xFFFF)) ++wrong;
            }
        QCOMPARE(wrong, 0);
    }

    // A chunk declaring more than the file holds after its head: no reader
    // sees the file, since libpng allocates and fills the declared length
    // before any size check.
    void chunkPastTheFileEnd_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        for (const char *type : {"tEXt", "zTXt", "iTXt"}) QTest::newRow(type) << pngWithHugeChunk(type);
        const Rgb48 key{0, 0, 0};
        const QByteArray keyed = rgb16Png(1, 1, {key}, &key);
        // A chunk starts with a four-byte length before its type, so cutting at "IDAT" minus 4
        // ends the file exactly between two chunks.
        QTest::newRow("16-bit with its key") << keyed.left(keyed.indexOf("IDAT") - 4) + hugeChunkHead("tEXt");
        const QByteArray whole = pngFileBytes(3, 2, Qt::red);
        // The picture is complete before the oversized chunk here, and the last 12 bytes put the
        // IEND chunk back behind it. The file must be refused all the same.
        QTest::newRow("behind the image data")
            << whole.left(whole.indexOf("IEND") - 4) + hugeChunkHead("tEXt") + whole.right(12);
    }
    void chunkPastTheFileEnd()
    {
        QFETCH(QByteArray, bytes);
        const QString path = dir->filePath("long.png");
        QVERIFY(writeFileBytes(path, bytes));
        // The CPU time covers all four calls together. Filling the declared length would show up
        // here as time and in the child's peak below as memory.
        const qint64 start = processCpuMs();
        QVERIFY(loadPictureFile(path).isNull());
        QCOMPARE(loadImageFile(path).size(), QSize(20, 20));
        QCOMPARE(imageFileSize(path), QSize(0, 0));
        QCOMPARE(pictureFileSize(path), QSize(0, 0));
        const qint64 spent = processCpuMs() - start;
        QVERIFY2(spent < 400, qPrintable(QString::number(spent) + " ms"));
        // Runs the load in a child process so that the peak isn't hidden by memory this process
        // has used before.
        const qint64 more = childPeakGrowthMb([&path] { loadPictureFile(path); });
        QVERIFY2(more >= 0 && more < 64, qPrintable(QString::number(more) + " MB more"));
    }

    // The 16-bit decoder keeps no text: a long one in the file is passed
    // over, not allocated, and the picture reads as without it.
    void sixteenBitDecoderPassesTextOver()
    {
        const Rgb48 key{0xFFFF, 0xFFFF, 0xFFFF};
        const QByteArray plain = rgb16Png(6, 4, keyedPixels(6, 4, key), &key);
        // Start of the IDAT chunk, including its length field; the text chunk goes in before it.
        const int data = plain.indexOf("IDAT") - 4;
        const int pieces = 48;
        const QString path = dir->filePath("texted16.png");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QByteArray piece(1 << 20, 'x');
            // A wrong checksum is found only after the text is read whole.
            const QByteArray text = pngChunk("tEXt", piece, false);
            // The first 8 bytes of a chunk are length and type. The length is replaced by
            // 0x03000000, which is 50331648 or 48 * 1048576, the total of the pieces written next;
            // changing the number of pieces means changing this value too.
            file.write(plain.left(data) + text.left(8).replace(0, 4, QByteArray::fromHex("03000000")));
            for (int i = 0; i < pieces; ++i) file.write(piece);
            file.write(text.right(4) + plain.mid(data));
        }
        const qint64 more = childPeakGrowthMb([&path] { loadPictureFile(path); });
        // Half of the 48 MB text is the limit, so holding the text in memory even once would fail.
        QVERIFY2(more >= 0 && more < pieces / 2, qPrintable(QString::number(more) + " MB more"));
        const QImage image = loadPictureFile(path);
        // The same path now gets the picture without the text, to compare both results. This has
        // to come after the first load.
        QVERIFY(writeFileBytes(path, plain));
        QCOMPARE(image, loadPictureFile(path));
        QVERIFY(!image.isNull());
    }

    // The limit counts the decoded picture's bytes: a 16-bit colour picture
    // takes 8 a pixel, and the size that passes at 8 bits fails at 16.
    void limitCountsDecodedBytes()
    {
        QByteArray eight = pngFileBytes(4, 4, Qt::red);
        // Only the header is patched. At four bytes a pixel, 8192 * 4096 is 128 MiB, which passes;
        // at eight it is 256 MiB, which the loop below expects to be refused with and without a
        // transparent colour.
        setPngHeaderSize(eight, 8192, 4096);
        QVERIFY(writeFileBytes(dir->filePath("eight.png"), eight));
        QCOMPARE(imageFileSize(dir->filePath("eight.png")), QSize(8192, 4096));
        const Rgb48 key{0, 0, 0};
        for (const Rgb48 *transparent : {static_cast<const Rgb48 *>(nullptr), &key}) {
            QByteArray wide = rgb16Png(4, 4, QVector<Rgb48>(16, Rgb48{1, 2, 3}), transparent);
            setPngHeaderSize(wide, 8192, 4096);
            const QString path = dir->filePath("wide.png");
            QVERIFY(writeFileBytes(path, wide));
            QCOMPARE(imageFileSize(path), QSize(0, 0));
            QVERIFY(loadPictureFile(path).isNull());
        }
    }

    // Qt's decoders allocate the declared size before they find the data
    // missing; a small file claiming more is not decoded at all, and no
    // picture taller or wider than a stored entry can hold comes back.
    void declaredSizeBeyondTheLimits_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        BmpFixture tall;
        tall.width = 5;
        // 131075 cut to 16 bits would be 3, so a check made after narrowing would take the bitmap
        // for a small one.
        tall.height = 0x20003; // Qt reads it as 5 x 131075
        tall.pixelData = QByteArray(16, '\x40');
        QTest::newRow("bitmap taller than 65535") << "tall.bmp" << bmpFileBytes(tall);
        BmpFixture huge = tall;
        huge.width = 3;
        // 3 * 21732301 is about 65 million pixels, while the pixel data is still the 16 bytes
        // copied from tall.
        huge.height = 0x14B9BCD; // 21 million rows in 16 bytes
        QTest::newRow("bitmap of 65 million pixels") << "huge.bmp" << bmpFileBytes(huge);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        solid(4, 4, red).save(&buffer, "PNG");
        // 8193 * 8192 is 67117056 pixels, declared over the compressed data of a 4 x 4 picture.
        setPngHeaderSize(png, 0x2001, 0x2000);
        QTest::newRow("png of 67 million pixels") << "huge.png" << png;
        QByteArray gif = makeGif89a({solid(4, 3, red)});
        // The screen's width and height are stored low byte first, so 01 20 reads as 0x2001 and 00
        // 20 as 0x2000. The frame itself stays 4 x 3.
        gif[6] = char(0x01); // logical screen 0x2001 x 0x2000
        gif[7] = char(0x20);
        gif[8] = char(0x00);
        gif[9] = char(0x20);
        QTest::newRow("gif screen of 67 million pixels") << "huge.gif" << gif;
        // Qt replaces the zero side by the frame's: 16383 x 16383.
        QTest::newRow("gif screen 0 x 16383, frame 16383 x 1")
            << "zero.gif" << QByteArray::fromHex("4749463839610000ff3f0000002c00000000ff3f01000002024401003b");
        // clang-format on
    }
    void declaredSizeBeyondTheLimits()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QString path = dir->filePath(name);
        QVERIFY(writeFileBytes(path, bytes));
        QVERIFY(loadPictureFile(path).isNull());
        QCOMPARE(imageFileSize(path), QSize(0, 0));
        QCOMPARE(loadImageFile(path).size(), QSize(20, 20));
    }

    // A zero side of the GIF screen takes the first frame's extent.
    void gifScreenWithZeroSide()
    {
        QByteArray gif = makeGif89a({solid(4, 3, red)});
        // Bytes 6 and 7 are the screen width. The height stays 3, so only the width is taken from
        // the frame.
        gif[6] = 0;
        gif[7] = 0;
        const QString path = dir->filePath("zero.gif");
        QVERIFY(writeFileBytes(path, gif));
        const QImage image = loadPictureFile(path);
        QCOMPARE(image.size(), QSize(4, 3));
        QCOMPARE(image.pixel(3, 2), red);
        QCOMPARE(imageFileSize(path), QSize(4, 3));
    }

    void pageBackground_data()
    {
        // clang-format off
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // An index outside the list, on either side, gives the design size of 800 x 480, as does a
        // page whose background is a colour.
        QTest::newRow("before the first page") << -1 << 800 << 480;
        QTest::newRow("picture") << 0 << 7 << 3;
        QTest::newRow("colour") << 1 << 800 << 480;
        // A page that names a picture which isn't there gives 0 x 0 and doesn't fall back to the
        // design size.
        QTest::newRow("missing picture") << 2 << 0 << 0;
        // imageFileSize reports 0 x 0 for this bitmap, so the 2 x 1 here has to come from a way
        // that also uses the bitmap reader.
        QTest::newRow("bitmap fallback") << 3 << 2 << 1;
        QTest::newRow("after the last page") << 4 << 800 << 480;
        // clang-format on
    }
    void pageBackground()
    {
        QFETCH(int, index);
        QFETCH(int, width);
        QFETCH(int, height);
        save("Picture/bg.png", solid(7, 3, blue));
        saveOddBmp("Picture/odd.bmp");
        // The text between "Page0000:" and the first semicolon is the background, either a file
        // name looked up in the Picture folder or an RGBColor.
        pageList =
            QStringList{"Page0000:bg.png;Main;RGBColor(0,0,0);", "Page0001:RGBColor(0,0,255);Two;RGBColor(0,0,255);",
                        "Page0002:gone.png;Three;RGBColor(0,0,0);", "Page0003:odd.bmp;Four;RGBColor(0,0,0);"};
        const Size16 size = pageBackgroundSize(index);
        QCOMPARE(int(size.width), width);
        QCOMPARE(int(size.height), height);
    }

    void designSizeIsCutTo16Bits()
    {
        // 65541 keeps only its low 16 bits: 65541 - 65536 = 5.
        designWidth = 0x10000 + 5;
        QCOMPARE(int(pageBackgroundSize(-1).width), 5);
    }

    void selectionFrame_data()
    {
        // clang-format off
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("older");
        QTest::addColumn<QRgb>("corner");
        QTest::newRow("no frame") << 0 << false << red;
        QTest::newRow("orange") << 1 << false << qRgb(255, 180, 0);
        QTest::newRow("green") << 2 << false << qRgb(0, 180, 0);
        QTest::newRow("older edition has no green") << 2 << true << qRgb(255, 180, 0);
        // clang-format on
    }
    void selectionFrame()
    {
        QFETCH(int, mode);
        QFETCH(bool, older);
        QFETCH(QRgb, corner);
        edition = older ? Edition::Tervain : Edition::Plantor;
        const QImage out = drawSelectionFrame(solid(40, 30, red), mode);
        // The result has this format even for mode 0, where no frame is drawn.
        QCOMPARE(out.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(out.size(), QSize(40, 30));
        QCOMPARE(out.pixel(1, 1), corner);
        // (38, 28) is one pixel in from the far corner, as (1, 1) is from the near one. At (6, 6)
        // the picture must show again, which bounds the thickness of the frame.
        QCOMPARE(out.pixel(38, 28), corner);
        QCOMPARE(out.pixel(20, 15), red);
        QCOMPARE(out.pixel(6, 6), red);
    }

    void slideMenuColumns()
    {
        const QString strip = save("strip.png", solid(100, 20, green));
        const QString back = save("back.png", solid(50, 20, red));
        // With direction 1 the width is the 100 given and the height is that of the background,
        // 20; the 999 has no effect. The strip covers x from 10 up to 100 - 20 = 80, not including
        // 80.
        const QImage out = renderSlideMenuImage(100, 999, 10, 20, 1, strip, back);
        QCOMPARE(out.size(), QSize(100, 20));
        QCOMPARE(out.pixel(9, 5), red);
        QCOMPARE(out.pixel(10, 5), green);
        QCOMPARE(out.pixel(79, 19), green);
        QCOMPARE(out.pixel(80, 5), qRgba(0, 0, 0, 0)); // beyond the background
        QCOMPARE(out.pixel(5, 5), red);
        // The margins 60 and 50 add up to more than the width of 100, so no strip is drawn: x = 30
        // shows the background and x = 70, past its 50 pixels, is transparent.
        const QImage alone = renderSlideMenuImage(100, 999, 60, 50, 1, strip, back);
        QCOMPARE(alone.pixel(30, 5), red);
        QCOMPARE(alone.pixel(70, 5), qRgba(0, 0, 0, 0));
    }

    void slideMenuRows()
    {
        // The strip is smaller than the preview: what it lacks keeps the background.
        const QString strip = save("strip.png", solid(10, 30, green));
        const QString back = save("back.png", solid(20, 80, red));
        // With direction 0 the height is the 50 given and the width comes from the background. The
        // strip may cover rows 5 to 39 but ends after row 29: its row 0 lies on the preview's row
        // 0, so the margin hides its first five rows instead of pushing it down.
        const QImage out = renderSlideMenuImage(999, 50, 5, 10, 0, strip, back);
        QCOMPARE(out.size(), QSize(20, 50));
        QCOMPARE(out.pixel(3, 4), red);
        QCOMPARE(out.pixel(3, 5), green);
        QCOMPARE(out.pixel(3, 29), green);
        QCOMPARE(out.pixel(3, 30), red);
        QCOMPARE(out.pixel(15, 10), red);
    }

    // A picture description of a few bytes never costs more than a screen's
    // picture: a preview side, or a picture side, past the largest panel
    // is refused before anything is decoded.
    void slideMenuPastTheLargestPanel_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QSize>("backSize");
        QTest::addColumn<QSize>("stripSize");
        QTest::addColumn<bool>("made");
        // The output would be 65535 * 1442, about 94 million pixels, from a background file that
        // the test checks to be under 200 bytes.
        QTest::newRow("65535 wide over a tall thin background") << 65535 << QSize(1, 1442) << QSize(4, 4) << false;
        QTest::newRow("background past the panel") << 100 << QSize(2049, 4) << QSize(4, 4) << false;
        QTest::newRow("strip past the panel") << 100 << QSize(4, 4) << QSize(4, 2049) << false;
        // 2048 is the largest side still accepted, and 2049 in the rows above is the first one
        // refused, for the background and the strip alike.
        QTest::newRow("the largest panel") << 2048 << QSize(2048, 2048) << QSize(4, 4) << true;
    }
    void slideMenuPastTheLargestPanel()
    {
        QFETCH(int, width);
        QFETCH(QSize, backSize);
        QFETCH(QSize, stripSize);
        QFETCH(bool, made);
        const QString back = save("back.png", solid(backSize.width(), backSize.height(), red));
        const QString strip = save("strip.png", solid(stripSize.width(), stripSize.height(), green));
        if (backSize == QSize(1, 1442))
            QVERIFY2(QFileInfo(back).size() < 200, qPrintable(QString::number(QFileInfo(back).size())));
        const QImage out = renderSlideMenuImage(uint16_t(width), 10, 0, 0, 1, strip, back);
        QCOMPARE(!out.isNull(), made);
        if (made) QCOMPARE(out.size(), QSize(width, backSize.height()));
    }

    void sliderKnob_data()
    {
        // clang-format off
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("knobLeft");
        // The bar is 100 wide and the knob 10, so the knob travels 90 pixels. A value of 20 in a
        // range of 100 gives 18, and with the bar starting at 10 the knob's left edge is at 28.
        QTest::newRow("left to right") << 0 << 100 << 20 << 0 << 28;
        // Measured from the other end: 10 + 90 - 18 = 82.
        QTest::newRow("right to left") << 0 << 100 << 20 << 1 << 82;
        QTest::newRow("value 0") << 0 << 100 << 0 << 0 << 10;
        // The minimum counts in the range, 110 - 10 = 100, but isn't taken off the value: 20 still
        // gives 18 pixels and not 9.
        QTest::newRow("value unchanged by the minimum") << 10 << 110 << 20 << 0 << 28;
        // Equal limits make a range of 0 that can't be divided by; the knob rests at the start of
        // its travel, 10 or, from right to left, 10 + 90 = 100.
        QTest::newRow("equal limits") << 5 << 5 << 3 << 0 << 10;
        QTest::newRow("equal limits, right to left") << 5 << 5 << 3 << 1 << 100;
        // clang-format on
    }
    void sliderKnob()
    {
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, value);
        QFETCH(int, direction);
        QFETCH(int, knobLeft);
        const QString g = save("g.png", solid(120, 30, red));
        const QString r = save("r.png", solid(100, 10, green));
        const QString k = save("k.png", solid(10, 20, blue));
        const QImage out = composeSliderPicture(10, 10, uint16_t(minimum), uint16_t(maximum), uint16_t(value),
                                                uint8_t(direction), k, r, g);
        QCOMPARE(out.size(), QSize(120, 30));
        // The knob is higher than the bar: centred on it, top 10 - 5.
        QCOMPARE(out.pixel(knobLeft, 5), blue);
        // The last pixel of the 10 x 20 knob, 9 right and 19 down from its corner. With the two
        // outside columns below it fixes the knob's position exactly.
        QCOMPARE(out.pixel(knobLeft + 9, 24), blue);
        QCOMPARE(out.pixel(knobLeft - 1, 5), red);
        QCOMPARE(out.pixel(knobLeft + 10, 5), red);
    }

    void verticalSlider()
    {
        const QString g = save("g.png", solid(30, 120, red));
        const QString r = save("r.png", solid(10, 100, green));
        const QString k = save("k.png", solid(20, 10, blue));
        // Direction 2 runs downwards: the knob is 10 high on a bar of 100, so its top is at 10 +
        // 18 = 28. It is centred across the bar, 10 + 5 - 10 = 5.
        const QImage out = composeSliderPicture(10, 10, 0, 100, 20, 2, k, r, g);
        QCOMPARE(out.size(), QSize(30, 120));
        QCOMPARE(out.pixel(5, 28), blue);
        QCOMPARE(out.pixel(24, 37), blue);
        QCOMPARE(out.pixel(5, 27), red);
        QCOMPARE(out.pixel(12, 50), green);
        // Direction 3 runs upwards, so the top is at 10 + 90 - 18 = 82.
        const QImage up = composeSliderPicture(10, 10, 0, 100, 20, 3, k, r, g);
        QCOMPARE(up.pixel(5, 82), blue);
    }

    void framedImage()
    {
        const QString path = save("p.png", solid(20, 20, red));
        QCOMPARE(loadFramedImage(path, 0).pixel(1, 1), red);
        const QImage framed = loadFramedImage(path, 1);
        QCOMPARE(framed.pixel(1, 1), qRgb(255, 180, 0));
        QCOMPARE(framed.pixel(10, 10), red);
        QVERIFY(loadFramedImage(dir->filePath("none.png"), 1).isNull());
    }

    // The content names the format, not the file name: a PNG called .jpg, a
    // JPEG called .png (its head alone holds the size); a file that only
    // looks like a PNG is decoded and fails.
    void sizeFromTheContentsHead()
    {
        const QString png = save("p.png", solid(6, 5, red));
        const QString asJpg = dir->filePath("p.jpg");
        QVERIFY(QFile::copy(png, asJpg));
        QCOMPARE(imageFileSize(asJpg), QSize(6, 5));
        QCOMPARE(pictureFileSize(asJpg), QSize(6, 5));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(solid(11, 7, green).save(&buffer, "JPEG"));
        const QString asPng = dir->filePath("j.png");
        // Cutting the end of the JPEG leaves its header, which is enough for the size although the
        // data is incomplete.
        QVERIFY(writeFileBytes(asPng, jpeg.left(jpeg.size() - 8)));
        QCOMPARE(imageFileSize(asPng), QSize(11, 7));
        QByteArray notPng = readFileBytes(png);
        // Breaks the fourth byte of the PNG signature, so neither the content nor the .png suffix
        // leads to a size.
        notPng[3] = 'X';
        QVERIFY(writeFileBytes(dir->filePath("x.png"), notPng));
        QCOMPARE(imageFileSize(dir->filePath("x.png")), QSize(0, 0));
        QCOMPARE(pictureFileSize(dir->filePath("x.png")), QSize(0, 0));
    }

    // In a scope a file's size, a name's match and a font listing are looked
    // up once; outside it, and on another thread, every lookup looks again.
    void lookupsKeptInAScope()
    {
        const QString path = save("Icon/a.png", solid(4, 3, red));
        QDir().mkpath(dir->filePath("FontBin"));
        QVERIFY(writeFileBytes(dir->filePath("FontBin/01_Font.bin"), "font"));
        QByteArray bytes("untouched");
        {
            // The scope needs a name to live until the end of the block; an unnamed one would end
            // with its own statement.
            const LookupScope once;
            QCOMPARE(imageFileSize(path), QSize(4, 3));
            // The match ignores case and returns the path with the name as it is on disk.
            QCOMPARE(findFileInFolder(projectDir + "Icon", "A.PNG"), path);
            QCOMPARE(listFontBinFiles(projectDir + "FontBin/"), QStringList{"01_Font.bin"});
            QCOMPARE(readKeptFileInto(bytes, projectDir + "FontBin/01_Font.bin"), 4);
            // A missing file returns -1 and leaves the bytes read before it, as the next check
            // shows.
            QCOMPARE(readKeptFileInto(bytes, projectDir + "FontBin/none.bin"), -1);
            QCOMPARE(bytes, QByteArray("font"));
            // From here the disk changes behind the kept results: a new size, a new name, a second
            // font and a longer first one. Each lookup repeated below must still give its first
            // answer.
            save("Icon/a.png", solid(9, 8, red));
            QVERIFY(QFile::rename(path, dir->filePath("Icon/b.png")));
            QVERIFY(writeFileBytes(dir->filePath("FontBin/02_Font.bin"), "more"));
            QVERIFY(writeFileBytes(dir->filePath("FontBin/01_Font.bin"), "other"));
            {
                // A nested scope shares what the outer one keeps, and its end must not drop it.
                const LookupScope inner;
                QCOMPARE(imageFileSize(path), QSize(4, 3));
            }
            QCOMPARE(imageFileSize(path), QSize(4, 3));
            QCOMPARE(findFileInFolder(projectDir + "Icon/", "A.PNG"), path);
            QCOMPARE(listFontBinFiles(projectDir + "FontBin/"), QStringList{"01_Font.bin"});
            QCOMPARE(readKeptFileInto(bytes, projectDir + "FontBin/01_Font.bin"), 4);
            QCOMPARE(bytes, QByteArray("font"));
            QSize elsewhere;
            // Joining before the comparison makes sure that the thread has written its result.
            // b.png wasn't looked up before, so this and the next lookup both read the disk.
            std::thread([&] { elsewhere = imageFileSize(dir->filePath("Icon/b.png")); }).join();
            QCOMPARE(elsewhere, QSize(9, 8));
            QCOMPARE(imageFileSize(dir->filePath("Icon/b.png")), QSize(9, 8));
        }
        // With the outer scope gone the file under the old name is missing, so its size is 0 x 0.
        QCOMPARE(imageFileSize(path), QSize(0, 0));
        QCOMPARE(findFileInFolder(projectDir + "Icon/", "A.PNG"), QString());
        QCOMPARE(listFontBinFiles(projectDir + "FontBin/"), (QStringList{"01_Font.bin", "02_Font.bin"}));
        QCOMPARE(readKeptFileInto(bytes, projectDir + "FontBin/01_Font.bin"), 5);
    }

    // A scope that keeps pictures takes them decoded ahead on several
    // threads, as loadPictureFile would decode them, with their sizes.
    void picturesDecodedAhead()
    {
        const QString a = save("a.png", solid(5, 4, red));
        const QString b = save("b.png", solid(3, 2, blue));
        const QString odd = saveOddBmp("odd.bmp");
        const QString none = dir->filePath("none.png");
        // Loaded before any scope exists, as the reference for the picture decoded ahead later.
        const QImage oddPicture = loadPictureFile(odd);
        {
            // A scope without AlsoPictures keeps no pictures, so the file overwritten after
            // decoding ahead is read anew as 1 x 1.
            const LookupScope sizes;
            decodePicturesAhead({a, b});
            save("a.png", solid(1, 1, green));
            QCOMPARE(loadPictureFile(a).size(), QSize(1, 1));
        }
        save("a.png", solid(5, 4, red));
        {
            const LookupScope once(LookupScope::AlsoPictures);
            // The list has a missing file and a repeated path on purpose; neither may upset the
            // other entries.
            decodePicturesAhead({a, b, odd, none, a});
            save("a.png", solid(1, 1, green));
            save("b.png", solid(1, 1, green));
            QVERIFY(QFile::remove(odd));
            // The loader may return another pixel format than solid() makes, and QImage treats
            // pictures of different formats as unequal, so the expected one is converted first.
            QCOMPARE(loadPictureFile(a), solid(5, 4, red).convertToFormat(loadPictureFile(a).format()));
            QCOMPARE(loadPictureFile(b).size(), QSize(3, 2));
            QCOMPARE(loadPictureFile(b).pixel(0, 0), blue);
            // The file is already deleted, so this picture can only come from what the scope
            // keeps.
            QCOMPARE(loadPictureFile(odd), oddPicture);
            QVERIFY(loadPictureFile(none).isNull());
            QCOMPARE(imageFileSize(a), QSize(5, 4));
            QCOMPARE(pictureFileSize(b), QSize(3, 2));
            // Qt's loader does not read the odd bitmap: its size is looked up.
            QCOMPARE(pictureFileSize(odd), QSize(2, 1));
            QCOMPARE(imageFileSize(odd), QSize(0, 0));
        }
        // After the scope the disk counts again: the overwritten picture is 1 x 1 and the deleted
        // one is null.
        QCOMPARE(loadPictureFile(a).size(), QSize(1, 1));
        QVERIFY(loadPictureFile(odd).isNull());
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
