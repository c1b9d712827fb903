// The gif on the editor's canvas: its row editors, the apply that sizes it to
// its first frame, and the page line that follows.
#include "foundation/edition.h"
#include "foundation/paratable.h"
#include "foundation/tableview.h"
#include "mainwindow/editorstate.h"
#include "params/paramstate.h"
#include "project/pagefile.h"
#include "project/projectstate.h"
#include "project/widgetline.h"
#include "support/canvasfixture.h"
#include "support/gifwriter.h"
#include "support/logcapture.h"
#include "support/paracells.h"
#include "support/scriptedprompts.h"
#include "widgets/images/gif.h"
#include "widgets/slottables.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Stored at 50 x 30 and without a file name, so the 120 x 90 of a chosen file can't be mistaken
// for the size the line came with.
const QString gifLine = "gif_2:0xFFFF,2,0x0010,2,40,60,50,30,10,100,0,5,,,Run,gif_2,11,"
                        + QString("0xFFFF,").repeated(16) + "Disable,0xFFFF,1;";

// Reads the gif from pageLines, so a test sees what the apply wrote to the page. A missing line
// gives a default record, since at(-1) would be out of range.
GifRecord lineRecord()
{
    const int index = widgetLineIndex(pageLines, "gif_2");
    return index < 0 ? GifRecord() : gif_FromCfgLine(pageLines.at(index));
}

} // namespace

class TestGifCanvas : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;
    std::unique_ptr<QTemporaryDir> dir;

    // Writes a two-frame gif into the case's Gif folder, which must exist because QFile creates no
    // folders. A failed QVERIFY only leaves this helper; the calling function goes on.
    void saveGif(const QString &name, int w, int h)
    {
        QImage frame(w, h, QImage::Format_ARGB32);
        frame.fill(qRgb(20, 160, 60));
        // The copy shares its pixels until fill detaches it, so the first frame stays green while
        // the second turns red.
        QImage second = frame;
        second.fill(qRgb(160, 20, 60));
        QFile file(dir->path() + "/Gif/" + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(makeGif89a({frame, second})) > 0);
    }
    // A page of that size with the gif's line, the gif made the current widget.
    void takeUp(const QString &line, int pageWidth = 320, int pageHeight = 240)
    {
        openWidgetPage(*window, line, pageWidth, pageHeight);
        QCOMPARE(currentWidgetLabel.data(), gifWidgets[2].data());
    }
    void doubleClick(int row) { doubleClickParaRow(*window, row); }

