// Widget locking: the current widget or the selection locked and unlocked,
// its line, its look on the canvas and the design snapshot, over the
// stand-in kind under kinds with and without a preview.
#include "foundation/edition.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/pagelines.h"
#include "project/projectstate.h"
#include "support/canvasfixture.h"
#include "support/logcapture.h"
#include "support/projectfolder.h"
#include "widgets/slottables.h"
#include "widgets/text/label.h"
#include "widgets/touch-keys/button.h"

#include <QPainter>
#include <QtTest>
#include <memory>

namespace {

// Goes first in pageLines when openPage() is asked for it, so widget lines start at index 1.
const QString pageLine = "Page:Page0000;;RGBColor(0,0,0);";
// Frame colour expected on a locked widget that shows a preview; orange is expected once it is
// unlocked but still current or selected.
const QColor green(0, 180, 0);
const QColor orange(255, 180, 0);

// Goes through button_ToCfgLine(), so the line has the format that button_FromCfgLine() reads
// back. The 120 by 60 size equals that of the picture below, so a picture pixel and a label pixel
// share their coordinates at 100%. A lock of 1 is unlocked, 2 locked.
QString buttonLine(int slot, int x, const QString &picture, int lock = 1)
{
    ButtonRecord r;
    r.slot = uint16_t(slot);
    r.objectName = r.name = "button_" + QString::number(slot);
    r.X = int16_t(x);
    r.Y = 40;
    r.W = 120;
    r.H = 60;
    r.unpressedIcon = picture;
    r.lock = uint16_t(lock);
    return button_ToCfgLine(r);
}

// A button picture of the project's Icon folder: a blue face with a white bar.
void writeButtonPicture(const ProjectFolder &folder, const QString &name)
{
    // The bar covers rows 25 to 34. The point (60, 10) read by the tests lies above it and inside
    // the frame, so it shows the blue face.
    QImage picture(120, 60, QImage::Format_ARGB32);
    picture.fill(QColor(40, 90, 200));
    QPainter p(&picture);
    p.fillRect(20, 25, 80, 10, Qt::white);
    p.end();
    // QImage::save() makes no directories, so Icon has to exist before the picture goes into it.
    folder.writeFile("Icon/keep", "");
    QVERIFY(picture.save(folder.path() + "Icon/" + name));
}

} // namespace

// One window serves all the tests. Each test opens its own page through openPage(), picks a target
// with makeCurrent(), selectMany() or by hand, and calls the lock slots directly. Results are read
// from pageLines, the label's style or pixmap, and the log, where a "cfb NO." entry marks a
// snapshot.
class TestLocking : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;
    // Owns the folder that projectDir points into, so it has to live as long as the page opened
    // from it.
    std::unique_ptr<ProjectFolder> folder;

    // A project open on page 0 with these widget lines on the canvas.
    void openPage(const QStringList &widgetLines, bool withPageLine = true)
    {
        // The assignment destroys the previous test's ProjectFolder; projectDir is set again at
        // once so that it follows the new one.
        folder = std::make_unique<ProjectFolder>();
        projectDir = folder->path();
        folder->writeFile("Plugin/keep", "");
        // projectDir is used as a prefix with no separator added, so path() has to end with one.
        window->backupFilePath = projectDir + "backup.txt";
        pageList = QStringList{"Page0000:RGBColor(0,0,0);;RGBColor(0,0,0);"};
        currentPageIndex = 0;
        // With no widget lines and withPageLine false the list ends up empty, the case in which
        // selectionPassSnapshots() expects no snapshot.
        pageLines = (withPageLine ? QStringList{pageLine} : QStringList()) + widgetLines;
        // The labels that the tests fetch by slot come from pageLines, so the lines have to be in
        // place first.
        window->restoreAllWidgets();
    }
    // The widget current as a press makes it: its line in the editing record.
    void makeCurrent(int slot)
    {
        QLabel *label = testKindLabel(slot);
        QVERIFY(label);
        currentWidgetLabel = label;
        // The record is parsed from the widget's present line, so a test that alters pageLines
        // afterwards leaves record and line apart on purpose.
        TestKind::editRecord = TestKind::recordOf(pageLineOf(label->objectName()));
    }
    // Marks the slots and makes the selection frame the current widget, which sends the lock slots
    // into the pass over the selection instead of the single-widget path. An empty list still
    // makes the frame current, with a count of 0.
    void selectMany(const QList<int> &chosen)
    {
        for (int slot : chosen) TestKind::row().selected[slot] = 1;
        selectionCount = chosen.size();
        currentWidgetLabel = window->selectFrame.data();
        window->selectFrame->setObjectName("select_frame");
    }

