// Chip position 3's GIF, picture and icon regions: whatever would run across
// chip3FlashBoundary starts at it after 0xFF filler, and nothing else moves.
#include "flashbuild/buildstate.h"
#include "flashbuild/imagesink.h"
#include "flashbuild/regions.h"
#include "foundation/common/binio.h"
#include "foundation/foundationstate.h"
#include "project/pagelist.h"
#include "project/projectstate.h"
#include "support/buildinputkinds.h"
#include "support/filebytes.h"
#include "support/gifwriter.h"
#include "support/logcapture.h"
#include "support/mediafixtures.h"
#include "support/picturestate.h"
#include "support/projectfolder.h"
#include "support/regionentries.h"
#include "widgets/images/gif.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QtTest>

namespace {

constexpr uint32_t B = chip3FlashBoundary;

QByteArray ones(int n)
{
    return QByteArray(n, char(0xFF));
}

QString gifLine(int slot, const QString &gifName)
{
    GifRecord r;
    r.slot = uint16_t(slot);
    r.objectName = r.name = QStringLiteral("gif_") + QString::number(slot);
    r.gifName = gifName;
    r.dataFormat = QStringLiteral("RGB565");
    return gif_ToCfgLine(r);
}

QByteArray gifOf(int frames)
{
    QVector<QImage> images;
    for (int i = 0; i < frames; ++i) {
        QImage image(4, 3, QImage::Format_ARGB32);
        image.fill(qRgb(40 * i, 200, 8));
        images << image;
    }
    return makeGif89a(images);
}

// A GIF block of 4 x 3 RGB565 frames: its frame table, then the frames.
constexpr uint32_t gifBlock(int frames)
{
    return uint32_t(frames) * (16u + 24u);
}

} // namespace

class TestChip3Regions : public QObject {
    Q_OBJECT

    std::unique_ptr<ProjectFolder> folder;
    std::unique_ptr<BuildInputKinds> kinds;
    std::unique_ptr<LogCapture> log;
    RegionBuffer out; // what a region builder put in

    void write(const QString &name, const QByteArray &bytes) { folder->writeFile(name, bytes); }

private slots:
    void init()
    {
        folder.reset(new ProjectFolder);
        projectDir = folder->path();
        out.bytes.clear();
        for (const char *sub : {"Gif", "Picture", "Icon", "Needle", "Plugin"}) QDir(projectDir).mkdir(sub);
        sectionDirectory = SectionDirectory{};
        compileErrorLog.clear();
        buildErrorCount = 0;
        buildSettings = ProjectSettings();
        buildSettings.chipPosition = 3;
        buildSettings.flashSize = 7; // 256 MiB: room past the boundary
        buildSettings.xSize = "800";
        buildSettings.ySize = "480";
        buildSettings.languageNum = "1";
        buildSettings.colorDepth = 0;
        resetPictureState();
        pageList.clear();
        iconFileList.clear();
        kinds.reset(new BuildInputKinds({"icon"}));
        log.reset(new LogCapture);
    }
    void cleanup()
    {
        log.reset();
        kinds.reset();
        folder.reset();
    }

    // --- Icons ---

    // 300 entries in 2 sets would end 3,104 bytes past the boundary: both
    // tables move to it, the data behind them.
    void iconTablesMoved()
    {
        write("Icon/0299_a.png", pngFileBytes(2, 2, Qt::red));
        iconFileList = QStringList{"0299_a.png"};
        buildSettings.languageNum = "2";
        folder->writePage("Page0000", {"icon_1:first=0299,last=0299,code=0,row=icon;"});
        const int size = buildIconRegion(B - 4096, {"Page0000"}, out, RegionForm::Chip3);
        const QByteArray region = out.bytes;
        QCOMPARE(region.size(), size);
        QCOMPARE(region.left(4096), ones(4096));
        QCOMPARE(sectionDirectory[6].address, B);
        QCOMPARE(sectionDirectory[6].count, 300u);
        QCOMPARE(entry12(region, 4096).address, B + 7200); // icon 0: no file
        const Entry12 used = entry12(region, 4096 + 12 * 299);
        QCOMPARE(used.address, B + 7200);
        QCOMPARE(size, 4096 + 7200 + int(used.length));
        QCOMPARE(region.mid(4096 + 3600, 3600), region.mid(4096, 3600)); // the second set
        QVERIFY(!QFile::exists(projectDir + "Info/Icon.txt"));
        QCOMPARE(buildErrorCount, 0);
    }

