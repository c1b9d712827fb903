#include "flashbuild/buildstate.h"
#include "flashbuild/imagesink.h"
#include "flashbuild/infolog.h"
#include "flashbuild/regions.h"
#include "foundation/common/binio.h"
#include "foundation/gifencoding.h"
#include "project/projectstate.h"
#include "support/cputime.h"
#include "support/filebytes.h"
#include "support/gifwriter.h"
#include "support/logcapture.h"
#include "support/picturestate.h"
#include "support/projectfolder.h"
#include "widgets/images/gif.h"

#include <QDir>
#include <QElapsedTimer>
#include <QtTest>

namespace {

uint32_t word(const QByteArray &bytes, int offset)
{
    return getLE32(reinterpret_cast<const uint8_t *>(bytes.constData()) + offset);
}

QByteArray gifOf(int frames, int w = 4, int h = 3)
{
    QVector<QImage> images;
    for (int i = 0; i < frames; ++i) {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(qRgb(40 * i, 255 - 40 * i, 8));
        images << image;
    }
    return makeGif89a(images);
}

QString gifLine(int slot, const QString &gifName, const QString &format = QStringLiteral("RGB565"))
{
    GifRecord r;
    r.slot = uint16_t(slot);
    r.objectName = QStringLiteral("gif_") + QString::number(slot);
    r.name = r.objectName;
    r.gifName = gifName;
    r.dataFormat = format;
    return gif_ToCfgLine(r);
}

QStringList infoLines()
{
    QStringList lines = QString::fromUtf8(readFileBytes(projectDir + "Info/Gif.txt")).split("\r\n");
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// A frame block's length as the encoder makes it for frames of w x h in RGB565.
uint32_t blockLength(int frames, int w = 4, int h = 3)
{
    return uint32_t(frames) * (16u + 2u * uint32_t(w * h));
}

} // namespace

class TestGifRegion : public QObject {
    Q_OBJECT

    std::unique_ptr<ProjectFolder> folder;
    std::unique_ptr<LogCapture> log;
    RegionBuffer out; // what the region builder put in

    void write(const QString &name, const QByteArray &bytes) { folder->writeFile(name, bytes); }
    void page(const QStringList &lines, const QString &name = QStringLiteral("Page0000"))
    {
        folder->writePage(name, QStringList{"Page:x;"} + lines);
    }
    QByteArray region() const { return out.bytes; }

private slots:
    void init()
    {
        folder.reset(new ProjectFolder);
        projectDir = folder->path();
        QDir(projectDir).mkdir("Plugin");
        sectionDirectory = SectionDirectory{};
        out.bytes.clear();
        compileErrorLog.clear();
        buildErrorCount = 0;
        buildSettings = ProjectSettings();
        resetPictureState();
        log.reset(new LogCapture);
    }
    void cleanup()
    {
        log.reset();
        folder.reset();
    }

    // Nothing numbered in the Gif folder: entry 5 alone; no file, no check,
    // no listing.
    void noGifs_data()
    {
        // clang-format off
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<uint>("start");
        QTest::newRow("no folder") << QStringList() << 1000u;
        QTest::newRow("only logo.gif, odd start") << QStringList{"logo.gif"} << 1001u;
        QTest::newRow("a number too long") << QStringList{"00012.gif"} << 1000u;
        // clang-format on
    }
    void noGifs()
    {
        QFETCH(QStringList, files);
        QFETCH(uint, start);
        for (const QString &f : files) write("Gif/" + f, gifOf(2));
        write("Info/Gif.txt", "earlier\r\n");
        page({gifLine(0, "0012_x.gif")});
        QCOMPARE(buildGifRegion(start, {"Page0000"}, out), -1);
        QCOMPARE(sectionDirectory[5].address, start + (start & 1));
        QCOMPARE(sectionDirectory[5].count, 0u);
        QVERIFY(out.bytes.isEmpty());
        QCOMPARE(log->lines, QStringList{QString()});
        QCOMPARE(infoLines(), QStringList{"earlier"});
    }

