// The road as a whole: a project made with the editor's own functions, built
// by the Build action, loaded into the emulator's engine and run pass by pass
// without a window. The screen the engine draws is compared with the editor's
// page preview, and touches on it act as the designer set them up.
#include "emulator/engine/commandpreview.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/typedaccess.h"
#include "emulator/engine/variablelists.h"
#include "emulator/engine/workthread.h"
#include "flashbuild/buildstate.h"
#include "flashbuild/imageassembly.h"
#include "foundation/common/hextext.h"
#include "foundation/common/supplierkey.h"
#include "foundation/edition.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/mainform.h"
#include "project/dialogprojectsetting.h"
#include "project/dialogprojectsettingform.h"
#include "project/pagelist.h"
#include "project/pagerows.h"
#include "project/projectsettings.h"
#include "project/projectstate.h"
#include "resources/languagetexteditor.h"
#include "resources/languagetexteditorform.h"
#include "support/canvasfixture.h"
#include "support/filebytes.h"
#include "support/fontbinwriter.h"
#include "support/gifwriter.h"
#include "support/paracells.h"
#include "support/projectfolder.h"
#include "support/road/roadfixture.h"
#include "support/scriptedprompts.h"
#include "widgets/images/gif.h"
#include "widgets/slottables.h"
#include "widgets/text/label.h"
#include "widgets/text/number.h"
#include "widgets/text/pngNumber.h"
#include "widgets/touch-sliders/slider.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

namespace {

using namespace road;

// Where the designer put the widgets (design pixels, zoom 1.0).
const QRect labelRect(40, 40, 96, 16);
const QRect staticRect(40, 80, 96, 16);
const QRect forwardButton(600, 360, 80, 40);
const QRect backButton(100, 360, 80, 40);
const QRect iconRect(300, 40, 30, 30);
const QRect sliderRect(100, 150, 320, 40);
const QRect valueIconRect(500, 150, 30, 30);
// Drawn 20 high; the font's glyph height (16) replaces it.
const QRect numberRect(200, 100, 160, 20);
// The pictures of the two icons: the one of page 0, and the value 0..3 of
// the slider on page 1.
const QColor iconColours[] = {QColor(255, 255, 0), QColor(255, 0, 255)};
const QColor valueColours[] = {QColor(0, 0, 0), QColor(64, 64, 64), QColor(128, 128, 128), QColor(255, 255, 255)};
const QColor knobColour(255, 128, 0);
constexpr int knobWidth = 20, knobHeight = 30;
constexpr int sliderMaximum = 3;

const QColor pageOneColour(0, 128, 255);

// Rows of the parameter table the designer types into.
constexpr int labelRowFontColor = 15;
constexpr int labelRowText = 16;
constexpr int labelRowMultiLanguage = 18;
constexpr int labelRowConstant = 19;
constexpr int buttonRowUnpressed = 6;
constexpr int buttonRowPressed = 7;
constexpr int buttonRowPage = 8;
constexpr int iconRowWriteAddr = 2;
constexpr int iconRowFirst = 8;
constexpr int iconRowLast = 9;
constexpr int iconRowDefault = 11;
constexpr int iconRowMinimum = 12;
constexpr int iconRowMaximum = 13;
constexpr int sliderRowMinimum = 10;
constexpr int sliderRowMaximum = 11;
constexpr int sliderRowBar = 15;
constexpr int sliderRowButton = 16;
constexpr int numberRowFont = 9;
constexpr int numberRowIntegers = 12;
constexpr int numberRowDecimals = 13;
constexpr int numberRowType = 14;
constexpr int numberRowUnit = 15;
constexpr int numberRowUnitLength = 16;
constexpr int numberRowColour = 17;
constexpr int numberRowDefault = 18;
constexpr int numberRowZeros = 19;
constexpr int pngNumberRowIntegers = 8;
constexpr int pngNumberRowDecimals = 9;
constexpr int pngNumberRowFirst = 12;
constexpr int pngNumberRowLast = 13;
constexpr int pngNumberRowDefault = 14;

// The designer's digit pictures 0000..0011 (the digits, the point, the
// minus): each of its own colour, shaded across, so that a picture drawn
// shifted or cut shows; the point and the minus narrower than the digits.
constexpr int digitPictureWidth = 12, digitPictureHeight = 18;
QImage digitPicture(int code)
{
    const int width = code == 10 ? 6 : code == 11 ? 10 : digitPictureWidth;
    QImage image(width, digitPictureHeight, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(code * 20, x * 16, y * 12));
    return image;
}

// The three frames of the road's GIF: stripes of colours that RGB565 keeps
// exactly, moved along by one stripe a frame, so that a frame drawn for
// another, shifted or in another pixel form shows.
constexpr int gifWidth = 60, gifHeight = 40;
QImage gifFrame(int k)
{
    static const QRgb stripes[] = {qRgb(248, 0, 0),   qRgb(0, 252, 0),    qRgb(0, 0, 248),
                                   qRgb(128, 64, 32), qRgb(200, 100, 16), qRgb(8, 244, 120)};
    QImage image(gifWidth, gifHeight, QImage::Format_ARGB32);
    for (int y = 0; y < gifHeight; ++y)
        for (int x = 0; x < gifWidth; ++x) image.setPixel(x, y, stripes[(x / 10 + y / 20 + k) % 6]);
    return image;
}

// The bar of a horizontal slider with a slide button, on the screen: the
// touch area's ends moved in by half the button, its length less the button.
struct SliderBar {
    int startX = 0, endX = 0, length = 0, middleY = 0;
};
SliderBar sliderBar(const SliderRecord &r)
{
    int x1 = r.X + r.touch_X;
    const int x2 = x1 + r.touch_W - 1;
    x1 = std::max(x1, r.X + int(r.bar_X));
    const int y1 = r.Y + r.touch_Y;
    const int y2 = y1 + r.touch_H - 1;
    SliderBar bar;
    bar.startX = x1 + knobWidth / 2;
    bar.endX = x2 - knobWidth / 2;
    bar.length = x2 - knobWidth + 1 - x1;
    bar.middleY = y1 + (y2 - y1) / 2;
    return bar;
}
// The value a finger at x gives, left to right.
int sliderValueAt(const SliderRecord &r, const SliderBar &bar, int x)
{
    if (x <= bar.startX) return r.minValue;
    if (x >= bar.endX) return r.maxValue;
    const int64_t step = int64_t(r.maxValue - r.minValue) * 1000 / bar.length;
    return r.minValue + int(std::lround(double(x - bar.startX) * double(step) / 1000.0));
}

// The small road of the editions' table: a page whose picture stays within
// the 80,000 bytes the small chips draw whole, and a colour page.
constexpr int smallWidth = 240, smallHeight = 160;
const QRect smallLabel(10, 10, 96, 16);
const QRect smallIcon(130, 10, 30, 30);
const QRect smallNumber(10, 40, 100, 20);
const QRect smallForward(150, 110, 60, 30);
const QRect smallBack(20, 110, 60, 30);

// The softpng icon's picture: stripes of colours that RGB565 keeps exactly,
// none black (the colour key) and none the same with its bytes swapped.
QImage stripedIcon(int w, int h)
{
    static const QRgb stripes[] = {qRgb(255, 255, 0), qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 0, 0)};
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, stripes[(x / 5 + y / 10) % 4]);
    return image;
}

