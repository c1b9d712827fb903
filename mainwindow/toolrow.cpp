/*
 * Fits a row of icon-and-text buttons into a given width by breaking texts and, after that,
 * shrinking the font. ToolRowFitter reacts to width changes of the container, works out the room
 * left for buttons and passes it to chooseToolRowFit, which asks each button's widthFor for trial
 * widths without touching the button. The chosen font, wrapping and line count are then set on the
 * buttons, whose sizeHint and painting follow from them. Measuring and drawing both use
 * twoLineText, so the width reserved matches the text drawn.
 */
#include "mainwindow/toolrow.h"

#include <QEvent>
#include <QFrame>
#include <QLayout>
#include <QShortcutEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTimer>

#include <cmath>

namespace {

bool isCjk(QChar c)
{
    // Han characters only; kana and Hangul do not count as places to break.
    return c.script() == QChar::Script_Han;
}

// Room the style keeps between the icon and the text (its hard-coded 4).
constexpr int iconTextGap = 4;

} // namespace

// Tries each break and keeps the one with the smallest wider line. At 10 pixels per character
// "Bring to front" is 140 wide; "Bring" / "to front" gives 80, and "Bring to" / "front" also gives
// 80, so the earlier break stays.
QString twoLineText(const QString &text, const QFontMetrics &metrics)
{
    QString best = text;
    int bestWidth = metrics.horizontalAdvance(text);
    for (int i = 1; i < text.size(); ++i) {
        QString first, second;
        const QChar before = text.at(i - 1);
        if (before == QLatin1Char(' ')) {
            first = text.left(i - 1);
            second = text.mid(i);
        } else if (before == QLatin1Char('-') || (isCjk(before) && isCjk(text.at(i)))) {
            first = text.left(i);
            second = text.mid(i);
        } else {
            continue;
        }
        // A blank at either end of the text would leave one line empty.
        if (first.trimmed().isEmpty() || second.trimmed().isEmpty()) continue;
        const int width = qMax(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second));
        if (width < bestWidth) {
            bestWidth = width;
            best = first + QLatin1Char('\n') + second;
        }
    }
    return best;
}

int widestLineWidth(const QString &text, const QFontMetrics &metrics)
{
    int widest = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

QString ToolRowButton::shownText() const
{
    return wrapped ? twoLineText(text(), fontMetrics()) : text();
}

void ToolRowButton::setWrapped(bool on)
{
    if (wrapped == on) return;
    wrapped = on;
    // The wrapped state changes the size hint as well as the drawing, so the layout must hear of
    // it too.
    updateGeometry();
    update();
}

void ToolRowButton::setTextLines(int lines)
{
    if (textLines == lines) return;
    textLines = lines;
    updateGeometry();
}

int ToolRowButton::sideMargin() const
{
    return style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) + 2;
}

// Takes the font as a parameter so that a size can be tried before it is set. The icon sets the
// lower limit for short texts.
int ToolRowButton::widthFor(const QFont &font, bool wrap) const
{
    const QFontMetrics metrics(font);
    const QString shown = wrap ? twoLineText(text(), metrics) : text();
    return qMax(iconSize().width(), widestLineWidth(shown, metrics)) + 2 * sideMargin();
}

QSize ToolRowButton::sizeHint() const
{
    // Style and font must be settled before the metrics are read.
    ensurePolished();
    // The larger count wins, so the button is never too low for its own text. With a 24-pixel
    // icon, font height 12, two lines and margin 3 the height is 24 + 4 + 24 + 6 = 58.
    const int lines = qMax(textLines, int(shownText().count(QLatin1Char('\n'))) + 1);
    const int height = iconSize().height() + iconTextGap + lines * fontMetrics().height() + 2 * sideMargin();
    return QSize(widthFor(font(), wrapped), height);
}

QSize ToolRowButton::minimumSizeHint() const
{
    return sizeHint();
}

// A button's own shortcut clicks after a 100 ms pressed look and drops every
// press within it: quick Ctrl+Z presses would undo once. Each press clicks at
// once here; the pressed look stays.
bool ToolRowButton::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut) {
        const auto *shortcutEvent = static_cast<QShortcutEvent *>(event);
        if (!shortcutEvent->isAmbiguous() && !shortcut().isEmpty() && shortcutEvent->key() == shortcut()
            && isEnabled()) {
            click();
            // click() leaves the button up, so the pressed look has to be set after it. The timer
            // is bound to this button and does not fire once the button is gone.
            setDown(true);
            QTimer::singleShot(100, this, [this] { setDown(false); });
            return true;
        }
    }
    return QToolButton::event(event);
}

void ToolRowButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Only the style option gets the broken text; text() is not changed.
    option.text = shownText();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

