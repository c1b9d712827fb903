/*
 * Taps pop-up boxes on generated three-page images and checks the report to the host, the overlay
 * state and the pixels left on the screen. Each page is filled with one colour, so a single pixel
 * tells which page shows there. A test fills a PopboxFields, puts it as a touch record into an
 * image, loads that with touch.start and then presses and releases, or lets the host trigger the
 * box. Results are read from hostHooks, engineState, runtimeState and the layers, which outlive a
 * single test, so init() resets the engine before each one.
 */
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/systemvariables.h"
#include "emulator/engine/workthread.h"
#include "emulator/runtime/popbox.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/flashimagewriter.h"
#include "support/emulator/touchrecords.h"

#include <QPainter>
#include <QtTest>

namespace {

constexpr uint16_t screenWidth = 120;
constexpr uint16_t screenHeight = 80;
// Page 1 is a pop-up of 40 x 30, page 2 one of 30 x 20.
constexpr int firstWidth = 40, firstHeight = 30;
constexpr int secondWidth = 30, secondHeight = 20;
constexpr uint8_t dimmingChip = 3, chipWithoutDimming = 2;

// A box with the area (10, 10)-(30, 30) popping page 1 up at (50, 20).
PopboxFields box()
{
    PopboxFields b;
    b.x1 = 10;
    b.y1 = 10;
    b.x2 = 30;
    b.y2 = 30;
    b.pageGoto = 1;
    // Page 1 then covers x 50 to 89 and y 20 to 49, clear of the touch area.
    b.boxX = 50;
    b.boxY = 20;
    return b;
}

// The records go into the touch lists of pages 0 and 1. Page 2 gets none, so it can be popped up
// but offers no box of its own.
QByteArray imageOf(const QByteArray &pageZero, const QByteArray &pageOne = {}, uint8_t chip = dimmingChip)
{
    FlashImageWriter w = screenWriter(screenWidth, screenHeight, chip);
    addPages(w, {PageLists{{}, pageZero, {}}, PageLists{{}, pageOne, {}}, PageLists{}},
             {colourPicture(screenWidth, screenHeight, pageColour(0)),
              colourPicture(firstWidth, firstHeight, pageColour(1)),
              colourPicture(secondWidth, secondHeight, pageColour(2))});
    return w.image();
}

QRgb pageAt(int page)
{
    return rgb565Colour(pageColour(page));
}

// The page's colour under the darkening, as a painter blends it.
QRgb darkened(int page)
{
    // The one pixel has the screen's format, so blending rounds the same way and the colours can
    // be compared exactly.
    QImage one(1, 1, screenLayer.format());
    one.fill(QColor::fromRgba(pageAt(page)));
    // The painter is a temporary and has finished when the statement ends, before the pixel is
    // read. Alpha 125 keeps 130/255 of each channel: 200 becomes about 102.
    QPainter(&one).fillRect(0, 0, 1, 1, QColor(0, 0, 0, 125));
    return one.pixelColor(0, 0).rgba();
}

} // namespace

class TestPopbox : public QObject {
    Q_OBJECT

    TouchPasses touch;

    // A box acts on the release, so a press alone would open nothing.
    void tap(uint16_t x, uint16_t y)
    {
        touch.down(x, y);
        touch.up();
    }

private slots:
    void init()
    {
        resetEngineState();
        restoreDefaultHandlers();
    }

