// Draws the pictures of the main form into the given folder. Not part of the
// build; from the top folder:
//   g++ -std=c++17 -fPIC tools/drawicons.cpp $(pkg-config --cflags --libs Qt5Gui) -o /tmp/drawicons
//   QT_QPA_PLATFORM=offscreen /tmp/drawicons mainwindow/icons
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <functional>

namespace {

// Paints the icons and the splash picture with QPainter and writes each as a file below outDir,
// which main sets before anything is drawn. All pictures pass through save, which prepares a
// transparent image and lends its painter to a drawing function. palette puts a coloured tile
// under the drawing first, so its callers only add the symbol. The shape helpers paint with the
// painter they are given and leave their pen, brush or font behind, so code that follows a helper
// sets its own again.
QString outDir;

// palette picks one of these two as the base colour, and tile derives the lighter top and the
// darker border from it. Changing one recolours its whole group of icons.
const QColor touchTile(52, 120, 196);
const QColor displayTile(38, 150, 120);
const QColor ink(40, 40, 48);
const QColor accent(240, 140, 30);

// Width and height are separate because not all pictures are square: Label2.png is 36 by 44 and
// the splash picture 480 by 270. draw runs before save returns, so lambdas may capture the
// caller's locals by reference.
void save(const QString &name, int w, int h, const std::function<void(QPainter &)> &draw)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // The pixels of a new QImage are undefined; without this, whatever a drawing leaves uncovered
    // would show garbage.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    draw(p);
    // The painter must finish with the image before the image is written.
    p.end();
    img.save(outDir + "/" + name);
}

void tile(QPainter &p, const QColor &c)
{
    // Both ends share x 0, so the colour changes only from top to bottom, over the full 48 pixels
    // of a palette icon. Icons of another size can't use this function as it stands.
    QLinearGradient g(0, 0, 0, 48);
    g.setColorAt(0, c.lighter(125));
    g.setColorAt(1, c);
    p.setPen(QPen(c.darker(130), 1.5));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(2.5, 2.5, 43, 43), 8, 8);
}

// Centres t in r, both ways. The size is in pixels rather than points, so it doesn't depend on the
// resolution of the image. The painter keeps the new font and the pen colour c afterwards; a
// caller that goes on with lines has to set its pen again.
void text(QPainter &p, const QRectF &r, const QString &t, int px, const QColor &c = Qt::white, bool bold = true,
          const QString &family = "DejaVu Sans")
{
    QFont f(family);
    f.setPixelSize(px);
    f.setBold(bold);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, t);
}

void palette(const QString &name, bool touch, const std::function<void(QPainter &)> &draw)
{
    save(name, 48, 48, [&](QPainter &p) {
        // The tile has to come first, since it would cover the symbol. It leaves a gradient brush
        // and a dark pen set, so draw must choose its own.
        tile(p, touch ? touchTile : displayTile);
        draw(p);
    });
}

