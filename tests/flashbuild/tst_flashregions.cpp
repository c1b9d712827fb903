/*
 * Builds the sound, font, picture and icon regions from files in a temporary project folder and
 * checks the result. Each builder takes the region's start address, puts a table followed by the
 * data into the given buffer, and notes address and count in sectionDirectory. Addresses in the
 * tables are absolute, so the expected values are the start plus an offset. Messages are read from
 * a LogCapture or compileErrorLog, listings from the Info folder. Further tests cover the
 * reference checks that mark used fonts and icons, and the helpers for needle frames.
 */
#include "flashbuild/buildstate.h"
#include "flashbuild/imagesink.h"
#include "flashbuild/infolog.h"
#include "flashbuild/needleframes.h"
#include "flashbuild/regions.h"
#include "foundation/common/binio.h"
#include "foundation/foundationstate.h"
#include "foundation/pixelwriters.h"
#include "project/pagelist.h"
#include "project/projectstate.h"
#include "support/buildinputkinds.h"
#include "support/filebytes.h"
#include "support/fulldisk.h"
#include "support/mediafixtures.h"
#include "support/pngfixture.h"
#include "support/projectfolder.h"
#include "support/regionentries.h"
#include "support/scriptedprompts.h"
#include "widgets/kinds.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QtTest>

namespace {

QStringList infoLines(const QString &name)
{
    // The listing ends with a line break, so the split leaves one empty string at the end.
    // Dropping it makes the size of the list the number of written lines.
    const QByteArray bytes = readFileBytes(projectDir + "Info/" + name);
    QStringList lines = QString::fromUtf8(bytes).split("\r\n");
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

} // namespace

class TestFlashRegions : public QObject {
    Q_OBJECT

    std::unique_ptr<ProjectFolder> folder;
    // Made anew for each test with the kinds that the page lines in these tests use.
    std::unique_ptr<BuildInputKinds> kinds;
    RegionBuffer out; // what a region builder put in

    void write(const QString &name, const QByteArray &bytes) { folder->writeFile(name, bytes); }

private slots:
    // Runs before each test and each data row. The builders read their input from globals such as
    // projectDir, pageList and buildSettings, so whatever one row set must be undone here before
    // the next.
    void init()
    {
        folder.reset(new ProjectFolder);
        // Must come before the loop below, which makes the subfolders under projectDir.
        projectDir = folder->path();
        for (const char *sub : {"WavBin", "FontBin", "Picture", "Icon", "Needle", "Plugin"})
            QDir(projectDir).mkdir(sub);
        sectionDirectory = SectionDirectory{};
        out.bytes.clear();
        compileErrorLog.clear();
        buildErrorCount = 0;
        // The sizes are kept as text. 800 x 480 comes back as the size of a page that has only a
        // background colour.
        buildSettings = ProjectSettings();
        buildSettings.xSize = "800";
        buildSettings.ySize = "480";
        buildSettings.languageNum = "1";
        buildSettings.colorDepth = 0;
        pageList.clear();
        iconFileList.clear();
        screenRotation = 0;
        kinds.reset(new BuildInputKinds({"label", "icon", "button", "RTC", "bitIcon", "cnkeyB"}));
    }
    // Lets go in the reverse order of init(), the folder last.
    void cleanup()
    {
        kinds.reset();
        folder.reset();
    }

    void infoLogs()
    {
        const QString path = infoFilePath("Wav.txt");
        // Each line ends with CR LF, the last one too. The text goes out as UTF-8 with angle
        // brackets unchanged, and a second write replaces the listing instead of adding to it.
        QVERIFY(writeInfoLines(path, {"first", QString::fromUtf8("名<b>.png")}));
        QCOMPARE(readFileBytes(path), QByteArray("first\r\n") + QString::fromUtf8("名<b>.png").toUtf8() + "\r\n");
        writeInfoLines(path, {"a", "b"});
        QCOMPARE(readFileBytes(path), QByteArray("a\r\nb\r\n"));
    }

