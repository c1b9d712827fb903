/*
 * Lets table rows be reordered by drag and drop and draws the feedback for it. A drag goes from
 * startDrag through beginDrag into the blocking runDrag; while that runs, move events set
 * indicatorRow and dropRow, and dropFrom inserts copies of the dragged rows. finishDrag then
 * removes the originals, so a moved row is in the model twice for a moment. Both ends share
 * dropRow and draggedRows, and the delegate reads the view's drag fields to paint the drop line.
 */
#include "foundation/tableview.h"

#include "foundation/edition.h"

#include <QDataStream>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QPainter>
#include <QStandardItemModel>
#include <algorithm>

const char *const TableView::payloadMimeType = "TableView/text-icon";

TableView::TableView(QWidget *parent) : QTableView(parent)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setStyleSheet(QStringLiteral("QListView::Item{height:20px;}"));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

QByteArray TableView::encodePayload(const QList<int> &rows)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out << rows;
    return data;
}

QList<int> TableView::decodePayload(const QByteArray &data)
{
    QList<int> rows;
    QDataStream in(data);
    in >> rows;
    // Bytes that are missing or cut short give no rows instead of a partly read list.
    if (in.status() != QDataStream::Ok) rows.clear();
    return rows;
}

void TableView::updateIndicatorRows(int row)
{
    if (!model()) return;
    const int rows = model()->rowCount();
    const int columns = model()->columnCount();
    // The line is painted half by the row above it and half by the row below, so both need
    // repainting. Row -1 still refreshes row 0, which draws the line at the very top; -2 refreshes
    // nothing.
    for (int r : {row, row + 1}) {
        if (r < 0 || r >= rows) continue;
        for (int c = 0; c < columns; ++c) update(model()->index(r, c));
    }
}

bool TableView::dragEnterFrom(QObject *source)
{
    // A drag from another program has no source object, so the cast gives null and it is refused
    // too.
    if (qobject_cast<TableView *>(source) != this) return false;
    dragging = true;
    return true;
}

bool TableView::dragMoveTo(const QPointF &pos, QObject *source)
{
    if (qobject_cast<TableView *>(source) != this) return false;
    previousIndicatorRow = indicatorRow;
    const QPoint p = pos.toPoint(); // qRound: halves go upward
    // The line goes below the row 12 pixels above the cursor, so it sits
    // roughly where the dragged row's top edge would be.
    const QModelIndex above = indexAt(QPoint(p.x(), p.y() - 12));
    indicatorRow = above.isValid() ? above.row() : -1;
    // The older edition also accepts a drop over no row, which lands before row 0.
    if (indicatorRow == -1 && !isOlderEdition()) return false;
    // This close to the top, the point probed above lies outside the viewport.
    if (p.y() <= 11) return false;
    if (indicatorRow != previousIndicatorRow) updateIndicatorRows(previousIndicatorRow);
    updateIndicatorRows(indicatorRow);
    // With unscrolled rows 30 pixels high and the cursor at y 50, the probe at 38 finds row 1, so
    // the rows go in before row 2.
    dropRow = indicatorRow + 1;
    return true;
}

void TableView::dragLeft()
{
    previousIndicatorRow = indicatorRow;
    indicatorRow = -2;
    updateIndicatorRows(previousIndicatorRow);
    dragging = false;
    dropRow = -1;
}

bool TableView::dropFrom(const QMimeData *data, QObject *source)
{
    if (qobject_cast<TableView *>(source) != this) return false;
    dragging = false;
    previousIndicatorRow = indicatorRow;
    indicatorRow = -2;
    updateIndicatorRows(previousIndicatorRow);

    auto *items = qobject_cast<QStandardItemModel *>(model());
    QList<int> rows = data ? decodePayload(data->data(QLatin1String(payloadMimeType))) : QList<int>();
    // dropRow equal to the row count is valid and appends.
    bool refuse = !items || dropRow < 0 || dropRow > items->rowCount();
    for (int r : qAsConst(rows)) {
        // Landing on itself, or a row that no longer exists.
        if (dropRow == r || dropRow == r + 1 || !items || r < 0 || r >= items->rowCount()) refuse = true;
    }
    // Clearing draggedRows keeps finishDrag from removing originals that were not copied.
    if (refuse) {
        draggedRows.clear();
        return false;
    }

    std::sort(rows.begin(), rows.end());
    const int columns = items->columnCount();
    QVector<QList<QStandardItem *>> copies;
    // The copies are taken before the first insertion, because inserting shifts the rows the
    // payload refers to. Only the display text is carried over, no other role.
    for (int r : qAsConst(rows)) {
        QList<QStandardItem *> cells;
        for (int c = 0; c < columns; ++c)
            cells << new QStandardItem(items->index(r, c).data(Qt::DisplayRole).toString());
        copies << cells;
    }
    for (int i = 0; i < copies.size(); ++i) {
        items->insertRow(dropRow + i);
        for (int c = 0; c < columns; ++c) items->setItem(dropRow + i, c, copies[i][c]);
    }
    // dropRow keeps its value here, because finishDrag still needs it to find the originals.
    setCurrentIndex(items->index(dropRow, 0));
    return true;
}