// Round caps and joins suit the thin symbols, and they also make drawPoint leave a round dot as
// wide as the pen, which keyboard uses for its keys.
QPen white(qreal w)
{
    return QPen(Qt::white, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The family is a parameter because the label may be a Chinese character, which needs a font that
// has it.
void keyboard(QPainter &p, const QString &label, const QString &family)
{
    p.setPen(white(1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(8, 20, 32, 18), 3, 3);
    // Dots at x 12, 18, 24, 30 and 36, evenly placed around the middle of the frame, which spans 8
    // to 40.
    for (int i = 0; i < 5; ++i) p.drawPoint(QPointF(12 + i * 6, 25));
    for (int i = 0; i < 5; ++i) p.drawPoint(QPointF(12 + i * 6, 30));
    p.drawLine(QPointF(15, 34), QPointF(33, 34));
    text(p, QRectF(8, 4, 32, 16), label, 13, Qt::white, true, family);
}

// Alignment: bars against a guide line.
void alignIcon(const QString &name, bool vertical, bool far)
{
    save(name, 48, 48, [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 130, 200));
        if (!vertical) {
            // x is the guide line, and the bars grow away from it. With far it is 40 and the bars
            // span 14 to 40 and 22 to 40; otherwise it is 8 and they span 8 to 34 and 8 to 26.
            const qreal x = far ? 40 : 8;
            p.drawRect(far ? QRectF(x - 26, 10, 26, 10) : QRectF(x, 10, 26, 10));
            p.setBrush(QColor(120, 170, 225));
            p.drawRect(far ? QRectF(x - 18, 26, 18, 10) : QRectF(x, 26, 18, 10));
            // The line is drawn after the bars so that it lies over the edges that touch it.
            p.setPen(QPen(ink, 3));
            p.drawLine(QPointF(x, 4), QPointF(x, 44));
        } else {
            // The same layout with the axes swapped. As y grows downwards, far means the bottom
            // edge here.
            const qreal y = far ? 40 : 8;
            p.drawRect(far ? QRectF(10, y - 26, 10, 26) : QRectF(10, y, 10, 26));
            p.setBrush(QColor(120, 170, 225));
            p.drawRect(far ? QRectF(26, y - 18, 10, 18) : QRectF(26, y, 10, 18));
            p.setPen(QPen(ink, 3));
            p.drawLine(QPointF(4, y), QPointF(44, y));
        }
    });
}

// Draws a filled triangle whose tip lies exactly on the given point. The angle is the direction it
// points in, with y downwards: 0 is right, 90 down, 180 left and -90 up. It uses the current pen
// and brush, so callers drop the pen first; an outline would push the head past its tip.
void arrowHead(QPainter &p, QPointF tip, qreal angleDeg, qreal size)
{
    const qreal a = qDegreesToRadians(angleDeg);
    QPolygonF head;
    // The two rear corners lie size behind the tip, turned 0.5 radians (about 29 degrees) to
    // either side. For tip (38, 38), angle 90 and size 7 they are near (34.6, 31.9) and (41.4,
    // 31.9), above the tip, so the head points down.
    head << tip << tip - QPointF(size * qCos(a - 0.5), size * qSin(a - 0.5))
         << tip - QPointF(size * qCos(a + 0.5), size * qSin(a + 0.5));
    p.drawPolygon(head);
}

void magnifier(QPainter &p, bool plus)
{
    p.setPen(QPen(ink, 3.5));
    p.setBrush(QColor(220, 235, 250));
    p.drawEllipse(QPointF(20, 20), 13, 13);
    p.setPen(QPen(ink, 6, Qt::SolidLine, Qt::RoundCap));
    // Starts about 14.1 from the centre of the lens, whose radius is 13, so the thick handle meets
    // the rim and stays out of the glass.
    p.drawLine(QPointF(30, 30), QPointF(42, 42));
    p.setPen(QPen(QColor(40, 110, 190), 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(13, 20), QPointF(27, 20));
    if (plus) p.drawLine(QPointF(20, 13), QPointF(20, 27));
}

// The fill is opaque in its callers, so a later page hides the part of an earlier one that it
// overlaps. That makes the order of calls the stacking order.
void page(QPainter &p, const QRectF &r, const QColor &fill)
{
    p.setPen(QPen(ink, 2));
    p.setBrush(fill);
    p.drawRect(r);
}

void curvedArrow(QPainter &p, bool back)
{
    QPainterPath path;
    if (back) {
        path.moveTo(38, 36);
        // The last control point sets the direction in which the curve ends: from (22, 10) to (12,
        // 20) is left and down, 135 degrees. The head below uses that angle and puts its tip 5
        // further on in both x and y. Moving these points means adapting the head too. The other
        // branch ends at 45 degrees in the same way.
        path.cubicTo(40, 16, 22, 10, 12, 20);
    } else {
        path.moveTo(10, 36);
        path.cubicTo(8, 16, 26, 10, 36, 20);
    }
    p.setPen(QPen(QColor(40, 110, 190), 5, Qt::SolidLine, Qt::RoundCap));
    // Without this, drawPath would fill the area between the curve and its chord.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 110, 190));
    arrowHead(p, back ? QPointF(7, 25) : QPointF(41, 25), back ? 135 : 45, 13);
}

void padlock(QPainter &p, bool open)
{
    p.setPen(QPen(ink, 4));
    p.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree, so 180 * 16 from 0 is the upper half of the
    // ellipse. It ends at mid height, y 17, where the legs below carry on. The open shackle sits 7
    // further right and gets only its right leg.
    if (open) p.drawArc(QRectF(22, 6, 18, 22), 0, 180 * 16);
    else p.drawArc(QRectF(15, 6, 18, 22), 0, 180 * 16);
    if (open) p.drawLine(QPointF(40, 17), QPointF(40, 22));
    else {
        p.drawLine(QPointF(15, 17), QPointF(15, 22));
        p.drawLine(QPointF(33, 17), QPointF(33, 22));
    }
    p.setPen(QPen(QColor(150, 100, 20), 1.5));
    p.setBrush(open ? QColor(120, 200, 120) : QColor(240, 190, 60));
    // The body starts at y 21 and the legs run to 22, so drawing it after them hides their ends.
    p.drawRoundedRect(QRectF(9, 21, 30, 22), 3, 3);
    p.setBrush(ink);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(24, 30), 3, 3);
    p.drawRect(QRectF(22.5, 30, 3, 8));
}

} // namespace

