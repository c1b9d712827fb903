/*
 * Checks how a slider turns a finger position into a variable value, reports it at the release and
 * draws its slide button. The tests build a flash image with one page of slider records, start the
 * engine on it, feed touch points, then read back variable memory, the held flags, the host report
 * and the layers. All of that is global, so init() resets it first. A host value is put straight
 * into variable memory, so the tests that use one call a refresh or a render themselves before
 * they look at pixels.
 */
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/refresh.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/systemvariables.h"
#include "emulator/engine/touchlist.h"
#include "emulator/runtime/slider.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/flashimagewriter.h"
#include "support/emulator/recordinghandlers.h"
#include "support/emulator/touchrecords.h"

#include <QtTest>

namespace {

constexpr uint16_t screenWidth = 200;
constexpr uint16_t screenHeight = 140;
constexpr uint16_t address = 0x30;
// Lies outside the sliders' range of 0..100, so finding it unchanged shows that a touch wrote
// nothing.
constexpr uint16_t untouched = 0x7777;
constexpr uint16_t red = 0xF800;

// Direction 0/1 run along x 10..110 at y 20..30, 2/3 along y 10..110 at
// x 20..30; range 0..100.
SliderFields slider(uint8_t direction)
{
    SliderFields f;
    f.writeAddr = address;
    f.direction = direction;
    if (direction <= 1) {
        f.x1 = 10;
        f.x2 = 110;
        f.y1 = 20;
        f.y2 = 30;
    } else {
        f.x1 = 20;
        f.x2 = 30;
        f.y1 = 10;
        f.y2 = 110;
    }
    return f;
}

// The page is the gradient; icon 0 is a 10 x 6 red slide button.
QByteArray sliderImage(const QByteArray &touch, const QByteArray &display = {})
{
    FlashImageWriter w = screenWriter(screenWidth, screenHeight);
    w.setVariable(address, untouched);
    w.addIconSets({{solidIcon(10, 6, red)}});
    addPages(w, {PageLists{display, touch, {}}}, {gradientPicture(screenWidth, screenHeight)});
    return w.image();
}

// The rectangle shows the page background.
bool showsBackground(int x, int y, int w, int h)
{
    return screenLayer.copy(x, y, w, h) == backgroundLayer.copy(x, y, w, h);
}

uint16_t value()
{
    return variableMemory.word(address);
}

} // namespace

class TestSliders : public QObject {
    Q_OBJECT

    TouchPasses touch;

private slots:
    // Qt Test calls this before each test function and data row. The handlers are restored too,
    // because draggingRedrawsANumberOnTheSameVariable() installs recording ones that would
    // otherwise stay in place.
    void init()
    {
        resetEngineState();
        restoreDefaultHandlers();
    }

    // The expected values fit 100 * distance / 101, rounded, as x 10..110 is 101 columns: x 60
    // gives 49.5, so 50; direction 1 at x 30 has 80 columns to the far end, 79.2, so 79. Along the
    // slider a finger 20 columns past the end still writes the maximum and one 50 past does not
    // press; across it, one pixel outside is already a miss.
    void fingerPlaceSetsTheValue_data()
    {
        // clang-format off
        QTest::addColumn<int>("direction");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("written");
        QTest::newRow("0 middle") << 0 << QPoint(60, 25) << 50;
        QTest::newRow("0 before the area") << 0 << QPoint(5, 25) << 0;
        QTest::newRow("0 within the grace") << 0 << QPoint(130, 25) << 100;
        QTest::newRow("0 past the grace") << 0 << QPoint(160, 25) << int(untouched);
        QTest::newRow("0 below the area") << 0 << QPoint(60, 31) << int(untouched);
        QTest::newRow("1") << 1 << QPoint(30, 25) << 79;
        QTest::newRow("2") << 2 << QPoint(25, 60) << 50;
        QTest::newRow("3") << 3 << QPoint(25, 30) << 79;
        QTest::newRow("3 grace across") << 3 << QPoint(31, 30) << int(untouched);
        QTest::newRow("unknown direction") << 4 << QPoint(25, 60) << int(untouched);
        // clang-format on
    }
    void fingerPlaceSetsTheValue()
    {
        QFETCH(int, direction);
        QFETCH(QPoint, point);
        QFETCH(int, written);
        QVERIFY(touch.start(sliderImage(sliderRecord(slider(uint8_t(direction))))));
        touch.down(uint16_t(point.x()), uint16_t(point.y()));
        QCOMPARE(int(value()), written);
        touch.up();
        QCOMPARE(int(runtimeState.touchLock), 0);
        QCOMPARE(int(sliderHeld), 0);
    }

