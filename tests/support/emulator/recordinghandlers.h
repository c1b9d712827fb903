#pragma once
// Recording entries for the engine's handler tables: every display kind's
// set-up and vice handler, the icon drawer, the kinds' drawing steps
// (slider, slmenu, rtouch, uitimer), their refresh steps (button, batVar,
// gif), the music request, the encoder's set-up, the timers' carry-over and
// the loop steps log their calls (and run an optional action), so tests see
// what the engine called, in which order and with what.

#include "emulator/engine/workthread.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

struct HandlerCall {
    QString name;      // "setup label", "vice icon", "drawIcon", "sliderDraw", "buttonTouchHandler", ...
    uint16_t code = 0; // display or vice kind code
    uint8_t useBlock = 0;
    QByteArray record;   // the record's first 16 bytes
    QVector<int> args;   // further arguments (x, y, w, h; index, angle; page, index; ...)
    int numberIndex = 0; // runtime counters at the time of the call
    int pngNumberIndex = 0;
    int textrollCount = 0;
    int iconPass = 0;
};

extern QVector<HandlerCall> handlerCalls;
// Runs with every recorded call, after it is logged (tests draw or set state).
extern std::function<void(const HandlerCall &)> handlerAction;

// Restores the defaults, then installs recording entries everywhere and
// empties the log.
void installRecordingHandlers();
QStringList handlerCallNames();
int countCalls(const QString &name);
QVector<HandlerCall> callsNamed(const QString &name);

// A window that logs the work thread's callbacks.
class RecordingWindow : public community {
public:
    QStringList calls;
    QVector<int> volumes;
    void showScreen() override { calls << QStringLiteral("showScreen"); }
    void setVolume(int volume) override
    {
        calls << QStringLiteral("setVolume");
        volumes << volume;
    }
    void stopMusic() override { calls << QStringLiteral("stopMusic"); }
    void Close_Video() override { calls << QStringLiteral("Close_Video"); }
    void Close_Camera() override { calls << QStringLiteral("Close_Camera"); }
};

// installRecordingHandlers, but every loop step, kind drawing step and
// refresh step the runtime registers stays the runtime's: the display
// handlers and drawIcon record while the touch kinds run.
void installRecordingDisplayHandlers();