int main(int argc, char **argv)
{
    // Must exist before text is drawn, as Qt's font handling depends on it.
    QGuiApplication app(argc, argv);
    // Without an argument the pictures go to the current folder. A given folder has to exist
    // already, because nothing here creates it.
    outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();

    // Widget palette: touch kinds on blue, display kinds on green.
    palette("button.png", true, [](QPainter &p) {
        p.setPen(white(2));
        p.setBrush(QColor(255, 255, 255, 60));
        p.drawRoundedRect(QRectF(8, 15, 32, 18), 6, 6);
        text(p, QRectF(8, 15, 32, 18), "OK", 12);
    });
    palette("SlideMenu.png", true, [](QPainter &p) {
        p.setPen(white(2));
        for (int i = 0; i < 3; ++i) p.drawLine(QPointF(10, 14 + i * 10), QPointF(30, 14 + i * 10));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        arrowHead(p, QPointF(38, 10), -90, 7);
        arrowHead(p, QPointF(38, 38), 90, 7);
        p.setPen(white(2));
        // The shaft stops 2 short of both tips; its round caps add 1, so they stay inside the
        // arrow heads.
        p.drawLine(QPointF(38, 12), QPointF(38, 36));
    });
    palette("box.png", true, [](QPainter &p) {
        p.setPen(white(2));
        p.setBrush(QColor(255, 255, 255, 50));
        p.drawRect(QRectF(9, 11, 30, 26));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 11, 30, 6));
        // The cross lies on the white title strip, so it takes the colour of the tile to be
        // visible.
        p.setPen(QPen(touchTile, 1.5));
        p.drawLine(QPointF(33, 12.5), QPointF(36, 15.5));
        p.drawLine(QPointF(36, 12.5), QPointF(33, 15.5));
    });
    palette("VarAdj.png", true, [](QPainter &p) { text(p, QRectF(4, 6, 40, 36), "+/-", 17); });
    palette("BatVarAdj.png", true, [](QPainter &p) {
        text(p, QRectF(4, 4, 26, 22), "+", 18);
        text(p, QRectF(18, 14, 26, 22), "+", 18);
        text(p, QRectF(8, 22, 32, 20), "x3", 11);
    });
    palette("RTouch.png", true, [](QPainter &p) {
        p.setPen(white(4));
        p.setBrush(Qt::NoBrush);
        // Starts at 30 degrees and runs 300 counter-clockwise, which leaves a gap of 60 degrees on
        // the right.
        p.drawArc(QRectF(10, 10, 28, 28), 30 * 16, 300 * 16);
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        // Puts the knob on the start of the arc, radius 14 around (24, 24). The sine is subtracted
        // because arc angles run counter-clockwise while y grows downwards; the result is about
        // (36.1, 17).
        p.drawEllipse(QPointF(24 + 14 * qCos(qDegreesToRadians(30.0)), 24 - 14 * qSin(qDegreesToRadians(30.0))), 4, 4);
    });
    palette("Slider.png", true, [](QPainter &p) {
        p.setPen(white(3));
        p.drawLine(QPointF(9, 24), QPointF(39, 24));
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(24, 15, 8, 18), 2, 2);
    });
    palette("Keypad.png", true, [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // Keys of 7 at steps of 9.5 leave gaps of 2.5 and span 11 to 37, which centres the grid on
        // 24.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) p.drawRoundedRect(QRectF(11 + c * 9.5, 11 + r * 9.5, 7, 7), 1.5, 1.5);
    });
    palette("EnKeyB.png", true, [](QPainter &p) { keyboard(p, "ABC", "DejaVu Sans"); });
    palette("gbk.png", true, [](QPainter &p) { keyboard(p, QString::fromUtf8("中"), "WenQuanYi Micro Hei"); });
    palette("KBK.png", true, [](QPainter &p) {
        p.setPen(white(2));
        p.setBrush(QColor(255, 255, 255, 50));
        p.drawRoundedRect(QRectF(12, 12, 24, 24), 4, 4);
        text(p, QRectF(12, 12, 24, 24), "K", 15);
    });
    palette("Label.png", false, [](QPainter &p) { text(p, QRectF(4, 8, 40, 32), "Abc", 15); });
    // Not a palette call, because tile only fits 48 by 48. The background is repeated here in the
    // smaller size, with a flat fill.
    save("Label2.png", 36, 44, [](QPainter &p) {
        p.setPen(QPen(displayTile.darker(130), 1.5));
        p.setBrush(displayTile);
        p.drawRoundedRect(QRectF(1.5, 1.5, 33, 41), 6, 6);
        text(p, QRectF(2, 3, 32, 22), "T", 18);
        p.setPen(white(2));
        // Each line ends 4 earlier than the one above, at x 28, 24 and 20, like the ragged edge of
        // a paragraph.
        for (int i = 0; i < 3; ++i) p.drawLine(QPointF(8, 27 + i * 5), QPointF(28 - i * 4, 27 + i * 5));
    });
    palette("TextRoll.png", false, [](QPainter &p) {
        text(p, QRectF(4, 6, 40, 22), "abc", 13);
        p.setPen(white(2));
        p.drawLine(QPointF(12, 34), QPointF(36, 34));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        arrowHead(p, QPointF(11, 34), 180, 7);
    });
    palette("number.png", false, [](QPainter &p) { text(p, QRectF(4, 8, 40, 32), "123", 15); });
    palette("pngNumber.png", false, [](QPainter &p) {
        p.setPen(white(1.5));
        p.setBrush(QColor(255, 255, 255, 40));
        p.drawRect(QRectF(8, 10, 14, 26));
        p.drawRect(QRectF(26, 10, 14, 26));
        text(p, QRectF(8, 10, 14, 26), "1", 15);
        text(p, QRectF(26, 10, 14, 26), "2", 15);
    });
    palette("clock.png", false, [](QPainter &p) {
        p.setPen(white(2.5));
        p.setBrush(QColor(255, 255, 255, 40));
        p.drawEllipse(QPointF(24, 24), 15, 15);
        p.drawLine(QPointF(24, 24), QPointF(24, 13));
        p.drawLine(QPointF(24, 24), QPointF(32, 28));
    });
    palette("RTC.png", false, [](QPainter &p) { text(p, QRectF(3, 8, 42, 32), "12:30", 11); });
    palette("Timer.png", false, [](QPainter &p) {
        p.setPen(white(2.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(24, 27), 13, 13);
        p.drawLine(QPointF(21, 10), QPointF(27, 10));
        p.drawLine(QPointF(24, 10), QPointF(24, 14));
        p.drawLine(QPointF(24, 27), QPointF(30, 21));
    });
    palette("Gif.png", false, [](QPainter &p) { text(p, QRectF(4, 8, 40, 32), "GIF", 15); });
    palette("QRCode.png", false, [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 9, 30, 30));
        p.setBrush(ink);
        // The position marks of a QR code stand in three corners; the fourth is left for the loose
        // dots below.
        const QRectF corners[] = {{11, 11, 9, 9}, {28, 11, 9, 9}, {11, 28, 9, 9}};
        for (const QRectF &c : corners) {
            p.setBrush(ink);
            p.drawRect(c);
            p.setBrush(Qt::white);
            // Each mark is three nested squares: 9 wide in ink, 5 in white and 2 in ink. There is
            // no pen, so these sizes are exact.
            p.drawRect(c.adjusted(2, 2, -2, -2));
            p.setBrush(ink);
            p.drawRect(c.adjusted(3.5, 3.5, -3.5, -3.5));
        }
        const int bits[] = {0b101, 0b011, 0b110};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (bits[r] & (1 << c)) p.drawRect(QRectF(28 + c * 3, 28 + r * 3, 3, 3));
    });
    palette("WAV.png", false, [](QPainter &p) {
        p.setPen(white(2.5));
        const int heights[] = {6, 14, 22, 12, 18, 8, 4};
        // Each bar is centred on y 24, so a height of 22 runs from 13 to 35. The loop limit has to
        // match the number of heights.
        for (int i = 0; i < 7; ++i)
            p.drawLine(QPointF(10 + i * 4.7, 24 - heights[i] / 2.0), QPointF(10 + i * 4.7, 24 + heights[i] / 2.0));
    });
    palette("Progress.png", false, [](QPainter &p) {
        p.setPen(white(1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(8, 19, 32, 10));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(10, 21, 18, 6));
    });
    palette("rProgress.png", false, [](QPainter &p) {
        p.setPen(QPen(QColor(255, 255, 255, 90), 5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(24, 24), 13, 13);
        p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
        // Starts at the top, and the negative span makes it run clockwise: 240 of 360 degrees, two
        // thirds of the ring. The rectangle encloses the same circle as the faint ring, which is
        // drawn first to lie beneath.
        p.drawArc(QRectF(11, 11, 26, 26), 90 * 16, -240 * 16);
    });
    palette("bitIcon.png", false, [](QPainter &p) {
        p.setPen(white(1.5));
        p.setBrush(QColor(255, 230, 80));
        p.drawEllipse(QPointF(16, 24), 7, 7);
        p.setBrush(QColor(255, 255, 255, 40));
        p.drawEllipse(QPointF(32, 24), 7, 7);
        text(p, QRectF(4, 32, 40, 12), "1  0", 9);
    });
    palette("autoVar.png", false, [](QPainter &p) { text(p, QRectF(4, 8, 40, 32), "x++", 15); });
    palette("Icon.png", false, [](QPainter &p) {
        p.setPen(white(1.5));
        p.setBrush(QColor(255, 255, 255, 40));
        p.drawRect(QRectF(8, 11, 32, 26));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 220, 90));
        p.drawEllipse(QPointF(32, 18), 3.5, 3.5);
        p.setBrush(Qt::white);
        QPolygonF hill;
        hill << QPointF(10, 35) << QPointF(20, 21) << QPointF(27, 30) << QPointF(31, 26) << QPointF(38, 35);
        p.drawPolygon(hill);
    });
    palette(QString::fromUtf8("折线图.png"), false, [](QPainter &p) {
        p.setPen(white(1.5));
        p.drawLine(QPointF(9, 9), QPointF(9, 39));
        p.drawLine(QPointF(9, 39), QPointF(40, 39));
        p.setPen(QPen(QColor(255, 230, 80), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPolygonF line;
        line << QPointF(11, 33) << QPointF(18, 24) << QPointF(25, 29) << QPointF(32, 15) << QPointF(39, 19);
        // A polyline stays open and unfilled, whereas drawPolygon would join the last point to the
        // first.
        p.drawPolyline(line);
    });
    palette("encoder.png", true, [](QPainter &p) {
        p.setPen(white(1.5));
        for (int i = 0; i < 12; ++i) {
            const qreal a = qDegreesToRadians(i * 30.0);
            // Twelve marks, one every 30 degrees, from radius 15 to 18. That leaves room around
            // the knob, whose radius is 11.
            p.drawLine(QPointF(24 + 15 * qCos(a), 24 + 15 * qSin(a)), QPointF(24 + 18 * qCos(a), 24 + 18 * qSin(a)));
        }
        p.setBrush(QColor(255, 255, 255, 70));
        p.drawEllipse(QPointF(24, 24), 11, 11);
        p.setPen(white(3));
        p.drawLine(QPointF(24, 24), QPointF(24, 15));
    });
    palette("needle.png", false, [](QPainter &p) {
        p.setPen(white(2.5));
        p.setBrush(Qt::NoBrush);
        // The upper half of a circle with centre (24, 28) and radius 16. The needle turns on the
        // same centre and is 15 long, so it ends just short of the scale.
        p.drawArc(QRectF(8, 12, 32, 32), 0, 180 * 16);
        p.setPen(QPen(QColor(255, 120, 80), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(24, 28), QPointF(33, 16));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(24, 28), 3, 3);
    });
    palette("Video.png", false, [](QPainter &p) {
        p.setPen(white(1.5));
        p.setBrush(QColor(255, 255, 255, 40));
        p.drawRect(QRectF(8, 12, 32, 24));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        QPolygonF play;
        play << QPointF(20, 17) << QPointF(31, 24) << QPointF(20, 31);
        p.drawPolygon(play);
    });
    palette("camera.png", false, [](QPainter &p) {
        p.setPen(white(2));
        p.setBrush(QColor(255, 255, 255, 40));
        p.drawRoundedRect(QRectF(8, 16, 32, 21), 3, 3);
        p.drawRect(QRectF(18, 12, 12, 4));
        p.drawEllipse(QPointF(24, 26.5), 6, 6);
    });

    // Editing tools.
    alignIcon("L_Align.png", false, false);
    alignIcon("R_Align.png", false, true);
    alignIcon("T_Align.png", true, false);
    alignIcon("B_Align.png", true, true);
    save("W_Align.png", 48, 48, [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 130, 200));
        p.drawRect(QRectF(8, 12, 32, 9));
        p.drawRect(QRectF(8, 27, 32, 9));
        p.setPen(QPen(ink, 2, Qt::DashLine));
        // The dashed lines stand at x 8 and 40, exactly the two ends of both bars, to show that
        // the widths agree.
        p.drawLine(QPointF(8, 6), QPointF(8, 42));
        p.drawLine(QPointF(40, 6), QPointF(40, 42));
    });
    save("H_Align.png", 48, 48, [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 130, 200));
        p.drawRect(QRectF(12, 8, 9, 32));
        p.drawRect(QRectF(27, 8, 9, 32));
        p.setPen(QPen(ink, 2, Qt::DashLine));
        p.drawLine(QPointF(6, 8), QPointF(42, 8));
        p.drawLine(QPointF(6, 40), QPointF(42, 40));
    });
    save("W_H_Align.png", 48, 48, [](QPainter &p) {
        p.setPen(QPen(ink, 1.5));
        p.setBrush(QColor(70, 130, 200));
        p.drawRect(QRectF(7, 7, 18, 18));
        p.setBrush(QColor(120, 170, 225));
        p.drawRect(QRectF(23, 23, 18, 18));
    });
    save("H_Layout.png", 48, 48, [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 130, 200));
        // Bars of 8 at x 6, 20 and 34 leave gaps of 6. The short lines below mark those gaps, 14
        // to 20 and 28 to 34, so they must move with the bars.
        for (int i = 0; i < 3; ++i) p.drawRect(QRectF(6 + i * 14, 14, 8, 20));
        p.setPen(QPen(ink, 1.5));
        p.drawLine(QPointF(14, 40), QPointF(20, 40));
        p.drawLine(QPointF(28, 40), QPointF(34, 40));
    });
    save("V_Layout.png", 48, 48, [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 130, 200));
        for (int i = 0; i < 3; ++i) p.drawRect(QRectF(14, 6 + i * 14, 20, 8));
        p.setPen(QPen(ink, 1.5));
        p.drawLine(QPointF(40, 14), QPointF(40, 20));
        p.drawLine(QPointF(40, 28), QPointF(40, 34));
    });
    save("Zommin.png", 48, 48, [](QPainter &p) { magnifier(p, true); });
    save("Zommout.png", 48, 48, [](QPainter &p) { magnifier(p, false); });
    save("org.png", 48, 48, [](QPainter &p) {
        p.setPen(QPen(ink, 2));
        p.setBrush(QColor(220, 235, 250));
        p.drawRoundedRect(QRectF(5, 9, 38, 30), 4, 4);
        text(p, QRectF(5, 9, 38, 30), "1:1", 15, QColor(40, 110, 190));
    });
    save("clone.png", 48, 48, [](QPainter &p) {
        page(p, QRectF(6, 6, 22, 22), QColor(220, 235, 250));
        page(p, QRectF(18, 18, 22, 22), QColor(120, 170, 225));
        // page leaves its dark pen set, so the plus needs its own. It is centred on (29, 29), the
        // middle of the front page.
        p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(29, 23), QPointF(29, 35));
        p.drawLine(QPointF(23, 29), QPointF(35, 29));
    });
    save("copy.png", 48, 48, [](QPainter &p) {
        page(p, QRectF(8, 5, 22, 28), QColor(240, 240, 240));
        page(p, QRectF(18, 15, 22, 28), Qt::white);
        p.setPen(QPen(QColor(120, 120, 130), 1.5));
        for (int i = 0; i < 4; ++i) p.drawLine(QPointF(22, 22 + i * 5), QPointF(36, 22 + i * 5));
    });
    save("paste.png", 48, 48, [](QPainter &p) {
        p.setPen(QPen(ink, 2));
        p.setBrush(QColor(200, 150, 90));
        p.drawRoundedRect(QRectF(8, 8, 28, 34), 3, 3);
        p.setBrush(QColor(150, 150, 160));
        p.drawRoundedRect(QRectF(15, 4, 14, 7), 2, 2);
        // Drawn last so that the sheet lies over the lower right of the board.
        page(p, QRectF(20, 18, 20, 24), Qt::white);
    });
    save("Delete-1.png", 48, 48, [](QPainter &p) {
        p.setPen(QPen(QColor(200, 40, 40), 2));
        p.setBrush(QColor(240, 90, 80));
        p.drawEllipse(QPointF(24, 24), 18, 18);
        p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(17, 17), QPointF(31, 31));
        p.drawLine(QPointF(31, 17), QPointF(17, 31));
    });
    save(QString::fromUtf8("上一步.png"), 48, 48, [](QPainter &p) { curvedArrow(p, true); });
    save(QString::fromUtf8("下一步.png"), 48, 48, [](QPainter &p) { curvedArrow(p, false); });
    save("Lock.png", 48, 48, [](QPainter &p) { padlock(p, false); });
    save("Unlock.png", 48, 48, [](QPainter &p) { padlock(p, true); });

    // Splash picture of the newer edition.
    save("Logo_open.png", 480, 270, [](QPainter &p) {
        QLinearGradient g(0, 0, 480, 270);
        g.setColorAt(0, QColor(24, 60, 110));
        g.setColorAt(1, QColor(30, 130, 150));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        // Covers the whole picture, so the splash has no transparent parts. The pen is off to
        // avoid an outline along the border.
        p.drawRect(0, 0, 480, 270);
        // A panel with a few widgets on it.
        p.setPen(QPen(QColor(255, 255, 255, 200), 3));
        p.setBrush(QColor(255, 255, 255, 30));
        p.drawRoundedRect(QRectF(300, 60, 140, 100), 8, 8);
        p.setBrush(accent);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(316, 120, 50, 24), 5, 5);
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawRect(QRectF(316, 78, 108, 8));
        p.drawRect(QRectF(316, 94, 70, 8));
        p.setPen(QPen(Qt::white, 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(405, 132), 14, 14);
        text(p, QRectF(40, 70, 260, 70), "Plantor", 54);
        // The version is painted into the picture, so a change here shows only after the tool has
        // been run again.
        text(p, QRectF(40, 140, 260, 30), "UI page editor  V1.10", 17, QColor(220, 235, 250), false);
        text(p, QRectF(40, 210, 400, 30), "Loading...", 14, QColor(200, 220, 240), false);
    });
    return 0;
}
