/*
 * Splits the entries of one tool bar over several bars stacked in the window. toolBarRowOf works
 * on plain numbers and decides the row of each entry; arrange() measures the buttons, asks it,
 * then creates rows, moves the actions and drops surplus rows. Window resizes, action changes and
 * changes of the first bar arrive through signals and the event filter and end in arrangeLater(),
 * which merges them into one arrange() from the event loop. The list order, taken once in the
 * constructor, decides the sequence of entries in every layout.
 */
#include "mainwindow/toolbarrows.h"

#include <QAction>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

// Works greedily from left to right, so row numbers never decrease. Example with spacing 2,
// firstRow 100, otherRows 120 and widths 40, 40, 5 (separator), 40, 40: the first group and its
// separator use 89, the second group needs 82 and 89 + 2 + 82 is over 100, so the rows are 0, 0,
// 0, 1, 1.
QVector<int> toolBarRowOf(const QVector<int> &widths, const QVector<bool> &separators, int firstRow, int otherRows,
                          int spacing)
{
    const int count = widths.size();
    QVector<int> rowOf(count, 0);
    int row = 0, used = 0;
    bool empty = true;
    auto room = [&] { return row == 0 ? firstRow : otherRows; };
    // An empty row accepts any width. An entry wider than a whole row therefore gets placed
    // instead of causing one break after another.
    auto fits = [&](int width) { return empty || used + spacing + width <= room(); };
    auto breakRow = [&] {
        ++row;
        used = 0;
        empty = true;
    };
    auto place = [&](int i) {
        rowOf[i] = row;
        // A hidden entry still gets a row, which keeps its place in the order, but adds neither
        // width nor spacing.
        if (widths.at(i) < 0) return;
        used += (empty ? 0 : spacing) + widths.at(i);
        empty = false;
    };
    for (int i = 0; i < count;) {
        // Only separators at the very start get here, since each group below also consumes the
        // separators after it.
        if (separators.at(i)) {
            place(i++);
            continue;
        }
        // A group: the entries up to the next separator, and the separators
        // after it, which stay on the group's last row.
        int end = i, width = 0, last = -1;
        for (; end < count && !separators.at(end); ++end) {
            if (widths.at(end) < 0) continue;
            width += (last >= 0 ? spacing : 0) + widths.at(end);
            last = end;
        }
        int tailEnd = end, tail = 0;
        for (; tailEnd < count && separators.at(tailEnd); ++tailEnd)
            if (widths.at(tailEnd) >= 0) tail += spacing + widths.at(tailEnd);
        // Move the whole group down only if a further row can hold it. A wider group starts on the
        // current row, and the loop below breaks inside it.
        if (last >= 0 && !fits(width + tail) && width + tail <= otherRows) breakRow();
        for (; i < end; ++i) {
            // The last shown entry must fit together with the trailing separators, because these
            // are placed after it without a test of their own.
            if (widths.at(i) >= 0 && !fits(widths.at(i) + (i == last ? tail : 0))) breakRow();
            place(i);
        }
        for (; i < tailEnd; ++i) place(i);
    }
    return rowOf;
}

// The bar must already hold its entries, since order is read only here. The first bar is the
// parent, so this object goes when the bar does. Nothing is laid out yet: that waits for an
// arrange() call or a first watched change.
ToolBarRows::ToolBarRows(QMainWindow *window, QToolBar *first)
    : QObject(first), window(window), first(first), order(first->actions())
{
    window->installEventFilter(this);
    first->installEventFilter(this);
    for (QAction *action : qAsConst(order)) connect(action, &QAction::changed, this, &ToolBarRows::arrangeLater);
    connect(first, &QToolBar::toolButtonStyleChanged, this, [this](Qt::ToolButtonStyle style) {
        for (QToolBar *row : qAsConst(rows)) row->setToolButtonStyle(style);
        arrangeLater();
    });
    connect(first, &QToolBar::iconSizeChanged, this, [this](const QSize &size) {
        for (QToolBar *row : qAsConst(rows)) row->setIconSize(size);
        arrangeLater();
    });
    connect(first, &QToolBar::topLevelChanged, this, &ToolBarRows::arrangeLater);
    connect(first, &QToolBar::orientationChanged, this, &ToolBarRows::arrangeLater);
}

QList<QToolBar *> ToolBarRows::bars() const
{
    return QList<QToolBar *>{first} + rows;
}

QToolBar *ToolBarRows::barOf(QAction *action) const
{
    // An action has its button only in the bar that holds it now, which may be any row after an
    // earlier arrange().
    for (QToolBar *bar : bars())
        if (bar->actions().contains(action)) return bar;
    return first;
}

int ToolBarRows::spareWidth(const QToolBar *bar) const
{
    // What the bar keeps beside its entries: its margins and, when it can be
    // moved, its handle and the spacing after it.
    const QMargins margins = bar->layout()->contentsMargins();
    int width = margins.left() + margins.right();
    if (bar->isMovable())
        width += bar->style()->pixelMetric(QStyle::PM_ToolBarHandleExtent, nullptr, bar) + bar->layout()->spacing();
    return width;
}

void ToolBarRows::followFirst(QToolBar *row) const
{
    row->setFont(first->font());
    row->setIconSize(first->iconSize());
    row->setToolButtonStyle(first->toolButtonStyle());
    row->setWindowTitle(first->windowTitle());
    row->setEnabled(first->isEnabled());
    // isHidden() and not !isVisible(): before the window is shown the bar is invisible without
    // having been hidden.
    row->setHidden(first->isHidden());
}