    // A listing that cannot be written on a full disk keeps the last build's.
    void fullDiskKeepsTheListing_data() { addFullDiskRows(); }
    void fullDiskKeepsTheListing()
    {
        QFETCH(int, disk);
        const QString path = infoFilePath("Icon.txt");
        QVERIFY(writeInfoLines(path, {"0000_old.png"}));
        const QByteArray old = readFileBytes(path);
        // The first listing was written normally, so there is something to lose. The lambda
        // returns the success flag as text, and "0" means that writeInfoLines() reported the
        // failure.
        const FullDiskRun run = runOnFullDisk(FullDisk(disk), projectDir, {path}, [&] {
            return QByteArray::number(writeInfoLines(path, {"0000_new.png", "0001_new.png"}));
        });
        FULL_DISK_RAN(run);
        QCOMPARE(run.files.value(path), old);
        QCOMPARE(run.answer, QByteArray("0"));
    }

    void soundWorkedExample()
    {
        write("WavBin/0000Wav.bin", QByteArray(100, 'a'));
        write("WavBin/0002Wav.bin", QByteArray(50, 'b'));
        const uint32_t s = 1000;
        // The ids run from 0 to 2, so the table has three entries of 8 bytes, address and length:
        // 24 + 100 + 50 = 174.
        QCOMPARE(buildSoundRegion(s, out), 174);
        const QByteArray region = out.bytes;
        QCOMPARE(region.size(), 174);
        QCOMPARE(regionWord(region, 0), s + 24);
        QCOMPARE(regionWord(region, 4), 100u);
        // Id 1 has no file. Its entry keeps its place, with length 0 and the address where the
        // next sound starts, so that an id can still be used as an index.
        QCOMPARE(regionWord(region, 8), s + 124);
        QCOMPARE(regionWord(region, 12), 0u);
        QCOMPARE(regionWord(region, 16), s + 124);
        QCOMPARE(regionWord(region, 20), 50u);
        QCOMPARE(region.mid(24, 100), QByteArray(100, 'a'));
        QCOMPARE(region.mid(124), QByteArray(50, 'b'));
        QCOMPARE(sectionDirectory[3].address, s);
        QCOMPARE(sectionDirectory[3].count, 3u);
        // The listing shows the same absolute addresses in hex: 1000 + 24 = 0x400 and 1000 + 124 =
        // 0x464.
        QCOMPARE(infoLines("Wav.txt"),
                 QStringList({"Wav0 bin_Addr:0x00000400 Len:100", "Wav1 bin_Addr:0x00000464 Len:0",
                              "Wav2 bin_Addr:0x00000464 Len:50"}));
        QCOMPARE(buildErrorCount, 0);
    }

    // The count runs to the highest id: a last-listed name without one
    // drops no sound.
    void soundCountIgnoresTrailingNames()
    {
        write("WavBin/0000Wav.bin", QByteArray(10, 'a'));
        write("WavBin/0001Wav.bin", QByteArray(10, 'b'));
        write("WavBin/zzWav.bin", QByteArray(10, 'z'));
        LogCapture log;
        // Two entries of 8 bytes and two sounds of 10. The file without a number adds neither an
        // entry nor data.
        QCOMPARE(buildSoundRegion(0, out), 16 + 20);
        QCOMPARE(sectionDirectory[3].count, 2u);
        QVERIFY(log.lines.contains("Passed over: zzWav.bin"));
    }

    void emptyFoldersPlaceNothing()
    {
        QDir(projectDir).mkdir("Info");
        write("Info/Wav.txt", "older");
        // Stale values show that the builders set the directory entry even when they place
        // nothing: address at the start, count 0.
        sectionDirectory[3] = {7, 7};
        sectionDirectory[2] = {7, 7};
        // -1 tells an empty folder apart from a region with a size. The buffer stays empty and the
        // older listing is left alone.
        QCOMPARE(buildSoundRegion(500, out), -1);
        QCOMPARE(buildFontRegion(500, {}, out), -1);
        QCOMPARE(sectionDirectory[3].address, 500u);
        QCOMPARE(sectionDirectory[3].count, 0u);
        QCOMPARE(sectionDirectory[2].address, 500u);
        QCOMPARE(sectionDirectory[2].count, 0u);
        QVERIFY(out.bytes.isEmpty());
        QCOMPARE(readFileBytes(projectDir + "Info/Wav.txt"), QByteArray("older"));
    }