    // 0000 (3 frames) and 0002 (2 frames): the table, the blocks behind it
    // in id order, and the listing.
    void table_data()
    {
        // clang-format off
        QTest::addColumn<uint>("start");
        QTest::addColumn<bool>("secondUsed");
        QTest::addColumn<QString>("last"); // a file listed last
        QTest::newRow("both used") << 0x1000u << true << QString();
        QTest::newRow("0002 unused") << 0x1000u << false << QString();
        QTest::newRow("odd start") << 0x1001u << true << QString();
        QTest::newRow("logo.gif listed last") << 0x1000u << true << "logo.gif";
        // clang-format on
    }
    void table()
    {
        QFETCH(uint, start);
        QFETCH(bool, secondUsed);
        QFETCH(QString, last);
        write("Gif/0000.gif", gifOf(3));
        write("Gif/0002_b.gif", gifOf(2));
        if (!last.isEmpty()) write("Gif/" + last, gifOf(1));
        QStringList lines{gifLine(0, "0000.gif")};
        if (secondUsed) lines << gifLine(1, "0002_b.gif", "aRGB4444");
        page(lines);

        const uint32_t a = start & 1, s = start + a;
        const uint32_t l0 = blockLength(3), l2 = secondUsed ? blockLength(2) : 0;
        const int size = int(a + 24 + l0 + l2);
        QCOMPARE(buildGifRegion(start, {"Page0000"}, out), size);
        QCOMPARE(buildErrorCount, 0);
        QCOMPARE(sectionDirectory[5].address, s);
        QCOMPARE(sectionDirectory[5].count, 3u);
        const QByteArray bytes = region();
        QCOMPARE(bytes.size(), size);
        if (a) QCOMPARE(uint8_t(bytes[0]), uint8_t(0xFF));
        const QByteArray t = bytes.mid(int(a));
        QCOMPARE(word(t, 0), s + 24);
        QCOMPARE(word(t, 4), 3u);
        QCOMPARE(word(t, 8), s + 24 + l0);
        QCOMPARE(word(t, 12), 0u);
        QCOMPARE(word(t, 16), s + 24 + l0);
        QCOMPARE(word(t, 20), secondUsed ? 2u : 0u);
        // Each block's frame table points into itself, frame after frame.
        for (int k = 0; k < 3; ++k) QCOMPARE(word(t, 24 + 16 * k), s + 24 + 48 + 24 * uint32_t(k));
        if (secondUsed) {
            QCOMPARE(word(t, int(24 + l0)), s + 24 + l0 + 32);
            QCOMPARE(uint8_t(t[int(24 + l0 + 15)]), uint8_t(2)); // its widget's format
        }
        QCOMPARE(infoLines(),
                 QStringList({QString("Gif0 bin_Addr:%1 frame_num:3").arg(s + 24),
                              QString("Gif1 bin_Addr:%1 frame_num:0").arg(s + 24 + l0),
                              QString("Gif2 bin_Addr:%1 frame_num:%2").arg(s + 24 + l0).arg(secondUsed ? 2 : 0)}));
        QStringList expected{QString(), "Gif_Number: 3", "Scan gif: 0000.gif ..."};
        if (secondUsed) expected << "Scan gif: 0002_b.gif ...";
        expected << "Gif number:3"
                 << "Make Gif_all.bin";
        QCOMPARE(log->lines, expected);
    }

    // The file of an id is the first listed one with its four digits, in
    // both passes; subfolders are listed, and a name with more dots gives
    // its block the encoder's own name.
    void filesOfIds()
    {
        write("Gif/0000_a.gif", gifOf(1));
        write("Gif/0000_b.gif", gifOf(4));
        write("Gif/0001.big.GIF", gifOf(2));
        write("Gif/0002/fire.gif", gifOf(3));
        page({gifLine(0, "0000_b.gif"), gifLine(1, "0001.big.GIF"), gifLine(2, "0002.gif")});
        const GifFileList files = gifFilesById(projectDir + "Gif/");
        QCOMPARE(files.fileOfId, (QVector<QString>{"0000_a.gif", "0001.big.GIF", "0002/fire.gif"}));
        const uint32_t s = 0x2000;
        QCOMPARE(buildGifRegion(s, {"Page0000"}, out), int(24 + blockLength(1) + blockLength(2) + blockLength(3)));
        const QByteArray t = region();
        QCOMPARE(word(t, 4), 1u);
        QCOMPARE(word(t, 12), 2u);
        QCOMPARE(word(t, 16), s + 24 + blockLength(1) + blockLength(2));
        QCOMPARE(word(t, 20), 3u);
        QCOMPARE(buildErrorCount, 0);
    }

    // What the check marks and says, pages and lines in order.
    void check_data()
    {
        // clang-format off
        QTest::addColumn<QStringList>("page0");
        QTest::addColumn<QStringList>("page1");
        QTest::addColumn<QByteArray>("marks");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("past the highest file")
            << QStringList{gifLine(3, "0012_x.gif")} << QStringList()
            << QByteArray(3, '\0') << QStringList{"Page0: gif_3:0012_Gifxxx isn't in the Gif folder"};
        QTest::newRow("one GIF, two formats: the last met")
            << QStringList{gifLine(0, "0001.gif", "aRGB4444")} << QStringList{gifLine(1, "0001_y.gif", "RGB565")}
            << QByteArray("\x00\x80\x00", 3) << QStringList();
        QTest::newRow("an unknown format")
            << QStringList{gifLine(0, "0002.gif", "odd")} << QStringList()
            << QByteArray("\x00\x00\xA0", 3) << QStringList();
        QTest::newRow("no number, no mark")
            << QStringList{gifLine(1, "logo.gif"), gifLine(2, "")} << QStringList{gifLine(4, "0000.gif", "aRGB4444")}
            << QByteArray("\x82\x00\x00", 3)
            << QStringList{"Page0: gif_1:logo.gif has no GIF number", "Page0: gif_2: has no GIF number"};
        // clang-format on
    }
    void check()
    {
        QFETCH(QStringList, page0);
        QFETCH(QStringList, page1);
        QFETCH(QByteArray, marks);
        QFETCH(QStringList, said);
        page(page0 + QStringList{"label_0:x;"}, "Page0000");
        page(page1, "Page0001");
        QByteArray made(3, '\0');
        checkGifFiles(made, {"Page0000", "Page0001"});
        QCOMPARE(made.toHex(), marks.toHex());
        QCOMPARE(log->lines, said);
    }

