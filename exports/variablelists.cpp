/*
 * Turns the saved page files of a project into its two CSV lists of variable addresses. Each
 * page's lines go to the kind found for them, whose role adds rows to the display and touch lists;
 * both lists grow over all the pages and are written after the last one.
 */
#include "exports/variablelists.h"

#include "exports/csvfiles.h"
#include "foundation/log.h"
#include "project/pagefile.h"
#include "widgets/kinds.h"

const char touchWidgetCsvHeader[] = "PageID,WidgetName,Name    ,WriteAddr,Length,\n";
const char displayWidgetCsvHeader[] = "PageID,WidgetName,Name    ,WriteAddr,Length,ParameterAddr,Length\n";

namespace {

// Hands ok back unchanged, so a write can be logged and its result kept in one expression.
bool logFailure(bool ok, const QString &path)
{
    if (!ok) appendLog(QStringLiteral("Fail to create ") + path);
    return ok;
}

} // namespace

void appendVariableListRows(int pagePosition, const QStringList &lines, QStringList &displayRows,
                            QStringList &touchRows)
{
    for (const QString &line : lines) {
        const WidgetKind *kind = landedKindOfName(line);
        if (kind && kind->functions->variableListRows)
            kind->functions->variableListRows(pagePosition, line, displayRows, touchRows);
    }
}

bool exportVariableLists(const QString &folder, const QStringList &pageNames, QStringList *failures)
{
    const QString touchPath = folder + QStringLiteral("TouchWidget.csv");
    const QString displayPath = folder + QStringLiteral("DisplayWidget.csv");
    QStringList displayRows;
    QStringList touchRows;
    // The position counted here becomes the PageID, so the first page is 0.
    for (int page = 0; page < pageNames.size(); ++page)
        appendVariableListRows(
            page, readProjectTextFile(folder + QStringLiteral("Plugin/") + pageNames[page] + QStringLiteral(".cfg")),
            displayRows, touchRows);
    // Each list whole at once, so that a failed one keeps the old file.
    const bool touchOk =
        logFailure(writeCsvFile(touchPath, QString::fromLatin1(touchWidgetCsvHeader), touchRows, failures), touchPath);
    // Stored before the two results are combined: with && over the calls themselves, a failed
    // touch list would skip the display list.
    const bool displayOk = logFailure(
        writeCsvFile(displayPath, QString::fromLatin1(displayWidgetCsvHeader), displayRows, failures), displayPath);
    if (pageNames.isEmpty()) appendLog(QStringLiteral("There aren't any variable to bin!"));
    return touchOk && displayOk;
}
