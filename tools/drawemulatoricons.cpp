// Draws the pictures of the emulator's forms into the given folder. Not part
// of the build; from the top folder:
//   g++ -std=c++17 -fPIC tools/drawemulatoricons.cpp $(pkg-config --cflags --libs Qt5Gui) -o /tmp/drawemuicons
//   QT_QPA_PLATFORM=offscreen /tmp/drawemuicons emulator/app/icons
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

// Paints small icons with QPainter and writes them as PNG files into one folder. main puts the
// folder into outDir and creates it, then hands save a name, a size in pixels and a drawing
// function. save owns the image and the painter, so a drawing function only picks pens and brushes
// and works in pixel coordinates of that size. outDir must be set before the first save, which
// builds its path from it.
QString outDir;
const QColor ink(40, 40, 48);
const QColor blue(52, 120, 196);
const QColor green(38, 150, 120);

void save(const QString &name, int size, const std::function<void(QPainter &)> &draw)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; the fill gives the shapes a transparent surround.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    // Painting has to end before the image is written. The format follows from the suffix of the
    // name, as none is passed.
    p.end();
    img.save(outDir + "/" + name);
}

void magnifier(QPainter &p, bool plus)
{
    p.setPen(QPen(ink, 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(QColor(230, 240, 250));
    p.drawEllipse(QPointF(20, 20), 13, 13);
    // The handle starts about 14.1 from the centre of the lens, just past its radius of 13, so it
    // joins the 4 wide outline without entering the glass.
    p.drawLine(QPointF(30, 30), QPointF(43, 43));
    p.setPen(QPen(blue, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(13, 20), QPointF(27, 20));
    if (plus) p.drawLine(QPointF(20, 13), QPointF(20, 27));
}

void checkbox(QPainter &p, bool checked, bool hover)
{
    // Hovering shows in the border of an empty box, but as a lighter fill in a checked one.
    p.setPen(QPen(hover ? blue : QColor(120, 130, 140), 2));
    p.setBrush(checked ? (hover ? blue.lighter(115) : blue) : Qt::white);
    p.drawRoundedRect(QRectF(3, 3, 20, 20), 4, 4);
    if (!checked) return;
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(7.5, 13.5);
    tick.lineTo(11.5, 17.5);
    tick.lineTo(18.5, 8.5);
    // drawPath fills open paths too, so the brush is cleared to leave just the stroke.
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

} // namespace

int main(int argc, char **argv)
{
    // Text needs a living QGuiApplication for its fonts, and org6.png draws some.
    QGuiApplication app(argc, argv);
    outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(outDir);
    save("Input.png", 48, [](QPainter &p) {
        p.setPen(QPen(ink, 3));
        p.setBrush(QColor(250, 214, 120));
        p.drawRoundedRect(QRectF(5, 14, 38, 28), 3, 3);
        p.setPen(QPen(green, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(24, 4), QPointF(24, 30));
        p.drawLine(QPointF(16, 22), QPointF(24, 30));
        p.drawLine(QPointF(32, 22), QPointF(24, 30));
    });
    save("Info.png", 48, [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawEllipse(QPointF(24, 24), 20, 20);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(24, 14), 3.5, 3.5);
        p.drawRoundedRect(QRectF(20.5, 20, 7, 18), 2, 2);
    });
    save("Zommin.png", 48, [](QPainter &p) { magnifier(p, true); });
    save("Zommout.png", 48, [](QPainter &p) { magnifier(p, false); });
    save("org6.png", 48, [](QPainter &p) {
        p.setPen(QPen(ink, 3));
        p.setBrush(QColor(230, 240, 250));
        p.drawRect(QRectF(6, 10, 36, 28));
        QFont f("DejaVu Sans", 11, QFont::Bold);
        p.setFont(f);
        p.setPen(blue);
        p.drawText(QRectF(6, 10, 36, 28), Qt::AlignCenter, "1:1");
    });
    // The variable table's read and write buttons: an eye over a page, a pen.
    save("read.png", 24, [](QPainter &p) {
        p.setPen(QPen(ink, 1.6));
        p.setBrush(QColor(230, 240, 250));
        QPainterPath eye;
        eye.moveTo(2, 12);
        // A quadratic curve gets only halfway to its control point: from y 12 towards 2 it peaks
        // at 7, and the lower lid reaches 17. The pupil, 7.8 to 16.2, fits between them.
        eye.quadTo(12, 2, 22, 12);
        eye.quadTo(12, 22, 2, 12);
        p.drawPath(eye);
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawEllipse(QPointF(12, 12), 4.2, 4.2);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(13.3, 10.7), 1.3, 1.3);
    });
    save("write.png", 24, [](QPainter &p) {
        p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(250, 214, 120));
        QPolygonF pen;
        pen << QPointF(16, 3) << QPointF(21, 8) << QPointF(9, 20) << QPointF(3, 21) << QPointF(4, 15);
        p.drawPolygon(pen);
        // Runs parallel to the pen's upper edge, moved 2.5 left and 2.5 down, to set off the end
        // piece.
        p.drawLine(QPointF(13.5, 5.5), QPointF(18.5, 10.5));
        p.setPen(QPen(green, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 21.5), QPointF(21, 21.5));
    });
    save("ComboBox-downArrow.png", 10, [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 96, 104));
        p.drawPolygon(QPolygonF() << QPointF(1, 3) << QPointF(9, 3) << QPointF(5, 8));
    });
    save("Checkbox_uncheck.png", 26, [](QPainter &p) { checkbox(p, false, false); });
    save("Checkbox_uncheck_hover.png", 26, [](QPainter &p) { checkbox(p, false, true); });
    save("Checkbox_check.png", 26, [](QPainter &p) { checkbox(p, true, false); });
    save("Checkbox_check_hover.png", 26, [](QPainter &p) { checkbox(p, true, true); });
    return 0;
}