    void releaseOpensThePageAtTheBoxAndReportsItsValue()
    {
        PopboxFields b = box();
        b.reportToHost = true;
        b.returnValue = 0x1234;
        QVERIFY(touch.start(imageOf(popboxRecord(b))));
        touch.down(20, 20);
        QCOMPARE(int(runtimeState.touchLock), 1);
        QCOMPARE(int(engineState.overlayOpen), 0);
        QCOMPARE(hostHooks.reportCount, 0u);
        touch.up();
        QCOMPARE(hostHooks.reportCount, 1u);
        // The report ends with returnValue, high byte first: 0x1234 gives 12 34.
        QCOMPARE(hostHooks.lastReport, reportBytes({0x41, 0xFF, 0xFF, 0x12, 0x34}));
        QCOMPARE(int(engineState.overlayOpen), 1);
        QCOMPARE(engineState.overlayPage, uint16_t(1));
        QCOMPARE(engineState.overlayX, uint16_t(50));
        QCOMPARE(engineState.overlayY, uint16_t(20));
        QCOMPARE(engineState.currentPage, uint16_t(1));
        QCOMPARE(int(runtimeState.touchLock), 0);
        QCOMPARE(int(popboxPressed), 0);
        QCOMPARE(screenPixel(50, 20), pageAt(1));
        // The last pixel of the 40 x 30 page is (89, 49). The two checks after it lie one column
        // outside on either side, so a wrong width or position shows.
        QCOMPARE(screenPixel(50 + firstWidth - 1, 20 + firstHeight - 1), pageAt(1));
        QCOMPARE(screenPixel(49, 20), pageAt(0));
        QCOMPARE(screenPixel(50 + firstWidth, 20), pageAt(0));
    }

    void darkeningFollowsTheChipAndTheDimmingBit_data()
    {
        // clang-format off
        QTest::addColumn<int>("chip");
        QTest::addColumn<bool>("dimming");
        QTest::addColumn<bool>("darkens");
        QTest::newRow("dimming on a chip above 2") << int(dimmingChip) << true << true;
        QTest::newRow("no dimming") << int(dimmingChip) << false << false;
        QTest::newRow("chip 2 never darkens") << int(chipWithoutDimming) << true << false;
        // clang-format on
    }
    void darkeningFollowsTheChipAndTheDimmingBit()
    {
        QFETCH(int, chip);
        QFETCH(bool, dimming);
        QFETCH(bool, darkens);
        PopboxFields b = box();
        b.dimming = dimming;
        QVERIFY(touch.start(imageOf(popboxRecord(b), {}, uint8_t(chip))));
        tap(20, 20);
        const QRgb behind = darkens ? darkened(0) : pageAt(0);
        QCOMPARE(screenPixel(0, 0), behind);
        QCOMPARE(screenPixel(50, 20), pageAt(1));
        if (darkens) {
            // The screen is darkened before it is saved. A later restore therefore brings back the
            // darkened page, which clearLastPopupBoxRestoresThePreviousArea counts on.
            QCOMPARE(popupSaveLayer.pixelColor(0, 0).rgba(), behind);
            // What the pop-up covers was saved before it was drawn.
            QCOMPARE(popupSaveLayer.pixelColor(50, 20).rgba(), behind);
            QCOMPARE(backgroundLayer.pixelColor(0, 0).rgba(), behind);
        }
    }

    void aBoxWithoutAPageReportsAndOpensTheOverlayOnly()
    {
        PopboxFields b = box();
        b.pageGoto = 0xFFFF;
        b.reportToHost = true;
        b.returnValue = 9;
        QVERIFY(touch.start(imageOf(popboxRecord(b))));
        tap(20, 20);
        QCOMPARE(hostHooks.lastReport, reportBytes({0x41, 0xFF, 0xFF, 0x00, 0x09}));
        QCOMPARE(int(engineState.overlayOpen), 1);
        QCOMPARE(engineState.overlayPage, uint16_t(0xFFFF));
        // Page 0 stays current although the overlay is open, so its boxes still answer:
        // clearingAfterABoxWithoutAPageRestoresNothing taps a second one in this state.
        QCOMPARE(engineState.currentPage, uint16_t(0));
        QCOMPARE(screenPixel(50, 20), pageAt(0));
        QCOMPARE(int(popboxTouchCount), 1);
    }

