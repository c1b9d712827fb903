#include "foundation/celltips.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QStyle>
#include <QTableView>
#include <QToolTip>

namespace {

// Widens the column to what its cells and header need, and gives the last
// column the rest of the view's width; watches the view's width and font
// and the model's rows.
class ColumnFitter : public QObject {
public:
    ColumnFitter(QTableView *view, int column) : QObject(view), view(view), viewport(view->viewport()), column(column)
    {
        connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { fit(); });
        if (QAbstractItemModel *model = view->model()) {
            const auto refit = [this] { fit(); };
            connect(model, &QAbstractItemModel::rowsInserted, this, refit);
            connect(model, &QAbstractItemModel::columnsInserted, this, refit);
            connect(model, &QAbstractItemModel::dataChanged, this, refit);
            connect(model, &QAbstractItemModel::headerDataChanged, this, refit);
            connect(model, &QAbstractItemModel::modelReset, this, refit);
            connect(model, &QAbstractItemModel::layoutChanged, this, refit);
        }
        view->installEventFilter(this);
        viewport->installEventFilter(this);
        fit();
    }

    void fit()
    {
        const QAbstractItemModel *model = view->model();
        if (fitting || !model || column >= model->columnCount()) return;
        fitting = true;
        const QAbstractItemView *cells = view;
        QHeaderView *header = view->horizontalHeader();
        const int needed = qMax(cells->sizeHintForColumn(column), header->sectionSizeHint(column));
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
        if ((event->type() == QEvent::FontChange && watched == view)
            || (event->type() == QEvent::Resize && watched == viewport))
            fit();
        return false;
    }

private:
    QTableView *view;
    QWidget *viewport;
    int column;
    bool fitting = false;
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
