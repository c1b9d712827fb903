/*
 * Fits a window into the free part of its screen: fittedFrameGeometry computes the frame rectangle
 * from plain numbers, and keepOnScreen reads those numbers from a widget and applies the result.
 */
#include "foundation/screenfit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// A frame not known yet: room for a title bar and thin borders.
const QSize unknownDecoration(16, 40);

int placed(int position, int size, int start, int length)
{
    // The start is applied last, so a frame larger than the area begins at its edge: start 0,
    // length 768, size 800 and position 10 give -32, then 0.
    return std::max(start, std::min(position, start + length - size));
}

} // namespace

QRect fittedFrameGeometry(const QRect &area, const QSize &decoration, const QSize &wanted, const QPoint &frameTopLeft)
{
    const int w = std::max(1, std::min(wanted.width(), area.width() - decoration.width()));
    const int h = std::max(1, std::min(wanted.height(), area.height() - decoration.height()));
    const QSize frame(w + decoration.width(), h + decoration.height());
    return QRect(QPoint(placed(frameTopLeft.x(), frame.width(), area.x(), area.width()),
                        placed(frameTopLeft.y(), frame.height(), area.y(), area.height())),
                 frame);
}

void keepOnScreen(QWidget *window, const QSize &wanted)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QSize decoration = window->frameGeometry().size() - window->size();
    if (decoration.isNull()) decoration = unknownDecoration;
    const QRect frame =
        fittedFrameGeometry(screen->availableGeometry(), decoration, wanted, window->frameGeometry().topLeft());
    // resize() takes the size without the frame, move() the frame's corner.
    window->resize(frame.size() - decoration);
    if (frame.topLeft() != window->frameGeometry().topLeft()) window->move(frame.topLeft());
}
