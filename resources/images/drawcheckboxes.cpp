// Draws the check-box pictures of the material address dialog into this
// folder. Not part of the build:
//   g++ -std=c++17 -fPIC drawcheckboxes.cpp $(pkg-config --cflags --libs Qt5Gui) -o /tmp/drawcheckboxes
//   QT_QPA_PLATFORM=offscreen /tmp/drawcheckboxes resources/images
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

void box(const QString &path, bool checked, bool hover)
{
    const int size = 26;
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor blue = hover ? QColor(64, 166, 255) : QColor(0, 144, 255);
    const QRectF frame(3.5, 3.5, 19, 19);
    if (checked) {
        p.setPen(QPen(blue.darker(115), 1.2));
        p.setBrush(blue);
    } else {
        p.setPen(QPen(hover ? blue : QColor(150, 160, 172), hover ? 1.6 : 1.2));
        p.setBrush(Qt::white);
    }
    p.drawRoundedRect(frame, 4, 4);
    if (checked) {
        QPainterPath tick;
        tick.moveTo(8, 13.5);
        tick.lineTo(11.5, 17);
        tick.lineTo(18.5, 9.5);
        p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    }
    p.end();
    img.save(path);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    box(dir + "/Checkbox_uncheck.png", false, false);
    box(dir + "/Checkbox_uncheck_hover.png", false, true);
    box(dir + "/Checkbox_check.png", true, false);
    box(dir + "/Checkbox_check_hover.png", true, true);
    return 0;
}
