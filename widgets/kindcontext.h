#pragma once
// What the kind kit's steps take from the editor around them: the canvas's
// zoom, the rectangle drawn for a new widget, the look of a widget label and
// the canvas's scratch picture and the placeholder drawn into it. The
// editor's window installs its own at start-up (mainwindow/editorstate.cpp);
// until one is installed the kit works at zoom 1 with nothing drawn. The page
// size, the next free write address and the parameter table are the
// project's and foundation's state (currentPageRecord, nextWriteAddress,
// paraModel), read directly.

#include <QImage>
#include <QRect>
#include <QString>

struct KindContext {
    // Design and canvas pixels, each side truncated toward zero.
    QRect (*toCanvas)(const QRect &design) = nullptr;
    QRect (*toDesign)(const QRect &canvas) = nullptr;
    // A design-scale picture as the canvas shows it (null when a side comes to 0).
    QImage (*pictureToCanvas)(const QImage &design) = nullptr;
    // The rectangle (canvas pixels) the designer drew for the widget being created.
    QRect (*newWidgetRect)() = nullptr;
    // The style sheet of an unselected widget label.
    QString (*normalStyle)() = nullptr;
    // The canvas's shared scratch picture (the video placeholder).
    QImage (*scratchPicture)() = nullptr;
    // The scratch picture drawn anew as the placeholder of a video that
    // names text, width x height; a copy of it (null when a side is 0 or
    // less).
    QImage (*drawScratchPicture)(int width, int height, const QString &text) = nullptr;
};

// Replaces the context (every member must be set) and returns the one before.
KindContext setKindContext(const KindContext &context);
const KindContext &kindContext();
