/*
 * Answers each request for an editor with null, so the view opens none.
 */
#include "mainwindow/readonlydelegate.h"

QWidget *ReadOnlyDelegate::createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const
{
    return nullptr;
}
