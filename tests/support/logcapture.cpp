/*
 * Collects log lines through two global sinks, one adding lines and one emptying both lists when
 * the log is cleared.
 */
#include "logcapture.h"

#include "foundation/log.h"

LogCapture::LogCapture()
{
    setLogSink([this](const QString &line, LogTone tone) {
        lines << line;
        if (tone == LogTone::Problem) problemLines << line;
    });
    setLogClearSink([this] {
        lines.clear();
        problemLines.clear();
    });
}

LogCapture::~LogCapture()
{
    // The sinks hold this object's address, so they must go before it does.
    setLogSink(nullptr);
    setLogClearSink(nullptr);
}

int LogCapture::count(const QString &text) const
{
    int n = 0;
    for (const QString &line : lines) n += line.contains(text) ? 1 : 0;
    return n;
}
