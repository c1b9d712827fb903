/*
 * Lets the parameter table open a text editor only on a one-time permit bound to one fill of its
 * rows. allowTyping() grants it and createEditor() spends it; setModelData() and editorClosed()
 * then check the editor's own copy before writing or emitting editEnded().
 */
#include "params/paracelldelegate.h"

#include "foundation/paratable.h"
#include "params/paraedit.h"

#include <QAbstractItemView>

bool ParaCellDelegate::Rows::current() const
{
    return fill == paraRowsFill && owner == paraRowsOwner && paraRowsAreCurrent();
}

ParaCellDelegate::ParaCellDelegate(QAbstractItemView *view) : QStyledItemDelegate(view)
{
    view->setItemDelegate(this);
    // After the view's own handler, which lets the editor go.
    connect(this, &QAbstractItemDelegate::closeEditor, this, &ParaCellDelegate::editorClosed);
}

void ParaCellDelegate::allowTyping(int row)
{
    typingRow = row;
    typingRows = Rows{paraRowsOwner, paraRowsFill};
}

QWidget *ParaCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    const bool allowed = index.row() == typingRow && typingRows.current();
    // Spent even on refusal, so the next editor needs a new allowTyping().
    typingRow = -1;
    if (!allowed) return nullptr;
    openEditor = QStyledItemDelegate::createEditor(parent, option, index);
    // A separate copy, as allowTyping() may overwrite typingRows while this editor is open.
    editorRows = typingRows;
    return openEditor;
}

void ParaCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (editor != openEditor || !editorRows.current()) return;
    QStyledItemDelegate::setModelData(editor, model, index);
}

void ParaCellDelegate::editorClosed(QWidget *editor)
{
    if (!editor || editor != openEditor) return;
    openEditor = nullptr;
    if (editorRows.current()) emit editEnded();
}
