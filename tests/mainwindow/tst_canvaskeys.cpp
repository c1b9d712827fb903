// The canvas's keys, the page list's menu, the canvas's context request and
// the hover cursor, through the main window's event filter; zoom out and
// back to 100 %.
#include "foundation/edition.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/pagelines.h"
#include "project/projectstate.h"
#include "support/canvasfixture.h"
#include "support/logcapture.h"
#include "support/projectfolder.h"
#include "support/scriptedprompts.h"

#include <QCursor>
#include <QKeyEvent>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTableView>
#include <QTranslator>
#include <QtTest>
#include <memory>

namespace {

// Ten digits after the point: the stored float exactly enough to tell
// 0.6000000238 from 0.6.
QString zoomText()
{
    return QString::number(double(zoomFactor), 'f', 10);
}

// Answers for one pair of context and source text. Text that comes out changed must have been
// looked up in the "MainWindow" context with exactly that source, two trailing spaces included.
class FixedTranslator : public QTranslator {
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (QByteArray(context) == "MainWindow" && QByteArray(source) == "UI Page: 100%  ")
            return QStringLiteral("Design 100 %");
        // A null string means "not found here", so Qt goes on to the next translator and in the
        // end shows the source text.
        return QString();
    }
    // A QTranslator with no file loaded reports itself empty, and installTranslator() treats an
    // empty one as a failed install.
    bool isEmpty() const override { return false; }
};

} // namespace

// Drives one shared window through real Qt events and checks the editor's globals afterwards. The
// usual order in a test is init(), openProject() to fill the globals and draw the page,
// makeCurrent() to pick a widget, then the event. Most state is global, so a test that skips
// openProject() runs on what init() left.
class TestCanvasKeys : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;
    // Held beyond openProject() because projectDir and the window's backupFilePath go on naming
    // paths inside it while a test runs.
    std::unique_ptr<ProjectFolder> folder;

    QLabel *canvas() const { return window->ui->label_Show; }
    // Typed as QObject because eventFilter() is public there, whatever access the window class
    // gives its own override.
    QObject *filter() const { return window.get(); }

    // A project of that many colour pages; page 0 open on the canvas (its
    // design size, the widget lines) at the zoom.
    void openProject(const QStringList &widgetLines, int pages = 1, float zoom = 1.0f, int width = 400,
                     int height = 300)
    {
        // The new folder is built before the assignment destroys the previous test's folder.
        folder = std::make_unique<ProjectFolder>();
        projectDir = folder->path();
        folder->writeFile("Plugin/keep", "");
        window->backupFilePath = projectDir + "backup.txt";
        pageList.clear();
        pageModel->clear();
        pageModel->setColumnCount(2);
        for (int i = 0; i < pages; ++i) {
            // Page 3 becomes "0003". The same number names the list entry, the model row and the
            // file, and the three must agree for a page to be found.
            const QString number = QString::number(i).rightJustified(4, '0');
            pageList << "Page" + number + ":RGBColor(0,0,0);;RGBColor(0,0,0);";
            pageModel->appendRow({new QStandardItem(number), new QStandardItem("RGBColor(0,0,0)")});
            // The file gets the page line alone. The widget lines go into pageLines in memory
            // below, so a test that needs widgets on disk must write the page again, as
            // chosenKeyRunsItsCommand() does.
            folder->writePage("Page" + number, {"Page:Page" + number + ";;RGBColor(0,0,0);"});
        }
        currentPageIndex = 0;
        designWidth = width;
        designHeight = height;
        currentPageRecord = PageRecord();
        currentPageRecord.pageColorText = "RGBColor(0,0,0)";
        zoomFactor = zoom;
        pageLines = QStringList{"Page:Page0000;;RGBColor(0,0,0);"} + widgetLines;
        // Draws from the globals set above, so it has to come after the design size, the zoom
        // factor and pageLines.
        window->redrawPageAtZoom();
        // No widget is current when a test starts; those that need one call makeCurrent().
        currentWidgetLabel = nullptr;
    }
    void makeCurrent(int slot)
    {
        // A failing QVERIFY leaves this helper only: the test is marked failed but its body runs
        // on.
        QLabel *label = testKindLabel(slot);
        QVERIFY(label);
        currentWidgetLabel = label;
        // The record being edited is loaded from the same page line as the label, so that label,
        // record and line agree before a key moves them.
        TestKind::editRecord = TestKind::recordOf(pageLineOf(label->objectName()));
    }
    // A key press on a watched object as the application delivers it.
    void key(QObject *to, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // sendEvent() runs the installed event filters first and returns when delivery is done, so
        // results can be checked on the next line.
        QKeyEvent event(QEvent::KeyPress, code, modifiers);
        QCoreApplication::sendEvent(to, &event);
    }
    // The filter's answer for a key press on a watched object.
    bool consumes(QObject *to, int code)
    {
        // Calls the filter directly, so the watched object never sees the key. True means the
        // filter swallowed it. Whatever the filter does on a key still happens, so this is not a
        // mere query.
        QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier);
        return filter()->eventFilter(to, &event);
    }
    void rightClickPageRow(int row)
    {
        // A negative row leaves the table without a current index, as the model was cleared and
        // refilled by openProject().
        if (row >= 0) window->ui->tableView_Page->setCurrentIndex(pageModel->index(row, 0));
        QWidget *view = window->ui->tableView_Page;
        // The click point is the same for each row under test, so the page can be told only from
        // the table's current index.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), view->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(view, &event);
    }
    // The cursor put at a canvas point, then a hover event of the canvas
    // (a move without buttons is dropped for a widget without mouse tracking).
    void hover(const QPoint &onCanvas)
    {
        QCursor::setPos(canvas()->mapToGlobal(onCanvas));
        QHoverEvent event(QEvent::HoverMove, onCanvas, onCanvas);
        QCoreApplication::sendEvent(canvas(), &event);
    }

