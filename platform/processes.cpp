#include "platform/processes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

namespace {

class SystemProcesses : public ProcessLayer {
public:
    QStringList runningExecutableNames() override { return ::runningExecutableNames(); }
    bool startDetached(const QString &path) override { return startDetachedProgram(path); }
};

ProcessLayer *installed = nullptr;

} // namespace

namespace {

// The real user id of the process folder's "Uid:" line; false when it has none.
bool realUserOf(const QString &processDir, uint *userId)
{
    QFile status(processDir + QStringLiteral("/status"));
    if (!status.open(QIODevice::ReadOnly)) return false;
    // A status file is a few kilobytes; /proc reports its size as 0, so it
    // is read as it comes, not by its size.
    const QList<QByteArray> lines = status.read(65536).split('\n');
    for (const QByteArray &line : lines) {
        if (!line.startsWith("Uid:")) continue;
        bool ok = false;
        *userId = line.mid(4).simplified().split(' ').value(0).toUInt(&ok);
        return ok;
    }
    return false;
}

} // namespace

QStringList runningExecutableNames()
{
    return runningExecutableNames(QStringLiteral("/proc"), uint(getuid()));
}

QStringList runningExecutableNames(const QString &procRoot, uint userId)
{
    static const QString deletedMark = QStringLiteral(" (deleted)");
    QStringList names;
    const QStringList pids = QDir(procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : pids) {
        bool numeric = false;
        pid.toLongLong(&numeric);
        if (!numeric) continue;
        const QString processDir = procRoot + QLatin1Char('/') + pid;
        // Root sees every user's programs: only ours count.
        uint owner = 0;
        if (!realUserOf(processDir, &owner) || owner != userId) continue;
        // Kernel threads have no readable link.
        QString target = QFileInfo(processDir + QStringLiteral("/exe")).symLinkTarget();
        if (target.isEmpty()) continue;
        // A program replaced on disk while it runs still counts under its name.
        if (target.endsWith(deletedMark)) target.chop(deletedMark.size());
        names << QFileInfo(target).fileName();
    }
    return names;
}

bool startDetachedProgram(const QString &path)
{
    return QProcess::startDetached(path, QStringList());
}

ProcessLayer &processLayer()
{
    static SystemProcesses system;
    return installed ? *installed : system;
}

void setProcessLayer(ProcessLayer *layer)
{
    installed = layer;
}
