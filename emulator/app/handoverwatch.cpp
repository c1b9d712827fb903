#include "emulator/app/handoverwatch.h"

#include "emulator/app/pathfiles.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

// Long enough to gather the events of one rename, short enough to feel at once.
constexpr int settleMs = 200;

} // namespace

HandOverWatch::HandOverWatch(const QString &file, QObject *parent) : QObject(parent), file(file)
{
    settleTimer.setSingleShot(true);
    settleTimer.setInterval(settleMs);
    connect(&settleTimer, &QTimer::timeout, this, &HandOverWatch::settle);
    connect(&watcher, &QFileSystemWatcher::fileChanged, this, &HandOverWatch::changed);
    connect(&watcher, &QFileSystemWatcher::directoryChanged, this, &HandOverWatch::changed);
    const QString folder = QFileInfo(file).absolutePath();
    if (QFileInfo(folder).isDir()) watcher.addPath(folder);
    if (QFileInfo::exists(file)) watcher.addPath(file);
    markSeen();
}

void HandOverWatch::markSeen()
{
    seen = stamp();
}

QByteArray HandOverWatch::stamp() const
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    // A path file is one line; a larger file is no hand-over worth reading whole.
    QByteArray bytes = f.read(64 * 1024);
    const QFileInfo info(file);
    bytes +=
        '\0' + QByteArray::number(info.lastModified().toMSecsSinceEpoch()) + '\0' + QByteArray::number(info.size());
    return bytes;
}

void HandOverWatch::changed()
{
    // A rename drops the watch on the old file: watch the new one.
    if (QFileInfo::exists(file) && !watcher.files().contains(file)) watcher.addPath(file);
    settleTimer.start();
}

void HandOverWatch::settle()
{
    if (QApplication::activeModalWidget()) {
        settleTimer.start();
        return;
    }
    const QByteArray now = stamp();
    if (now == seen) return;
    seen = now;
    if (now.isEmpty()) return;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return;
    emit written(firstLineOfPathFile(f.read(64 * 1024)));
}