    // A block due before the boundary that would run across it starts at
    // it; one that ends exactly there stays. A needle frame's block is its
    // 4 offset bytes and its picture, always in format 2.
    void iconBlocks_data()
    {
        // clang-format off
        QTest::addColumn<bool>("needle");
        QTest::addColumn<int>("needleType");
        QTest::addColumn<int>("dueBefore"); // the block is due at B - dueBefore
        QTest::addColumn<bool>("moved");
        QTest::newRow("icon across") << false << 0 << 256 << true;
        QTest::newRow("icon ends at B") << false << 0 << 1024 << false;
        QTest::newRow("needle across") << true << 0 << 256 << true;
        QTest::newRow("needle across, aRGB4444 Zip") << true << 1 << 256 << true;
        QTest::newRow("needle ends at B") << true << 0 << 260 << false;
        // clang-format on
    }
    void iconBlocks()
    {
        QFETCH(bool, needle);
        QFETCH(int, needleType);
        QFETCH(int, dueBefore);
        QFETCH(bool, moved);
        buildSettings.needleDataType = needleType;
        // 16 x 32 in RGB565 and 8 x 16 in aRGB4444: 1,024 and 256 bytes.
        if (needle) {
            write("Needle/0001_-5_10_n.png", pngFileBytes(8, 16, QColor(10, 20, 30, 128)));
        } else {
            write("Icon/0000_a.png", pngFileBytes(16, 32, Qt::green));
            iconFileList = QStringList{"0000_a.png"};
            folder->writePage("Page0000", {"icon_1:single=0000,code=0,row=icon;"});
        }
        const int tables = needle ? 24 : 12; // a needle after the missing icon 0
        const uint32_t due = B - uint32_t(dueBefore);
        const int size = buildIconRegion(due - uint32_t(tables), {"Page0000"}, out, RegionForm::Chip3);
        const QByteArray region = out.bytes;
        QCOMPARE(region.size(), size);
        const Entry12 e = entry12(region, needle ? 12 : 0);
        const int length = needle ? 256 : 1024;
        QCOMPARE(int(e.length), length);
        QCOMPARE(e.address, moved ? B : due);
        QCOMPARE(e.format, needle ? 2u : 0u);
        const int filler = moved ? dueBefore : 0;
        QCOMPARE(size, tables + filler + (needle ? 4 : 0) + length);
        QCOMPARE(region.mid(tables, filler), ones(filler));
        if (needle) QCOMPARE(region.mid(tables + filler, 4), QByteArray::fromHex("fbff0a00"));
        if (needle) QCOMPARE(entry12(region, 0).address, due); // the missing icon 0
        QCOMPARE(buildErrorCount, 0);
    }