// "Key: value" lines of a settings file by key, for a comparison key by key.
QMap<QString, QString> settingsByKey(const QByteArray &bytes)
{
    QMap<QString, QString> byKey;
    for (QString line : QString::fromUtf8(bytes).remove(QChar(0xFEFF)).split('\n')) {
        line.remove('\r');
        const int colon = line.indexOf(':');
        byKey.insert(colon < 0 ? line : line.left(colon), line);
    }
    return byKey;
}

} // namespace

class TestEndToEnd : public QObject, public RoadFixture {
    Q_OBJECT

    std::unique_ptr<ProjectFolder> folder;
    SliderRecord slider;
    NumberRecord number;
    // The small road and the edition it was made in.
    std::unique_ptr<ProjectFolder> smallFolder;
    Edition smallEdition = Edition::Plantor;

    // The road project open again, for the cases that follow.
    void reopenRoadProject()
    {
        prompts->messageAnswers << QMessageBox::No;
        prompts->fileAnswers << folder->path() + "road.uiprj";
        window->ui->actionInput_uiprj->trigger();
        QCOMPARE(projectFilePath, folder->path() + "road.uiprj");
    }

    // The designer's project: the folders and resource files, then the two
    // pages and their widgets as the palette and the parameter table make them.
    void designProject()
    {
        folder = std::make_unique<ProjectFolder>();
        projectDir = folder->path();
        // The designer's files, put into the folder before the project.
        for (const char *sub : {"Picture", "Icon", "FontBin"}) QDir(projectDir).mkpath(sub);
        QVERIFY(writeFontBinFile(projectDir + "FontBin/00_Font.bin", checkerFont()));
        // The number's: the module fits a number into fontWidth per place,
        // so its glyphs are narrower than that.
        QVERIFY(writeFontBinFile(projectDir + "FontBin/01_NumberFont.bin", checkerFont(6)));
        QVERIFY(pageBackground().save(projectDir + "Picture/back.png"));
        QVERIFY(solidPicture(forwardButton.width(), forwardButton.height(), QColor(255, 0, 0))
                    .save(projectDir + "Icon/0001_up.png"));
        QVERIFY(solidPicture(forwardButton.width(), forwardButton.height(), QColor(0, 255, 0))
                    .save(projectDir + "Icon/0002_down.png"));
        for (int i = 0; i < 2; ++i)
            QVERIFY(solidPicture(iconRect.width(), iconRect.height(), iconColours[i])
                        .save(projectDir + QString("Icon/000%1_icon.png").arg(3 + i)));
        for (int v = 0; v <= sliderMaximum; ++v)
            QVERIFY(solidPicture(valueIconRect.width(), valueIconRect.height(), valueColours[v])
                        .save(projectDir + QString("Icon/%1_value.png").arg(7 + v, 4, 10, QChar('0'))));
        QVERIFY(solidPicture(sliderRect.width() - 20, 10, QColor(90, 90, 90)).save(projectDir + "Icon/0005_bar.png"));
        QVERIFY(solidPicture(knobWidth, knobHeight, knobColour).save(projectDir + "Icon/0006_knob.png"));
        folder->writeFile("Constant_text.csv", QString("1,%1,0X00FF00,0\n").arg(textToHexField("Static")).toUtf8());

        const ProjectSettings settings = roadSettings("1");
        newProject(projectDir + "road.uiprj", settings, 2);
        QCOMPARE(designWidth, settingsFieldNumber(settings.xSize));

        // Page 1: a colour page with the button back.
        typePageRow(pageRowColor, rgbColourText(pageOneColour));
        addButton(backButton, "Page0000");
        addSlider();
        window->ui->actionSave_current_pgae->trigger();

        // Page 0: the picture page with a label, a static text and the button.
        window->showPage(0);
        QCOMPARE(currentPageIndex, 0);
        typePageRow(pageRowImage, "back.png");
        addLabel(labelRect, "AddLabel", {{labelRowText, "Road1"}});
        addLabel(staticRect, "AddLabel_2", {{labelRowConstant, "1"}});
        addIcon(iconRect, "0003_icon.png", "0004_icon.png", 1, QString());
        addNumber();
        addButton(forwardButton, "Page0001");
        window->ui->actionSave_All->trigger();
        QCOMPARE(prompts->messages.size(), 0);
    }

    void addLabel(const QRect &rect, const char *action, QVector<QPair<int, QString>> cells)
    {
        const int before = pageLines.size();
        place(action, rect);
        QCOMPARE(pageLines.size(), before + 1);
        cells.prepend({labelRowFontColor, "0xFF0000"});
        typeRows(cells);
    }
    void addButton(const QRect &rect, const QString &target)
    {
        const int before = pageLines.size();
        place("AddButton", rect);
        QCOMPARE(pageLines.size(), before + 1);
        typeRows({{buttonRowUnpressed, "0001_up.png"}, {buttonRowPressed, "0002_down.png"}, {buttonRowPage, target}});
    }

