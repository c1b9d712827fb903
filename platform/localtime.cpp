/*
 * Reads the local time through one replaceable clock, with the system's clock while the installed
 * function is empty.
 */
#include "platform/localtime.h"

namespace {
LocalClock &installedClock()
{
    static LocalClock clock;
    return clock;
}
} // namespace

QDateTime localDateTime()
{
    const LocalClock &clock = installedClock();
    return clock ? clock() : QDateTime::currentDateTime();
}

void setLocalClock(LocalClock clock)
{
    installedClock() = std::move(clock);
}
