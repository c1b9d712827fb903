#pragma once
// The log panel as the editor's code sees it. The main window installs a sink
// that appends to its text edit; tests install one that records the lines.

#include <QString>
#include <functional>

// The colour of a line in the panel: plain (black), a note (blue, the
// auto-save line) or a problem (red: the build's error lines).
enum class LogTone { Plain, Note, Problem };

using LogSink = std::function<void(const QString &line, LogTone tone)>;

void setLogSink(LogSink sink);
// Appends one line to the log panel (no-op while no sink is installed).
void appendLog(const QString &line, LogTone tone = LogTone::Plain);
// Empties the log panel (no-op while no clear sink is installed).
void setLogClearSink(std::function<void()> sink);
void clearLog();