    void addIcon(const QRect &rect, const QString &first, const QString &last, int maximum, const QString &address)
    {
        const int before = pageLines.size();
        place("AddIcon", rect);
        QCOMPARE(pageLines.size(), before + 1);
        QVector<QPair<int, QString>> cells{{iconRowFirst, first},
                                           {iconRowLast, last},
                                           {iconRowMinimum, "0"},
                                           {iconRowMaximum, QString::number(maximum)},
                                           {iconRowDefault, "0"}};
        if (!address.isEmpty()) cells.prepend({iconRowWriteAddr, address});
        typeRows(cells);
    }
    // The slider of page 1 and the icon that shows its value.
    void addSlider()
    {
        const int before = pageLines.size();
        place("AddSlider", sliderRect);
        QCOMPARE(pageLines.size(), before + 1);
        typeRows({{sliderRowBar, "0005_bar.png"},
                  {sliderRowButton, "0006_knob.png"},
                  {sliderRowMinimum, "0"},
                  {sliderRowMaximum, QString::number(sliderMaximum)}});
        slider = slider_FromCfgLine(pageLines.at(before));
        addIcon(valueIconRect, "0007_value.png", "0010_value.png", sliderMaximum,
                "0x" + QString::number(slider.writeAddr, 16).toUpper().rightJustified(4, '0'));
    }

    // The number of page 0: its font and type chosen from the rows' menus,
    // digits, unit and start value typed.
    void addNumber()
    {
        const int before = pageLines.size();
        place("AddNumber", numberRect);
        QCOMPARE(pageLines.size(), before + 1);
        chooseInRow(numberRowFont, "01_NumberFont.bin");
        chooseInRow(numberRowType, "int");
        typeRows({{numberRowIntegers, "5"},
                  {numberRowDecimals, "1"},
                  {numberRowUnit, "kg"},
                  {numberRowUnitLength, "2"},
                  {numberRowColour, "0x00FFFF"},
                  {numberRowDefault, "42.5"},
                  {numberRowZeros, "Enable"}});
        number = number_FromCfgLine(pageLines.at(before));
        QCOMPARE(pageLines.at(before), QString("number_0:0x0017,4,200,100,160,16,8,1,0,0,5,1,int,2,0x00FFFF,kg,42.5,"
                                               "0xFFFF,number_0,Enable,0xFFFF,1;"));
    }

    // The selection frames the editor may draw on page 0: the current
    // widget's, the label's and the number's (a widget once made current
    // keeps its frame).
    QVector<QRect> selectionFrames() const
    {
        QVector<QRect> masks = selectionFrame(currentWidgetLabel->geometry());
        for (const char *name : {"label_0", "number_0"})
            if (const QLabel *widget = window->ui->label_Show->findChild<QLabel *>(name))
                masks << selectionFrame(widget->geometry());
        return masks;
    }
    // The parameter table's row of a property, by its label; -1 when none.
    static const VariableRow *rowNamed(const QVector<VariableRow> &rows, const QString &widget)
    {
        for (const VariableRow &r : rows)
            if (r.widgetName == widget) return &r;
        return nullptr;
    }

    // The editor's picture of the page as the panel shows it: the preview
    // leaves transparent what a widget does not cover, and the panel shows
    // the page background there.
    QImage editorPage(int page)
    {
        return RoadFixture::editorPage(page, page == 0 ? pageBackground()
                                                       : solidPicture(screenWidth, screenHeight, pageOneColour));
    }

