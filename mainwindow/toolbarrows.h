#pragma once
// The main tool bar laid out in rows. When the window is narrower than the
// bar's entries on one line, the entries past the first row move into
// further tool bars below it, so that every entry stays in sight and none
// goes into the bar's extension menu. A row breaks between two groups (the
// runs of entries between separators) when the next group fits on a row of
// its own, inside a group only when the group is wider than a row; the
// separators where a row breaks are hidden. A window wide enough for every
// entry keeps them all in the first bar, in the order the form gave them.
//
// The first row is the form's own bar. The rows below it are not movable
// and follow it: its button style, icon size, font, window title, enabling
// and hiding. While the first bar floats or stands upright it holds every
// entry again.

#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

class QAction;
class QMainWindow;
class QToolBar;

// The row of each entry, from 0. widths holds each entry's width, -1 for an
// entry that is hidden and takes no room; separators marks the separators.
// The first row has firstRow pixels for its entries, every further row
// otherRows, and spacing goes between two shown entries of a row.
QVector<int> toolBarRowOf(const QVector<int> &widths, const QVector<bool> &separators, int firstRow, int otherRows,
                          int spacing);

class ToolBarRows : public QObject {
    Q_OBJECT
public:
    ToolBarRows(QMainWindow *window, QToolBar *first);

    // The bars, the form's bar first and then the rows below it in order.
    QList<QToolBar *> bars() const;
    // Every entry over all rows, in order: the form's bar's entries.
    QList<QAction *> entries() const { return order; }
    // The object name of each row below the first: the first bar's name,
    // this and the row's number from 2.
    static QString rowNameInfix() { return QStringLiteral("_row"); }

    // Spreads the entries over rows for the window's width now.
    void arrange();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void arrangeLater();
    void followFirst(QToolBar *row) const;
    QToolBar *barOf(QAction *action) const;
    int spareWidth(const QToolBar *bar) const;

    QMainWindow *window;
    QToolBar *first;
    QList<QAction *> order;
    QList<QToolBar *> rows;
    QList<QAction *> hiddenSeparators;
    bool arranging = false;
    bool pending = false;
};
