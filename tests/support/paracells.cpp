/*
 * Reads and replaces table cells through the model, without a view.
 */
#include "paracells.h"

#include "foundation/paratable.h"

#include <QStandardItemModel>

QString paraCell(int row)
{
    return paraModel ? paraModel->index(row, 1).data().toString() : QString();
}

void setParaCell(int row, const QString &text)
{
    // The model takes ownership of the new item, deletes the one it replaces and grows if the row
    // is missing. paraModel must be set here.
    paraModel->setItem(row, 1, new QStandardItem(text));
}

QStringList columnTexts(const QStandardItemModel &model, int column)
{
    QStringList texts;
    for (int r = 0; r < model.rowCount(); ++r) texts << model.index(r, column).data().toString();
    return texts;
}
