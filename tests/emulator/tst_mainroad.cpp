// A page of a label, an icon, a button with a label on it and a slider, run
// by the work thread pass by pass with the real display and touch kinds.

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/runtimestate.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/touchrecords.h"

#include <QtTest>

namespace {

// Builds one flash image of two pages, then touches the first page and checks pixels of
// screenLayer and words of variableMemory. The slider, the icon and the number share the variable
// at sliderAddress, so a touch on the slider has to show in the other two. Both tests start the
// image afresh and run one pass for the first picture before they send contacts.
constexpr uint16_t sliderAddress = 0x30;
const QRgb red = rgb565Colour(0xF800);

// Each step adds 2, 4 and 2 to the red, green and blue fields, so the icons differ in shade: icon
// 0 is 0x1082, icon 3 is 0x4208.
uint16_t iconWord(int icon)
{
    return uint16_t(0x1082 * (icon + 1));
}

// Digit d of the block font advances d + 4 pixels, so a number's width tells
// its digit.
FontBinFixture digitFont()
{
    FontBinFixture f = blockFont();
    // The width table begins at the space, code 32, so '0' sits at index 16. Digit 3, at index 19,
    // gets 5 and is expected to take 7 columns.
    for (int d = 0; d <= 9; ++d) f.widths[int('0') - 32 + d] = char(d + 2);
    return f;
}

QByteArray mainRoadImage()
{
    FlashImageWriter w = screenWriter(200, 140);
    w.addFonts({fontBinFileBytes(digitFont())});
    QVector<StoredPicture> icons;
    for (int i = 0; i < 4; ++i) icons.append(solidIcon(4, 4, iconWord(i)));
    // The place in the set is the icon's number, so the button's two pictures have to stay behind
    // the four for the values 0 to 3.
    icons.append(solidIcon(20, 10, 0x07E0)); // 4: button up
    icons.append(solidIcon(20, 10, 0x001F)); // 5: button down
    w.addIconSets({icons});

    LabelFixture label;
    label.writeAddr = 0x40;
    label.wordLength = 2;
    label.x1 = 10;
    label.y1 = 10;
    label.x2 = 60;
    label.y2 = 17;
    w.setVariable(0x40, 0x4142);
    IconFixture icon;
    icon.writeAddr = sliderAddress;
    icon.x = 150;
    icon.y = 10;
    icon.maximum = 3;
    NumberFixture number;
    number.writeAddr = sliderAddress;
    number.x = 10;
    number.y = 30;
    number.integerDigits = 1;
    const QByteArray display = labelRecord(label) + iconRecord(icon) + numberRecord(number);

    LabelFixture onButton;
    onButton.writeAddr = 0x50;
    onButton.wordLength = 1;
    onButton.x1 = 150;
    onButton.y1 = 50;
    onButton.x2 = 169;
    onButton.y2 = 59;
    // The same 7 as the button's viceKey, which ties this label to the button.
    onButton.pairingLink = 7;
    w.setVariable(0x50, 0x4100);

    ButtonFields button;
    button.x1 = 150;
    button.y1 = 50;
    button.x2 = 169;
    button.y2 = 59;
    button.unpressedIcon = 4;
    button.pressedIcon = 5;
    button.viceKey = 7;
    button.pageGoto = 1;
    SliderFields slider;
    slider.writeAddr = sliderAddress;
    slider.x1 = 10;
    slider.x2 = 110;
    slider.y1 = 100;
    slider.y2 = 110;
    slider.maxValue = 3;
    const QByteArray touch = buttonRecord(button) + sliderRecord(slider);

    // The second page has no widgets and one plain colour, so a single pixel is enough to tell
    // that it is shown.
    addPages(w, {PageLists{display, touch, labelViceRecord(onButton)}, PageLists{}},
             {gradientPicture(200, 140), colourPicture(200, 140, pageColour(1))});
    return w.image();
}

} // namespace

class TestMainRoad : public QObject {
    Q_OBJECT

    TouchPasses touch;

private slots:
    void init()
    {
        resetEngineState();
        restoreDefaultHandlers();
    }

    void labelIconButtonAndSlider()
    {
        QVERIFY(touch.start(mainRoadImage()));
        touch.pass();
        QCOMPARE(columnsOf(screenLayer, 11, red), 16); // "AB"
        QCOMPARE(screenLayer.pixel(151, 11), rgb565Colour(iconWord(0)));
        QCOMPARE(screenLayer.pixel(160, 55), rgb565Colour(0x07E0));
        QCOMPARE(screenLayer.pixel(152, 52), red); // the label on the button

        // The slider at its end: the icon and the number follow the variable.
        touch.down(110, 105);
        QCOMPARE(int(variableMemory.word(sliderAddress)), 3);
        QCOMPARE(screenLayer.pixel(151, 11), rgb565Colour(iconWord(3)));
        QCOMPARE(columnsOf(screenLayer, 31, red), 7); // "3"
        touch.up();

        touch.down(160, 55);
        // The "A" is 8 columns wide from x = 150 and ends at 157, so x = 160 shows the button's
        // picture and not the label.
        QCOMPARE(screenLayer.pixel(160, 57), rgb565Colour(0x001F));
        QCOMPARE(screenLayer.pixel(152, 52), red);
        touch.up();
        QCOMPARE(int(engineState.currentPage), 1);
        QCOMPARE(screenLayer.pixel(100, 70), rgb565Colour(pageColour(1)));
    }

    void draggingRedrawsTheNumber()
    {
        QVERIFY(touch.start(mainRoadImage()));
        touch.pass();
        QCOMPARE(columnsOf(screenLayer, 31, red), 4); // "0"
        // Eleven contacts without a release between them. The width is checked against the value
        // read back, so the test leaves open where the slider changes value; only the end at x =
        // 110 is held to 3.
        for (int x = 10; x <= 110; x += 10) {
            touch.down(uint16_t(x), 105);
            const int v = variableMemory.word(sliderAddress);
            QCOMPARE(columnsOf(screenLayer, 31, red), v + 4);
        }
        QCOMPARE(int(variableMemory.word(sliderAddress)), 3);
        touch.up();
        QCOMPARE(columnsOf(screenLayer, 31, red), 7);
    }
};

QTEST_MAIN(TestMainRoad)
#include "tst_mainroad.moc"
