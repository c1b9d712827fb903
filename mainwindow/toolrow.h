#pragma once
// The editing tool row: buttons with their text under the icon, laid out so
// that every text stays whole in the width the window gives the row. Its
// twenty texts need far more than the canvas column of a 1330-pixel window
// on one line, so the row breaks the widest texts onto two lines and, only
// when that is not enough, takes a smaller point size (down to
// smallestToolRowPoint). A button's text() stays the form's text; only the
// drawing breaks it.

#include <QToolButton>
#include <QVector>

#include <functional>

class QFontMetrics;

constexpr qreal smallestToolRowPoint = 6.0;

// The text broken onto two lines where the wider line is narrowest: at a
// blank (dropped), after a hyphen, or between two CJK characters. A text
// without such a place comes back unchanged.
QString twoLineText(const QString &text, const QFontMetrics &metrics);

// Width of the widest line of a text that may hold line feeds.
int widestLineWidth(const QString &text, const QFontMetrics &metrics);

class ToolRowButton : public QToolButton {
    Q_OBJECT
public:
    using QToolButton::QToolButton;

    // The text as drawn: text(), broken onto two lines when wrapped.
    QString shownText() const;
    bool isWrapped() const { return wrapped; }
    void setWrapped(bool on);
    // Lines of text the height is made for, so that a row of buttons with
    // one and two lines keeps its icons in one line.
    void setTextLines(int lines);

    // Width the button needs to show its text whole in the given font.
    int widthFor(const QFont &font, bool wrap) const;
    // The part of the width the style keeps beside the text.
    int sideMargin() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool wrapped = false;
    int textLines = 1;
};

// The choice for a row: one point size for all, and which buttons wrap.
struct ToolRowFit {
    qreal pointSize = 0;
    QVector<bool> wrapped;
    bool fits = false;
};

// The largest point size from `largest` down to smallestToolRowPoint (in
// half points) at which the buttons' widths add up to at most `available`,
// wrapping the widest buttons first. widthOf(button, pointSize, wrapped)
// gives one button's width. Nothing fits: the smallest size, all wrapped.
ToolRowFit chooseToolRowFit(int count, qreal largest, int available,
                            const std::function<int(int, qreal, bool)> &widthOf);

// Keeps the buttons of `row` fitted to the width of `container` (the frame
// that holds the row and its filler): refits when the container's width
// changes and when fit() is called after the texts changed.
class ToolRowFitter : public QObject {
public:
    ToolRowFitter(QWidget *row, QWidget *container);
    void fit();
    // The width the buttons may take together.
    int buttonBudget() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QVector<ToolRowButton *> buttons() const;
    QWidget *row;
    QWidget *container;
    qreal formPointSize;
    int lastWidth = -1;
};
