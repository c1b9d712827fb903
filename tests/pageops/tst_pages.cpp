// Pages on the canvas: the widget list and its snapshots, loading a page
// file, switching pages, the add-widget actions and widget creation.
#include "foundation/common/supplierkey.h"
#include "foundation/edition.h"
#include "foundation/foundationstate.h"
#include "foundation/uilanguage.h"
#include "mainwindow/editorstate.h"
#include "pageops/addwidgets.h"
#include "pageops/pagenames.h"
#include "params/paramstate.h"
#include "project/container.h"
#include "project/dialogprojectsetting.h"
#include "project/pagefile.h"
#include "project/projectstate.h"
#include "support/canvasfixture.h"
#include "support/logcapture.h"
#include "support/projectfolder.h"
#include "support/scriptedprompts.h"
#include "support/testkind.h"
#include "widgets/slottables.h"
#include "widgets/text/label.h"

#include "foundation/tableview.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QTextCodec>
#include <QTextEdit>
#include <QtTest>
#include <cstring>

namespace {

// The page entry that opens most page files here. It creates no widget, so a loaded file of this
// line plus one label has two lines, and tests use that count to tell which file was read.
const QString pageLine = "Page:Page0000;;RGBColor(0,0,0);";

// Builds the line with label_ToCfgLine, the same function the program uses, so the tests need no
// copy of the field order. The object name comes from the slot (slot 3 gives "label_3"), and an
// empty name falls back to it. A lock other than the default lets a test recognise one particular
// line after loading.
QString labelLine(int slot, const QString &name = QString(), int lock = 1)
{
    LabelRecord r;
    r.slot = uint16_t(slot);
    r.objectName = "label_" + QString::number(slot);
    r.name = name.isEmpty() ? r.objectName : name;
    r.X = 10;
    r.Y = 10;
    r.W = 40;
    r.H = 20;
    r.lock = uint16_t(lock);
    return label_ToCfgLine(r);
}

// Reads one column of the global widgetModel from top to bottom. A cell without an item gives an
// empty string, so the result has one text for each row.
QStringList column(int c)
{
    QStringList texts;
    for (int row = 0; row < widgetModel->rowCount(); ++row) texts << widgetModel->index(row, c).data().toString();
    return texts;
}

} // namespace

// The code under test keeps its state in globals, so the tests share one window and start from the
// values init() sets. A test usually calls openProject() first, then changes the globals it cares
// about, because openProject() resets the current page, its record and the design size. It then
// drives the window and checks the globals, the models, the captured log and the files on disk.
class TestPages : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;
    // Owns the project directory on disk. Each openProject() replaces it, so files written for one
    // test or data row are gone in the next.
    std::unique_ptr<ProjectFolder> folder;

    // A project of the pages (entries "PageNNNN:<background>;;RGBColor(0,0,0);").
    void openProject(const QStringList &backgrounds)
    {
        // The paths below are joined without a separator, so path() has to end with one. The two
        // "keep" files are empty and put the Plugin and MultiLanguage folders in place before a
        // test uses them.
        folder = std::make_unique<ProjectFolder>();
        projectDir = folder->path();
        folder->writeFile("Plugin/keep", "");
        folder->writeFile("MultiLanguage/keep", "");
        window->backupFilePath = projectDir + "backup.txt";
        pageList.clear();
        // The background goes into the first field and black stays in the third: page 1 with
        // "back.png" becomes "Page0001:back.png;;RGBColor(0,0,0);". An empty background leaves the
        // first field blank, which gives a plain colour page.
        for (int i = 0; i < backgrounds.size(); ++i)
            pageList << "Page" + QString::number(i).rightJustified(4, '0') + ":" + backgrounds.at(i)
                            + ";;RGBColor(0,0,0);";
        // Page 0 counts as shown although nothing is loaded. showPage(1) is therefore a real
        // switch, and a test that starts elsewhere has to set currentPageIndex after this call.
        currentPageIndex = 0;
        currentPageRecord = PageRecord();
        // A page without a usable picture takes this size, so the expected 800 x 480 in the
        // switching tests comes from here.
        designWidth = 800;
        designHeight = 480;
    }
    // The page table of the project's pages, the row of the page current.
    void fillPageTable(int currentRow)
    {
        // clear() also drops the columns, so they are set again before the rows go in. The current
        // index is set last because it needs an existing row. It does not set currentPageIndex,
        // which the tests assign themselves.
        pageModel->clear();
        pageModel->setColumnCount(2);
        for (int i = 0; i < pageList.size(); ++i)
            pageModel->appendRow(
                {new QStandardItem(QString::number(i).rightJustified(4, '0')), new QStandardItem("RGBColor(0,0,0)")});
        window->ui->tableView_Page->setCurrentIndex(pageModel->index(currentRow, 0));
    }
    void writePage(int page, const QStringList &lines)
    {
        // The number is padded to four digits to match the names in pageList, so page 3 is written
        // as Page0003.
        folder->writePage("Page" + QString::number(page).rightJustified(4, '0'), lines);
    }

