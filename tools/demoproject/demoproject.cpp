/*
 * Builds a two-page project in a folder: font files, pictures, a static text table, page files,
 * the page list and the settings. homePage() and sliderPage() fill widget records and turn them
 * into config lines; writeDemoProject() first checks fonts and folders, then draws and writes the
 * files one after another, noting each name and the first failure. The parts refer to each other
 * by names and numbers kept in step by hand: icon files, page names, the row of the text table.
 * The slider and both numbers share one variable address and one start value, which ties the two
 * pages together.
 */
#include "demoproject.h"

#include "foundation/common/fontbinwriter.h"
#include "foundation/common/hextext.h"
#include "foundation/common/savefile.h"
#include "foundation/filewrite.h"
#include "project/pagefile.h"
#include "project/pagelist.h"
#include "project/pagerecord.h"
#include "project/projectfile.h"
#include "project/projectini.h"
#include "widgets/text/label.h"
#include "widgets/text/number.h"
#include "widgets/text/pngNumber.h"
#include "widgets/touch-keys/button.h"
#include "widgets/touch-sliders/slider.h"

#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

using namespace demo;

namespace {

constexpr int screenWidth = 800;
constexpr int screenHeight = 480;

// The two font files: texts, and the page title.
struct DemoFont {
    const char *file;
    uint8_t id;
    uint8_t width, height;
    int pixelSize;
};
// The cell is 16 x 32 and the glyph size 26 pixels, so the font is smaller than its cell is high.
// The id and width also go into the records that use the font, so they have one source here.
constexpr DemoFont textFont{"00_Font.bin", 0, 16, 32, 26};
constexpr DemoFont titleFont{"01_TitleFont.bin", 1, 24, 48, 40};
constexpr uint8_t asciiEncoding = 4;

// Variables of the labels' texts.
constexpr uint16_t titleText = 0x0000;
constexpr uint16_t valueCaption = 0x0014;
constexpr uint16_t sliderCaption = 0x0028;
// Given to the slider and to both numbers, so that the pages agree before the knob is first moved.
constexpr int startValue = 42;

const QRect captionRect(200, 210, 112, 32);
// The bar fits sliderRect (600 x 60) with 20 pixels left and right and 24 above and below: 600 -
// 40 = 560 and 60 - 48 = 12.
constexpr int barWidth = 560, barHeight = 12, knobWidth = 28, knobHeight = 48;
// Three digits of 32 x 48 fill digitsRect, which is 96 x 48.
constexpr int digitWidth = 32, digitHeight = 48;

const QColor textColour(demoTextColour);
const QColor staticColour(demoStaticColour);
const QColor numberColour(demoNumberColour);
constexpr uint16_t value = demoValueAddress;

const QString staticText = QStringLiteral("Static text from Constant_text.csv");

QString familyOf(const QString &file)
{
    // A file that can't be loaded gives id -1, for which the family list is empty; the caller
    // takes the empty name as the failure.
    const int id = QFontDatabase::addApplicationFont(file);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

// The 95 ASCII glyphs of the font, one bit a pixel, centred in their cells.
FontBinContent fontBin(const DemoFont &demo, const QString &family)
{
    FontBinDrawing drawing;
    drawing.font = QFont(family);
    drawing.font.setPixelSize(demo.pixelSize);
    drawing.width = demo.width;
    drawing.height = demo.height;
    drawing.asciiInCells = true;
    FontBinContent bin;
    drawFontBin(drawing, bin);
    return bin;
}

QImage pageBackground(const QColor &top, const QColor &bottom, bool sliderTrack)
{
    QImage image(screenWidth, screenHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, screenHeight);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillRect(image.rect(), gradient);
    // The module draws the slider's knob alone: its track is the page's.
    if (sliderTrack) {
        // The offsets 20 and 24 are the bar_X and bar_Y of sliderPage() and must change with them.
        // With sliderRect at (100, 150) the dark track starts at (120, 174); the light one, 2
        // pixels in on each side, is 556 x 8 from (122, 176).
        painter.fillRect(QRect(sliderRect.x() + 20, sliderRect.y() + 24, barWidth, barHeight), QColor(20, 30, 40));
        painter.fillRect(QRect(sliderRect.x() + 22, sliderRect.y() + 26, barWidth - 4, barHeight - 4),
                         QColor(120, 200, 255));
    }
    return image;
}

QImage buttonPicture(const QString &text, const QColor &fill, const QString &family)
{
    QImage image(buttonRect.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor(230, 230, 230));
    painter.fillRect(image.rect().adjusted(3, 3, -3, -3), fill);
    QFont font(family);
    font.setPixelSize(24);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

// The digits 0..9, then the point and the minus, as the image-digit number
// takes them.
QImage digitPicture(int code, const QString &family)
{
    QImage image(digitWidth, digitHeight, QImage::Format_RGB32);
    image.fill(QColor(16, 24, 40));
    QPainter painter(&image);
    QFont font(family);
    font.setPixelSize(40);
    painter.setFont(font);
    painter.setPen(QColor(120, 255, 160));
    const QString text = code < 10 ? QString::number(code) : code == 10 ? QStringLiteral(".") : QStringLiteral("-");
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

QImage solid(int w, int h, const QColor &c)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

uint32_t rgbOf(const QColor &c)
{
    // Drops the alpha byte: 0xFFFFE060 becomes 0xFFE060.
    return uint32_t(c.rgb() & 0xFFFFFF);
}

// Sets the fields the widget records share, for a Record that has them all. The object name is
// prefix and slot, as in label_2, so a slot should be used once per prefix on a page; name starts
// as the same text.
template <class Record>
void place(Record &r, const QString &prefix, int slot, const QRect &rect)
{
    r.slot = uint16_t(slot);
    r.objectName = prefix + QString::number(slot);
    r.name = r.objectName;
    r.X = int16_t(rect.x());
    r.Y = int16_t(rect.y());
    r.W = int16_t(rect.width());
    r.H = int16_t(rect.height());
}

// The part common to fixed and variable texts. Address, text and alignment are left for the
// caller: textLabel(), or homePage() for its static label.
LabelRecord label(int slot, const QRect &rect, const DemoFont &font)
{
    LabelRecord r;
    place(r, QStringLiteral("label_"), slot, rect);
    r.fontID = font.id;
    r.fontWidth = font.width;
    r.fontHeight = font.height;
    r.encoding = asciiEncoding;
    r.fontColor = rgbOf(textColour);
    return r;
}

LabelRecord textLabel(int slot, const QRect &rect, const DemoFont &font, uint16_t address, const QString &text,
                      uint8_t alignment)
{
    LabelRecord r = label(slot, rect, font);
    r.writeAddr = address;
    r.defaultText = text;
    r.alignment = alignment;
    return r;
}

ButtonRecord button(int slot, const QString &unpressed, const QString &pressed, const QString &target)
{
    ButtonRecord r;
    place(r, QStringLiteral("button_"), slot, buttonRect);
    r.unpressedIcon = unpressed;
    r.pressedIcon = pressed;
    r.pageGoto = target;
    return r;
}

PageRecord pageRecord(const QString &picture, const QString &name)
{
    PageRecord r;
    r.W = screenWidth;
    r.H = screenHeight;
    r.pageImageName = picture;
    r.pageColorText = QStringLiteral("RGBColor(0,0,0)");
    r.pageName = name;
    r.slideEffect = QStringLiteral("Disable");
    r.reportToHost = QStringLiteral("Disable");
    return r;
}

// A page before it is written: its record, and its widgets already as config lines, in the order
// they go into the page file.
struct DemoPage {
    PageRecord page;
    QStringList widgets;
};

DemoPage homePage()
{
    const LabelRecord title = textLabel(0, titleRect, titleFont, titleText, QStringLiteral("Serivox demo"), 1);
    LabelRecord fixed = label(1, staticRect, textFont);
    fixed.staticText = 1;
    // Names row 1 of Constant_text.csv, which writeDemoProject() writes with the same text and
    // colour; number, text and colour must be kept in step.
    fixed.Constant_Num = 1;
    fixed.defaultText = staticText;
    fixed.fontColor = rgbOf(staticColour);
    fixed.alignment = 1;
    const LabelRecord caption = textLabel(2, captionRect, textFont, valueCaption, QStringLiteral("Value"), 0);

    NumberRecord number;
    place(number, QStringLiteral("number_"), 0, numberRect);
    number.writeAddr = value;
    number.fontID = textFont.id;
    number.fontWidth = textFont.width;
    number.encoding = asciiEncoding;
    // Three digits hold the slider's maximum of 100. With a unit sign as wide as a digit that is 4
    // cells of 16 pixels, 64 of the 80 in numberRect.
    number.integerDigit = 3;
    number.unitSymbol = QStringLiteral("%");
    number.unitSymbol_length = 1;
    number.fontColor = rgbOf(numberColour);
    number.defaultNumber = QString::number(startValue);

    // The target is a page file's name without folder and suffix; Page0001 is the second of the
    // pages in writeDemoProject().
    const ButtonRecord next =
        button(0, QStringLiteral("0001_next.png"), QStringLiteral("0002_next.png"), QStringLiteral("Page0001"));
    return {pageRecord(QStringLiteral("home.png"), QStringLiteral("Home")),
            {label_ToCfgLine(title), label_ToCfgLine(fixed), label_ToCfgLine(caption), number_ToCfgLine(number),
             button_ToCfgLine(next)}};
}

DemoPage sliderPage()
{
    const LabelRecord caption =
        textLabel(0, sliderCaptionRect, textFont, sliderCaption, QStringLiteral("Drag the knob: the value follows"), 1);
    SliderRecord slider;
    place(slider, QStringLiteral("slider_"), 0, sliderRect);
    // The address that number_0 of the home page and pngNumber_0 below also use, so both show what
    // the slider sets.
    slider.writeAddr = value;
    slider.touch_W = uint16_t(sliderRect.width() - 10);
    slider.touch_H = uint16_t(sliderRect.height() - 10);
    slider.minValue = 0;
    slider.maxValue = 100;
    slider.defaultValue = startValue;
    slider.bar_X = 20;
    slider.bar_Y = 24;
    slider.barIcon = QStringLiteral("0005_bar.png");
    slider.slideButton = QStringLiteral("0006_knob.png");

    PngNumberRecord digits;
    place(digits, QStringLiteral("pngNumber_"), 0, digitsRect);
    digits.writeAddr = value;
    digits.integerDigit = 3;
    // First and last of a run of 12 pictures, 0007 to 0018, in the order digitPicture() counts: 0
    // to 9, point, minus.
    digits.firstIcon = QStringLiteral("0007_digit.png");
    digits.lastIcon = QStringLiteral("0018_digit.png");
    digits.defaultNumber = QString::number(startValue);

    const ButtonRecord back =
        button(0, QStringLiteral("0003_back.png"), QStringLiteral("0004_back.png"), QStringLiteral("Page0000"));
    return {pageRecord(QStringLiteral("slider.png"), QStringLiteral("Slider")),
            {label_ToCfgLine(caption), slider_ToCfgLine(slider), pngNumber_ToCfgLine(digits), button_ToCfgLine(back)}};
}

} // namespace

QString demoFontFile()
{
    return QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
}

QString demoPictureFontFile()
{
    return QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
}

QString demoProjectFileName()
{
    return QStringLiteral("demo.uiprj");
}

// The early returns, for a font or a folder, leave *written alone. Past them a failed write does
// not stop the rest: later files are still tried, and the result names the first that failed.
QString writeDemoProject(const QString &dir, const QString &fontFile, const QString &pictureFontFile,
                         QStringList *written)
{
    const QString family = familyOf(fontFile);
    if (family.isEmpty()) return QStringLiteral("cannot read the font ") + fontFile;
    const QString pictureFamily = familyOf(pictureFontFile);
    if (pictureFamily.isEmpty()) return QStringLiteral("cannot read the font ") + pictureFontFile;
    const QString root = QDir(dir).absolutePath() + QLatin1Char('/');
    // mkpath() also succeeds for a folder that is already there, so a second run into the same
    // place goes on.
    for (const char *sub : {"FontBin", "Icon", "Picture", "Plugin"})
        if (!QDir().mkpath(root + QLatin1String(sub))) return QStringLiteral("cannot make ") + root + sub;

    QStringList files;
    QString failed;
    // Every file is reported here. The name is listed whatever ok says; the text of a failure is
    // kept only while failed is still empty, so a later one can't hide the first.
    auto note = [&](const QString &name, bool ok) {
        files << name;
        if (!ok && failed.isEmpty()) failed = QStringLiteral("cannot write ") + root + name;
    };
    auto picture = [&](const QString &name, const QImage &image) {
        note(name, saveImageFile(root + name, image, "PNG"));
    };

    for (const DemoFont &font : {textFont, titleFont}) {
        const QString name = QStringLiteral("FontBin/") + QLatin1String(font.file);
        note(name, writeFontBinFile(root + name, fontBin(font, family)));
    }
    picture(QStringLiteral("Picture/home.png"), pageBackground(QColor(20, 40, 90), QColor(10, 110, 120), false));
    picture(QStringLiteral("Picture/slider.png"), pageBackground(QColor(60, 30, 80), QColor(20, 60, 110), true));
    picture(QStringLiteral("Icon/0001_next.png"),
            buttonPicture(QStringLiteral("Next >"), QColor(40, 120, 200), pictureFamily));
    picture(QStringLiteral("Icon/0002_next.png"),
            buttonPicture(QStringLiteral("Next >"), QColor(20, 70, 130), pictureFamily));
    picture(QStringLiteral("Icon/0003_back.png"),
            buttonPicture(QStringLiteral("< Back"), QColor(200, 110, 40), pictureFamily));
    picture(QStringLiteral("Icon/0004_back.png"),
            buttonPicture(QStringLiteral("< Back"), QColor(130, 70, 20), pictureFamily));
    picture(QStringLiteral("Icon/0005_bar.png"), solid(barWidth, barHeight, QColor(120, 200, 255)));
    picture(QStringLiteral("Icon/0006_knob.png"), solid(knobWidth, knobHeight, QColor(255, 160, 40)));
    // Code 0 gives 0007, code 10 the point as 0017 and code 11 the minus as 0018; the range must
    // match firstIcon and lastIcon in sliderPage().
    for (int code = 0; code < 12; ++code)
        picture(QStringLiteral("Icon/%1_digit.png").arg(7 + code, 4, 10, QLatin1Char('0')),
                digitPicture(code, pictureFamily));

    // The static text table, as its editor saves it.
    QByteArray table("\xEF\xBB\xBF");
    // The row holds the number, the text as hex, the colour and a 0; the colour comes out as
    // 0XFFE060. Padding to 6 digits keeps leading zeros: 0x00E060 would otherwise shrink to E060.
    table += (QStringLiteral("1,") + textToHexField(staticText) + QStringLiteral(",0X")
              + QString::number(rgbOf(staticColour), 16).toUpper().rightJustified(6, QLatin1Char('0'))
              + QStringLiteral(",0\r\n"))
                 .toUtf8();
    note(QStringLiteral("Constant_text.csv"),
         writeNewFile(table, root + QStringLiteral("Constant_text.csv")) == FileWriteOk);

    const QVector<DemoPage> pages{homePage(), sliderPage()};
    QStringList entries;
    for (int page = 0; page < pages.size(); ++page) {
        // Index 1 gives Plugin/Page0001.cfg, the name that the buttons' pageGoto counts on.
        const QString name = QStringLiteral("Plugin/Page") + QString::number(page).rightJustified(4, QLatin1Char('0'))
                             + QStringLiteral(".cfg");
        const DemoPage &demo = pages.at(page);
        note(name, writePageFile(root + name, QStringList{pageRecordToPageLine(demo.page)} + demo.widgets));
        entries << buildPageListEntry(page, demo.page);
    }
    const QString project = root + demoProjectFileName();
    note(demoProjectFileName(), writePageList(project, entries, 0));

    ProjectSettings settings;
    settings.xSize = QString::number(screenWidth);
    settings.ySize = QString::number(screenHeight);
    settings.languageNum = QStringLiteral("1");
    settings.gbkCode = false;
    settings.modbusMaster = false;
    settings.flashSize = 0;
    // A fixed time, not the current one, keeps the settings the same from run to run.
    settings.compileDateTime = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
    // The listed path is made from the bare file name, as note() puts root in front itself; the
    // writer gets the full path.
    note(projectSettingsPath(demoProjectFileName()), writeProjectSettings(project, settings, false));

    if (written) *written = files;
    return failed;
}