    // Two pictures of one icon in a language folder: the first listed is
    // the set's icon, the other is logged and takes no room.
    void languagePictureOfOneIcon()
    {
        write("Icon/0000_a.png", pngFileBytes(2, 2, Qt::red));
        write("Icon/0001_EN/0000_a.png", pngFileBytes(5, 5, Qt::blue));
        write("Icon/0001_EN/0000_b.png", pngFileBytes(7, 7, Qt::blue));
        iconFileList = QStringList{"0000_a.png"};
        buildSettings.languageNum = "2";
        folder->writePage("Page0000", {"icon_1:single=0000,code=0,row=icon;"});
        const uint32_t s = 0x1000;
        const int size = buildIconRegion(s, {"Page0000"}, out, RegionForm::Chip3);
        const QByteArray region = out.bytes;
        const Entry12 base = entry12(region, 0), english = entry12(region, 12);
        QCOMPARE(english.width, 5u);
        QCOMPARE(english.address, base.address + base.length);
        QCOMPARE(size, 24 + int(base.length + english.length));
        QVERIFY(
            log->lines.contains("mult Scan icon: /0001_EN/0000_b.png is passed over: icon 0 is /0001_EN/0000_a.png"));
    }

    // --- Pictures ---

    void pictureTable_data()
    {
        // clang-format off
        QTest::addColumn<uint>("start");
        QTest::addColumn<int>("pages");
        QTest::addColumn<uint>("table");
        QTest::newRow("odd start") << 1001u << 3 << 1002u;
        QTest::newRow("table across") << B - 4096 << 400 << B;
        QTest::newRow("odd start, table across") << B - 4095 << 400 << B;
        QTest::newRow("table ends at B") << B - 4800 << 400 << B - 4800;
        QTest::newRow("start past B") << B + 1 << 3 << B + 2;
        // clang-format on
    }
    void pictureTable()
    {
        QFETCH(uint, start);
        QFETCH(int, pages);
        QFETCH(uint, table);
        write("Picture/a.png", pngFileBytes(4, 2, Qt::red));
        pageList = QStringList{pageEntry(0, "a.png")};
        for (int i = 1; i < pages; ++i) pageList << pageEntry(i, "", "RGBColor(255,128,0)");
        const int size = buildPictureRegion(start, out, RegionForm::Chip3);
        const QByteArray region = out.bytes;
        QCOMPARE(region.size(), size);
        const int lead = int(table - start);
        QCOMPARE(region.left(lead), ones(lead));
        QCOMPARE(sectionDirectory[4].address, table);
        QCOMPARE(sectionDirectory[4].count, uint(pages));
        const Entry12 first = entry12(region, lead);
        QCOMPARE(first.address, table + 12 * uint(pages));
        QCOMPARE(size, lead + 12 * pages + int(first.length));
        const Entry12 colour = entry12(region, lead + 12);
        QCOMPARE(colour.address, first.address + first.length);
        QCOMPARE(colour.length, 0xFC00u);
        QCOMPARE(colour.format, 16u);
        QVERIFY(!QFile::exists(projectDir + "Info/Image.txt"));
    }

    // A 100,000-byte picture due 65,536 bytes before the boundary starts at
    // it, its filler in its page file; compression is never asked for.
    void pictureBlockMoved()
    {
        buildSettings.chipPosition = 4;
        buildSettings.pageImageZip = true;
        write("Picture/big.png", pngFileBytes(250, 200, Qt::blue));
        pageList = QStringList{pageEntry(0, "big.png"), pageEntry(1, "", "RGBColor(255,128,0)")};
        const uint32_t start = B - 65536 - 24;
        const int size = buildPictureRegion(start, out, RegionForm::Chip3);
        const QByteArray region = out.bytes;
        const Entry12 e = entry12(region, 0);
        QCOMPARE(e.address, B);
        QCOMPARE(e.length, 100000u);
        QCOMPARE(e.format, 0u);
        QCOMPARE(entry12(region, 12).address, B + 100000);
        QCOMPARE(size, 24 + 65536 + 100000);
        QCOMPARE(region.mid(24, 65536), ones(65536));
        // The regular form compresses for this chip.
        out.bytes.clear();
        buildPictureRegion(start, out, RegionForm::Regular);
        QCOMPARE(entry12(out.bytes, 0).format, 3u);
    }

