#pragma once
// The widget list: a table whose rows the user reorders by dragging them
// within the view. Row 0 stands for the page and never moves. The model must
// be a QStandardItemModel. After every drag the view emits updateTableView().
//
// The drag logic lives in plain methods (dragEnterFrom, dragMoveTo, dragLeft,
// dropFrom, beginDrag, finishDrag) that the event handlers call, so that it can
// be driven without a window system; runDrag() is the one place that blocks.

#include <QList>
#include <QStyledItemDelegate>
#include <QTableView>

class QDrag;
class QMimeData;

class TableView : public QTableView {
    Q_OBJECT
public:
    explicit TableView(QWidget *parent = nullptr);

    static const char *const payloadMimeType; // "TableView/text-icon"
    static QByteArray encodePayload(const QList<int> &rows);
    static QList<int> decodePayload(const QByteArray &data);

    // Drag state, read by TableItemDelegate while it paints.
    bool dragging = false; // a drag of this view is over it
    int indicatorRow = -2; // drop line after this row; -2 none, -1 over no row
    int previousIndicatorRow = -2;
    int dragRow = -1; // current row when the last drag started
    int dropRow = -1; // dragged rows go in before this row
    QList<int> draggedRows;

    // True when the drag is accepted (source is this view).
    bool dragEnterFrom(QObject *source);
    // pos in viewport coordinates. True: accept with MoveAction; false: leave
    // the event as it was delivered.
    bool dragMoveTo(const QPointF &pos, QObject *source);
    void dragLeft();
    // True when the drop is accepted and the rows were inserted.
    bool dropFrom(const QMimeData *data, QObject *source);
    // The payload of a new drag, or nullptr when the current row may not move.
    QMimeData *beginDrag();
    // Removes the dragged rows after a completed move and emits the signal.
    void finishDrag(Qt::DropAction result);

    void updateIndicatorRows(int row);

signals:
    void updateTableView();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;

    // Runs the drag to its end (blocking); the drop handlers run inside it.
    virtual Qt::DropAction runDrag(QDrag *drag);
};

// Paints the selected row's marker and, while a drag is over a TableView,
// the drop line with its small end triangles.
class TableItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TableItemDelegate(QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
