#pragma once
// An item delegate that never opens an editor, for a view column whose cells
// must not be edited; painting and sizes are the plain item delegate's.

#include <QItemDelegate>

class ReadOnlyDelegate : public QItemDelegate {
    Q_OBJECT

public:
    using QItemDelegate::QItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
