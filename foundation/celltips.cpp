#include "foundation/celltips.h"

#include <QAbstractItemView>
#include <QFont>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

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
