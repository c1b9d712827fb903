/*
 * Paints a two-page demo screen with QPainter, turns each painting into 16-bit pixel words and
 * packs them with fonts, variables and page records into one flash image. The records refer to
 * pictures, fonts and pages by their position in the lists that buildDemoImage hands to the
 * writer, so reordering a list means changing the numbers in the records too. The finished image
 * is built once and kept; writeDemoImage saves it with two hand-written CSV lists that repeat the
 * variable addresses used here.
 */
#include "support/emulator/demoimage.h"

#include "emulator/engine/handlers.h"
#include "emulator/engine/touchlist.h"
#include "foundation/common/savefile.h"
#include "support/emulator/flashimagewriter.h"
#include "support/fontbinwriter.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QtMath>
#include <cmath>

namespace {

constexpr uint16_t screenW = 800;
constexpr uint16_t screenH = 480;
// Word addresses; the label's 24 words take 0x0100 to 0x0117, clear of the slider's and the icon's
// variables.
constexpr uint16_t labelText = 0x0100; // variable of the label's text
constexpr uint16_t iconValue = 0x0400; // variable of the icon
constexpr uint16_t sliderValue = 0x0300;

uint16_t rgb565(QRgb c)
{
    // Keeps the top 5, 6 and 5 bits of red, green and blue: the star's fill (255, 200, 40) gives
    // 31, 50 and 5, packed as 0xFE45.
    return uint16_t(((qRed(c) >> 3) << 11) | ((qGreen(c) >> 2) << 5) | (qBlue(c) >> 3));
}

// Format 0 stores every pixel; format 1 skips the black ones when drawn.
StoredPicture pictureOf(const QImage &image, uint8_t format = 0)
{
    // Collected row by row from the top left, the order pixels16 expects; without row padding an
    // 800 x 480 page takes 768000 bytes.
    QVector<uint16_t> words;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) words.append(rgb565(image.pixel(x, y)));
    StoredPicture p;
    p.width = uint16_t(image.width());
    p.height = uint16_t(image.height());
    p.format = format;
    p.bytes = pixels16(words, image.width(), false);
    return p;
}

QImage canvas(int w, int h, const QColor &fill)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

StoredPicture background(const QColor &top, const QColor &bottom, const QString &title, bool sliderTrack)
{
    QImage image = canvas(screenW, screenH, top);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, screenH);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(image.rect(), g);
    if (sliderTrack) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 30, 40));
        p.drawRoundedRect(QRectF(100, 212, 600, 16), 8, 8);
        p.setBrush(QColor(120, 200, 255));
        p.drawRoundedRect(QRectF(104, 216, 592, 8), 4, 4);
    }
    p.setPen(QColor(255, 255, 255, 200));
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 28, QFont::Bold));
    // The title sits below the button on page 0 (which ends at y 339) but above the slider on page
    // 1, where the back button covers y 340 to 419.
    p.drawText(QRect(0, sliderTrack ? 60 : 380, screenW, 80), Qt::AlignCenter, title);
    return pictureOf(image);
}

StoredPicture buttonPicture(const QString &text, const QColor &colour)
{
    // The black left around the rounded corners is what format 1 leaves out, so the page
    // background shows there. The same holds for the star.
    QImage image = canvas(200, 80, Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(QPen(Qt::white, 3));
    p.drawRoundedRect(QRectF(3, 3, 194, 74), 14, 14);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 20, QFont::Bold));
    p.drawText(image.rect(), Qt::AlignCenter, text);
    return pictureOf(image, 1);
}

StoredPicture starPicture()
{
    QImage image = canvas(96, 96, Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF star;
    // Ten corners 36 degrees apart alternate between radius 44 and 18. The start angle of -90
    // degrees puts the first tip at the top, at (48, 4), since y grows downwards.
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 18 : 44;
        const double a = M_PI / 5 * i - M_PI / 2;
        star << QPointF(48 + r * std::cos(a), 48 + r * std::sin(a));
    }
    p.setBrush(QColor(255, 200, 40));
    p.setPen(QPen(Qt::white, 2));
    p.drawPolygon(star);
    return pictureOf(image, 1);
}