    void fontTableAndData()
    {
        write("FontBin/00_Font16.bin", QByteArray(30, '0'));
        write("FontBin/02_Font24.bin", QByteArray(20, '2'));
        write("FontBin/03_Font32.bin", QByteArray(40, '3')); // used by none
        folder->writePage("Page0000", {"Page:x;", "label_1:font=00;", "cnkeyB_1:font=02,font=07;"});
        LogCapture log;
        const uint32_t s = 64;
        // The table runs to the highest font file, 03, so it has four entries of 8 bytes, 32 in
        // total. Only fonts 00 and 02 are used and add their 30 and 20 bytes.
        QCOMPARE(buildFontRegion(s, {"Page0000"}, out), 32 + 30 + 20);
        const QByteArray region = out.bytes;
        QCOMPARE(sectionDirectory[2].address, s);
        QCOMPARE(sectionDirectory[2].count, 4u);
        // Font 01 has no file and font 03 no user. Both get length 0 and the address reached so
        // far: s + 62 after the first font, s + 82 after the second.
        const uint32_t expected[8] = {s + 32, 30, s + 62, 0, s + 62, 20, s + 82, 0};
        for (int i = 0; i < 8; ++i) QCOMPARE(regionWord(region, 4 * i), expected[i]);
        QCOMPARE(region.mid(32), QByteArray(30, '0') + QByteArray(20, '2'));
        QVERIFY(log.lines.contains("Page0: cnkeyB_1:07_Fontxxx isn't in the FontBin folder"));
        // A font id without a file is only logged; it does not become a compile problem.
        QVERIFY(compileErrorLog.isEmpty());
    }

    void fontMissingMessage()
    {
        for (int i = 0; i <= 5; ++i) write(QString("FontBin/%1_Font.bin").arg(i, 2, 10, QChar('0')), "f");
        folder->writePage("Page0002", {"label_7:font=05;"});
        folder->writePage("Page0003", {"label_7:font=07;", "label_8:font=100;"});
        folder->writePage("Page0000", {"Page:x;"});
        folder->writePage("Page0001", {"Page:x;"});
        LogCapture log;
        // One mark for each of the font files 00 to 05.
        QByteArray used(6, '\0');
        checkFontFiles(used, {"Page0000", "Page0001", "Page0003"});
        // The page number in the message is the position in the list passed in, not the number in
        // the name: Page0003 stands third and is called Page2. Page0002 is not in the list, so its
        // font=05 is not marked.
        QVERIFY(log.lines.contains("Page2: label_7:07_Fontxxx isn't in the FontBin folder"));
        // Three digits are kept; a name without two leading digits marks nothing.
        QCOMPARE(log.lines.size(), 1);
        folder->writePage("Page0004", {"label_9:font=x5;"});
        checkFontFiles(used, {"Page0004"});
        QCOMPARE(used, QByteArray(6, '\0'));
    }

    void staticTextFonts()
    {
        write("Constant_text.csv", "1,a,RGB,2,b,RGB,0\n3,c,RGB,1,d,RGB,3\n");
        folder->writePage("Page0000", {"label_1:font=00,const=3;"});
        QByteArray used(5, '\0');
        // Font 0 is marked by the label itself. Its const=3 brings in fonts 3 and 1 from the
        // second line of the CSV file. Font 2 appears only in the first line and stays unmarked.
        checkFontFiles(used, {"Page0000"});
        QCOMPARE(used, QByteArray("\x01\x01\x00\x01\x00", 5));
    }

