// Check Project: the naming rule and repeated ids of the resource folders,
// the widgets outside their page, and the report file.
#include "flashbuild/projectcheck.h"
#include "foundation/edition.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/mainform.h"
#include "project/dialogprojectsetting.h"
#include "project/projectstate.h"
#include "support/filebytes.h"
#include "support/logcapture.h"
#include "support/projectfolder.h"
#include "support/quietmainwindow.h"
#include "support/scriptedprompts.h"
#include "support/testkind.h"
#include "widgets/images/icon.h"
#include "widgets/kinds.h"
#include "widgets/text/label.h"

#include <QAction>
#include <QDir>
#include <QtTest>

namespace {

// The line of a widget of that kind with the given head.
template <typename Record>
QString widgetLine(QString (*toLine)(const Record &), const char *kind, int slot, int x, int y, int w, int h)
{
    // Record is deduced from the toLine function passed in. Only the slot, the names and the
    // rectangle are set here; the other fields stay as the record's constructor leaves them.
    Record r;
    r.slot = uint16_t(slot);
    r.objectName = r.name = kind + QString::number(slot);
    // The record holds 16-bit coordinates, so test values must stay within -32768 to 32767 to
    // arrive unchanged.
    r.X = int16_t(x);
    r.Y = int16_t(y);
    r.W = int16_t(w);
    r.H = int16_t(h);
    return toLine(r);
}
QString labelLine(int slot, int x, int y, int w, int h)
{
    return widgetLine(label_ToCfgLine, "label_", slot, x, y, w, h);
}
QString iconLine(int slot, int x, int y, int w, int h)
{
    return widgetLine(icon_ToCfgLine, "icon_", slot, x, y, w, h);
}

// Both file-name sections of a project whose folders hold nothing amiss.
const QString cleanNames =
    "Incorrect file naming!\n"
    "FontBin Folder:\nGif Folder:\nIcon Folder:\nPicture Folder:\nVideo Folder:\nWavBin Folder:\n"
    "\n"
    "File name is repeated!\n"
    "FontBin Folder:\nGif Folder:\nIcon Folder:\nPicture Folder:\nVideo Folder:\nWavBin Folder:\n"
    "\n";

} // namespace

// Each test, and each data row, gets a new folder, window, prompt script and log from init, so
// findings cannot carry over. The helpers above the slots section are plain methods, which Qt Test
// does not run as tests.
class TestProjectCheck : public QObject {
    Q_OBJECT

    std::unique_ptr<ProjectFolder> folder;
    std::unique_ptr<QuietMainWindow> window;
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<LogCapture> log;

    // One byte is enough, because the resource checks exercised here judge files by their names.
    void touch(const QString &name) { folder->writeFile(name, "x"); }
    // Reads through the global projectDir, so it follows the folder that init set for the current
    // test.
    QString report() const { return QString::fromUtf8(readFileBytes(projectDir + "Project-error-information.txt")); }
    // Fills the settings dialog and not a file: the bounds check takes the page size from there.
    // rotation counts quarter turns, 0 to 3.
    void settings(int x, int y, int rotation)
    {
        ProjectSettings s;
        s.xSize = QString::number(x);
        s.ySize = QString::number(y);
        s.rotation = rotation;
        window->projectSettingDialog->setSettings(s);
    }

private slots:
    void init()
    {
        edition = Edition::Plantor;
        prompts.reset(new ScriptedPrompts);
        folder.reset(new ProjectFolder);
        window.reset(new QuietMainWindow);
        // Must follow the creation of the folder, and come before the tests that build paths from
        // projectDir.
        projectDir = folder->path();
        QDir(projectDir).mkdir("Plugin");
        // Together with projectDir this makes a project count as open. checkWithoutProject undoes
        // both.
        currentPageIndex = 0;
        listPageNumbers({"0000"});
        folder->writePage("Page0000", {"Page:x;"});
        settings(800, 480, 0);
        // Comes last, so that lines logged while the window and settings are set up stay out of
        // it. checkWithoutProject compares the whole log and depends on this.
        log.reset(new LogCapture);
    }
    void cleanup()
    {
        // The window is destroyed while the prompt script and the project folder still exist.
        log.reset();
        window.reset();
        prompts.reset();
        folder.reset();
        currentPageIndex = -1;
    }

