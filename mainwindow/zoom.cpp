/*
 * Converts lengths, rectangles and pictures between design and canvas scale. The overloads without
 * a factor read the shared zoomFactor at each call, so results kept from before a zoom change no
 * longer match.
 */
#include "mainwindow/zoom.h"

#include "mainwindow/editorstate.h"

#include <QCursor>
#include <QWidget>
#include <climits>
#include <cmath>

namespace {

int saturated(double value)
{
    // An infinite factor times 0 gives NaN. The limits below are tested before the cast because
    // casting a double outside the int range is undefined.
    if (std::isnan(value)) return 0;
    if (value >= double(INT_MAX)) return INT_MAX;
    if (value <= double(INT_MIN)) return INT_MIN;
    return static_cast<int>(value); // cuts toward zero
}

} // namespace

int designToCanvas(int design, float zoom)
{
    // Written as a negation so that a NaN factor also returns the value unchanged.
    if (!(zoom > 0.0f)) return design;
    return saturated(double(design) * double(zoom));
}

// Not an exact inverse, as both directions cut: at zoom 1.5 design 45 becomes canvas 67, which
// comes back as 44.
int canvasToDesign(int canvas, float zoom)
{
    if (!(zoom > 0.0f)) return canvas;
    return saturated(double(canvas) / double(zoom));
}

int designToCanvas(int design)
{
    return designToCanvas(design, zoomFactor);
}

int canvasToDesign(int canvas)
{
    return canvasToDesign(canvas, zoomFactor);
}

QRect designToCanvas(const QRect &design)
{
    return QRect(designToCanvas(design.x()), designToCanvas(design.y()), designToCanvas(design.width()),
                 designToCanvas(design.height()));
}

QRect canvasToDesign(const QRect &canvas)
{
    return QRect(canvasToDesign(canvas.x()), canvasToDesign(canvas.y()), canvasToDesign(canvas.width()),
                 canvasToDesign(canvas.height()));
}

QImage designImageToCanvas(const QImage &design)
{
    if (design.isNull()) return QImage();
    const int w = designToCanvas(design.width());
    const int h = designToCanvas(design.height());
    if (w <= 0 || h <= 0) return QImage();
    return design.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QPoint cursorOnCanvas(const QWidget *canvas)
{
    return QCursor::pos() - canvas->mapToGlobal(QPoint(0, 0));
}
