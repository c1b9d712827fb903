/*
 * Draws the pictures, the animation and the sound file that the widget shots need, and holds the
 * table saying how each shot sets its widget up. addKindResources writes the files into a project
 * folder and has to run before any shot, because the table's recipes pick those files by path. The
 * icon numbers are constants shared by writer and recipes, so both build the same file names
 * through iconName. kindShots returns one edition's part of the table. shootKind then plays an
 * entry on a KindStage: new page, widget placed, rows filled, canvas grabbed.
 */
#include "kindshots.h"

#include "foundation/common/savefile.h"
#include "support/gifwriter.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

// One family for all text drawn here. Where it is not installed Qt substitutes another, and the
// glyph shapes and widths change with it.
const QString pictureFamily = QStringLiteral("DejaVu Sans");

// A new QImage holds uninitialised memory, so the fill is needed even for a transparent picture.
// The format keeps an alpha channel, which lets the page show around round shapes.
QImage blank(int w, int h, const QColor &fill = Qt::transparent)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

// Draws one caption centred in r. The size is set in pixels, not points, so the text keeps its
// proportion to the picture whatever resolution the paint device reports.
void text(QPainter &p, const QRect &r, const QString &t, int pixels, const QColor &c)
{
    QFont f(pictureFamily);
    f.setPixelSize(pixels);
    f.setBold(true);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, t);
}

// A push button's face. The outline is inset by 1 because a pen 2 wide reaches 1 pixel to either
// side of its path, so the border just touches the picture's edge. The caption scales with the
// height: a key 60 high gets 30 pixel text, one 50 high gets 25.
QImage key(int w, int h, const QString &caption, const QColor &fill)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(fill);
    p.setPen(QPen(QColor(230, 230, 230), 2));
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 8, 8);
    text(p, image.rect(), caption, h / 2, Qt::white);
    return image;
}

// The lit and unlit lamps share their geometry and differ in colours alone, so swapping one for
// the other moves nothing. The gradient's centre (20, 18) lies up and left of the circle's centre
// (24, 24), which gives the highlight; past its radius of 26 the outer colour simply continues.
QImage lamp(bool on)
{
    QImage image = blank(48, 48);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(20, 18, 26);
    g.setColorAt(0, on ? QColor(255, 255, 170) : QColor(120, 120, 120));
    g.setColorAt(1, on ? QColor(240, 160, 0) : QColor(50, 50, 50));
    p.setBrush(g);
    p.setPen(QPen(QColor(20, 20, 20), 2));
    p.drawEllipse(QRectF(3, 3, 42, 42));
    return image;
}

// A battery of level 0..3.
QImage battery(int level)
{
    QImage image = blank(72, 36);
    QPainter p(&image);
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(2, 2, 60, 31));
    p.fillRect(QRect(63, 11, 6, 14), Qt::white);
    const QColor c = level == 0 ? QColor(220, 50, 40) : level == 1 ? QColor(240, 170, 30) : QColor(60, 200, 90);
    // Level 0 still draws one bar, in red; level 3 draws four, at x = 7, 21, 35 and 49. The last
    // ends before x = 60, inside the frame. A level of 4 would paint a bar at x = 63, over the
    // battery's terminal.
    for (int i = 0; i <= level; ++i) p.fillRect(QRect(7 + i * 14, 7, 11, 22), c);
    return image;
}

// The clock's glyph k: the digits, the time, year, month and day
// separators, Sunday to Saturday.
QImage clockGlyph(int k)
{
    // Indexed by k - 14, so k may run from 0 to 20: 14 gives "Su" and 20 gives "Sa". A larger k
    // would read past the array.
    static const char *const days[] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
    const QString t = k < 10    ? QString::number(k)
                      : k == 10 ? QStringLiteral(":")
                      : k < 13  ? QStringLiteral("/")
                      : k == 13 ? QStringLiteral(" ")
                                : QLatin1String(days[k - 14]);
    // Digits are 16 wide, the four separators 10 and the weekday names 32, while the height is 24
    // for every glyph, so that a run of them sits on one line. The opaque fill makes each glyph's
    // cell visible, the blank separator's too.
    const int w = k < 10 ? 16 : k < 14 ? 10 : 32;
    QImage image = blank(w, 24, QColor(10, 20, 30));
    QPainter p(&image);
    text(p, image.rect(), t, 20, QColor(120, 230, 255));
    return image;
}

