#pragma once
// The log panel as the editor's code sees it. The main window installs a sink
// that appends to its text edit; tests install one that records the lines.

#include <QPair>
#include <QString>
#include <QVector>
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

// While a LogHold lives, appended lines wait in it and reach the sink, in
// their order, when it is released (at the latest when it ends); insert()
// puts a line among them. A page switch logs what its background, decoded
// beside the load, gave in the place the line would have had. Nothing is
// held while no sink is installed.
class LogHold {
public:
    LogHold();
    ~LogHold();
    LogHold(const LogHold &) = delete;
    LogHold &operator=(const LogHold &) = delete;
    // The lines held so far.
    int count() const;
    // Them, with their tones, taken out: they no longer reach the sink.
    QVector<QPair<QString, LogTone>> take();
    // line before the held line at (count() for after the last).
    void insert(int at, const QString &line, LogTone tone = LogTone::Plain);
    // The held lines to the sink; later lines go there straight.
    void release();

private:
    struct Line {
        QString text;
        LogTone tone;
    };
    LogSink sink;
    QVector<Line> lines;
    bool holding = false;
};
