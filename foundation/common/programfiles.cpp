/*
 * Derives the folders for the program's own files and for its installed data from the directory of
 * the running program. Whether the data folder exists decides if the program counts as installed,
 * and this is checked anew on each call. Without an application object the program folder is
 * empty, and the folder functions pass that on as an empty result.
 */
#include "foundation/common/programfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString programDir()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

} // namespace

// Decides from its arguments alone, without touching the disk; programFilesDir supplies them and
// makes the folder.
QString programFilesDirFor(const QString &programDir, bool installed, const QString &configHome)
{
    if (programDir.isEmpty()) return QString();
    if (!installed || configHome.isEmpty()) return programDir;
    return QDir::cleanPath(configHome) + QStringLiteral("/serivox");
}

QString programFilesDir()
{
    const QString dir = programDir();
    const bool installed = !installedDataDir().isEmpty();
    const QString answer = programFilesDirFor(
        dir, installed,
        installed ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) : QString());
    if (installed && answer != dir) QDir().mkpath(answer);
    return answer;
}

QString programFile(const QString &name)
{
    return programFilesDir() + QLatin1Char('/') + name;
}

QString installedDataPath()
{
    const QString dir = programDir();
    // cleanPath resolves the ".." in the text itself: /usr/bin gives /usr/share/serivox.
    return dir.isEmpty() ? QString() : QDir::cleanPath(dir + QStringLiteral("/../share/serivox"));
}

QString installedDataDir()
{
    const QString data = installedDataPath();
    return !data.isEmpty() && QFileInfo(data).isDir() ? data : QString();
}

QString findProgramData(const QString &subfolder, const QString &name)
{
    const QString dir = programDir();
    if (dir.isEmpty()) return QString();
    const QString beside = dir + QLatin1Char('/') + name;
    // A file beside the program hides the installed one of that name; a folder of that name does
    // not.
    if (QFileInfo(beside).isFile()) return beside;
    const QString data = installedDataDir();
    if (data.isEmpty()) return QString();
    const QString installed = data + QLatin1Char('/') + subfolder + QLatin1Char('/') + name;
    return QFileInfo(installed).isFile() ? installed : QString();
}