    void repeatedPointCountsOnce()
    {
        QVERIFY(touch.start(sliderImage(sliderRecord(slider(0)))));
        touch.down(60, 25);
        QCOMPARE(int(value()), 50);
        // Changing the variable behind the slider's back makes a second write visible: the same
        // point again must leave the 7, while a moved point writes 59 (60 columns in, 59.4).
        variableMemory.setWord(address, 7);
        touch.down(60, 25);
        QCOMPARE(int(value()), 7);
        touch.down(70, 25);
        QCOMPARE(int(value()), 59);
    }

    void reportGoesOnceAtTheRelease()
    {
        SliderFields f = slider(0);
        f.reportToHost = true;
        QVERIFY(touch.start(sliderImage(sliderRecord(f))));
        touch.down(60, 25);
        touch.down(80, 25);
        QCOMPARE(hostHooks.reportCount, 0u);
        touch.up();
        QCOMPARE(hostHooks.reportCount, 1u);
        // 0x41, the address 0x0030, then the last value and not the first: x 80 is 70 columns in,
        // 69.3, so 0x0045. The explicit length keeps the zero bytes in the array.
        QCOMPARE(hostHooks.lastReport, QByteArray("\x41\x00\x30\x00\x45", 5));
        touch.pass();
        QCOMPARE(hostHooks.reportCount, 1u);
    }

    // Button 10 x 6 on x 10..110, y 20..29: the bar runs 15..105 (91 px),
    // the button's top at 20 + 9 / 2 - 3.
    void hostValueOutsideTheRangeDrawsAtTheEnd_data()
    {
        // clang-format off
        QTest::addColumn<int>("host");
        QTest::addColumn<int>("left");
        QTest::newRow("above") << 500 << 100;
        QTest::newRow("maximum") << 100 << 100;
        // As a signed word 0xFFFB is -5, below the minimum, so the button stands at the low end.
        // The 54 of the middle row is 9 + 91 * 50 / 100 with the fraction dropped.
        QTest::newRow("below") << 0xFFFB << 9;
        QTest::newRow("middle") << 50 << 54;
        // clang-format on
    }
    void hostValueOutsideTheRangeDrawsAtTheEnd()
    {
        QFETCH(int, host);
        QFETCH(int, left);
        SliderFields f = slider(0);
        f.y2 = 29;
        f.slideButton = 0;
        QVERIFY(touch.start(sliderImage(sliderRecord(f))));
        QVERIFY(showsBackground(0, 0, screenWidth, 20));
        variableMemory.setWord(address, uint16_t(host));
        refreshPageWidgets(0);
        QCOMPARE(screenPixel(left, 21), qRgb(255, 0, 0));
        QCOMPARE(screenPixel(left + 9, 26), qRgb(255, 0, 0));
        // The button covers rows 21..26 and ten columns from left, so both sides and the rows
        // under it must still be page background.
        QVERIFY(showsBackground(left + 10, 21, 5, 6));
        QVERIFY(showsBackground(left - 5, 21, 5, 6));
        QVERIFY(showsBackground(left, 27, 10, 3));
    }

    void movedButtonRestoresTheBackgroundItLeft()
    {
        SliderFields f = slider(0);
        f.y2 = 29;
        f.slideButton = 0;
        QVERIFY(touch.start(sliderImage(sliderRecord(f))));
        variableMemory.setWord(address, 100);
        refreshPageWidgets(0);
        // x 15 is the start of the bar, so the value is 0 and the button jumps from columns
        // 100..109 to 9..18. The background check from column 20 on covers the place it left.
        touch.down(15, 25);
        QCOMPARE(int(value()), 0);
        QCOMPARE(screenPixel(9, 21), qRgb(255, 0, 0));
        QVERIFY(showsBackground(20, 20, 180, 10));
    }

