/*
 * Drives row drag and drop in a table view, and the painting of its cells, without mouse input.
 * Before each test a fresh six-row model and a shown view are set up; a test makes a row current,
 * installs a script and starts the drag, and the script calls the enter, move and drop or leave
 * handlers in that order. Results are read from the model's texts, the number of updateTableView
 * signals and the view's drag fields. The paint tests go another way: they render one cell through
 * the delegate into an image and compare pixels.
 */
#include "foundation/edition.h"
#include "foundation/tableview.h"

#include <QDrag>
#include <QMimeData>
#include <QPainter>
#include <QStandardItemModel>
#include <QtTest>
#include <functional>

namespace {

// Runs the drag without a window system: the script plays the part of the
// nested drag loop and calls the view's handlers as the toolkit would.
class ScriptedDragView : public TableView {
public:
    using TableView::startDrag;
    // Plays the whole drag. Left unset, runDrag() returns Qt::IgnoreAction, which is a drag that
    // ends without a drop.
    std::function<Qt::DropAction(QDrag *)> script;
    // Takes precedence over script and hands the drag to TableView::runDrag().
    bool realDrag = false;
    // Counts the calls of runDrag(), so a test can tell a drag that never started from one whose
    // drop was refused.
    int runs = 0;

protected:
    Qt::DropAction runDrag(QDrag *drag) override
    {
        ++runs;
        if (realDrag) return TableView::runDrag(drag);
        return script ? script(drag) : Qt::IgnoreAction;
    }
};

// Texts from the top row down, so a whole row order is compared as one list.
QStringList columnTexts(const QStandardItemModel &model, int column)
{
    QStringList texts;
    for (int r = 0; r < model.rowCount(); ++r) texts << model.index(r, column).data().toString();
    return texts;
}

// One cell, 100 x 20 at the origin, painted by the delegate onto white.
QImage paintCell(const QWidget *widget, const QModelIndex &index, QStyle::State extra)
{
    TableItemDelegate delegate;
    QImage image(100, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    // Fills state, palette and rectangle from the widget, so it has to come first: the lines below
    // replace parts of what it sets.
    option.initFrom(widget);
    // initFrom() leaves this field alone. The delegate's result depends on whose cell it paints:
    // noDropLineOutsideTableView() passes a plain QTableView and expects no line.
    option.widget = widget;
    option.rect = QRect(0, 0, 100, 20);
    // The widget may have the focus at this moment. Clearing both flags lets the caller alone
    // decide, through extra, whether the cell is selected or focused.
    option.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    option.state |= extra;
    QPainter painter(&image);
    delegate.paint(&painter, option, index);
    painter.end();
    return image;
}

// The mask drops the alpha byte, which an RGB32 image reads back as 0xFF. Black therefore compares
// as 0, and expected colours must be masked in the same way.
QRgb pixel(const QImage &image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

} // namespace

// One model object serves all tests and is refilled by init(), while the view is made in init()
// and deleted in cleanup(). No view is attached when the model is cleared.
class TestTableView : public QObject {
    Q_OBJECT
    QStandardItemModel model;
    ScriptedDragView *view = nullptr;

    // Cursor position that puts the drop line below row r.
    QPointF lineBelow(int r) const
    {
        const QRect rect = view->visualRect(model.index(r, 0));
        // The row that counts is the one 12 pixels above the cursor, so the centre of row r plus
        // 12 hits row r. The resulting dropRow is r + 1: lineBelow(4) gives 5.
        return QPointF(rect.center().x(), rect.center().y() + 12);
    }

    // Runs one complete drag. If the move is refused, the script leaves instead of dropping, and
    // it reports Qt::MoveAction only when dropFrom() took the payload.
    void dragRowTo(int row, const QPointF &cursor)
    {
        view->setCurrentIndex(model.index(row, 0));
        // cursor is captured by value because the script stays stored in the view after this call
        // returns.
        view->script = [this, cursor](QDrag *drag) {
            if (!view->dragEnterFrom(view)) return Qt::IgnoreAction;
            if (!view->dragMoveTo(cursor, view)) {
                view->dragLeft();
                return Qt::IgnoreAction;
            }
            return view->dropFrom(drag->mimeData(), view) ? Qt::MoveAction : Qt::IgnoreAction;
        };
        view->startDrag(Qt::MoveAction);
    }

private slots:
    void init()
    {
        // edition is a global that olderEditionDropsBeforeFirstRow() changes, so it is set again
        // before each test.
        edition = Edition::Plantor;
        // clear() also removes columns and headers, which is why both are set again below.
        model.clear();
        model.setColumnCount(2);
        model.setHorizontalHeaderLabels({"Widget", "Name"});
        model.appendRow({new QStandardItem("Page"), new QStandardItem("Page0000")});
        // label_i starts in row i, so a text still tells where a row came from after a move. Row 0
        // holds the page, which cannot be dragged.
        for (int i = 1; i < 6; ++i)
            model.appendRow({new QStandardItem(QStringLiteral("label_%1").arg(i)),
                             new QStandardItem(QStringLiteral("name%1").arg(i))});
        view = new ScriptedDragView;
        view->setModel(&model);
        view->resize(300, 400);
        view->show();
        // The tests take cursor positions from visualRect(), so the view has to be laid out first.
        QVERIFY(QTest::qWaitForWindowExposed(view));
    }
    void cleanup()
    {
        // cleanup() also runs after a failed check, so the view is released in that case too.
        delete view;
        view = nullptr;
    }

    void settings()
    {
        QVERIFY(view->dragEnabled());
        QVERIFY(view->acceptDrops());
        QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
        // Whole-row and single selection together mean that setCurrentIndex() also selects that
        // one row, and the selection is what a drag carries.
        QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(view->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(view->styleSheet(), QStringLiteral("QListView::Item{height:20px;}"));
    }

    void payloadFormat()
    {
        // A payload is a count followed by that many row numbers, each a big-endian 32-bit
        // integer: {3, 4} becomes 2, 3, 4.
        QCOMPARE(TableView::encodePayload({3, 4}).toHex(), QByteArray("00000002"
                                                                      "00000003"
                                                                      "00000004"));
        QCOMPARE(TableView::decodePayload(QByteArray::fromHex("0000000100000007")), QList<int>{7});
        // The count says 5 but only two bytes follow, so the result is an empty list and not a
        // partly filled one.
        QVERIFY(TableView::decodePayload(QByteArray::fromHex("000000050000")).isEmpty());
    }

    void moveRowThreeBetweenFourAndFive()
    {
        QSignalSpy spy(view, &TableView::updateTableView);
        dragRowTo(3, lineBelow(4));
        QCOMPARE(view->runs, 1);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(columnTexts(model, 0), (QStringList{"Page", "label_1", "label_2", "label_4", "label_3", "label_5"}));
        QCOMPARE(columnTexts(model, 1), (QStringList{"Page0000", "name1", "name2", "name4", "name3", "name5"}));
        // The drop line gives dropRow 5, counted while the old row is still there. With row 3 gone
        // the moved row ends at 5 - 1 = 4, and the current index and the selection follow it.
        QCOMPARE(view->currentIndex().row(), 4);
        QCOMPARE(view->selectionModel()->selectedRows(0).size(), 1);
        QCOMPARE(view->selectionModel()->selectedRows(0).first().row(), 4);
        QVERIFY(!view->dragging);
        // -2 means no drop line. -1 can't serve for that, since it stands for the line above the
        // first row.
        QCOMPARE(view->indicatorRow, -2);
        QVERIFY(view->draggedRows.isEmpty());
    }

    void moveUpAndToTheEnd_data()
    {
        // clang-format off
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("lineBelowRow");
        QTest::addColumn<QStringList>("order");
        // The highest place in this edition is below row 0, so the page stays first.
        QTest::newRow("up to the top") << 4 << 0 << QStringList{"Page", "label_4", "label_1", "label_2", "label_3", "label_5"};
        QTest::newRow("lower part of last row") << 2 << 5 << QStringList{"Page", "label_1", "label_3", "label_4", "label_5", "label_2"};
        // clang-format on
    }
    void moveUpAndToTheEnd()
    {
        QFETCH(int, row);
        QFETCH(int, lineBelowRow);
        QFETCH(QStringList, order);
        dragRowTo(row, lineBelow(lineBelowRow));
        QCOMPARE(columnTexts(model, 0), order);
        // The current index has to follow the moved row to its new place, still in column 0.
        QCOMPARE(model.data(view->currentIndex()).toString(), QStringLiteral("label_%1").arg(row));
    }

    void appendUpToTwelvePixelsBelowLastRow()
    {
        const QRect last = view->visualRect(model.index(5, 0));
        // bottom() is the last pixel line of the row, so 12 below it is the lowest cursor position
        // that still counts as the last row.
        dragRowTo(1, QPointF(last.center().x(), last.bottom() + 12));
        QCOMPARE(columnTexts(model, 0), (QStringList{"Page", "label_2", "label_3", "label_4", "label_5", "label_1"}));
    }

    void beyondTheLastRowIsRefused()
    {
        QSignalSpy spy(view, &TableView::updateTableView);
        const QRect last = view->visualRect(model.index(5, 0));
        const QStringList before = columnTexts(model, 0);
        dragRowTo(1, QPointF(last.center().x(), last.bottom() + 14));
        QCOMPARE(columnTexts(model, 0), before);
        // The refused move leaves the order alone, yet the signal is still sent once.
        QCOMPARE(spy.count(), 1);
    }

    void olderEditionDropsBeforeFirstRow()
    {
        edition = Edition::Tervain;
        const QRect last = view->visualRect(model.index(5, 0));
        dragRowTo(2, QPointF(last.center().x(), last.bottom() + 40));
        // In this edition a cursor far below the last row means the place before the first row, so
        // label_2 lands even above the page.
        QCOMPARE(columnTexts(model, 0), (QStringList{"label_2", "Page", "label_1", "label_3", "label_4", "label_5"}));
    }

    void firstRowStartsNoDrag()
    {
        QSignalSpy spy(view, &TableView::updateTableView);
        view->setCurrentIndex(model.index(0, 0));
        view->startDrag(Qt::MoveAction);
        // startDrag() gives up before runDrag(), so no updateTableView follows either. The row is
        // still recorded in dragRow.
        QCOMPARE(view->runs, 0);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(view->dragRow, 0);
    }

    void dropOntoItselfMovesNothing_data()
    {
        // clang-format off
        QTest::addColumn<int>("lineBelowRow");
        // These are the two edges of row 3: inserting at 3 or at 4 leaves it where it is.
        QTest::newRow("just above") << 2;
        QTest::newRow("just below") << 3;
        // clang-format on
    }
    void dropOntoItselfMovesNothing()
    {
        QFETCH(int, lineBelowRow);
        QSignalSpy spy(view, &TableView::updateTableView);
        const QStringList before = columnTexts(model, 0);
        dragRowTo(3, lineBelow(lineBelowRow));
        QCOMPARE(columnTexts(model, 0), before);
        QCOMPARE(spy.count(), 1);
        QVERIFY(view->draggedRows.isEmpty());
    }

    void cancelledDragEmitsOnce()
    {
        QSignalSpy spy(view, &TableView::updateTableView);
        const QStringList before = columnTexts(model, 0);
        view->setCurrentIndex(model.index(2, 0));
        view->script = nullptr; // the drag ends without a drop
        view->startDrag(Qt::MoveAction);
        // updateTableView marks the end of a drag, not a change of the order, so a cancelled drag
        // sends it too.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(columnTexts(model, 0), before);
    }

    void realDragWithoutWindowSystem()
    {
        // Under the offscreen platform the drag ends at once, with no drop.
        QSignalSpy spy(view, &TableView::updateTableView);
        const QStringList before = columnTexts(model, 0);
        view->setCurrentIndex(model.index(2, 0));
        // Takes the path through TableView::runDrag(), which the script otherwise replaces.
        view->realDrag = true;
        view->startDrag(Qt::MoveAction);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(columnTexts(model, 0), before);
    }

    void topTwelvePixelsChangeNothing()
    {
        view->setCurrentIndex(model.index(3, 0));
        view->dragEnterFrom(view);
        QVERIFY(view->dragMoveTo(lineBelow(4), view));
        QCOMPARE(view->dropRow, 5);
        // 11.4 rounds to 11, still inside the top 12 lines. A refused move keeps the last dropRow
        // and does not reset it, hence the 5 below.
        QVERIFY(!view->dragMoveTo(QPointF(20, 11.4), view));
        QCOMPARE(view->dropRow, 5);
        QVERIFY(!view->dragMoveTo(QPointF(20, 0), view));
        QCOMPARE(view->dropRow, 5);
        // 11.5 rounds up to 12, the first line that counts.
        QVERIFY(view->dragMoveTo(QPointF(20, 11.5), view));
        QCOMPARE(view->dropRow, 1);
        view->dragLeft();
        QCOMPARE(view->dropRow, -1);
        QCOMPARE(view->indicatorRow, -2);
        QVERIFY(!view->dragging);
    }

    void otherSourcesAreRefused()
    {
        // This view shows the same model and is still refused: the source must be the view itself.
        TableView other;
        other.setModel(&model);
        QVERIFY(!view->dragEnterFrom(&other));
        QVERIFY(!view->dragging);
        QVERIFY(!view->dragEnterFrom(nullptr));
        QVERIFY(!view->dragMoveTo(lineBelow(4), &other));
        QCOMPARE(view->dropRow, -1);
        QMimeData mime;
        mime.setData(TableView::payloadMimeType, TableView::encodePayload({3}));
        // The payload names an existing row and a drop place is set, so only the foreign source
        // can make dropFrom() refuse.
        view->dropRow = 5;
        const QStringList before = columnTexts(model, 0);
        QVERIFY(!view->dropFrom(&mime, &other));
        QCOMPARE(columnTexts(model, 0), before);

        // The real handler, with no drag running, sees no source either.
        QDragMoveEvent move(lineBelow(4).toPoint(), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // Starts the event as ignored, so an accepted event could only come from the view's
        // handler.
        move.ignore();
        QCoreApplication::sendEvent(view->viewport(), &move);
        QVERIFY(!move.isAccepted());
    }

    void onlyDisplayTextsMove()
    {
        // The moved row is rebuilt from display texts. A background and a user value on the old
        // row show that other roles do not come along.
        model.item(3, 0)->setBackground(Qt::red);
        model.item(3, 1)->setData(42, Qt::UserRole);
        dragRowTo(3, lineBelow(4));
        QCOMPARE(model.index(4, 0).data().toString(), QStringLiteral("label_3"));
        QVERIFY(!model.index(4, 0).data(Qt::BackgroundRole).isValid());
        QVERIFY(!model.index(4, 1).data(Qt::UserRole).isValid());
    }

    void emptyPayloadStillAccepted()
    {
        view->setCurrentIndex(model.index(3, 0));
        // Clears the selection but keeps the current index, so a drag begins with no rows to
        // carry.
        view->selectionModel()->clearSelection();
        QMimeData *mime = view->beginDrag();
        QVERIFY(mime);
        QVERIFY(view->draggedRows.isEmpty());
        view->dragEnterFrom(view);
        QVERIFY(view->dragMoveTo(lineBelow(1), view));
        QVERIFY(view->dropFrom(mime, view));
        QCOMPARE(model.rowCount(), 6);
        // No row moved, but the drop still makes dropRow current: the line below row 1 gives 2.
        QCOMPARE(view->currentIndex().row(), 2);
        // No QDrag took this object over, so the test has to delete it.
        delete mime;
    }

    void stalePayloadIsRefused()
    {
        QMimeData mime;
        // Row 17 does not exist in a model of six rows, so the whole drop is refused.
        mime.setData(TableView::payloadMimeType, TableView::encodePayload({17}));
        view->dragEnterFrom(view);
        QVERIFY(view->dragMoveTo(lineBelow(1), view));
        QVERIFY(!view->dropFrom(&mime, view));
        QCOMPARE(model.rowCount(), 6);
    }

    // Delegate: painted into an image, cell rectangle 0,0 100x20.
    void paintSelectionBar()
    {
        const QImage image = paintCell(view, model.index(2, 1), QStyle::State_Selected | QStyle::State_Enabled);
        // The style's own highlight must not cover the marker.
        for (int y : {0, 10, 19})
            for (int x = 0; x < 4; ++x) QCOMPARE(pixel(image, x, y), qRgb(180, 0, 0) & 0xFFFFFF);
        // Background is sampled on the top and bottom lines, away from the text in the middle.
        for (int y : {0, 19})
            for (int x : {4, 50, 99}) QCOMPARE(pixel(image, x, y), qRgb(230, 231, 234) & 0xFFFFFF);
        // The text is still drawn, dark on the light background.
        int dark = 0;
        // The background has a grey value of 231, so anything below 100 on the middle line comes
        // from the text.
        for (int x = 4; x < 100; ++x) dark += qGray(image.pixel(x, 10)) < 100;
        QVERIFY(dark > 0);
    }

    void paintDropLine_data()
    {
        // clang-format off
        QTest::addColumn<int>("indicator");
        QTest::addColumn<int>("dragRow");
        QTest::addColumn<int>("row");
        QTest::addColumn<QVector<int>>("blackLines"); // pixel lines fully black
        // Between two rows the line is two pixels high and shared: the upper cell paints its last
        // pixel line, the lower cell its first.
        QTest::newRow("row above the line") << 2 << 5 << 2 << QVector<int>{19};
        QTest::newRow("row below the line") << 2 << 5 << 3 << QVector<int>{0};
        // No cell lies below the last row, so this one paints both pixel lines itself. The first
        // row does the same for indicator -1.
        QTest::newRow("after the last row") << 5 << 2 << 5 << QVector<int>{18, 19};
        QTest::newRow("above the first row") << -1 << 2 << 0 << QVector<int>{0, 1};
        QTest::newRow("other row") << 2 << 5 << 4 << QVector<int>{};
        // A drop at either edge of the dragged row would move nothing, so no line is painted
        // there.
        QTest::newRow("just above the dragged row") << 2 << 3 << 2 << QVector<int>{};
        QTest::newRow("just below the dragged row") << 3 << 3 << 4 << QVector<int>{};
        // clang-format on
    }
    void paintDropLine()
    {
        QFETCH(int, indicator);
        QFETCH(int, dragRow);
        QFETCH(int, row);
        QFETCH(QVector<int>, blackLines);
        // The delegate reads these fields from the view, so they are set by hand here and no drag
        // runs.
        view->dragging = true;
        view->indicatorRow = indicator;
        view->dragRow = dragRow;
        const QImage image = paintCell(view, model.index(row, 0), QStyle::State_Enabled);
        // The line runs the whole width of the cell.
        for (int y : {0, 1, 2, 17, 18, 19})
            for (int x : {10, 50, 89}) QCOMPARE(pixel(image, x, y) == 0, blackLines.contains(y));
        // The end triangles widen it at the cell's two edges only.
        if (!blackLines.isEmpty()) {
            // The pixel line next to the black ones, towards the middle of the cell: 18 for {19},
            // 1 for {0}, 17 for {18, 19}, 2 for {0, 1}.
            const int beside = blackLines.first() == 0 ? blackLines.last() + 1 : blackLines.first() - 1;
            QVERIFY(qGray(image.pixel(0, beside)) < 128);
            QVERIFY(qGray(image.pixel(99, beside)) < 128);
            QCOMPARE(pixel(image, 50, beside), qRgb(255, 255, 255) & 0xFFFFFF);
        }
        view->dragging = false;
    }

    void noDropLineOutsideTableView()
    {
        QTableView plain;
        plain.setModel(&model);
        view->dragging = true; // a TableView's state never reaches another view's cells
        view->indicatorRow = 2;
        const QImage image = paintCell(&plain, model.index(2, 0), QStyle::State_Enabled);
        // With indicatorRow 2, a TableView would paint this pixel of row 2 black.
        QCOMPARE(pixel(image, 50, 19), qRgb(255, 255, 255) & 0xFFFFFF);
        view->dragging = false;
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included at the
// end.
QTEST_MAIN(TestTableView)
#include "tst_tableview.moc"
