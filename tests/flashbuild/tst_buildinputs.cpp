/*
 * Checks the facts a build gathers before it writes anything: page names from the page table, the
 * size and encoding of each font file, and the panel size after rotation. The methods under test
 * belong to the main window but take their input from globals and the project folder, and the font
 * and size results land in globals as well. For that reason init() gives every test and every data
 * row a new folder and resets those globals, while the window is made once for the whole run.
 */
#include "flashbuild/buildstate.h"
#include "foundation/fontbin.h"
#include "mainwindow/editorstate.h"
#include "project/pagelist.h"
#include "project/projectstate.h"
#include "support/fontbinwriter.h"
#include "support/projectfolder.h"
#include "support/quietmainwindow.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QImage>
#include <QStandardItemModel>
#include <QtTest>

namespace {

void setPageRows(const QStringList &numbers)
{
    // Dropping to zero rows deletes the old items. Each setItem below then grows the model by a
    // row and hands it ownership of the new item.
    pageModel->setRowCount(0);
    for (int row = 0; row < numbers.size(); ++row) pageModel->setItem(row, 0, new QStandardItem(numbers.at(row)));
}

// The entry carries both a picture and a colour, so a page measured at the picture's size shows
// that the picture takes precedence.
QString pictureEntry(int number, const QString &picture)
{
    PageRecord r;
    r.pageImageName = picture;
    r.pageColorText = "RGBColor(0,0,0)";
    r.pageName = "p";
    return buildPageListEntry(number, r);
}

} // namespace

class TestBuildInputs : public QObject {
    Q_OBJECT

    std::unique_ptr<ProjectFolder> folder;
    std::unique_ptr<QuietMainWindow> window;

    // A failed QVERIFY in here returns from this helper alone; the calling test runs on but is
    // still marked as failed.
    void writeFont(const QString &name, uint8_t w, uint8_t h, const QByteArray &tag = "GB")
    {
        FontBinFixture font;
        font.tag = tag;
        font.width = w;
        font.height = h;
        QVERIFY(writeFontBinFile(folder->path() + "FontBin/" + name, font));
    }

private slots:
    void initTestCase() { window.reset(new QuietMainWindow); }
    void cleanupTestCase() { window.reset(); }
    void init()
    {
        folder.reset(new ProjectFolder);
        QDir().mkpath(folder->path() + "FontBin");
        QDir().mkpath(folder->path() + "Picture");
        projectDir = folder->path();
        setPageRows({});
        pageList.clear();
        screenRotation = 0;
        designWidth = 800;
        designHeight = 480;
        fontCount = 0;
        // 7 is none of the sizes the tests expect, so a slot that listFontFiles() leaves untouched
        // shows up as a leftover instead of passing as 0.
        fontWidths.fill(7);
        fontHeights.fill(7);
        fontEncodings.fill(7);
    }

    void pageNames()
    {
        setPageRows({"0000", "0001", "0002"});
        QCOMPARE(window->pageNameList(), (QStringList{"Page0000", "Page0001", "Page0002"}));
        setPageRows({});
        QVERIFY(window->pageNameList().isEmpty());
    }

    void pageNameThatIsNoNumber()
    {
        // A number column that would lead a path elsewhere is passed over.
        setPageRows({"0000", "../x", "0002"});
        LogCapture log;
        // The bad row is skipped, not replaced by a blank, so positions shift: Page0002 comes from
        // row 2 but stands at index 1 in the list.
        QCOMPARE(window->pageNameList(), (QStringList{"Page0000", "Page0002"}));
        QCOMPARE(log.lines.size(), 1);
        QVERIFY(log.lines.first().contains("\"../x\""));
    }

    void fontTable()
    {
        writeFont("00_Font16.bin", 8, 16, "GK");
        writeFont("03_Font24.bin", 12, 24, "UN");
        ScriptedPrompts prompts;
        LogCapture log;
        window->listFontFiles();
        // The count is the highest id plus one, not the number of files: ids 0 and 3 give 4.
        QCOMPARE(int(fontCount), 4);
        QCOMPARE(fontFileList, (QStringList{"00_Font16.bin", "03_Font24.bin"}));
        QCOMPARE(int(fontWidths[0]), 8);
        QCOMPARE(int(fontHeights[0]), 16);
        QCOMPARE(int(fontEncodings[0]), int(FontGbk));
        // Ids 1 and 2 have no file. Their slots must be cleared, as they lie inside the count and
        // would otherwise keep the 7 from init().
        for (int id : {1, 2}) {
            QCOMPARE(int(fontWidths[id]), 0);
            QCOMPARE(int(fontHeights[id]), 0);
            QCOMPARE(int(fontEncodings[id]), int(FontNone));
        }
        QCOMPARE(int(fontWidths[3]), 12);
        QCOMPARE(int(fontEncodings[3]), int(FontUnicode));
        QVERIFY(prompts.messages.isEmpty());
        QVERIFY(log.lines.isEmpty());

        // An emptied folder after a build with fonts.
        QFile::remove(folder->path() + "FontBin/00_Font16.bin");
        QFile::remove(folder->path() + "FontBin/03_Font24.bin");
        // The second listing must bring the count back down to 0 and not keep the 4 from the
        // first.
        window->listFontFiles();
        QCOMPARE(int(fontCount), 0);
    }

