// The area tools: arming the seven alignments and the two equidistant
// layouts, the reference widget, and what a dragged rectangle does to the
// widgets whose top-left corner lies inside it. The stand-in kind stands
// for several real kinds in turn: the tools treat every kind alike.
#include "foundation/edition.h"
#include "foundation/paratable.h"
#include "foundation/tableview.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/pagelines.h"
#include "project/projectstate.h"
#include "support/canvasfixture.h"
#include "support/logcapture.h"
#include "support/scriptedprompts.h"
#include "widgets/slottables.h"

#include <QAbstractButton>
#include <QAction>
#include <QCursor>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

namespace {

// The layout and alignment tables run each of their rows once per prefix, with a fresh TestKind
// and page each time.
const QStringList standInPrefixes{"keypad", "label", "encoder", "autoVar"};

QString nameOf(const QString &prefix, int slot)
{
    return prefix + "_" + QString::number(slot);
}

} // namespace

// Runs the tools against one window that stays open for all cases, while init puts the shared
// editor state back before each case and data row. Most layout cases write the area with setArea
// and call the layout directly; the alignment cases mostly arm a tool and drag a rectangle as a
// user would. Results are read back from the page lines and, where a label exists, from its place
// on the canvas.
class TestAreaTools : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;
    QTemporaryDir dir;
    // Records the messages the window raises. It is made anew for each case, so the message counts
    // start from zero.
    std::unique_ptr<ScriptedPrompts> prompts;

    QLabel *canvas() const { return window->ui->label_Show; }
    // Fills the shared rectangle that the layouts read, in canvas pixels and as corner plus
    // extent, so a layout can run without a drag.
    void setArea(int x, int y, int w, int h)
    {
        layoutAreaX = x;
        layoutAreaY = y;
        layoutAreaW = w;
        layoutAreaH = h;
    }
    // Widgets prefix_1.. at the coordinates along the axis (the other one
    // 50), 10 x 10, with their lock states (unlocked where none is given).
    QStringList widgetsAlong(const QString &prefix, bool horizontal, const QList<int> &at, const QList<int> &locks)
    {
        // Slots count from 1 while the lists count from 0, so at[0] belongs to prefix_1. A lock of
        // 1 means unlocked and 2 locked; a short or empty lock list leaves the remaining widgets
        // unlocked.
        QStringList lines;
        for (int i = 0; i < at.size(); ++i) {
            const int lock = i < locks.size() ? locks.at(i) : 1;
            lines << canvasLine(nameOf(prefix, i + 1), horizontal ? at.at(i) : 50, horizontal ? 50 : at.at(i), 10, 10,
                                lock);
        }
        return lines;
    }
    // Returns the coordinates in slot order, not sorted, so the result can be compared item by
    // item with the list given to widgetsAlong.
    QList<int> coordinatesAlong(const QString &prefix, bool horizontal, int count)
    {
        QList<int> at;
        for (int i = 1; i <= count; ++i) {
            const TestKindRecord r = testKindRecordOfLine(nameOf(prefix, i));
            at << (horizontal ? r.X : r.Y);
        }
        return at;
    }
    // The form's action or tool button of that name, as the user uses it.
    void activate(const QString &object)
    {
        // Actions are looked up before buttons, and both go through their signals, so the
        // connection to the slot is tested too. QFAIL returns from this helper only: the calling
        // test is marked as failed but runs on.
        if (auto *action = window->findChild<QAction *>(object)) action->trigger();
        else if (auto *button = window->findChild<QAbstractButton *>(object)) button->click();
        else QFAIL(qPrintable("no " + object));
    }