// A dial face of 200 by 200, used in two ways: painted into the clock's page picture, and saved as
// an icon for the needle's background. Both uses count on its centre being at (100, 100).
QImage dial()
{
    QImage image = blank(200, 200);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(100, 100, 100);
    g.setColorAt(0, QColor(60, 70, 90));
    g.setColorAt(1, QColor(20, 25, 35));
    p.setBrush(g);
    p.setPen(QPen(QColor(200, 200, 210), 4));
    p.drawEllipse(QRectF(3, 3, 194, 194));
    p.setPen(QPen(Qt::white, 3));
    for (int i = 0; i < 12; ++i) {
        // Sine for x and minus cosine for y put angle 0 at the top and turn clockwise, since y
        // grows downwards. For i = 3 the angle is 90 degrees and the tick runs from (182, 100) to
        // (192, 100), just inside the rim.
        const double a = qDegreesToRadians(i * 30.0);
        p.drawLine(QPointF(100 + 82 * qSin(a), 100 - 82 * qCos(a)), QPointF(100 + 92 * qSin(a), 100 - 92 * qCos(a)));
    }
    return image;
}

// A filled disc with a white edge, inset by 1 for its 2 pixel pen. It serves as the clock's centre
// and, larger, as the needle's pivot.
QImage hub(int side, const QColor &c)
{
    QImage image = blank(side, side);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(c);
    p.setPen(QPen(Qt::white, 2));
    p.drawEllipse(QRectF(1, 1, side - 2, side - 2));
    return image;
}

// A ring made by stroking a circle of radius 64 with a pen 22 wide: the band covers radii 53 to 75
// and stays inside the half width of 80. No brush is set, so the middle stays transparent. The
// gradient starts at the top (90 degrees) and runs counter-clockwise, so two different colours
// meet in a hard edge there; equal colours give a plain ring.
QImage ring(const QColor &from, const QColor &to)
{
    QImage image = blank(160, 160);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QConicalGradient g(80, 80, 90);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.setPen(QPen(QBrush(g), 22, Qt::SolidLine, Qt::FlatCap));
    p.drawEllipse(QRectF(16, 16, 128, 128));
    return image;
}

// The gradient runs along the width only, so a bar cut off at some x shows by its colour how far
// it reaches.
QImage bar(int w, int h, const QColor &from, const QColor &to)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.fillRect(image.rect(), g);
    return image;
}

// The slide menu's strip: five items one under another.
QImage menuStrip(bool front)
{
    // Both strips are 160 by 200 with the same item positions, so the bright and the dull one
    // match item for item. One item is 160 by 40, the size of the rectangle the slmenu shot
    // places.
    QImage image = blank(160, 5 * 40, front ? QColor(40, 110, 200) : QColor(30, 40, 60));
    QPainter p(&image);
    for (int i = 0; i < 5; ++i)
        text(p, QRect(0, i * 40, 160, 40), QStringLiteral("Item %1").arg(i + 1), 18,
             front ? Qt::white : QColor(150, 160, 180));
    return image;
}

// Eight frames of eight dots, with dot f highlighted in frame f. The highlight moves 45 degrees a
// frame, so the step from the last frame back to the first looks like any other and the loop shows
// no jump.
QVector<QImage> spinnerFrames()
{
    QVector<QImage> frames;
    for (int f = 0; f < 8; ++f) {
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(QColor(20, 30, 50));
        QPainter p(&image);
        // Without smoothing each frame holds just three colours: background, highlighted dot and
        // plain dot. That suits GIF, whose colour tables have at most 256 entries and which has no
        // partial transparency.
        p.setRenderHint(QPainter::Antialiasing, false);
        for (int i = 0; i < 8; ++i) {
            // Dots are laid out clockwise from the top: i = 2 is at 90 degrees, centred on (54,
            // 32).
            const double a = qDegreesToRadians(i * 45.0);
            p.setBrush(i == f ? QColor(255, 200, 40) : QColor(90, 110, 140));
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(32 + 22 * qSin(a), 32 - 22 * qCos(a)), 6, 6);
        }
        frames << image;
    }
    return frames;
}

