// Moving, resizing and dragging on the canvas, the zoom-in step with the page
// redraw, and the alignment of the widgets of a dragged area.
#include "foundation/edition.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/pagelines.h"
#include "mainwindow/zoom.h"
#include "project/projectstate.h"
#include "support/canvasfixture.h"
#include "support/logcapture.h"

#include <QCursor>
#include <QDir>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// Stands first in pageLines when a test builds the list by hand: entry 0 describes the page and
// the widget lines follow from entry 1, which is why the tests read a page's first widget with
// pageLines.at(1).
const QString pageLine = "Page:Page0001;;RGBColor(0,0,0);";

// Parses the stored line of the widget, not its label, so a test can check what was written to the
// page apart from what is seen on the canvas. A name without a line gives a default record.
TestKindRecord recordOfLine(const QString &name)
{
    const int index = widgetLineIndex(pageLines, name);
    return index < 0 ? TestKindRecord() : TestKind::recordOf(pageLines.at(index));
}

} // namespace

// One window serves the whole run, and much of the editor's state lives in globals, so init() has
// to put both back before each test and each data row. A typical test opens a page of text lines,
// sends a press and moves in canvas pixels, then compares three things: the label on the canvas,
// the line in pageLines and the globals of the gesture. Labels are in zoomed canvas pixels and
// lines in design units, so the two differ as soon as the zoom is not 1.
class TestMoving : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;
    // Shared by all tests and removed with the test object, so pictures saved by one test are
    // still there for the next.
    QTemporaryDir dir;

    QLabel *canvas() const { return window->ui->label_Show; }

    // A project open on a colour page of that design size with the widget
    // lines, drawn at the zoom.
    void openPage(const QStringList &widgetLines, float zoom = 1.0f, int width = 400, int height = 300)
    {
        openColourPage(*window, widgetLines, zoom, width, height);
    }

    // Mouse events at a canvas point, the cursor set there first.
    void send(QEvent::Type type, const QPoint &onCanvas, Qt::MouseButton button = Qt::LeftButton)
    {
        // The event goes to the window itself and not to the child under the point, so the
        // window's own handlers get it. The point therefore travels from canvas to global to
        // window coordinates, and the cursor is put on the same spot so that QCursor::pos() and
        // the event agree.
        const QPoint global = canvas()->mapToGlobal(onCanvas);
        QCursor::setPos(global);
        // Qt reports a move with no button of its own and the held ones in buttons(); a move here
        // is always one with the left button down. sendEvent() delivers at once, so results can be
        // compared on the next line.
        QMouseEvent event(
            type, window->mapFromGlobal(global), global, type == QEvent::MouseMove ? Qt::NoButton : button,
            type == QEvent::MouseMove ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons(button), Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &event);
    }
    void press(const QPoint &p, Qt::MouseButton button = Qt::LeftButton) { send(QEvent::MouseButtonPress, p, button); }
    void move(const QPoint &p) { send(QEvent::MouseMove, p); }

