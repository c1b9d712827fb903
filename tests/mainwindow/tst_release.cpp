// The mouse release on the canvas: placing a widget, the end of an area
// tool's drag, the rubber band and the snapshot after a move.
#include "foundation/edition.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/pagelines.h"
#include "project/projectstate.h"
#include "support/canvasfixture.h"
#include "support/logcapture.h"
#include "support/scriptedprompts.h"

#include <QCursor>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QStringList paraColumn(int column)
{
    QStringList cells;
    for (int row = 0; row < paraModel->rowCount(); ++row) cells << paraModel->index(row, column).data().toString();
    return cells;
}

} // namespace

// All cases share one main window and the editor's global state; init resets that state and gives
// each case fresh prompts. A case makes its TestKind, opens a page of canvas lines, arms a tool or
// none, sends mouse events in canvas coordinates and then reads the page lines, the labels and the
// log.
class TestRelease : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;
    QTemporaryDir dir;
    // Every case answers its boxes; none waits for a click.
    std::unique_ptr<ScriptedPrompts> prompts;

    QLabel *canvas() const { return window->ui->label_Show; }
    void send(QEvent::Type type, const QPoint &p, Qt::MouseButton button = Qt::LeftButton)
    {
        sendCanvasMouse(*window, type, p, button);
    }
    void press(const QPoint &p) { send(QEvent::MouseButtonPress, p); }
    void release(const QPoint &p, Qt::MouseButton button = Qt::LeftButton)
    {
        send(QEvent::MouseButtonRelease, p, button);
    }
    void drag(const QPoint &from, const QPoint &to) { dragOnCanvas(*window, from, to); }
    // Creation of the stand-in kind armed as the palette arms it.
    void armCreation()
    {
        // creationPending says that a kind is armed, creationStep whether a drag is under way: 0
        // before the press, 1 from the press until a release is handled. The caption comes from
        // the kind's row, so each case makes its TestKind first.
        creationPending = 1;
        creationStep = 0;
        pendingKindCaption = TestKind::row().kindWord;
    }