bool savePng(const QString &path, const QImage &image)
{
    return saveImageFile(path, image, "PNG");
}

// Empty data counts as a failure and nothing is written, so an encoder that returns no bytes is
// reported instead of leaving an empty file behind.
bool saveBytes(const QString &path, const QByteArray &bytes)
{
    return !bytes.isEmpty() && saveFileBytes(path, bytes);
}

// Pads the number with zeros to four digits: 19 and "plus" give "0019_plus.png". Writers and
// recipes both go through here, so a changed name has to change in both places, as the name part
// is passed separately each time.
QString iconName(int number, const char *name)
{
    return QStringLiteral("%1_%2.png").arg(number, 4, 10, QLatin1Char('0')).arg(QLatin1String(name));
}

// The Icon folder's pictures the shots add behind the demo's 0001..0018.
constexpr int plusUp = 19, plusDown = 20, resetUp = 21, resetDown = 22, menuKey = 23, lampOff = 24, lampOn = 25,
              batteryFirst = 26, glyphFirst = 30, hubIcon = 51, dialIcon = 52, pivotIcon = 53, barIcon = 54,
              trackIcon = 55, ringBack = 56, ringFront = 57, stripFront = 58, stripBack = 59;

// Glyph k is icon 30 + k: 0 is "0030_clock.png" and 20 is "0050_clock.png". The next number, 51,
// belongs to the hub, so a further glyph would need the later constants moved up.
QString glyphName(int k)
{
    return iconName(glyphFirst + k, "clock");
}

} // namespace

