#pragma once

#include <QtGlobal>
#include <ctime>

// Processor time rather than wall time: a bound on it holds while other
// tests load the machine.

// The calling thread's processor time in milliseconds.
inline qint64 threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// This process's processor time in milliseconds, over all its threads.
inline qint64 processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}