    void fontFileSize_data()
    {
        // clang-format off
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("read");
        // The two rows sit on either side of the smallest accepted file: 104 bytes is refused, 105
        // is read.
        QTest::newRow("104 bytes") << 104 << false;
        QTest::newRow("105 bytes") << 105 << true;
        // clang-format on
    }
    void fontFileSize()
    {
        QFETCH(int, size);
        QFETCH(bool, read);
        FontBinFixture font;
        font.width = 9;
        font.height = 18;
        QByteArray bytes = fontBinFileBytes(font);
        bytes.resize(size);
        QFile file(folder->path() + "FontBin/01_Font.bin");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        LogCapture log;
        window->listFontFiles();
        // The id comes from the file name, so a refused 01_Font.bin still makes the count 2; its
        // slot holds zeros and the log names the file.
        QCOMPARE(int(fontCount), 2);
        QCOMPARE(int(fontWidths[1]), read ? 9 : 0);
        QCOMPARE(int(fontHeights[1]), read ? 18 : 0);
        QCOMPARE(log.lines, read ? QStringList() : QStringList{"01_Font.bin is invalid"});
    }

    void tooManyFonts()
    {
        writeFont("00_Font.bin", 8, 8);
        // Id 63 is the last that fits, as the table holds ids 0 to 63. Three files are enough for
        // the warning, so it depends on the id and not on how many files there are.
        writeFont("63_Font.bin", 10, 20);
        writeFont("70_Font.bin", 16, 16);
        ScriptedPrompts prompts;
        LogCapture log;
        window->listFontFiles();
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().title, QString("Warning"));
        QVERIFY(prompts.messages.first().text.contains("Too much fontxx.bin in the FontBin folder"));
        QCOMPARE(int(fontCount), 64);
        QCOMPARE(log.lines, QStringList{"70_Font.bin id is over 64"});
        // Fonts within the range are still read although the warning was given.
        QCOMPARE(int(fontWidths[63]), 10);
        QCOMPARE(int(fontWidths[0]), 8);
    }

    void rotatedPageSize_data()
    {
        // clang-format off
        QTest::addColumn<int>("rotation");
        QTest::addColumn<int>("pageIndex");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // A quarter turn swaps the sides, so the 480 x 272 picture becomes 272 x 480; a half turn
        // leaves them as they are.
        QTest::newRow("picture, 90") << 1 << 0 << 272 << 480;
        QTest::newRow("picture, 180") << 2 << 0 << 480 << 272;
        QTest::newRow("colour page, 270") << 3 << 1 << 480 << 800;
        // An index outside the page list falls back to the 800 x 480 design size, and rotation
        // applies to that too, as the next row shows.
        QTest::newRow("index -1") << 0 << -1 << 800 << 480;
        QTest::newRow("index -1, 90") << 1 << -1 << 480 << 800;
        QTest::newRow("index past the pages") << 0 << 2 << 800 << 480;
        QTest::newRow("unreadable picture") << 0 << 3 << 0 << 0; // ... page 2 is missing
        // clang-format on
    }
    void rotatedPageSize()
    {
        QFETCH(int, rotation);
        QFETCH(int, pageIndex);
        QFETCH(int, width);
        QFETCH(int, height);
        QImage picture(480, 272, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(folder->path() + "Picture/0001.png"));
        // This file exists but cannot be decoded, which must give 0 x 0 and not the design size.
        QFile bad(folder->path() + "Picture/0002.png");
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a picture");
        bad.close();
        PageRecord colour;
        colour.pageColorText = "RGBColor(1,2,3)";
        pageList = QStringList{pictureEntry(0, "0001.png"), buildPageListEntry(1, colour)};
        // The longer list is for index 3 alone. With four entries, the row that uses index 2 would
        // no longer lie past the pages.
        if (pageIndex == 3)
            pageList = QStringList{pictureEntry(0, "0001.png"), buildPageListEntry(1, colour),
                                   pictureEntry(2, "0009.png"), pictureEntry(3, "0002.png")};
        screenRotation = uint8_t(rotation);
        window->setRotatePageSize(pageIndex);
        QCOMPARE(int(rotatePanelWidth), width);
        QCOMPARE(int(rotatePanelHeight), height);
    }
};

QTEST_MAIN(TestBuildInputs)
#include "tst_buildinputs.moc"