// Returns false as soon as a folder or file cannot be made. Files already written stay where they
// are, so the folder should be a scratch copy. The project must bring its own Picture/home.png.
bool addKindResources(const QString &projectFolder)
{
    const QString root = projectFolder + QLatin1Char('/');
    // mkpath also succeeds for a folder that exists already, so a project that has some of them is
    // fine. Picture is not in the list, because home.png is read from it below.
    for (const char *sub : {"Icon", "Gif", "WavBin"})
        if (!QDir().mkpath(root + QLatin1String(sub))) return false;
    const QString icons = root + QStringLiteral("Icon/");
    // The clock's page is the home picture with the dial painted in. A missing or unreadable file
    // leaves face null; that is not checked here but before clockface.png is saved.
    QImage face(root + QStringLiteral("Picture/home.png"));
    {
        // The dial's corner (300, 140) and its size of 200 must agree with clockRect in kindShots,
        // or the clock's hands would not turn about the middle of the face. The block ends the
        // painter before face is used again.
        QPainter p(&face);
        p.drawImage(300, 140, dial());
    }
    // The && chain stops at the first file that fails, and every later step tests ok first, so one
    // failure skips the remaining writes.
    bool ok =
        savePng(icons + iconName(plusUp, "plus"), key(60, 60, QStringLiteral("+"), QColor(40, 150, 90)))
        && savePng(icons + iconName(plusDown, "plus"), key(60, 60, QStringLiteral("+"), QColor(20, 90, 50)))
        && savePng(icons + iconName(resetUp, "reset"), key(120, 50, QStringLiteral("Reset"), QColor(190, 60, 60)))
        && savePng(icons + iconName(resetDown, "reset"), key(120, 50, QStringLiteral("Reset"), QColor(110, 30, 30)))
        && savePng(icons + iconName(menuKey, "menu"), key(120, 50, QStringLiteral("Menu"), QColor(90, 70, 170)))
        && savePng(icons + iconName(lampOff, "lamp"), lamp(false))
        && savePng(icons + iconName(lampOn, "lamp"), lamp(true));
    // Levels 0 to 3 become icons 26 to 29, which fills the numbers right up to the first clock
    // glyph at 30.
    for (int level = 0; level < 4; ++level)
        ok = ok && savePng(icons + iconName(batteryFirst + level, "battery"), battery(level));
    // The bound is inclusive: 21 glyphs, icons 30 to 50.
    for (int k = 0; k <= 20; ++k) ok = ok && savePng(icons + glyphName(k), clockGlyph(k));
    // The back ring gets the same colour twice and comes out plain; the front ring has the same
    // geometry, so it covers the back one exactly.
    ok = ok && savePng(icons + iconName(hubIcon, "hub"), hub(20, QColor(200, 40, 40)))
         && savePng(icons + iconName(dialIcon, "dial"), dial())
         && savePng(icons + iconName(pivotIcon, "pivot"), hub(24, QColor(230, 180, 30)))
         && savePng(icons + iconName(barIcon, "bar"), bar(200, 20, QColor(40, 200, 120), QColor(250, 220, 60)))
         && savePng(icons + iconName(trackIcon, "track"), bar(220, 40, QColor(40, 45, 60), QColor(70, 75, 95)))
         && savePng(icons + iconName(ringBack, "ring"), ring(QColor(60, 65, 80), QColor(60, 65, 80)))
         && savePng(icons + iconName(ringFront, "ring"), ring(QColor(40, 160, 255), QColor(120, 255, 160)))
         && savePng(icons + iconName(stripFront, "strip"), menuStrip(true))
         && savePng(icons + iconName(stripBack, "strip"), menuStrip(false));
    ok = ok && !face.isNull() && savePng(root + QStringLiteral("Picture/clockface.png"), face);
    ok = ok && saveBytes(root + QStringLiteral("Gif/0001_spinner.gif"), makeGif89a(spinnerFrames()));
    // A sound as the wav tool leaves it: its samples are the module's business.
    ok = ok && saveBytes(root + QStringLiteral("WavBin/0001_beepWav.bin"), QByteArray(4096, char(0x80)));
    return ok;
}

