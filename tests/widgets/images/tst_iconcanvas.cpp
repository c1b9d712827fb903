// The icon on the editor's canvas: its row editors, the apply with its first
// picture, and the page line that follows.
#include "foundation/edition.h"
#include "foundation/paratable.h"
#include "foundation/tableview.h"
#include "mainwindow/editorstate.h"
#include "params/paramstate.h"
#include "project/pagefile.h"
#include "project/projectstate.h"
#include "project/widgetline.h"
#include "support/canvasfixture.h"
#include "support/paracells.h"
#include "support/scriptedprompts.h"
#include "widgets/images/icon.h"
#include "widgets/slottables.h"

#include <QDir>
#include <QImage>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The line says 50 x 30 while its first picture, written in init(), is 64 x 48, so a size check
// tells which of the two was used. The pictures run from 3 to 9 and the values from 10 to 16. The
// start picture 0005_c.png has no file in these tests; its number is worked out from the name
// alone.
const QString iconLine =
    "icon_3:0xFFFF,2,0x0010,2,40,60,50,30,0003_a.png,0009_b.png,,0005_c.png,10,16,icon_3,Disable,0xFFFF,1;";

// Reads the icon back from the page line, not from the editor's record, so a check on it proves
// that the edit reached the page. With no such line it gives a default record, and the comparison
// fails without indexing at -1.
IconRecord lineRecord()
{
    const int index = widgetLineIndex(pageLines, "icon_3");
    return index < 0 ? IconRecord() : icon_FromCfgLine(pageLines.at(index));
}

} // namespace

// One window serves the whole run, while the project folder and the editor's globals are set
// afresh before each case. A case takes the icon up, queues the answers in ScriptedPrompts,
// double-clicks a row and then reads the line, the table and the widget.
class TestIconCanvas : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;
    // Replacing it in init() also deletes the folder of the case before, so no picture or page is
    // carried over.
    std::unique_ptr<QTemporaryDir> dir;

    // The Icon folder has to exist already, since QImage::save makes no folders. A QVERIFY that
    // fails here leaves just this helper; the calling case is marked failed but runs on.
    void savePicture(const QString &name, int w, int h)
    {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(image.save(dir->path() + "/Icon/" + name));
    }
    // A 320 x 240 page with the icon's line, the icon made the current widget.
    void takeUp(const QString &line)
    {
        openWidgetPage(*window, line);
        QCOMPARE(currentWidgetLabel.data(), iconWidgets[3].data());
    }
    void doubleClick(int row) { doubleClickParaRow(*window, row); }

