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

// The rows of one page's lines, in line order: each line's kind's
// variableListRows role (widgets/kinds.h); a line of no kind, of a kind
// without the role (popbox) and the page line add none.
void appendVariableListRows(int pagePosition, const QStringList &lines, QStringList &displayRows,
                            QStringList &touchRows);

// Writes both lists into folder (ending in "/") from the saved page files
// Plugin/<name>.cfg of the pages, PageID being the page's position in the
// list. No pages: the headers only and the log line "There aren't any
// variable to bin!". A list that cannot be written keeps its old file, logs
// "Fail to create " + its path and adds its failure line to failures (may be
// null); returns false then.
bool exportVariableLists(const QString &folder, const QStringList &pageNames, QStringList *failures = nullptr);