    void pictureWorkedExample_data()
    {
        // clang-format off
        QTest::addColumn<uint32_t>("start");
        QTest::addColumn<int>("colorDepth");
        QTest::addColumn<uint32_t>("white");
        // The second row starts at an odd address. One 0xFF byte is then put in front, so that the
        // table begins at the even address 1002.
        QTest::newRow("even, RGB565") << 1000u << 0 << 65535u;
        QTest::newRow("odd, RGB888") << 1001u << 1 << 16777215u;
        // clang-format on
    }
    void pictureWorkedExample()
    {
        QFETCH(uint32_t, start);
        QFETCH(int, colorDepth);
        QFETCH(uint32_t, white);
        buildSettings.colorDepth = colorDepth;
        write("Picture/a.png", pngFileBytes(4, 2, Qt::red));
        pageList = QStringList{pageEntry(0, "a.png"), pageEntry(1, "", "RGBColor(255,255,255)"), pageEntry(2, "a.png")};
        const int size = buildPictureRegion(start, out);
        const QByteArray region = out.bytes;
        QCOMPARE(region.size(), size);
        const int a = start % 2;
        const uint32_t table = start + a;
        QCOMPARE(sectionDirectory[4].address, table);
        QCOMPARE(sectionDirectory[4].count, 3u);
        if (a) QCOMPARE(uint8_t(region[0]), uint8_t(0xFF));
        const Entry12 first = entry12(region, a);
        QCOMPARE(first.address, table + 36);
        QCOMPARE(first.width, 4u);
        QCOMPARE(first.height, 2u);
        QVERIFY(first.length > 0);
        // Pages 0 and 2 show the same file, so its data is stored once after the three 12-byte
        // entries and both entries are equal.
        QCOMPARE(size, a + 36 + int(first.length));
        // A page with only a colour has no picture data. Its entry holds the screen size, the
        // colour in the build's colour depth and format 16, and its address is merely where the
        // data has got to.
        QVERIFY(entry12(region, a + 12) == (Entry12{table + 36 + first.length, 800, 480, white, 16}));
        QVERIFY(entry12(region, a + 24) == first);
        // The pictures go straight into the region: no file of their own.
        QCOMPARE(QDir(projectDir + "Picture").entryList({"*.bin"}, QDir::Files), QStringList());
        QCOMPARE(infoLines("Image.txt").size(), 3);
    }

    void unreadablePicture()
    {
        write("Picture/bad.png", "not a picture");
        write("Picture/b.png", pngFileBytes(2, 2, Qt::blue));
        pageList = QStringList{pageEntry(0, "bad.png"), pageEntry(1, "missing.png"), pageEntry(2, "b.png")};
        LogCapture log;
        buildPictureRegion(0, out);
        const QByteArray region = out.bytes;
        // Format 255 with zero sizes marks an entry without a picture. Nothing is stored for it,
        // so the two failed pages and the good picture after them all have address 36, right
        // behind the table.
        QVERIFY(entry12(region, 0) == (Entry12{36, 0, 0, 0, 255}));
        QVERIFY(entry12(region, 12) == (Entry12{36, 0, 0, 0, 255}));
        QCOMPARE(entry12(region, 24).address, 36u);
        QCOMPARE(log.lines.count("The image does not exist or cannot be opened"), 2);
    }

    // A background no reader takes is a counted problem naming the file
    // and every page that shows it; a missing one stays a log line.
    void unreadableBackgroundIsAProblem_data() { addUnreadablePictureRows(); }
    void unreadableBackgroundIsAProblem()
    {
        QFETCH(QByteArray, bytes);
        startCompileErrorLog();
        write("Picture/bad.png", bytes);
        write("Picture/b.png", pngFileBytes(2, 2, Qt::blue));
        // The unreadable file is used by two pages and gives one problem naming both. The data
        // starts at 48, after four entries of 12 bytes.
        pageList = QStringList{pageEntry(0, "bad.png"), pageEntry(1, "b.png"), pageEntry(2, "bad.png"),
                               pageEntry(3, "missing.png")};
        buildPictureRegion(0, out);
        QCOMPARE(compileErrorLog, QString("Picture/bad.png cannot be read: no picture for Page0, Page2\n"));
        QCOMPARE(compileProblemCount, 1);
        QCOMPARE(buildErrorCount, 0);
        QVERIFY(entry12(out.bytes, 0) == (Entry12{48, 0, 0, 0, 255}));
        QCOMPARE(entry12(out.bytes, 12).address, 48u);
        QVERIFY(entry12(out.bytes, 24) == entry12(out.bytes, 0));
    }