private slots:
    void initTestCase()
    {
        window = openShownCanvasWindow();
        QVERIFY(window);
    }
    void cleanupTestCase() { closeCanvasWindow(window); }
    // Runs after a failed case too. The old prompts go here because init builds the new object
    // before its assignment would drop the old one, and the two would overlap.
    void cleanup() { prompts.reset(); }
    void init()
    {
        startCanvasCase(*window, dir.path() + "/");
        prompts = std::make_unique<ScriptedPrompts>();
        std::fill(std::begin(snapshotCursor), std::end(snapshotCursor), 0);
        // A case that fails halfway can leave such a flag set, as releaseWaits can with
        // editorBusy, and the next case would then see its releases ignored.
        resizeMode = dragModified = skipNextSnapshot = editorBusy = 0;
        copyList.clear();
    }

    // --- Creation ---------------------------------------------------------------

    void creationTakesAtLeastTwentyPixels_data()
    {
        // clang-format off
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QSize>("size");
        QTest::newRow("5 x 5") << QPoint(55, 45) << QSize(20, 20);
        // Each axis is raised to 20 on its own: the width of 30 is kept while the height of 8
        // becomes 20.
        QTest::newRow("30 x 8") << QPoint(80, 48) << QSize(30, 20);
        QTest::newRow("40 x 25") << QPoint(90, 65) << QSize(40, 25);
        // clang-format on
    }
    void creationTakesAtLeastTwentyPixels()
    {
        QFETCH(QPoint, to);
        QFETCH(QSize, size);
        TestKind kind("keypad");
        openColourPage(*window, {});
        armCreation();
        LogCapture log;
        drag(QPoint(50, 40), to);
        QLabel *label = testKindLabel(0);
        QVERIFY(label);
        // The press point stays the top left corner, so a drag that is too small grows to the
        // right and down.
        QCOMPARE(label->geometry(), QRect(QPoint(50, 40), size));
        QCOMPARE(currentWidgetLabel.data(), label);
        QCOMPARE(testKindRecordOfLine("keypad_0").X, int16_t(50));
        QVERIFY(prompts->messages.isEmpty());
        // Each page line logged, then the widget list's one snapshot.
        QCOMPARE(log.lines.filter("list:"), QStringList({"list:" + pageLines.at(0), "list:" + pageLines.at(1)}));
        QCOMPARE(snapshotLines(log.lines), 1);
        QCOMPARE(widgetModel->rowCount(), 2);
        QCOMPARE(widgetModel->index(1, 0).data().toString(), QString("keypad_0"));
        QCOMPARE(paraModel->index(0, 1).data().toString(), QString("50"));
        // Still armed for the next one.
        QCOMPARE(creationPending, 1);
        QCOMPARE(creationStep, 0);
        QVERIFY(!window->selectFrame->isVisible());
    }

    void creationRefused_data()
    {
        // clang-format off
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        // Leaving the canvas warns, whether at the press or at the release; a drag without a
        // positive width and height is dropped in silence.
        QTest::addColumn<bool>("warned");
        // The canvas is 400 x 300.
        QTest::newRow("release at the width") << QPoint(350, 40) << QPoint(400, 100) << true;
        // Pixels run to 399 and 299, so a release at 400 or 300 is already outside.
        QTest::newRow("release at the height") << QPoint(50, 250) << QPoint(100, 300) << true;
        QTest::newRow("press left of the canvas") << QPoint(-5, 40) << QPoint(100, 100) << true;
        QTest::newRow("press above the canvas") << QPoint(50, -3) << QPoint(100, 100) << true;
        // From y 40 to 30 the height is -10, though the width of 30 would do.
        QTest::newRow("up") << QPoint(50, 40) << QPoint(80, 30) << false;
        QTest::newRow("left") << QPoint(50, 40) << QPoint(40, 80) << false;
        QTest::newRow("a click") << QPoint(50, 40) << QPoint(50, 40) << false;
        // clang-format on
    }
    void creationRefused()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(bool, warned);
        TestKind kind("keypad");
        openColourPage(*window, {});
        QCOMPARE(canvas()->size(), QSize(400, 300));
        armCreation();
        const QStringList before = pageLines;
        LogCapture log;
        drag(from, to);
        QCOMPARE(pageLines, before);
        QVERIFY(!testKindLabel(0));
        QCOMPARE(snapshotLines(log.lines), 0);
        QCOMPARE(prompts->messages.size(), warned ? 1 : 0);
        if (warned) {
            QCOMPARE(prompts->messages.first().title, QString("Warning"));
            QVERIFY(prompts->messages.first().text.contains("The focus is out of the effective range"));
        }
        // A refusal ends the drag but not the mode, so the next press can try again.
        QCOMPARE(creationPending, 1);
        QCOMPARE(creationStep, 0);
    }

    // A click without a drag while a kind is armed picks the widget under it
    // (the mode ends) and a copy takes that widget; on the bare page it
    // leaves everything armed.
    void clickWhileArmedPicksTheWidget()
    {
        TestKind kind("keypad");
        openColourPage(*window, {canvasLine("keypad_1", 10, 10, 50, 40), canvasLine("keypad_2", 100, 10, 50, 40)});
        armCreation();
        // Places keypad_0 at 200,200, away from the two widgets, so that another widget is
        // selected before the clicks begin.
        drag(QPoint(200, 200), QPoint(240, 230));
        QVERIFY(testKindLabel(0));
        QCOMPARE(TestKind::row().selected[0], uint8_t(1));
        const QStringList before = pageLines;
        drag(QPoint(300, 250), QPoint(300, 250));
        QCOMPARE(creationPending, 1);
        QCOMPARE(currentWidgetLabel.data(), testKindLabel(0));
        // 120,20 lies inside keypad_2, which spans x 100 to 150 and y 10 to 50.
        drag(QPoint(120, 20), QPoint(120, 20));
        QCOMPARE(pageLines, before);
        QCOMPARE(creationPending, 0);
        QCOMPARE(currentWidgetLabel.data(), testKindLabel(2));
        QCOMPARE(TestKind::row().selected[0], uint8_t(0));
        QCOMPARE(TestKind::row().selected[2], uint8_t(1));
        QCOMPARE(testKindLabel(2)->styleSheet(), selectedWidgetStyle);
        QCOMPARE(paraModel->index(0, 1).data().toString(), QString("100"));
        // Copying shows that the click changed the real selection and not just the label's style.
        window->on_actionWidget_Copy_triggered();
        QCOMPARE(copyList, QStringList{pageLineOf("keypad_2")});
        QVERIFY(prompts->messages.isEmpty());
    }

    void creationWinsOverAnAreaTool()
    {
        TestKind kind("keypad");
        openColourPage(*window, {canvasLine("keypad_1", 10, 10, 20, 20), canvasLine("keypad_2", 13, 40, 20, 20),
                                 canvasLine("keypad_3", 40, 70, 20, 20)});
        window->on_actionLevel_layout_triggered();
        armCreation();
        drag(QPoint(5, 5), QPoint(300, 200));
        // The drag encloses all three widgets, yet keypad_2 keeps its X of 13: the layout did not
        // run. The tool stays armed, as layoutMode shows below.
        QCOMPARE(testKindRecordOfLine("keypad_2").X, int16_t(13));
        QVERIFY(testKindLabel(0));
        QCOMPARE(testKindLabel(0)->geometry(), QRect(5, 5, 295, 195));
        QCOMPARE(layoutMode, 1);
    }

    // The release reads the cursor, not the event, and any button ends the drag.
    void releaseReadsTheCursorWhateverTheButton()
    {
        TestKind kind("keypad");
        openColourPage(*window, {});
        armCreation();
        press(QPoint(50, 40));
        const QPoint global = canvas()->mapToGlobal(QPoint(90, 70));
        QCursor::setPos(global);
        // The event itself claims 0,0, which would give no valid size from a press at 50,40; the
        // cursor at 90,70 gives 40 x 30.
        QMouseEvent event(QEvent::MouseButtonRelease, QPoint(0, 0), QPoint(0, 0), Qt::MiddleButton, Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &event);
        QVERIFY(testKindLabel(0));
        QCOMPARE(testKindLabel(0)->geometry(), QRect(50, 40, 40, 30));
    }

    // Without a project, or while the editor is busy, the release waits; the
    // next one ends the drag.
    void releaseWaits_data()
    {
        // clang-format off
        QTest::addColumn<bool>("busy");
        QTest::newRow("no project") << false;
        QTest::newRow("busy") << true;
        // clang-format on
    }
    void releaseWaits()
    {
        QFETCH(bool, busy);
        TestKind kind("keypad");
        openColourPage(*window, {});
        armCreation();
        press(QPoint(50, 40));
        // Set only after the press, so the drag has begun when the release is blocked. A
        // currentPageIndex of -1 stands for no project.
        if (busy) editorBusy = 1;
        else currentPageIndex = -1;
        LogCapture log;
        release(QPoint(90, 70));
        // The blocked release must leave the drag open, or the second one would have nothing to
        // finish.
        QCOMPARE(creationStep, 1);
        QVERIFY(!testKindLabel(0));
        QVERIFY(log.lines.isEmpty());
        editorBusy = 0;
        currentPageIndex = 0;
        release(QPoint(90, 70));
        QVERIFY(testKindLabel(0));
    }

    // --- Area tools -------------------------------------------------------------

    void areaDragUpOrLeftOnlyTakesTheSnapshot_data()
    {
        // clang-format off
        QTest::addColumn<QPoint>("to");
        // The press is at 5,8, so this ends 3 pixels higher and the next row 3 pixels further
        // left; one wrong direction is enough.
        QTest::newRow("up") << QPoint(300, 5);
        QTest::newRow("left") << QPoint(2, 200);
        QTest::newRow("a click") << QPoint(5, 8);
        // clang-format on
    }
    void areaDragUpOrLeftOnlyTakesTheSnapshot()
    {
        QFETCH(QPoint, to);
        TestKind kind("keypad");
        openColourPage(*window, {canvasLine("keypad_1", 10, 10, 20, 20), canvasLine("keypad_2", 13, 40, 20, 20),
                                 canvasLine("keypad_3", 40, 70, 20, 20)});
        window->on_actionLevel_layout_triggered();
        const QStringList before = pageLines;
        LogCapture log;
        dragOnCanvas(*window, QPoint(5, 8), to);
        QCOMPARE(pageLines, before);
        // The lines are unchanged, yet the release still takes one snapshot. A refused creation
        // takes none.
        QCOMPARE(snapshotLines(log.lines), 1);
        QCOMPARE(layoutDragActive, 0);
        QCOMPARE(layoutMode, 1);
        QCOMPARE(alignMode, 8);
        QVERIFY(!window->selectFrame->isVisible());
    }

    void areaDragLaysOutAndStaysArmed()
    {
        TestKind kind("keypad");
        openColourPage(*window, {canvasLine("keypad_1", 10, 10, 20, 20), canvasLine("keypad_2", 13, 40, 20, 20),
                                 canvasLine("keypad_3", 40, 70, 20, 20)});
        window->on_toolButton_Horizontal_Equidistance_clicked();
        LogCapture log;
        // The right button is used here, so the area drag is not tied to the left one.
        dragOnCanvas(*window, QPoint(5, 5), QPoint(300, 200), Qt::RightButton);
        // With equal widths of 20 the middle widget goes halfway between its neighbours: (10 + 40)
        // / 2 = 25. Record and label must agree.
        QCOMPARE(testKindRecordOfLine("keypad_2").X, int16_t(25));
        QCOMPARE(testKindLabel(2)->x(), 25);
        QCOMPARE(snapshotLines(log.lines), 1);
        QCOMPARE(QRect(layoutAreaX, layoutAreaY, layoutAreaW, layoutAreaH), QRect(5, 5, 295, 195));
        QCOMPARE(layoutMode, 1);
        QCOMPARE(cursorMode, 4);
    }

    // --- Rubber band ------------------------------------------------------------

    void bandAtItsStartKeepsTheClipboard()
    {
        TestKind kind("keypad");
        openColourPage(*window, {canvasLine("keypad_1", 10, 10, 20, 20)});
        copyList = QStringList{"keypad_7:1,2,3,4;"};
        LogCapture log;
        // The release is 50 pixels lower but at the same x, so the band has no width and counts as
        // none: the clipboard entry survives.
        drag(QPoint(100, 100), QPoint(100, 150));
        QCOMPARE(copyList.size(), 1);
        QCOMPARE(selectionCount, 0);
        QCOMPARE(rubberBandActive, 0);
        QCOMPARE(snapshotLines(log.lines), 0);
    }

    void bandOverNothingEmptiesTheClipboard()
    {
        TestKind kind("keypad");
        openColourPage(*window, {canvasLine("keypad_1", 10, 10, 20, 20)});
        copyList = QStringList{"keypad_7:1,2,3,4;"};
        // The area is normalised to 100,150 with 100 x 50. keypad_1 ends at 30,30 and is missed;
        // the finished band clears the old clipboard entry all the same.
        drag(QPoint(200, 200), QPoint(100, 150));
        QVERIFY(copyList.isEmpty());
        QCOMPARE(selectionCount, 0);
        QVERIFY(!window->selectFrame->isVisible());
        QCOMPARE(QRect(layoutAreaX, layoutAreaY, layoutAreaW, layoutAreaH), QRect(100, 150, 100, 50));
        QCOMPARE(rubberBandActive, 0);
    }

    void bandOverOneWidgetMakesItCurrent()
    {
        TestKind kind("keypad");
        openColourPage(*window, {canvasLine("keypad_1", 10, 10, 20, 20), canvasLine("keypad_2", 100, 100, 20, 20)});
        // Dragged up and left: the band is normalised.
        drag(QPoint(50, 50), QPoint(5, 5));
        QCOMPARE(currentWidgetLabel.data(), testKindLabel(1));
        QCOMPARE(TestKind::editRecord.objectName, QString("keypad_1"));
        // For a single widget the frame takes on the widget's geometry but stays hidden, and the
        // widget itself becomes current.
        QVERIFY(!window->selectFrame->isVisible());
        QCOMPARE(window->selectFrame->objectName(), QString("select_frame"));
        QCOMPARE(window->selectFrame->geometry(), QRect(10, 10, 20, 20));
        QCOMPARE(selectionAreaSet, 1);
        QVERIFY(pendingKindCaption.isEmpty());
    }

    void bandOverSeveralMakesTheFrameCurrent()
    {
        TestKind kind("keypad");
        openColourPage(*window, {canvasLine("keypad_1", 7, 10, 20, 20), canvasLine("keypad_2", 50, 60, 30, 15)},
                       zoomAfterSteps(2));
        drag(QPoint(2, 2), QPoint(200, 200));
        QCOMPARE(selectionCount, 2);
        // The smallest box around both widgets, in unzoomed page units: x from 7 to 50 + 30 = 80
        // gives 73, y from 10 to 60 + 15 = 75 gives 65.
        QCOMPARE(QRect(selectionAreaX, selectionAreaY, selectionAreaW, selectionAreaH), QRect(7, 10, 73, 65));
        QCOMPARE(currentWidgetLabel.data(), window->selectFrame.data());
        QCOMPARE(window->selectFrame->objectName(), QString("select_frame"));
        // 7 x 1.4000000954 is 9.8: cut to 9; 73 x 1.4 = 102.2, 65 x 1.4 = 91.
        QCOMPARE(window->selectFrame->geometry(), QRect(9, 14, 102, 91));
        QCOMPARE(selectionAreaSet, 1);
        QCOMPARE(paraColumn(0).mid(1), QStringList({"X", "Y", "W", "H"}));
        // The frame read back through the zoom: 14 / 1.4000000954 is just below 10.
        QCOMPARE(paraColumn(1), QStringList({"Select area", "6", "9", "72", "64"}));
    }

    // --- Snapshots after a move -------------------------------------------------

    void snapshotsOfMovesAndClicks_data()
    {
        // clang-format off
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<int>("snapshots");
        QTest::newRow("plain click") << QPoint(20, 20) << 0;
        QTest::newRow("drag") << QPoint(60, 50) << 1;
        // clang-format on
    }
    void snapshotsOfMovesAndClicks()
    {
        QFETCH(QPoint, to);
        QFETCH(int, snapshots);
        TestKind kind("keypad");
        openColourPage(*window, {canvasLine("keypad_1", 10, 10, 30, 30)});
        LogCapture log;
        press(QPoint(20, 20));
        // A move event is sent only for the drag; the click is a bare press and release.
        if (to != QPoint(20, 20)) send(QEvent::MouseMove, to);
        release(to);
        QCOMPARE(snapshotLines(log.lines), snapshots);
        // The flag is down again after the release, so a drag does not carry over into the next
        // click.
        QCOMPARE(dragModified, 0);
        QCOMPARE(currentWidgetLabel.data(), testKindLabel(1));
    }

    void releaseSetsTheArrowBack()
    {
        TestKind kind("keypad");
        openColourPage(*window, {canvasLine("keypad_1", 10, 10, 30, 30)});
        // Cursor shape and mode are set by hand, and one press and release must reset both. With
        // an area tool armed the mode is kept instead, as areaDragLaysOutAndStaysArmed shows.
        window->setCursor(Qt::SizeFDiagCursor);
        cursorMode = 1;
        press(QPoint(20, 20));
        release(QPoint(20, 20));
        QCOMPARE(cursorMode, 0);
        QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
    }
};

QTEST_MAIN(TestRelease)
#include "tst_release.moc"
