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