private slots:
    void initTestCase() { window = openCanvasWindow(); }
    void cleanupTestCase()
    {
        // The window goes before the folder that its backup path lies in.
        closeCanvasWindow(window);
        folder.reset();
    }
    void init()
    {
        // The edition is global and olderEditionHasNoLocking() leaves it at Tervain, so it is set
        // again before each test.
        edition = Edition::Plantor;
        resetCanvas(*window);
        // The cursors are global too; zeroing them keeps the snapshots of one test from moving the
        // start of the next.
        std::fill(std::begin(snapshotCursor), std::end(snapshotCursor), 0);
    }

    // --- Current widget ---------------------------------------------------

    void lockWithoutPreviewSetsLockedStyle()
    {
        // The kind has to be in place before openPage(), which makes the labels for lines of that
        // kind.
        TestKind kind("keypad");
        openPage({canvasLine("keypad_1", 10, 10, 40, 20)});
        makeCurrent(1);
        QLabel *label = testKindLabel(1);
        {
            // The inner scope ends this capture before the next begins, so each count of 1 belongs
            // to a single click.
            LogCapture log;
            window->on_toolButton_Lock_clicked();
            QCOMPARE(label->styleSheet(), lockedWidgetStyle);
            // The lock is the last field of the line, so the ending alone tells its state: ",1;"
            // unlocked, ",2;" locked.
            QVERIFY(pageLineOf("keypad_1").endsWith(",2;"));
            QCOMPARE(TestKind::editRecord.lock, uint16_t(2));
            QCOMPARE(log.count("cfb NO."), 1);
        }
        QVERIFY(isWidgetLocked("keypad_1"));
        LogCapture log;
        window->on_actionUnlock_triggered();
        // Unlocking leads to the selected style, not the normal one, because the widget is still
        // current.
        QCOMPARE(label->styleSheet(), selectedWidgetStyle);
        QVERIFY(pageLineOf("keypad_1").endsWith(",1;"));
        QCOMPARE(log.count("cfb NO."), 1);
        QVERIFY(!isWidgetLocked("keypad_1"));
    }

    void nothingWithoutATarget_data()
    {
        // clang-format off
        QTest::addColumn<int>("target"); // 0 the page current, 1 no project, 2 nothing current
        QTest::newRow("page current") << 0;
        QTest::newRow("no project") << 1;
        QTest::newRow("nothing current") << 2;
        // clang-format on
    }
    // Each row takes away one condition while the rest stay valid, and both ways to lock must then
    // leave lines, look and snapshots alone.
    void nothingWithoutATarget()
    {
        QFETCH(int, target);
        TestKind kind("keypad");
        openPage({canvasLine("keypad_1", 10, 10, 40, 20)});
        makeCurrent(1);
        if (target == 0) currentWidgetLabel = window->ui->label_Show;
        // keypad_1 is still the current widget here, so the page index alone has to stop the lock.
        if (target == 1) currentPageIndex = -1;
        if (target == 2) currentWidgetLabel = nullptr;
        const QStringList before = pageLines;
        LogCapture log;
        window->on_actionLock_triggered();
        window->on_toolButton_Lock_clicked();
        QCOMPARE(pageLines, before);
        // The label still has the style restoring gave it, as makeCurrent() changes no look.
        QCOMPARE(testKindLabel(1)->styleSheet(), normalWidgetStyle);
        QCOMPARE(log.count("cfb NO."), 0);
    }

    void olderEditionHasNoLocking()
    {
        TestKind kind("keypad");
        openPage({canvasLine("keypad_1", 10, 10, 40, 20)});
        makeCurrent(1);
        // Set after the page is open: the edition is consulted when the slot runs, not when the
        // widgets are made.
        edition = Edition::Tervain;
        const QStringList before = pageLines;
        window->on_actionLock_triggered();
        QCOMPARE(pageLines, before);
    }

    void lockedLabelGetsGreenFrame()
    {
        TestKind kind("label");
        openPage({canvasLine("label_2", 10, 10, 40, 20)});
        makeCurrent(2);
        QLabel *label = testKindLabel(2);
        // A style found nowhere else. A kind with a preview must keep it, since its lock shows as
        // a frame in the pixmap and not as a style sheet.
        label->setStyleSheet("color: red;");
        window->on_actionLock_triggered();
        QCOMPARE(label->styleSheet(), QString("color: red;"));
        // One pixel in from the corner lies within the frame.
        QCOMPARE(pixmapPixel(label, 1, 1), green);
        QVERIFY(pageLineOf("label_2").endsWith(",2;"));
        window->on_toolButton_Unlock_clicked();
        QCOMPARE(pixmapPixel(label, 1, 1), orange);
        QVERIFY(pageLineOf("label_2").endsWith(",1;"));
    }

    void buttonWithPictureLogsCancel_data()
    {
        // clang-format off
        QTest::addColumn<QString>("caption"); // the stand-in's picture condition
        QTest::addColumn<bool>("logged");
        QTest::newRow("picture") << "up.png" << true;
        QTest::newRow("no picture") << "" << false;
        // clang-format on
    }
    // A button previews when it has a picture. With "up.png" the lock is logged and framed in
    // green; with an empty caption it falls back to the locked style. The line gets its ",2;"
    // either way.
    void buttonWithPictureLogsCancel()
    {
        QFETCH(QString, caption);
        QFETCH(bool, logged);
        TestKind kind("button");
        openPage({canvasLine("button_3", 10, 10, 40, 20, 1, caption)});
        makeCurrent(3);
        LogCapture log;
        window->on_toolButton_Lock_clicked();
        // Comparing with the flag checks both rows at once: the entry must be there with a picture
        // and absent without one.
        QCOMPARE(log.lines.contains("Cancel: button_3, Wdg index=3,2"), logged);
        QLabel *label = testKindLabel(3);
        if (logged) {
            QCOMPARE(pixmapPixel(label, 1, 1), green);
        } else {
            QCOMPARE(label->styleSheet(), lockedWidgetStyle);
        }
        QVERIFY(pageLineOf("button_3").endsWith(",2;"));
    }

    // The editing record held another widget of the kind: this widget's
    // own fields go into its line, the other's line stays.
    void otherWidgetsFieldsNeverLandInTheLine()
    {
        TestKind kind("keypad");
        const QString other = canvasLine("keypad_2", 100, 100, 30, 30, 1, "other", 0x112233);
        openPage({canvasLine("keypad_1", 10, 10, 40, 20, 1, "own", 0x445566), other});
        // Set by hand instead of with makeCurrent(), so the editing record can be filled from
        // keypad_2 while keypad_1 is current.
        currentWidgetLabel = testKindLabel(1);
        TestKind::editRecord = TestKind::recordOf(other);
        window->on_actionLock_triggered();
        // The whole line is compared: position, size, caption and colour stay keypad_1's own and
        // the lock alone goes from 1 to 2.
        QCOMPARE(pageLineOf("keypad_1"), canvasLine("keypad_1", 10, 10, 40, 20, 2, "own", 0x445566));
        QCOMPARE(pageLineOf("keypad_2"), other);
        QCOMPARE(testKindLabel(2)->styleSheet(), normalWidgetStyle);
    }

    // A name's line is the last that begins with the name and ":".
    void lastLineOfTheNameOnly()
    {
        TestKind kind("keypad");
        // "keypad_10" begins with "keypad_1" but not with "keypad_1:", so it catches a search that
        // leaves out the colon.
        const QString tenth = canvasLine("keypad_10", 50, 50, 30, 30);
        openPage({canvasLine("keypad_1", 10, 10, 40, 20), tenth});
        makeCurrent(1);
        const QString stale = canvasLine("keypad_1", 0, 0, 5, 5);
        // The lines are now the page, the stale keypad_1, the real keypad_1 and keypad_10. The
        // last match for "keypad_1:" is at index 2, and that one alone may change.
        pageLines.insert(1, stale);
        window->on_actionLock_triggered();
        QCOMPARE(pageLines.at(1), stale);
        QCOMPARE(pageLines.at(2), canvasLine("keypad_1", 10, 10, 40, 20, 2));
        QCOMPARE(pageLines.at(3), tenth);
    }

    // No line of its own: the record and the look change, no line does.
    void withoutALineNoLineIsWritten()
    {
        TestKind kind("keypad");
        openPage({canvasLine("keypad_1", 10, 10, 40, 20)});
        makeCurrent(1);
        // Replaced after makeCurrent(), which needs the line to fill the record. What is left has
        // no entry for keypad_1.
        pageLines = QStringList{pageLine, canvasLine("keypad_4", 1, 1, 5, 5)};
        const QStringList before = pageLines;
        LogCapture log;
        window->on_actionLock_triggered();
        QCOMPARE(pageLines, before);
        QCOMPARE(TestKind::editRecord.lock, uint16_t(2));
        QCOMPARE(log.count("cfb NO."), 1);
    }

    void currentOfNoKindChangesNothingButSnapshots()
    {
        TestKind kind("keypad");
        openPage({canvasLine("keypad_1", 10, 10, 40, 20)});
        // The paste area is a label on the canvas that belongs to no widget kind.
        currentWidgetLabel = window->pasteArea.data();
        const QStringList before = pageLines;
        LogCapture log;
        window->on_actionLock_triggered();
        QCOMPARE(pageLines, before);
        QCOMPARE(log.count("cfb NO."), 1);
    }

    // The kind's refresh from its tables runs first; the line carries it.
    void refreshedRecordGoesIntoTheLine()
    {
        TestKind kind("label");
        openPage({canvasLine("label_1", 10, 10, 40, 20, 1, "old")});
        makeCurrent(1);
        // Installed after the page is open and the record filled with "old", so "from table" can
        // reach the line through the lock alone.
        TestKind::refreshFromTables = [](TestKindRecord &r) {
            r.caption = "from table";
            return true;
        };
        window->on_actionLock_triggered();
        QCOMPARE(pageLineOf("label_1"), canvasLine("label_1", 10, 10, 40, 20, 2, "from table"));
    }

    // --- The real kinds ---------------------------------------------------

    void realLabelGetsGreenFrame()
    {
        LabelRecord r;
        r.slot = 4;
        r.objectName = r.name = "label_4";
        r.X = 10;
        r.Y = 10;
        r.W = 60;
        r.H = 30;
        openPage({label_ToCfgLine(r)});
        QLabel *label = labelWidgets[4].data();
        QVERIFY(label);
        currentWidgetLabel = label;
        // The same record that made the line, so the editing record and the page agree when the
        // lock starts.
        labelEditRecord = r;
        const QString style = label->styleSheet();
        window->on_toolButton_Lock_clicked();
        QCOMPARE(label->styleSheet(), style);
        QCOMPARE(pixmapPixel(label, 1, 1), green);
        QVERIFY(pageLineOf("label_4").endsWith(",2;"));
        window->on_toolButton_Unlock_clicked();
        QCOMPARE(pixmapPixel(label, 1, 1), orange);
        QVERIFY(pageLineOf("label_4").endsWith(",1;"));
    }

    void realButtonWithPictureLogsCancel()
    {
        // Opened empty first, because the picture needs the project folder. The button's line
        // follows and the widgets are restored again, this time with the picture in place.
        openPage({});
        writeButtonPicture(*folder, "up.png");
        pageLines << buttonLine(3, 10, "up.png");
        window->restoreAllWidgets();
        QLabel *label = buttonWidgets[3].data();
        QVERIFY(label);
        currentWidgetLabel = label;
        buttonEditRecord = button_FromCfgLine(pageLines.last());
        LogCapture log;
        window->on_actionLock_triggered();
        QVERIFY(log.lines.contains("Cancel: button_3, Wdg index=3,2"));
        QCOMPARE(pixmapPixel(label, 1, 1), green);
        // The face still shows inside the frame, so the lock drew over the picture and did not
        // replace it.
        QCOMPARE(pixmapPixel(label, 60, 10), QColor(40, 90, 200));
        QVERIFY(pageLineOf("button_3").endsWith(",2;"));
        QCOMPARE(log.count("cfb NO."), 1);
    }

    // As the designer sees it: a locked and an unlocked selected button side
    // by side, green and orange frames (VX_LOCK_LOOK names a file for the grab).
    void lockedAndUnlockedSideBySide()
    {
        // A normal state and a fixed size give the grabbed image the same layout on each run.
        window->setWindowState(Qt::WindowNoState);
        window->resize(1330, 856);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        openPage({});
        writeButtonPicture(*folder, "up.png");
        designWidth = 400;
        designHeight = 200;
        currentPageRecord = PageRecord();
        currentPageRecord.pageColorText = "RGBColor(230,230,230)";
        // The buttons span 30 to 150 and 200 to 320, so both fit the page width of 400 without
        // touching.
        pageLines << buttonLine(1, 30, "up.png") << buttonLine(2, 200, "up.png");
        window->redrawPageAtZoom();
        currentWidgetLabel = buttonWidgets[1].data();
        buttonEditRecord = button_FromCfgLine(pageLineOf("button_1"));
        window->on_toolButton_Lock_clicked();
        // Selected after the lock, which therefore reached button 1 alone. The refresh then has to
        // pick each frame's colour from the button's own lock.
        buttonSelected[1] = buttonSelected[2] = 1;
        window->refreshSelectionHighlight();
        QCoreApplication::processEvents();
        const QImage shot = window->grab().toImage();
        const QString file = qEnvironmentVariable("VX_LOCK_LOOK");
        if (!file.isEmpty()) QVERIFY(shot.save(file));
        auto at = [&](int slot, const QPoint &p) {
            QLabel *label = buttonWidgets[slot].data();
            // A grab has device pixels while mapTo() gives logical ones. At a ratio of 2 the
            // window point (100, 50) is read at (200, 100).
            return shot.pixelColor(label->mapTo(window.get(), p) * shot.devicePixelRatio());
        };
        QCOMPARE(at(1, QPoint(2, 2)), green);
        QCOMPARE(at(2, QPoint(2, 2)), orange);
        QCOMPARE(at(1, QPoint(60, 10)), QColor(40, 90, 200));
        QVERIFY(pageLineOf("button_1").endsWith(",2;"));
        QVERIFY(pageLineOf("button_2").endsWith(",1;"));
        buttonSelected[1] = buttonSelected[2] = 0;
    }

    // --- Selection -----------------------------------------------------

    void selectionLocksSelectedWidgetsOnly()
    {
        TestKind kind("label");
        // Already locked, with its own caption and colour and not selected, so a pass that touches
        // too much shows in its line.
        const QString third = canvasLine("label_3", 200, 10, 30, 20, 2, "shown", 0x0000FF);
        openPage({canvasLine("label_1", 10, 10, 40, 20), canvasLine("label_2", 60, 10, 40, 20), third});
        selectMany({1, 2});
        // A leftover highlight on an unselected widget; the pass has to put it back to the normal
        // style.
        testKindLabel(3)->setStyleSheet(selectedWidgetStyle);
        LogCapture log;
        window->on_toolButton_Lock_clicked();
        for (int slot : {1, 2}) {
            // Unlike the current-widget path, which leaves the style sheet alone, the selection
            // pass sets the selected style and draws the frame as well.
            QCOMPARE(testKindLabel(slot)->styleSheet(), selectedWidgetStyle);
            QCOMPARE(pixmapPixel(testKindLabel(slot), 1, 1), green);
            QVERIFY(pageLineOf("label_" + QString::number(slot)).endsWith(",2;"));
        }
        QCOMPARE(testKindLabel(3)->styleSheet(), normalWidgetStyle);
        QCOMPARE(pixmapPixel(testKindLabel(3), 1, 1), QColor(0, 0, 255));
        QCOMPARE(pageLineOf("label_3"), third);
        // One snapshot for the whole pass, not one for each of the two widgets.
        QCOMPARE(log.count("cfb NO."), 1);
        // Selection and current widget stay.
        QCOMPARE(currentWidgetLabel.data(), window->selectFrame.data());
        QCOMPARE(TestKind::row().selected[1], uint8_t(1));

        window->on_actionUnlock_triggered();
        QCOMPARE(pixmapPixel(testKindLabel(1), 1, 1), orange);
        QVERIFY(pageLineOf("label_1").endsWith(",1;"));
        QCOMPARE(pageLineOf("label_3"), third);
    }

    void selectedWithoutPreviewGetsLockedStyle()
    {
        TestKind kind("button");
        // The empty caption takes the preview from button_1, so its lock has to show as a style.
        openPage({canvasLine("button_1", 10, 10, 40, 20, 1, ""), canvasLine("button_2", 60, 10, 40, 20)});
        selectMany({1});
        window->on_toolButton_Lock_clicked();
        QCOMPARE(testKindLabel(1)->styleSheet(), lockedWidgetStyle);
        QVERIFY(pageLineOf("button_1").endsWith(",2;"));
        QCOMPARE(testKindLabel(2)->styleSheet(), normalWidgetStyle);
        QVERIFY(pageLineOf("button_2").endsWith(",1;"));
        window->on_toolButton_Unlock_clicked();
        QCOMPARE(testKindLabel(1)->styleSheet(), selectedWidgetStyle);
        QVERIFY(pageLineOf("button_1").endsWith(",1;"));
    }

    void selectionPassSnapshots_data()
    {
        // clang-format off
        QTest::addColumn<bool>("pageLineOnly");
        QTest::addColumn<int>("snapshots");
        QTest::newRow("page line only") << true << 1;
        QTest::newRow("no lines at all") << false << 0;
        // clang-format on
    }
    void selectionPassSnapshots()
    {
        QFETCH(bool, pageLineOnly);
        QFETCH(int, snapshots);
        TestKind kind("label");
        // With no widget selected the lines stay the same in both rows, but a page that has at
        // least its own line still gets a snapshot.
        openPage({}, pageLineOnly);
        selectMany({});
        const QStringList before = pageLines;
        LogCapture log;
        window->on_toolButton_Lock_clicked();
        QCOMPARE(pageLines, before);
        QCOMPARE(log.count("cfb NO."), snapshots);
    }

    // A hand-edited line whose slot is missing or beyond the kind's table
    // stays as it is.
    void linesWithoutAValidSlotStay_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::newRow("no digits") << "label_x";
        QTest::newRow("beyond the table") << "label_600";
        // 65537 is 65536 + 1, so cut to 16 bits it would become slot 1, which is the selected one.
        QTest::newRow("far beyond") << "label_65537";
        // clang-format on
    }
    void linesWithoutAValidSlotStay()
    {
        QFETCH(QString, name);
        TestKind kind("label");
        openPage({canvasLine("label_1", 10, 10, 40, 20)});
        const QString odd = canvasLine(name, 5, 5, 10, 10);
        // Added after the restore, so the line has no label; the pass meets it while going through
        // pageLines.
        pageLines << odd;
        selectMany({1});
        window->on_toolButton_Lock_clicked();
        QCOMPARE(pageLines.last(), odd);
        QVERIFY(pageLineOf("label_1").endsWith(",2;"));
    }

    // What the preview changes in its record (the label's raised H) stays
    // in the locked line, in the selection pass and the current one.
    void previewChangesStayInTheLine_data()
    {
        QTest::addColumn<bool>("current");
        QTest::newRow("selection") << false;
        QTest::newRow("current") << true;
    }
    void previewChangesStayInTheLine()
    {
        QFETCH(bool, current);
        TestKind kind("qrcode");
        openPage({canvasLine("qrcode_1", 10, 10, 40, 20, 1, "code", 0x00FF00)});
        // Set once the label stands at 40 by 20, so the 150 by 150 checked below can only come
        // from the preview made by the lock.
        TestKind::previewAdjust = [](TestKindRecord &r) { r.W = r.H = 150; };
        if (current) makeCurrent(1);
        else selectMany({1});
        window->on_toolButton_Lock_clicked();
        QCOMPARE(pageLineOf("qrcode_1"), canvasLine("qrcode_1", 10, 10, 150, 150, 2, "code", 0x00FF00));
        QLabel *label = testKindLabel(1);
        QCOMPARE(label->size(), QSize(150, 150));
        // The point (20, 20) lies below the old height of 20, so it is painted only if the pixmap
        // has the new size.
        QCOMPARE(pixmapPixel(label, 20, 20), QColor(0, 255, 0));
    }

    // The analog clock's selection pass draws whatever its condition says.
    void clockPreviewsInTheSelectionPass()
    {
        TestKind kind("Clock");
        // The empty caption is what denies a button its preview; the clock must draw one here all
        // the same.
        openPage({canvasLine("Clock_1", 10, 10, 40, 20, 1, "")});
        selectMany({1});
        window->on_toolButton_Lock_clicked();
        QCOMPARE(pixmapPixel(testKindLabel(1), 1, 1), green);
        QCOMPARE(testKindLabel(1)->styleSheet(), selectedWidgetStyle);
    }

    // Previews are shown at the zoom, the frame added after scaling.
    void previewAtTheZoom()
    {
        TestKind kind("label");
        // Set before the page opens. The expected 80 by 40 is the line's 40 by 20 doubled.
        zoomFactor = zoomAfterSteps(5);
        openPage({canvasLine("label_1", 10, 10, 40, 20)});
        makeCurrent(1);
        window->on_toolButton_Lock_clicked();
        QCOMPARE(testKindLabel(1)->size(), QSize(80, 40));
        QCOMPARE(pixmapPixel(testKindLabel(1), 1, 1), green);
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc file is included after it.
QTEST_MAIN(TestLocking)
#include "tst_locking.moc"