    void pageRenderedForTheSlideShowsItsButton()
    {
        SliderFields f = slider(0);
        f.y2 = 29;
        f.slideButton = 0;
        QVERIFY(touch.start(sliderImage(sliderRecord(f))));
        variableMemory.setWord(address, 100);
        // No widget refresh follows the new value, so the button found at 100..109 comes from this
        // render.
        renderPageToBackground(0);
        QCOMPARE(screenPixel(100, 21), qRgb(255, 0, 0));
        QCOMPARE(screenPixel(109, 26), qRgb(255, 0, 0));
    }

    // Equal limits leave no range, and a button of 101 or more columns fills x 10..110, so there
    // is no travel to divide a finger position by. The minimums 5 and -3 are both non-zero, which
    // tells a write from a variable left at 0.
    void noTravelWritesTheMinimum_data()
    {
        // clang-format off
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("buttonWidth");
        QTest::newRow("equal limits") << 5 << 5 << 10;
        QTest::newRow("button as wide as the area") << -3 << 100 << 101;
        QTest::newRow("button wider than the area") << -3 << 100 << 150;
        // clang-format on
    }
    void noTravelWritesTheMinimum()
    {
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, buttonWidth);
        SliderFields f = slider(0);
        f.minValue = int16_t(minimum);
        f.maxValue = int16_t(maximum);
        f.slideButton = 0;
        FlashImageWriter w = screenWriter(screenWidth, screenHeight);
        w.addIconSets({{solidIcon(uint16_t(buttonWidth), 6, red)}});
        addPages(w, {PageLists{{}, sliderRecord(f), {}}});
        QVERIFY(touch.start(w.image()));
        touch.down(60, 25);
        QCOMPARE(int16_t(value()), int16_t(minimum));
        touch.down(100, 25);
        touch.up();
        QCOMPARE(int16_t(value()), int16_t(minimum));
        // The button stands at the minimum's end of the bar.
        QCOMPARE(screenPixel(9, 22), qRgb(255, 0, 0));
        // The area is one row taller here than in the tests above, so the button's top is 20 + 10
        // / 2 - 3 = 22. Column 8 is just left of it and shows the plain page colour.
        QCOMPARE(screenPixel(8, 22), rgb565Colour(pageColour(0)));
    }

    void draggingRedrawsANumberOnTheSameVariable()
    {
        QByteArray number = variableRecord(numberCode, 21, address);
        putField8(number, 19, 0x01);
        // Installed before the start, so the number's first setup on entering the page is counted
        // too. After that the count rises when the value changes, not for a repeated point or the
        // release.
        installRecordingDisplayHandlers();
        QVERIFY(touch.start(sliderImage(sliderRecord(slider(0)), number)));
        QCOMPARE(countCalls(QStringLiteral("setup number")), 1);
        touch.down(60, 25);
        QCOMPARE(countCalls(QStringLiteral("setup number")), 2);
        touch.down(60, 25);
        touch.down(70, 25);
        QCOMPARE(countCalls(QStringLiteral("setup number")), 3);
        touch.up();
        QCOMPARE(countCalls(QStringLiteral("setup number")), 3);
    }

    void slidersPastTheCapacityAreSkipped()
    {
        QByteArray list;
        for (int i = 0; i <= sliderCapacity; ++i) {
            SliderFields f = slider(0);
            // One-row sliders four rows apart, so y = i * 4 touches slider i alone. The loop
            // includes sliderCapacity itself and so adds one record more than fits.
            f.y1 = f.y2 = uint16_t(i * 4);
            f.writeAddr = uint16_t(0x100 + i);
            list += sliderRecord(f);
        }
        QVERIFY(touch.start(sliderImage(list)));
        QCOMPARE(int(sliderTouchCount), sliderCapacity);
        touch.down(60, sliderCapacity * 4);
        touch.up();
        QCOMPARE(int(variableMemory.word(0x100 + sliderCapacity)), 0);
        touch.down(60, (sliderCapacity - 1) * 4);
        QCOMPARE(int(variableMemory.word(0x100 + sliderCapacity - 1)), 50);
    }
};

QTEST_GUILESS_MAIN(TestSliders)
#include "tst_sliders.moc"
