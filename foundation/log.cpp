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

void appendLog(const QString &line)
{
    if (currentSink()) currentSink()(line);
}
