/*
 * Checks what the ways to open a page do to the layers, the system variables and the widgets'
 * runtime state. startThreePages builds an image with three pages, starts the engine and replaces
 * the widget handlers with recorders, so a test can compare both the pixels and the list of calls.
 * switchPage replaces the whole page, enterPage lays one over the current page at a given
 * position, and renderPageToBackground draws a page without making it current. All of them work on
 * global state, which init resets.
 */
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/touchlist.h"
#include "emulator/runtime/button.h"
#include "emulator/runtime/encoder.h"
#include "emulator/runtime/gif.h"
#include "emulator/runtime/keypad.h"
#include "emulator/runtime/needle.h"
#include "emulator/runtime/uitimer.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/flashimagewriter.h"
#include "support/emulator/recordinghandlers.h"

#include <QtTest>

namespace {

// Small enough for a test to compare the screen pixel by pixel, yet larger than the 20 x 10 keypad
// page, so there is an outside to check.
constexpr uint16_t screenWidth = 80;
constexpr uint16_t screenHeight = 60;

// Three colour pages, page 1 black (format 16, value 0), page 2 a small
// keypad page; page 0 carries a label.
void startThreePages()
{
    FlashImageWriter w;
    w.config.width = screenWidth;
    w.config.height = screenHeight;
    QByteArray label = displayRecord(labelCode, 29);
    addPages(w, {PageLists{label, {}, {}}, PageLists{}, PageLists{}},
             {colourPicture(screenWidth, screenHeight, pageColour(0)), colourPicture(screenWidth, screenHeight, 0),
              colourPicture(20, 10, pageColour(2))});
    // The recorders go in after the engine has started, so handlerCalls holds calls made from here
    // on.
    startEngine(w.image());
    installRecordingHandlers();
    // The label handler paints its cell, so the screen differs from the background.
    handlerAction = [](const HandlerCall &c) {
        if (c.name == QLatin1String("setup label")) fillScreenRect(0, 0, 8, 8, 0xFFFF);
    };
}

// Goes through QColor to get a plain, not premultiplied value, which compares with qRgb whatever
// format the layer is stored in.
QRgb at(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y).rgba();
}

} // namespace

