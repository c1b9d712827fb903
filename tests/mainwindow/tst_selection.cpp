// Selection on the canvas: the rubber band, the highlight of selected
// widgets over the kinds' rules, leaving the creation mode, showing a
// widget's parameters and the current widget from the widget list or a band.
#include "foundation/edition.h"
#include "foundation/paratable.h"
#include "foundation/tableview.h"
#include "mainwindow/editorstate.h"
#include "project/projectstate.h"
#include "support/canvasfixture.h"
#include "support/scriptedprompts.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

namespace {

// Stands at index 0 of pageLines on a restored page, so the first widget line is pageLines.at(1).
const QString pageLine = "Page:Page0001;;RGBColor(0,0,0);";

// The slot is the number in the widget's name, not its place on the page: label_10 is read at slot
// 10 even when it is the first widget line.
uint8_t selectedFlag(int slot)
{
    return TestKind::row().selected[slot];
}

// Column 1 of the parameter table's row for X (the stand-in kind's first row).
QString shownX()
{
    // An empty table has no item here; the empty string then makes a comparison fail instead of
    // reading through a null pointer.
    return paraModel->item(0, 1) ? paraModel->item(0, 1)->text() : QString();
}

} // namespace

// One window serves all the tests, and the editor's state lies in globals that init() resets
// before each. A test sets up its TestKind, puts lines on the page with restore(), marks widgets
// by a band or by hand, runs one command of the window and then compares three things that can
// differ from one another: the marks per slot, selectionCount, and the look of the labels.
class TestSelection : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;

    // Replaces the whole page. The TestKind for the lines' prefix has to exist before the call, as
    // it does in each test here.
    void restore(const QStringList &widgetLines)
    {
        // restoreAllWidgets() takes no argument, so the lines must be in pageLines first.
        pageLines = QStringList{pageLine} + widgetLines;
        window->restoreAllWidgets();
    }
    // Rubber band in canvas pixels.
    void band(int x, int y, int w, int h)
    {
        // The layoutArea values are the band going in; what the selection covers comes out in the
        // selectionArea values, which the tests compare.
        layoutAreaX = x;
        layoutAreaY = y;
        layoutAreaW = w;
        layoutAreaH = h;
        window->selectWidgetsInRect();
    }
    // The widget list of the page on the canvas, row 0 the page.
    void fillWidgetList()
    {
        widgetModel->clear();
        // clear() drops the columns along with the rows, so the count is set again before rows are
        // added.
        widgetModel->setColumnCount(2);
        widgetModel->appendRow({new QStandardItem("Page"), new QStandardItem});
        // The page line is skipped since row 0 already stands for it. With the page line first,
        // row n is then pageLines.at(n), which the tests count on when they click a row.
        for (const QString &line : qAsConst(pageLines))
            if (!line.startsWith("Page:"))
                widgetModel->appendRow({new QStandardItem(line.left(line.indexOf(':'))), new QStandardItem});
    }
    void clickRow(int row)
    {
        // Moving the current index emits no clicked signal, so the slot is called by hand right
        // after, in the order a mouse click would give.
        window->ui->tableView_Wdg->setCurrentIndex(widgetModel->index(row, 0));
        window->on_tableView_Wdg_clicked(widgetModel->index(row, 0));
    }