// 16 x 24 glyphs, one bit a pixel, drawn from a system font.
QByteArray demoFont()
{
    FontBinFixture f;
    f.tag = "GB";
    f.width = 16;
    f.height = 24;
    for (uint16_t c = 0x20; c <= 0x7E; ++c) {
        QImage g(16, 24, QImage::Format_RGB32);
        g.fill(Qt::black);
        QPainter p(&g);
        p.setPen(Qt::white);
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setPixelSize(20);
        p.setFont(font);
        p.drawText(QRect(0, 0, 16, 24), Qt::AlignCenter, QString(QChar(c)));
        p.end();
        // Two bytes a row, the leftmost pixel in the highest bit: x = 9 goes to the row's second
        // byte as 0x40. The grey threshold turns the smoothed edges of the system font into plain
        // on or off.
        QByteArray bits(2 * 24, '\0');
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 16; ++x)
                if (qGray(g.pixel(x, y)) > 110) bits[2 * y + x / 8] = char(bits[2 * y + x / 8] | (0x80 >> (x % 8)));
        f.ascii.insert(c, bits);
    }
    f.widths = QByteArray(95, char(12));
    return fontBinFileBytes(f);
}

QByteArray labelRecord()
{
    // Uses the same offsets as the label record in displayrecords.cpp. Fields not set here keep
    // the zeros displayRecord starts with, and the cell size at 17 and 18 has to match demoFont's
    // 16 x 24.
    QByteArray r = variableRecord(labelCode, 34, labelText);
    putField16(r, 7, 24); // words of text
    putField16(r, 9, 40);
    putField16(r, 11, 30);
    putField16(r, 13, 760);
    putField16(r, 15, 70);
    putField8(r, 17, 16);
    putField8(r, 18, 24);
    putField8(r, 19, 0); // font 0
    putField8(r, 20, 4); // ASCII
    putField8(r, 21, 1); // centred
    putField24(r, 25, 0xFFFF);
    return r;
}

QByteArray iconRecord()
{
    // The icon range and the value range are both 0 to 0, and the variable itself stays at the
    // writer's initial zero, which leaves icon 0, the star. x = 352 centres its 96 pixels on the
    // 800-pixel screen.
    QByteArray r = variableRecord(iconCode, 21, iconValue);
    putField16(r, 7, 352);
    putField16(r, 9, 110);
    putField16(r, 11, 0);
    putField16(r, 13, 0);
    putField16(r, 15, 0);
    putField16(r, 17, 0);
    putField16(r, 19, 0xFFFF);
    return r;
}

QByteArray buttonRecord(uint16_t x, uint16_t y, uint16_t up, uint16_t down, uint16_t page)
{
    QByteArray r = touchRecord(buttonTouchCode, 21);
    putField16(r, 3, x);
    putField16(r, 5, y);
    // The far corner is inclusive, so a 200 x 80 button picture at (300, 260) ends at (499, 339).
    // A change of the size in buttonPicture has to be repeated here.
    putField16(r, 7, uint16_t(x + 199));
    putField16(r, 9, uint16_t(y + 79));
    putField16(r, 11, 0);
    putField16(r, 13, up);
    putField16(r, 15, down);
    putField16(r, 17, page);
    putField16(r, 19, 0xFFFF);
    return r;
}

QByteArray sliderRecord()
{
    // The box 100 to 699 by 180 to 260 is centred on the track that background() paints around y =
    // 220. The 5 at offset 19 is the knob's place in the icon set.
    QByteArray r = touchRecord(sliderTouchCode, 32);
    putField16(r, 3, 100);
    putField16(r, 5, 200);
    putField16(r, 7, 0xFFFF);
    putField16(r, 9, sliderValue);
    putField16(r, 11, 100);
    putField16(r, 13, 180);
    putField16(r, 15, 699);
    putField16(r, 17, 260);
    putField16(r, 19, 5);
    putField8(r, 21, 0);
    putField16(r, 22, 100);
    putField16(r, 24, 0);
    return r;
}

