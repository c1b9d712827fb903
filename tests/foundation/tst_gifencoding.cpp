/*
 * Turns animated GIFs into one binary block and checks it: a table of 16-byte entries, one per
 * frame, followed by the frames' pixels. A test writes a GIF into the temporary folder, calls
 * encodeGifFile or encodeGifFileAt, and compares the returned count, pictureBufferLength and the
 * .bin beside the GIF. Expected pixels come from running a still-picture encoder on the same
 * QImage, which overwrites the shared pictureBuffer, so the .bin is read first. The temporary
 * folder belongs to the test object and lasts for the whole run, so files of earlier tests are
 * still there.
 */
#include "foundation/common/binio.h"
#include "foundation/foundationstate.h"
#include "foundation/gifencoding.h"
#include "foundation/pictureencoding.h"
#include "foundation/pixelwriters.h"
#include "project/projectstate.h"
#include "support/filebytes.h"
#include "support/gifwriter.h"
#include "support/picturestate.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Short name for the rows of boundary_data, which write addresses as distances from it.
constexpr uint32_t B = gifFlashBoundary;

// Fills the picture with random picks from four opaque shades. The same size, colour and seed give
// the same picture again, so a failure can be repeated.
QImage frameOf(int w, int h, QRgb colour, int seed)
{
    QImage image(w, h, QImage::Format_ARGB32);
    QRandomGenerator rng{quint32(seed)};
    // Few colours, so the whole animation fits one GIF colour table.
    const QRgb shades[4] = {colour, qRgb(10, 20, 30), qRgb(200, 100, 0), qRgb(0, 128, 255)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, shades[rng.bounded(4)]);
    return image;
}

// Gives an empty array for a file that can't be opened, so a caller that expects size 0 accepts a
// missing file as well as an empty one.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One table entry widened to 32-bit numbers; zero1 and zero2 are the two halves of bytes 4 to 7.
struct Entry {
    uint32_t address, width, height, length, format, zero1, zero2;
};
// Decodes the 16 bytes at offset, little endian: address at 0, width at 8, height at 10, a 24-bit
// length at 12 to 14 and the format at 15. Nothing checks the range, so the caller must know that
// bin holds offset + 16 bytes.
Entry entryAt(const QByteArray &bin, int offset)
{
    const auto *p = reinterpret_cast<const uint8_t *>(bin.constData()) + offset;
    // The values follow the member order of Entry, not the byte order: bytes 4 and 6 are read last
    // because zero1 and zero2 are declared last.
    return {
        getLE32(p), getLE16(p + 8), getLE16(p + 10), uint32_t(p[12]) | (uint32_t(p[13]) << 8) | (uint32_t(p[14]) << 16),
        p[15],      getLE16(p + 4), getLE16(p + 6)};
}

} // namespace

class TestGifEncoding : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Source pictures of the GIF written last by threeFrames or by a test that fills this itself,
    // kept so that the block can be compared with them.
    QVector<QImage> frames;

    // Makes the folders in name first, so "a.gif.d/anim.gif" works in a fresh folder. The QFile
    // closes on return, which puts the bytes on disk before an encoder opens the path. Returns a
    // null string if the file can't be opened.
    QString writeGif(const QString &name, const QVector<QImage> &images)
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return QString();
        f.write(makeGif89a(images));
        return path;
    }

    // Three opaque 10 x 10 frames.
    QString threeFrames(const QString &name = "anim.gif")
    {
        // Colour and seed differ for each frame, so frames stored in the wrong order would not
        // compare equal.
        frames = {frameOf(10, 10, qRgb(255, 0, 0), 1), frameOf(10, 10, qRgb(0, 255, 0), 2),
                  frameOf(10, 10, qRgb(0, 0, 255), 3)};
        return writeGif(name, frames);
    }

