#pragma once
// A view's cells that are too narrow for their text show the whole text as
// their tool tip. A cell with a tool tip of its own keeps it; a cell whose
// text fits shows none.

#include <QObject>

class QAbstractItemView;
class QModelIndex;

// Whether the cell shows its display text whole in its column.
bool cellTextFits(const QAbstractItemView *view, const QModelIndex &index);

class ElidedCellTips : public QObject {
public:
    // Watches the view's viewport; owned by the view.
    explicit ElidedCellTips(QAbstractItemView *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractItemView *view;
};