    // A picture one byte longer than its 24-bit length field is left out,
    // a build error: no cut length in the table, no room taken.
    void pictureTooLong()
    {
        write("Picture/huge.png", pngFileBytes(4096, 2048, Qt::blue));
        pageList = QStringList{pageEntry(0, "huge.png"), pageEntry(1, "", "RGBColor(255,128,0)")};
        QCOMPARE(buildPictureRegion(0x1000, out, RegionForm::Chip3), 24);
        const QByteArray region = out.bytes;
        QCOMPARE(entry12(region, 0).address, 0x1000u + 24);
        QCOMPARE(entry12(region, 0).length, 0u);
        QCOMPARE(entry12(region, 12).address, 0x1000u + 24);
        QCOMPARE(buildErrorCount, 1);
        QVERIFY(compileErrorLog.contains("Picture huge.png is too long for its field: 16777216, left out"));
    }

    // --- GIF ---

    void gifTable_data()
    {
        // clang-format off
        QTest::addColumn<uint>("start");
        QTest::addColumn<uint>("table");
        QTest::newRow("table across") << B - 16 << B;
        QTest::newRow("table ends at B") << B - 32 << B - 32;
        QTest::newRow("odd start keeps its place") << 0x1001u << 0x1001u;
        // clang-format on
    }
    void gifTable()
    {
        QFETCH(uint, start);
        QFETCH(uint, table);
        QStringList lines{"Page:x;"};
        for (int i = 0; i < 4; ++i) {
            const QString name = QString("000%1.gif").arg(i);
            write("Gif/" + name, gifOf(1));
            lines << gifLine(i, name);
        }
        folder->writePage("Page0000", lines);
        const int size = buildGifRegion(start, {"Page0000"}, out, RegionForm::Chip3);
        const QByteArray region = out.bytes;
        QCOMPARE(region.size(), size);
        const int lead = int(table - start);
        QCOMPARE(size, lead + 32 + 4 * int(gifBlock(1)));
        QCOMPARE(region.left(lead), ones(lead));
        QCOMPARE(sectionDirectory[5].address, table);
        QCOMPARE(sectionDirectory[5].count, 4u);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(regionWord(region, lead + 8 * i), table + 32 + gifBlock(1) * uint(i));
            QCOMPARE(regionWord(region, lead + 8 * i + 4), 1u);
        }
        QVERIFY(!QFile::exists(projectDir + "Info/Gif.txt"));
        QCOMPARE(buildErrorCount, 0);
        QCOMPARE(log->lines,
                 QStringList({QString(), "Gif_Number: 4", "Scan gif: 0000.gif ...", "Scan gif: 0001.gif ...",
                              "Scan gif: 0002.gif ...", "Scan gif: 0003.gif ...", "Gif number:4", "Make Gif_all.bin"}));
    }

    // A GIF whose own frame table the encoder moves to the boundary: its
    // entry says where that table lies; an unused GIF after it, where the
    // next data begin.
    void gifOwnTableMoved()
    {
        write("Gif/0000.gif", gifOf(2));
        write("Gif/0001.gif", gifOf(1));
        folder->writePage("Page0000", {"Page:x;", gifLine(0, "0000.gif")});
        const uint32_t start = B - 24; // the GIF's 32-byte frame table due at B - 8
        const int size = buildGifRegion(start, {"Page0000"}, out, RegionForm::Chip3);
        const QByteArray region = out.bytes;
        QCOMPARE(size, 16 + 8 + int(gifBlock(2)));
        QCOMPARE(regionWord(region, 0), B);
        QCOMPARE(regionWord(region, 4), 2u);
        QCOMPARE(regionWord(region, 8), B + gifBlock(2));
        QCOMPARE(regionWord(region, 12), 0u);
        QCOMPARE(region.mid(16, 8), ones(8));
        QCOMPARE(regionWord(region, 24), B + 32); // frame 0, behind the moved table
    }
};

QTEST_MAIN(TestChip3Regions)
#include "tst_chip3regions.moc"