private slots:
    void initTestCase() { window = openCanvasWindow(); }
    void cleanupTestCase() { closeCanvasWindow(window); }
    // Runs before each case on the one shared window. The temporary folder has to exist before
    // startCanvasCase gets its path, and the Gif folder before the two files are saved.
    void init()
    {
        icTypeIndex = 0;
        dir.reset(new QTemporaryDir);
        startCanvasCase(*window, dir->path() + "/");
        for (const char *folder : {"Gif", "Icon"}) QDir().mkpath(projectDir + folder);
        std::fill(std::begin(snapshotCursor), std::end(snapshotCursor), 0);
        currentPageRecord = PageRecord();
        editorBusy = 0;
        saveGif("0001_run.gif", 120, 90);
        saveGif("logo.gif", 30, 20);
    }
    void cleanup() { icTypeIndex = 0; }

    // The chooser starts in the Gif folder with the GIF filter; the first
    // frame is drawn at once and gives the gif its size, even past a narrower
    // page.
    void gifNameChosen()
    {
        // The frame of 120 x 90 is larger than this page both ways, so a size held to the page
        // would come out as 100 x 80.
        takeUp(gifLine, 100, 80);
        QCOMPARE(paraModel->rowCount(), 32);
        ScriptedPrompts prompts;
        LogCapture log;
        prompts.fileAnswers << dir->path() + "/Gif/0001_run.gif";
        doubleClick(12);
        QCOMPARE(prompts.fileDirs, QStringList{projectDir + "Gif"});
        QCOMPARE(prompts.fileCaptions, QStringList{"Select a picture"});
        QCOMPARE(log.count("gifImage: 0001_run.gif"), 1);
        const GifRecord r = lineRecord();
        QCOMPARE(r.gifName, QString("0001_run.gif"));
        QCOMPARE(QSize(r.W, r.H), QSize(120, 90));
        QCOMPARE(paraCell(12), QString("0001_run.gif"));
        QCOMPARE(paraCell(5), QString("120"));
        QVERIFY(!gifWidgets[2]->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(prompts.messages.isEmpty());

        // Every later edit sizes it to the frame again.
        setParaCell(5, "40");
        // Setting the cell only changes the model, so the test names the edited row and runs the
        // apply itself. The typed 40 gives way to the frame's 120.
        editedParaRow = 5;
        window->applyParaTableEdit();
        QCOMPARE(lineRecord().W, int16_t(120));
    }

    // A file without a number: the log line, and the row stays empty.
    void gifWithoutNumber()
    {
        takeUp(gifLine);
        ScriptedPrompts prompts;
        LogCapture log;
        prompts.fileAnswers << dir->path() + "/Gif/logo.gif";
        doubleClick(12);
        QCOMPARE(log.count("logo.gif index error!"), 1);
        QVERIFY(prompts.messages.isEmpty());
        QCOMPARE(paraCell(12), QString());
        QCOMPARE(lineRecord().gifName, QString());
        // logo.gif is a valid gif of 30 x 20, so the kept 50 x 30 shows that its name alone ruled
        // it out.
        QCOMPARE(QSize(lineRecord().W, lineRecord().H), QSize(50, 30));
    }

    // Chooses a gif, writes the page, empties the canvas and loads the file again. The line must
    // come back unchanged and the picture must be drawn from the gif file, as the line holds only
    // its name.
    void savedAndReopened()
    {
        takeUp(gifLine);
        ScriptedPrompts prompts;
        prompts.fileAnswers << dir->path() + "/Gif/0001_run.gif";
        doubleClick(12);
        const QString path = projectDir + "Plugin/Page0001.cfg";
        QVERIFY(writePageFile(path, pageLines));
        // Copied before the reset, because the load fills pageLines anew and the comparison needs
        // the old lines.
        const QStringList saved = pageLines;
        resetCanvas(*window);
        // Set again after resetCanvas, so that the load looks for the gif in this case's folder.
        projectDir = dir->path() + "/";
        currentPageIndex = 0;
        window->loadPageFile(path);
        QCOMPARE(pageLines, saved);
        QVERIFY(gifWidgets[2]);
        QCOMPARE(gifWidgets[2]->size(), QSize(120, 90));
        QVERIFY(!gifWidgets[2]->pixmap(Qt::ReturnByValue).isNull());
    }

    void menus_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("key");
        QTest::newRow("defaultStatus") << 14 << QStringList{"Run", "Stop", "Disappear", "RunOnce"} << "Stop"
                                       << "defaultStatus";
        QTest::newRow("playAtStart") << 10 << QStringList{"Enable", "Disable"} << "Enable"
                                     << "playAtStart";
        QTest::newRow("effects") << 15 << QStringList{"Enable", "Disable"} << "Enable"
                                 << "effects";
    }
    // Answers the row's menu with one choice and looks the stored text up by field key. The size
    // is checked before first(), which must not be called on an empty list.
    void menus()
    {
        QFETCH(int, row);
        QFETCH(QStringList, items);
        QFETCH(QString, choice);
        QFETCH(QString, key);
        takeUp(gifLine);
        ScriptedPrompts prompts;
        prompts.menuAnswers << QVariant(choice);
        doubleClick(row);
        QCOMPARE(prompts.menusShown.size(), 1);
        QCOMPARE(prompts.menusShown.first(), items);
        // playAtStart stores Enable as 1, while the other two rows store the chosen word itself.
        const QString expected = key == "playAtStart" ? "1" : choice;
        QCOMPARE(kit::fieldText(gifKit.table, lineRecord(), key.toLatin1().constData()), expected);
    }

    // On VX-510B(MCU) row 15 is the first pair and opens nothing.
    void noEffectsRow()
    {
        // Set before takeUp, because the table is filled for the type current at that moment: 31
        // rows here against 32 for type 0. cleanup puts the 0 back.
        icTypeIndex = 7;
        takeUp(gifLine);
        QCOMPARE(paraModel->rowCount(), 31);
        ScriptedPrompts prompts;
        doubleClick(15);
        QVERIFY(prompts.menusShown.isEmpty());
        QCOMPARE(lineRecord().effects, QString("Disable"));
    }
};

QTEST_MAIN(TestGifCanvas)
#include "tst_gifcanvas.moc"