ToolRowFit chooseToolRowFit(int count, qreal largest, int available,
                            const std::function<int(int, qreal, bool)> &widthOf)
{
    ToolRowFit fit;
    QVector<int> single(count), broken(count);
    // Steps down to the next lower half point: 9 goes to 8.5, and 8.25 goes to 8. At every size
    // the wrapping starts afresh, so a smaller font is tried only after wrapping has failed at the
    // larger one.
    for (qreal point = largest;; point = std::ceil(point * 2 - 1) / 2) {
        const bool last = point <= smallestToolRowPoint;
        // A starting size already below the minimum is kept and not raised: 5 stays 5 and is the
        // only size tried.
        fit.pointSize = qMax(point, qMin(largest, smallestToolRowPoint));
        fit.wrapped = QVector<bool>(count, false);
        int total = 0;
        for (int i = 0; i < count; ++i) {
            single[i] = widthOf(i, fit.pointSize, false);
            broken[i] = widthOf(i, fit.pointSize, true);
            total += single[i];
        }
        // The widest first, as long as breaking it saves room.
        while (total > available) {
            int pick = -1;
            for (int i = 0; i < count; ++i)
                if (!fit.wrapped[i] && broken[i] < single[i] && (pick < 0 || single[i] > single[pick])) pick = i;
            if (pick < 0) break;
            fit.wrapped[pick] = true;
            total -= single[pick] - broken[pick];
        }
        fit.fits = total <= available;
        if (fit.fits || last) return fit;
    }
}

ToolRowFitter::ToolRowFitter(QWidget *row, QWidget *container) : QObject(container), row(row), container(container)
{
    const QVector<ToolRowButton *> list = buttons();
    // Remembered before any fit() changes the fonts. Each fit starts from this size, so the texts
    // can grow again when the window widens.
    formPointSize = list.isEmpty() ? row->font().pointSizeF() : list.first()->font().pointSizeF();
    container->installEventFilter(this);
}

QVector<ToolRowButton *> ToolRowFitter::buttons() const
{
    QVector<ToolRowButton *> list;
    const auto children = row->findChildren<ToolRowButton *>(QString(), Qt::FindDirectChildrenOnly);
    for (ToolRowButton *b : children)
        if (!b->isHidden()) list.append(b);
    return list;
}

int ToolRowFitter::buttonBudget() const
{
    // Whatever shares the container or the row with the buttons keeps its
    // least width: the filler beside the row, the separators between groups.
    auto others = [](const QLayout *layout, const QWidget *except, bool skipButtons) {
        int width = 0, items = 0;
        if (!layout) return 0;
        const QMargins m = layout->contentsMargins();
        width += m.left() + m.right();
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem *item = layout->itemAt(i);
            QWidget *w = item->widget();
            if (w && w->isHidden()) continue;
            ++items;
            if (w == except || (skipButtons && qobject_cast<ToolRowButton *>(w))) continue;
            width += item->minimumSize().width();
        }
        return width + qMax(0, layout->spacing()) * qMax(0, items - 1);
    };
    // Example: contents 800 wide, filler 20 and one gap of 6 leave 774; a frame of 1 on both sides
    // leaves 772; ten buttons and a 3-pixel separator with ten gaps of 2 leave 749 for the
    // buttons.
    int width = container->contentsRect().width() - others(container->layout(), row, false);
    if (const auto *frame = qobject_cast<const QFrame *>(row)) width -= 2 * frame->frameWidth();
    return width - others(row->layout(), nullptr, true);
}

void ToolRowFitter::fit()
{
    const QVector<ToolRowButton *> list = buttons();
    const ToolRowFit choice =
        chooseToolRowFit(list.size(), formPointSize, buttonBudget(), [&](int i, qreal point, bool wrap) {
            QFont font = list.at(i)->font();
            font.setPointSizeF(point);
            return list.at(i)->widthFor(font, wrap);
        });
    // One wrapped button makes all of them two lines high, which keeps the icons level.
    const int lines = choice.wrapped.contains(true) ? 2 : 1;
    for (int i = 0; i < list.size(); ++i) {
        ToolRowButton *b = list.at(i);
        if (b->font().pointSizeF() != choice.pointSize) {
            QFont font = b->font();
            font.setPointSizeF(choice.pointSize);
            b->setFont(font);
        }
        b->setWrapped(choice.wrapped.at(i));
        b->setTextLines(lines);
    }
}

bool ToolRowFitter::eventFilter(QObject *watched, QEvent *event)
{
    // Height changes are ignored: fit() can alter the buttons' height itself, and only the width
    // matters for the choice.
    if (watched == container && event->type() == QEvent::Resize && container->width() != lastWidth) {
        lastWidth = container->width();
        fit();
    }
    return false;
}
