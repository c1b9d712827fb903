#include "foundation/log.h"

namespace {
LogSink &currentSink()
{
    static LogSink sink;
    return sink;
}
} // namespace

void setLogSink(LogSink sink)
{
    currentSink() = std::move(sink);
}

void appendLog(const QString &line, LogTone tone)
{
    if (currentSink()) currentSink()(line, tone);
}

namespace {
std::function<void()> &currentClearSink()
{
    static std::function<void()> sink;
    return sink;
}
} // namespace

void setLogClearSink(std::function<void()> sink)
{
    currentClearSink() = std::move(sink);
}

void clearLog()
{
    if (currentClearSink()) currentClearSink()();
}
