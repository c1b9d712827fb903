#include "foundation/celltips.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPointer>
#include <QStyle>
#include <QTableView>
#include <QToolTip>
#include <QVector>

namespace {

// Widens the column to what its cells and header need, and gives the last
// column the rest of the view's width; watches the view's width and font
// and the model's rows. Each cell's need is measured when its text comes
// (an insert measures the inserted rows only), so that a list filled row by
// row lays out every text once, not every text at every row.
class ColumnFitter : public QObject {
public:
    ColumnFitter(QTableView *view, int fittedColumn)
        : QObject(view), view(view), viewport(view->viewport()), model(view->model()), column(fittedColumn)
    {
        connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { fit(); });
        if (model) {
            connect(model, &QAbstractItemModel::rowsInserted, this,
                    [this](const QModelIndex &parent, int first, int last) {
                        if (parent.isValid()) return;
                        if (rowNeeds.size() + last - first + 1 != rowCount()) {
                            measureRows();
                        } else {
                            rowNeeds.insert(first, last - first + 1, 0);
                            for (int row = first; row <= last; ++row) rowNeeds[row] = cellNeed(row);
                            if (rowsNeedKnown)
                                for (int row = first; row <= last; ++row) rowsNeed = qMax(rowsNeed, rowNeeds.at(row));
                        }
                        fit();
                    });
            connect(model, &QAbstractItemModel::rowsRemoved, this,
                    [this](const QModelIndex &parent, int first, int last) {
                        if (parent.isValid()) return;
                        if (last < rowNeeds.size()) rowNeeds.remove(first, last - first + 1);
                        rowsNeedKnown = false;
                        fit();
                    });
            connect(model, &QAbstractItemModel::dataChanged, this,
                    [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                        if (topLeft.parent().isValid() || topLeft.column() > column || bottomRight.column() < column)
                            return;
                        for (int row = topLeft.row(); row <= bottomRight.row() && row < rowNeeds.size(); ++row) {
                            const int need = cellNeed(row);
                            if (need < rowNeeds.at(row)) rowsNeedKnown = false;
                            else if (rowsNeedKnown) rowsNeed = qMax(rowsNeed, need);
                            rowNeeds[row] = need;
                        }
                        fit();
                    });
            connect(model, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation orientation) {
                if (orientation == Qt::Horizontal) headerNeedKnown = false;
                fit();
            });
            const auto remeasure = [this] {
                forgetAll();
                fit();
            };
            connect(model, &QAbstractItemModel::rowsMoved, this, remeasure);
            connect(model, &QAbstractItemModel::columnsInserted, this, remeasure);
            connect(model, &QAbstractItemModel::columnsRemoved, this, remeasure);
            connect(model, &QAbstractItemModel::columnsMoved, this, remeasure);
            connect(model, &QAbstractItemModel::modelReset, this, remeasure);
            // The item model says so for every cell it sets (a data change
            // follows); rows in a new order are measured again once the
            // model is done, not at every cell.
            connect(model, &QAbstractItemModel::layoutChanged, this, [this] {
                if (remeasurePending) return;
                remeasurePending = true;
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        remeasurePending = false;
                        forgetAll();
                        fit();
                    },
                    Qt::QueuedConnection);
            });
        }
        view->installEventFilter(this);
        viewport->installEventFilter(this);
        fit();
    }

    void fit()
    {
        if (fitting || !model || view->model() != model || column >= model->columnCount()) return;
        fitting = true;
        if (rowNeeds.size() != rowCount()) measureRows();
        if (!rowsNeedKnown) {
            rowsNeed = 0;
            for (const int need : qAsConst(rowNeeds)) rowsNeed = qMax(rowsNeed, need);
            rowsNeedKnown = true;
        }
        QHeaderView *header = view->horizontalHeader();
        if (!headerNeedKnown) {
            headerNeed = header->sectionSizeHint(column);
            headerNeedKnown = true;
        }
        const int needed = qMax(rowsNeed, headerNeed);
        if (view->columnWidth(column) < needed) view->setColumnWidth(column, needed);
        const int last = model->columnCount() - 1;
        if (last != column) {
            int others = 0;
            for (int c = 0; c < last; ++c) others += view->isColumnHidden(c) ? 0 : view->columnWidth(c);
            view->setColumnWidth(last, qMax(header->minimumSectionSize(), view->viewport()->width() - others));
        }
        fitting = false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Compared by address only: the view may be on its way out.
        if (watched == view && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)) {
            forgetAll();
            fit();
        } else if (event->type() == QEvent::Resize && watched == viewport) {
            fit();
        }
        return false;
    }

private:
    int rowCount() const { return model->rowCount(); }

    // What the cell of the row needs, as the view's own column hint takes it.
    int cellNeed(int row) const
    {
        if (column >= model->columnCount()) return 0;
        view->ensurePolished();
        return view->sizeHintForIndex(model->index(row, column)).width() + (view->showGrid() ? 1 : 0);
    }

    void measureRows()
    {
        rowNeeds.resize(rowCount());
        for (int row = 0; row < rowNeeds.size(); ++row) rowNeeds[row] = cellNeed(row);
        rowsNeedKnown = false;
    }

    // Every cell measured again, the header at the next fit.
    void forgetAll()
    {
        if (model) measureRows();
        headerNeedKnown = false;
    }

    QTableView *view;
    QWidget *viewport;
    QPointer<QAbstractItemModel> model;
    int column;
    QVector<int> rowNeeds; // one a row of the model, in row order
    int rowsNeed = 0;
    bool rowsNeedKnown = false;
    int headerNeed = 0;
    bool headerNeedKnown = false;
    bool fitting = false;
    bool remeasurePending = false;
};

} // namespace

void keepColumnFitted(QTableView *view, int column)
{
    new ColumnFitter(view, column);
}

bool cellTextFits(const QAbstractItemView *view, const QModelIndex &index)
{
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty()) return true;
    const QVariant font = index.data(Qt::FontRole);
    const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : view->font());
    // The item delegates keep this much room on each side of a text.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return metrics.horizontalAdvance(text) + 2 * margin <= view->visualRect(index).width();
}

ElidedCellTips::ElidedCellTips(QAbstractItemView *view) : QObject(view), view(view)
{
    view->viewport()->installEventFilter(this);
}

bool ElidedCellTips::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ToolTip || watched != view->viewport()) return false;
    const auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = view->indexAt(help->pos());
    if (!index.isValid() || index.data(Qt::ToolTipRole).isValid()) return false;
    if (cellTextFits(view, index)) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(help->globalPos(), index.data(Qt::DisplayRole).toString(), view->viewport(),
                           view->visualRect(index));
    }
    return true;
}
