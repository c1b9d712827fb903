#include "logcapture.h"

#include "foundation/log.h"

LogCapture::LogCapture()
{
    setLogSink([this](const QString &line) { lines << line; });
    setLogClearSink([this] { lines.clear(); });
}

LogCapture::~LogCapture()
{
    setLogSink(nullptr);
    setLogClearSink(nullptr);
}
