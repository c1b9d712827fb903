// Draws the pictures of the About box and of the control-mode list dialog
// into the given folder. Not part of the build; from the top folder:
//   g++ -std=c++17 -fPIC tools/drawdialogicons.cpp $(pkg-config --cflags --libs Qt5Gui) -o /tmp/drawdialogicons
//   QT_QPA_PLATFORM=offscreen /tmp/drawdialogicons resources/images
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

// Set once in main() before the first save(), which reads it.
QString outDir;

const QColor deepBlue(24, 60, 110);
const QColor sea(30, 130, 150);
const QColor accent(240, 140, 30);

// Runs draw on a see-through picture of w x h and writes it as name into outDir. What draw leaves
// unpainted stays transparent, such as the corners outside the logo's rounded square.
void save(const QString &name, int w, int h, const std::function<void(QPainter &)> &draw)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    draw(p);
    // The painter must let go of the image before it is written.
    p.end();
    img.save(outDir + "/" + name);
}

void text(QPainter &p, const QRectF &r, const QString &t, int px, const QColor &c, bool bold, int flags)
{
    QFont f("DejaVu Sans");
    // Pixels, not points, so that the text keeps its size whatever the screen's resolution.
    f.setPixelSize(px);
    f.setBold(bold);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, flags, t);
}

// A small display module: a frame with a slider, a button and a gauge.
void module(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(QColor(255, 255, 255, 220), 3));
    p.setBrush(QColor(255, 255, 255, 28));
    p.drawRoundedRect(r, 10, 10);
    const qreal x = r.x(), y = r.y(), w = r.width(), h = r.height();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 190));
    // Places follow the size of r, while the line's thickness, the knob's radius and the gauge's
    // do not. For the About box (176 x 130 at y 40) the line lies at 40 + 93.6 = 133.6 and is 96.8
    // long.
    p.drawRoundedRect(QRectF(x + 16, y + h * 0.72, w * 0.55, 8), 4, 4);
    p.setBrush(accent);
    p.drawEllipse(QPointF(x + 16 + w * 0.35, y + h * 0.72 + 4), 9, 9);
    p.drawRoundedRect(QRectF(x + 16, y + 18, w * 0.34, h * 0.22), 6, 6);
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(Qt::NoBrush);
    const QPointF centre(x + w * 0.76, y + h * 0.38);
    // Qt counts arcs in sixteenths of a degree, counterclockwise from three o'clock. From 200
    // degrees a span of -220 runs clockwise over the top to -20, leaving the gauge open below.
    p.drawArc(QRectF(centre.x() - 26, centre.y() - 26, 52, 52), 200 * 16, -220 * 16);
    p.drawLine(centre, centre + QPointF(14, -14));
}

} // namespace

int main(int argc, char **argv)
{
    // Must exist before any text is drawn, as fonts need it. It also takes Qt's own options out of
    // argc, so the check below counts what is left.
    QGuiApplication app(argc, argv);
    if (argc < 2) return 1;
    outDir = QString::fromLocal8Bit(argv[1]);

    // The About box's picture, 568 x 250.
    save("About.png", 568, 250, [](QPainter &p) {
        QLinearGradient g(0, 0, 568, 250);
        g.setColorAt(0, deepBlue);
        g.setColorAt(1, sea);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRect(0, 0, 568, 250);
        module(p, QRectF(356, 40, 176, 130));
        text(p, QRectF(36, 42, 300, 60), "Plantor", 50, Qt::white, true, Qt::AlignLeft | Qt::AlignVCenter);
        text(p, QRectF(38, 104, 300, 26), "UI page editor  V1.10", 17, QColor(220, 235, 250), false,
             Qt::AlignLeft | Qt::AlignVCenter);
        text(p, QRectF(38, 134, 300, 22), "Pages, widgets and the flash image", 13, QColor(200, 222, 240), false,
             Qt::AlignLeft | Qt::AlignVCenter);
        p.setPen(QPen(QColor(255, 255, 255, 70), 1));
        // Ends at 532, the right edge of the module (356 + 176), and so keeps 36 pixels free on
        // both sides.
        p.drawLine(QPointF(36, 200), QPointF(532, 200));
        text(p, QRectF(36, 206, 496, 30), "Serivox tools  -  Plantor, Tervain and Mimaro", 12, QColor(200, 222, 240),
             false, Qt::AlignLeft | Qt::AlignVCenter);
    });

    // The older edition's logo, 96 x 96.
    save("logo.png", 96, 96, [](QPainter &p) {
        QLinearGradient g(0, 0, 96, 96);
        g.setColorAt(0, deepBlue);
        g.setColorAt(1, sea);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(4, 4, 88, 88), 16, 16);
        module(p, QRectF(16, 20, 64, 48));
        // Starts at y 68, where the module ends (20 + 48).
        text(p, QRectF(4, 68, 88, 22), "Tervain", 15, Qt::white, true, Qt::AlignCenter);
    });

    // The mode chooser's arrow, 21 x 11.
    save("ComboBox-downArrow.png", 21, 11, [](QPainter &p) {
        QPainterPath path;
        path.moveTo(3, 2);
        path.lineTo(18, 2);
        // The tip lies midway between 3 and 18, so the triangle is even and points down.
        path.lineTo(10.5, 9.5);
        path.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 96, 110));
        p.drawPath(path);
    });

    // The list's scroll bar arrows, 10 x 6.
    const auto chevron = [](bool down) {
        // Captures down by value: the returned function runs inside save(), when chevron's own
        // call has ended and its parameter is gone.
        return [down](QPainter &p) {
            p.setPen(QPen(QColor(120, 120, 130), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            if (down) {
                p.drawLine(QPointF(1.5, 1.5), QPointF(5, 4.5));
                p.drawLine(QPointF(5, 4.5), QPointF(8.5, 1.5));
            } else {
                // The down arrow mirrored about y 3, the middle of the 6 pixel height: 1.5 and 4.5
                // change places.
                p.drawLine(QPointF(1.5, 4.5), QPointF(5, 1.5));
                p.drawLine(QPointF(5, 1.5), QPointF(8.5, 4.5));
            }
        };
    };
    save("down.png", 10, 6, chevron(true));
    save("up.png", 10, 6, chevron(false));
    return 0;
}
