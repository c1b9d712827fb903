#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/runtime/runtimestate.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/touchrecords.h"

#include <QtTest>

// One page of a label, a number, an icon, a slider and a button run by the
// work thread with the runtime's own handlers.
namespace {

constexpr uint16_t screenWidth = 200;
constexpr uint16_t screenHeight = 100;
constexpr uint16_t value = 0x30;
constexpr uint16_t text = 0x40;
const QRgb red = rgb565Colour(0xF800);
const QRgb green = rgb565Colour(0x07E0);

QByteArray mainRoadImage()
{
    LabelFixture label;
    label.writeAddr = text;
    label.wordLength = 4;
    label.x2 = 63;
    label.y1 = 60;
    label.y2 = 67;
    NumberFixture number;
    number.writeAddr = value;
    number.x = 130;
    number.y = 40;
    number.integerDigits = 3;
    IconFixture icon;
    icon.writeAddr = value;
    icon.x = 150;
    icon.y = 5;
    icon.minimum = icon.maximum = 50;
    SliderFields slider;
    slider.writeAddr = value;
    slider.x1 = 10;
    slider.x2 = 110;
    slider.y1 = 20;
    slider.y2 = 30;
    ButtonFields button;
    button.x1 = 10;
    button.y1 = 80;
    button.x2 = 30;
    button.y2 = 95;
    button.pageGoto = 1;

    FlashImageWriter w = screenWriter(screenWidth, screenHeight);
    w.setVariable(text, 0x4142); // "AB"
    w.addFonts({fontBinFileBytes(blockFont())});
    w.addIconSets({{solidIcon(6, 6, 0x07E0)}});
    const QByteArray display = labelRecord(label) + numberRecord(number) + iconRecord(icon);
    const QByteArray touch = sliderRecord(slider) + buttonRecord(button);
    addPages(w, {PageLists{display, touch, {}}, PageLists{}}, {positionGradientPage(screenWidth, screenHeight)});
    return w.image();
}

} // namespace

class TestMainRoad : public QObject {
    Q_OBJECT

    TouchPasses touch;

private slots:
    void init() { restoreDefaultHandlers(); }

    void sliderDrivesTheNumberAndTheIconAndTheButtonSwitches()
    {
        QVERIFY(touch.start(mainRoadImage()));
        QCOMPARE(columnsOf(screenLayer, 61, red), 16); // "AB"
        QCOMPARE(columnsOf(screenLayer, 41, red), 8);  // "0"
        QVERIFY(showsGradient(screenLayer, QRect(150, 5, 6, 6)));

        touch.down(60, 25);
        QCOMPARE(int(variableMemory.word(value)), 50);
        QCOMPARE(columnsOf(screenLayer, 41, red), 16);
        QCOMPARE(screenLayer.pixel(155, 10), green);

        touch.down(130, 25);
        QCOMPARE(int(variableMemory.word(value)), 100);
        QCOMPARE(columnsOf(screenLayer, 41, red), 24);
        QVERIFY(showsGradient(screenLayer, QRect(150, 5, 6, 6)));
        touch.up();
        QCOMPARE(int(runtimeState.touchLock), 0);

        touch.down(20, 85);
        touch.up();
        QCOMPARE(int(engineState.currentPage), 1);
        QCOMPARE(screenLayer.pixel(100, 50), rgb565Colour(pageColour(1)));
    }
};

QTEST_GUILESS_MAIN(TestMainRoad)
#include "tst_mainroad.moc"
