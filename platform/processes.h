#pragma once
// The task list and the detached start of other programs. The launchers ask
// the process layer in force; tests install a fake one.

#include <QString>
#include <QStringList>

// File names of the executables of this user's running processes (the names
// of /proc/<pid>/exe of the processes whose real user id is ours), in no
// particular order. Another user's program never counts as ours running.
// Does not wait.
QStringList runningExecutableNames();
// The same over a folder laid out as /proc (<pid>/status with its "Uid:"
// line, <pid>/exe the link to the program) for the processes of userId.
QStringList runningExecutableNames(const QString &procRoot, uint userId);
// Starts the program at path as an independent process, with no arguments,
// in the caller's working directory and environment. True when it started.
bool startDetachedProgram(const QString &path);

class ProcessLayer {
public:
    virtual ~ProcessLayer() = default;
    virtual QStringList runningExecutableNames() = 0;
    virtual bool startDetached(const QString &path) = 0;
};

// The layer in force (the system one unless another was installed).
ProcessLayer &processLayer();
// Installs layer (not owned); null restores the system layer.
void setProcessLayer(ProcessLayer *layer);
