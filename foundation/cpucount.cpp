/*
 * Finds how many processors the calling thread may run on, asking the Linux scheduler first and
 * QThread when that gives no answer.
 */
#include "foundation/cpucount.h"

#include <QThread>
#include <algorithm>
#include <cerrno>
#include <sched.h>

int usableCpuCount()
{
#ifdef __linux__
    // A set too small for the machine's processor numbers fails with EINVAL.
    for (int cpus = CPU_SETSIZE; cpus <= 1 << 20; cpus *= 4) {
        cpu_set_t *set = CPU_ALLOC(cpus);
        if (!set) break;
        const size_t size = CPU_ALLOC_SIZE(cpus);
        CPU_ZERO_S(size, set);
        const int result = sched_getaffinity(0, size, set);
        // Kept before CPU_FREE, which may change errno ahead of the test below.
        const int error = errno;
        const int count = result == 0 ? CPU_COUNT_S(size, set) : 0;
        CPU_FREE(set);
        if (result == 0 && count > 0) return count;
        if (result == 0 || error != EINVAL) break;
    }
#endif
    return std::max(1, QThread::idealThreadCount());
}
