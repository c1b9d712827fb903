#include "pageops/pagenames.h"

#include "foundation/log.h"
#include "widgets/kinds.h"

int checkPageWidgetNames(QStringList &lines)
{
    int removed = 0;
    for (int i = 0; i < lines.size();) {
        const QString entry = lines.at(i);
        const int colon = entry.indexOf(QLatin1Char(':'));
        const QString name = colon < 0 ? entry : entry.left(colon);
        if (name.size() <= 2) {
            ++i;
            continue;
        }
        if (!isWidgetOrPageName(name)) {
            appendLog(QStringLiteral("Invalid widget name:") + entry);
            lines.removeAt(i);
            removed = 1;
            continue;
        }
        const QString head = name + QLatin1Char(':');
        for (int j = i + 1; j < lines.size();) {
            if (lines.at(j).startsWith(head)) {
                appendLog(QStringLiteral("Repeated widget name:") + entry);
                lines.removeAt(j);
                removed = 1;
            } else {
                ++j;
            }
        }
        ++i;
    }
    return removed;
}
