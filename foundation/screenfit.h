#pragma once
// Keeping top-level windows on the screen they open on, for screens smaller
// than the windows' designed size (a 1366 x 768 laptop).

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The frame rectangle of a window of the wanted size whose frame stands at
// frameTopLeft, fitted into area: the window no wider or taller than the
// area less its decoration (the frame's extra size), the frame moved inside
// the area where it would cross an edge.
QRect fittedFrameGeometry(const QRect &area, const QSize &decoration, const QSize &wanted, const QPoint &frameTopLeft);

// Gives window the wanted size, or the free area of its screen (without task
// bars) where that is smaller, and moves its frame inside that area. A
// window larger than the area thus shows its scroll bars instead of running
// off the edge. Before the window manager has framed it, a title bar's
// height is allowed for.
void keepOnScreen(QWidget *window, const QSize &wanted);
