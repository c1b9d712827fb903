// Draws the pictures of the Modbus command dialog into the given folder. Not
// part of the build; from the top folder:
//   g++ -std=c++17 -fPIC tools/drawmodbusicons.cpp $(pkg-config --cflags --libs Qt5Gui) -o /tmp/drawmodbusicons
//   QT_QPA_PLATFORM=offscreen /tmp/drawmodbusicons exports/images
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor ink(0x2f, 0x6f, 0xb8);
const QColor paper(0xff, 0xff, 0xff);
const QColor shade(0xd8, 0xe6, 0xf5);
const QColor grey(0x9a, 0x9a, 0x9a);

QImage canvas()
{
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

void begin(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
}

// An open tray with an arrow dropping into it.
QImage input()
{
    QImage image = canvas();
    QPainter p(&image);
    begin(p);
    p.setPen(QPen(ink, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(shade);
    QPainterPath tray;
    tray.moveTo(5, 28);
    tray.lineTo(5, 42);
    tray.lineTo(43, 42);
    tray.lineTo(43, 28);
    p.drawPath(tray);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(24, 5), QPointF(24, 31));
    QPainterPath head;
    head.moveTo(14, 22);
    head.lineTo(24, 32);
    head.lineTo(34, 22);
    p.drawPath(head);
    return image;
}

// A diskette: body, label window and shutter.
QImage save()
{
    QImage image = canvas();
    QPainter p(&image);
    begin(p);
    QPainterPath body;
    body.moveTo(6, 6);
    body.lineTo(36, 6);
    body.lineTo(42, 12);
    body.lineTo(42, 42);
    body.lineTo(6, 42);
    body.closeSubpath();
    p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(shade);
    p.drawPath(body);
    p.setPen(QPen(ink, 2.5));
    p.setBrush(paper);
    p.drawRect(QRectF(13, 7.5, 20, 11));
    p.setBrush(ink);
    p.drawRect(QRectF(26, 9.5, 4, 7));
    p.setBrush(paper);
    p.drawRoundedRect(QRectF(11, 26, 26, 14), 2, 2);
    p.setPen(QPen(shade.darker(130), 2));
    p.drawLine(QPointF(15, 31), QPointF(33, 31));
    p.drawLine(QPointF(15, 35.5), QPointF(33, 35.5));
    return image;
}

// The Select box: a round point, empty or ticked.
QImage point(bool checked)
{
    QImage image = canvas();
    QPainter p(&image);
    begin(p);
    const QRectF ring(4, 4, 40, 40);
    if (!checked) {
        p.setPen(QPen(grey, 3.5));
        p.setBrush(paper);
        p.drawEllipse(ring);
        return image;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QRectF(2.25, 2.25, 43.5, 43.5));
    p.setPen(QPen(paper, 5.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath tick;
    tick.moveTo(14, 25);
    tick.lineTo(21, 32);
    tick.lineTo(34, 17);
    p.drawPath(tick);
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) return 2;
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool ok = input().save(out.filePath("Input.png"));
    ok = save().save(out.filePath("save.png")) && ok;
    ok = point(false).save(out.filePath("Checkbox_point_uncheck.png")) && ok;
    ok = point(true).save(out.filePath("Checkbox_point_check.png")) && ok;
    return ok ? 0 : 1;
}