private slots:
    // Qt Test runs this before each test function and again for each data row. The tests set
    // globals such as screenRotation and padRowsToFour and do not put them back themselves.
    void init() { resetPictureState(); }

    void framesAndTable()
    {
        const uint32_t S = 0x120000;
        const QString path = threeFrames();
        QCOMPARE(encodeGifFile(S, path, 0), 3);
        // Three entries of 16 bytes and three frames of 10 * 10 * 2 bytes: 48 + 600 = 648.
        QCOMPARE(pictureBufferLength, 648);
        const QByteArray bin = fileBytes(dir.filePath("anim.bin"));
        QCOMPARE(bin.size(), 648);
        // The .tmp working file must be gone once the block is written.
        QVERIFY(!QFile::exists(dir.filePath("anim.tmp")));
        for (int i = 0; i < 3; ++i) {
            const Entry e = entryAt(bin, 16 * i);
            // Addresses count from the start of the block, past the table: frame 2 lies at S + 48
            // + 400.
            QCOMPARE(e.address, S + 48 + 200 * uint32_t(i));
            QCOMPARE(e.length, 200u);
            QCOMPARE(e.width, 10u);
            QCOMPARE(e.height, 10u);
            QCOMPARE(e.format, 0u);
            // Both halves are 16-bit values in 32-bit numbers, so the sum can't wrap and is 0 only
            // when both are 0.
            QCOMPARE(e.zero1 + e.zero2, 0u);
            // Encoding the frame on its own gives the expected bytes; bin came from the file and
            // is not touched by this.
            encodePixels16(frames[i], 0);
            QCOMPARE(bin.mid(48 + 200 * i, 200), pictureBuffer.left(pictureBufferLength));
        }
    }

    // A 10 x 10 frame takes 200, 300 or 400 bytes at two, three or four bytes a pixel. A
    // frameLength of 0 marks a code that the called function must answer with no frames.
    void frameForms_data()
    {
        // clang-format off
        QTest::addColumn<bool>("at");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("rgb888");
        QTest::addColumn<int>("pad");
        QTest::addColumn<int>("frameLength");
        QTest::addColumn<int>("format");
        // Padding rounds the row up in pixels, not bytes: 10 become 12, so a row takes 24 bytes
        // and ten rows take 240. The 20 bytes of a plain row would already divide by four.
        QTest::newRow("RGB565 padded rows") << false << 0 << 0 << 1 << 240 << 0;
        // With rgb888Interface set, code 1 takes three bytes a pixel, while code 2 in the next row
        // stays at two.
        QTest::newRow("RGB888") << false << 1 << 1 << 0 << 300 << 1;
        QTest::newRow("RGB888 aRGB4444 is 16-bit") << false << 2 << 1 << 0 << 200 << 2;
        QTest::newRow("aRGB8565") << false << 8 << 0 << 0 << 300 << 8;
        QTest::newRow("ARGB8888") << false << 6 << 0 << 0 << 400 << 6;
        // Code 32 leaves the choice to the encoder; the table then holds the format that was
        // chosen, not 32.
        QTest::newRow("automatic opaque") << false << 32 << 0 << 0 << 200 << 0;
        QTest::newRow("code 7 stores nothing") << false << 7 << 0 << 0 << 0 << 0;
        QTest::newRow("code 9 stores nothing") << false << 9 << 0 << 0 << 0 << 0;
        // The two functions number this form differently: encodeGifFile takes 8, encodeGifFileAt
        // takes 7. The table byte is 8 for both.
        QTest::newRow("at: code 7 is aRGB8565 marked 8") << true << 7 << 0 << 0 << 300 << 8;
        QTest::newRow("at: code 8 stores nothing") << true << 8 << 0 << 0 << 0 << 0;
        QTest::newRow("at: code 9 stores nothing") << true << 9 << 0 << 0 << 0 << 0;
        QTest::newRow("at: RGB565") << true << 0 << 0 << 0 << 200 << 0;
        // clang-format on
    }
    void frameForms()
    {
        QFETCH(bool, at);
        QFETCH(int, code);
        QFETCH(int, rgb888);
        QFETCH(int, pad);
        QFETCH(int, frameLength);
        QFETCH(int, format);
        rgb888Interface = uint8_t(rgb888);
        padRowsToFour = uint8_t(pad);
        const QString path = threeFrames();
        // Both functions write to the same .bin name, so the checks below serve either one.
        const int n = at ? encodeGifFileAt(0x1000, path, code) : encodeGifFile(0x1000, path, code);
        const QByteArray bin = fileBytes(dir.filePath("anim.bin"));
        // An empty block has no table, so the test must return before entryAt reads from it.
        if (frameLength == 0) {
            QCOMPARE(n, 0);
            QCOMPARE(pictureBufferLength, 0);
            QCOMPARE(bin.size(), 0);
            return;
        }
        QCOMPARE(n, 3);
        // The padded row gives 48 + 3 * 240 = 768.
        QCOMPARE(pictureBufferLength, 48 + 3 * frameLength);
        QCOMPARE(bin.size(), pictureBufferLength);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(int(entryAt(bin, 16 * i).length), frameLength);
            QCOMPARE(int(entryAt(bin, 16 * i).format), format);
        }
    }

    // A quarter turn swaps the sides: frames of 20 x 10 are listed as 10 wide and 20 high. The
    // order of the pixels must match a picture that is turned first and encoded afterwards.
    void turnedFrames()
    {
        screenRotation = 1;
        frames = {frameOf(20, 10, qRgb(1, 2, 3), 4), frameOf(20, 10, qRgb(4, 5, 6), 5)};
        const QString path = writeGif("wide.gif", frames);
        QCOMPARE(encodeGifFile(0, path, 6), 2);
        const QByteArray bin = fileBytes(dir.filePath("wide.bin"));
        QCOMPARE(entryAt(bin, 0).width, 10u);
        QCOMPARE(entryAt(bin, 0).height, 20u);
        encodeArgb8888(rotatePictureForScreen(frames[1], 1));
        // Two entries take 32 bytes and frame 0 takes 10 * 20 * 4 = 800, so frame 1 starts at 832.
        QCOMPARE(bin.mid(32 + 800, 800), pictureBuffer.left(pictureBufferLength));
    }

    // The automatic choice looks at frame 0 only.
    void automaticByFirstFrame_data()
    {
        // clang-format off
        QTest::addColumn<bool>("firstTransparent");
        QTest::addColumn<int>("format");
        QTest::newRow("opaque first, transparent later") << false << 0;
        QTest::newRow("transparent first") << true << 2;
        // clang-format on
    }
    void automaticByFirstFrame()
    {
        QFETCH(bool, firstTransparent);
        QFETCH(int, format);
        QImage opaque = frameOf(10, 10, qRgb(9, 9, 9), 6);
        QImage holed = opaque;
        // One fully transparent pixel among the hundred is enough to turn the choice from format 0
        // to format 2.
        holed.setPixel(3, 3, 0x00000000);
        const QString path =
            writeGif("auto.gif", firstTransparent ? QVector<QImage>{holed, opaque} : QVector<QImage>{opaque, holed});
        QCOMPARE(encodeGifFile(0, path, 32), 2);
        const QByteArray bin = fileBytes(dir.filePath("auto.bin"));
        QCOMPARE(int(entryAt(bin, 0).format), format);
        // Frame 1 takes over the format of frame 0, although on its own it would have led to the
        // other one.
        QCOMPARE(int(entryAt(bin, 16).format), format);
    }

    // Two 200-byte frames near the boundary (table 32 bytes).
    void boundary_data()
    {
        // clang-format off
        QTest::addColumn<uint>("start");
        QTest::addColumn<int>("code");
        QTest::addColumn<uint>("frame0");
        QTest::addColumn<uint>("frame1");
        QTest::addColumn<int>("tableFiller");
        QTest::addColumn<int>("frameFiller"); // before frame 1
        QTest::addColumn<int>("total");
        // The table fills B - 256 to B - 224 and frame 0 ends at B - 24. Frame 1 would reach B +
        // 176, so 24 filler bytes move it to B: 32 + 200 + 24 + 200 = 456.
        QTest::newRow("frame 1 moves") << B - 256 << 0 << B - 224 << B << 0 << 24 << 456;
        // The 32-byte table would lie across B, so 8 filler bytes come before it and the whole
        // block shifts: 8 + 432 = 440.
        QTest::newRow("table moves") << B - 8 << 0 << B + 32 << B + 232 << 8 << 0 << 440;
        // B - 232 + 32 + 200 is exactly B. Ending on the boundary is not crossing it, so nothing
        // moves.
        QTest::newRow("frame ends at B") << B - 232 << 0 << B - 200 << B << 0 << 0 << 432;
        QTest::newRow("table ends at B") << B - 32 << 0 << B << B + 200 << 0 << 0 << 432;
        QTest::newRow("after B") << B + 4 << 0 << B + 36 << B + 236 << 0 << 0 << 432;
        // Frame 0 runs from B - 224 to B + 176, straight across B, and stays there: frames of code
        // 6 are not moved.
        QTest::newRow("ARGB8888 unchecked") << B - 256 << 6 << B - 224 << B + 176 << 0 << 0 << 832;
        // clang-format on
    }
    void boundary()
    {
        QFETCH(uint, start);
        QFETCH(int, code);
        QFETCH(uint, frame0);
        QFETCH(uint, frame1);
        QFETCH(int, tableFiller);
        QFETCH(int, frameFiller);
        QFETCH(int, total);
        frames = {frameOf(10, 10, qRgb(255, 0, 0), 7), frameOf(10, 10, qRgb(0, 255, 0), 8)};
        const QString path = writeGif("edge.gif", frames);
        uint32_t tableAddress = 0;
        // UINT64_MAX puts no limit on the room, so only the boundary shapes the block.
        // tableAddress returns where the table went, which differs from start when filler comes
        // first.
        QCOMPARE(encodeGifFileAt(start, path, code, UINT64_MAX, &tableAddress), 2);
        QCOMPARE(pictureBufferLength, total);
        QCOMPARE(tableAddress, start + uint(tableFiller));
        const QByteArray bin = fileBytes(dir.filePath("edge.bin"));
        QCOMPARE(bin.size(), total);
        // Filler bytes are 0xFF; with a tableFiller of 0 this compares two empty arrays.
        QCOMPARE(bin.left(tableFiller), QByteArray(tableFiller, char(0xFF)));
        const Entry e0 = entryAt(bin, tableFiller), e1 = entryAt(bin, tableFiller + 16);
        QCOMPARE(e0.address, frame0);
        QCOMPARE(e1.address, frame1);
        const int frameLength = code == 6 ? 400 : 200;
        QCOMPARE(int(e1.length), frameLength);
        // Each entry's address is where its bytes lie in the block.
        const int f1 = tableFiller + 32 + frameLength + frameFiller;
        QCOMPARE(bin.mid(f1 - frameFiller, frameFiller), QByteArray(frameFiller, char(0xFF)));
        // The distance between the addresses must equal the distance within the block. For "frame
        // 1 moves", f1 is 32 + 200 + 24 = 256, and 256 - 32 = 224 is also B - (B - 224).
        QCOMPARE(qint64(e1.address) - qint64(e0.address), qint64(f1 - tableFiller - 32));
        encodePixels16(frames[1], 0);
        // The expected bytes are 16-bit pixels, so they fit only the rows with code 0.
        if (code == 0) QCOMPARE(bin.mid(f1, 200), pictureBuffer.left(pictureBufferLength));
        // The plain encoder knows no boundary.
        QCOMPARE(encodeGifFile(start, path, code), 2);
        // No filler, whatever the start address: 432 bytes for code 0 and 832 for code 6.
        QCOMPARE(pictureBufferLength, 32 + 2 * frameLength);
    }

    // Only a .gif at the very end of the name is replaced, in upper or lower case; any other name
    // gets the new suffix added. So "a/anim.bin" becomes "a/anim.bin.bin" and can't be the source
    // itself.
    void workingPath_data()
    {
        // clang-format off
        QTest::addColumn<QString>("gif");
        QTest::addColumn<QString>("bin");
        QTest::newRow("lower case") << "a/b/x.gif" << "a/b/x.bin";
        QTest::newRow("upper case") << "a/X.GIF" << "a/X.bin";
        QTest::newRow("folder named .gif") << "a.gif.d/anim.gif" << "a.gif.d/anim.bin";
        QTest::newRow("inner .gif") << "a/x.gif.gif" << "a/x.gif.bin";
        QTest::newRow("no suffix") << "a/anim" << "a/anim.bin";
        QTest::newRow("other suffix") << "a/anim.bin" << "a/anim.bin.bin";
        // clang-format on
    }
    void workingPath()
    {
        QFETCH(QString, gif);
        QFETCH(QString, bin);
        QCOMPARE(gifWorkingPath(gif, ".bin"), bin);
        QVERIFY(gifWorkingPath(gif, ".tmp") != gif);
    }

    // The user's GIF is never written to.
    void sourceUntouched_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("bin");
        QTest::newRow("upper case") << "X.GIF" << "X.bin";
        QTest::newRow("in a .gif folder") << "a.gif.d/anim.gif" << "a.gif.d/anim.bin";
        QTest::newRow("no suffix") << "plain" << "plain.bin";
        // clang-format on
    }
    void sourceUntouched()
    {
        QFETCH(QString, name);
        QFETCH(QString, bin);
        const QString path = threeFrames(name);
        // Taken before the encoder runs, as the reference for the comparison afterwards.
        const QByteArray before = fileBytes(path);
        QCOMPARE(encodeGifFile(0, path, 0), 3);
        QCOMPARE(fileBytes(path), before);
        // A whole block under the other name shows that the output went to a file of its own.
        QCOMPARE(fileBytes(dir.filePath(bin)).size(), 648);
    }

    void unreadableGif()
    {
        const QString path = dir.filePath("bad.gif");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("GIF89a but nothing more");
        f.close();
        // A leftover length that no result here has, so the 0 below must have been set by the
        // encoder.
        pictureBufferLength = 77;
        QCOMPARE(encodeGifFile(0, path, 0), 0);
        QCOMPARE(pictureBufferLength, 0);
        QCOMPARE(fileBytes(dir.filePath("bad.bin")).size(), 0);
        // A file that doesn't exist gives the same answer as one that can't be decoded: no frames
        // and no error code.
        QCOMPARE(encodeGifFileAt(0, dir.filePath("missing.gif"), 0), 0);
        QCOMPARE(pictureBufferLength, 0);
    }

    // A GIF cut inside a frame, which Qt would show half drawn, is
    // unreadable as a whole; one that lacks only its trailer is whole.
    void cutGif_data()
    {
        // The number of bytes taken off the end of the file.
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("frames");
        // The GIF trailer is a single byte, so cutting one byte leaves all three frames complete.
        QTest::newRow("without its trailer") << 1 << 3;
        QTest::newRow("inside the last frame") << 12 << 0;
    }
    void cutGif()
    {
        QFETCH(int, cut);
        // This local hides the member of the same name; threeFrames still fills the member.
        QFETCH(int, frames);
        const QString path = threeFrames();
        const QByteArray whole = fileBytes(path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(whole.left(whole.size() - cut));
        f.close();
        // Starts as the opposite of the expected answer, so the encoder has to set it in both
        // rows. With 3 frames expected it starts true and must come back false.
        bool unreadable = frames != 0;
        QCOMPARE(encodeGifFile(0, path, 0, UINT64_MAX, &unreadable), frames);
        QCOMPARE(unreadable, frames == 0);
    }

    // Qt paints every frame on the logical screen, allocated before the
    // first pixel: a screen of gigabytes in a small file stores no frame.
    void screenBeyondAnyPicture()
    {
        const QString path = dir.filePath("screen.gif");
        QByteArray gif = makeGif89a({frameOf(4, 3, qRgb(255, 0, 0), 1), frameOf(4, 3, qRgb(0, 0, 255), 2)});
        // A GIF keeps its screen width in bytes 6 and 7 and its height in bytes 8 and 9, little
        // endian. 0x2001 by 0x2000 is 8193 x 8192, one column more than a square of 8192, while
        // the frames stay 4 x 3.
        putLE16(reinterpret_cast<uint8_t *>(gif.data()) + 6, 0x2001);
        putLE16(reinterpret_cast<uint8_t *>(gif.data()) + 8, 0x2000);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(gif);
        f.close();
        pictureBufferLength = 77;
        QCOMPARE(encodeGifFile(0, path, 0), 0);
        QCOMPARE(pictureBufferLength, 0);
        QCOMPARE(fileBytes(dir.filePath("screen.bin")).size(), 0);
        QCOMPARE(encodeGifFileAt(0, path, 10), 0);
        // The frames' own size is no way round it.
        putLE16(reinterpret_cast<uint8_t *>(gif.data()) + 6, 4);
        putLE16(reinterpret_cast<uint8_t *>(gif.data()) + 8, 3);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(gif);
        f.close();
        // Only the four size bytes were put back, so the screen size alone caused the refusal
        // above.
        QCOMPARE(encodeGifFile(0, path, 0), 2);
    }

    // The file's own head is judged before Qt's reader, which goes by the
    // name, is asked anything; a refused file has no frames and is named in
    // the log.
    void refusedHead_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("gif");
        QTest::addColumn<QString>("logLine");
        const QByteArray valid = makeGif89a({frameOf(4, 3, qRgb(255, 0, 0), 1)});
        QByteArray other = valid;
        // The file still ends in .gif and the rest is valid, so only a look at the signature can
        // refuse it.
        other[0] = 'X';
        QTest::newRow("other signature") << other << "Not a GIF file: ";
        // The GIF head is 13 bytes long; this is one byte short.
        QTest::newRow("shorter than its head") << valid.left(12) << "Not a GIF file: ";
        QByteArray zero = valid;
        putLE16(reinterpret_cast<uint8_t *>(zero.data()) + 6, 0);
        // 13 bytes of head, 256 colours of 3 bytes and 8 more bytes end at 789, right before the
        // first frame's descriptor. With zero width and no frame there is no extent to fall back
        // on.
        QTest::newRow("zero width, no frame") << zero.left(13 + 768 + 8) << "GIF screen size out of range: ";
        QByteArray wide = zero;
        // The left offset 0xF000 plus the frame's width of 4 gives an extent of 61444, and the
        // height below makes it 4096, about 251 million pixels. A zero width must not lead round
        // the size limit.
        putLE16(reinterpret_cast<uint8_t *>(wide.data()) + 13 + 768 + 8 + 1, 0xF000); // first frame's left
        putLE16(reinterpret_cast<uint8_t *>(wide.data()) + 8, 0x1000);
        QTest::newRow("zero width, frame far right") << wide << "GIF screen size out of range: ";
        // clang-format on
    }
    void refusedHead()
    {
        QFETCH(QByteArray, gif);
        QFETCH(QString, logLine);
        const QString path = dir.filePath("head.gif");
        QVERIFY(writeFileBytes(path, gif));
        // Created before the encoder runs, so that it catches the line written there.
        LogCapture log;
        pictureBufferLength = 77;
        QCOMPARE(encodeGifFile(0, path, 0), 0);
        QCOMPARE(pictureBufferLength, 0);
        // Exactly one line is expected, so a second message from further on would fail too.
        QCOMPARE(log.lines, QStringList{logLine + path});
    }

    // Where the screen has a zero side, Qt paints on the first frame's extent.
    void acceptedHead_data()
    {
        // clang-format off
        QTest::addColumn<int>("offset");
        QTest::newRow("zero width") << 6;
        QTest::newRow("zero height") << 8;
        QTest::newRow("GIF87a, whole screen") << 4;
        // clang-format on
    }
    void acceptedHead()
    {
        QFETCH(int, offset);
        QByteArray gif = makeGif89a({frameOf(4, 3, qRgb(255, 0, 0), 1), frameOf(4, 3, qRgb(0, 0, 255), 2)});
        if (offset == 4) gif[4] = '7';
        else putLE16(reinterpret_cast<uint8_t *>(gif.data()) + offset, 0);
        const QString path = dir.filePath("zero.gif");
        QVERIFY(writeFileBytes(path, gif));
        LogCapture log;
        QCOMPARE(encodeGifFile(0, path, 0), 2);
        // Two entries and two frames of 4 x 3 pixels at two bytes: 32 + 48 = 80.
        QCOMPARE(pictureBufferLength, 32 + 2 * 4 * 3 * 2);
        const QByteArray bin = fileBytes(dir.filePath("zero.bin"));
        QCOMPARE(entryAt(bin, 0).width, 4u);
        QCOMPARE(entryAt(bin, 0).height, 3u);
        QVERIFY(log.lines.isEmpty());
    }

    // A .bin that cannot be written is an error, not a short .bin.
    void writeFailure()
    {
        const QString path = threeFrames("w.gif");
        QVERIFY(QDir(dir.path()).mkpath("w.bin")); // a folder where the file must go
        // The result must differ from the 0 for an unreadable GIF, so a caller can tell a bad
        // source from a failed write.
        QCOMPARE(encodeGifFile(0, path, 0), int(GifWriteFailed));
        QCOMPARE(pictureBufferLength, 0);
        QCOMPARE(encodeGifFileAt(0, path, 0), int(GifWriteFailed));
        // rmdir removes only an empty folder, so this also shows that nothing was written into it.
        QVERIFY(QDir(dir.path()).rmdir("w.bin"));
        // The pattern w.bin* also finds working files whose names start with the target's.
        QCOMPARE(QDir(dir.path()).entryList({"w.bin*", "w.tmp"}, QDir::Files), QStringList());
    }

    // The block is held to the room it is given, to the byte; a refused
    // block leaves the .bin that was there.
    void room_data()
    {
        // clang-format off
        QTest::addColumn<bool>("at");
        QTest::addColumn<qulonglong>("room");
        QTest::addColumn<int>("result");
        QTest::newRow("exactly") << false << 648ull << 3;
        QTest::newRow("a byte short") << false << 647ull << int(GifPastRoom);
        QTest::newRow("the table only") << false << 48ull << int(GifPastRoom);
        QTest::newRow("less than the table") << false << 47ull << int(GifPastRoom);
        QTest::newRow("at: exactly") << true << 648ull << 3;
        QTest::newRow("at: a byte short") << true << 647ull << int(GifPastRoom);
        // clang-format on
    }
    void room()
    {
        QFETCH(bool, at);
        QFETCH(qulonglong, room);
        QFETCH(int, result);
        const QString path = threeFrames();
        const QString bin = dir.filePath("anim.bin");
        // Seven bytes, so a size of 7 afterwards means that the old file is still there.
        QVERIFY(writeFileBytes(bin, "earlier"));
        QCOMPARE(at ? encodeGifFileAt(0x1000, path, 0, room) : encodeGifFile(0x1000, path, 0, room), result);
        QCOMPARE(fileBytes(bin).size(), result > 0 ? 648 : 7);
        QCOMPARE(pictureBufferLength, result > 0 ? 648 : 0);
        // Refused or not, no working file may stay. The pattern covers the whole folder, so no
        // other test may leave further files starting with anim.
        QCOMPARE(QDir(dir.path()).entryList({"anim*"}, QDir::Files), (QStringList{"anim.bin", "anim.gif"}));
    }

    // 140 one-pixel frames on a 2800 x 2800 screen: every frame decodes to
    // the whole screen, 15 MB each. The first frame past the room stops the
    // GIF before it is decoded, and nothing past the room is written.
    void hugeAnimationStopsAtRoom()
    {
        const QByteArray gif = makeOnePixelFramesGif(2800, 2800, 140);
        const QString path = dir.filePath("huge.gif");
        QVERIFY(writeFileBytes(path, gif));
        // 20,971,520 bytes. The table of 140 entries takes 2,240 and a 16-bit frame 15,680,000, so
        // the first frame fits and the second does not.
        const uint64_t room = 20u << 20;
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(encodeGifFile(0, path, 0, room), int(GifPastRoom));
        // The time limit guards the early stop; going through all 140 frames is what it is meant
        // to catch.
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(QDir(dir.path()).entryList({"huge*"}, QDir::Files), QStringList{"huge.gif"});
        // Looks at the buffer itself, not pictureBufferLength: the bytes must be given up too.
        QCOMPARE(pictureBuffer.size(), 0);
    }
};

// QImage needs no GUI application, so the guiless main will do. The moc file is included below
// because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestGifEncoding)
#include "tst_gifencoding.moc"
