#pragma once
// What the static text editor and the language text editor share: the look
// of their tables, their cells, and the question on leaving with changes.

#include <QString>

class QTableWidget;
class QWidget;

// Rows fixed at 36 px, the row header hidden, no section highlighting, the
// white look with #E5E5E5 lines, whole rows selected (extended); then the
// column and row counts.
void setTextTableStyle(QTableWidget *table, int columns, int rows);
// A new item in the cell: text centred, italic or upright, bold (75) or
// normal (50) in the table's font; not editable: selectable and enabled only.
void setTextTableCell(QTableWidget *table, int row, int column, const QString &text, bool italic, bool bold,
                      bool editable);
// The cell's text; "" for a cell without an item.
QString textTableCell(const QTableWidget *table, int row, int column);
// The question on leaving with changes (titled "Quit" by the callers): Yes
// and No, No the default and the answer to Escape. True for Yes.
bool askToSave(QWidget *parent, const QString &title, const QString &text);
