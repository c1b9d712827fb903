#include "emulator/app/screenlabel.h"

#include <QPainter>

ScreenLabel::ScreenLabel(QWidget *parent) : QLabel(parent) {}

void ScreenLabel::paintEvent(QPaintEvent *event)
{
    const QPixmap *picture = pixmap();
    if (!picture || picture->isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(QPointF(0, 0), *picture);
}

bool ScreenLabel::replacePart(const QImage &screen, const QRect &rect, uint8_t backlight)
{
    const QPixmap *shown = pixmap();
    if (!shown || shown->isNull() || shown->size() != screen.size() || !screen.rect().contains(rect)) return false;
    if (screen.format() != QImage::Format_ARGB32_Premultiplied || shown->devicePixelRatio() != devicePixelRatioF())
        return false;
    // An opaque picture (the usual one) holds no alpha: a part with
    // translucent pixels needs a new picture.
    if (!shown->hasAlphaChannel())
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            const QRgb *row = reinterpret_cast<const QRgb *>(screen.constScanLine(y));
            QRgb all = ~QRgb(0);
            for (int x = rect.left(); x <= rect.right(); ++x) all &= row[x];
            if (qAlpha(all) != 255) return false;
        }
    // The label's own picture, its only holder, drawn into in place in its
    // own pixels.
    QPixmap &picture = const_cast<QPixmap &>(*shown);
    const qreal ratio = picture.devicePixelRatio();
    picture.setDevicePixelRatio(1.0);
    {
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(rect.topLeft(), screen, rect);
        if (backlight) {
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.fillRect(rect, QColor(0, 0, 0, backlight));
        }
    }
    picture.setDevicePixelRatio(ratio);
    update(QRectF(rect.x() / ratio, rect.y() / ratio, rect.width() / ratio, rect.height() / ratio).toAlignedRect());
    return true;
}
