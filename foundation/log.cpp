/*
 * Passes log lines and clear requests to whichever sinks are installed, and drops them when there
 * is none. A LogHold swaps the line sink for one that stores lines, then puts the old sink back
 * and replays them. Nested holds must therefore be released in reverse order.
 */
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

LogHold::LogHold() : sink(currentSink())
{
    if (!sink) return;
    holding = true;
    // The stored sink captures this, so the hold must stay at one address until it is released.
    currentSink() = [this](const QString &line, LogTone tone) { lines.append({line, tone}); };
}

LogHold::~LogHold()
{
    release();
}

int LogHold::count() const
{
    return lines.size();
}

QVector<QPair<QString, LogTone>> LogHold::take()
{
    QVector<QPair<QString, LogTone>> held;
    for (const Line &line : qAsConst(lines)) held.append({line.text, line.tone});
    lines.clear();
    return held;
}

void LogHold::insert(int at, const QString &line, LogTone tone)
{
    if (holding) lines.insert(qBound(0, at, lines.size()), {line, tone});
}

void LogHold::release()
{
    if (!holding) return;
    // Cleared first, so the destructor's call after an explicit release does nothing and no line
    // is delivered twice.
    holding = false;
    currentSink() = sink;
    for (const Line &line : qAsConst(lines)) sink(line.text, line.tone);
    lines.clear();
}