// The shots of one edition, in table order, which is also the order they are taken in. An entry
// belongs to the edition its flag names and is not returned for the other.
QVector<KindShot> kindShots(bool newerEdition)
{
    // The clock's face is the page's: a dial under its rectangle.
    const QRect clockRect(300, 140, 200, 200);
    // Action names are matched exactly against the editor's object names, so spellings such as
    // AddClcok and AddSlideMemu have to stay as they are. Row labels are matched exactly too. The
    // recipes ignore the stage's results: in the tool's stage a missing row is reported and marks
    // the run as failed, while the recipe goes on with its next row. The first string also names
    // the picture, as in kind_button.png.
    const QVector<KindShot> all{
        {"button", "AddButton", true, "home.png", QRect(300, 200, 200, 60),
         [](KindStage &s, const QString &icons) {
             s.chooseFile(QStringLiteral("unpressedIcon"), icons + QStringLiteral("0001_next.png"));
             s.chooseFile(QStringLiteral("pressedIcon"), icons + QStringLiteral("0002_next.png"));
             // Choose answers the menu that a double-click on the row opens, whereas type writes
             // the text straight into the cell. A row that opens no menu would leave the answer
             // unused in the queue.
             s.choose(QStringLiteral("pageGoto"), QStringLiteral("Page0001"));
         }},
        {"popbox", "AddPopupBox", true, "home.png", QRect(340, 205, 120, 50),
         [](KindStage &s, const QString &icons) {
             s.chooseFile(QStringLiteral("unpressedIcon"), icons + iconName(menuKey, "menu"));
             // Typed into the cell here, unlike the button's row of the same label, which is
             // answered through its menu.
             s.type(QStringLiteral("pageGoto"), QStringLiteral("Page0001"));
         }},
        {"varAdj", "AddVarAdj", true, "home.png", QRect(370, 200, 60, 60),
         [](KindStage &s, const QString &icons) {
             s.chooseFile(QStringLiteral("unpressedIcon"), icons + iconName(plusUp, "plus"));
             s.chooseFile(QStringLiteral("pressedIcon"), icons + iconName(plusDown, "plus"));
             s.type(QStringLiteral("writeAddr"), QStringLiteral("0x0100"));
         }},
        {"batVar", "AddBatchVar", true, "home.png", QRect(340, 205, 120, 50),
         [](KindStage &s, const QString &icons) {
             s.chooseFile(QStringLiteral("unpressedIcon"), icons + iconName(resetUp, "reset"));
             s.chooseFile(QStringLiteral("pressedIcon"), icons + iconName(resetDown, "reset"));
         }},
        {"rtouch", "AddRingTouch", true, "home.png", QRect(300, 140, 200, 200),
         [](KindStage &s, const QString &) {
             s.type(QStringLiteral("slide_R"), QStringLiteral("80"));
             s.type(QStringLiteral("touch_R"), QStringLiteral("12"));
             s.type(QStringLiteral("finalAngle"), QStringLiteral("360"));
             s.type(QStringLiteral("defaultValue"), QStringLiteral("65"));
         }},
        {"slider", "AddSlider", true, "slider.png", QRect(100, 150, 600, 60),
         [](KindStage &s, const QString &icons) {
             s.chooseFile(QStringLiteral("barIcon"), icons + QStringLiteral("0005_bar.png"));
             s.chooseFile(QStringLiteral("slideButton"), icons + QStringLiteral("0006_knob.png"));
             s.type(QStringLiteral("bar_X"), QStringLiteral("20"));
             s.type(QStringLiteral("bar_Y"), QStringLiteral("24"));
             s.type(QStringLiteral("defaultValue"), QStringLiteral("60"));
         }},
        {"keypad", "AddKeypad", true, "home.png", QRect(320, 210, 160, 40),
         [](KindStage &s, const QString &) { s.choose(QStringLiteral("fontID"), QStringLiteral("00_Font.bin")); }},
        {"kbkey", "AddKBkey", true, "home.png", QRect(360, 200, 80, 60),
         [](KindStage &s, const QString &) { s.type(QStringLiteral("keyCode"), QStringLiteral("0x0031")); }},
        {"label", "AddLabel", true, "home.png", QRect(150, 200, 500, 40),
         [](KindStage &s, const QString &) {
             s.choose(QStringLiteral("fontID"), QStringLiteral("00_Font.bin"));
             s.type(QStringLiteral("defaultText"), QStringLiteral("Hello, designer"));
             s.type(QStringLiteral("fontColor"), QStringLiteral("0xFFE060"));
         }},
        {"number", "AddNumber", true, "home.png", QRect(320, 210, 160, 32),
         [](KindStage &s, const QString &) {
             s.choose(QStringLiteral("fontID"), QStringLiteral("00_Font.bin"));
             s.type(QStringLiteral("integerDigit"), QStringLiteral("3"));
             s.type(QStringLiteral("decimalDigit"), QStringLiteral("1"));
             s.type(QStringLiteral("defaultNumber"), QStringLiteral("273"));
             s.type(QStringLiteral("fontColor"), QStringLiteral("0x60E0FF"));
         }},
        {"pngNumber", "AddpngNumber", true, "home.png", QRect(352, 210, 96, 48),
         [](KindStage &s, const QString &icons) {
             // The first and last file name a run of consecutive icon numbers: 7 to 18 is twelve
             // pictures, all from the demo itself.
             s.chooseFile(QStringLiteral("firstIcon"), icons + QStringLiteral("0007_digit.png"));
             s.chooseFile(QStringLiteral("lastIcon"), icons + QStringLiteral("0018_digit.png"));
             s.type(QStringLiteral("defaultNumber"), QStringLiteral("42"));
         }},
        {"Clock", "AddClcok", true, "clockface.png", clockRect,
         [](KindStage &s, const QString &icons) {
             s.chooseFile(QStringLiteral("centerIcon"), icons + iconName(hubIcon, "hub"));
         }},
        {"RTC", "AddRTC", true, "home.png", QRect(230, 220, 340, 24),
         [](KindStage &s, const QString &icons) {
             // The date and time need the whole set, separators and weekdays included: icons 30 to
             // 50.
             s.chooseFile(QStringLiteral("firstIcon"), icons + glyphName(0));
             s.chooseFile(QStringLiteral("lastIcon"), icons + glyphName(20));
         }},
        {"uitimer", "AddUITimer", true, "home.png", QRect(340, 220, 120, 24),
         [](KindStage &s, const QString &icons) {
             s.chooseFile(QStringLiteral("firstIcon"), icons + glyphName(0));
             // Stops at glyph 10, the colon: HH:MM:SS uses nothing beyond the digits and that
             // separator.
             s.chooseFile(QStringLiteral("lastIcon"), icons + glyphName(10));
             s.choose(QStringLiteral("displayFormat"), QStringLiteral("HH:MM:SS"));
         }},
        {"gif", "AddGif", true, "home.png", QRect(368, 208, 64, 64),
         [](KindStage &s, const QString &icons) {
             // Recipes are handed the Icon folder's path alone, so files in a sibling folder are
             // reached through "..".
             s.chooseFile(QStringLiteral("gifName"), icons + QStringLiteral("../Gif/0001_spinner.gif"));
         }},
        {"qrcode", "AddQRCode", true, "home.png", QRect(350, 190, 100, 100),
         [](KindStage &s, const QString &) {
             s.type(QStringLiteral("content"), QStringLiteral("Serivox demo"));
             s.type(QStringLiteral("size(50pixels)"), QStringLiteral("2"));
         }},
        {"wav", "AddWav", true, "home.png", QRect(340, 210, 120, 60),
         [](KindStage &s, const QString &icons) {
             s.chooseFile(QStringLiteral("wavID"), icons + QStringLiteral("../WavBin/0001_beepWav.bin"));
         }},
        {"bitIcon", "AddbitIcon", true, "home.png", QRect(376, 216, 48, 48),
         [](KindStage &s, const QString &icons) {
             s.chooseFile(QStringLiteral("offStateIcon"), icons + iconName(lampOff, "lamp"));
             s.chooseFile(QStringLiteral("onStateIcon"), icons + iconName(lampOn, "lamp"));
         }},
        {"autoVar", "actionAuto_Variable", true, "home.png", QRect(340, 210, 120, 60), nullptr},
        {"icon", "AddIcon", true, "home.png", QRect(364, 222, 72, 36),
         [](KindStage &s, const QString &icons) {
             // The first and last of the four battery icons, 26 and 29. The shot's rectangle is 72
             // by 36, the size of one of them.
             s.chooseFile(QStringLiteral("firstIcon"), icons + iconName(batteryFirst, "battery"));
             s.chooseFile(QStringLiteral("lastIcon"), icons + iconName(batteryFirst + 3, "battery"));
         }},
        {"encoder", "AddEncoder", true, "home.png", QRect(340, 210, 120, 60), nullptr},
        // Only Tervain's palette offers these.
        {"slmenu", "AddSlideMemu", false, "home.png", QRect(320, 200, 160, 40),
         [](KindStage &s, const QString &icons) {
             s.chooseFile(QStringLiteral("foreground"), icons + iconName(stripFront, "strip"));
             s.chooseFile(QStringLiteral("background"), icons + iconName(stripBack, "strip"));
         }},
        {"enkeyB", "AddEN_KeyBooard", false, "home.png", QRect(300, 210, 200, 40),
         [](KindStage &s, const QString &) { s.choose(QStringLiteral("fontID"), QStringLiteral("00_Font.bin")); }},
        {"cnkeyB", "AddCN_KeyBoard", false, "home.png", QRect(300, 210, 200, 40), nullptr},
        {"textroll", "AddTextRoll", false, "home.png", QRect(150, 210, 500, 40),
         [](KindStage &s, const QString &) {
             s.choose(QStringLiteral("fontID"), QStringLiteral("00_Font.bin"));
             s.type(QStringLiteral("defaultText"), QStringLiteral("News of the day, running by"));
             s.type(QStringLiteral("fontColor"), QStringLiteral("0xFFFFFF"));
         }},
        {"progress", "AddProgress", false, "home.png", QRect(290, 220, 220, 40),
         [](KindStage &s, const QString &icons) {
             s.chooseFile(QStringLiteral("background"), icons + iconName(trackIcon, "track"));
             s.chooseFile(QStringLiteral("barIcon"), icons + iconName(barIcon, "bar"));
             // Both offsets are 10 because the bar is 200 by 20 and the track 220 by 40: (220 -
             // 200) / 2 and (40 - 20) / 2 centre it.
             s.type(QStringLiteral("bar_X"), QStringLiteral("10"));
             s.type(QStringLiteral("bar_Y"), QStringLiteral("10"));
             s.type(QStringLiteral("defaultValue"), QStringLiteral("60"));
         }},
        {"rProgress", "AddRingProgress", false, "home.png", QRect(320, 160, 160, 160),
         [](KindStage &s, const QString &icons) {
             s.chooseFile(QStringLiteral("background"), icons + iconName(ringBack, "ring"));
             s.chooseFile(QStringLiteral("foreground"), icons + iconName(ringFront, "ring"));
             s.type(QStringLiteral("defaultValue"), QStringLiteral("70"));
         }},
        {"curve", "AddCurve", false, "home.png", QRect(200, 160, 400, 160),
         [](KindStage &s, const QString &) { s.type(QStringLiteral("y_ReferenceLine"), QStringLiteral("40")); }},
        {"needle", "actionNeedle", false, "home.png", QRect(300, 140, 200, 200),
         [](KindStage &s, const QString &icons) {
             s.chooseFile(QStringLiteral("background"), icons + iconName(dialIcon, "dial"));
             // The tool's stage looks a label up afresh on every call, so the rows after this one
             // are searched for in the table as this choice leaves it.
             s.choose(QStringLiteral("needleType"), QStringLiteral("2Ddrawing"));
             s.chooseFile(QStringLiteral("pivotIcon"), icons + iconName(pivotIcon, "pivot"));
             // Half of the dial's 200 pixels in x and y, so that the pivot falls on the middle of
             // the background.
             s.type(QStringLiteral("pivot_X"), QStringLiteral("100"));
             s.type(QStringLiteral("pivot_Y"), QStringLiteral("100"));
             s.type(QStringLiteral("finalAngle"), QStringLiteral("270"));
             s.type(QStringLiteral("defaultValue"), QStringLiteral("100"));
             s.type(QStringLiteral("needle_W"), QStringLiteral("8"));
             s.type(QStringLiteral("needle_L1"), QStringLiteral("80"));
             s.type(QStringLiteral("needle_C1"), QStringLiteral("0xF03020"));
         }},
        {"video", "actionAddVideo", false, "home.png", QRect(240, 120, 320, 240), nullptr},
        {"camera", "actionAddCamera", false, "home.png", QRect(240, 120, 320, 240), nullptr},
    };
    QVector<KindShot> shots;
    for (const KindShot &shot : all)
        if (shot.newerEdition == newerEdition) shots << shot;
    return shots;
}

// Each shot gets a page of its own, so no earlier widget shows in the picture. The order is fixed:
// the widget has to be placed before its rows can be filled, and the canvas is grabbed last.
QImage shootKind(KindStage &stage, const KindShot &shot)
{
    stage.newPage(QLatin1String(shot.picture));
    // A null image stands for failure; the tool's save reports it and marks the run as failed, and
    // the remaining kinds are still shot.
    if (!stage.place(shot.action, shot.rect)) return QImage();
    // Kinds without a recipe are shown with the rows they are created with. The folder name is
    // appended directly, so projectFolder() has to end with a slash, unlike the path
    // addKindResources takes.
    if (shot.rows) shot.rows(stage, stage.projectFolder() + QStringLiteral("Icon/"));
    return stage.canvasShot(shot.rect);
}