    // A GIF the encoder refuses is the build error naming it; its entry has
    // no frames and the GIFs behind it move up.
    void refusedGif()
    {
        write("Gif/0000.gif", gifOf(2));
        write("Gif/0001.gif", gifOf(2));
        QVERIFY(QDir(projectDir).mkpath("Gif/0000.bin")); // a folder where the block must go
        page({gifLine(0, "0000.gif"), gifLine(1, "0001.gif")});
        const uint32_t s = 0x1000;
        QCOMPARE(buildGifRegion(s, {"Page0000"}, out), int(16 + blockLength(2)));
        QCOMPARE(buildErrorCount, 1);
        QCOMPARE(compileErrorLog, "Scan gif: 0000.gif failed: Fail to write " + projectDir + "Gif/0000.bin\n");
        const QByteArray t = region();
        QCOMPARE(word(t, 0), s + 16);
        QCOMPARE(word(t, 4), 0u);
        QCOMPARE(word(t, 8), s + 16);
        QCOMPARE(word(t, 12), 2u);
    }

    // A used GIF no reader takes, whole or in one frame, is a counted
    // problem that names it and its widgets; its entry has no frames and
    // the GIFs behind it keep their places.
    void unreadableGifIsAProblem_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray noise(300, '\0');
        for (int i = 0; i < noise.size(); ++i) noise[i] = char((i * 7919 + 13) >> 3);
        QTest::newRow("random bytes") << noise;
        const QByteArray whole = gifOf(3);
        // The second frame: its control extension, its descriptor (10
        // bytes), then its code size and data.
        const int second = whole.indexOf("\x21\xF9\x04", whole.indexOf("\x21\xF9\x04") + 1);
        QTest::newRow("cut in the second frame") << whole.left(second + 8 + 10 + 4);
        QByteArray badCode = whole;
        badCode[second + 8 + 10] = char(15);
        QTest::newRow("second frame's code size") << badCode;
    }
    void unreadableGifIsAProblem()
    {
        QFETCH(QByteArray, bytes);
        startCompileErrorLog();
        write("Gif/0000_bad.gif", bytes);
        write("Gif/0001.gif", gifOf(2));
        page({gifLine(0, "0000_bad.gif"), gifLine(1, "0001.gif")});
        page({gifLine(2, "0000_bad.gif")}, "Page0001");
        const uint32_t s = 0x1000;
        QCOMPARE(buildGifRegion(s, {"Page0000", "Page0001"}, out), int(16 + blockLength(2)));
        QCOMPARE(compileErrorLog, "Gif/0000_bad.gif cannot be read: no picture for Page0: gif_0, Page1: gif_2\n");
        QCOMPARE(compileProblemCount, 1);
        QCOMPARE(buildErrorCount, 0);
        QCOMPARE(word(region(), 4), 0u);
        QCOMPARE(word(region(), 8), s + 16);
        QCOMPARE(word(region(), 12), 2u);
    }

    // 140 one-pixel frames on a 2800 x 2800 screen: every frame is the
    // whole screen, 15 MB. The 16 MB flash takes one; the GIF is refused at
    // the second, quickly, and no working file is left past the room.
    void gifPastTheFlash()
    {
        const QByteArray huge = makeOnePixelFramesGif(2800, 2800, 140);
        write("Gif/0000_huge.gif", huge);
        write("Gif/0001.gif", gifOf(2));
        page({gifLine(0, "0000_huge.gif"), gifLine(1, "0001.gif")});
        buildSettings.flashSize = 3; // 16 MB
        const uint32_t s = 0x100000;
        const qint64 cpuStart = processCpuMs();
        QCOMPARE(buildGifRegion(s, {"Page0000"}, out), int(16 + blockLength(2)));
        const qint64 cpu = processCpuMs() - cpuStart;
        QVERIFY2(cpu < 3000, qPrintable(QString::number(cpu)));
        QCOMPARE(buildErrorCount, 1);
        QCOMPARE(compileErrorLog, QString("Scan gif: 0000_huge.gif failed: its frames take more than the %1 bytes "
                                          "the flash has left\n")
                                      .arg((16u << 20) - s - 16));
        QCOMPARE(QDir(projectDir + "Gif").entryList(QDir::Files),
                 (QStringList{"0000_huge.gif", "0001.bin", "0001.gif"}));
        QCOMPARE(word(region(), 4), 0u);
        QCOMPARE(word(region(), 12), 2u);
    }
};

QTEST_MAIN(TestGifRegion)
#include "tst_gifregion.moc"