private slots:
    void initTestCase() { window = openCanvasWindow(); }
    void cleanupTestCase()
    {
        folder.reset();
        closeCanvasWindow(window);
    }
    void init()
    {
        // Every global that a test may change is put back here, not at the end of that test, so a
        // failed check that returns early cannot leak into the next one. Examples are the edition
        // set by cleanPageResetsThePage and the supplier key set by unreadFilesMarkThePage.
        edition = Edition::Plantor;
        languageIndex = 0;
        resetCanvas(*window);
        // sizeof covers all cursors only while snapshotCursor is a real array; with a pointer it
        // would clear just the first few bytes.
        std::memset(snapshotCursor, 0, sizeof snapshotCursor);
        skipNextSnapshot = 0;
        pageModified = 0;
        restoreFromBackup = 0;
        unreadPageNumber = -1;
        supplierKey = defaultSupplierKey;
        editorBusy = 0;
    }
    void cleanup()
    {
        // Clearing projectDir leaves the window without a project. addSlotsArmTheirKind relies on
        // that for its first trigger. The folder on disk stays until the next openProject().
        resetCanvas(*window);
        projectDir.clear();
    }

    // --- Widget list ---

    void listFollowsLines()
    {
        TestKind button("button");
        openProject({"RGBColor(0,0,0)"});
        // Differs from page index 0 on purpose: the expected "Page0007" shows that the name in the
        // first row comes from the record, not from the index or the page line.
        currentPageRecord.pageEntryNumber = 7;
        // Filling the list normally takes a snapshot. The flag suppresses one and is used up by
        // it, as the check for 0 below shows, so it has to be set again before the next fill.
        skipNextSnapshot = 1;
        // Slot 3 stands before slot 1 to show that rows follow the order of the lines, not the
        // slot numbers. "Label_1" with a capital letter matches no kind and gets no row.
        const QStringList lines{pageLine, TestKind::lineOf("button_0", 1), labelLine(3, "Title"), labelLine(1),
                                "Label_1:x;"};
        window->fillWidgetList(lines);
        QCOMPARE(column(0), QStringList({"Page", "button_0", "label_3", "label_1"}));
        // The stand-in kind has no name property of its own.
        QCOMPARE(column(1), QStringList({"Page0007", "", "Title", "label_1"}));
        QVERIFY(!window->ui->tableView_Wdg->selectionModel()->hasSelection());
        QCOMPARE(skipNextSnapshot, 0);
        QVERIFY(!QFile::exists(projectDir + "Plugin/Page0000.cfb1"));
        languageIndex = 1;
        skipNextSnapshot = 1;
        // Even without lines the list keeps its page row, and the headers follow languageIndex at
        // each fill.
        window->fillWidgetList({});
        QCOMPARE(widgetModel->headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("控件"));
        QCOMPARE(widgetModel->headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("名称"));
        QCOMPARE(column(1), QStringList({"Page0007"}));
    }

    void rebuildTakesSnapshot()
    {
        openProject({"RGBColor(0,0,0)", "RGBColor(0,0,0)", "RGBColor(0,0,0)", "RGBColor(0,0,0)"});
        currentPageIndex = 3;
        // The cursor holds the number of the latest snapshot, so the next one is 4 + 1 = 5 and the
        // file is Page0003.cfb5. No earlier snapshot exists on disk, so there is no equal design
        // that would stop the write.
        snapshotCursor[3] = 4;
        pageLines = QStringList{pageLine, labelLine(1)};
        LogCapture log;
        window->fillWidgetList(pageLines);
        QCOMPARE(int(snapshotCursor[3]), 5);
        QVERIFY(QFile::exists(projectDir + "Plugin/Page0003.cfb5"));
        QVERIFY(log.lines.contains("Page0003cfb NO.5"));
        // An unchanged design moves the cursor back and writes nothing.
        window->fillWidgetList(pageLines);
        QCOMPARE(int(snapshotCursor[3]), 5);
        QVERIFY(!QFile::exists(projectDir + "Plugin/Page0003.cfb6"));
    }

    // --- Loading ---

    void loadsPlainFiles_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("bytes");
        // The raw content of the file and the lines that pageLines must hold after loading it.
        QTest::addColumn<QStringList>("lines");
        const QString label = labelLine(1);
        // The label line is cut after 12 characters. Loading has to join the two pieces into one
        // entry again, since the first piece is not complete.
        QTest::newRow("broken line") << QByteArray("Page:a;\n" + label.left(12).toUtf8() + "\n" + label.mid(12).toUtf8()
                                                   + "\n")
                                     << QStringList{"Page:a;", label};
        // An empty line at the start is kept as an entry of its own and is not joined with the
        // line after it.
        QTest::newRow("empty first line") << QByteArray("\nPage:a;\n") << QStringList{"", "Page:a;"};
        const QString chinese = labelLine(2, QString::fromUtf8("中文"));
        // The file has no byte order mark and its name is encoded in GBK, so the loader has to
        // decode it as such for the two characters to come back unchanged.
        QTest::newRow("gbk") << QByteArray("Page:a;\n" + QTextCodec::codecForName("GBK")->fromUnicode(chinese) + "\n")
                             << QStringList{"Page:a;", chinese};
        // A nameless line after a complete entry starts one (the check drops it).
        QTest::newRow("foo after complete line")
            << QByteArray("Page:a;\n" + labelLine(1, "x", 2).toUtf8() + "\nfoo_1:1;\n")
            << QStringList{"Page:a;", labelLine(1, "x", 2)};
        // clang-format on
    }
    void loadsPlainFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        openProject({"RGBColor(0,0,0)"});
        folder->writeFile("Plugin/Page0000.cfg", bytes);
        LogCapture log;
        skipNextSnapshot = 1;
        window->loadPageFile(projectDir + "Plugin/Page0000.cfg");
        // A plain text file reports 0. unreadFilesMarkThePage shows the 2 that a container under a
        // different key gives.
        QCOMPARE(log.lines.first(), QString("cfg crc_ok = 0"));
        QCOMPARE(pageLines, lines);
        // The page row is there in each case. A label as the last line adds a second row, while a
        // file with nothing but page entries leaves one.
        QCOMPARE(column(0).size(), 1 + (lines.last().startsWith("label") ? 1 : 0));
        if (QTest::currentDataTag() == QByteArray("foo after complete line")) {
            QVERIFY(log.lines.contains("Invalid widget name:foo_1:1;"));
            // The lock still reads 2, so no part of the foo line was joined onto the end of the
            // label line.
            QCOMPARE(label_FromCfgLine(pageLines.last()).lock, uint16_t(2));
        }
        if (lines.last().startsWith("label")) QVERIFY(labelWidgets[label_FromCfgLine(lines.last()).slot]);
    }

    // The name check walks the entries in order: an invalid name is logged
    // and dropped where it stands, a valid one drops every later entry that
    // begins with it and ":" right then, each with a line.
    void nameCheckLogsInTheWalksOrder_data()
    {
        // clang-format off
        QTest::addColumn<QStringList>("entries");
        // The entries left after the check, in their old order, and the log lines in the order
        // they must appear.
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("logged");
        // The last "label_1" stays although the name is taken, because a repeat has to begin with
        // the name and a colon.
        QTest::newRow("clean") << QStringList{"Page:p;", "label_1:a;", "ab:x;", "label_1"}
                               << QStringList{"Page:p;", "label_1:a;", "ab:x;", "label_1"} << QStringList();
        // "label_1:a;" drops the c and f entries at once, which gives two lines before foo_1:b is
        // reached. Each line names the entry that stays, not the one dropped. "label_2" without a
        // colon still counts as a name and drops "label_2:d;". The last foo_1 is reported when the
        // walk arrives there.
        QTest::newRow("invalid and repeated between")
            << QStringList{"label_1:a;", "foo_1:b;", "label_1:c;", "Page:p;", "label_2", "label_2:d;", "ab:e;",
                           "label_1:f;", "foo_1:g;"}
            << QStringList{"label_1:a;", "Page:p;", "label_2", "ab:e;"}
            << QStringList{"Repeated widget name:label_1:a;", "Repeated widget name:label_1:a;",
                           "Invalid widget name:foo_1:b;", "Repeated widget name:label_2",
                           "Invalid widget name:foo_1:g;"};
        // Names as short as "ab" and "x" are neither reported as invalid nor compared with later
        // entries, so both repeats remain.
        QTest::newRow("short names stay") << QStringList{"ab:x;", "ab:y;", "x", "x"}
                                          << QStringList{"ab:x;", "ab:y;", "x", "x"} << QStringList();
        // clang-format on
    }
    void nameCheckLogsInTheWalksOrder()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, logged);
        LogCapture log;
        // The check edits the list in place and returns 1 if it dropped something, otherwise 0.
        QCOMPARE(checkPageWidgetNames(entries), logged.isEmpty() ? 0 : 1);
        QCOMPARE(entries, kept);
        QCOMPARE(log.lines, logged);
    }

    void loadDropsRepeatsAndKeepsOversizedSlots()
    {
        openProject({"RGBColor(0,0,0)"});
        const QString first = labelLine(3, "first");
        const QString needle16 = "needle_16:0xFFFF,0x0010,20,30,100,100,,50,75,0,180,5,90,Disable,,2D,10,60,0x969696,"
                                 "15,0xB4B4B4,,Disable,0xFFFF,0,short,0,0,,,Left,Disable,3,0,needle_16,1;";
        // Two labels share slot 3, so the second must go. Label 600 and needle 16 have valid names
        // but slots too large for a widget: their lines must survive loading, or saving the page
        // would lose them.
        writePage(0, {pageLine, first, labelLine(3, "second"), labelLine(600), needle16});
        LogCapture log;
        skipNextSnapshot = 1;
        const QString path = projectDir + "Plugin/Page0000.cfg";
        window->loadPageFile(path);
        QVERIFY(log.lines.contains("Repeated widget name:" + first));
        QVERIFY(log.lines.contains("Error in " + path));
        QCOMPARE(pageLines, QStringList({pageLine, first, labelLine(600), needle16}));
        // The list matches the lines after the check.
        QCOMPARE(column(0), QStringList({"Page", "label_3", "label_600", "needle_16"}));
        QVERIFY(labelWidgets[3]);
        // Looked up by object name on the canvas, since slot 600 has no place in the widget table
        // that could be checked.
        QCOMPARE(window->ui->label_Show->findChildren<QLabel *>("label_600").size(), 0);
        QVERIFY(!QFile::exists(projectDir + "Plugin/Page0000.cfb1"));
    }

    void unreadFilesMarkThePage()
    {
        openProject({"RGBColor(0,0,0)"});
        const QString missing = projectDir + "Plugin/Page0000.cfg";

        // Never saved: an empty page, said nowhere, that may be saved.
        pageLines = QStringList{pageLine, labelLine(1)};
        {
            LogCapture quiet;
            skipNextSnapshot = 1;
            window->loadPageFile(missing);
            QCOMPARE(quiet.count("Can't open this file"), 0);
            QVERIFY(pageLines.isEmpty());
            QVERIFY(pageLinesMaySave(0, pageLines));
            QCOMPARE(column(0), QStringList({"Page"}));
        }

        // There and unreadable: named, and the page is marked.
        QVERIFY(QDir().mkpath(missing));
        pageLines = QStringList{pageLine, labelLine(1)};
        LogCapture log;
        skipNextSnapshot = 1;
        window->loadPageFile(missing);
        QVERIFY(log.lines.contains("Can't open this file: " + missing));
        QVERIFY(pageLines.isEmpty());
        QVERIFY(!pageLinesMaySave(0, pageLines));
        QCOMPARE(column(0), QStringList({"Page"}));
        QVERIFY(!QFile::exists(projectDir + "Plugin/Page0000.cfb1"));
        QVERIFY(QDir().rmdir(missing));

        // A container under another key: a warning, an empty page, marked.
        QFile file(missing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(buildProjectContainer(pageLine + "\n" + labelLine(1) + "\n", 0x12345678));
        file.close();
        supplierKey = 0x87654321;
        // The directory case has already marked page 0. The mark is taken back so that the check
        // at the end sees only what this load does.
        unreadPageNumber = -1;
        ScriptedPrompts prompts;
        LogCapture log2;
        skipNextSnapshot = 1;
        window->loadPageFile(missing);
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().title, QString("Warning"));
        QVERIFY(prompts.messages.first().text.contains("This is illegal uiprj"));
        QVERIFY(log2.lines.contains("cfg crc_ok = 2"));
        QCOMPARE(column(0), QStringList({"Page"}));
        // The mark belongs to page 0 alone. Saving its empty lines would overwrite a file that
        // could not be read, while page 1 may still be saved.
        QVERIFY(!pageLinesMaySave(0, pageLines));
        QVERIFY(pageLinesMaySave(1, pageLines));
    }

    // --- Switching ---

    void clickOnShownPageReloadsNothing()
    {
        openProject({"RGBColor(0,0,0)", "RGBColor(0,0,0)", "RGBColor(0,0,0)"});
        pageModel->clear();
        for (int i = 0; i < 3; ++i) pageModel->appendRow(new QStandardItem(QString::number(i)));
        // The shown page equals the clicked row, so the two lines set below must survive the
        // click.
        currentPageIndex = 2;
        pageLines = QStringList{pageLine, labelLine(1)};
        LogCapture log;
        // The click clears the log before it writes: this line is gone afterwards and one new line
        // is left.
        log.lines << "earlier";
        // Setting the index does not emit clicked(), so the slot is called directly afterwards.
        // LastPage.txt is written even when the page stays the same.
        window->ui->tableView_Page->setCurrentIndex(pageModel->index(2, 0));
        window->on_tableView_Page_clicked(pageModel->index(2, 0));
        QCOMPARE(log.lines, QStringList({"Page_View_ID: 2, row: 2"}));
        QCOMPARE(pageLines.size(), 2);
        QCOMPARE(folder->fileBytes("Plugin/LastPage.txt"), QByteArray("2"));
    }

    void switchSizesAndChoosesFiles_data()
    {
        // clang-format off
        QTest::addColumn<QSize>("picture");
        // The zoom scales the canvas but not the page's own size, so the two sizes are expected
        // separately. The cursor is the snapshot number set for page 1 before the switch.
        QTest::addColumn<float>("zoom");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QSize>("pageSize");
        QTest::addColumn<QSize>("canvasSize");
        QTest::addColumn<QString>("file");
        QTest::newRow("big picture") << QSize(1024, 600) << 1.0f << 0 << QSize(1024, 600) << QSize(1024, 600)
                                     << "Page0001.cfg";
        // 799 * 1.2 = 958.8 is cut to 958, not rounded to 959; the height is 480 * 1.2 = 576.
        QTest::newRow("truncated at 120 %")
            << QSize(799, 480) << zoomAfterSteps(1) << 0 << QSize(799, 480) << QSize(958, 576) << "Page0001.cfg";
        // Snapshots 1 to 5 exist, so cursor 7 points to no file. The saved page is loaded and the
        // cursor stays at 7.
        QTest::newRow("cursor past snapshots")
            << QSize(800, 480) << 1.0f << 7 << QSize(800, 480) << QSize(800, 480) << "Page0001.cfg";
        QTest::newRow("cursor on a snapshot")
            << QSize(800, 480) << 1.0f << 3 << QSize(800, 480) << QSize(800, 480) << "Page0001.cfb3";
        // clang-format on
    }
    void switchSizesAndChoosesFiles()
    {
        QFETCH(QSize, picture);
        QFETCH(float, zoom);
        QFETCH(int, cursor);
        QFETCH(QSize, pageSize);
        QFETCH(QSize, canvasSize);
        QFETCH(QString, file);
        openProject({"RGBColor(0,0,0)", "back.png"});
        // QImage::save() does not create directories, so the folder has to exist first.
        QDir(projectDir).mkpath("Picture");
        QImage image(picture, QImage::Format_RGB32);
        image.fill(QColor(10, 200, 30));
        QVERIFY(image.save(projectDir + "Picture/back.png"));
        writePage(1, {pageLine});
        // The comma makes both calls the loop body: each round writes the page file and renames it
        // to a snapshot. The cfg is written again after the loop because the last rename took it
        // away. It holds one line and each snapshot two, which the last check uses to see which
        // file was loaded.
        for (int n = 1; n <= 5; ++n)
            writePage(1, {pageLine, labelLine(n)}),
                QFile::rename(projectDir + "Plugin/Page0001.cfg",
                              projectDir + "Plugin/Page0001.cfb" + QString::number(n));
        writePage(1, {pageLine});
        snapshotCursor[1] = uint8_t(cursor);
        zoomFactor = zoom;
        LogCapture log;
        window->showPage(1);
        QCOMPARE(QSize(currentPageRecord.W, currentPageRecord.H), pageSize);
        QCOMPARE(window->ui->label_Show->size(), canvasSize);
        QVERIFY(log.lines.contains("cfg name: " + projectDir + "Plugin/" + file));
        QCOMPARE(currentWidgetLabel.data(), window->ui->label_Show);
        QCOMPARE(int(snapshotCursor[1]), cursor);
        QCOMPARE(pageLines.size(), file.endsWith(".cfg") ? 1 : 2);
    }

    // The background decodes beside the page's load; the log still reads
    // as if it came first, and the page's size is the picture's.
    void switchLogsTheBackgroundFirst_data()
    {
        QTest::addColumn<QString>("background");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("pageSize");
        QTest::addColumn<bool>("fails");
        // 320 x 200 differs from the 800 x 480 design, so the page size alone shows whether the
        // picture was used.
        QImage picture(320, 200, QImage::Format_RGB32);
        picture.fill(QColor(200, 40, 40));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        // The head declares 320 x 200; the pixels are cut off.
        QTest::newRow("picture") << "back.png" << png << QSize(320, 200) << false;
        // The PNG signature and header chunk take 8 + 25 = 33 bytes, so 60 bytes still announce a
        // size. The page must not take it over, because the picture cannot be decoded.
        QTest::newRow("damaged picture") << "back.png" << png.left(60) << QSize(800, 480) << true;
        QTest::newRow("missing picture") << "gone.png" << QByteArray() << QSize(800, 480) << true;
        QTest::newRow("colour page") << QString() << QByteArray() << QSize(800, 480) << false;
    }
    void switchLogsTheBackgroundFirst()
    {
        QFETCH(QString, background);
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, pageSize);
        QFETCH(bool, fails);
        openProject({"RGBColor(0,0,0)", background});
        // A row without bytes writes no file, so "gone.png" is named by the page but missing on
        // disk.
        if (!bytes.isEmpty()) folder->writeFile("Picture/" + background, bytes);
        writePage(1, {pageLine, labelLine(1)});
        LogCapture log;
        window->showPage(1);
        QCOMPARE(QSize(currentPageRecord.W, currentPageRecord.H), pageSize);
        QCOMPARE(window->ui->label_Show->size(), pageSize);
        const int colour = log.lines.indexOf("New Page pageColorStr: RGBColor(0,0,0)");
        const int name = log.lines.indexOf("cfg name: " + projectDir + "Plugin/Page0001.cfg");
        const int size = log.lines.indexOf(QString("Page W,H: %1,%2").arg(pageSize.width()).arg(pageSize.height()));
        // A QStringList search with an expression has to match the whole line, hence the ".*" for
        // the result, which does not matter here.
        const int check = log.lines.indexOf(QRegularExpression("cfg crc_ok = .*"));
        QVERIFY(colour >= 0);
        // A picture that fails puts its "Open fail" line between the colour and the file name,
        // which moves the name from the first to the second place after the colour.
        QCOMPARE(name, colour + (fails ? 2 : 1));
        if (fails) QCOMPARE(log.lines.at(colour + 1), "Open fail:" + projectDir + "Picture/" + background);
        QCOMPARE(size, name + 1);
        QCOMPARE(check, size + 1);
        QCOMPARE(log.count("Page W,H: " + QString::number(pageSize.width()) + "," + QString::number(pageSize.height())),
                 1);
        QVERIFY(!labelWidgets[1].isNull());
        const QColor corner = window->ui->label_Show->pixmap(Qt::ReturnByValue).toImage().pixelColor(0, 0);
        // The damaged picture is 60 bytes long and the last two rows have none, so only the intact
        // picture is larger. The others show the black of the page colour.
        QCOMPARE(corner, bytes.size() > 60 ? QColor(200, 40, 40) : QColor(0, 0, 0));
    }

    // Quick switches there and back each show their own page's picture.
    void quickSwitchesShowTheirOwnBackground()
    {
        openProject({"red.png", "green.png", "blue.png"});
        const QColor colours[3] = {QColor(220, 0, 0), QColor(0, 220, 0), QColor(0, 0, 220)};
        QDir(projectDir).mkpath("Picture");
        for (int p = 0; p < 3; ++p) {
            // The pictures are 200, 300 and 400 pixels wide and differ in colour, so a picture
            // left over from another page shows in both size and pixel.
            QImage image(200 + 100 * p, 120, QImage::Format_RGB32);
            image.fill(colours[p]);
            QVERIFY(image.save(projectDir + "Picture/" + QStringList{"red.png", "green.png", "blue.png"}[p]));
            writePage(p, {pageLine, labelLine(p + 1)});
        }
        currentPageIndex = 2;
        // Starts from page 2, so the first call is a real switch. The sequence returns to pages
        // shown before and asks for page 1 twice in a row.
        for (const int page : {0, 1, 0, 2, 1, 1, 0}) {
            window->showPage(page);
            QCOMPARE(currentPageIndex, page);
            const QImage shown = window->ui->label_Show->pixmap(Qt::ReturnByValue).toImage();
            QCOMPARE(shown.size(), QSize(200 + 100 * page, 120));
            QCOMPARE(shown.pixelColor(shown.width() - 1, 60), colours[page]);
            QCOMPARE(window->ui->label_Show->size(), shown.size());
            // Painting must be enabled again after each switch, or the canvas would stop
            // refreshing.
            QVERIFY(window->ui->label_Show->updatesEnabled());
            QCOMPARE(labelWidgets[page + 1].isNull(), false);
        }
    }

    void busyEditorSwitchesNothing()
    {
        openProject({"RGBColor(0,0,0)", "RGBColor(0,0,0)"});
        pageLines = QStringList{pageLine, labelLine(1)};
        // The switch is refused before anything is logged, loaded or changed.
        editorBusy = 1;
        LogCapture log;
        window->showPage(1);
        QVERIFY(log.lines.isEmpty());
        QCOMPARE(currentPageIndex, 0);
        QCOMPARE(pageLines.size(), 2);
    }

    void leavingAModifiedPageSnapshotsIt()
    {
        openProject({"RGBColor(0,0,0)", "missing.png"});
        pageLines = QStringList{pageLine, labelLine(1)};
        // Leaving a page with this flag set saves its design first: the cursor of page 0 goes from
        // 0 to 1, Page0000.cfb1 appears and the flag is cleared for the new page.
        pageModified = 1;
        LogCapture log;
        window->showPage(1);
        QCOMPARE(int(snapshotCursor[0]), 1);
        QVERIFY(QFile::exists(projectDir + "Plugin/Page0000.cfb1"));
        QCOMPARE(pageModified, 0);
        QVERIFY(log.lines.contains("Open fail:" + projectDir + "Picture/missing.png"));
        QCOMPARE(QSize(currentPageRecord.W, currentPageRecord.H), QSize(800, 480));
        QCOMPARE(window->ui->label_Show->pixmap(Qt::ReturnByValue).toImage().pixelColor(5, 5), QColor(0, 0, 0));
        // Outside the page list nothing happens.
        window->showPage(5);
        QCOMPARE(currentPageIndex, 1);
    }

    void restoreModeTakesOnlyThePagesFiles_data()
    {
        // clang-format off
        QTest::addColumn<QString>("recorded");
        QTest::addColumn<int>("lines");
        // The recorded folder does not exist here. The file name is what counts, and it is looked
        // up in the project's own Plugin folder.
        QTest::newRow("own snapshot") << "C:/elsewhere/Plugin/Page0001.cfb2" << 2;
        // The text contains Page0001 but leads to a file of page 0, so it is ignored and the
        // page's cfg is loaded.
        QTest::newRow("other page") << "Page0001/../Page0000.cfb1" << 1;
        // The name begins with the right page but is not one of its snapshots, so the cfg is
        // loaded as well.
        QTest::newRow("outside file") << "/etc/Page0001.txt" << 1;
        // clang-format on
    }
    void restoreModeTakesOnlyThePagesFiles()
    {
        QFETCH(QString, recorded);
        QFETCH(int, lines);
        openProject({"RGBColor(0,0,0)", "RGBColor(0,0,0)"});
        writePage(1, {pageLine, labelLine(4)});
        // The snapshot is made by renaming the cfg, so this has to come before the cfg is written
        // again with one line.
        QFile::rename(projectDir + "Plugin/Page0001.cfg", projectDir + "Plugin/Page0001.cfb2");
        writePage(1, {pageLine});
        writePage(0, {pageLine, labelLine(1), labelLine(2)});
        folder->writeFile("backup.txt", recorded.toUtf8() + "\n");
        restoreFromBackup = 1;
        window->showPage(1);
        QCOMPARE(pageLines.size(), lines);
    }

    // --- New, delete and clean page ---

    void newPageAppendsAnEmptyPage()
    {
        openProject({"RGBColor(0,0,0)", "RGBColor(0,0,0)", "RGBColor(0,0,0)"});
        fillPageTable(1);
        currentPageIndex = 1;
        pageLines = QStringList{pageLine, labelLine(1)};
        // A deleted page 3 left its design behind.
        writePage(3, {pageLine, labelLine(5)});
        // An old snapshot under the new page's number would bring back the deleted design, so
        // newPage() has to remove it.
        folder->writeFile("Plugin/Page0003.cfb2", "x");
        window->newPage();
        // The table has three rows, so the new page gets number 3. Its text joins number and
        // colour and fills the second column and all three fields of the page entry.
        const QString t = "0003_RGBColor(0,0,0)";
        QCOMPARE(pageModel->index(3, 0).data().toString(), QString("0003"));
        QCOMPARE(pageModel->index(3, 1).data().toString(), t);
        QCOMPARE(pageList.last(), "Page0003:" + t + ";" + t + ";" + t + ";");
        const QComboBox *startPages = window->projectSettingDialog->findChild<QComboBox *>("comboBox_SPage");
        QCOMPARE(startPages->itemText(startPages->count() - 1), QString("Page0003"));
        // The page being left gets its snapshot even though this test never sets pageModified.
        QVERIFY(QFile::exists(projectDir + "Plugin/Page0001.cfb1"));
        // The old design is replaced by a file holding just the UTF-8 byte order mark, which loads
        // as a page without lines.
        QCOMPARE(folder->fileBytes("Plugin/Page0003.cfg"), QByteArray("\xEF\xBB\xBF"));
        QVERIFY(!QFile::exists(projectDir + "Plugin/Page0003.cfb2"));
        QCOMPARE(currentPageIndex, 3);
        QVERIFY(pageLines.isEmpty());
        QVERIFY(!labelWidgets[5]);
        QCOMPARE(window->ui->label_Show->pixmap(Qt::ReturnByValue).toImage().pixelColor(3, 3), QColor(0, 0, 0));
    }

    void newPageRefusesFiveDigitNumbers()
    {
        openProject({"RGBColor(0,0,0)"});
        pageModel->clear();
        // The next number would be 10000, which no longer fits the four digits of a page name.
        // Only the table is filled, so the limit is judged by its rows and not by pageList.
        pageModel->setRowCount(10000);
        ScriptedPrompts prompts;
        window->newPage();
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().title, QString("Warning"));
        QVERIFY(prompts.messages.first().text.contains("Page id is over the maximum"));
        QCOMPARE(pageModel->rowCount(), 10000);
        QCOMPARE(pageList.size(), 1);
    }

    void deleteAsksAndRemovesTheLastPage_data()
    {
        // clang-format off
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("pages");
        QTest::newRow("yes on the last") << int(QMessageBox::Yes) << 3 << 3;
        QTest::newRow("no") << int(QMessageBox::No) << 3 << 4;
        QTest::newRow("closed") << int(QMessageBox::NoButton) << 3 << 4;
        // The question is asked here too, but even Yes removes nothing, because taking out a page
        // in the middle would leave a gap in the numbers.
        QTest::newRow("not the last") << int(QMessageBox::Yes) << 2 << 4;
        // clang-format on
    }
    void deleteAsksAndRemovesTheLastPage()
    {
        QFETCH(int, answer);
        QFETCH(int, row);
        QFETCH(int, pages);
        openProject({"RGBColor(0,0,0)", "RGBColor(0,0,0)", "RGBColor(0,0,0)", "RGBColor(0,0,0)"});
        fillPageTable(row);
        currentPageIndex = row;
        writePage(3, {pageLine, labelLine(1)});
        writePage(2, {pageLine, labelLine(2)});
        pageLines = QStringList{pageLine, labelLine(1)};
        snapshotCursor[3] = 4;
        ScriptedPrompts prompts;
        // For the closed box no answer is queued, and that must count as a refusal.
        if (answer != int(QMessageBox::NoButton)) prompts.messageAnswers << QMessageBox::StandardButton(answer);
        else prompts.messageAnswers.clear();
        LogCapture log;
        window->deletePage();
        QCOMPARE(prompts.messages.first().title, QString("Message"));
        QVERIFY(prompts.messages.first().text.contains("Do you want to delete the page?"));
        QCOMPARE(pageList.size(), pages);
        if (pages == 4) {
            QCOMPARE(pageLines.size(), 2);
            QCOMPARE(currentPageIndex, row);
            return;
        }
        // The cursor of the deleted page falls from 4 to 0, so a later page with this number does
        // not start on an old snapshot. The page before it is then loaded from its file, which
        // brings back label 2.
        QCOMPARE(int(snapshotCursor[3]), 0);
        QCOMPARE(currentPageIndex, 2);
        QCOMPARE(pageModel->rowCount(), 3);
        QVERIFY(log.lines.contains("Clone Page_View_ID: 2"));
        QVERIFY(log.lines.contains("cfg name: " + projectDir + "Plugin/Page0002.cfg"));
        QVERIFY(log.lines.contains("Page W,H: 800,480"));
        QVERIFY(labelWidgets[2]);
        // The design of the deleted page stays on disk. newPage() empties it when the number is
        // used again.
        QVERIFY(QFile::exists(projectDir + "Plugin/Page0003.cfg"));
    }

    void cleanPageResetsThePage()
    {
        openProject({"RGBColor(0,0,0)", "back.png"});
        fillPageTable(1);
        currentPageIndex = 1;
        currentPageRecord.pageEntryNumber = 1;
        currentPageRecord.pageImageName = "back.png";
        currentPageRecord.reportToHost = "Enable";
        currentPageRecord.slideEffect = "Enable";
        pageLines = QStringList{pageLine, labelLine(1)};
        ScriptedPrompts prompts;
        // The first call is refused and must leave the lines alone; the second is accepted and
        // does the work.
        prompts.messageAnswers << QMessageBox::No;
        window->cleanPage();
        QCOMPARE(pageLines.size(), 2);
        prompts.messageAnswers << QMessageBox::Yes;
        window->cleanPage();
        QVERIFY(prompts.messages.last().text.contains("Do you want to clean the page?"));
        const QString black = "RGBColor(0,0,0)";
        // Unlike after newPage(), the fields hold the bare colour without the number in front.
        QCOMPARE(pageList.at(1), "Page0001:" + black + ";" + black + ";" + black + ";");
        QCOMPARE(pageModel->index(1, 1).data().toString(), black);
        // Cleaning resets the slide effect and the picture but keeps the report setting.
        QCOMPARE(currentPageRecord.slideEffect, QString("Disable"));
        QCOMPARE(currentPageRecord.reportToHost, QString("Enable"));
        QVERIFY(currentPageRecord.pageImageName.isEmpty());
        QVERIFY(pageLines.isEmpty());
        QCOMPARE(pageModified, 1);
        // The wording depends on the edition. The answer is No because only the text of the
        // question matters here.
        edition = Edition::Tervain;
        prompts.messageAnswers << QMessageBox::No;
        window->cleanPage();
        QVERIFY(prompts.messages.last().text.contains("Do you want to clear the page?"));
    }

    // --- Add-widget actions ---

    void addSlotsArmTheirKind_data()
    {
        // clang-format off
        QTest::addColumn<int>("row");
        // The rows come from the program's own table, so an action added there is tested without a
        // change here.
        for (int row = 0; row < addWidgetActionCount; ++row) QTest::newRow(addWidgetActions[row].action) << row;
        // clang-format on
    }
    void addSlotsArmTheirKind()
    {
        QFETCH(int, row);
        const AddWidgetAction &action = addWidgetActions[row];
        QAction *qaction = window->findChild<QAction *>(action.action);
        QVERIFY(qaction);
        // cleanup() left projectDir empty, so this first trigger runs without a project and must
        // not arm anything.
        qaction->trigger();
        QCOMPARE(creationPending, 0); // no project
        openProject({"RGBColor(0,0,0)"});
        qaction->trigger();
        QCOMPARE(pendingKindCaption, QString(action.kindWord));
        QCOMPARE(window->statusLabel.text(), QString(action.statusText));
        QCOMPARE(creationPending, 1);
        QCOMPARE(cursorMode, 3);
        QCOMPARE(window->cursor().shape(), Qt::CrossCursor);
        QCOMPARE(currentWidgetLabel.data(), window->ui->label_Show);
        // The frame is searched for on the canvas under the name from the table, so it has to be
        // created as a child of label_Show.
        QLabel *frame = window->ui->label_Show->findChild<QLabel *>(action.frameName);
        QVERIFY(frame);
        QCOMPARE(frame->text(), QString(action.frameText));
    }

    void uitimerStatusText()
    {
        // Addressed by position, so inserting or moving a row before 26 in the table means
        // changing this index too.
        QCOMPARE(QString(addWidgetActions[26].statusText), QString("  Ready to make a new UI_Timer"));
    }

    // --- Creation ---

    void createsLabelsAndStaticTexts()
    {
        openProject({"RGBColor(0,0,0)"});
        // The new label_1 must not inherit an old translation, so its row is removed. label_10
        // begins with the same text and has to stay, which shows that the whole name is compared.
        folder->writeFile("MultiLanguage/Page0000.csv", "label_1,0,0,a\nlabel_10,0,0,b\n");
        pageLines = QStringList{pageLine};
        // The rectangle is in zoomed canvas pixels, while the line stores unzoomed ones: two zoom
        // steps turn 20 into 14.
        newWidgetRect = QRect(10, 10, 20, 20);
        zoomFactor = zoomAfterSteps(2);
        nextWriteAddress = 100;
        window->createPendingWidget("Label");
        QVERIFY(labelWidgets[0]);
        QCOMPARE(labelWidgets[0]->parent(), window->ui->label_Show);
        QCOMPARE(label_FromCfgLine(pageLines.last()).objectName, QString("label_0"));
        QCOMPARE(label_FromCfgLine(pageLines.last()).W, int16_t(14));
        QCOMPARE(label_FromCfgLine(pageLines.last()).H, int16_t(14));
        QCOMPARE(nextWriteAddress, 120u);
        // A static text is a label with staticText set. It takes the next free slot, 1, but no
        // address, so the counter stays at the 120 the first label left.
        window->createPendingWidget("Statictext");
        QCOMPARE(nextWriteAddress, 120u);
        QCOMPARE(label_FromCfgLine(pageLines.last()).staticText, uint8_t(1));
        QCOMPARE(currentWidgetLabel.data(), labelWidgets[1].data());
        QCOMPARE(folder->fileBytes("MultiLanguage/Page0000.csv"), QByteArray("label_10,0,0,b\r\n"));
        // Neither an empty word nor a kind that is not registered in this test adds a line, so the
        // page line and the two labels make three.
        window->createPendingWidget("");
        window->createPendingWidget("button");
        QCOMPARE(pageLines.size(), 3);
    }

    void fullKindCreatesNothing()
    {
        openProject({"RGBColor(0,0,0)"});
        TestKind button("button");
        pageLines = QStringList{pageLine};
        QList<QLabel *> made;
        for (int slot = 0; slot < testKindCapacity; ++slot) {
            made << new QLabel(window->ui->label_Show);
            testKindWidgets[slot] = made.last();
        }
        nextWriteAddress = 50;
        ScriptedPrompts prompts;
        window->createPendingWidget("TestKind");
        QCOMPARE(pageLines.size(), 1);
        QCOMPARE(nextWriteAddress, 50u);
        QVERIFY(prompts.messages.isEmpty());
    }
};

// Supplies main() with the application object that widgets need and runs the private slots in the
// order they are declared. The moc file is included below because the Q_OBJECT class is defined in
// a source file.
QTEST_MAIN(TestPages)
#include "tst_pages.moc"
