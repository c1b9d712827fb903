#include "exports/variablelists.h"

#include "exports/csvfiles.h"
#include "exports/prefixtable.h"
#include "foundation/log.h"
#include "project/pagefile.h"
#include "widgets/touch-keys/button.h"

const char touchWidgetCsvHeader[] = "PageID,WidgetName,Name    ,WriteAddr,Length,\n";
const char displayWidgetCsvHeader[] = "PageID,WidgetName,Name    ,WriteAddr,Length,ParameterAddr,Length\n";

namespace {

struct VariableListEntry {
    const char *prefix;
    VariableListRows rows;
};

// One entry per kind that has rows (all but popbox), in the lists' own order.
// A kind puts its <kind>_VariableListRows here when it lands.
VariableListEntry producers[] = {
    {"label", nullptr},    {"number", nullptr},    {"icon", nullptr},      {"bitIcon", nullptr},
    {"gif", nullptr},      {"RTC", nullptr},       {"uitimer", nullptr},   {"qrcode", nullptr},
    {"Clock", nullptr},    {"textroll", nullptr},  {"pngNumber", nullptr}, {"wav", nullptr},
    {"progress", nullptr}, {"rProgress", nullptr}, {"curve", nullptr},     {"camera", nullptr},
    {"video", nullptr},    {"autoVar", nullptr},   {"encoder", nullptr},   {"button", button_VariableListRows},
    {"varAdj", nullptr},   {"slider", nullptr},    {"keypad", nullptr},    {"kbkey", nullptr},
    {"slmenu", nullptr},   {"rtouch", nullptr},    {"enkeyB", nullptr},    {"cnkeyB", nullptr},
    {"batVar", nullptr},   {"needle", nullptr},
};

bool logFailure(bool ok, const QString &path)
{
    if (!ok) appendLog(QStringLiteral("Fail to create ") + path);
    return ok;
}

} // namespace

VariableListRows variableListRowsOf(const QString &line)
{
    const VariableListEntry *entry = entryOfLine(producers, line);
    return entry ? entry->rows : nullptr;
}

VariableListRows setVariableListRows(const QString &prefix, VariableListRows rows)
{
    return replaceEntryValue(producers, prefix, &VariableListEntry::rows, rows);
}

void appendVariableListRows(int pagePosition, const QStringList &lines, QStringList &displayRows,
                            QStringList &touchRows)
{
    for (const QString &line : lines)
        if (const VariableListRows rows = variableListRowsOf(line)) rows(pagePosition, line, displayRows, touchRows);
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
