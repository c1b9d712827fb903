#pragma once

#include <QStringList>

// Records the log panel's lines while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    QStringList lines;
};