private slots:
    void initTestCase() { window = openCanvasWindow(); }
    void cleanupTestCase() { closeCanvasWindow(window); }
    // Runs before each test and before each data row, but not between two passes of a loop within
    // one test.
    void init()
    {
        // Some tests switch to the older edition and do not switch back, so it is set here, ahead
        // of the reset.
        edition = Edition::Plantor;
        resetCanvas(*window);
    }

    // --- Rubber band -----------------------------------------------------

    void bandSelectsWhatLiesWhollyInside_data()
    {
        // clang-format off
        QTest::addColumn<QRect>("band");
        QTest::addColumn<bool>("selected");
        // The widget is 10, 20, 30 x 40.
        QTest::newRow("the widget's own rectangle") << QRect(10, 20, 30, 40) << true;
        QTest::newRow("around it") << QRect(0, 0, 100, 100) << true;
        // Each of the four rows from here moves one edge by a pixel and keeps the other three.
        // Here 11 + 29 is still 40, the widget's right edge, so only the left edge can decide.
        QTest::newRow("left edge inward") << QRect(11, 20, 29, 40) << false;
        QTest::newRow("top edge inward") << QRect(10, 21, 30, 39) << false;
        QTest::newRow("right edge inward") << QRect(10, 20, 29, 40) << false;
        QTest::newRow("bottom edge inward") << QRect(10, 20, 30, 39) << false;
        // clang-format on
    }
    void bandSelectsWhatLiesWhollyInside()
    {
        QFETCH(QRect, band);
        QFETCH(bool, selected);
        TestKind kind("label");
        // Locked widgets are selected as any other.
        restore({canvasLine("label_1", 10, 20, 30, 40, 2)});
        // The fetched rectangle hides the method of the same name, hence this->.
        this->band(band.x(), band.y(), band.width(), band.height());
        // Count and mark are kept apart, so both are checked: one can be right while the other is
        // not.
        QCOMPARE(selectionCount, selected ? 1 : 0);
        QCOMPARE(selectedFlag(1), uint8_t(selected ? 1 : 0));
        if (selected)
            QCOMPARE(QRect(selectionAreaX, selectionAreaY, selectionAreaW, selectionAreaH), QRect(10, 20, 30, 40));
    }

    void bandTakesAVideoByItsCorner_data()
    {
        // clang-format off
        QTest::addColumn<QRect>("band");
        QTest::addColumn<bool>("selected");
        // The video is 10, 20, 100 x 80.
        QTest::newRow("corner on the left edge") << QRect(10, 0, 50, 50) << false;
        // The corner's x of 10 is well inside 0 to 50; its y of 20 equals the band's top, and that
        // alone keeps the video out.
        QTest::newRow("corner on the top edge") << QRect(0, 20, 50, 50) << false;
        // The band ends at 14, 24 and covers only a sliver of the video, yet 10, 20 lies strictly
        // within it, which is enough.
        QTest::newRow("corner strictly inside") << QRect(9, 19, 5, 5) << true;
        // clang-format on
    }
    void bandTakesAVideoByItsCorner()
    {
        QFETCH(QRect, band);
        QFETCH(bool, selected);
        TestKind kind("video");
        restore({canvasLine("video_0", 10, 20, 100, 80)});
        this->band(band.x(), band.y(), band.width(), band.height());
        QCOMPARE(selectionCount, selected ? 1 : 0);
        // The whole video counts, beyond the band too.
        if (selected)
            QCOMPARE(QRect(selectionAreaX, selectionAreaY, selectionAreaW, selectionAreaH), QRect(10, 20, 100, 80));
    }

    void bandBoundsGrowOverTheSelected()
    {
        TestKind kind("label");
        restore({canvasLine("label_1", 10, 20, 30, 40), canvasLine("label_2", 50, 5, 10, 10),
                 canvasLine("label_3", 300, 300, 10, 10)});
        // label_1 covers 10 to 40 across and 20 to 60 down, label_2 50 to 60 and 5 to 15. Together
        // that is 10 to 60 and 5 to 60, thus 50 x 55 from 10, 5. label_3 is out of the band and
        // must not stretch it.
        band(0, 0, 100, 100);
        QCOMPARE(selectionCount, 2);
        QCOMPARE(QRect(selectionAreaX, selectionAreaY, selectionAreaW, selectionAreaH), QRect(10, 5, 50, 55));
        QCOMPARE(selectedFlag(3), uint8_t(0));
    }

    void emptyBandGivesTheBand()
    {
        TestKind kind("label");
        restore({canvasLine("label_1", 10, 20, 30, 40)});
        // A stale count, to see that a band without a hit sets it to 0 and does not leave it.
        selectionCount = 5;
        band(200, 210, 50, 60);
        QCOMPARE(selectionCount, 0);
        // With no widget inside, the area is the band's own rectangle, not an empty one.
        QCOMPARE(QRect(selectionAreaX, selectionAreaY, selectionAreaW, selectionAreaH), QRect(200, 210, 50, 60));
    }

    void bandAtZoom()
    {
        zoomFactor = zoomAfterSteps(1);
        // A page without widgets, so the area that comes out is the band itself, converted from
        // zoomed pixels.
        pageLines = QStringList{pageLine};
        band(10, 0, 12, 12);
        QCOMPARE(selectionAreaX, 8);
        // The far edge is what counts: 10 + 12 = 22 on the zoomed canvas comes out as 18, as 10
        // comes out as 8.
        QCOMPARE(selectionAreaX + selectionAreaW, 18);
    }

    void bandOverAnEmptyPage()
    {
        selectionCount = 3;
        // A marker value. Unlike bandAtZoom, this test puts not even a page line in place; the
        // count is still reset, but the area stays at 7 and does not become the band's 10.
        selectionAreaX = 7;
        band(10, 10, 20, 20);
        QCOMPARE(selectionCount, 0);
        QCOMPARE(selectionAreaX, 7);
    }

    // --- Highlight of the selection over the kinds' rules -------------------

    void selectedLockedLook_data()
    {
        // clang-format off
        QTest::addColumn<QString>("prefix");
        // Whether a selected, locked widget wears the locked style, once with a preview and once
        // without. False means the selected style.
        QTest::addColumn<bool>("lockedWithPreview");
        QTest::addColumn<bool>("lockedWithout");
        const QStringList frameOnly{"label", "number", "textroll", "Clock", "video"};
        const QStringList styleAlways{"slider", "batVar", "popbox"};
        const QStringList noPreview{"autoVar", "keypad", "kbkey", "enkeyB", "cnkeyB",
                                    "curve",   "camera", "wav",   "encoder"};
        // These kinds change with the preview: the locked style appears only when there is no
        // picture to draw a frame on.
        const QStringList pictured{"pngNumber", "qrcode",   "button",    "slmenu", "icon",    "bitIcon", "gif",
                                   "needle",    "progress", "rProgress", "RTC",    "uitimer", "rtouch",  "varAdj"};
        for (const QString &p : frameOnly) QTest::newRow(qPrintable(p)) << p << false << false;
        for (const QString &p : styleAlways) QTest::newRow(qPrintable(p)) << p << true << true;
        for (const QString &p : noPreview) QTest::newRow(qPrintable(p)) << p << true << true;
        for (const QString &p : pictured) QTest::newRow(qPrintable(p)) << p << false << true;
        // The four lists together must cover the kinds, so a kind added to the program without a
        // place in one of them fails here.
        QCOMPARE(frameOnly.size() + styleAlways.size() + noPreview.size() + pictured.size(), widgetKindCount);
        // clang-format on
    }
    void selectedLockedLook()
    {
        QFETCH(QString, prefix);
        QFETCH(bool, lockedWithPreview);
        QFETCH(bool, lockedWithout);
        TestKind kind(prefix);
        const QString name = prefix + "_0";
        for (const bool withPreview : {true, false}) {
            // init() runs once per data row, so the second pass needs its own reset to be free of
            // the first one's marks and styles.
            resetCanvas(*window);
            // The video's preview is the last placeholder, when wide enough.
            canvasScratchImage = QImage(withPreview ? 100 : 20, 20, QImage::Format_ARGB32_Premultiplied);
            canvasScratchImage.fill(QColor(0x336699));
            // The 2 locks the widget. The caption decides about the preview for this kind of
            // record: "shown" in the first pass, empty in the second.
            restore({canvasLine(name, 0, 0, 40, 40, 2, withPreview ? "shown" : QString())});
            // Marked by hand, without a band or a count, so that the look depends on
            // refreshSelectionHighlight() alone.
            TestKind::row().selected[0] = 1;
            window->refreshSelectionHighlight();
            const bool locked = withPreview ? lockedWithPreview : lockedWithout;
            QCOMPARE(testKindLabel(0)->styleSheet(), locked ? lockedWidgetStyle : selectedWidgetStyle);
        }
    }

    void highlightFramesOnlyTheSelected()
    {
        TestKind kind("icon");
        restore({canvasLine("icon_0", 0, 0, 40, 40, 2), canvasLine("icon_1", 50, 0, 40, 40, 1),
                 canvasLine("icon_2", 100, 0, 40, 40, 2)});
        // icon_2 stays unmarked although it is locked like icon_0: being locked must not be enough
        // to get a frame.
        for (int slot : {0, 1}) TestKind::row().selected[slot] = 1;
        window->refreshSelectionHighlight();
        // The pixel at 1, 20 is on the left edge at half height, where a frame would be drawn. A
        // locked widget's frame is green, an unlocked one's orange.
        QCOMPARE(pixmapPixel(testKindLabel(0), 1, 20), QColor(0, 180, 0));
        QCOMPARE(pixmapPixel(testKindLabel(1), 1, 20), QColor(255, 180, 0));
        QCOMPARE(testKindLabel(2)->styleSheet(), normalWidgetStyle);
        // The same pixel keeps the colour of the restored picture, as no frame was painted over
        // it.
        QCOMPARE(pixmapPixel(testKindLabel(2), 1, 20), QColor(0x336699));
    }

    void highlightOfANarrowPlaceholderKeepsTheVideosPixmap()
    {
        TestKind kind("video");
        restore({canvasLine("video_0", 0, 0, 40, 40)});
        // The cache key stays the same as long as the pixmap's content is not replaced, so an
        // equal key afterwards proves that no new pixmap was set. It has to be read after the
        // restore, which sets one.
        const qint64 key = testKindLabel(0)->pixmap(Qt::ReturnByValue).cacheKey();
        TestKind::row().selected[0] = 1;
        window->refreshSelectionHighlight();
        QCOMPARE(testKindLabel(0)->pixmap(Qt::ReturnByValue).cacheKey(), key);
        // The style changes even though the pixmap does not.
        QCOMPARE(testKindLabel(0)->styleSheet(), selectedWidgetStyle);
    }

    void highlightInTheOlderEdition()
    {
        edition = Edition::Tervain;
        TestKind kind("slider");
        restore({canvasLine("slider_0", 0, 0, 40, 40, 2)});
        TestKind::row().selected[0] = 1;
        window->refreshSelectionHighlight();
        // The same locked slider gets the locked style in the newer edition; here it looks like
        // any unlocked selection, with the orange frame.
        QCOMPARE(testKindLabel(0)->styleSheet(), selectedWidgetStyle);
        QCOMPARE(pixmapPixel(testKindLabel(0), 1, 20), QColor(255, 180, 0));
    }

    // --- Clearing the selection and leaving the creation mode ---------------

    void clearSelectionRewritesOnlyChangedLines()
    {
        TestKind kind("label");
        restore({canvasLine("label_1", 0, 0, 10, 10, 1, "one"), canvasLine("label_2", 0, 0, 10, 10, 1, "two")});
        TestKind::row().selected[1] = TestKind::row().selected[2] = 1;
        selectionCount = 2;
        // The refresh finds the text of the first only.
        TestKind::refreshFromTables = [](TestKindRecord &r) {
            // The return value decides about the line: true for "one" has the changed record
            // written back, false for "two" leaves its line as it was.
            if (r.caption != "one") return false;
            r.caption = "table";
            return true;
        };
        const QString second = pageLines.at(2);
        window->clearSelection();
        QCOMPARE(pageLines.at(1), canvasLine("label_1", 0, 0, 10, 10, 1, "table"));
        QCOMPARE(pageLines.at(2), second);
        QCOMPARE(selectedFlag(1), uint8_t(0));
        QCOMPARE(selectedFlag(2), uint8_t(0));
        // Only the marks and the looks are cleared here. The count is left to the caller;
        // leaveCreationMode() is what brings it to 0.
        QCOMPARE(selectionCount, 2);
        QCOMPARE(testKindLabel(1)->styleSheet(), normalWidgetStyle);
    }

    void clearSelectionInTheOlderEditionOnlyClears()
    {
        edition = Edition::Tervain;
        TestKind kind("label");
        restore({canvasLine("label_1", 0, 0, 10, 10, 1, "one")});
        TestKind::row().selected[1] = 1;
        // This refresh would change the caption for any record, so an unchanged page shows that
        // its result is not written back in this edition.
        TestKind::refreshFromTables = [](TestKindRecord &r) {
            r.caption = "table";
            return true;
        };
        const QStringList before = pageLines;
        window->clearSelection();
        QCOMPARE(pageLines, before);
        QCOMPARE(selectedFlag(1), uint8_t(0));
    }

    void leavingWithoutSelectionKeepsMarksAndStyles()
    {
        TestKind kind("label");
        restore({canvasLine("label_1", 0, 0, 10, 10)});
        // Marked without raising selectionCount. With nothing counted as selected, leaving the
        // mode does not clear, so the mark, the style and the lines have to outlast the call.
        TestKind::row().selected[1] = 1;
        testKindLabel(1)->setStyleSheet(selectedWidgetStyle);
        TestKind::refreshFromTables = [](TestKindRecord &r) {
            r.caption = "table";
            return true;
        };
        const QStringList before = pageLines;
        window->pasteArea->show();
        window->selectFrame->show();
        // Each mode variable gets a value other than 0, so that the loop below can tell a reset
        // from a value that was 0 all along.
        rubberBandActive = selectionAreaSet = layoutMode = layoutDragActive = alignMode = 1;
        creationPending = creationStep = 1;
        pendingKindCaption = "Label";
        cursorMode = 3;
        window->leaveCreationMode();
        QCOMPARE(selectedFlag(1), uint8_t(1));
        QCOMPARE(testKindLabel(1)->styleSheet(), selectedWidgetStyle);
        QCOMPARE(pageLines, before);
        QVERIFY(window->pasteArea->isHidden());
        QVERIFY(window->selectFrame->isHidden());
        // The frame's name goes with its use: "null" once the mode is left, "select_frame" after a
        // click on a widget's row.
        QCOMPARE(window->selectFrame->objectName(), QString("null"));
        for (int v : {rubberBandActive, selectionAreaSet, layoutMode, layoutDragActive, alignMode, creationPending,
                      creationStep, cursorMode})
            QCOMPARE(v, 0);
        QVERIFY(pendingKindCaption.isEmpty());
        QCOMPARE(window->statusLabel.text(), QString("  Ready..."));
    }

    void leavingWithASelectionClearsIt()
    {
        TestKind kind("label");
        restore({canvasLine("label_1", 0, 0, 10, 10), canvasLine("label_2", 20, 0, 10, 10)});
        // The band supplies the marks and the count, the refresh the look. The count of 2 is what
        // makes leaving clear the selection, unlike in the test above.
        band(0, 0, 100, 100);
        window->refreshSelectionHighlight();
        QCOMPARE(testKindLabel(2)->styleSheet(), selectedWidgetStyle);
        window->leaveCreationMode();
        QCOMPARE(selectionCount, 0);
        QCOMPARE(selectedFlag(1), uint8_t(0));
        QCOMPARE(testKindLabel(2)->styleSheet(), normalWidgetStyle);
        QCOMPARE(pixmapPixel(testKindLabel(2), 1, 5), QColor(0x336699));
    }

    // --- Showing a widget's parameters -----------------------------------

    void showFillsFromTheNamedLine()
    {
        TestKind kind("label");
        // label_10 comes first on purpose: a search by the bare beginning "label_1" would stop
        // there and show an X of 10 instead of 1.
        restore({canvasLine("label_10", 10, 0, 5, 5), canvasLine("label_1", 1, 0, 5, 5)});
        window->showWidgetParameters("label_1");
        QCOMPARE(TestKind::editRecord.objectName, QString("label_1"));
        QCOMPARE(shownX(), QString("1"));
        QCOMPARE(selectedFlag(1), uint8_t(1));
        QCOMPARE(selectedFlag(10), uint8_t(0));
        QCOMPARE(window->ui->tableView_Para->model(), paraModel);
        QCOMPARE(window->ui->tableView_Para->editTriggers(), QAbstractItemView::DoubleClicked);
    }

    void showTwiceCountsTwice()
    {
        TestKind kind("label");
        restore({canvasLine("label_1", 1, 0, 5, 5)});
        // Each call adds one to the count, even for a widget already marked: 1 + 1 + 1 = 3 with a
        // single mark set. The count is therefore no measure of how many widgets are marked unless
        // it was 0 and each was shown once.
        selectionCount = 1;
        window->showWidgetParameters("label_1");
        window->showWidgetParameters("label_1");
        QCOMPARE(selectionCount, 3);
        QCOMPARE(selectedFlag(1), uint8_t(1));
    }

    void showOfANameNotOnThePage_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::newRow("no line") << "label_2";
        QTest::newRow("no kind") << "select_frame";
        // Begins like a label widget, but it is the object name of the canvas itself and has no
        // line on the page.
        QTest::newRow("the canvas") << "label_Show";
        QTest::newRow("empty") << "";
        // clang-format on
    }
    void showOfANameNotOnThePage()
    {
        QFETCH(QString, name);
        TestKind kind("label");
        restore({canvasLine("label_1", 7, 0, 5, 5)});
        window->showWidgetParameters("label_1");
        // The marker separates two mistakes: parsing again would turn 99 back into 7, and filling
        // the table again would show 99 in place of 7. The count of 1 is from the first call
        // alone.
        TestKind::editRecord.X = 99;
        window->showWidgetParameters(name);
        QCOMPARE(shownX(), QString("7"));
        QCOMPARE(selectionCount, 1);
        QCOMPARE(TestKind::editRecord.X, int16_t(99));
    }

    void fontLookupRunsBetweenParseAndFill()
    {
        TestKind kind("label");
        restore({canvasLine("label_1", 7, 0, 5, 5)});
        TestKind::fontFromFile = [](TestKindRecord &r) {
            // The step adds to what the parse left: 7 + 100 = 107. Run before the parse, the 100
            // would be overwritten; run after the fill, the table would still show 7. The sum is
            // an int, hence the cast back.
            r.X = static_cast<int16_t>(r.X + 100);
            return true;
        };
        window->showWidgetParameters("label_1");
        QCOMPARE(TestKind::editRecord.X, int16_t(107));
        QCOMPARE(shownX(), QString("107"));
    }

    // --- The widget list -------------------------------------------------

    void widgetListWithoutProjectOnlyLeavesTheMode()
    {
        TestKind kind("label");
        // currentPageIndex keeps its value from the reset here; the tests that want the row itself
        // handled set it to 0 first.
        restore({canvasLine("label_1", 7, 0, 5, 5)});
        fillWidgetList();
        creationPending = 1;
        currentWidgetLabel = window->ui->label_Show;
        LogCapture log;
        clickRow(1);
        QCOMPARE(creationPending, 0);
        // No line in the log means that the handler turned back before it looked at the row's
        // name.
        QVERIFY(log.lines.isEmpty());
        QCOMPARE(currentWidgetLabel.data(), window->ui->label_Show);
        QCOMPARE(selectedFlag(1), uint8_t(0));
    }

    void widgetListPageRow()
    {
        TestKind kind("label");
        currentPageIndex = 0;
        restore({canvasLine("label_1", 7, 0, 5, 5)});
        fillWidgetList();
        // The label and the edit record are set as a pair, as though label_1 had been taken up
        // before the page's row is clicked.
        currentWidgetLabel = testKindLabel(1);
        TestKind::editRecord = TestKind::recordOf(pageLines.at(1));
        LogCapture log;
        clickRow(0);
        QCOMPARE(log.lines, QStringList{"wdg_Name: Page"});
        QCOMPARE(currentWidgetLabel.data(), window->ui->label_Show);
        QCOMPARE(testKindLabel(1)->styleSheet(), normalWidgetStyle);
        QCOMPARE(selectionCount, 0);
        QCOMPARE(selectionAreaSet, 0);
        QCOMPARE(paraModel->rowCount(), 19);
    }

    void widgetRowAfterAMultiSelection()
    {
        TestKind kind("label");
        currentPageIndex = 0;
        restore({canvasLine("label_1", 0, 0, 20, 20), canvasLine("label_2", 30, 40, 20, 20),
                 canvasLine("label_3", 60, 0, 20, 20)});
        fillWidgetList();
        band(0, 0, 200, 200);
        window->refreshSelectionHighlight();
        QCOMPARE(selectionCount, 3);
        // Row 2 is label_2, as row 0 is the page. The three marks must go before the new one is
        // set, so the count ends at 1 and not at 4.
        clickRow(2);
        QCOMPARE(selectionCount, 1);
        QCOMPARE(selectedFlag(1), uint8_t(0));
        QCOMPARE(selectedFlag(2), uint8_t(1));
        QCOMPARE(selectedFlag(3), uint8_t(0));
        QLabel *label = testKindLabel(2);
        QCOMPARE(currentWidgetLabel.data(), label);
        QCOMPARE(label->styleSheet(), selectedWidgetStyle);
        // Raising a widget moves it to the end of its parent's children, so being last means being
        // drawn on top.
        QCOMPARE(window->ui->label_Show->children().last(), label);
        QCOMPARE(pixmapPixel(label, 1, 10), QColor(255, 180, 0));
        QCOMPARE(pixmapPixel(testKindLabel(1), 1, 10), QColor(0x336699));
        QCOMPARE(QRect(selectionAreaX, selectionAreaY, selectionAreaW, selectionAreaH), QRect(30, 40, 20, 20));
        QCOMPARE(selectionAreaSet, 1);
        // The frame is fitted around the widget and renamed, but it stays hidden until something
        // shows it.
        QCOMPARE(window->selectFrame->geometry(), label->geometry());
        QCOMPARE(window->selectFrame->objectName(), QString("select_frame"));
        QVERIFY(window->selectFrame->isHidden());
        QCOMPARE(window->ui->tableView_Wdg->currentIndex().row(), 2);
    }

    // Marks an earlier command left uncounted do not ride along: the row's
    // widget alone is selected, and a copy takes it alone.
    void widgetRowSelectsItsWidgetAlone()
    {
        TestKind kind("label");
        currentPageIndex = 0;
        restore({canvasLine("label_1", 0, 0, 20, 20), canvasLine("label_2", 30, 40, 20, 20)});
        fillWidgetList();
        TestKind::row().selected[1] = 1;
        testKindLabel(1)->setStyleSheet(selectedWidgetStyle);
        // With a count of 0, leaving the creation mode keeps label_1's mark and style, so the
        // click on the row has to drop them in another way.
        selectionCount = 0;
        clickRow(2);
        QCOMPARE(selectedFlag(1), uint8_t(0));
        QCOMPARE(selectedFlag(2), uint8_t(1));
        QCOMPARE(selectionCount, 1);
        QCOMPARE(testKindLabel(1)->styleSheet(), normalWidgetStyle);
        QCOMPARE(testKindLabel(2)->styleSheet(), selectedWidgetStyle);
        window->on_actionWidget_Copy_triggered();
        QCOMPARE(copyList, QStringList{pageLines.at(2)});
    }

    void widgetRowAtZoomTruncatesTheArea()
    {
        TestKind kind("label");
        currentPageIndex = 0;
        zoomFactor = zoomAfterSteps(-1);
        // A preview 129 wide shows 103 canvas pixels wide.
        restore({canvasLine("label_1", 0, 0, 129, 20)});
        fillWidgetList();
        clickRow(1);
        QCOMPARE(testKindLabel(1)->width(), 103);
        // The area is worked out from the label on the canvas. A scale of 0.8 fits the numbers:
        // 129 x 0.8 = 103.2 gives 103 pixels, and 103 / 0.8 = 128.75 is cut to 128, not rounded
        // back to 129.
        QCOMPARE(selectionAreaW, 128);
    }

    void widgetRowWithoutALabel()
    {
        TestKind kind("label");
        currentPageIndex = 0;
        // The line goes onto the page without a restore, so no label exists for it on the canvas.
        pageLines = QStringList{pageLine, canvasLine("label_1", 0, 0, 20, 20)};
        fillWidgetList();
        clickRow(1);
        QVERIFY(!currentWidgetLabel);
        QCOMPARE(selectionAreaSet, 0);
        // The widget is still counted through its line, though there is no label to become current
        // and no area to set.
        QCOMPARE(selectionCount, 1);
    }

    void pageListDoubleClickOnlyLeavesTheMode()
    {
        currentPageIndex = 0;
        creationPending = 1;
        currentWidgetLabel = window->ui->label_Show;
        // An invalid index is enough, since the handler only leaves the mode: neither the page nor
        // the current widget changes.
        window->on_tableView_Page_doubleClicked(QModelIndex());
        QCOMPARE(creationPending, 0);
        QCOMPARE(currentPageIndex, 0);
        QCOMPARE(currentWidgetLabel.data(), window->ui->label_Show);
    }

    // --- One widget taken up after a band --------------------------------

    void clickTakesTheFirstSelectedLine()
    {
        TestKind kind("label");
        restore({canvasLine("label_5", 0, 0, 20, 20, 2), canvasLine("label_2", 30, 0, 20, 20),
                 canvasLine("label_4", 60, 0, 20, 20)});
        // label_5 is first on the page but has no mark, so it is passed over. The search ends at
        // label_2, and label_4, marked as well, is not taken up.
        TestKind::row().selected[2] = TestKind::row().selected[4] = 1;
        window->clickWidget();
        QCOMPARE(currentWidgetLabel.data(), testKindLabel(2));
        QCOMPARE(TestKind::editRecord.objectName, QString("label_2"));
        QCOMPARE(testKindLabel(2)->styleSheet(), selectedWidgetStyle);
        QCOMPARE(pixmapPixel(testKindLabel(2), 1, 10), QColor(255, 180, 0));
        QCOMPARE(shownX(), QString("30"));
    }

    void clickOnALockedWidget_data()
    {
        // clang-format off
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("caption");
        // The style and the pixmap are expected apart: where the locked style shows the state, no
        // frame is drawn and the pixmap stays.
        QTest::addColumn<bool>("lockedStyle");
        QTest::addColumn<bool>("newPixmap");
        QTest::newRow("label") << "label" << QString() << false << true;
        QTest::newRow("button without picture") << "button" << QString() << true << false;
        QTest::newRow("button with picture") << "button"
                                             << "shown" << false << true;
        // No preview when it is taken up, and the locked look.
        QTest::newRow("video") << "video"
                               << "shown" << true << false;
        // clang-format on
    }
    void clickOnALockedWidget()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, caption);
        QFETCH(bool, lockedStyle);
        QFETCH(bool, newPixmap);
        TestKind kind(prefix);
        restore({canvasLine(prefix + "_0", 0, 0, 20, 20, 2, caption)});
        // Read after the restore and before the click, so that a different key can only come from
        // the click.
        const qint64 key = testKindLabel(0)->pixmap(Qt::ReturnByValue).cacheKey();
        TestKind::row().selected[0] = 1;
        window->clickWidget();
        QLabel *label = testKindLabel(0);
        QCOMPARE(label->styleSheet(), lockedStyle ? lockedWidgetStyle : selectedWidgetStyle);
        QCOMPARE(label->pixmap(Qt::ReturnByValue).cacheKey() != key, newPixmap);
        if (newPixmap) QCOMPARE(pixmapPixel(label, 1, 10), QColor(0, 180, 0));
    }

    void clickInTheOlderEdition()
    {
        edition = Edition::Tervain;
        TestKind kind("button");
        // Both are locked, the second without a caption. The newer edition would draw a green
        // frame on the first and give the second the locked style.
        restore({canvasLine("button_0", 0, 0, 20, 20, 2), canvasLine("button_1", 30, 0, 20, 20, 2, QString())});
        TestKind::row().selected[0] = 1;
        window->clickWidget();
        QCOMPARE(pixmapPixel(testKindLabel(0), 1, 10), QColor(255, 180, 0));
        // The mark has to move by hand: clickWidget() takes the first marked line, which would be
        // button_0 again.
        TestKind::row().selected[0] = 0;
        TestKind::row().selected[1] = 1;
        window->clickWidget();
        QCOMPARE(testKindLabel(1)->styleSheet(), selectedWidgetStyle);
    }

    void clickWithNothingSelected()
    {
        TestKind kind("label");
        restore({canvasLine("label_1", 0, 0, 20, 20)});
        currentWidgetLabel = testKindLabel(1);
        TestKind::editRecord = TestKind::recordOf(pageLines.at(1));
        window->clickWidget();
        // Without a mark there is no new current widget, but the former one is still let go and
        // returns to the normal style.
        QVERIFY(!currentWidgetLabel);
        QCOMPARE(testKindLabel(1)->styleSheet(), normalWidgetStyle);
    }
};

// The class is declared in a .cpp file, so the moc file has to be included after it for its
// meta-object to be defined.
QTEST_MAIN(TestSelection)
#include "tst_selection.moc"
