#pragma once
// The variable lists TouchWidget.csv and DisplayWidget.csv of the project
// folder: for every page, in page-list order, the variable addresses of its
// widgets, which the host's programmer and the emulator's variable table
// read. Rows of a page follow its widget lines; its display rows go to
// DisplayWidget.csv, its touch rows (and the encoder's) to TouchWidget.csv.

#include <QString>
#include <QStringList>

extern const char touchWidgetCsvHeader[];   // "PageID,WidgetName,Name    ,WriteAddr,Length,\n"
extern const char displayWidgetCsvHeader[]; // "PageID,WidgetName,Name    ,WriteAddr,Length,ParameterAddr,Length\n"

// <kind>_VariableListRows: parses the widget line with the kind's line reader
// and appends the widget's complete rows to the one list its kind writes to.
using VariableListRows = void (*)(int pagePosition, const QString &line, QStringList &displayRows,
                                  QStringList &touchRows);

// The producer of the kind the line begins with (kindOfName). Null for the
// page line, an empty or foreign line, a popbox (which has no rows) and a
// kind whose producer is not in the table yet.
VariableListRows variableListRowsOf(const QString &line);
// Puts rows into the table entry of the prefix and returns the one before;
// null restores "no rows". An unknown prefix changes nothing. For stand-in
// kinds in tests.
VariableListRows setVariableListRows(const QString &prefix, VariableListRows rows);

// The rows of one page's lines, in line order.
void appendVariableListRows(int pagePosition, const QStringList &lines, QStringList &displayRows,
                            QStringList &touchRows);

// Writes both lists into folder (ending in "/") from the saved page files
// Plugin/<name>.cfg of the pages, PageID being the page's position in the
// list. No pages: the headers only and the log line "There aren't any
// variable to bin!". A list that cannot be written logs "Fail to create " +
// its path; returns false then.
bool exportVariableLists(const QString &folder, const QStringList &pageNames);
