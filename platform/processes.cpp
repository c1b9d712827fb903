#include "platform/processes.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

class SystemProcesses : public ProcessLayer {
public:
    QStringList runningExecutableNames() override { return ::runningExecutableNames(); }
    bool startDetached(const QString &path) override { return startDetachedProgram(path); }
};

ProcessLayer *installed = nullptr;

} // namespace

QStringList runningExecutableNames()
{
    static const QString deletedMark = QStringLiteral(" (deleted)");
    QStringList names;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : pids) {
        bool numeric = false;
        pid.toLongLong(&numeric);
        if (!numeric) continue;
        // Processes of other users, and kernel threads, have no readable link.
        QString target = QFileInfo(QStringLiteral("/proc/") + pid + QStringLiteral("/exe")).symLinkTarget();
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