    // A picture is decoded by what it holds, whatever its name says: the
    // region holds what Qt's look at the content decodes.
    void picturesDecodeByContent()
    {
        QImage picture(5, 3, QImage::Format_RGB32);
        // The red value depends on x and the green on y, so no two pixels are the same and a
        // shifted or mirrored picture would show.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) picture.setPixel(x, y, qRgb(40 * x, 80 * y, 200));
        const auto saved = [&picture](const char *format) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, format);
            return bytes;
        };
        // In the first two files the extension names the wrong format, and the third is a bitmap
        // called png.
        write("Picture/png.jpg", saved("PNG"));
        write("Picture/jpeg.png", saved("JPG"));
        write("Picture/bitmap.png", saved("BMP"));
        const QStringList names{"png.jpg", "jpeg.png", "bitmap.png"};
        for (int i = 0; i < names.size(); ++i) pageList << pageEntry(i, names[i]);
        buildPictureRegion(0, out);
        const QByteArray region = out.bytes;
        for (int i = 0; i < names.size(); ++i) {
            QImageReader reader(projectDir + "Picture/" + names[i]);
            // The expected pixels are decoded from the saved file again, not taken from the image
            // above, because JPEG does not keep pixels exactly.
            reader.setDecideFormatFromContent(true);
            // The result lands in the globals pictureBuffer and pictureBufferLength, so each
            // comparison must follow its own call.
            encodePixels16(reader.read(), 0);
            const Entry12 e = entry12(region, 12 * i);
            QVERIFY2(e.width == 5 && e.height == 3 && e.format == 0, qPrintable(names[i]));
            // The region was built at address 0, so an entry's address is also its offset in the
            // bytes.
            QCOMPARE(region.mid(int(e.address), int(e.length)), pictureBuffer.left(pictureBufferLength));
        }
    }

    void noIcons_data()
    {
        // clang-format off
        QTest::addColumn<QString>("languages");
        QTest::addColumn<int>("sets");
        QTest::newRow("one") << "1" << 1;
        QTest::newRow("three") << "3" << 3;
        QTest::newRow("zero builds one") << "0" << 1;
        // clang-format on
    }
    void noIcons()
    {
        QFETCH(QString, languages);
        QFETCH(int, sets);
        buildSettings.languageNum = languages;
        LogCapture log;
        const uint32_t s = 2000;
        // Even without icons each language set gets one empty entry. Three sets give 36 bytes, and
        // each entry points to 2000 + 36, the end of the table.
        QCOMPARE(buildIconRegion(s, {}, out), 12 * sets);
        const QByteArray region = out.bytes;
        for (int k = 0; k < sets; ++k) QVERIFY(entry12(region, 12 * k) == (Entry12{s + 12u * sets, 0, 0, 0, 255}));
        QCOMPARE(sectionDirectory[6].address, s);
        // The count is the number of icons in one set, not multiplied by the number of sets.
        QCOMPARE(sectionDirectory[6].count, 1u);
        QVERIFY(log.lines.contains("The icon 0 does not exist!"));
    }

    void iconsAndLanguageSets()
    {
        write("Icon/0000_a.png", pngFileBytes(2, 2, Qt::red));
        write("Icon/0002_b.png", pngFileBytes(3, 1, Qt::green));
        write("Icon/0003_unused.png", pngFileBytes(3, 1, Qt::green));
        QDir(projectDir + "Icon").mkdir("0001_EN");
        QDir(projectDir + "Icon").mkdir("0002_FR");
        write("Icon/0002_FR/0000.png", pngFileBytes(5, 5, Qt::blue));
        write("Icon/0002_FR/0000_x.png", "not a picture");
        iconFileList = QStringList{"0000_a.png", "0002_b.png", "0003_unused.png"};
        buildSettings.languageNum = "3";
        // The range marks icons 0, 1 and 2. Icon 1 has no file and is logged; icon 3 has a file
        // but no mark.
        folder->writePage("Page0000", {"icon_1:first=0000,last=0002,code=0,row=icon;"});
        LogCapture log;
        const uint32_t s = 100;
        const int size = buildIconRegion(s, {"Page0000"}, out);
        const QByteArray region = out.bytes;
        QCOMPARE(region.size(), size);
        QCOMPARE(sectionDirectory[6].count, 4u);
        // The table has four icons in each of three sets, 144 bytes, so the data starts at 244.
        // The entry of an icon is at 12 * (4 * set + icon): set 1 begins at 48 and set 2 at 96.
        const uint32_t data = s + 12 * 4 * 3;
        const Entry12 icon0 = entry12(region, 0);
        QCOMPARE(icon0.address, data);
        QCOMPARE(icon0.width, 2u);
        QCOMPARE(icon0.format, 0u);
        QVERIFY(entry12(region, 12) == (Entry12{data + icon0.length, 0, 0, 0, 255}));
        const Entry12 icon2 = entry12(region, 24);
        QCOMPARE(icon2.address, data + icon0.length);
        QCOMPARE(entry12(region, 36).address, icon2.address + icon2.length); // no mark: no data
        QCOMPARE(entry12(region, 36).length, 0u);
        // Set 1 has no pictures: the base set's entries.
        QCOMPARE(region.mid(48, 48), region.left(48));
        // Set 2: its own icon 0 (of two pictures of the id the first
        // listed; the other is logged and takes no room), icon 2 as the base.
        QVERIFY(entry12(region, 96 + 24) == icon2);
        QCOMPARE(entry12(region, 96).width, 5u);
        QCOMPARE(entry12(region, 96).address, icon2.address + icon2.length);
        // Only three pictures take up room: icons 0 and 2 of the base set and icon 0 of set 2. The
        // region ends with the last of these.
        QCOMPARE(uint32_t(size), icon2.address + icon2.length + entry12(region, 96).length - s);
        QVERIFY(log.lines.contains("mult Scan icon: /0002_FR/0000_x.png is passed over: icon 0 is /0002_FR/0000.png"));
        QVERIFY(log.lines.contains("The icon 1 does not exist!"));
        QCOMPARE(infoLines("MultiLanguageIcon.txt").size(), 4);
        QCOMPARE(infoLines("Icon.txt").size(), 4);
        QCOMPARE(buildErrorCount, 0);
        QVERIFY(QDir(projectDir + "Icon/0002_FR").entryList({"*.bin"}).isEmpty());
    }

    // A used icon no reader takes, in the base set or a language set, is a
    // counted problem naming the file and the widgets that use it; its
    // entry has no picture. An unused one says nothing.
    void unreadableIconIsAProblem_data() { addUnreadablePictureRows(); }
    void unreadableIconIsAProblem()
    {
        QFETCH(QByteArray, bytes);
        startCompileErrorLog();
        write("Icon/0000_a.png", pngFileBytes(2, 2, Qt::red));
        write("Icon/0001_red.png", bytes);
        write("Icon/0002_unused.png", bytes);
        QDir(projectDir + "Icon").mkdir("0001_EN");
        write("Icon/0001_EN/0000.png", bytes);
        iconFileList = QStringList{"0000_a.png", "0001_red.png", "0002_unused.png"};
        buildSettings.languageNum = "2";
        folder->writePage("Page0000", {"icon_1:first=0000,last=0001,code=0,row=icon;"});
        // A button may give the icon as a file name or as a bare number. Both lead to icon 1, and
        // both buttons are named in the problem.
        folder->writePage("Page0001", {"button_2:single=0001_red.png,code=0;", "button_3:single=0001,code=0;"});
        LogCapture log;
        const uint32_t s = 100;
        buildIconRegion(s, {"Page0000", "Page0001"}, out);
        // The base set's problem comes before that of the language set. The unused icon 2 holds
        // the same bytes and is not mentioned.
        QCOMPARE(compileErrorLog,
                 QString("Icon/0001_red.png cannot be read: no picture for Page0: icon_1, Page1: button_2, "
                         "Page1: button_3\n"
                         "Icon/0001_EN/0000.png cannot be read: no picture for Page0: icon_1\n"));
        QCOMPARE(compileProblemCount, 2);
        QCOMPARE(buildErrorCount, 0);
        QCOMPARE(log.problemLines.size(), 2);
        const Entry12 icon0 = entry12(out.bytes, 0);
        QVERIFY(entry12(out.bytes, 12) == (Entry12{icon0.address + icon0.length, 0, 0, 0, 255}));
        // Set 1 starts at 36, after three entries. A language picture that exists but cannot be
        // read gives an empty entry; it does not fall back on the base set's icon 0.
        QVERIFY(entry12(out.bytes, 36) == (Entry12{icon0.address + icon0.length, 0, 0, 0, 255}));
    }

    void iconReferenceMessages_data()
    {
        // clang-format off
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QByteArray>("marks");
        QTest::addColumn<QStringList>("messages");
        const QString conflict = ", the Icon's imageData is multiple modes";
        // A mark is 0x80 for a used icon plus its mode: code=3 gives 0x83. The first icon is
        // marked although the end of the range is missing.
        QTest::newRow("icon without last")
            << QStringList{"icon_5:first=0001,last=,code=3,row=icon;"} << QByteArray("\x00\x83\x00\x00\x00\x00", 6)
            << QStringList{"Page2: icon_5:, the Icon's eImage is missing"};
        // An end below the start counts as missing, and again only the first icon is marked.
        QTest::newRow("icon range reversed")
            << QStringList{"icon_5:first=0005,last=0003,code=0,row=icon;"} << QByteArray("\x00\x00\x00\x00\x00\x80", 6)
            << QStringList{"Page2: icon_5:, the Icon's eImage is missing"};
        // Icon 2 already has the mark 0x80 when the button asks for it as 0x90. The first mark
        // stays and the clash is logged, while icon 3 takes the button's 0x90.
        QTest::newRow("RGB565 icon, then a button")
            << QStringList{"icon_1:first=0002,last=0002,code=0,row=icon;", "button_1:single=0002_x.png,single=0003;"}
            << QByteArray("\x00\x00\x80\x90\x00\x00", 6) << QStringList{"Page2: button_1:" + conflict};
        // Six marks cover the ids 0 to 5, so an end of 6 is refused, and then icons 2 to 5 are not
        // marked either.
        QTest::newRow("range end at the count")
            << QStringList{"RTC_1:first=0002,last=0006,row=rtc;"} << QByteArray(6, '\0')
            << QStringList{"Page2: RTC_1:, eImage is over the max Icon's id"};
        QTest::newRow("rtc without last") << QStringList{"RTC_1:first=0002,last=,row=rtc;"} << QByteArray(6, '\0')
                                          << QStringList{"Page2: RTC_1:, the Icon's firstImage is missing"};
        // One missing state drops the whole reference: icon 1 is given but stays unmarked.
        QTest::newRow("bitIcon without off state")
            << QStringList{"bitIcon_1:single=,single=0001,row=bit;"} << QByteArray(6, '\0')
            << QStringList{"Page2: bitIcon_1:, the Icon's firstImage or lastImage is missing"};
        QTest::newRow("five digits are no number")
            << QStringList{"button_1:single=12345.png,single=12.png;"} << QByteArray(6, '\0') << QStringList{};
        // clang-format on
    }
    void iconReferenceMessages()
    {
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, marks);
        QFETCH(QStringList, messages);
        folder->writePage("Page0000", {"Page:x;"});
        folder->writePage("Page0001", {"Page:x;"});
        // The page stands third in the list, so the messages call it Page2 whatever its name says.
        folder->writePage("Page0009", lines);
        QByteArray usage(6, '\0');
        LogCapture log;
        checkIconReferences(usage, {"Page0000", "Page0001", "Page0009"});
        QCOMPARE(usage, marks);
        QCOMPARE(log.lines, messages);
    }

    // Kinds that have landed with their pictures or fonts carry the roles.
    void landedKindsHaveBuildRoles()
    {
        kinds.reset();
        const QStringList pictureKinds{"icon",     "bitIcon",   "RTC",    "uitimer", "Clock",  "pngNumber",
                                       "progress", "rProgress", "button", "varAdj",  "slider", "slmenu",
                                       "rtouch",   "batVar",    "popbox", "needle"};
        const QStringList fontKinds{"label", "number", "textroll", "rProgress", "keypad", "rtouch", "enkeyB", "cnkeyB"};
        // Collects the prefixes instead of stopping at the first, so that a failure lists the
        // kinds lacking a role together.
        QStringList lacking;
        for (const WidgetKind &kind : widgetKinds()) {
            // A kind without functions has not landed yet, and there are no roles to ask for.
            if (!kind.functions) continue;
            if (pictureKinds.contains(kind.prefixText()) && !kind.functions->pictureUse) lacking << kind.prefixText();
            if (fontKinds.contains(kind.prefixText()) && !kind.functions->fontUse) lacking << kind.prefixText();
        }
        QCOMPARE(lacking, QStringList());
    }

    void needleHelpers_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("plain") << "0012_5_-7_needle.png" << 5 << -7;
        QTest::newRow("frame name") << "0012_25_-20.png" << 25 << -20;
        QTest::newRow("five digits") << "10000_-3_4_n.png" << -3 << 4;
        QTest::newRow("no fields") << "0012.png" << 0 << 0;
        // clang-format on
    }
    void needleHelpers()
    {
        QFETCH(QString, name);
        QFETCH(int, x);
        QFETCH(int, y);
        // Both offsets share one word, x in the low half and y in the high half, each as a signed
        // 16-bit number. For 5 and -7 that is 0xFFF90005; without the int16_t casts, negative
        // offsets would come out as large positive ones.
        const uint32_t offset = needleFrameOffset(name);
        QCOMPARE(int(int16_t(offset & 0xFFFF)), x);
        QCOMPARE(int(int16_t(offset >> 16)), y);
    }

    void nextFileNumbers()
    {
        // An empty folder starts at 1, while a folder whose files have no number gives 0.
        // Otherwise it is the highest number plus one, wherever it stands in the list: 3 + 1 = 4.
        QCOMPARE(nextFileNumber({}), 1);
        QCOMPARE(nextFileNumber({"arrow.png"}), 0);
        QCOMPARE(nextFileNumber({"0003_a.png", "0001.png", "x.png"}), 4);
    }

    // Frames of every picture type count, so every type is removed.
    void needleCleanRemovesEveryPictureType()
    {
        for (const char *name : {"Needle/0001_0_0_a.png", "Needle/0002_0_0_a.bmp", "Needle/0003_0_0_a.jpg",
                                 "Needle/0004_0_0_a.jpeg", "Needle/0005.bin", "Needle/keep.txt"})
            write(name, "x");
        // The files hold just an "x", so removal goes by the name and not by the content. The .bin
        // file goes too, and the text file stays.
        clearNeedleFolder(projectDir + "Needle");
        QCOMPARE(QDir(projectDir + "Needle").entryList(QDir::Files), QStringList{"keep.txt"});
    }
};

QTEST_MAIN(TestFlashRegions)
#include "tst_flashregions.moc"
