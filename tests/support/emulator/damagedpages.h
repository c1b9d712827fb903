#pragma once
// The page lists the engine's robustness tests damage: two pages with a
// record of every display, touch and vice kind, parameter blocks and two
// languages on a 96 x 64 screen, and the run that walks them through page
// entry, passes with touches and ticks, both refreshes, a language change,
// the vice operations and a page switch.

#include <QByteArray>
#include <QPair>
#include <QVector>
#include <cstdint>

class WorkThread;

struct PageListsSample {
    QByteArray image;
    // Image offset and size of every display record of page 0, in list order.
    struct Span {
        int offset = 0;
        int size = 0;
        QByteArray record; // its bytes
    };
    QVector<Span> displayRecords;
    // Word addresses of the parameter blocks, and their sizes in bytes.
    QVector<QPair<uint16_t, int>> blocks;
};
PageListsSample pageListsSample();
// The sample's pictures, blocks and languages with page 0 showing display
// alone (no touch or vice records) and page 1 empty.
QByteArray pageListsImageOf(const QByteArray &display);

// The whole run over the image the engine has loaded (nothing for a screen
// past 1024 pixels, or when the work thread cannot start).
void runPages(WorkThread &thread);
