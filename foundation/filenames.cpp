/*
 * Refuses names with path parts and finds a file in one folder, preferring the exact letter case.
 * The search runs through keptLookupOf, under a key made of folder and name.
 */
#include "foundation/filenames.h"

#include "foundation/lookupscope.h"

#include <QDir>
#include <QFileInfo>

bool isBareFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) return false;
    if (name.contains(QLatin1Char(':'))) return false; // drive letters and streams
    return true;
}

QString findFileInFolder(const QString &folder, const QString &name)
{
    if (!isBareFileName(name)) return QString();
    QString base = folder;
    // Done before the key is built, so "a" and "a/" share one key.
    if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
    return keptLookupOf<QString>(QStringLiteral("file:") + base + name, [&base, &name] {
        // Tried first, as it spares listing the folder.
        const QFileInfo exact(base + name);
        if (exact.isFile()) return base + name;
        QDir dir(base);
        const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
        for (const QString &entry : entries)
            if (entry.compare(name, Qt::CaseInsensitive) == 0) return base + entry;
        return QString();
    });
}