QByteArray buildDemoImage()
{
    // The writer's add calls may come in any order, as each one records its own address in the
    // directory; only the order inside each list matters.
    FlashImageWriter w;
    w.config.chip = 10;
    w.config.width = screenW;
    w.config.height = screenH;
    w.config.flags = 0x04;
    w.config.flash = 0x03;
    const QByteArray text = QByteArrayLiteral("Mimaro demo: page 0");
    // Packs two characters into a word, the first in the high byte: "Mi" becomes 0x4D69. The text
    // has 19 characters, so the tenth word holds the final '0' with a zero low byte, 0x3000.
    for (int i = 0; i < text.size(); i += 2)
        w.setVariable(uint16_t(labelText + i / 2),
                      uint16_t((uint8_t(text[i]) << 8) | (i + 1 < text.size() ? uint8_t(text[i + 1]) : 0)));
    w.setVariable(sliderValue, 40);
    w.addFonts({demoFont()});
    QImage knob = canvas(30, 60, QColor(250, 250, 250));
    {
        QPainter p(&knob);
        p.fillRect(3, 3, 24, 54, QColor(52, 120, 196));
    }
    // One set with icons 0 to 5: star, the two states of the next button, the two states of the
    // back button, knob. The button records below name 1, 2 and 3, 4.
    w.addIconSets({{starPicture(), buttonPicture(QStringLiteral("Page 1 >"), QColor(52, 120, 196)),
                    buttonPicture(QStringLiteral("Page 1 >"), QColor(240, 140, 30)),
                    buttonPicture(QStringLiteral("< Back"), QColor(38, 150, 120)),
                    buttonPicture(QStringLiteral("< Back"), QColor(240, 140, 30)), pictureOf(knob)}});
    w.addPagePictures(
        {background(QColor(20, 40, 90), QColor(60, 130, 200), QStringLiteral("Page 0"), false),
         background(QColor(20, 70, 60), QColor(40, 110, 90), QStringLiteral("Page 1: drag the slider"), true)});
    // Entry n here belongs to picture n above. The third list of both pages, the vice list, is
    // empty.
    w.addPageLists({PageLists{labelRecord() + iconRecord(), buttonRecord(300, 260, 1, 2, 1), {}},
                    PageLists{{}, sliderRecord() + buttonRecord(300, 340, 3, 4, 0), {}}});
    return w.image();
}

} // namespace

// Painted once per program: the window tests ask for it in many cases.
QByteArray demoImage()
{
    // The first call does the painting, and drawing text with Qt needs a QGuiApplication, so it
    // has to come after the application object exists.
    static const QByteArray image = buildDemoImage();
    return image;
}

QByteArray demoDisplayList()
{
    // Addresses and lengths are typed by hand and have to follow labelText, iconValue and the 24
    // words in labelRecord.
    return QByteArrayLiteral("PageID,WidgetName,Name    ,WriteAddr,Length,ParameterAddr,Length\n"
                             "0,label_0,Title,0x0100,24,0xFFFF,24,4\n"
                             "0,icon_0,Star,0x0400,2,0xFFFF,15\n");
}

QByteArray demoTouchList()
{
    // The slider's row repeats sliderValue, and the page names repeat the targets given to
    // buttonRecord.
    return QByteArrayLiteral("PageID,WidgetName,Name    ,WriteAddr,Length,\n"
                             "0,button_0,Next, , ,0x0000,Page0001\n"
                             "1,slider_0,Level,0x0300,2, , \n"
                             "1,button_1,Back, , ,0x0000,Page0000\n");
}

QString writeDemoImage(const QString &folder, const QString &handOverFolder)
{
    // The result is not checked here; a folder that could not be made shows up as a failed save
    // below.
    QDir().mkpath(folder);
    const QDir dir(folder);
    const QString path = QFileInfo(dir.absoluteFilePath(QStringLiteral("Serivox_Flash.bin"))).absoluteFilePath();
    // Stops at the first failed save and leaves the files already written in place.
    if (!saveFileBytes(path, demoImage())
        || !saveFileBytes(dir.absoluteFilePath(QStringLiteral("DisplayWidget.csv")), demoDisplayList())
        || !saveFileBytes(dir.absoluteFilePath(QStringLiteral("TouchWidget.csv")), demoTouchList()))
        return QString();
    // Written last, so the hand-over file names an image only after the image and both lists have
    // been saved.
    if (!saveFileBytes(QDir(handOverFolder).absoluteFilePath(QStringLiteral("currentbin_path.ini")),
                       QByteArray("\xEF\xBB\xBF") + path.toUtf8()))
        return QString();
    return path;
}
