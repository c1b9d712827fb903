#pragma once
// How much memory a piece of work takes at its peak, measured in forked
// children: the highest resident size of a child that does the work less
// that of one that does nothing, so whatever the test did before neither
// hides the work nor counts for it.

#include <QtGlobal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// The highest resident size, in MB, of a forked child that runs the work;
// -1 when no child could be made.
inline qint64 childPeakMb(const std::function<void()> &work)
{
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        work();
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return -1;
    return qint64(usage.ru_maxrss) / 1024;
}

// The MB the work adds to a child's peak; below 0 when it cannot be told.
inline qint64 childPeakGrowthMb(const std::function<void()> &work)
{
    const qint64 idle = childPeakMb([] {});
    const qint64 busy = childPeakMb(work);
    return idle < 0 || busy < 0 ? -1 : busy - idle;
}
