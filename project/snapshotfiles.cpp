/*
 * Names, finds and deletes the numbered snapshot files of the open project's pages. All paths
 * start from projectDir, so the functions that touch the disk do nothing while it is empty.
 */
#include "project/snapshotfiles.h"

#include "foundation/common/hextext.h"
#include "project/projectstate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

QString pageSnapshotPath(int page, int n)
{
    return projectDir + QStringLiteral("Plugin/Page") + toZeroPaddedDecimal(page, 4) + QStringLiteral(".cfb")
           + QString::number(n);
}

int lastPageSnapshotNumber(int page)
{
    if (page < 0 || projectDir.isEmpty()) return 0;
    int last = 0;
    // Tries every number instead of stopping at the first gap: with snapshots 1, 2 and 5 on disk
    // the result is 5.
    for (int n = 1; n <= maxPageSnapshots; ++n)
        if (QFileInfo::exists(pageSnapshotPath(page, n))) last = n;
    return last;
}

void deletePageSnapshots()
{
    // With an empty projectDir the path would be a relative "Plugin", and files under the working
    // directory would go.
    if (projectDir.isEmpty()) return;
    // Only the history files themselves: a name that merely contains ".cfb"
    // (a user's "notes.cfb.txt", a page file "Page0001.cfg") is not one.
    static const QRegularExpression snapshotName(QStringLiteral("^Page[0-9]{4,5}\\.cfb([1-9]|[1-4][0-9]|50)$"),
                                                 QRegularExpression::CaseInsensitiveOption);
    QDir plugin(projectDir + QStringLiteral("Plugin"));
    const QStringList names = plugin.entryList(QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Name);
    for (const QString &name : names)
        if (snapshotName.match(name).hasMatch()) QFile::remove(plugin.filePath(name));
}
