#include "logcapture.h"

#include "foundation/log.h"

LogCapture::LogCapture()
{
    setLogSink([this](const QString &line) { lines << line; });
}

LogCapture::~LogCapture()
{
    setLogSink(nullptr);
}
