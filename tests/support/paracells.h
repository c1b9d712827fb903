#pragma once
// Cells of the parameter table (paraModel) and columns of any table model,
// as the tests read and type them.

#include <QString>
#include <QStringList>

class QStandardItemModel;

// The display text of column 1 of row; "" for a row the table lacks.
QString paraCell(int row);
// Types text into column 1 of row, as the cell editor leaves it.
void setParaCell(int row, const QString &text);
// The texts of one column, row by row.
QStringList columnTexts(const QStandardItemModel &model, int column);