    // The window of an edition, shown as the road's is; the project of the
    // window before is closed with it.
    bool openEditionWindow(Edition wanted)
    {
        // As File > Exit leaves the project: without its crash marker.
        if (window && !window->backupFilePath.isEmpty()) QFile::remove(window->backupFilePath);
        closeCanvasWindow(window);
        smallFolder.reset();
        edition = wanted;
        window = std::make_unique<QuietMainWindow>();
        window->setWindowState(Qt::WindowNoState);
        window->resize(1330, 856);
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }
    static int rowOf(const QString &key)
    {
        const int row = rowLabelled(key);
        if (row < 0) qWarning() << "no row" << key;
        return row;
    }
    // The small road in the running edition, made as the big one is: New
    // project, the palette, the mouse and the parameter table. Page 1 is a
    // colour page with a button back; page 0 shows a picture, a label, a
    // softpng icon, a number and the button forward.
    void designSmallRoad()
    {
        smallFolder = std::make_unique<ProjectFolder>();
        smallEdition = edition;
        const QString dir = smallFolder->path();
        projectDir = dir;
        for (const char *sub : {"Picture", "Icon", "FontBin"}) QDir(dir).mkpath(sub);
        QVERIFY(writeFontBinFile(dir + "FontBin/00_Font.bin", checkerFont()));
        QVERIFY(writeFontBinFile(dir + "FontBin/01_NumberFont.bin", checkerFont(6)));
        QVERIFY(gradientPicture(smallWidth, smallHeight).save(dir + "Picture/back.png"));
        QVERIFY(solidPicture(smallForward.width(), smallForward.height(), QColor(255, 0, 0))
                    .save(dir + "Icon/0001_up.png"));
        QVERIFY(solidPicture(smallForward.width(), smallForward.height(), QColor(0, 255, 0))
                    .save(dir + "Icon/0002_down.png"));
        QVERIFY(stripedIcon(smallIcon.width(), smallIcon.height()).save(dir + "Icon/0003_icon.png"));

        ProjectSettings settings = roadSettings("1");
        settings.xSize = QString::number(smallWidth);
        settings.ySize = QString::number(smallHeight);
        prompts->messages.clear();
        newProject(dir + "small.uiprj", settings, 2);

        typePageRow(pageRowColor, rgbColourText(pageOneColour));
        placeSmall("AddButton", smallBack);
        typeSmallRows({{"unpressedIcon", "0001_up.png"}, {"pressedIcon", "0002_down.png"}, {"pageGoto", "Page0000"}});
        window->ui->actionSave_current_pgae->trigger();

        window->showPage(0);
        QCOMPARE(currentPageIndex, 0);
        typePageRow(pageRowImage, "back.png");
        placeSmall("AddLabel", smallLabel);
        typeSmallRows({{"fontColor", "0xFF0000"}, {"defaultText", "Road1"}});
        placeSmall("AddIcon", smallIcon);
        typeSmallRows({{"firstIcon", "0003_icon.png"},
                       {"lastIcon", "0003_icon.png"},
                       {"minDisplayID", "0"},
                       {"defaultDisplayID", "0"}});
        chooseInRow(rowOf("dataFormat"), "softpng");
        placeSmall("AddNumber", smallNumber);
        chooseInRow(rowOf("fontID"), "01_NumberFont.bin");
        typeSmallRows(
            {{"integerDigit", "3"}, {"decimalDigit", "1"}, {"fontColor", "0x00FFFF"}, {"defaultNumber", "42.5"}});
        placeSmall("AddButton", smallForward);
        typeSmallRows({{"unpressedIcon", "0001_up.png"}, {"pressedIcon", "0002_down.png"}, {"pageGoto", "Page0001"}});
        window->ui->actionSave_All->trigger();
        QCOMPARE(prompts->messages.size(), 0);
    }
    void placeSmall(const char *action, const QRect &rect)
    {
        const int before = pageLines.size();
        place(action, rect);
        QCOMPARE(pageLines.size(), before + 1);
    }
    void typeSmallRows(const QVector<QPair<QString, QString>> &cells)
    {
        for (const auto &cell : cells) {
            const int row = rowOf(cell.first);
            QVERIFY2(row >= 0, qPrintable(cell.first));
            setParaCell(row, cell.second);
            window->Para_TabelView_Edit_End();
        }
    }
    // The small road's page as the panel shows it (see editorPage).
    QImage smallEditorPage(int page)
    {
        return RoadFixture::editorPage(page, page == 0 ? gradientPicture(smallWidth, smallHeight)
                                                       : solidPicture(smallWidth, smallHeight, pageOneColour));
    }
    // Built and run: each page as the editor previews it, the buttons switch.
    void runSmallRoad(const QString &tag)
    {
        build();
        QVERIFY2(builtWhole(), qPrintable(window->ui->textEdit->toPlainText().right(2000)));
        QVERIFY(startEngine(readFileBytes(projectDir + "Serivox_Flash.bin")));
        QCOMPARE(int(engineState.currentPage), 0);
        keepPicture(screenLayer, "engine-" + tag + "-page0");
        keepPicture(smallEditorPage(0), "editor-" + tag + "-page0");
        const QString page0 = screenDifferences(screenLayer, smallEditorPage(0), selectionFrame(smallForward));
        QVERIFY2(page0.isEmpty(), qPrintable("page 0: " + page0));
        press(smallForward.center());
        QCOMPARE(rgb565(screenLayer.pixel(smallForward.center())), uint16_t(0x07E0));
        release();
        QCOMPARE(int(engineState.currentPage), 1);
        keepPicture(screenLayer, "engine-" + tag + "-page1");
        const QString page1 = screenDifferences(screenLayer, smallEditorPage(1), selectionFrame(smallBack));
        QVERIFY2(page1.isEmpty(), qPrintable("page 1: " + page1));
        press(smallBack.center());
        release();
        QCOMPARE(int(engineState.currentPage), 0);
    }

private slots:
    void initTestCase()
    {
        openRoad();
        designProject();
    }
    void cleanupTestCase()
    {
        closeRoad();
        folder.reset();
    }

    void buildRunsAndSwitchesPages()
    {
        build();
        QVERIFY2(builtWhole(), qPrintable(window->ui->textEdit->toPlainText().right(2000)));
        // The hand-over: the editor names the image in currentbin_path.ini
        // beside itself, one line after a byte-order mark.
        const QByteArray handOver = readFileBytes(QCoreApplication::applicationDirPath() + "/currentbin_path.ini");
        QVERIFY(handOver.startsWith("\xEF\xBB\xBF"));
        const QString imagePath = QString::fromUtf8(handOver.mid(3)).section('\n', 0, 0).trimmed();
        QCOMPARE(imagePath, projectDir + "Serivox_Flash.bin");
        const QByteArray image = readFileBytes(imagePath);
        const QString dir = qEnvironmentVariable("VX_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            for (const QString &file : {QString("Serivox_Flash.bin"), QString("FontBin/00_Font.bin")}) {
                const QString kept = dir + "/" + QFileInfo(file).fileName();
                QFile::remove(kept);
                QFile::copy(projectDir + file, kept);
            }
        }

        QVERIFY(startEngine(image));
        QCOMPARE(int(engineState.currentPage), 0);
        keepPicture(screenLayer, "engine-page0");
        keepPicture(editorPage(0), "editor-page0");
        // The widget last placed is the current one: the editor's preview
        // frames it, the panel shows no frame.
        const QString page0 = screenDifferences(screenLayer, editorPage(0), selectionFrame(forwardButton));
        QVERIFY2(page0.isEmpty(), qPrintable("page 0: " + page0));
        QCOMPARE(rgb565(screenLayer.pixel(numberRect.topLeft())), uint16_t(0x07FF));

        // The host writes a new value into the number's variable: at its next
        // refresh the panel shows it as the editor previews that start value.
        postVariableWrite(number.writeAddr, 0);
        postVariableWrite(uint16_t(number.writeAddr + 1), 1234);
        addEngineTicks(21);
        engine.runPass();
        NumberRecord shown = number;
        shown.defaultNumber = "123.4";
        QImage expected = pageBackground().convertToFormat(QImage::Format_ARGB32);
        QPainter painter(&expected);
        painter.drawImage(shown.X, shown.Y, number_Paint(shown));
        painter.end();
        const QRect area(shown.X, shown.Y, shown.W, shown.H);
        keepPicture(expected, "editor-page0-number");
        const QString written = screenDifferences(screenLayer.copy(area), expected.copy(area), {});
        keepPicture(screenLayer, "engine-page0-number");
        QVERIFY2(written.isEmpty(), qPrintable("number 123.4: " + written));
        // And back to the start value: the page as the editor shows it again.
        postVariableWrite(uint16_t(number.writeAddr + 1), 425);
        addEngineTicks(21);
        engine.runPass();
        const QString back = screenDifferences(screenLayer, editorPage(0), selectionFrame(forwardButton));
        QVERIFY2(back.isEmpty(), qPrintable("number back to 42.5: " + back));

