#pragma once
// The multi-language table of one page (MultiLanguage/PageNNNN.csv): one line
// per label or textroll widget, its name first, then its columns, all joined
// by ",". These routines touch the table files only. Every writer ends each
// line with CR LF, whatever the system; readers take LF or CR LF.

#include <QString>
#include <QStringList>

// projectDir + "MultiLanguage/Page" + four-digit number + ".csv".
QString languageTablePath(const QString &projectDir, int pageNumber);
// True when the text begins (case-sensitively) with the prefix of a kind
// whose registry row keeps language rows (the label, the textroll): the
// lines a table's readers take.
bool isTextWidgetName(const QString &text);
// The non-empty lines (UTF-8, or GBK when not valid UTF-8) whose name begins
// with the name of a kind that keeps language rows (label, textroll); of
// lines of one name, the first.
QStringList readTableLines(const QString &tablePath);
// Records of the table decoded as readTableLines does: a line that begins
// with "label" or "textroll" starts one, any other line is appended to the
// record before it; lines before the first such line, but for the file's
// first line, make a record of their own. Empty lines count as nothing.
QStringList readTableRecords(const QString &tablePath);
// The first line whose name equals the widget name; empty when none.
QString findWidgetRow(const QString &widgetName, const QString &tablePath);
// Rewrites the table without the lines named exactly like the key (the text
// before the first "," of rowOrName); a missing table is created empty.
void removeTableRow(const QString &rowOrName, const QString &tablePath);
// Rewrites the table with row in place of the line of its name, or after the
// last line when no line has it; the row ends with one line end either way.
void replaceTableRow(const QString &row, const QString &tablePath);
// replaceTableRow for each row in turn, the table read and written once.
void replaceTableRows(const QStringList &rows, const QString &tablePath);
// The source table's lines into the destination; nothing when no source.
void copyPageTable(const QString &sourcePath, const QString &destinationPath);

// The file the language editor saves: a UTF-8 byte-order mark, the rows,
// then the table's former lines whose names no row has; CR LF after each.
QByteArray composeSavedTable(const QStringList &rows, const QStringList &formerLines);
// Writes composeSavedTable of rows and the file's former lines in one go,
// its folder made first. False, the file as it was, when it could not be
// written or when it exists but could not be read (its lines would be lost).
bool saveTableFile(const QString &tablePath, const QStringList &rows);
