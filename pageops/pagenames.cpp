#include "pageops/pagenames.h"

#include "foundation/log.h"
#include "widgets/kinds.h"

#include <QHash>
#include <QVector>

int checkPageWidgetNames(QStringList &lines)
{
    // Each entry's name, and the entries that begin with a name and ":" by
    // that name, so that a page's walk does not look at every later entry
    // for each (the entries and log lines are those of such a walk).
    const int count = lines.size();
    QVector<QString> names(count);
    QHash<QString, QVector<int>> withColon;
    for (int i = 0; i < count; ++i) {
        const QString &entry = lines.at(i);
        const int colon = entry.indexOf(QLatin1Char(':'));
        names[i] = colon < 0 ? entry : entry.left(colon);
        if (colon >= 0 && names[i].size() > 2) withColon[names[i]].append(i);
    }
    QVector<bool> gone(count, false);
    int removed = 0;
    for (int i = 0; i < count; ++i) {
        if (gone[i] || names[i].size() <= 2) continue;
        const QString &entry = lines.at(i);
        if (!isWidgetOrPageName(names[i])) {
            appendLog(QStringLiteral("Invalid widget name:") + entry);
            gone[i] = true;
            removed = 1;
            continue;
        }
        const auto later = withColon.find(names[i]);
        if (later == withColon.end()) continue;
        for (const int j : qAsConst(*later)) {
            if (j <= i || gone[j]) continue;
            appendLog(QStringLiteral("Repeated widget name:") + entry);
            gone[j] = true;
            removed = 1;
        }
        // Every later entry of the name is gone now.
        withColon.erase(later);
    }
    if (removed) {
        QStringList kept;
        for (int i = 0; i < count; ++i)
            if (!gone[i]) kept << lines.at(i);
        lines = kept;
    }
    return removed;
}