QMimeData *TableView::beginDrag()
{
    draggedRows.clear();
    dragRow = currentIndex().row();
    if (dragRow == 0) return nullptr; // the page row stays first
    QList<int> payload;
    if (selectionModel()) {
        const QModelIndexList selected = selectionModel()->selectedRows(0);
        for (const QModelIndex &index : selected) payload << index.row();
    }
    // Kept for finishDrag, which needs the row numbers from before the drop shifted them.
    draggedRows = payload;
    auto *mime = new QMimeData;
    mime->setData(QLatin1String(payloadMimeType), encodePayload(payload));
    return mime;
}

void TableView::finishDrag(Qt::DropAction result)
{
    if (result == Qt::MoveAction && model()) {
        std::sort(draggedRows.begin(), draggedRows.end());
        const int inserted = draggedRows.size();
        // Highest first, so no removal shifts a row still to be removed.
        while (!draggedRows.isEmpty()) {
            int r = draggedRows.takeLast();
            // The copies pushed down the originals below the drop point. Dragging row 5 to dropRow
            // 2 leaves the original at 6; dragging row 1 to dropRow 4 leaves it at 1.
            if (dropRow < r) r += inserted;
            model()->removeRow(r);
        }
    }
    emit updateTableView();
}

Qt::DropAction TableView::runDrag(QDrag *drag)
{
    return drag->exec(Qt::MoveAction);
}

void TableView::startDrag(Qt::DropActions)
{
    QMimeData *mime = beginDrag();
    if (!mime) return;
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    finishDrag(runDrag(drag));
}

void TableView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!dragEnterFrom(event->source())) return;
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void TableView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!dragMoveTo(event->posF(), event->source())) return;
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void TableView::dragLeaveEvent(QDragLeaveEvent *event)
{
    dragLeft();
    event->accept();
}

void TableView::dropEvent(QDropEvent *event)
{
    if (!dropFrom(event->mimeData(), event->source())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

TableItemDelegate::TableItemDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

void TableItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Corners are inclusive: right and bottom are the last pixel of the cell.
    const int left = option.rect.left();
    const int top = option.rect.top();
    const int right = left + option.rect.width() - 1;
    const int bottom = top + option.rect.height() - 1;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    const auto fill = [painter](int l, int t, int r, int b, const QColor &colour) {
        // A QRect built from two points includes both, so equal top and bottom give a line one
        // pixel high.
        painter->fillRect(QRect(QPoint(l, t), QPoint(r, b)), colour);
    };
    const auto triangle = [painter](QPoint a, QPoint b, QPoint c) {
        painter->setBrush(Qt::black);
        painter->drawPolygon(QPolygon({a, b, c}), Qt::OddEvenFill);
    };

    if (option.state & QStyle::State_Selected) {
        fill(left, top, left + 3, bottom, QColor(180, 0, 0));
        fill(left + 4, top, right, bottom, QColor(230, 231, 234));
    }

    const auto *view = qobject_cast<const TableView *>(option.widget);
    // In another kind of widget the cast gives null and only the selection is painted.
    if (view && view->dragging && index.model()) {
        const int I = view->indicatorRow;
        const int D = view->dragRow;
        const int N = index.model()->rowCount();
        const int r = index.row();
        // The drop points right above and below the dragged row move nothing.
        if (I != D && I + 1 != D) {
            if (r == I && I < N - 1) {
                fill(left, bottom, right, bottom, Qt::black);
                triangle({left, bottom - 2}, {left, bottom}, {left + 2, bottom});
                // With antialiasing a polygon's points are pixel corners, so right + 1 is the
                // outer edge of the cell, as left is on the other side.
                triangle({right + 1, bottom - 2}, {right + 1, bottom}, {right - 1, bottom});
            } else if (r == I && I == N - 1) {
                // No row follows the last one, so it paints both pixel rows itself.
                fill(left, bottom - 1, right, bottom, Qt::black);
                triangle({left, bottom - 3}, {left, bottom - 1}, {left + 2, bottom - 1});
                triangle({right + 1, bottom - 3}, {right + 1, bottom - 1}, {right - 1, bottom - 1});
            } else if (r == I + 1 && I >= 0) {
                fill(left, top, right, top, Qt::black);
                triangle({left, top + 3}, {left, top + 1}, {left + 2, top + 1});
                triangle({right + 1, top + 3}, {right + 1, top + 1}, {right - 1, top + 1});
            } else if (r == 0 && I == -1) {
                // Likewise for a drop before row 0, where no row above can paint half the line.
                fill(left, top, right, top + 1, Qt::black);
                triangle({left, top + 4}, {left, top + 2}, {left + 2, top + 2});
                triangle({right + 1, top + 4}, {right + 1, top + 2}, {right - 1, top + 2});
            }
        }
    }
    // Undoes the pen, brush and render hint before the base class paints the text over the marker.
    painter->restore();

    // The style would cover the marker with its own opaque highlight; keep the
    // selected state but let the marker show through, with plain text colour.
    QStyleOptionViewItem cell(option);
    if (cell.state & QStyle::State_Selected) {
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            cell.palette.setBrush(group, QPalette::Highlight, Qt::transparent);
            cell.palette.setBrush(group, QPalette::HighlightedText, cell.palette.brush(group, QPalette::Text));
        }
    }
    QStyledItemDelegate::paint(painter, cell, index);
}
