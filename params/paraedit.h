#pragma once
// Helpers of the double-click editing and the apply of the parameter table.

#include "params/roweditors.h"

#include <QString>
#include <QStringList>

// Column 1 of a row of paraModel; "" for a row the table lacks.
QString paraCellText(int row);
// A new item holding text in column 1 of the row (nothing for a row the
// table lacks); column 0 is never written.
void putParaCell(int row, const QString &text);

// Whether the table holds the rows of what is current (the page or a
// widget): only then is it chosen into, typed into or applied.
bool paraRowsAreCurrent();

// The order test of a numbered picture series: the chosen name as the first
// (its number below the other end's) or the last picture (above it). An
// empty other end accepts; equal numbers refuse. A refusal shows the
// "Message" box and gives false.
bool checkIconIdOrder(const QString &chosen, const QString &otherEnd, IconEnd end);

// The page's rows 7 to 18 into currentPageRecord: neighbours, return values,
// slide switch and limits, report switch. A value that would be stored
// wrongly is refused: the record keeps its value and the cell shows it again.
// The warnings of the refusals (none when all were taken).
QStringList readPageRowsIntoRecord();