    void namingRule_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        // The number of leading characters that form the id: 2 in the .bin rows, 4 in the picture
        // rows. What decides next is the character right after them.
        QTest::addColumn<int>("idLength");
        QTest::addColumn<bool>("correct");
        QTest::newRow("01_Song.bin") << "01_Song.bin" << 2 << true;
        QTest::newRow("01.bin") << "01.bin" << 2 << true;
        // With a dot right after the id its characters are not looked at. With an underscore
        // there, as in ab_x.bin below, they must convert to a number.
        QTest::newRow("ab.bin: the id is not tested") << "ab.bin" << 2 << true;
        // The first two characters are "1_", so the character after the id is "S", neither an
        // underscore nor a dot.
        QTest::newRow("1_Song.bin") << "1_Song.bin" << 2 << false;
        QTest::newRow("ab_x.bin: no number") << "ab_x.bin" << 2 << false;
        QTest::newRow("01.x.bin: a second dot") << "01.x.bin" << 2 << false;
        // Here the id would be "0." and the character after it "b", so a one-digit name fails
        // where 01.bin passes.
        QTest::newRow("0.bin") << "0.bin" << 2 << false;
        QTest::newRow("0001_a.png") << "0001_a.png" << 4 << true;
        QTest::newRow("+001_a.png: a sign converts") << "+001_a.png" << 4 << true;
        QTest::newRow("0001: nothing after the id") << "0001" << 4 << false;
        QTest::newRow("0001-a.png") << "0001-a.png" << 4 << false;
        // clang-format on
    }
    void namingRule()
    {
        QFETCH(QString, name);
        QFETCH(int, idLength);
        QFETCH(bool, correct);
        QCOMPARE(isCorrectResourceName(name, idLength), correct);
        // The list form must agree with the single test: it returns the names that fail and leaves
        // out the others.
        QCOMPARE(misnamedFiles({name}, idLength), correct ? QStringList() : QStringList{name});
    }

    void repeatedIds_data()
    {
        // clang-format off
        QTest::addColumn<QStringList>("listing");
        // The first file of an id, in listing order, is not reported; each later one is. Three
        // files with one id therefore give two entries.
        QTest::addColumn<QStringList>("reported");
        QTest::newRow("two of 0001") << QStringList{"0001_a.png", "0001_b.bmp"} << QStringList{"0001_b.bmp"};
        QTest::newRow("three of 0001") << QStringList{"0001.jpg", "0001.png", "0001_x.bmp"}
                                       << QStringList{"0001.png", "0001_x.bmp"};
        QTest::newRow("ids compared with their case") << QStringList{"Ab01.png", "ab01.png"} << QStringList();
        // Both names break the naming rule, yet their first four characters still count as ids, so
        // one file can be a finding in both sections.
        QTest::newRow("misnamed take part") << QStringList{"0001", "0001-a.png"} << QStringList{"0001-a.png"};
        // clang-format on
    }
    void repeatedIds()
    {
        QFETCH(QStringList, listing);
        QFETCH(QStringList, reported);
        QStringList files;
        for (const RepeatedId &r : repeatedFileIds(listing, 4)) {
            // The id is the first four characters of the file name, matching the length passed in.
            QCOMPARE(r.id, r.file.left(4));
            files << r.file;
        }
        QCOMPARE(files, reported);
    }

    // Only the top level, only the folder's patterns (case ignored), sorted
    // case-blind: subfolders and the videos of Video are never examined.
    void folderListing()
    {
        for (const char *name : {"Icon/0002_b.PNG", "Icon/0001_a.png", "Icon/sub/x.png", "Icon/notes.txt",
                                 "Video/clip.mp4", "Video/a.mp3", "Video/0001_song.MP3"})
            touch(name);
        // The number selects the folder's file patterns. 2 for Icon and 4 for Video fit the order
        // of the report's sections, counted from 0. The files were made in the opposite order, so
        // the sorting shows.
        QCOMPARE(listResourceFolder(projectDir + "Icon", 2), QStringList({"0001_a.png", "0002_b.PNG"}));
        QCOMPARE(listResourceFolder(projectDir + "Video", 4), QStringList({"0001_song.MP3", "a.mp3"}));
        // A folder that does not exist gives an empty list, so a project without it still gets its
        // heading in the report.
        QCOMPARE(listResourceFolder(projectDir + "Missing", 4), QStringList());
    }

    void fileNameSections()
    {
        for (const char *name : {"FontBin/1_Song.bin", "FontBin/01_Song.bin", "Icon/0001_a.png", "Icon/0001_b.bmp",
                                 "Icon/sub/bad.png", "Video/clip.mp4", "Video/a.mp3"})
            touch(name);
        // Text already there must survive, because the check appends its sections and does not
        // start the text anew.
        window->projectErrorText = "kept";
        window->checkResourceFileNames(projectDir);
        const QString d = projectDir;
        // Every folder heading appears even with nothing under it. The two FontBin files have the
        // ids "1_" and "01", so they are no repeat, and clip.mp4 and the file in Icon/sub are
        // absent.
        QCOMPARE(window->projectErrorText, "kept"
                                           "Incorrect file naming!\n"
                                           "FontBin Folder:\n\""
                                               + d
                                               + "FontBin/1_Song.bin\"\n"
                                                 "Gif Folder:\nIcon Folder:\nPicture Folder:\nVideo Folder:\n\""
                                               + d
                                               + "Video/a.mp3\"\n"
                                                 "WavBin Folder:\n\n"
                                                 "File name is repeated!\n"
                                                 "FontBin Folder:\nGif Folder:\nIcon Folder:\n\""
                                               + d
                                               + "Icon/0001_b.bmp\" File name is repeated!\n"
                                                 "Picture Folder:\nVideo Folder:\nWavBin Folder:\n\n");
        // The log gets one line per finding and no headings. A repeat is named by its id here,
        // while the report names the file.
        QCOMPARE(log->problemLines, QStringList({"FontBin Folder: \"1_Song.bin\" Incorrect file naming!",
                                                 "Video Folder: \"a.mp3\" Incorrect file naming!",
                                                 "Icon Folder: ID \"0001\" File name is repeated!"}));
        window->projectErrorText.clear();
        // With no directory nothing is added, not even the headings.
        window->checkResourceFileNames(QString());
        QCOMPARE(window->projectErrorText, QString());
    }

    void pageSize_data()
    {
        // clang-format off
        QTest::addColumn<int>("rotation");
        QTest::addColumn<QSize>("page");
        QTest::newRow("0") << 0 << QSize(800, 480);
        QTest::newRow("90") << 1 << QSize(480, 800);
        QTest::newRow("180") << 2 << QSize(800, 480);
        QTest::newRow("270") << 3 << QSize(480, 800);
        // clang-format on
    }
    void pageSize()
    {
        QFETCH(int, rotation);
        QFETCH(QSize, page);
        QCOMPARE(checkedPageSize("800", "480", rotation), page);
        // "800px" does not convert to a number, so one side becomes 0. The rotation decides
        // whether that is the width or the height, and the product is 0 either way.
        QCOMPARE(checkedPageSize("800px", "480", rotation).width() * checkedPageSize("800px", "480", rotation).height(),
                 0);
    }

    // Only the bounding rectangle counts; edges count as inside.
    void outsideThePage_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        QTest::addColumn<QSize>("page");
        QTest::addColumn<QString>("found");
        const QSize wide(800, 480), tall(480, 800);
        // 700 + 100 = 800, exactly the page width. The next row starts one pixel further, reaches
        // 801 and is reported.
        QTest::newRow("X 700 W 100 inside") << labelLine(1, 700, 10, 100, 20) << wide << "";
        QTest::newRow("X 701 W 100 outside") << labelLine(1, 701, 10, 100, 20) << wide
                                             << "Page3,widget_Name:label_1, X:701 Y:10\n";
        // 460 + 20 = 480, the page height, so the bottom edge counts as inside.
        QTest::newRow("touching the bottom") << iconLine(2, 0, 460, 10, 20) << wide << "";
        // The line readers drop a sign: the check tests what they read.
        QTest::newRow("X -5 reads 5") << iconLine(2, -5, 0, 10, 10) << wide << "";
        // Read as 5, the widget ends at 5 + 800 = 805 and is outside, and the report shows the X
        // that was read, not the -5 that was given.
        QTest::newRow("X -5 reads 5, W 800") << iconLine(2, -5, 0, 800, 10) << wide
                                             << "Page3,widget_Name:icon_2, X:5 Y:0\n";
        // A widget without any size is reported even though its corner lies well inside the page.
        QTest::newRow("W = H = 0") << labelLine(4, 10, 10, 0, 0) << wide << "Page3,widget_Name:label_4, X:10 Y:10\n";
        // The turned page is 480 wide and 800 high, so a width of 600 is too much, while the
        // height of 700 in the next row fits.
        QTest::newRow("turned: 600 wide is outside") << labelLine(1, 0, 0, 600, 20) << tall
                                                     << "Page3,widget_Name:label_1, X:0 Y:0\n";
        QTest::newRow("turned: 700 high is inside") << labelLine(1, 0, 0, 20, 700) << tall << "";
        QTest::newRow("the page line") << "Page:x;" << wide << "";
        // The capital L matters: the name matches no widget kind, so the line is skipped however
        // far out its numbers lie.
        QTest::newRow("a foreign line") << "Label_1:9999,9999;" << wide << "";
        // clang-format on
    }
    void outsideThePage()
    {
        QFETCH(QString, line);
        QFETCH(QSize, page);
        QFETCH(QString, found);
        // The 3 passed in is what comes out as "Page3"; the function takes the page's place from
        // its caller.
        QCOMPARE(outOfPageLines(3, {line}, page), found);
    }

    void videoNeverListed()
    {
        const TestKind video("video");
        // Makes sure that the name resolves to a kind. Otherwise the video would be missing from
        // the result merely as a foreign line.
        QVERIFY(landedKindOfName("video_0"));
        // Both widgets sit at X 5000, far outside. The label is reported, so the silence about the
        // video comes from its kind and not from its position.
        QCOMPARE(outOfPageLines(0, {TestKind::lineOf("video_0", 5000, 0, 10), labelLine(1, 5000, 0, 10, 10)},
                                QSize(800, 480)),
                 QString("Page0,widget_Name:label_1, X:5000 Y:0\n"));
    }

    // The pages by their place in the list, the settings form's size at the
    // moment of the check.
    void boundsSection()
    {
        listPageNumbers({"0000", "0007"});
        folder->writePage("Page0000", {"Page:x;", labelLine(1, 701, 0, 100, 20), labelLine(2, 0, 0, 10, 10)});
        folder->writePage("Page0007", {"Page:y;", labelLine(3, 10, 470, 20, 20)});
        window->projectErrorText = "before\n";
        window->checkWidgetsInPage();
        // Page file 0007 is second in the list and so appears as Page1. Its label_3 ends at 470 +
        // 20 = 490, below the height of 480.
        QCOMPARE(window->projectErrorText, QString("before\nOut of page range!\n"
                                                   "Page0,widget_Name:label_1, X:701 Y:0\n"
                                                   "Page1,widget_Name:label_3, X:10 Y:470\n"));
        settings(800, 480, 1);
        window->projectErrorText.clear();
        window->checkWidgetsInPage();
        // On the turned page of 480 x 800, label_3 fits with its bottom at 490, while label_1 ends
        // at 801 and is still too far right.
        QCOMPARE(window->projectErrorText, QString("Out of page range!\nPage0,widget_Name:label_1, X:701 Y:0\n"));
        QVERIFY(prompts->messages.isEmpty());
    }

    void noPages()
    {
        listPageNumbers({});
        window->checkWidgetsInPage();
        // The check stops at the warning box: even the heading of its section is missing.
        QCOMPARE(window->projectErrorText, QString());
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages[0].title, QString("Warning"));
        QVERIFY(prompts->messages[0].text.contains("There aren't any page to bin!"));
    }

    // The action: both checks into the file, replaced at every run, UTF-8
    // without a byte-order mark.
    void checkProjectWritesTheReport()
    {
        touch("Icon/0001_a.png");
        touch("Icon/0001_b.png");
        // 790 + 20 = 810 is past the width of 800. The second run below uses 780, which ends
        // exactly at 800 and fits.
        folder->writePage("Page0000", {"Page:x;", labelLine(1, 790, 0, 20, 20)});
        folder->writeFile("Project-error-information.txt", "an earlier report that was longer\n");
        window->ui->actionCheckProject->trigger();
        const QString first = report();
        QVERIFY(first.contains("\"" + projectDir + "Icon/0001_b.png\" File name is repeated!\n"));
        QVERIFY(first.endsWith("\n\nOut of page range!\nPage0,widget_Name:label_1, X:790 Y:0\n"));
        QVERIFY(!readFileBytes(projectDir + "Project-error-information.txt").startsWith("\xEF\xBB\xBF"));

        QFile::remove(projectDir + "Icon/0001_b.png");
        folder->writePage("Page0000", {"Page:x;", labelLine(1, 780, 0, 20, 20)});
        window->ui->actionCheckProject->trigger();
        // With both faults gone this report is shorter than the first one. The exact comparison
        // would show any tail left from the earlier file.
        QCOMPARE(report(), cleanNames + "Out of page range!\n");
        // The action starts its text anew at each run, unlike the two checks when called by
        // themselves.
        QCOMPARE(window->projectErrorText, report());
    }

    // The check says that it ran: the count of its findings, or that there
    // are none, with the report's name.
    void checkProjectLogsItsCount_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("outsideX");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("problem");
        QTest::newRow("none") << QStringList{} << 10 << "Check Project: no problems" << false;
        QTest::newRow("one") << QStringList{} << 790 << "Check Project: 1 problem, see Project-error-information.txt"
                             << true;
        // One misnamed font, one repeated icon id and one label outside the page make 3. The first
        // file with the id 0001 is not counted.
        QTest::newRow("three") << QStringList{"Icon/0001_a.png", "Icon/0001_b.png", "FontBin/1_Song.bin"} << 790
                               << "Check Project: 3 problems, see Project-error-information.txt" << true;
    }
    void checkProjectLogsItsCount()
    {
        QFETCH(QStringList, files);
        QFETCH(int, outsideX);
        QFETCH(QString, line);
        QFETCH(bool, problem);
        for (const QString &name : files) touch(qPrintable(name));
        folder->writePage("Page0000", {"Page:x;", labelLine(1, outsideX, 0, 20, 20)});
        window->ui->actionCheckProject->trigger();
        // The summary follows the lines for the single findings, so it is the last one in the log.
        QCOMPARE(log->lines.last(), line);
        QCOMPARE(log->problemLines.contains(line), problem);
        QVERIFY(prompts->messages.isEmpty());
    }

    // A report that cannot be written is a red line and a box, never a
    // silent success.
    void unwritableReport()
    {
        folder->writePage("Page0000", {"Page:x;", labelLine(1, 10, 0, 20, 20)});
        // A directory with the report's name blocks the write whatever rights the test runs with.
        QVERIFY(QDir().mkpath(projectDir + "Project-error-information.txt"));
        window->ui->actionCheckProject->trigger();
        const QString failed = "Check Project: " + projectDir + "Project-error-information.txt cannot be written";
        QVERIFY2(log->problemLines.contains(failed), qPrintable(log->lines.join('|')));
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages[0].title, QString("Warning"));
        QVERIFY(prompts->messages[0].text.contains(failed));
        // The failed write must leave what stands at that path as it was.
        QVERIFY(QFileInfo(projectDir + "Project-error-information.txt").isDir());
    }

    void checkWithoutProject()
    {
        currentPageIndex = -1;
        projectDir.clear();
        window->ui->actionCheckProject->trigger();
        QCOMPARE(log->lines, QStringList{"Check Project: no project is open"});
        // With projectDir empty the report's path would be relative, so a stray file would appear
        // in the working directory.
        QVERIFY(!QFile::exists("Project-error-information.txt"));
        QVERIFY(prompts->messages.isEmpty());
    }
};

QTEST_MAIN(TestProjectCheck)
#include "tst_projectcheck.moc"
