#pragma once
// The parameter table's text editor: opened only where a double-click left
// the cell to typing, and taken only by the object whose rows it was opened
// on. A refill of the table (for any object) drops an open editor unread.

#include <QPointer>
#include <QStyledItemDelegate>

class QAbstractItemView;

class ParaCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // Becomes the view's delegate.
    explicit ParaCellDelegate(QAbstractItemView *view);

    // The view may open its editor on that row of the current fill once, as
    // the end of the double-click that did not choose a value for it.
    void allowTyping(int row);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

signals:
    // An editor closed, committed or cancelled, while the table still holds
    // the rows it was opened on and their object is current.
    void editEnded();

private:
    struct Rows {
        QString owner;
        int fill = -1;
        bool current() const;
    };
    void editorClosed(QWidget *editor);

    // createEditor is const by Qt's interface.
    mutable int typingRow = -1;
    Rows typingRows;
    mutable QPointer<QWidget> openEditor;
    mutable Rows editorRows;
};