private slots:
    void initTestCase()
    {
        window = openShownCanvasWindow();
        QVERIFY(window);
    }
    void cleanupTestCase() { closeCanvasWindow(window); }
    // Qt Test runs this before each test function and again before each of its data rows, so a
    // test may leave modes, edition or language changed.
    void init()
    {
        edition = Edition::Plantor;
        languageIndex = 0;
        resetCanvas(*window);
        // The trailing slash is needed, since paths are made by plain joining, as in projectDir +
        // "Plugin/Page0001.cfg".
        projectDir = dir.path() + "/";
        // With the cursors at 0 a redraw names the .cfg file; a value left by another row would
        // change the logged name.
        std::fill(std::begin(snapshotCursor), std::end(snapshotCursor), 0);
        resizeMode = dragModified = 0;
        editorBusy = 0;
        currentPageRecord = PageRecord();
    }

    // --- Zoom -------------------------------------------------------------

    void zoomInStepsToThreeHundredPercent()
    {
        // Each step adds 20 points to the 100 percent start, so step 1 shows 120 and step 10 shows
        // 300.
        for (int step = 1; step <= 10; ++step) {
            window->on_actionZoomin_triggered();
            QCOMPARE(window->zoomLabel.text(), QString("UI Page: %1%  ").arg(100 + 20 * step));
            // The float nearest to 1.2 lies slightly above it. That small excess is why the
            // conversions further down lose a unit on exact multiples.
            if (step == 1) QCOMPARE(zoomFactor, 1.2000000477f);
        }
        const float top = zoomFactor;
        QCOMPARE(top, zoomAfterSteps(10));
        // Cleared so that finding the canvas here afterwards proves that the step at the limit
        // still went through the redraw, though factor and text stay as they were.
        currentWidgetLabel = nullptr;
        window->on_toolButton_Zoom_in_clicked();
        QCOMPARE(zoomFactor, top);
        QCOMPARE(window->zoomLabel.text(), QString("UI Page: 300%  "));
        // Redrawn all the same: the page is current again.
        QCOMPARE(currentWidgetLabel.data(), canvas());
    }

    // Goes through click() and so covers the button's connection as well as its slot. No page is
    // opened first; two steps from 100 give 140.
    void zoomToolButtonWorksWithoutProject()
    {
        window->ui->toolButton_Zoom_in->click();
        window->ui->toolButton_Zoom_in->click();
        QCOMPARE(window->zoomLabel.text(), QString("UI Page: 140%  "));
        QCOMPARE(currentWidgetLabel.data(), canvas());
    }

    void zoomInShowsChineseText()
    {
        languageIndex = 1;
        window->on_actionZoomin_triggered();
        window->on_actionZoomin_triggered();
        QCOMPARE(window->zoomLabel.text(), QString("设计界面: 140%  "));
    }

    void zoomInCancelsPendingModes()
    {
        // The three modes are set together although a user would have one at a time; a zoom step
        // has to drop each of them.
        creationPending = 1;
        layoutMode = 1;
        alignMode = 3;
        window->on_actionZoomin_triggered();
        QCOMPARE(creationPending, 0);
        QCOMPARE(layoutMode, 0);
        QCOMPARE(alignMode, 0);
    }

    // --- Conversions --------------------------------------------------------

    void conversionsTruncate_data()
    {
        // clang-format off
        QTest::addColumn<int>("canvasValue");
        QTest::addColumn<int>("designValue");
        QTest::newRow("121") << 121 << 100;
        QTest::newRow("119") << 119 << 99;
        QTest::newRow("120") << 120 << 99;
        QTest::newRow("960") << 960 << 799;
        QTest::newRow("96") << 96 << 79;
        // clang-format on
    }
    // Converting back divides by the float 1.2000000477 and cuts the fraction: 121 gives 100.83
    // and so 100, while 120 gives 99.999996 and so 99. Design 100 becomes canvas 120, so a trip
    // there and back loses one unit.
    void conversionsTruncate()
    {
        QFETCH(int, canvasValue);
        QFETCH(int, designValue);
        zoomFactor = zoomAfterSteps(1);
        QCOMPARE(canvasToDesign(canvasValue), designValue);
        QCOMPARE(designToCanvas(100), 120);
    }

    // --- Redraw -------------------------------------------------------------

    void redrawScalesTheColourPage()
    {
        TestKind kind("keypad");
        // Made before the page opens, because the line expected below is logged while opening it.
        LogCapture log;
        openPage({canvasLine("keypad_1", 10, 20, 30, 40)}, zoomAfterSteps(1), 800, 480);
        QCOMPARE(canvas()->size(), QSize(960, 576));
        QCOMPARE(canvas()->pixmap(Qt::ReturnByValue).size(), QSize(960, 576));
        // The record holds the design size itself. Had it been worked out from the 960 pixel
        // canvas, it would read 799.
        QCOMPARE(currentPageRecord.W, 800);
        QCOMPARE(currentPageRecord.H, 480);
        QCOMPARE(log.lines, QStringList{projectDir + "Plugin/Page0001.cfg"});
        QCOMPARE(currentWidgetLabel.data(), canvas());
        // Slots follow the number in the widget's name, so slot 1 is keypad_1. Its design corner
        // 10, 20 lands at 12, 24 at zoom 1.2.
        QLabel *label = testKindLabel(1);
        QVERIFY(label);
        QCOMPARE(label->pos(), QPoint(12, 24));
        // The parameter table shows the page's new size.
        bool shownW = false;
        // Looks the row up by its name, so the test does not depend on where the table puts W.
        for (int row = 0; row < paraModel->rowCount(); ++row)
            if (paraModel->item(row, 0) && paraModel->item(row, 0)->text() == "W")
                shownW = paraModel->item(row, 1)->text() == "800";
        QVERIFY(shownW);
    }

    // A page's labels come up on the shown canvas, built while it was
    // hidden; a canvas holding the focus keeps it (and stays shown).
    void restoredLabelsShowOnTheCanvas_data()
    {
        QTest::addColumn<bool>("focused");
        QTest::newRow("focus elsewhere") << false;
        QTest::newRow("canvas focused") << true;
    }
    void restoredLabelsShowOnTheCanvas()
    {
        QFETCH(bool, focused);
        TestKind kind("keypad");
        window->activateWindow();
        // The casts give both branches one type; a QLabel pointer and a QTableView pointer have no
        // common type for the conditional operator.
        QWidget *focus =
            focused ? static_cast<QWidget *>(canvas()) : static_cast<QWidget *>(window->ui->tableView_Page);
        focus->setFocus();
        openPage({canvasLine("keypad_1", 10, 20, 30, 40), canvasLine("keypad_2", 50, 20, 30, 40)});
        QVERIFY(canvas()->isVisible());
        // Qt leaves a child hidden when it is added to a parent that is already on screen, until
        // it is shown explicitly. This fails if the rebuild forgets that.
        QVERIFY(testKindLabel(1) && testKindLabel(1)->isVisible());
        QVERIFY(testKindLabel(2) && testKindLabel(2)->isVisible());
        // Checked only when the application has a focus widget; on a platform that does not
        // activate the window there is none to compare.
        if (QApplication::focusWidget()) QCOMPARE(QApplication::focusWidget(), focus);
    }

    void redrawRebuildsTheLabels()
    {
        TestKind kind("keypad");
        openPage({canvasLine("keypad_1", 10, 20, 30, 40)});
        // QPointer turns null when its object is destroyed, so the check after the redraw shows
        // that the old label is deleted by then and not just hidden.
        QPointer<QLabel> before = testKindLabel(1);
        pageLines = QStringList{pageLine, canvasLine("keypad_2", 1, 2, 3, 4)};
        window->redrawPageAtZoom();
        QVERIFY(!before);
        QVERIFY(!testKindLabel(1));
        QVERIFY(testKindLabel(2));
    }

    void redrawNamesTheSnapshotFile_data()
    {
        // clang-format off
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("none") << 0 << ".cfg";
        QTest::newRow("third") << 3 << ".cfb3";
        QTest::newRow("fiftieth") << 50 << ".cfb50";
        QTest::newRow("beyond") << 51 << ".cfg";
        // clang-format on
    }
    // Cursor values 3 and 50 select numbered snapshots, .cfb3 and .cfb50; 0 and the out of range
    // 51 both fall back to the plain .cfg.
    void redrawNamesTheSnapshotFile()
    {
        QFETCH(int, cursor);
        QFETCH(QString, suffix);
        openPage({});
        // Entry 0 belongs to Page0001. It is set after the page is open, and the capture starts
        // later still, so just the second redraw's line is compared.
        snapshotCursor[0] = static_cast<uint8_t>(cursor);
        LogCapture log;
        window->redrawPageAtZoom();
        QCOMPARE(log.lines, QStringList{projectDir + "Plugin/Page0001" + suffix});
    }

    void redrawTakesThePictureSize()
    {
        // QImage::save() does not create folders, so the path has to exist before the picture is
        // written.
        QDir(projectDir).mkpath("Picture");
        QImage picture(1024, 600, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(projectDir + "Picture/back.png"));
        openPage({});
        // Naming the picture is not enough by itself; the redraw reads its size and replaces the
        // 400 x 300 the page was opened with.
        currentPageRecord.pageImageName = "back.png";
        window->redrawPageAtZoom();
        QCOMPARE(currentPageRecord.W, 1024);
        QCOMPARE(currentPageRecord.H, 600);
        QCOMPARE(canvas()->size(), QSize(1024, 600));
    }

    void redrawOfAMissingPictureIsBlack()
    {
        openPage({}, 1.0f, 40, 30);
        currentPageRecord.pageImageName = "gone.png";
        LogCapture log;
        window->redrawPageAtZoom();
        // The failure is the first line logged. The page keeps its 40 x 30 size and the redraw
        // goes on with a black pixmap in place of the picture.
        QCOMPARE(log.lines.first(), "Open fail:" + projectDir + "Picture/gone.png");
        QCOMPARE(currentPageRecord.W, 40);
        QCOMPARE(currentPageRecord.H, 30);
        QCOMPARE(canvas()->pixmap(Qt::ReturnByValue).toImage().pixelColor(5, 5), QColor(Qt::black));
    }

    void redrawWithoutProjectNamesNoFile()
    {
        // With no page opened, the canvas size comes straight from these two globals, and no
        // snapshot name is logged.
        designWidth = 40;
        designHeight = 30;
        LogCapture log;
        window->redrawPageAtZoom();
        QVERIFY(log.lines.isEmpty());
        QCOMPARE(canvas()->size(), QSize(40, 30));
    }

    // --- Alignment ------------------------------------------------------------

    void alignRightToTheReference()
    {
        TestKind kind("keypad");
        openPage({canvasLine("keypad_1", 20, 20, 100, 10), canvasLine("keypad_2", 20, 40, 20, 10)});
        // Mode 2 lines up right edges. The reference ends at 10 + 40 = 50, so the 20 wide widget
        // goes to 50 - 20 = 30. The 100 wide one would go to -50 and is held at 0.
        alignMode = 2;
        alignRefX = 10;
        alignRefW = 40;
        layoutAreaX = layoutAreaY = 5;
        layoutAreaW = layoutAreaH = 200;
        window->reapplyGeometry();
        QCOMPARE(recordOfLine("keypad_1").X, int16_t(0));
        QCOMPARE(recordOfLine("keypad_2").X, int16_t(30));
        QCOMPARE(testKindLabel(1)->x(), 0);
        QCOMPARE(testKindLabel(2)->x(), 30);
    }

    void alignTakesCornersStrictlyInside_data()
    {
        // clang-format off
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("lock");
        QTest::addColumn<bool>("aligned");
        QTest::newRow("on the left edge") << 5 << 1 << false;
        QTest::newRow("one inside") << 6 << 1 << true;
        QTest::newRow("locked inside") << 50 << 2 << false;
        // clang-format on
    }
    // A widget is aligned when its top left corner lies strictly inside the area and it is not
    // locked. The area starts at 5, so a corner at 5 is left out and one at 6 is taken; lock value
    // 2 leaves the widget out even in the middle.
    void alignTakesCornersStrictlyInside()
    {
        QFETCH(int, x);
        QFETCH(int, lock);
        QFETCH(bool, aligned);
        TestKind kind("keypad");
        openPage({canvasLine("keypad_1", x, 20, 30, 10, lock)});
        const QString before = pageLines.at(1);
        alignMode = 3; // top
        alignRefY = 100;
        layoutAreaX = layoutAreaY = 5;
        layoutAreaW = layoutAreaH = 200;
        window->reapplyGeometry();
        QCOMPARE(recordOfLine("keypad_1").Y, int16_t(aligned ? 100 : 20));
        QCOMPARE(testKindLabel(1)->y(), aligned ? 100 : 20);
        // Compares the whole text: a skipped widget's line must stay as it was, not be written
        // anew with equal numbers.
        if (!aligned) QCOMPARE(pageLines.at(1), before);
    }

    void alignClampsTheReference()
    {
        TestKind kind("keypad");
        openPage({canvasLine("keypad_1", 20, 20, 30, 10)});
        alignMode = 1;
        // One past the 400 wide canvas. The reference itself is reset to 0, not to the nearest
        // valid value, and the widget then follows it to 0.
        alignRefX = 401;
        layoutAreaX = layoutAreaY = 5;
        layoutAreaW = layoutAreaH = 200;
        window->reapplyGeometry();
        QCOMPARE(alignRefX, 0);
        QCOMPARE(recordOfLine("keypad_1").X, int16_t(0));
    }

    void alignRepaintsOnlyPaintedKinds_data()
    {
        // clang-format off
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("pixmapWidth");
        QTest::newRow("label") << "label" << 70;
        QTest::newRow("number") << "number" << 70;
        QTest::newRow("textroll") << "textroll" << 70;
        QTest::newRow("keypad") << "keypad" << 30;
        // clang-format on
    }
    // The new width 70 is stored for all four kinds, but only label, number and textroll get a new
    // pixmap of that width. The keypad's pixmap stays at the old 30.
    void alignRepaintsOnlyPaintedKinds()
    {
        QFETCH(QString, prefix);
        QFETCH(int, pixmapWidth);
        TestKind kind(prefix);
        openPage({canvasLine(prefix + "_1", 20, 20, 30, 10)});
        alignMode = 5; // width
        alignRefW = 70;
        layoutAreaX = layoutAreaY = 5;
        layoutAreaW = layoutAreaH = 200;
        window->reapplyGeometry();
        QCOMPARE(testKindLabel(1)->pixmap(Qt::ReturnByValue).width(), pixmapWidth);
        QCOMPARE(recordOfLine(prefix + "_1").W, int16_t(70));
    }

    void alignReloadsTheEditingRecordOfTheCurrentWidget()
    {
        TestKind kind("keypad");
        // Both corners lie in the area, so keypad_2 is aligned too. The name check below shows
        // that the editing record is reloaded for the current widget and not left on another one.
        openPage({canvasLine("keypad_1", 20, 20, 30, 10), canvasLine("keypad_2", 30, 30, 30, 10)});
        // Sets up the editing state by hand, with the old X of 20. If the alignment left this copy
        // alone, the commit at the end would bring the 20 back into the line.
        TestKind::editRecord = recordOfLine("keypad_1");
        currentWidgetLabel = testKindLabel(1);
        alignMode = 1;
        alignRefX = 7;
        layoutAreaX = layoutAreaY = 5;
        layoutAreaW = layoutAreaH = 200;
        window->reapplyGeometry();
        QCOMPARE(TestKind::editRecord.objectName, QString("keypad_1"));
        QCOMPARE(TestKind::editRecord.X, int16_t(7));
        QCOMPARE(paraModel->item(0, 1)->text(), QString("7"));
        // A later commit keeps the alignment.
        commitWidgetLine("keypad_1", pageLines);
        QCOMPARE(recordOfLine("keypad_1").X, int16_t(7));
    }

    // --- Press ----------------------------------------------------------------

    void pressInTheGripResizes_data()
    {
        // clang-format off
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("resize");
        // The widget is 10, 10, 50 x 40: its right column 59, bottom row 49.
        QTest::newRow("ninth column and row") << QPoint(51, 41) << 1;
        QTest::newRow("last pixel") << QPoint(59, 49) << 1;
        QTest::newRow("tenth column") << QPoint(50, 45) << 0;
        QTest::newRow("tenth row") << QPoint(55, 40) << 0;
        // clang-format on
    }
    // The grip is the last nine columns and last nine rows together: columns 51 to 59 and rows 41
    // to 49. A press has to be inside on both axes, so 50, 45 fails by its column and 55, 40 by
    // its row, and both start a plain drag.
    void pressInTheGripResizes()
    {
        QFETCH(QPoint, at);
        QFETCH(int, resize);
        TestKind kind("keypad");
        openPage({canvasLine("keypad_1", 10, 10, 50, 40)});
        LogCapture log;
        press(at);
        QCOMPARE(resizeMode, resize);
        QCOMPARE(currentWidgetLabel.data(), testKindLabel(1));
        QVERIFY(log.lines.contains("objNameStr: keypad_1"));
        QCOMPARE(selectionCount, 1);
        QCOMPARE(QRect(selectionAreaX, selectionAreaY, selectionAreaW, selectionAreaH), QRect(10, 10, 50, 40));
        QCOMPARE(window->selectFrame->objectName(), QString("select_frame"));
    }

    // A press selects the pressed widget alone, whatever marks an earlier
    // command left uncounted; a copy then takes it alone.
    void pressSelectsThePressedWidgetAlone()
    {
        TestKind kind("keypad");
        openPage({canvasLine("keypad_1", 10, 10, 50, 40), canvasLine("keypad_2", 100, 10, 50, 40)});
        press(QPoint(20, 20));
        QCOMPARE(TestKind::row().selected[1], uint8_t(1));
        // Leaves slot 1 marked while the count says nothing is selected. The next press must
        // therefore clear the marks themselves and not rely on the count.
        selectionCount = 0;
        press(QPoint(120, 20));
        QCOMPARE(TestKind::row().selected[1], uint8_t(0));
        QCOMPARE(TestKind::row().selected[2], uint8_t(1));
        QCOMPARE(testKindLabel(1)->styleSheet(), normalWidgetStyle);
        window->on_actionWidget_Copy_triggered();
        QCOMPARE(copyList, QStringList{pageLineOf("keypad_2")});
    }

    void pressWithoutProjectDoesNothing()
    {
        TestKind kind("keypad");
        openPage({canvasLine("keypad_1", 10, 10, 50, 40)});
        // An index of -1 makes the press return before it looks for a widget, although keypad_1
        // lies right under the point.
        currentPageIndex = -1;
        currentWidgetLabel = nullptr;
        LogCapture log;
        press(QPoint(20, 20));
        QVERIFY(log.lines.isEmpty());
        QVERIFY(!currentWidgetLabel);
    }

    void pressOnAPanelLogsAndShowsThePage()
    {
        TestKind kind("keypad");
        openPage({canvasLine("keypad_1", 10, 10, 50, 40)});
        currentWidgetLabel = testKindLabel(1);
        // press() takes canvas coordinates, so the panel's centre is mapped to global and back
        // into the canvas, where it may well lie outside the canvas rectangle; send() undoes the
        // same mapping.
        const QPoint global = window->ui->textEdit->mapToGlobal(window->ui->textEdit->rect().center());
        QWidget *child = window->childAt(window->mapFromGlobal(global));
        QVERIFY(child);
        // Read at run time because childAt() returns the deepest child, which for a text edit can
        // be its viewport and not the edit itself.
        const QString name = child->objectName();
        LogCapture log;
        press(canvas()->mapFromGlobal(global));
        QCOMPARE(log.lines, QStringList{"objNameStr: " + name});
        QCOMPARE(currentWidgetLabel.data(), canvas());
    }

    void rightPressShowsThePage()
    {
        TestKind kind("keypad");
        openPage({canvasLine("keypad_1", 10, 10, 50, 40)}, zoomAfterSteps(1), 100, 80);
        // The first right press has no current widget and must change nothing, so the empty table
        // has to stay empty.
        currentWidgetLabel = nullptr;
        paraModel->clear();
        press(QPoint(20, 20), Qt::RightButton);
        QVERIFY(!currentWidgetLabel);
        QCOMPARE(paraModel->rowCount(), 0);

        currentWidgetLabel = testKindLabel(1);
        // Zeroed so that the sizes checked below can only come from the press. They are converted
        // back from the canvas and cut, hence 99 x 79 on a page opened as 100 x 80.
        currentPageRecord.W = currentPageRecord.H = 0;
        press(QPoint(20, 20), Qt::RightButton);
        QCOMPARE(currentWidgetLabel.data(), canvas());
        QCOMPARE(currentPageRecord.W, 99); // 120 canvas px at 1.2
        QCOMPARE(currentPageRecord.H, 79); // 96
        QVERIFY(paraModel->rowCount() > 0);
    }

    // --- Drag -----------------------------------------------------------------

    void moveClampsToTheCanvas_data()
    {
        // clang-format off
        QTest::addColumn<int>("width");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QPoint>("stays");
        // Pressed at 20, 20 on a widget at 10, 10; the canvas is 400 x 300.
        QTest::newRow("past left and top") << 50 << QPoint(5, 3) << QPoint(0, 0);
        QTest::newRow("past right and bottom") << 50 << QPoint(395, 299) << QPoint(350, 260);
        QTest::newRow("inside") << 50 << QPoint(120, 60) << QPoint(110, 50);
        QTest::newRow("wider than the canvas") << 500 << QPoint(40, 20) << QPoint(0, 10);
        // clang-format on
    }
    // The grab point is 10, 10 inside the widget, so the wanted corner is the cursor less 10.
    // Moving to 395, 299 asks for 385, 289 and stops at 400 - 50 = 350 and 300 - 40 = 260. For a
    // widget 500 wide the right limit would be -100, yet it ends at 0: the left edge wins when
    // both limits cannot hold.
    void moveClampsToTheCanvas()
    {
        QFETCH(int, width);
        QFETCH(QPoint, to);
        QFETCH(QPoint, stays);
        TestKind kind("keypad");
        openPage({canvasLine("keypad_1", 10, 10, width, 40)});
        press(QPoint(20, 20));
        QCOMPARE(resizeMode, 0);
        move(to);
        QLabel *label = testKindLabel(1);
        QCOMPARE(label->pos(), stays);
        QCOMPARE(label->width(), width);
        const TestKindRecord record = recordOfLine("keypad_1");
        QCOMPARE(QPoint(record.X, record.Y), stays);
        QCOMPARE(dragModified, 1);
        QCOMPARE(QPoint(dragWidgetX, dragWidgetY), stays);
    }

    // While the editor is busy (a load, a build) the canvas takes no gesture.
    void busyEditorTakesNoPressOrMove()
    {
        TestKind kind("keypad");
        openPage({canvasLine("keypad_1", 10, 10, 50, 40)});
        editorBusy = 1;
        press(QPoint(20, 20));
        move(QPoint(120, 60));
        QCOMPARE(testKindLabel(1)->pos(), QPoint(10, 10));
        QCOMPARE(dragModified, 0);
        editorBusy = 0;
        // The same gesture again with the flag down. It shows that the flag alone stopped the
        // first one and that the refused press left nothing behind.
        press(QPoint(20, 20));
        move(QPoint(120, 60));
        QCOMPARE(testKindLabel(1)->pos(), QPoint(110, 50));
    }

    void moveAtZoomTruncates_data()
    {
        // clang-format off
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("stored");
        QTest::newRow("121") << 121 << 100;
        QTest::newRow("120") << 120 << 99;
        QTest::newRow("119") << 119 << 99;
        // clang-format on
    }
    // Grabbed 5 pixels in, so moving to x + 5 puts the label's left edge at x. The label keeps the
    // exact canvas pixel while the line and the editing record get the cut design value, so 120 on
    // the canvas is stored as 99.
    void moveAtZoomTruncates()
    {
        QFETCH(int, x);
        QFETCH(int, stored);
        TestKind kind("keypad");
        openPage({canvasLine("keypad_1", 0, 0, 20, 20)}, zoomAfterSteps(1));
        press(QPoint(5, 5));
        move(QPoint(x + 5, 5));
        QCOMPARE(testKindLabel(1)->x(), x);
        QCOMPARE(recordOfLine("keypad_1").X, int16_t(stored));
        QCOMPARE(TestKind::editRecord.X, int16_t(stored));
    }

    void resizeStopsAtTheLimits_data()
    {
        // clang-format off
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QSize>("size");
        // Pressed at 55, 45 in the grip of 10, 10, 50 x 40 on a 400 x 300 canvas.
        QTest::newRow("grown") << QPoint(75, 55) << QSize(70, 50);
        QTest::newRow("shrunk below 20") << QPoint(20, 20) << QSize(20, 20);
        QTest::newRow("past the canvas") << QPoint(900, 700) << QSize(390, 290);
        // clang-format on
    }
    // The cursor's step is added to the size: 55, 45 to 75, 55 turns 50 x 40 into 70 x 50. Going
    // to 20, 20 would leave 15 x 15, which is raised to 20 x 20. The far point is cut where the
    // canvas ends, 400 - 10 by 300 - 10.
    void resizeStopsAtTheLimits()
    {
        QFETCH(QPoint, to);
        QFETCH(QSize, size);
        TestKind kind("keypad");
        openPage({canvasLine("keypad_1", 10, 10, 50, 40)});
        press(QPoint(55, 45));
        QCOMPARE(resizeMode, 1);
        move(to);
        QLabel *label = testKindLabel(1);
        QCOMPARE(label->geometry(), QRect(QPoint(10, 10), size));
        const TestKindRecord record = recordOfLine("keypad_1");
        QCOMPARE(QSize(record.W, record.H), size);
        QCOMPARE(dragModified, 1);
    }

    void plainResizeStoresTheSizeOverTheZoom()
    {
        TestKind kind("keypad");
        // Canvas 12, 12, 60 x 48 at 1.2.
        openPage({canvasLine("keypad_1", 10, 10, 50, 40)}, zoomAfterSteps(1));
        // On the canvas the widget's last pixel is 71, 59, so this is in the grip. The move adds
        // 36 and 12, giving 96 x 60.
        press(QPoint(70, 58));
        QCOMPARE(resizeMode, 1);
        move(QPoint(106, 70));
        QCOMPARE(testKindLabel(1)->size(), QSize(96, 60));
        const TestKindRecord record = recordOfLine("keypad_1");
        // 96 and 60 over the zoom are just under 80 and 50 and are cut to 79 and 49. X is written
        // back as well, so a resize alone can shift the stored position by one.
        QCOMPARE(record.W, int16_t(79));
        QCOMPARE(record.H, int16_t(49));
        // Canvas 12 at 1.2000000477 is design 9.99: cut, not rounded.
        QCOMPARE(record.X, int16_t(9));
    }

    // The lock value 2 does not stop the press from making the widget current, but neither a drag
    // nor a pull at the grip changes label, line or modified flag.
    void lockedWidgetIsHighlightedButStays()
    {
        TestKind kind("keypad");
        openPage({canvasLine("keypad_1", 10, 10, 50, 40, 2)});
        const QString before = pageLines.at(1);
        press(QPoint(20, 20));
        QCOMPARE(currentWidgetLabel.data(), testKindLabel(1));
        move(QPoint(100, 100));
        QCOMPARE(testKindLabel(1)->pos(), QPoint(10, 10));
        QCOMPARE(pageLines.at(1), before);
        QCOMPARE(dragModified, 0);
        press(QPoint(55, 45));
        move(QPoint(100, 100));
        QCOMPARE(testKindLabel(1)->size(), QSize(50, 40));
    }

    void olderEditionMovesLockedWidgets()
    {
        // This edition ignores the lock value 2 when dragging, so the same line that stays put
        // above moves by 10 here. init() sets the edition back for the next test.
        edition = Edition::Tervain;
        TestKind kind("keypad");
        openPage({canvasLine("keypad_1", 10, 10, 50, 40, 2)});
        press(QPoint(20, 20));
        move(QPoint(30, 20));
        QCOMPARE(testKindLabel(1)->pos(), QPoint(20, 10));
    }

    void placingDragShowsTheFrameDownRightOnly()
    {
        openPage({});
        creationPending = 1;
        // The first press fixes the corner and starts with a 25 x 25 rectangle; after that each
        // move sets width and height to the cursor less that corner.
        press(QPoint(100, 100));
        QCOMPARE(creationStep, 1);
        QCOMPARE(newWidgetRect, QRect(100, 100, 25, 25));
        move(QPoint(150, 130));
        QCOMPARE(newWidgetRect, QRect(100, 100, 50, 30));
        QVERIFY(window->selectFrame->isVisible());
        QCOMPARE(window->selectFrame->geometry(), QRect(100, 100, 50, 30));
        move(QPoint(90, 130));
        // The width keeps its sign, 90 - 100 = -10, and is not turned round. One negative side is
        // enough to hide the frame, though the height is still 30.
        QCOMPARE(newWidgetRect.width(), -10);
        QVERIFY(!window->selectFrame->isVisible());
    }

    void layoutAreaFollowsTheCursor()
    {
        openPage({});
        layoutMode = 1;
        press(QPoint(30, 40));
        QCOMPARE(layoutDragActive, 1);
        QCOMPARE(QRect(layoutAreaX, layoutAreaY, layoutAreaW, layoutAreaH), QRect(30, 40, 25, 25));
        move(QPoint(80, 100));
        QCOMPARE(QRect(layoutAreaX, layoutAreaY, layoutAreaW, layoutAreaH), QRect(30, 40, 50, 60));
        QVERIFY(window->selectFrame->isVisible());
        // Same rule as for placing a widget: 20 - 30 leaves a width of -10 and hides the frame.
        // The area's corner stays where the press was.
        move(QPoint(20, 100));
        QCOMPARE(layoutAreaW, -10);
        QVERIFY(!window->selectFrame->isVisible());
    }

    void bandDraggedUpLeftIsANormalRectangle()
    {
        openPage({});
        // A press on the bare canvas with no mode pending starts a selection band and makes the
        // page current.
        press(QPoint(200, 200));
        QCOMPARE(rubberBandActive, 1);
        QCOMPARE(currentWidgetLabel.data(), canvas());
        move(QPoint(150, 170));
        QVERIFY(window->selectFrame->isVisible());
        // Unlike the placing and layout frames, the band is normalised when dragged up or left,
        // but just for display: layoutAreaX and layoutAreaY keep the press point.
        QCOMPARE(window->selectFrame->geometry(), QRect(150, 170, 50, 30));
        QCOMPARE(QPoint(layoutAreaX, layoutAreaY), QPoint(200, 200));
        // Back on the row of the press the height is 0, and a band without height is hidden.
        move(QPoint(150, 200));
        QVERIFY(!window->selectFrame->isVisible());
    }

    void moveSelectionLeavesLockedWidgets()
    {
        TestKind kind("keypad");
        openPage({canvasLine("keypad_1", 10, 10, 20, 20), canvasLine("keypad_2", 50, 10, 20, 20),
                  canvasLine("keypad_3", 90, 10, 20, 20, 2)});
        // Marks are indexed by slot, the number in the widget's name. The locked keypad_3 is
        // marked like the others, so only its lock can keep it in place.
        for (int slot : {1, 2, 3}) TestKind::row().selected[slot] = 1;
        const QString locked = pageLines.at(3);
        window->moveSelection(5, 7);
        QCOMPARE(testKindLabel(1)->pos(), QPoint(15, 17));
        QCOMPARE(testKindLabel(2)->pos(), QPoint(55, 17));
        QCOMPARE(testKindLabel(3)->pos(), QPoint(90, 10));
        QCOMPARE(recordOfLine("keypad_1").X, int16_t(15));
        QCOMPARE(recordOfLine("keypad_2").Y, int16_t(17));
        QCOMPARE(pageLines.at(3), locked);
    }

    void draggingTheFrameMovesTheSelection()
    {
        TestKind kind("keypad");
        openPage({canvasLine("keypad_1", 10, 10, 20, 20), canvasLine("keypad_2", 50, 10, 20, 20)});
        // Builds by hand what a finished multiple selection looks like: marks, count, and a named
        // frame spanning both widgets from 10 to 70. The frame is raised so that the press finds
        // it before the widgets below.
        for (int slot : {1, 2}) TestKind::row().selected[slot] = 1;
        selectionCount = 2;
        window->selectFrame->setObjectName("select_frame");
        window->selectFrame->setGeometry(10, 10, 60, 20);
        window->selectFrame->show();
        window->selectFrame->raise();
        press(QPoint(15, 15));
        QCOMPARE(currentWidgetLabel.data(), window->selectFrame.data());
        move(QPoint(5, 25));
        // The frame stops at the left edge: the widgets move by its own step.
        QCOMPARE(window->selectFrame->pos(), QPoint(0, 20));
        QCOMPARE(testKindLabel(1)->pos(), QPoint(0, 20));
        QCOMPARE(testKindLabel(2)->pos(), QPoint(40, 20));
        QCOMPARE(dragModified, 1);
        // Pressing the frame must keep the group; a press on a widget would have reduced the
        // selection to that one.
        QCOMPARE(selectionCount, 2);
    }

    // --- Resize rules -----------------------------------------------------------

    void pictureRuleSnapsToThePicture_data()
    {
        // clang-format off
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("logged");
        QTest::newRow("picture") << "pic.png" << QSize(30, 16) << true;
        QTest::newRow("missing file") << "gone.png" << QSize(20, 20) << true;
        QTest::newRow("no picture") << "" << QSize(70, 50) << false;
        // clang-format on
    }
    // The drag asks for 70 x 50 in each row. With a readable picture the widget takes its 30 x 16
    // instead, even below the usual minimum of 20; a missing file gives 20 x 20; an empty name
    // leaves the plain resize and logs nothing.
    void pictureRuleSnapsToThePicture()
    {
        QFETCH(QString, picture);
        QFETCH(QSize, size);
        QFETCH(bool, logged);
        QDir(projectDir).mkpath("Icon");
        QImage image(30, 16, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(projectDir + "Icon/pic.png"));
        TestKind kind("button");
        ResizeRules rules;
        rules.rule = ResizeRule::Sized;
        rules.source = ResizeSource::IconPicture;
        // Names the field of the widget's line that holds the picture; canvasLine() gets the file
        // name as its last argument below.
        rules.field = "defaultText";
        // The two marks are filled in with the widget's name and slot, giving "Move:
        // button_2,index=2".
        rules.log = "Move: %name,index=%slot";
        TestKind::setResizeRules(rules);
        openPage({canvasLine("button_2", 10, 10, 50, 40, 1, picture)});
        press(QPoint(55, 45));
        LogCapture log;
        move(QPoint(75, 55));
        const TestKindRecord record = recordOfLine("button_2");
        QCOMPARE(QSize(record.W, record.H), size);
        QCOMPARE(testKindLabel(2)->size(), size);
        QCOMPARE(log.lines.contains("Move: button_2,index=2"), logged);
    }

    // Looks at the registry's own rows without installing a TestKind, so it guards the real
    // settings; the test before it brings its own rules, with a different field for the button.
    void registryRowsCarryResizeRules()
    {
        QCOMPARE(kindByPrefix("button")->resize.field, "unpressedIcon");
        QCOMPARE(kindByPrefix("label")->resize.rule, ResizeRule::PaintRaisesHeight);
        QCOMPARE(kindByPrefix("keypad")->resize.rule, ResizeRule::Plain);
        QCOMPARE(kindByPrefix("Clock")->resize.olderField, "background");
    }
};

// Supplies main() with the QApplication that widgets need. The .moc include after it is required
// because a Q_OBJECT class is declared in a .cpp file; without it the class's meta-object code
// would not be linked.
QTEST_MAIN(TestMoving)
#include "tst_moving.moc"