private slots:
    void initTestCase()
    {
        window = openShownCanvasWindow();
        // A failure in initTestCase keeps Qt Test from running the test functions, so the cases
        // may use window without checking it.
        QVERIFY(window);
    }
    void cleanupTestCase() { closeCanvasWindow(window); }
    void init()
    {
        startCanvasCase(*window, dir.path() + "/");
        // These globals outlive a case because the window does; a resize, drag or snapshot
        // position left by one case would change how the next one reacts.
        std::fill(std::begin(snapshotCursor), std::end(snapshotCursor), 0);
        resizeMode = dragModified = skipNextSnapshot = editorBusy = 0;
        // With the reference at zero, a case cannot pass on geometry captured by the case before
        // it.
        alignRefX = alignRefY = alignRefW = alignRefH = 0;
        window->setCursor(Qt::ArrowCursor);
        prompts = std::make_unique<ScriptedPrompts>();
    }
    // Destroys the object before init makes the next one. The assignment in init alone would
    // construct the new prompts while the old ones were still alive.
    void cleanup() { prompts.reset(); }

    // --- Equidistant layout -------------------------------------------------------

    void layoutSpacesEvenly_data()
    {
        // clang-format off
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<QList<int>>("at");
        QTest::addColumn<QList<int>>("locks");
        QTest::addColumn<QRect>("area"); // canvas px at 100 %
        QTest::addColumn<QList<int>>("after");
        // Holds every corner used in the rows, including the fixed 50 on the other axis, so rows
        // with this area depend on the spacing alone.
        const QRect wide(5, 5, 390, 290);
        // The outer two stay and the distance is shared out: (40 - 10) / 2 = 15, so the middle one
        // goes to 25.
        QTest::newRow("X 10 13 40") << true << QList<int>{10, 13, 40} << QList<int>{} << wide << QList<int>{10, 25, 40};
        // Step 10; the remainder goes to the last distance.
        QTest::newRow("Y 20 30 35 51") << false << QList<int>{20, 30, 35, 51} << QList<int>{} << wide
                                       << QList<int>{20, 30, 40, 51};
        // A locked widget still counts as a place. Four widgets from 10 to 40 give a step of 10;
        // the second place would be 20 but its widget stays at 12, and the third moves from 14 to
        // 30. Leaving the locked one out would give 25 instead.
        QTest::newRow("locked keeps its place")
            << true << QList<int>{10, 12, 14, 40} << QList<int>{1, 2, 1, 1} << wide << QList<int>{10, 12, 30, 40};
        // Places are given by coordinate and not by line order: the first line holds the largest X
        // and stays at 40, the last stays at 10.
        QTest::newRow("order of the coordinates")
            << true << QList<int>{40, 13, 10} << QList<int>{} << wide << QList<int>{40, 25, 10};
        // The later line of two equal ones takes the later place.
        QTest::newRow("two equal X") << true << QList<int>{10, 20, 20, 40} << QList<int>{} << wide
                                     << QList<int>{10, 20, 30, 40};
        // x1 = 10: the widget on the edge takes no part (else 10, 13, 40 would be spaced).
        QTest::newRow("corner on the left edge") << true << QList<int>{10, 13, 16, 40} << QList<int>{}
                                                 << QRect(10, 5, 100, 100) << QList<int>{10, 13, 26, 40};
        // The area ends at 5 + 35 = 40, so the widget at 40 is out and 10, 13, 16 are already
        // even. Counting it would move the middle ones to 20 and 30.
        QTest::newRow("corner on the right edge")
            << true << QList<int>{10, 13, 16, 40} << QList<int>{} << QRect(5, 5, 35, 100) << QList<int>{10, 13, 16, 40};
        // The same limit for Y: the area ends at 5 + 35 = 40, and its X range from 40 to 140 holds
        // the fixed 50.
        QTest::newRow("corner on the bottom edge") << false << QList<int>{10, 13, 16, 40} << QList<int>{}
                                                   << QRect(40, 5, 100, 35) << QList<int>{10, 13, 16, 40};
        // The area starts at Y 50, exactly where the widgets lie, so none of them is inside and
        // nothing moves, although their X values fit.
        QTest::newRow("across the axis outside")
            << true << QList<int>{10, 13, 40} << QList<int>{} << QRect(5, 50, 100, 100) << QList<int>{10, 13, 40};
        // clang-format on
    }
    void layoutSpacesEvenly()
    {
        QFETCH(bool, horizontal);
        QFETCH(QList<int>, at);
        QFETCH(QList<int>, locks);
        QFETCH(QRect, area);
        QFETCH(QList<int>, after);
        for (const QString &prefix : standInPrefixes) {
            TestKind kind(prefix);
            openColourPage(*window, widgetsAlong(prefix, horizontal, at, locks));
            setArea(area.x(), area.y(), area.width(), area.height());
            if (horizontal) window->layoutEquidistantHorizontal();
            else window->layoutEquidistantVertical();
            // Compares the page lines first and the labels after that, since a layout has to
            // change both.
            QCOMPARE(coordinatesAlong(prefix, horizontal, at.size()), after);
            for (int i = 0; i < at.size(); ++i) {
                const QLabel *label = testKindLabel(i + 1);
                // At 100 % design and canvas numbers are equal, so the label can be compared with
                // the design coordinate directly.
                QCOMPARE(horizontal ? label->x() : label->y(), after.at(i));
                QCOMPARE(horizontal ? label->y() : label->x(), 50);
            }
            QCOMPARE(pageLines.first(), QString("Page:Page0001;;RGBColor(0,0,0);"));
            // Empties the canvas while this prefix's TestKind is still in scope; it ends with the
            // loop pass.
            resetCanvas(*window);
        }
    }

    // Two widgets are both ends, and ends keep their places, so there is nothing between them to
    // move and the lines must stay identical.
    void layoutOfTwoWidgetsWritesNothing()
    {
        TestKind kind("keypad");
        openColourPage(*window, {canvasLine("keypad_1", 10, 50, 5, 5), canvasLine("keypad_2", 30, 50, 5, 5)});
        const QStringList before = pageLines;
        setArea(5, 5, 390, 290);
        window->layoutEquidistantHorizontal();
        QCOMPARE(pageLines, before);
    }

    void layoutAtZoomCutsTheArea()
    {
        TestKind kind("keypad");
        // At 120 % canvas x 36 .. 96 is design 29 < X < 79.
        openColourPage(*window,
                       {canvasLine("keypad_1", 29, 50, 10, 10), canvasLine("keypad_2", 30, 50, 10, 10),
                        canvasLine("keypad_3", 40, 50, 10, 10), canvasLine("keypad_4", 78, 50, 10, 10),
                        canvasLine("keypad_5", 79, 50, 10, 10)},
                       zoomAfterSteps(1));
        setArea(36, 10, 60, 200);
        window->layoutEquidistantHorizontal();
        // The widgets at 29 and 79 lie on the limits and stay. The other three run from 30 to 78
        // with a step of 48 / 2 = 24, which puts the middle one at 54.
        QCOMPARE(coordinatesAlong("keypad", true, 5), QList<int>({29, 30, 54, 78, 79}));

        resetCanvas(*window);
        openColourPage(*window,
                       {canvasLine("keypad_1", 10, 50, 10, 10), canvasLine("keypad_2", 13, 50, 10, 10),
                        canvasLine("keypad_3", 40, 50, 10, 10)},
                       zoomAfterSteps(1));
        setArea(5, 5, 300, 200);
        window->layoutEquidistantHorizontal();
        // The line keeps design units while the label gets canvas pixels: X 25 becomes 30, Y 50
        // becomes 60 and the size 10 becomes 12.
        QCOMPARE(testKindRecordOfLine("keypad_2").X, int16_t(25));
        QCOMPARE(testKindLabel(2)->geometry(), QRect(30, 60, 12, 12));
    }

    void secondLayoutChangesNothing()
    {
        TestKind kind("keypad");
        openColourPage(*window, widgetsAlong("keypad", true, {10, 17, 23, 51}, {}));
        setArea(5, 5, 390, 290);
        window->layoutEquidistantHorizontal();
        // The step is 41 / 3 = 13 after cutting, giving 23 and 36, and the last distance takes 15.
        // The ends do not move, so a second run computes the same step and places.
        QCOMPARE(coordinatesAlong("keypad", true, 4), QList<int>({10, 23, 36, 51}));
        const QStringList once = pageLines;
        window->layoutEquidistantHorizontal();
        QCOMPARE(pageLines, once);
    }

    void olderEditionMovesLockedWidgets()
    {
        edition = Edition::Tervain;
        TestKind kind("keypad");
        openColourPage(*window, widgetsAlong("keypad", true, {10, 12, 14, 40}, {1, 2, 1, 1}));
        setArea(5, 5, 390, 290);
        window->layoutEquidistantHorizontal();
        // With this edition the locked widget at 12 takes its place at 20 like the others, where
        // the layoutSpacesEvenly row with the same numbers leaves it alone.
        QCOMPARE(coordinatesAlong("keypad", true, 4), QList<int>({10, 20, 30, 40}));
        // The alignments too.
        alignMode = 1;
        alignRefX = 7;
        // Applies the alignment directly, without arming or dragging: mode 1 sets X to alignRefX,
        // here 7, and the locked second widget follows too.
        window->reapplyGeometry();
        QCOMPARE(coordinatesAlong("keypad", true, 4), QList<int>({7, 7, 7, 7}));
    }

    // A widget whose slot has no label on the canvas is laid out in its
    // line alone.
    void layoutOfWidgetsWithoutLabel_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::newRow("slot beyond the table") << "keypad_600";
        QTest::newRow("no digits") << "keypad_x";
        // clang-format on
    }
    void layoutOfWidgetsWithoutLabel()
    {
        QFETCH(QString, name);
        TestKind kind("keypad");
        openColourPage(*window, {canvasLine("keypad_1", 10, 50, 5, 5), canvasLine(name, 13, 50, 5, 5),
                                 canvasLine("keypad_3", 40, 50, 5, 5)});
        setArea(5, 5, 390, 290);
        window->layoutEquidistantHorizontal();
        QCOMPARE(TestKind::recordOf(pageLines.at(2)).X, int16_t(25));
        // The rewritten line must carry the name unchanged, also when its ending gives no usable
        // slot number.
        QCOMPARE(TestKind::recordOf(pageLines.at(2)).objectName, name);
    }

    // The current widget's record and table follow its new line, so that a
    // later commit does not write the old place back.
    void layoutOfTheCurrentWidgetReloadsItsRecord()
    {
        TestKind kind("keypad");
        openColourPage(*window, widgetsAlong("keypad", true, {10, 13, 40}, {}));
        // Sets up by hand what choosing the widget would leave behind: its record, its label as
        // the current one and its parameter table.
        TestKind::editRecord = testKindRecordOfLine("keypad_2");
        currentWidgetLabel = testKindLabel(2);
        window->showWidgetParameters("keypad_2");
        // Row 0 of the table holds X. Checking the old value first shows that the 25 found later
        // comes from the layout.
        QCOMPARE(paraModel->item(0, 1)->text(), QString("13"));
        setArea(5, 5, 390, 290);
        window->layoutEquidistantHorizontal();
        QCOMPARE(TestKind::editRecord.X, int16_t(25));
        QCOMPARE(paraModel->item(0, 1)->text(), QString("25"));
        commitWidgetLine("keypad_2", pageLines);
        QCOMPARE(testKindRecordOfLine("keypad_2").X, int16_t(25));
    }

    void layoutArming_data()
    {
        // clang-format off
        QTest::addColumn<QString>("object");
        QTest::addColumn<int>("tool");
        // The tool numbers share alignMode with the alignments: 8 is the horizontal layout and 9
        // the vertical one.
        QTest::newRow("horizontal action") << QString("actionLevel_layout") << 8;
        QTest::newRow("horizontal button") << QString("toolButton_Horizontal_Equidistance") << 8;
        QTest::newRow("vertical action") << QString("actionVertical_layout") << 9;
        QTest::newRow("vertical button") << QString("toolButton_Vertical_Equidistance") << 9;
        // clang-format on
    }
    void layoutArming()
    {
        QFETCH(QString, object);
        QFETCH(int, tool);
        // Used before a page is open, the tool must not arm, so both modes stay 0.
        activate(object);
        QCOMPARE(layoutMode, 0); // no project
        QCOMPARE(cursorMode, 0);

        openColourPage(*window, {});
        // Marker value: arming a layout needs no reference widget and must leave the captured one
        // alone.
        alignRefX = 77;
        // Pretends that a drag is still under way; arming has to end it so that the next rectangle
        // starts afresh.
        layoutDragActive = 1;
        activate(object);
        QCOMPARE(layoutMode, 1);
        QCOMPARE(layoutDragActive, 0);
        QCOMPARE(alignMode, tool);
        QCOMPARE(cursorMode, 4);
        QCOMPARE(window->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(alignRefX, 77);
        QVERIFY(prompts->messages.isEmpty());
    }

    // --- Alignment ------------------------------------------------------------

    void alignToTheReference_data()
    {
        // clang-format off
        QTest::addColumn<QString>("object");
        QTest::addColumn<QRect>("reference");
        QTest::addColumn<QRect>("widget");
        QTest::addColumn<QRect>("after");
        // The reference ends at X 100 + 80 = 180 and Y 50 + 40 = 90. The widget shares no
        // coordinate or size with it, so each alignment shows in the result.
        const QRect ref(100, 50, 80, 40), w(200, 120, 30, 20);
        QTest::newRow("left") << QString("toolButton_Left_Align") << ref << w << QRect(100, 120, 30, 20);
        // The right edges meet at 180, so X becomes 180 - 30 = 150 and the width stays.
        QTest::newRow("right") << QString("toolButton_Right_Align") << ref << w << QRect(150, 120, 30, 20);
        QTest::newRow("top") << QString("toolButton_Top_Align") << ref << w << QRect(200, 50, 30, 20);
        // The lower edges meet at 90, so Y becomes 90 - 20 = 70.
        QTest::newRow("bottom") << QString("toolButton_Bottom_Align") << ref << w << QRect(200, 70, 30, 20);
        QTest::newRow("width") << QString("toolButton_Width_Align") << ref << w << QRect(200, 120, 80, 20);
        QTest::newRow("height") << QString("toolButton_Height_Align") << ref << w << QRect(200, 120, 30, 40);
        // Takes both width and height from the reference; the widget's corner stays where it is.
        QTest::newRow("shape") << QString("toolButton_Shape_Consistent") << ref << w << QRect(200, 120, 80, 40);
        QTest::newRow("left, tool-bar action") << QString("actionLeft_Align") << ref << w << QRect(100, 120, 30, 20);
        QTest::newRow("shape, tool-bar action") << QString("actionShape_Align") << ref << w << QRect(200, 120, 80, 40);
        // The widget is wider than the space left of the reference's right edge: 10 + 20 - 50 =
        // -20, which is raised to 0, so the edges no longer meet.
        QTest::newRow("right edge below 0") << QString("actionRight_Align") << QRect(10, 50, 20, 40)
                                            << QRect(200, 120, 50, 20) << QRect(0, 120, 50, 20);
        // Likewise for Y: 5 + 10 - 20 = -5 becomes 0.
        QTest::newRow("bottom edge below 0") << QString("actionBottom_Align") << QRect(10, 5, 20, 10)
                                             << QRect(200, 120, 50, 20) << QRect(200, 0, 50, 20);
        // clang-format on
    }
    void alignToTheReference()
    {
        QFETCH(QString, object);
        QFETCH(QRect, reference);
        QFETCH(QRect, widget);
        QFETCH(QRect, after);
        for (const QString &prefix : standInPrefixes) {
            TestKind kind(prefix);
            openColourPage(
                *window,
                {canvasLine(nameOf(prefix, 1), reference.x(), reference.y(), reference.width(), reference.height()),
                 canvasLine(nameOf(prefix, 2), widget.x(), widget.y(), widget.width(), widget.height())});
            // The reference has to be current before the tool is armed, because arming is what
            // captures its geometry.
            currentWidgetLabel = testKindLabel(1);
            activate(object);
            QCOMPARE(QRect(alignRefX, alignRefY, alignRefW, alignRefH), reference);
            QCOMPARE(cursorMode, 4);
            QCOMPARE(window->cursor().shape(), Qt::PointingHandCursor);
            // The rectangle holds the widget's corner only.
            dragOnCanvas(*window, QPoint(190, 110), QPoint(215, 130));
            const TestKindRecord r = testKindRecordOfLine(nameOf(prefix, 2));
            QCOMPARE(QRect(r.X, r.Y, r.W, r.H), after);
            QCOMPARE(testKindLabel(2)->pos(), after.topLeft());
            // The reference lies outside the rectangle and must come through unchanged.
            const TestKindRecord ref = testKindRecordOfLine(nameOf(prefix, 1));
            QCOMPARE(QRect(ref.X, ref.Y, ref.W, ref.H), reference);
            // The tool stays armed after the drag, ready for another rectangle.
            QCOMPARE(layoutMode, 1);
            QVERIFY(prompts->messages.isEmpty());
            resetCanvas(*window);
        }
    }

    void alignTakesCornersStrictlyInside_data()
    {
        // clang-format off
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("lock");
        QTest::addColumn<bool>("aligned");
        // The rectangle from 150, 100 with extent 100 x 50.
        QTest::newRow("X 150") << 150 << 120 << 1 << false;
        QTest::newRow("X 151") << 151 << 120 << 1 << true;
        QTest::newRow("X 249") << 249 << 120 << 1 << true;
        QTest::newRow("X 250") << 250 << 120 << 1 << false;
        QTest::newRow("Y 100") << 200 << 100 << 1 << false;
        QTest::newRow("Y 149") << 200 << 149 << 1 << true;
        QTest::newRow("Y 150") << 200 << 150 << 1 << false;
        QTest::newRow("locked") << 200 << 120 << 2 << false;
        // clang-format on
    }
    void alignTakesCornersStrictlyInside()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, lock);
        QFETCH(bool, aligned);
        TestKind kind("keypad");
        // The widget reaches far outside: only its corner counts.
        openColourPage(*window, {canvasLine("keypad_1", 20, 10, 30, 30), canvasLine("keypad_2", x, y, 120, 90, lock)});
        currentWidgetLabel = testKindLabel(1);
        // The reference is 30 wide and the widget 120, so the width alone tells whether the widget
        // was taken.
        window->on_actionWidth_Align_triggered();
        const QString before = pageLines.at(2);
        // Capturing starts after arming, so only what the drag logs is counted.
        LogCapture log;
        dragOnCanvas(*window, QPoint(150, 100), QPoint(250, 150));
        QCOMPARE(testKindRecordOfLine("keypad_2").W, int16_t(aligned ? 30 : 120));
        if (!aligned) QCOMPARE(pageLines.at(2), before);
        // Each drag gives one snapshot, also when no widget was aligned.
        QCOMPARE(snapshotLines(log.lines), 1);
    }

    void referenceFromTheLabelWithoutALine()
    {
        TestKind kind("keypad");
        openColourPage(*window, {}, zoomAfterSteps(1));
        QLabel *reference = new QLabel(canvas());
        // No page line has this name, so the geometry can only come from the label, converted from
        // canvas pixels to design units.
        reference->setObjectName("keypad_9");
        reference->setGeometry(36, 60, 96, 48);
        currentWidgetLabel = reference;
        window->on_actionShape_Align_triggered();
        // 96 / 1.2000000477 lies just below 80.
        QCOMPARE(QRect(alignRefX, alignRefY, alignRefW, alignRefH), QRect(29, 49, 79, 39));
        QCOMPARE(alignMode, 7);
        delete reference;
    }

    void readReferenceGeometryTakesTheWholeHead()
    {
        TestKind kind("keypad");
        openColourPage(*window, {canvasLine("keypad_10", 1, 2, 3, 4), canvasLine("keypad_1", 5, 6, 7, 8)});
        // The colon belongs to the search text. Without it keypad_1 would also match the line of
        // keypad_10, which stands first and would give 1, 2, 3, 4.
        QCOMPARE(window->readReferenceGeometry("keypad_1:"), 1);
        QCOMPARE(QRect(alignRefX, alignRefY, alignRefW, alignRefH), QRect(5, 6, 7, 8));
        // A result of 0 means that no widget geometry was read, and the reference found before is
        // kept. The page's own line counts as no widget.
        QCOMPARE(window->readReferenceGeometry("keypad_2:"), 0);
        QCOMPARE(window->readReferenceGeometry("Page:"), 0);
        QCOMPARE(QRect(alignRefX, alignRefY, alignRefW, alignRefH), QRect(5, 6, 7, 8));
    }

    void armingRefused_data()
    {
        // clang-format off
        QTest::addColumn<QString>("current");
        QTest::newRow("no current widget") << QString();
        QTest::newRow("the page") << "label_Show";
        QTest::newRow("the selection frame") << "select_frame";
        QTest::newRow("the paste area") << "Paste_area";
        // clang-format on
    }
    void armingRefused()
    {
        QFETCH(QString, current);
        TestKind kind("keypad");
        openColourPage(*window, {canvasLine("keypad_1", 20, 10, 30, 30)});
        // Arms Top Align with a valid reference first, so that the refused attempt has an earlier
        // tool it could disturb.
        currentWidgetLabel = testKindLabel(1);
        window->on_actionTop_Align_triggered();
        QCOMPARE(alignRefY, 10);
        // Turns the row's name into the object itself; the empty name stands for no current
        // widget.
        currentWidgetLabel = current.isEmpty()         ? nullptr
                             : current == "label_Show" ? canvas()
                             : current == "Paste_area" ? window->pasteArea.data()
                                                       : window->selectFrame.data();
        if (currentWidgetLabel) currentWidgetLabel->setObjectName(current);
        // Differs from the captured 10, so a refused attempt that read the reference again or
        // cleared it would show.
        alignRefY = 33;
        window->on_toolButton_Left_Align_clicked();
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages.first().title, QString("Warning"));
        QVERIFY(prompts->messages.first().text.contains("Please choose one reference widget first!"));
        // The tool armed before stays with its reference.
        QCOMPARE(alignMode, 3);
        QCOMPARE(alignRefY, 33);
        QCOMPARE(layoutMode, 1);
    }

    void warningInChinese()
    {
        QTranslator translator;
        // The path is relative to the test program. Without the built translation the case is
        // skipped, not failed.
        if (!translator.load(QCoreApplication::applicationDirPath() + "/../../bin/Translate_CN.qm"))
            QSKIP("the translations are not built");
        QCoreApplication::installTranslator(&translator);
        openColourPage(*window, {});
        currentWidgetLabel = nullptr;
        window->on_actionHeight_Align_triggered();
        // Removed before the comparisons, because a failing one returns at once and would skip
        // this line.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages.first().title, QString::fromUtf8("警告"));
        QVERIFY(prompts->messages.first().text.contains(QString::fromUtf8("请先选择一个参考控件！")));
    }

    void armingWithoutProjectIsSilent()
    {
        TestKind kind("keypad");
        currentWidgetLabel = nullptr;
        // Neither a project nor a reference is there. The missing project decides first, so the
        // reference warning must not appear.
        window->on_actionLeft_Align_triggered();
        QVERIFY(prompts->messages.isEmpty());
        QCOMPARE(layoutMode, 0);
    }

    void secondRectangleKeepsToolAndReference()
    {
        TestKind kind("keypad");
        openColourPage(*window, {canvasLine("keypad_1", 100, 10, 30, 30), canvasLine("keypad_2", 200, 100, 30, 30),
                                 canvasLine("keypad_3", 300, 200, 30, 30)});
        currentWidgetLabel = testKindLabel(1);
        window->on_actionLeft_Align_triggered();
        // Holds the corner of keypad_2 only; keypad_3 is kept for the second rectangle.
        dragOnCanvas(*window, QPoint(190, 90), QPoint(250, 150));
        QCOMPARE(testKindRecordOfLine("keypad_2").X, int16_t(100));
        // The reference moves later; the tool keeps what it captured.
        replaceWidgetLine("keypad_1", canvasLine("keypad_1", 5, 10, 30, 30));
        // The tool is not armed again, so keypad_3 goes to the captured 100 and not to the
        // reference's new X of 5.
        dragOnCanvas(*window, QPoint(290, 190), QPoint(350, 250));
        QCOMPARE(testKindRecordOfLine("keypad_3").X, int16_t(100));
        QCOMPARE(alignMode, 1);
    }

    // --- A real kind, as a designer works --------------------------------------

    // Three labels placed from the palette, the first chosen in the widget
    // list as the reference, their left edges aligned and their tops spaced.
    // With VX_SCREENSHOT_DIR set, the window is saved after each step.
    void labelsPlacedAlignedAndSpaced()
    {
        // When the variable is not set the string is empty, and shot does nothing.
        const QString shots = qEnvironmentVariable("VX_SCREENSHOT_DIR");
        const auto shot = [&](const char *name) {
            if (!shots.isEmpty()) window->grab().save(shots + "/" + name + ".png");
        };
        openColourPage(*window, {});
        // Triggered once for three drags: the palette choice stays active, and each rectangle
        // places another label.
        window->on_AddLabel_triggered();
        dragOnCanvas(*window, QPoint(40, 30), QPoint(120, 60));
        dragOnCanvas(*window, QPoint(70, 100), QPoint(150, 130));
        dragOnCanvas(*window, QPoint(55, 230), QPoint(135, 260));
        // One row for the page and three for the labels, which is why the first label is found in
        // row 1 below.
        QCOMPARE(widgetModel->rowCount(), 4);
        shot("1-created");

        QTableView *list = window->ui->tableView_Wdg;
        const QPoint row = list->visualRect(widgetModel->index(1, 0)).center();
        // A simulated click does not move the real pointer, so code that asks QCursor for the
        // position would otherwise see an old place.
        QCursor::setPos(list->viewport()->mapToGlobal(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
        QCOMPARE(currentWidgetLabel->objectName(), QString("label_0"));
        // Choosing a widget in the list has to end the placing begun above, before the next drags
        // are used for the tools.
        QCOMPARE(creationPending, 0);
        window->ui->toolButton_Left_Align->click();
        // Holds all three corners, the reference's own included; aligning that one to itself
        // leaves it at X 40.
        dragOnCanvas(*window, QPoint(20, 20), QPoint(300, 290));
        shot("2-aligned");
        window->ui->toolButton_Vertical_Equidistance->click();
        // The tops are at 30, 100 and 230. The step is (230 - 30) / 2 = 100, so the middle label
        // goes to 130.
        dragOnCanvas(*window, QPoint(20, 20), QPoint(300, 290));
        shot("3-spaced");

        QList<QPoint> corners;
        for (const QString &line : pageLines.mid(1)) {
            const WidgetCommon head = kindOfName(line)->functions->lineHead(line);
            corners << QPoint(head.X, head.Y);
        }
        QCOMPARE(corners, QList<QPoint>({{40, 30}, {40, 130}, {40, 230}}));
        // These labels count from label_0, so index 1 is the middle one, whose label must have
        // moved along with its line.
        QCOMPARE(labelWidgets[1]->pos(), QPoint(40, 130));
    }
};

QTEST_MAIN(TestAreaTools)
#include "tst_areatools.moc"
