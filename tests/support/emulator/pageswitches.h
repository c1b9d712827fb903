#pragma once
// Host-written page switches on a running emulator window, each waited for
// until the window painted the page asked for. What counts is what the
// window painted (its backing store, or the X server's copy of it), read at
// one screen point where no widget draws.

#include <QPoint>
#include <QRgb>
#include <QtGlobal>

class MainWindow;

struct PageSwitchRun {
    int painted = 0;
    // The first switch not painted within the give-up time; -1 for none.
    int lost = -1;
    // From the hand-over of the switched frame to its paint, and from the
    // write to the paint, in ms.
    qint64 worstHandOverToPaint = 0;
    qint64 worstWriteToPaint = 0;
    double medianWriteToPaint = 0;
};

// The colour the window painted at screen pixel probe (RGB, 0 when it cannot
// be read).
QRgb paintedAt(MainWindow &window, QPoint probe);

// count switches alternately to page 1 and page 0, each written (0x7000)
// just after the page before was painted; colours[p] is page p's painted
// colour at probe. The window runs an image and shows its page 0; a switch
// not painted within giveUpMs ends the run.
PageSwitchRun hostPageSwitches(MainWindow &window, QPoint probe, const QRgb colours[2], int count, qint64 giveUpMs);
