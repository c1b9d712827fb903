#pragma once
// Design pixels (the module's, held by every record) and canvas pixels (the
// labels on the canvas) convert here and nowhere else. Both directions cut
// toward zero: at zoom 1.5 a canvas width of 100 is 66 design pixels and a
// design width of 45 is 67 canvas pixels. The product and the quotient are
// taken exactly from the stored 32-bit float (at the stored 1.2000000477 a
// canvas 120 is design 99). Results outside the int range saturate; a factor
// that is not above 0 leaves values unchanged.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

// With zoomFactor.
int designToCanvas(int design);
int canvasToDesign(int canvas);
// Each of x, y, width and height converted on its own (the width is not the
// difference of converted edges).
QRect designToCanvas(const QRect &design);
QRect canvasToDesign(const QRect &canvas);

// With a given factor.
int designToCanvas(int design, float zoom);
int canvasToDesign(int canvas, float zoom);

// A design-scale picture as the canvas shows it: each side converted on its
// own, the aspect ratio ignored, smooth filtering. A null picture, or one
// whose side comes to 0, gives a null image.
QImage designImageToCanvas(const QImage &design);

// The zoom percent (trunc(100 x zoomFactor)) as the status bar shows it:
// "UI Page: 120%  ", or "设计界面: 120%  " in Chinese.
QString zoomStatusText();

// The global cursor position minus the canvas label's global origin: the
// canvas point the mouse handlers work with (never the event's position).
QPoint cursorOnCanvas(const QWidget *canvas);
