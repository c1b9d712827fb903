#pragma once

#include <QStringList>

// Records the log panel's lines while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    // How many lines hold the text.
    int count(const QString &text) const;
    QStringList lines;
    // The lines written as problems (red in the panel), also in lines.
    QStringList problemLines;
};
