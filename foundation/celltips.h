#pragma once
// A view's cells that are too narrow for their text show the whole text as
// their tool tip. A cell with a tool tip of its own keeps it; a cell whose
// text fits shows none. And a table's columns kept to its texts and its
// width.

#include <QObject>

class QAbstractItemView;
class QModelIndex;
class QTableView;

// Whether the cell shows its display text whole in its column.
bool cellTextFits(const QAbstractItemView *view, const QModelIndex &index);

// The column never gets narrower than its texts and its header need (a
// width set below that, a text or a font that needs more, widens it again;
// it may be set wider), and the last column takes the rest of the view's
// width, whatever width is set on it.
void keepColumnFitted(QTableView *view, int column);

class ElidedCellTips : public QObject {
public:
    // Watches the view's viewport; owned by the view.
    explicit ElidedCellTips(QAbstractItemView *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractItemView *view;
};