    void clearLastPopupBoxRestoresThePreviousArea_data()
    {
        QTest::addColumn<bool>("clear");
        QTest::newRow("cleared") << true;
        QTest::newRow("kept") << false;
    }
    void clearLastPopupBoxRestoresThePreviousArea()
    {
        QFETCH(bool, clear);
        PopboxFields first = box();
        first.dimming = true;
        // On the pop-up page: its own corner, popping page 2 up at (5, 40).
        PopboxFields second;
        // The touch area counts from the corner of the pop-up, not of the screen: the tap at (55,
        // 25) is (5, 5) on page 1. boxX and boxY are still screen positions.
        second.x1 = 0;
        second.y1 = 0;
        second.x2 = 9;
        second.y2 = 9;
        second.pageGoto = 2;
        second.boxX = 5;
        second.boxY = 40;
        second.clearLastPopupBox = clear;
        QVERIFY(touch.start(imageOf(popboxRecord(first), popboxRecord(second))));
        tap(20, 20);
        QCOMPARE(screenPixel(85, 45), pageAt(1));
        tap(55, 25);
        QCOMPARE(engineState.overlayPage, uint16_t(2));
        // Page 2 covers x 5 to 34 and y 40 to 59, away from page 1, so it cannot hide what became
        // of page 1's area.
        QCOMPARE(screenPixel(5, 40), pageAt(2));
        // Inside page 1's area, outside page 2's.
        QCOMPARE(screenPixel(85, 45), clear ? darkened(0) : pageAt(1));
        QCOMPARE(screenPixel(50, 20), clear ? darkened(0) : pageAt(1));
    }

    void clearingAfterABoxWithoutAPageRestoresNothing()
    {
        PopboxFields none = box();
        none.pageGoto = 0xFFFF;
        // A mistaken restore would write at this box's position, so it is set to (0, 0), the pixel
        // checked at the end.
        none.boxX = 0;
        none.boxY = 0;
        PopboxFields clearing = box();
        clearing.x1 = 60;
        clearing.x2 = 70;
        clearing.clearLastPopupBox = true;
        QVERIFY(touch.start(imageOf(popboxRecord(none) + popboxRecord(clearing))));
        tap(20, 20);
        tap(65, 20);
        // The save layer holds nothing yet: a restore would show.
        QCOMPARE(screenPixel(0, 0), pageAt(0));
        QCOMPARE(screenPixel(50, 20), pageAt(1));
    }

    void hostTriggerSavesTheScreenAndOpensWithoutAFinger_data()
    {
        QTest::addColumn<bool>("dimming");
        QTest::newRow("dimming") << true;
        QTest::newRow("no dimming") << false;
    }
    void hostTriggerSavesTheScreenAndOpensWithoutAFinger()
    {
        QFETCH(bool, dimming);
        PopboxFields b = box();
        b.hostTrigger = 4;
        b.dimming = dimming;
        b.reportToHost = true;
        QVERIFY(touch.start(imageOf(popboxRecord(b))));
        // The value 4 matches the box's hostTrigger. The single pass that follows, with no finger
        // down, must report, open the page and clear the request.
        postVariableWrite(0x700D, 4);
        touch.pass();
        QCOMPARE(int(engineState.popupRequest), 0);
        QCOMPARE(hostHooks.reportCount, 1u);
        QCOMPARE(int(engineState.overlayOpen), 1);
        QCOMPARE(int(runtimeState.touchLock), 0);
        QCOMPARE(screenPixel(50, 20), pageAt(1));
        // Darkened once, not again at the release.
        const QRgb behind = dimming ? darkened(0) : pageAt(0);
        QCOMPARE(screenPixel(0, 0), behind);
        // The save holds the page behind with and without dimming, as it is taken after the
        // darkening and before page 1 is drawn.
        QCOMPARE(popupSaveLayer.pixelColor(50, 20).rgba(), behind);
    }
};

QTEST_GUILESS_MAIN(TestPopbox)
#include "tst_popbox.moc"