        // Held down, the button shows its pressed picture; let go, it switches.
        press(forwardButton.center());
        QCOMPARE(rgb565(screenLayer.pixel(forwardButton.center())), uint16_t(0x07E0));
        QCOMPARE(int(engineState.currentPage), 0);
        release();
        QCOMPARE(int(engineState.currentPage), 1);
        keepPicture(screenLayer, "engine-page1");
        keepPicture(editorPage(1), "editor-page1");
        // The editor previews a slider with its bar and a shaded touch area;
        // the module draws its slide button alone (the bar belongs to the
        // page picture).
        const QString page1 = screenDifferences(screenLayer, editorPage(1), {sliderRect});
        QVERIFY2(page1.isEmpty(), qPrintable("page 1: " + page1));
        QCOMPARE(rgb565(screenLayer.pixel(valueIconRect.center())), rgb565(valueColours[0].rgb()));

        // A press on the slider sets its variable as the bar's geometry gives
        // it, and the icon on the variable follows.
        const SliderBar bar = sliderBar(slider);
        const int x = bar.startX + 2 * (bar.endX - bar.startX) / 3;
        const int y = bar.middleY;
        press(QPoint(x, y));
        const int value = sliderValueAt(slider, bar, x);
        QVERIFY(value > 0 && value < sliderMaximum);
        QCOMPARE(int(variableMemory.word(slider.writeAddr)), value);
        QCOMPARE(rgb565(screenLayer.pixel(valueIconRect.center())), rgb565(valueColours[value].rgb()));
        QCOMPARE(rgb565(screenLayer.pixel(x, y)), rgb565(knobColour.rgb()));
        keepPicture(screenLayer, "engine-page1-slider");
        release();
        QCOMPARE(int(variableMemory.word(slider.writeAddr)), value);
        QCOMPARE(int(engineState.currentPage), 1);