private slots:
    void initTestCase() { window = openCanvasWindow(); }
    void cleanupTestCase() { closeCanvasWindow(window); }
    void init()
    {
        // The folder comes first because startCanvasCase is given its path, and the Icon folder
        // has to be made before the pictures are saved.
        dir.reset(new QTemporaryDir);
        startCanvasCase(*window, dir->path() + "/");
        QDir().mkpath(projectDir + "Icon");
        // These are globals that outlive a case, so whatever the last one left in them is cleared
        // here.
        std::fill(std::begin(snapshotCursor), std::end(snapshotCursor), 0);
        currentPageRecord = PageRecord();
        currentPageRecord.W = 800;
        currentPageRecord.H = 480;
        editorBusy = 0;
        // The two pictures used as first icon differ in size from each other and from the line's
        // 50 x 30, so the widget's size shows which one was taken.
        savePicture("0003_a.png", 64, 48);
        savePicture("0004_b.png", 30, 20);
        savePicture("0009_b.png", 10, 10);
        savePicture("0010_c.png", 10, 10);
    }

    void shownWithItsFirstPicture()
    {
        takeUp(iconLine);
        QCOMPARE(iconWidgets[3]->size(), QSize(64, 48));
        QCOMPARE(paraModel->rowCount(), 15);
        // The start picture as a value: the range's first value plus the distance from the first
        // picture, 10 + (5 - 3) = 12.
        QCOMPARE(paraCell(11), QString("12"));
    }

    // The chosen picture is drawn at once and gives the icon its size; the
    // start picture named by file keeps its name and its number follows.
    void firstIconChosen()
    {
        takeUp(iconLine);
        ScriptedPrompts prompts;
        // The answer is queued before the double click, because the editor asks for the file while
        // the click is being handled.
        prompts.fileAnswers << dir->path() + "/Icon/0004_b.png";
        doubleClick(8);
        // One entry means the dialog was opened once, and in the project's Icon folder.
        QCOMPARE(prompts.fileDirs, QStringList{projectDir + "Icon"});
        const IconRecord r = lineRecord();
        QCOMPARE(r.firstIcon, QString("0004_b.png"));
        QCOMPARE(QSize(r.W, r.H), QSize(30, 20));
        QCOMPARE(r.defaultDisplayID, QString("0005_c.png"));
        QCOMPARE(r.pairingLink, uint16_t(0xFFFF));
        QCOMPARE(iconWidgets[3]->size(), QSize(30, 20));
        QCOMPARE(paraCell(8), QString("0004_b.png"));
        // The range now starts at picture 4, so the same start picture stands for 10 + (5 - 4) =
        // 11.
        QCOMPARE(paraCell(11), QString("11"));
        // The edit record has to agree with the line, the table and the widget, or the next apply
        // would write the old picture back.
        QCOMPARE(iconEditRecord.firstIcon, QString("0004_b.png"));
        QVERIFY(prompts.messages.isEmpty());
    }

    // Saved with its page and read again, the icon comes back with the picture chosen.
    void savedAndReopened()
    {
        takeUp(iconLine);
        ScriptedPrompts prompts;
        prompts.fileAnswers << dir->path() + "/Icon/0004_b.png";
        doubleClick(8);
        const QString path = projectDir + "Plugin/Page0001.cfg";
        QVERIFY(writePageFile(path, pageLines));
        // Kept before the reset, as pageLines is filled again by the load and would otherwise be
        // compared with itself.
        const QStringList saved = pageLines;
        resetCanvas(*window);
        // Set again after the reset and before the load, so that the pictures are looked for in
        // this case's folder.
        projectDir = dir->path() + "/";
        currentPageIndex = 0;
        window->loadPageFile(path);
        QCOMPARE(pageLines, saved);
        // Checked before the widget is used below, where a null pointer would crash the run.
        QVERIFY(iconWidgets[3]);
        QCOMPARE(iconWidgets[3]->size(), QSize(30, 20));
        QVERIFY(!iconWidgets[3]->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(prompts.messages.isEmpty());
    }

    // The numbers at the front of the file names are compared, and the line holds 3 to 9: 10 is
    // above 9, while 9 and 3 each make both ends equal, which is refused too.
    void orderRefused_data()
    {
        // clang-format off
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("file");
        QTest::newRow("first after the last") << 8 << "0010_c.png";
        QTest::newRow("first equal to the last") << 8 << "0009_b.png";
        QTest::newRow("last equal to the first") << 9 << "0003_a.png";
        // clang-format on
    }
    void orderRefused()
    {
        QFETCH(int, row);
        QFETCH(QString, file);
        takeUp(iconLine);
        ScriptedPrompts prompts;
        prompts.fileAnswers << dir->path() + "/Icon/" + file;
        doubleClick(row);
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(prompts.messages.first().text.contains("The lastIcon ID must be larger than the firstIcon ID."));
        // A refused choice must leave both ends in the line as they were, not just the one that
        // was double-clicked.
        QCOMPARE(lineRecord().firstIcon, QString("0003_a.png"));
        QCOMPARE(lineRecord().lastIcon, QString("0009_b.png"));
    }

    void lastIconChosen()
    {
        takeUp(iconLine);
        ScriptedPrompts prompts;
        prompts.fileAnswers << dir->path() + "/Icon/0010_c.png";
        doubleClick(9);
        QCOMPARE(lineRecord().lastIcon, QString("0010_c.png"));
        QVERIFY(prompts.messages.isEmpty());
    }

    void overlapMenu()
    {
        takeUp(iconLine);
        ScriptedPrompts prompts;
        prompts.menuAnswers << QVariant("Enable");
        doubleClick(14);
        QCOMPARE(prompts.menusShown.size(), 1);
        QCOMPARE(prompts.menusShown.first(), (QStringList{"Enable", "Disable"}));
        QCOMPARE(lineRecord().overlap, QString("Enable"));
    }

    void formatMenu()
    {
        takeUp(iconLine);
        ScriptedPrompts prompts;
        prompts.menuAnswers << QVariant("aRGB4444");
        doubleClick(10);
        QCOMPARE(prompts.menusShown.size(), 1);
        QVERIFY(prompts.menusShown.first().contains("aRGB4444"));
        QCOMPARE(lineRecord().dataFormat, QString("aRGB4444"));
    }

    // A typed W gives way to the picture's size; without a picture it stays.
    void typedSize_data()
    {
        // clang-format off
        QTest::addColumn<QString>("firstIcon");
        QTest::addColumn<QSize>("size");
        // The apply starts from the typed W of 120 and the line's H of 30. With 0003_a.png both
        // are replaced by 64 x 48; an empty name or a name without a file leaves 120 x 30.
        QTest::newRow("picture") << "0003_a.png" << QSize(64, 48);
        QTest::newRow("no picture") << "" << QSize(120, 30);
        QTest::newRow("missing picture") << "0007_gone.png" << QSize(120, 30);
        // clang-format on
    }
    void typedSize()
    {
        QFETCH(QString, firstIcon);
        QFETCH(QSize, size);
        QString line = iconLine;
        line.replace("0003_a.png", firstIcon);
        takeUp(line);
        ScriptedPrompts prompts;
        setParaCell(6, "120");
        // The apply works on the row named here, so it has to be set along with the cell.
        editedParaRow = 6;
        window->applyParaTableEdit();
        const IconRecord r = lineRecord();
        QCOMPARE(QSize(r.W, r.H), size);
        QVERIFY(prompts.messages.isEmpty());
    }
};

QTEST_MAIN(TestIconCanvas)
#include "tst_iconcanvas.moc"
