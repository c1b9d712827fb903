#include "exports/variablelists.h"

#include "exports/csvfiles.h"
#include "foundation/log.h"
#include "project/pagefile.h"
#include "widgets/kinds.h"

const char touchWidgetCsvHeader[] = "PageID,WidgetName,Name    ,WriteAddr,Length,\n";
const char displayWidgetCsvHeader[] = "PageID,WidgetName,Name    ,WriteAddr,Length,ParameterAddr,Length\n";

namespace {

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

bool exportVariableLists(const QString &folder, const QStringList &pageNames)
{
    const QString touchPath = folder + QStringLiteral("TouchWidget.csv");
    const QString displayPath = folder + QStringLiteral("DisplayWidget.csv");
    bool touchOk = logFailure(createCsvFile(touchPath, QString::fromLatin1(touchWidgetCsvHeader)), touchPath);
    bool displayOk = logFailure(createCsvFile(displayPath, QString::fromLatin1(displayWidgetCsvHeader)), displayPath);
    if (pageNames.isEmpty()) {
        appendLog(QStringLiteral("There aren't any variable to bin!"));
        return touchOk && displayOk;
    }
    for (int page = 0; page < pageNames.size(); ++page) {
        const QStringList lines =
            readProjectTextFile(folder + QStringLiteral("Plugin/") + pageNames[page] + QStringLiteral(".cfg"));
        QStringList displayRows;
        QStringList touchRows;
        appendVariableListRows(page, lines, displayRows, touchRows);
        // A list that failed once is not reported again for every page.
        if (displayOk) displayOk = logFailure(appendCsvLine(displayPath, displayRows) == 0, displayPath);
        if (touchOk) touchOk = logFailure(appendCsvLine(touchPath, touchRows) == 0, touchPath);
    }
    return touchOk && displayOk;
}
