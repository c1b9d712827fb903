#include "emulator/app/handoverwatch.h"

#include "emulator/app/pathfiles.h"

#include <QApplication>
#include <QCryptographicHash>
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

QByteArray HandOverWatch::stamp(QByteArray *bytes) const
{
    QByteArray read;
    if (!readPathFileBytes(file, &read)) return QByteArray();
    const QFileInfo info(file);
    const QByteArray stamp = QCryptographicHash::hash(read, QCryptographicHash::Sha1) + '\0'
                             + QByteArray::number(info.lastModified().toMSecsSinceEpoch()) + '\0'
                             + QByteArray::number(info.size());
    if (bytes) *bytes = read;
    return stamp;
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
    // The path is read from the bytes the stamp was taken of, all of them,
    // as the start-up reader reads them.
    QByteArray bytes;
    const QByteArray now = stamp(&bytes);
    if (now == seen) return;
    seen = now;
    if (now.isEmpty()) return;
    emit written(firstLineOfPathFile(bytes));
}
