// Draws the import and export pictures of the language text editor into this
// folder. Not part of the build:
//   g++ -std=c++17 -fPIC drawtableicons.cpp $(pkg-config --cflags --libs Qt5Gui) -o /tmp/drawtableicons
//   QT_QPA_PLATFORM=offscreen /tmp/drawtableicons resources/images
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor ink(40, 110, 190);

// A sheet with its corner folded, and an arrow into it (import) or a disk
// (export).
void sheet(QPainter &p)
{
    QPainterPath page;
    page.moveTo(10, 4);
    page.lineTo(30, 4);
    page.lineTo(40, 14);
    page.lineTo(40, 44);
    page.lineTo(10, 44);
    page.closeSubpath();
    p.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.drawLine(QPointF(30, 4), QPointF(30, 14));
    p.drawLine(QPointF(30, 14), QPointF(40, 14));
}

void save(const QString &path, bool import)
{
    QImage img(48, 48, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (import) {
        sheet(p);
        p.setPen(QPen(ink, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(2, 28), QPointF(24, 28));
        p.drawLine(QPointF(16, 20), QPointF(24, 28));
        p.drawLine(QPointF(16, 36), QPointF(24, 28));
    } else {
        p.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::white);
        QPainterPath disk;
        disk.moveTo(6, 6);
        disk.lineTo(36, 6);
        disk.lineTo(42, 12);
        disk.lineTo(42, 42);
        disk.lineTo(6, 42);
        disk.closeSubpath();
        p.drawPath(disk);
        p.setBrush(ink);
        p.drawRect(QRectF(14, 6, 18, 11));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(13, 26, 22, 16));
    }
    p.end();
    img.save(path);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    save(dir + "/Input.png", true);
    save(dir + "/save.png", false);
    return 0;
}
