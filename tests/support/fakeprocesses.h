#pragma once
// A process layer for headless tests: a task list the test sets, and a record
// of every detached start instead of a real one. Installs itself on
// construction and restores the system layer on destruction.

#include "platform/processes.h"

#include <unistd.h>

class FakeProcesses : public ProcessLayer {
public:
    FakeProcesses() { setProcessLayer(this); }
    ~FakeProcesses() override { setProcessLayer(nullptr); }
    FakeProcesses(const FakeProcesses &) = delete;
    FakeProcesses &operator=(const FakeProcesses &) = delete;

    QStringList running; // what the task list shows
    // When set, the task list is read from this folder laid out as /proc,
    // for this user, as the system reads its own.
    QString procRoot;
    bool startSucceeds = true;
    QStringList started; // paths handed to the detached start
    int taskListReads = 0;

    QStringList runningExecutableNames() override
    {
        ++taskListReads;
        if (!procRoot.isEmpty()) return ::runningExecutableNames(procRoot, uint(getuid()));
        return running;
    }
    bool startDetached(const QString &path) override
    {
        started << path;
        return startSucceeds;
    }
};
