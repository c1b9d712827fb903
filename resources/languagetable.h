#pragma once
// The multi-language table of one page (MultiLanguage/PageNNNN.csv): one line
// per label or textroll widget, its name first, then its columns, all joined
// by ",". These routines touch the table files only.

#include <QString>
#include <QStringList>

// projectDir + "MultiLanguage/Page" + four-digit number + ".csv".
QString languageTablePath(const QString &projectDir, int pageNumber);
// The non-empty lines (UTF-8, or GBK when not valid UTF-8) whose name begins
// with the name of a kind that keeps language rows (label, textroll); of
// lines of one name, the first.
QStringList readTableLines(const QString &tablePath);
// The first line whose name equals the widget name; empty when none.
QString findWidgetRow(const QString &widgetName, const QString &tablePath);
// Rewrites the table without the lines named exactly like the key (the text
// before the first "," of rowOrName); a missing table is created empty.
void removeTableRow(const QString &rowOrName, const QString &tablePath);
// Rewrites the table with row in place of the line of its name, or after the
// last line when no line has it; the row ends with one line end either way.
void replaceTableRow(const QString &row, const QString &tablePath);
// The source table's lines into the destination; nothing when no source.
void copyPageTable(const QString &sourcePath, const QString &destinationPath);