        press(backButton.center());
        release();
        QCOMPARE(int(engineState.currentPage), 0);
        const QString again = screenDifferences(screenLayer, editorPage(0), selectionFrame(forwardButton));
        QVERIFY2(again.isEmpty(), qPrintable("page 0 again: " + again));
    }

    // The build's exports name every landed kind's variables: the display
    // kinds' rows, the touch kinds' rows and the C header's defines.
    void buildWritesTheExports()
    {
        build();
        QVERIFY(builtWhole());
        QCOMPARE(QString::fromUtf8(readFileBytes(projectDir + "DisplayWidget.csv")),
                 QString("PageID,WidgetName,Name    ,WriteAddr,Length,ParameterAddr,Length\n"
                         "0,label_0,label_0,0x0002,20,0xFFFF,24,0\n"
                         "0,icon_0,icon_0,0x0016,2,0xFFFF,14\n"
                         "0,number_0,number_0,0x0017,4,0xFFFF,18,0x82\n"
                         "1,icon_0,icon_0,0x0000,2,0xFFFF,14\n"));
        QCOMPARE(QString::fromUtf8(readFileBytes(projectDir + "TouchWidget.csv")),
                 QString("PageID,WidgetName,Name    ,WriteAddr,Length,\n"
                         "0,button_0,button_0, , ,0x0020,Page0001\n"
                         "1,button_0,button_0, , ,0x0020,Page0000\n"
                         "1,slider_0,slider_0,0x0000,2, , \n"));
        QCOMPARE(readFileBytes(projectDir + "UI_road.h"),
                 QByteArray("//PAGE:0\r\n"
                            "#define  _LABEL_PAGE0_label_0         0x0002\r\n"
                            "#define  _ICON_PAGE0_icon_0         0x0016\r\n"
                            "#define  _NUMBER_PAGE0_number_0         0x0017\r\n"
                            "//PAGE:1\r\n"
                            "#define  _SLIDER_PAGE1_slider_0         0x0000\r\n"
                            "#define  _ICON_PAGE1_icon_0         0x0000\r\n"));
    }

    // The variable table on the road: its rows come from the lists the build
    // wrote beside the image, and a row's write shows on the screen as the
    // editor previews that value.
    void variableTableOnTheRoad()
    {
        window->showPage(0);
        window->ui->actionSave_All->trigger();
        build();
        QVERIFY(builtWhole());
        const QVector<VariableRow> rows = widgetVariableRows(readFileBytes(projectDir + "DisplayWidget.csv"),
                                                             readFileBytes(projectDir + "TouchWidget.csv"));
        QVERIFY(startEngine(readFileBytes(projectDir + "Serivox_Flash.bin")));
        QCOMPARE(int(engineState.currentPage), 0);

        // The label's text written as a row of the table writes it.
        const LabelRecord label = label_FromCfgLine(pageLineOf("label_0"));
        VariableRow labelRow{"0",       "label_0", label.name, "0x" + QString::number(label.writeAddr, 16).toUpper(),
                             VarString, TextGb2312};
        writeRow(labelRow, "Table");
        makeCurrent("label_0");
        typeRows({{labelRowText, "Table"}});
        keepPicture(screenLayer, "engine-table-label");
        keepPicture(editorPage(0), "editor-table-label");
        const QString written = screenDifferences(screenLayer, editorPage(0), selectionFrames());
        QVERIFY2(written.isEmpty(), qPrintable("label written: " + written));

        // The rows the lists give the label, the number and the slider.
        const VariableRow *listedLabel = rowNamed(rows, "label_0");
        const VariableRow *listedSlider = rowNamed(rows, "slider_0");
        QVERIFY(listedLabel && listedSlider);
        QCOMPARE(parseHexAddress(listedLabel->address), uint32_t(label.writeAddr));
        QCOMPARE(listedLabel->type, int(VarString));
        QCOMPARE(listedSlider->page, QString("1"));
        QCOMPARE(parseHexAddress(listedSlider->address), uint32_t(slider.writeAddr));
        const VariableRow *numberRow = rowNamed(rows, "number_0");
        QVERIFY(numberRow);
        QCOMPARE(numberRow->type, int(VarInt));

        // The page's number shows one decimal place: 1234 stands for 123.4.
        writeRow(*numberRow, "1234");
        makeCurrent("number_0");
        const int valueRow = rowLabelled("defaultNumber");
        QVERIFY(valueRow >= 0);
        typeRows({{valueRow, "123.4"}});
        keepPicture(screenLayer, "engine-table-number");
        keepPicture(editorPage(0), "editor-table-number");
        const QString shown = screenDifferences(screenLayer, editorPage(0), selectionFrames());
        QVERIFY2(shown.isEmpty(), qPrintable("number written: " + shown));
    }

    // Two builds of one project give the same bytes: the time stamp comes
    // from the build's clock, and it is the only thing a later build changes.
    void buildsAreDeterministic()
    {
        const QByteArray first = build();
        QVERIFY(builtWhole());
        const QByteArray second = build();
        QVERIFY(!first.isEmpty());
        QVERIFY(first == second);

        buildClock = [] { return fixedTime.addSecs(3600); };
        const QByteArray later = build();
        buildClock = [] { return fixedTime; };
        QCOMPARE(later.size(), first.size());
        QVERIFY(later != first);
    }

    // A project of two languages: the multi-language label gets its second
    // text in the language text editor, the build carries it, and a host
    // write of 1 to the language variable shows it as the editor previewed it.
    void secondLanguageThroughTheEditor()
    {
        ProjectFolder second;
        QDir(second.path()).mkpath("FontBin");
        QVERIFY(writeFontBinFile(second.path() + "FontBin/00_Font.bin", letterFontFixture(8, 16)));
        const ProjectSettings settings = roadSettings("2");
        prompts->messages.clear();
        prompts->messageAnswers << QMessageBox::No;
        prompts->fileAnswers << second.path() + "languages.uiprj"
                             << "";
        window->ui->actionNew_project->trigger();
        QVERIFY(window->projectSettingDialog->isVisible());
        window->projectSettingDialog->setSettings(settings);
        window->projectSettingDialog->close();
        QCOMPARE(projectFilePath, second.path() + "languages.uiprj");
        QCOMPARE(pageList.size(), 1);
        prompts->messages.clear();

        const int before = pageLines.size();
        place("AddLabel", labelRect);
        QCOMPARE(pageLines.size(), before + 1);
        typeRows({{labelRowFontColor, "0xFFFF00"}, {labelRowMultiLanguage, "Enable"}});
        const LabelRecord placed = label_FromCfgLine(pageLines.at(before));
        QCOMPARE(int(placed.multiLanguage), 1);
        const QRect shownRect(placed.X, placed.Y, placed.W, placed.H);
        QCOMPARE(shownRect.topLeft(), labelRect.topLeft());

        // A double click on the label's text opens the editor at its row.
        doubleClickRow(labelRowText);
        LanguageTextEditor *editor = window->languageTextEditor;
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        QTableWidget *table = editor->ui->tableWidget;
        const int row = table->currentRow();
        QVERIFY(row > 0);
        QCOMPARE(table->item(row, 0)->text(), currentWidgetLabel->objectName());
        table->item(row, 3)->setText("One");
        table->item(row, 4)->setText("Two");
        // The preview of each language, as the canvas shows it on a click.
        auto preview = [&](int column) {
            editor->on_tableWidget_cellClicked(row, column);
            QImage shown = solidPicture(screenWidth, screenHeight, Qt::black).convertToFormat(QImage::Format_ARGB32);
            QPainter painter(&shown);
            painter.drawImage(shownRect.topLeft(), currentWidgetLabel->pixmap(Qt::ReturnByValue).toImage());
            return shown;
        };
        const QImage previewOne = preview(3);
        const QImage previewTwo = preview(4);
        QVERIFY(previewOne != previewTwo);
        editor->on_pushButton_ok_clicked();
        QVERIFY(!editor->isVisible());
        QVERIFY(window->ui->tableView_Page->isEnabled());
        window->ui->actionSave_All->trigger();
        QCOMPARE(prompts->messages.size(), 0);

        build();
        QVERIFY2(builtWhole(), qPrintable(window->ui->textEdit->toPlainText().right(2000)));
        QVERIFY(startEngine(readFileBytes(second.path() + "Serivox_Flash.bin")));
        keepPicture(screenLayer, "engine-language0");
        keepPicture(previewOne, "editor-language0");
        const QString first = screenDifferences(screenLayer, previewOne, selectionFrame(shownRect));
        QVERIFY2(first.isEmpty(), qPrintable("language 0: " + first));

        postVariableWrite(0x703F, 1);
        engine.runPass();
        engine.runPass();
        QCOMPARE(int(engineState.currentLanguage), 1);
        keepPicture(screenLayer, "engine-language1");
        keepPicture(previewTwo, "editor-language1");
        const QString other = screenDifferences(screenLayer, previewTwo, selectionFrame(shownRect));
        QVERIFY2(other.isEmpty(), qPrintable("language 1: " + other));

        reopenRoadProject();
    }

    // The image-digit number: placed from the palette, its pictures chosen
    // through its rows, built and run; the screen over it shows what the
    // editor previews, and a value the host writes shows as the editor
    // previews that start value, the minus picture included.
    void imageDigitNumberOnTheRoad()
    {
        ProjectFolder digits;
        for (const char *sub : {"Picture", "Icon"}) QDir(digits.path()).mkpath(sub);
        QVERIFY(pageBackground().save(digits.path() + "Picture/back.png"));
        for (int code = 0; code < 12; ++code)
            QVERIFY(digitPicture(code).save(digits.path() + QString("Icon/%1_digit.png").arg(code, 4, 10, QChar('0'))));
        newPicturePageProject(digits.path() + "digits.uiprj");
        if (QTest::currentTestFailed()) return;

        const QRect placed(300, 200, 100, 30);
        const int before = pageLines.size();
        place("AddpngNumber", placed);
        QCOMPARE(pageLines.size(), before + 1);
        choosePictureInRow(pngNumberRowFirst, digits.path() + "Icon/0000_digit.png");
        choosePictureInRow(pngNumberRowLast, digits.path() + "Icon/0011_digit.png");
        typeRows({{pngNumberRowIntegers, "3"}, {pngNumberRowDecimals, "1"}, {pngNumberRowDefault, "42.5"}});
        const PngNumberRecord number = pngNumber_FromCfgLine(pageLines.at(before));
        // The apply fits it to its digits: W as drawn, H the pictures' height.
        QCOMPARE(QRect(number.X, number.Y, number.W, number.H), QRect(placed.topLeft(), QSize(100, 18)));
        window->ui->actionSave_All->trigger();
        QCOMPARE(prompts->messages.size(), 0);

        build();
        QVERIFY2(builtWhole(), qPrintable(window->ui->textEdit->toPlainText().right(2000)));
        QVERIFY(startEngine(readFileBytes(digits.path() + "Serivox_Flash.bin")));
        // Placed and edited but never selected, the widget is drawn in the
        // page preview without the selection frame: nothing is masked.
        QCOMPARE(int(pngNumberSelected[number.slot]), 0);
        keepPicture(screenLayer, "engine-digits");
        keepPicture(editorPage(0), "editor-digits");
        const QString start = screenDifferences(screenLayer, editorPage(0), {});
        QVERIFY2(start.isEmpty(), qPrintable("42.5: " + start));

        // The host writes -7.5 and then 123.4: at the next refresh each shows
        // as the editor previews it as a start value (the narrower one over
        // the page background of the wider one before it).
        for (const auto &written : {qMakePair(-75, QString("-7.5")), qMakePair(1234, QString("123.4"))}) {
            postVariableWrite(number.writeAddr, uint16_t(written.first));
            addEngineTicks(21);
            engine.runPass();
            PngNumberRecord shown = number;
            shown.defaultNumber = written.second;
            QImage expected = pageBackground().convertToFormat(QImage::Format_ARGB32);
            QPainter painter(&expected);
            painter.drawImage(shown.X, shown.Y, pngNumber_Paint(shown));
            painter.end();
            keepPicture(screenLayer, "engine-digits-" + written.second);
            keepPicture(expected, "editor-digits-" + written.second);
            const QString differences = screenDifferences(screenLayer, expected, {});
            QVERIFY2(differences.isEmpty(), qPrintable(written.second + ": " + differences));
        }
        reopenRoadProject();
    }

    // A GIF animation: placed from the palette, its file chosen through its
    // gifName row and "Stop" as its start, built and run. Stopped, the screen
    // shows frame 0 as the editor previews it; run, the frames follow in the
    // widget's rectangle (the editor shows the first frame only) and the rest
    // of the screen stays as the editor shows it.
    void gifAnimationOnTheRoad()
    {
        ProjectFolder animated;
        for (const char *sub : {"Picture", "Gif"}) QDir(animated.path()).mkpath(sub);
        QVERIFY(pageBackground().save(animated.path() + "Picture/back.png"));
        const QVector<QImage> frames{gifFrame(0), gifFrame(1), gifFrame(2)};
        animated.writeFile("Gif/0003_anim.gif", makeGif89a(frames));
        newPicturePageProject(animated.path() + "anim.uiprj");
        if (QTest::currentTestFailed()) return;

        const QRect placed(300, 200, 100, 80);
        const int before = pageLines.size();
        place("AddGif", placed);
        QCOMPARE(pageLines.size(), before + 1);
        choosePictureInRow(rowLabelled("gifName"), animated.path() + "Gif/0003_anim.gif");
        chooseInRow(rowLabelled("defaultStatus"), "Stop");
        const GifRecord gif = gif_FromCfgLine(pageLines.at(before));
        // The apply sizes it to the first frame.
        const QRect shown(gif.X, gif.Y, gif.W, gif.H);
        QCOMPARE(shown, QRect(placed.topLeft(), QSize(gifWidth, gifHeight)));
        QCOMPARE(gif.defaultStatus, QString("Stop"));
        window->ui->actionSave_All->trigger();
        QCOMPARE(prompts->messages.size(), 0);

        build();
        QVERIFY2(builtWhole(), qPrintable(window->ui->textEdit->toPlainText().right(2000)));
        QVERIFY(startEngine(readFileBytes(animated.path() + "Serivox_Flash.bin")));
        const QVector<QRect> frame = gifSelected[gif.slot] ? selectionFrame(shown) : QVector<QRect>();
        keepPicture(screenLayer, "engine-gif-stopped");
        keepPicture(editorPage(0), "editor-gif");
        const QString stopped = screenDifferences(screenLayer, editorPage(0), frame);
        QVERIFY2(stopped.isEmpty(), qPrintable("stopped: " + stopped));

        // The host writes startCode: every interval the next frame.
        postVariableWrite(gif.WriteAddr, gif.startCode);
        for (int step = 0; step < 2; ++step) {
            addEngineTicks(gif.interval);
            engine.runPass();
        }
        keepPicture(screenLayer, "engine-gif-running");
        const QString running = screenDifferences(screenLayer, editorPage(0), {shown});
        QVERIFY2(running.isEmpty(), qPrintable("running: " + running));
        const QImage inRect = screenLayer.copy(shown);
        int showing = -1;
        for (int k = 0; k < 3; ++k)
            if (screenDifferences(inRect, frames[k], {}).isEmpty()) showing = k;
        QCOMPARE(showing, 1);

        // Built for chip position 3 the animation runs the same.
        const QImage chipTen = screenLayer;
        buildForChipAndStart(3);
        postVariableWrite(gif.WriteAddr, gif.startCode);
        for (int step = 0; step < 2; ++step) {
            addEngineTicks(gif.interval);
            engine.runPass();
        }
        QCOMPARE(screenDifferences(screenLayer, chipTen, {}), QString());
        reopenRoadProject();
    }

    // The road project built for chip position 3, whose GIF, picture and
    // icon regions keep off 0x7D80000, runs as the one built for position 10.
    void chipThreeOnTheRoad()
    {
        QVERIFY(startEngine(build()));
        const QImage page0 = screenLayer;
        press(forwardButton.center());
        release();
        const QImage page1 = screenLayer;
        buildForChipAndStart(3);
        QCOMPARE(screenDifferences(screenLayer, page0, {}), QString());
        press(forwardButton.center());
        release();
        QCOMPARE(int(engineState.currentPage), 1);
        QCOMPARE(screenDifferences(screenLayer, page1, {}), QString());
        buildForChipAndStart(10);
    }

    // Both editions, every chip position each offers (RGB565 and RGB888
    // where the chip drives both, Byte Swap checked and not): the small road
    // built, run in the engine, its screens as the editor previews them.
    // Byte Swap checked on a chip that disables the box comes from a project
    // file of the other edition. VX-930 also on NAND flash (padded rows).
    void chipPositionsOnTheRoad_data()
    {
        QTest::addColumn<bool>("older");
        QTest::addColumn<int>("chip");
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("swapped");
        QTest::addColumn<bool>("nand");
        const QStringList &names = chipPositionNames();
        for (const bool older : {false, true}) {
            const QVector<int> chips = older ? QVector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8} : QVector<int>{10, 11, 12};
            for (const int chip : chips)
                for (const int depth : {0, 1}) {
                    if (depth == 1 && chip != 3 && chip != 5) continue;
                    for (const bool swapped : {false, true})
                        QTest::addRow("%s %s %s%s", older ? "Tervain" : "Plantor", qPrintable(names.at(chip)),
                                      depth ? "RGB888" : "RGB565", swapped ? " swapped" : "")
                            << older << chip << depth << swapped << false;
                }
        }
        QTest::newRow("Tervain VX-930 RGB565 NAND") << true << 3 << 0 << false << true;
        QTest::newRow("Tervain VX-930 RGB888 NAND swapped") << true << 3 << 1 << true << true;
    }
    void chipPositionsOnTheRoad()
    {
        QFETCH(bool, older);
        QFETCH(int, chip);
        QFETCH(int, depth);
        QFETCH(bool, swapped);
        QFETCH(bool, nand);
        const Edition wanted = older ? Edition::Tervain : Edition::Plantor;
        if (!smallFolder || smallEdition != wanted) {
            QVERIFY(openEditionWindow(wanted));
            designSmallRoad();
            QVERIFY(smallFolder);
        }
        Ui_DialogProjectSetting *f = window->projectSettingDialog->ui;
        f->comboBox_ICType->setCurrentIndex(chip);
        f->comboBox_RGBIF->setCurrentIndex(depth);
        f->checkBox_ByteSwap->setChecked(swapped);
        if (nand) f->comboBox_FalshType->setCurrentIndex(0);
        QCOMPARE(f->comboBox_ICType->currentIndex(), chip);
        window->ui->actionSave_All->trigger();
        runSmallRoad(QString(QTest::currentDataTag()).replace(' ', '-'));
        if (nand) QCOMPARE(int(padRowsToFour), 1);
        QCOMPARE(int(engineState.byteSwap), swapped ? 1 : 0);
        QCOMPARE(int(engineState.colourMode), depth);
    }

    // A Plantor project opened in Tervain (which asks about the chip), built
    // there as its VX-930 with the Byte Swap the project brings, saved, and
    // opened and saved in Plantor again: the settings file, the page list
    // and every page file hold what they held, key by key and line by line.
    void roundTripPlantorTervainPlantor()
    {
        QVERIFY(openEditionWindow(Edition::Plantor));
        designSmallRoad();
        const QString dir = projectDir;
        const QString project = dir + "small.uiprj";
        QStringList files{"small.ini", "small.uiprj"};
        for (const QString &page : QDir(dir + "Plugin").entryList({"Page????.cfg"}, QDir::Files))
            files << "Plugin/" + page;
        QCOMPARE(files.size(), 4);
        QMap<QString, QByteArray> held;
        for (const QString &file : files) held.insert(file, readFileBytes(dir + file));
        QVERIFY(settingsByKey(held.value("small.ini")).contains("GeData"));
        const auto compareWithHeld = [&](const char *after) {
            const QMap<QString, QString> settings = settingsByKey(readFileBytes(dir + "small.ini"));
            const QMap<QString, QString> heldSettings = settingsByKey(held.value("small.ini"));
            QCOMPARE(settings.keys(), heldSettings.keys());
            for (const QString &key : heldSettings.keys())
                QVERIFY2(settings.value(key) == heldSettings.value(key),
                         qPrintable(QString("%1: %2 / %3").arg(after, settings.value(key), heldSettings.value(key))));
            for (const QString &file : files)
                QVERIFY2(readFileBytes(dir + file) == held.value(file), qPrintable(QString(after) + ": " + file));
        };
        // The project leaves the Plantor window with it.
        const ProjectFolder *keep = smallFolder.release();

        QVERIFY(openEditionWindow(Edition::Tervain));
        prompts->messages.clear();
        prompts->messageAnswers << QMessageBox::Yes;
        prompts->fileAnswers << project;
        window->ui->actionInput_uiprj->trigger();
        QCOMPARE(projectFilePath, project);
        QCOMPARE(prompts->messages.size(), 1);
        QVERIFY(prompts->messages.first().text.contains("VX-530"));
        QCOMPARE(window->projectSettingDialog->ui->comboBox_ICType->currentIndex(), 3);
        QVERIFY(window->projectSettingDialog->ui->checkBox_ByteSwap->isChecked());
        window->ui->actionSave_All->trigger();
        compareWithHeld("Tervain saved");
        // Its image shows as the editor draws it, in the order it says.
        runSmallRoad("round-trip-tervain");
        QCOMPARE(int(engineState.byteSwap), 1);
        compareWithHeld("Tervain built");

        QVERIFY(openEditionWindow(Edition::Plantor));
        prompts->messages.clear();
        prompts->fileAnswers << project;
        window->ui->actionInput_uiprj->trigger();
        QCOMPARE(projectFilePath, project);
        QCOMPARE(prompts->messages.size(), 0);
        QCOMPARE(window->projectSettingDialog->ui->comboBox_ICType->currentIndex(), 10);
        window->ui->actionSave_All->trigger();
        compareWithHeld("Plantor saved");
        closeCanvasWindow(window);
        delete keep;
    }
};

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