private slots:
    void initTestCase()
    {
        window = openCanvasWindow();
        // A maximised window would not take the fixed size set next.
        window->setWindowState(Qt::WindowNoState);
        window->resize(1330, 856);
        window->show();
        // The hover tests map canvas points to the screen, which needs the window to be really
        // shown.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanupTestCase()
    {
        // The window goes first, while the project folder it has paths into still exists.
        closeCanvasWindow(window);
        folder.reset();
    }
    void init()
    {
        edition = Edition::Plantor;
        languageIndex = 0;
        resetCanvas(*window);
        // Clears the counters for every page, so no test starts with another's snapshots.
        std::fill(std::begin(snapshotCursor), std::end(snapshotCursor), 0);
        editorBusy = 0;
        // The window is shared, so a wait or cross cursor set by one test would otherwise show up
        // in the next one's checks.
        window->setCursor(Qt::ArrowCursor);
    }

    // --- Arrow keys ------------------------------------------------------

    void arrowMoves_data()
    {
        // clang-format off
        QTest::addColumn<int>("code");
        QTest::addColumn<QRect>("widget"); // design = canvas at 100 %; the page is 400 x 300
        QTest::addColumn<QPoint>("to");
        // Expected number of "cfb NO." log lines, one for each snapshot taken.
        QTest::addColumn<int>("snapshots");
        QTest::newRow("left") << int(Qt::Key_Left) << QRect(10, 20, 40, 30) << QPoint(9, 20) << 1;
        // At 0 the key is dropped before a snapshot is taken. The right and bottom edges below
        // differ: the widget stays put there too, but a snapshot is counted.
        QTest::newRow("left at 0") << int(Qt::Key_Left) << QRect(0, 20, 40, 30) << QPoint(0, 20) << 0;
        QTest::newRow("up") << int(Qt::Key_Up) << QRect(10, 20, 40, 30) << QPoint(10, 19) << 1;
        QTest::newRow("up at 0") << int(Qt::Key_Up) << QRect(10, 0, 40, 30) << QPoint(10, 0) << 0;
        QTest::newRow("right") << int(Qt::Key_Right) << QRect(10, 20, 40, 30) << QPoint(11, 20) << 1;
        // 360 + 40 = 400, the page width, so there is no room for a step.
        QTest::newRow("right at the edge") << int(Qt::Key_Right) << QRect(360, 20, 40, 30) << QPoint(360, 20) << 1;
        // The right limit would be 400 - 450 = -50; the widget ends at 0 instead of a negative
        // position.
        QTest::newRow("wider than the page") << int(Qt::Key_Right) << QRect(10, 20, 450, 30) << QPoint(0, 20) << 1;
        QTest::newRow("down") << int(Qt::Key_Down) << QRect(10, 20, 40, 30) << QPoint(10, 21) << 1;
        QTest::newRow("down at the edge") << int(Qt::Key_Down) << QRect(10, 270, 40, 30) << QPoint(10, 270) << 1;
        QTest::newRow("other key") << int(Qt::Key_A) << QRect(10, 20, 40, 30) << QPoint(10, 20) << 0;
        // clang-format on
    }
    void arrowMoves()
    {
        QFETCH(int, code);
        QFETCH(QRect, widget);
        QFETCH(QPoint, to);
        QFETCH(int, snapshots);
        TestKind kind("keypad");
        openProject({canvasLine("keypad_1", widget.x(), widget.y(), widget.width(), widget.height())});
        makeCurrent(1);
        // Capture starts after the project is opened, so only what the key press logs is counted.
        LogCapture log;
        // Modifiers change nothing.
        key(canvas(), code, Qt::ShiftModifier);
        QCOMPARE(testKindLabel(1)->pos(), to);
        // Read back from the page line, so the move must have reached the stored text as well as
        // the label. At 100 % both hold the same numbers.
        const TestKindRecord stored = TestKind::recordOf(pageLineOf("keypad_1"));
        QCOMPARE(QPoint(stored.X, stored.Y), to);
        QCOMPARE(log.count("cfb NO."), snapshots);
    }

    // The label moves by one canvas pixel a press, while the design position is derived from it by
    // dividing by the zoom. Recomputing the label from the whole-number design X would stall it:
    // 50 maps back to 100 each time.
    void stepIsOneCanvasPixel()
    {
        TestKind kind("keypad");
        openProject({canvasLine("keypad_1", 50, 20, 40, 30)}, 1, zoomAfterSteps(5));
        makeCurrent(1);
        QCOMPARE(testKindLabel(1)->x(), 100);
        // Canvas 101, 102 and 103 at about 200 %. 102 gives 50 rather than 51 because repeated
        // float steps of 0.2 end a hair above 2: 102 / 2.0000002 is just under 51 and is cut off.
        // 103 gives 51.5, cut to 51.
        const QList<int> designX{50, 50, 51};
        for (int i = 0; i < 3; ++i) {
            key(canvas(), Qt::Key_Right);
            QCOMPARE(testKindLabel(1)->x(), 101 + i);
            QCOMPARE(int(TestKind::editRecord.X), designX.at(i));
            QCOMPARE(int(TestKind::recordOf(pageLineOf("keypad_1")).X), designX.at(i));
        }
        // The stored drag position follows the keys, ending at the label's last x.
        QCOMPARE(dragWidgetX, 103);
    }

    void selectionMovesWithItsUnlockedWidgets()
    {
        TestKind kind("keypad");
        // The trailing 2 makes keypad_2 a locked widget. It is selected but must stay, while
        // keypad_3 is unlocked but not selected.
        openProject({canvasLine("keypad_1", 10, 10, 20, 20), canvasLine("keypad_2", 40, 10, 20, 20, 2),
                     canvasLine("keypad_3", 100, 100, 20, 20)});
        TestKind::row().selected[1] = TestKind::row().selected[2] = 1;
        selectionCount = 2;
        window->selectFrame->setObjectName("select_frame");
        // Spans x 10 to 60, around both selected widgets.
        window->selectFrame->setGeometry(10, 10, 50, 20);
        // With the frame as current widget the arrow key acts on the selection rather than on a
        // single widget.
        currentWidgetLabel = window->selectFrame.data();
        LogCapture log;
        key(canvas(), Qt::Key_Down);
        QCOMPARE(window->selectFrame->geometry(), QRect(10, 11, 50, 20));
        QCOMPARE(testKindLabel(1)->pos(), QPoint(10, 11));
        QCOMPARE(int(TestKind::recordOf(pageLineOf("keypad_1")).Y), 11);
        QCOMPARE(testKindLabel(2)->pos(), QPoint(40, 10));
        QCOMPARE(testKindLabel(3)->pos(), QPoint(100, 100));
        // One snapshot covers the whole selection, not one for each widget moved.
        QCOMPARE(log.count("cfb NO."), 1);
    }

    void pageOrPasteAreaMoveNothing_data()
    {
        // clang-format off
        QTest::addColumn<bool>("page");
        QTest::newRow("page") << true;
        QTest::newRow("paste area") << false;
        // clang-format on
    }
    void pageOrPasteAreaMoveNothing()
    {
        QFETCH(bool, page);
        TestKind kind("keypad");
        openProject({canvasLine("keypad_1", 10, 10, 20, 20)});
        // Loaded although keypad_1 is not current: if the key moved the edit record regardless,
        // the page line would change and the comparison below would catch it.
        TestKind::editRecord = TestKind::recordOf(pageLineOf("keypad_1"));
        window->pasteArea->setGeometry(30, 30, 20, 20);
        currentWidgetLabel = page ? canvas() : window->pasteArea.data();
        const QStringList before = pageLines;
        LogCapture log;
        key(canvas(), Qt::Key_Right);
        QCOMPARE(pageLines, before);
        QCOMPARE(window->pasteArea->pos(), QPoint(30, 30));
        QCOMPARE(log.count("cfb NO."), 0);
        // With the page current the view may scroll; the paste area's keys are the scroll area's.
        QCOMPARE(consumes(window->ui->scrollArea, Qt::Key_Right), !page);
    }

    void lockedWidgetTakesNoKeys()
    {
        TestKind kind("keypad");
        openProject({canvasLine("keypad_1", 10, 10, 40, 30, 2)}, 2);
        makeCurrent(1);
        const QStringList before = pageLines;
        LogCapture log;
        // The filter lets the key through on the canvas but swallows it on the scroll area further
        // down, where it would otherwise scroll the view.
        QVERIFY(!consumes(canvas(), Qt::Key_Right));
        key(canvas(), Qt::Key_Right);
        QCOMPARE(pageLines, before);
        QCOMPARE(testKindLabel(1)->pos(), QPoint(10, 10));
        QVERIFY(consumes(window->ui->scrollArea, Qt::Key_Right));
        // No cursor change, no page menu.
        hover(QPoint(45, 35));
        // (45, 35) lies in the resize grip of the widget at 10, 10, size 40 x 30; unlocked, it
        // would give mode 1.
        QCOMPARE(cursorMode, 0);
        ScriptedPrompts prompts;
        // Row 1 of two pages would normally open a menu, so its absence is due to the locked
        // current widget.
        rightClickPageRow(1);
        QVERIFY(prompts.menusShown.isEmpty());
        QCOMPARE(log.count("cfb NO."), 0);
    }

    // Browsing the page list edits no design.
    void pageListKeysMoveNothing()
    {
        TestKind kind("keypad");
        openProject({canvasLine("keypad_1", 10, 10, 40, 30)});
        makeCurrent(1);
        const QStringList before = pageLines;
        LogCapture log;
        // False leaves the key to the table, which can then change its row.
        QVERIFY(!consumes(window->ui->tableView_Page, Qt::Key_Down));
        key(window->ui->tableView_Page, Qt::Key_Down);
        QCOMPARE(pageLines, before);
        QCOMPARE(testKindLabel(1)->pos(), QPoint(10, 10));
        QCOMPARE(log.count("cfb NO."), 0);
    }

    void noProjectNoFilter()
    {
        TestKind kind("keypad");
        openProject({canvasLine("keypad_1", 10, 10, 40, 30)});
        makeCurrent(1);
        // -1 stands for no open project. The filter then passes on even the scroll area's arrow
        // key.
        currentPageIndex = -1;
        QVERIFY(!consumes(window->ui->scrollArea, Qt::Key_Right));
        key(canvas(), Qt::Key_Right);
        QCOMPARE(testKindLabel(1)->pos(), QPoint(10, 10));
    }

    // --- Page menu -------------------------------------------------------

    void pageMenuEntries_data()
    {
        // clang-format off
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("entries");
        const QStringList three{"NewPage", "ClonePage", "CleanPage"};
        // The only page is also the last one, yet it gets no DeletePage.
        QTest::newRow("page 0 of one") << 1 << 0 << three;
        QTest::newRow("the last of three") << 3 << 2 << (three + QStringList{"DeletePage"});
        QTest::newRow("a middle page") << 3 << 1 << three;
        // Without a current row the menu still opens, for the page already shown, page 0.
        QTest::newRow("no current row") << 2 << -1 << three;
        // clang-format on
    }
    void pageMenuEntries()
    {
        QFETCH(int, pages);
        QFETCH(int, row);
        QFETCH(QStringList, entries);
        openProject({}, pages);
        ScriptedPrompts prompts;
        rightClickPageRow(row);
        QCOMPARE(prompts.menusShown.size(), 1);
        QCOMPARE(prompts.menusShown.first(), entries);
        // Shown before the menu opened.
        QCOMPARE(currentPageIndex, qMax(0, row));
        // The recorded menu pointer must read null once the click has returned, so menus do not
        // pile up on the window.
        QVERIFY(!prompts.menuObjects.first());
    }

    void olderEditionsMenu()
    {
        // This edition says ClearPage where the other says CleanPage. init() puts the edition back
        // for the next test.
        edition = Edition::Tervain;
        openProject({}, 2);
        ScriptedPrompts prompts;
        rightClickPageRow(1);
        QCOMPARE(prompts.menusShown.first(), QStringList({"NewPage", "ClonePage", "ClearPage", "DeletePage"}));
    }

    void chosenKeyRunsItsCommand_data()
    {
        // clang-format off
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("pagesAfter");
        // Counted on the page open afterwards. A clone carries the one keypad along; a new or
        // cleaned page has none; after a delete the empty page 0 is shown.
        QTest::addColumn<int>("widgetLinesAfter");
        QTest::newRow("new") << "NewPage" << 3 << 0;
        QTest::newRow("clone") << "ClonePage" << 3 << 1;
        QTest::newRow("clean") << "CleanPage" << 2 << 0;
        QTest::newRow("delete") << "DeletePage" << 1 << 0;
        QTest::newRow("dismissed") << "" << 2 << 1;
        // clang-format on
    }
    void chosenKeyRunsItsCommand()
    {
        QFETCH(QString, answer);
        QFETCH(int, pagesAfter);
        QFETCH(int, widgetLinesAfter);
        TestKind kind("keypad");
        openProject({}, 2);
        // Replaces page 1 on disk after the project is opened on page 0. The right click has to
        // load this file for the widget to appear.
        folder->writePage("Page0001", {"Page:Page0001;;RGBColor(0,0,0);", canvasLine("keypad_1", 10, 10, 40, 30)});
        ScriptedPrompts prompts;
        // With no answer queued, the menu counts as dismissed.
        if (!answer.isEmpty()) prompts.menuAnswers << answer;
        // Queued for every row, so a command that asks for confirmation goes ahead.
        prompts.messageAnswers << QMessageBox::Yes;
        rightClickPageRow(1);
        QCOMPARE(pageList.size(), pagesAfter);
        int widgets = 0;
        for (const QString &line : qAsConst(pageLines)) widgets += line.startsWith("keypad_") ? 1 : 0;
        QCOMPARE(widgets, widgetLinesAfter);
    }

    void rightClickEndsCreationAndShowsThePage()
    {
        openProject({}, 3);
        // Creation is armed by hand, both the flag and its cursor mode 3; the right click must
        // undo the two together.
        creationPending = 1;
        cursorMode = 3;
        ScriptedPrompts prompts;
        rightClickPageRow(2);
        QCOMPARE(creationPending, 0);
        QCOMPARE(cursorMode, 0);
        QCOMPARE(currentPageIndex, 2);
    }

    // --- Canvas context request ---------------------------------------------

    void canvasContextEndsModesAndSelection()
    {
        TestKind kind("label");
        openProject({canvasLine("label_1", 10, 10, 40, 30)});
        TestKind::row().selected[1] = 1;
        selectionCount = 1;
        creationPending = 1;
        // Both modes are armed at once, so one request has to end creation and the area tool
        // alike.
        layoutMode = 1;
        ScriptedPrompts prompts;
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), canvas()->mapToGlobal(QPoint(5, 5)));
        // False: the filter tidies up but does not swallow the request.
        QVERIFY(!filter()->eventFilter(canvas(), &event));
        QCOMPARE(creationPending, 0);
        QCOMPARE(layoutMode, 0);
        QCOMPARE(TestKind::row().selected[1], uint8_t(0));
        // The label's look must be reset too, not just its selected flag.
        QCOMPARE(testKindLabel(1)->styleSheet(), normalWidgetStyle);
        QVERIFY(prompts.menusShown.isEmpty());
    }

    // --- Hover cursor -------------------------------------------------------

    void hoverCursor_data()
    {
        // clang-format off
        QTest::addColumn<QPoint>("at"); // the widget is 50, 50, 40 x 30
        // 0 is off the widget, 1 the resize grip, 2 the widget's body.
        QTest::addColumn<int>("mode");
        // The widget covers x 50 to 89 and y 50 to 79, but its first row and first column count as
        // off it.
        QTest::newRow("top row") << QPoint(60, 50) << 0;
        QTest::newRow("left column") << QPoint(50, 60) << 0;
        QTest::newRow("outside") << QPoint(10, 10) << 0;
        // Offset 30, 20 in the widget, the last point before the grip. One pixel further both
        // ways, at 81, 71, the grip begins and runs to 89, 79.
        QTest::newRow("inside") << QPoint(80, 70) << 2;
        QTest::newRow("grip corner") << QPoint(81, 71) << 1;
        QTest::newRow("grip last pixel") << QPoint(89, 79) << 1;
        // x 90 = 50 + 40 is the first column past the widget.
        QTest::newRow("right edge") << QPoint(90, 75) << 0;
        // clang-format on
    }
    void hoverCursor()
    {
        QFETCH(QPoint, at);
        QFETCH(int, mode);
        TestKind kind("keypad");
        openProject({canvasLine("keypad_1", 50, 50, 40, 30)});
        makeCurrent(1);
        cursorMode = 5; // none of the three: the first event sets it
        hover(at);
        QCOMPARE(cursorMode, mode);
        // Modes 0 and 2 share the arrow, so the shape alone would not tell them apart; hence the
        // check of cursorMode as well.
        QCOMPARE(window->cursor().shape(), mode == 1 ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
    }

    void hoverSetsTheCursorOnlyOnChange()
    {
        TestKind kind("keypad");
        openProject({canvasLine("keypad_1", 50, 50, 40, 30)});
        makeCurrent(1);
        hover(QPoint(85, 75));
        QCOMPARE(window->cursor().shape(), Qt::SizeFDiagCursor);
        // A marker: both points are in the grip, so the mode stays 1, and setting the cursor again
        // would wipe out the wait shape.
        window->setCursor(Qt::WaitCursor);
        hover(QPoint(86, 76));
        QCOMPARE(window->cursor().shape(), Qt::WaitCursor);
    }

    // The events' own positions place the pointer, wherever the window
    // system's pointer is: a hover over the grip, a leave of the canvas, and
    // a key press in between keeps the last place.
    void hoverTakesTheEventsPositions()
    {
        TestKind kind("keypad");
        openProject({canvasLine("keypad_1", 50, 50, 40, 30)});
        makeCurrent(1);
        // Off the widget on purpose: if the filter asked the system for the pointer, the hover
        // below would give mode 0, not 1.
        QCursor::setPos(canvas()->mapToGlobal(QPoint(10, 10)));
        QHoverEvent over(QEvent::HoverMove, QPoint(85, 75), QPoint(85, 75));
        QCoreApplication::sendEvent(canvas(), &over);
        QCOMPARE(cursorMode, 1);
        QCOMPARE(window->cursor().shape(), Qt::SizeFDiagCursor);
        // This event carries no position. The mode must stay as the last hover left it instead of
        // being worked out from the system pointer at 10, 10.
        QEvent paint(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(canvas(), &paint);
        QCOMPARE(cursorMode, 1);
        // A leave has no position either, but it puts the pointer off the widget, so the grip
        // cursor goes.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(canvas(), &leave);
        QCOMPARE(cursorMode, 0);
        QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
        // Offset 20, 10 in the widget: its body, so mode 2.
        QEnterEvent enter(QPointF(70, 60), QPointF(70, 60), QPointF(canvas()->mapToGlobal(QPoint(70, 60))));
        QCoreApplication::sendEvent(canvas(), &enter);
        QCOMPARE(cursorMode, 2);
        // Moves over the canvas without a button come as hover events.
        QVERIFY(canvas()->testAttribute(Qt::WA_Hover));
    }

    void armedModesKeepTheirCursor_data()
    {
        // clang-format off
        QTest::addColumn<bool>("creation");
        QTest::newRow("creation") << true;
        QTest::newRow("area tool") << false;
        // clang-format on
    }
    void armedModesKeepTheirCursor()
    {
        QFETCH(bool, creation);
        TestKind kind("keypad");
        openProject({canvasLine("keypad_1", 50, 50, 40, 30)});
        makeCurrent(1);
        (creation ? creationPending : layoutMode) = 1;
        cursorMode = creation ? 3 : 4;
        window->setCursor(creation ? Qt::CrossCursor : Qt::PointingHandCursor);
        // A point in the grip, which would give mode 1 and the diagonal cursor if no mode were
        // armed.
        hover(QPoint(85, 75));
        QCOMPARE(cursorMode, creation ? 3 : 4);
        QCOMPARE(window->cursor().shape(), creation ? Qt::CrossCursor : Qt::PointingHandCursor);
    }

    // --- Zoom out and 100 % ---------------------------------------------------

    void zoomOutStopsAtForty()
    {
        const QStringList texts{"80", "60", "40", "40", "40"};
        // Exact results of subtracting 0.2 in float. The float nearest to 0.4 would print
        // 0.4000000060, so a factor set from the percentage shown would fail here.
        const QStringList factors{"0.8000000119", "0.6000000238", "0.4000000358", "0.4000000358", "0.4000000358"};
        for (int i = 0; i < 5; ++i) {
            (i % 2 ? window->on_toolButton_Zoom_out_clicked() : window->on_actionZoomout_triggered());
            QCOMPARE(window->zoomLabel.text(), "UI Page: " + texts.at(i) + "%  ");
            QCOMPARE(zoomText(), factors.at(i));
        }
        // One step in from the floor gives 60 %: the two presses that had no effect are not stored
        // up.
        window->on_actionZoomin_triggered();
        QCOMPARE(zoomText(), QString("0.6000000238"));
    }

    void zoomInStopsAtThreeHundred()
    {
        // Ten presses reach 300 %; the eleventh must change nothing.
        for (int i = 1; i <= 11; ++i) {
            window->on_toolButton_Zoom_in_clicked();
            QCOMPARE(window->zoomLabel.text(), QString("UI Page: %1%  ").arg(qMin(100 + 20 * i, 300)));
        }
        // The sum of ten float steps, slightly over 3. The limit does not round it to exactly 3.
        QCOMPARE(zoomText(), QString("3.0000004768"));
    }

    void backToHundred_data()
    {
        // clang-format off
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("English") << 0 << "UI Page: 100%  ";
        QTest::newRow("Chinese") << 1 << QString::fromUtf8("设计界面: 100%  ");
        // clang-format on
    }
    void backToHundred()
    {
        QFETCH(int, language);
        QFETCH(QString, text);
        languageIndex = language;
        // One step in and two out leave 80 %, so the reset has something to undo.
        window->on_actionZoomin_triggered();
        window->on_actionZoomout_triggered();
        window->on_actionZoomout_triggered();
        window->on_actionOriginal_triggered();
        // Compared exactly: the factor must be 1 itself, not merely close to it.
        QVERIFY(zoomFactor == 1.0f);
        QCOMPARE(window->zoomLabel.text(), text);
        // Away from 100 % again, so that the button is tested on its own and not on the action's
        // result.
        window->on_actionZoomout_triggered();
        window->on_toolButton_100_clicked();
        QVERIFY(zoomFactor == 1.0f);
        QCOMPARE(window->zoomLabel.text(), text);
        // The next step counts from the reset factor. Only the ending is compared, as the words
        // before it depend on the language.
        window->on_actionZoomin_triggered();
        QVERIFY(window->zoomLabel.text().endsWith("120%  "));
    }

    void chineseStep()
    {
        languageIndex = 1;
        // Sets 120 % directly; the label is rewritten by the step that follows, to 140 %.
        zoomFactor = zoomAfterSteps(1);
        window->on_actionZoomin_triggered();
        QCOMPARE(window->zoomLabel.text(), QString::fromUtf8("设计界面: 140%  "));
    }

    void otherLanguageKeepsTheText()
    {
        // Neither 0, English, nor 1, Chinese: the zoom still works but the label is left alone.
        languageIndex = 2;
        window->zoomLabel.setText("kept");
        window->on_actionZoomin_triggered();
        QCOMPARE(zoomText(), QString("1.2000000477"));
        window->on_actionZoomout_triggered();
        window->on_toolButton_100_clicked();
        QVERIFY(zoomFactor == 1.0f);
        QCOMPARE(window->zoomLabel.text(), QString("kept"));
    }

    void onlyTheButtonTranslatesItsText()
    {
        FixedTranslator translator;
        QCoreApplication::installTranslator(&translator);
        window->on_actionOriginal_triggered();
        // Both texts are collected first and compared after the translator is removed, because a
        // failing QCOMPARE returns from the test at once.
        const QString fromAction = window->zoomLabel.text();
        window->on_toolButton_100_clicked();
        const QString fromButton = window->zoomLabel.text();
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(fromAction, QString("UI Page: 100%  "));
        QCOMPARE(fromButton, QString("Design 100 %"));
    }

    void zoomEndsCreation()
    {
        TestKind kind("keypad");
        openProject({canvasLine("keypad_1", 10, 10, 40, 30)});
        creationPending = 1;
        cursorMode = 3;
        window->on_actionZoomout_triggered();
        QCOMPARE(creationPending, 0);
        QCOMPARE(cursorMode, 0);
        QCOMPARE(window->statusLabel.text(), QString("  Ready..."));
        // Redrawn at the factor: the page 400 x 300 at 80 %.
        QCOMPARE(canvas()->size(), QSize(320, 240));
        // 10, 10, 40, 30 times 0.8: widgets are scaled in position as well as in size.
        QCOMPARE(testKindLabel(1)->geometry(), QRect(8, 8, 32, 24));
        window->on_toolButton_100_clicked();
        QCOMPARE(canvas()->size(), QSize(400, 300));
    }
};

// Builds the application object that widgets need. The moc output is included after it because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestCanvasKeys)
#include "tst_canvaskeys.moc"
