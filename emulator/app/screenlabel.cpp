/*
 * Paints either a picture of its own or the work thread's screen, read at paint time.
 * showHandedScreen and setPixmap switch between the two through handed; paintHandedPart only
 * schedules a repaint, and paintEvent then fetches the pixels through readHandedScreen. Sizes and
 * rectangles handed in are in screen pixels, while Qt's widget geometry is in logical ones, so
 * each crossing applies the device pixel ratio.
 */
#include "emulator/app/screenlabel.h"

#include "emulator/engine/workthread.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

ScreenLabel::ScreenLabel(QWidget *parent) : QLabel(parent) {}

void ScreenLabel::showHandedScreen(const QSize &size, uint8_t backlight)
{
    QLabel::setPixmap(QPixmap());
    handed = true;
    handedSize = size;
    handedBacklight = backlight;
    // Rounded up so the last column fits: 321 pixels at ratio 1.25 are 256.8, so 257 logical ones.
    const qreal ratio = devicePixelRatioF();
    // The scroll area stretches the label; a larger screen scrolls.
    setMinimumSize(int(std::ceil(size.width() / ratio)), int(std::ceil(size.height() / ratio)));
    update();
}

void ScreenLabel::paintHandedPart(const QRect &rect)
{
    const qreal ratio = devicePixelRatioF();
    // Rounds outward to cover partly touched logical pixels: at ratio 2, screen pixel 5 spans 2.5
    // to 3 and repaints logical pixel 2.
    update(QRectF(rect.x() / ratio, rect.y() / ratio, rect.width() / ratio, rect.height() / ratio).toAlignedRect());
}

void ScreenLabel::setPixmap(const QPixmap &picture)
{
    handed = false;
    QLabel::setPixmap(picture);
}

void ScreenLabel::paintEvent(QPaintEvent *event)
{
    if (handed) {
        QPainter painter(this);
        const qreal ratio = devicePixelRatioF();
        // Makes one painter unit one device pixel, so the same rectangle serves as source and
        // target without scaling.
        painter.scale(1 / ratio, 1 / ratio);
        const QRect wanted =
            QRectF(QRectF(event->rect()).topLeft() * ratio, QRectF(event->rect()).size() * ratio).toAlignedRect();
        // The overlay over the composed pixels equals the overlay put into
        // the picture first: black over premultiplied pixels scales both.
        readHandedScreen([&](const QImage &screen) {
            // The label may be stretched beyond the screen, so the area to repaint can lie partly
            // or wholly outside it.
            const QRect part = wanted & screen.rect();
            if (part.isEmpty()) return;
            painter.drawImage(part.topLeft(), screen, part);
            if (handedBacklight) painter.fillRect(part, QColor(0, 0, 0, handedBacklight));
        });
        return;
    }
    const QPixmap *picture = pixmap();
    if (!picture || picture->isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(QPointF(0, 0), *picture);
}
