#include "pageops/pagenames.h"

#include "foundation/log.h"
#include "widgets/kinds.h"

#include <QHash>
#include <QStringView>
#include <QVector>

namespace {

// The entry's name: its text before the first ":", or all of it.
QStringView nameOf(const QString &entry)
{
    const int colon = entry.indexOf(QLatin1Char(':'));
    return QStringView(entry).left(colon < 0 ? entry.size() : colon);
}

// True when no entry would be removed: every name (longer than two
// characters) a page or widget name, and none repeated by a later entry
// that begins with it and ":". Most pages are; one look at each entry.
bool namesClean(const QStringList &lines)
{
    QHash<QStringView, bool> seen;
    seen.reserve(lines.size());
    for (const QString &entry : lines) {
        const QStringView name = nameOf(entry);
        if (name.size() <= 2) continue;
        // The entry begins as its name does: no prefix holds a ":".
        if (!isWidgetOrPageName(entry)) return false;
        if (seen.contains(name)) {
            if (name.size() < entry.size()) return false;
            continue;
        }
        seen.insert(name, true);
    }
    return true;
}

} // namespace

int checkPageWidgetNames(QStringList &lines)
{
    if (namesClean(lines)) return 0;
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