void ToolBarRows::arrangeLater()
{
    // While arrange() runs, its own changes to the separators' visibility come back here through
    // QAction::changed; without the arranging test each layout would request another.
    if (pending || arranging) return;
    pending = true;
    QTimer::singleShot(0, this, [this] {
        // A direct arrange() in the meantime has cleared pending, and this queued call then has
        // nothing to do.
        if (pending) arrange();
    });
}

void ToolBarRows::arrange()
{
    pending = false;
    arranging = true;
    // Bring back the separators the last layout hid before measuring. Otherwise they would count
    // as -1 and stay hidden when their rows join again. Separators hidden by others are not in
    // this list and stay as they are.
    for (QAction *separator : qAsConst(hiddenSeparators)) separator->setVisible(true);
    hiddenSeparators.clear();

    const Qt::ToolBarArea area = window->toolBarArea(first);
    const bool inRows = !first->isFloating() && first->orientation() == Qt::Horizontal
                        && (area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea);
    // All zeros, which puts every entry back into the first bar when it floats or stands upright.
    QVector<int> rowOf(order.size(), 0);
    if (inRows) {
        QVector<int> widths;
        QVector<bool> separators;
        for (QAction *action : qAsConst(order)) {
            QWidget *button = barOf(action)->widgetForAction(action);
            widths << (action->isVisible() && button ? button->sizeHint().width() : -1);
            separators << action->isSeparator();
        }
        const int line = window->width() - window->contentsMargins().left() - window->contentsMargins().right();
        // The rows below cannot be moved: they keep only the margins.
        const QMargins margins = first->layout()->contentsMargins();
        const int otherRows = line - margins.left() - margins.right();
        rowOf = toolBarRowOf(widths, separators, line - spareWidth(first), otherRows, first->layout()->spacing());
    }
    // Rows never decrease along the entries, so the last entry has the highest one. A bar without
    // entries still counts as one row.
    const int rowCount = rowOf.isEmpty() ? 1 : rowOf.last() + 1;

    // The rows needed, each on a line of its own below the first.
    while (rows.size() < rowCount - 1) {
        auto *row = new QToolBar(window);
        // With no further row yet the number is 2, so a first bar named "bar" gives "bar_row2".
        row->setObjectName(first->objectName() + rowNameInfix() + QString::number(rows.size() + 2));
        row->setMovable(false);
        row->setFloatable(false);
        row->setSizePolicy(first->sizePolicy());
        row->toggleViewAction()->setVisible(false);
        followFirst(row);
        window->addToolBarBreak(area);
        window->addToolBar(area, row);
        rows << row;
    }

    // Each bar keeps the entries it has in common with its row's start and
    // gives up the rest before any bar takes new ones.
    const QList<QToolBar *> all = bars();
    // Removing everything first keeps an action from sitting in two bars at once, and since
    // addAction appends, only a matching start can stay. Going from a b c d in one bar to a b | c
    // d, the first bar keeps two entries, gives up c and d, and the second row then takes them.
    QVector<QList<QAction *>> wanted(all.size());
    for (int i = 0; i < order.size(); ++i) wanted[rowOf.at(i)] << order.at(i);
    QVector<int> kept(all.size());
    for (int b = 0; b < all.size(); ++b) {
        const QList<QAction *> now = all.at(b)->actions();
        int same = 0;
        while (same < now.size() && same < wanted.at(b).size() && now.at(same) == wanted.at(b).at(same)) ++same;
        for (int k = same; k < now.size(); ++k) all.at(b)->removeAction(now.at(k));
        kept[b] = same;
    }
    for (int b = 0; b < all.size(); ++b)
        for (int k = kept.at(b); k < wanted.at(b).size(); ++k) all.at(b)->addAction(wanted.at(b).at(k));

    // The separators at the end of a row that another row follows.
    for (int b = 0; b + 1 < rowCount; ++b)
        for (int k = wanted.at(b).size() - 1; k >= 0; --k) {
            QAction *action = wanted.at(b).at(k);
            // Hidden entries are passed over, so a separator followed only by hidden entries also
            // counts as the end of the row.
            if (!action->isVisible()) continue;
            if (!action->isSeparator()) break;
            action->setVisible(false);
            hiddenSeparators << action;
        }

    // Surplus rows are empty by now, as no entry was wanted there. Taking them from the end keeps
    // the numbers in the remaining names consecutive.
    while (rows.size() > rowCount - 1) {
        QToolBar *row = rows.takeLast();
        window->removeToolBarBreak(row);
        window->removeToolBar(row);
        row->deleteLater();
    }
    arranging = false;
}

bool ToolBarRows::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window && event->type() == QEvent::Resize) {
        arrangeLater();
    } else if (watched == first) {
        switch (event->type()) {
        case QEvent::EnabledChange:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowTitleChange:
        case QEvent::FontChange:
            for (QToolBar *row : qAsConst(rows)) followFirst(row);
            // A new font changes the buttons' widths, so the rows must be worked out again.
            if (event->type() == QEvent::FontChange) arrangeLater();
            break;
        default: break;
        }
    }
    // The events are only observed and go on to their receivers.
    return false;
}