class TestPages : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        resetEngineState();
        restoreDefaultHandlers();
    }

    void checkedSwitchStopsAtThePageCount()
    {
        startThreePages();
        // Page 7 doesn't exist and serves as a marker: if it is still there after the refused
        // switch, the current page wasn't touched. Valid pages are 0 to 2, so 3 is the first one
        // refused.
        engineState.currentPage = 7;
        switchPageChecked(3);
        QCOMPARE(int(engineState.currentPage), 7);
        QVERIFY(handlerCalls.isEmpty());
        switchPageChecked(2);
        QCOMPARE(int(engineState.currentPage), 2);
    }

    void switchPublishesAndDrawsTheBackgroundAlone()
    {
        startThreePages();
        EngineState &e = engineState;
        e.clockYear = 2024;
        e.clockMonth = 5;
        e.clockDay = 6;
        e.clockHour = 7;
        e.clockMinute = 8;
        e.clockSecond = 9;
        e.clockWeekday = 1;
        // Known values are put in first, so the switch can be seen to replace just the low byte of
        // the month, 0xAB00 to 0xAB05, and to clear 0x700A from 4 to 0.
        writeSystemVariable(0x7003, 0xAB00);
        writeSystemVariable(0x700A, 4);
        switchPage(0);
        QCOMPARE(readSystemVariable(0x7000), uint16_t(0));
        // The year is published without its century: 2024 becomes 24.
        QCOMPARE(readSystemVariable(0x7002), uint16_t(24));
        QCOMPARE(readSystemVariable(0x7003), uint16_t(0xAB05)); // the high byte stays
        QCOMPARE(readSystemVariable(0x7007), uint16_t(9));
        QCOMPARE(readSystemVariable(0x7008), uint16_t(1));
        QCOMPARE(readSystemVariable(0x700A), uint16_t(0));
        QCOMPARE(uint32_t(runtimeState.musicStopRequest), 1u);
        QCOMPARE(int(e.videoCloseRequest), 1);
        const QRgb page = colorFromWord(pageColour(0), 0).rgba();
        // The recorder paints the label's cell white on the screen alone. At (2, 2) the background
        // layer therefore keeps the page colour while the screen shows white, which also proves
        // that the background is drawn before the label.
        QCOMPARE(at(backgroundLayer, 2, 2), page);
        QCOMPARE(at(screenLayer, 2, 2), qRgb(255, 255, 255));
        QCOMPARE(at(screenLayer, 40, 40), page);
        QCOMPARE(handlerCallNames(), QStringList({QStringLiteral("uitimerCarryOver"), QStringLiteral("setup label")}));
    }

    void blackOverlayPageDrawsNothing()
    {
        startThreePages();
        switchPage(0);
        // Laid at (10, 10), the page would cover (40, 40) if it were painted. The colour of page 0
        // remains there, although page 1 becomes the current one.
        enterPage(1, 10, 10);
        QCOMPARE(int(engineState.currentPage), 1);
        QCOMPARE(at(screenLayer, 40, 40), colorFromWord(pageColour(0), 0).rgba());
    }

    void overlayPageCoversOnlyItsRectangle()
    {
        startThreePages();
        switchPage(0);
        const QImage before = screenLayer.copy();
        enterPage(2, 50, 40);
        QCOMPARE(int(engineState.currentPage), 2);
        QCOMPARE(readSystemVariable(0x7000), uint16_t(2));
        const QRgb keypad = colorFromWord(pageColour(2), 0).rgba();
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; ++x) {
                // The keypad page is 20 x 10 at (50, 40), so it covers columns 50 to 69 and rows
                // 40 to 49. Pixels outside must equal the copy taken before.
                const bool inside = x >= 50 && x < 70 && y >= 40 && y < 50;
                QCOMPARE(at(screenLayer, x, y), inside ? keypad : at(before, x, y));
            }
        QCOMPARE(at(backgroundLayer, 55, 45), keypad);
        // This call comes from enterPage: the exact call list in the switch test shows that
        // switchPage(0) doesn't request music.
        QCOMPARE(callsNamed(QStringLiteral("requestMusic")).size(), 1);
    }

    void openingsResetByTheirColumn_data()
    {
        // clang-format off
        QTest::addColumn<int>("opening");
        QTest::addColumn<int>("overlay");
        QTest::addColumn<int>("slide");
        QTest::addColumn<int>("encoder");
        QTest::addColumn<int>("adjustMode");
        QTest::addColumn<int>("needles");
        QTest::addColumn<int>("popup");
        QTest::addColumn<int>("timers");
        // Every opening ends the encoder's adjust mode: the next page's
        // selected item need not be the one adjusted.
        QTest::newRow("switch") << 0 << 0 << 0 << 0 << 0 << 0 << 1 << 0;
        // Entering a page over another keeps the overlay, slide and encoder state of the page
        // below, but drops its needles and timers.
        QTest::newRow("enter") << 1 << 1 << 1 << 1 << 0 << 0 << 1 << 0;
        // Rendering keeps needles, timers and the slide state, and is the one opening here that
        // withdraws the popup request.
        QTest::newRow("render") << 2 << 0 << 1 << 0 << 0 << 1 << 0 << 1;
        // clang-format on
    }
    void openingsResetByTheirColumn()
    {
        QFETCH(int, opening);
        QFETCH(int, overlay);
        QFETCH(int, slide);
        QFETCH(int, encoder);
        QFETCH(int, adjustMode);
        QFETCH(int, needles);
        QFETCH(int, popup);
        QFETCH(int, timers);
        startThreePages();
        EngineState &e = engineState;
        RuntimeState &r = runtimeState;
        // State is set to a nonzero value before the opening, so a 0 afterwards means that the
        // opening cleared it and a 1 that it was left alone.
        e.overlayOpen = e.slideEnabled = e.popupRequest = 1;
        encoderPresent = encoderAdjustMode = needlePresent = 1;
        uitimerCount = 1;
        buttonPressed = keypadInputOpen = r.touchLock = 1;
        buttonTouchCount = 3;
        gifEntryCount = 2;
        if (opening == 0) switchPage(2);
        else if (opening == 1) enterPage(2, 0, 0);
        else renderPageToBackground(2);
        QCOMPARE(int(e.overlayOpen), overlay);
        QCOMPARE(int(e.slideEnabled), slide);
        QCOMPARE(int(encoderPresent), encoder);
        QCOMPARE(int(encoderAdjustMode), adjustMode);
        QCOMPARE(int(needlePresent), needles);
        QCOMPARE(int(e.popupRequest), popup);
        QCOMPARE(int(uitimerCount), timers);
        // These four have no column in the table, because all three openings clear them.
        QCOMPARE(int(buttonPressed), 0);
        QCOMPARE(int(keypadInputOpen), 0);
        QCOMPARE(int(buttonTouchCount), 0);
        QCOMPARE(int(gifEntryCount), 0);
    }

    void renderingDrawsThePageWithoutEnteringIt()
    {
        startThreePages();
        renderPageToBackground(0);
        QCOMPARE(at(backgroundLayer, 2, 2), colorFromWord(pageColour(0), 0).rgba());
        QCOMPARE(at(screenLayer, 2, 2), qRgb(255, 255, 255));
        // Widgets are still set up, but uitimerCarryOver, which a switch calls first, is absent.
        QCOMPARE(handlerCallNames(), QStringList{QStringLiteral("setup label")});
        // Page 3 is beyond the page count, so nothing is set up and the call count stays at 1.
        renderPageToBackground(3);
        QCOMPARE(handlerCalls.size(), 1);
    }
};

// Starts without a GUI application; the tests read their pixels from QImage, which doesn't need
// one.
QTEST_GUILESS_MAIN(TestPages)
#include "tst_pages.moc"
