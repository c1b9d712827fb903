#pragma once
// The local date and time as the editor reads it. Tests install a fixed clock.

#include <QDateTime>
#include <functional>

QDateTime localDateTime();

using LocalClock = std::function<QDateTime()>;
// Installs clock; an empty function restores the system clock.
void setLocalClock(LocalClock clock);
