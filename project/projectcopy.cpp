/*
 * Chooses the path a project is opened from and, where needed, makes a writable copy of its
 * folder. installedProjectCopy supplies the two root folders and logs the outcome;
 * projectCopyToOpen compares paths, reuses an existing copy or has copyFolder fill a temporary
 * folder that then gets the final name.
 */
#include "project/projectcopy.h"

#include "foundation/common/programfiles.h"
#include "foundation/log.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Stops at the first failure and leaves what it has copied so far; removing that is up to the
// caller.
bool copyFolder(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to)) return false;
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    const QDir source(from);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink()) continue;
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(path);
        if (info.isDir()) {
            // Folders are created in their own right, so empty ones reach the copy too.
            if (!QDir().mkpath(target)) return false;
        } else if (!QFile::copy(path, target)) {
            return false;
        } else {
            // QFile::copy takes over the source's permissions, so a file from a read-only folder
            // would otherwise stay unwritable for the user.
            QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner | QFile::ReadOwner);
        }
    }
    return true;
}

// The added "/" keeps out neighbours that merely start alike: "/a/data2/x" is not below "/a/data".
// This compares plain text, so both paths must be absolute and cleaned first.
bool isBelow(const QString &path, const QString &root)
{
    return !root.isEmpty() && path.startsWith(root + QLatin1Char('/'));
}

} // namespace

QString projectCopyToOpen(const QString &file, const QString &readOnlyRoot, const QString &userRoot, QString *note)
{
    if (note) note->clear();
    const QString root = QDir::cleanPath(QFileInfo(readOnlyRoot).absoluteFilePath());
    const QFileInfo info(file);
    const QString folder = QDir::cleanPath(info.absolutePath());
    if (readOnlyRoot.isEmpty() || !isBelow(QDir::cleanPath(info.absoluteFilePath()), root)) return file;
    const QString relative = QDir(root).relativeFilePath(folder);
    // With root "/r", userRoot "/u" and file "/r/demo/a.uiprj", relative is "demo" and the copied
    // file "/u/demo/a.uiprj".
    const QString copy = QDir::cleanPath(userRoot + QLatin1Char('/') + relative);
    const QString copiedFile = copy + QLatin1Char('/') + info.fileName();
    if (QFileInfo(copiedFile).isFile()) {
        if (note) *note = QCoreApplication::translate("MainWindow", "Opened your copy %1 of %2").arg(copiedFile, file);
        return copiedFile;
    }
    // A folder that exists without the project file is not filled up or replaced; the call fails
    // instead. The parent is created because the temporary folder is placed in it.
    if (QFileInfo::exists(copy) || !QDir().mkpath(QFileInfo(copy).absolutePath())) return QString();
    QTemporaryDir part(copy + QStringLiteral(".part-XXXXXX"));
    if (!part.isValid() || !copyFolder(folder, part.path())) return QString();
    if (!QDir().rename(part.path(), copy)) return QString();
    // Until the rename, every early return lets the destructor delete the unfinished copy.
    // Afterwards nothing is left under the temporary name to remove.
    part.setAutoRemove(false);
    if (note)
        *note = QCoreApplication::translate("MainWindow", "Copied %1 to %2, which you can change").arg(folder, copy);
    return copiedFile;
}

QString installedProjectCopy(const QString &file)
{
    const QString data = installedDataDir();
    if (data.isEmpty()) return file;
    const QString userRoot =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Serivox");
    QString note;
    const QString chosen = projectCopyToOpen(file, data, userRoot, &note);
    if (chosen.isEmpty())
        appendLog(QCoreApplication::translate("MainWindow", "Fail to copy %1 to %2").arg(file, userRoot));
    else if (!note.isEmpty()) appendLog(note);
    return chosen;
}
