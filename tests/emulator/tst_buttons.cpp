/*
 * Presses and releases buttons on a small emulated display and checks the images, host reports,
 * beeps and page jumps that follow. Each test builds a flash image from button records, starts the
 * engine on it through TouchPasses, then drives it with touches, posted variable writes or direct
 * engine calls. A press is latched in buttonPressed and runtimeState.touchLock, and the report and
 * the page jump wait for the release. Results are read from globals such as hostHooks, engineState
 * and the screen, so the state has to be reset before every test.
 */
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/refresh.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/systemvariables.h"
#include "emulator/engine/touchlist.h"
#include "emulator/engine/workthread.h"
#include "emulator/runtime/button.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/flashimagewriter.h"
#include "support/emulator/recordinghandlers.h"
#include "support/emulator/touchrecords.h"

#include <QtTest>

namespace {

// The touch points used below, such as (100, 70) for a finger beside the button, must stay inside
// this size.
constexpr uint16_t screenWidth = 120;
constexpr uint16_t screenHeight = 80;

// All icons go into one set, so a button's icon number is the index into the vector. The default
// flags leave bit 0x02 clear, which keeps the key beep off.
QByteArray imageOf(const QVector<PageLists> &pages, const QVector<StoredPicture> &icons = {}, uint8_t flags = 0x04)
{
    FlashImageWriter w = screenWriter(screenWidth, screenHeight);
    w.config.flags = flags;
    if (!icons.isEmpty()) w.addIconSets({icons});
    addPages(w, pages);
    return w.image();
}

// Both corners belong to the button: 10 to 15 is six pixels wide, and equal corners still give a
// button of one pixel that can be hit.
ButtonFields at(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2)
{
    ButtonFields f;
    f.x1 = x1;
    f.y1 = y1;
    f.x2 = x2;
    f.y2 = y2;
    return f;
}

// An icon display record on variable address for a vice list.
QByteArray iconOn(uint16_t address)
{
    return variableRecord(iconCode, 21, address);
}

} // namespace

class TestButtons : public QObject {
    Q_OBJECT

    TouchPasses touch;

private slots:
    // Runs before every test and every data row. Handlers are restored as well, since some tests
    // replace them with recording ones that would otherwise stay for the next test.
    void init()
    {
        resetEngineState();
        restoreDefaultHandlers();
    }

    // The point (30, 30) lies in both areas. List order decides, so index 0 holds the press and
    // the single report carries 1, not 2.
    void earlierOfTwoOverlappingButtonsIsPressed()
    {
        ButtonFields first = at(10, 10, 40, 40), second = at(20, 20, 50, 50);
        first.reportToHost = second.reportToHost = true;
        first.returnValue = 1;
        second.returnValue = 2;
        QVERIFY(touch.start(imageOf({PageLists{{}, buttonRecord(first) + buttonRecord(second), {}}})));
        touch.down(30, 30);
        QCOMPARE(int(buttonPressedIndex), 0);
        touch.up();
        QCOMPARE(hostHooks.reportCount, 1u);
        QCOMPARE(hostHooks.lastReport, reportBytes({0x41, 0xFF, 0xFF, 0x00, 0x01}));
    }

    // The value goes out high byte first: 0x1234 becomes 0x12, 0x34 at the end of the report.
    // Nothing is sent at the press, and the pass after the release must not send it again.
    void reportingButtonSendsItsReturnValue()
    {
        ButtonFields b = at(10, 10, 20, 20);
        b.reportToHost = true;
        b.returnValue = 0x1234;
        QVERIFY(touch.start(imageOf({PageLists{{}, buttonRecord(b), {}}})));
        touch.down(15, 15);
        QCOMPARE(hostHooks.reportCount, 0u);
        touch.up();
        QCOMPARE(hostHooks.lastReport, reportBytes({0x41, 0xFF, 0xFF, 0x12, 0x34}));
        touch.pass();
        QCOMPARE(hostHooks.reportCount, 1u);
        QCOMPARE(int(runtimeState.touchLock), 0);
    }

    void releaseOutsideTheButtonStillActs()
    {
        ButtonFields b = at(10, 10, 20, 20);
        b.pageGoto = 1;
        QVERIFY(touch.start(imageOf({PageLists{{}, buttonRecord(b), {}}, PageLists{}})));
        touch.down(15, 15);
        // The finger has left the area but not the screen, so the button still holds the press and
        // the page has not changed yet.
        touch.down(100, 70);
        QCOMPARE(engineState.currentPage, uint16_t(0));
        touch.up();
        QCOMPARE(engineState.currentPage, uint16_t(1));
        // The pixel (5, 5) is outside the button's old area, so it shows that page 1 has really
        // been drawn, not just recorded as current.
        QCOMPARE(screenPixel(5, 5), rgb565Colour(pageColour(1)));
    }

    // A touch that begins beside the button takes no lock, so a later pass of the same touch can
    // still press it. Taking the lock at first contact would shut the button out.
    void pressSlidingInIsTaken()
    {
        ButtonFields b = at(10, 10, 20, 20);
        b.reportToHost = true;
        QVERIFY(touch.start(imageOf({PageLists{{}, buttonRecord(b), {}}})));
        touch.down(100, 70);
        QCOMPARE(int(buttonPressed), 0);
        QCOMPARE(int(runtimeState.touchLock), 0);
        touch.down(12, 19);
        QCOMPARE(int(buttonPressed), 1);
        QCOMPARE(int(runtimeState.touchLock), 1);
        touch.up();
        QCOMPARE(hostHooks.reportCount, 1u);
    }

    void keyBeepFollowsTheConfigurationBit_data()
    {
        // clang-format off
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("beeps");
        QTest::newRow("bit clear") << 0x04 << 0;
        // 0x06 is the 0x04 of the other row plus bit 0x02, so that bit alone makes the difference.
        QTest::newRow("bit set") << 0x06 << 1;
        // clang-format on
    }
    void keyBeepFollowsTheConfigurationBit()
    {
        QFETCH(int, flags);
        QFETCH(int, beeps);
        QVERIFY(touch.start(imageOf({PageLists{{}, buttonRecord(at(10, 10, 20, 20)), {}}}, {}, uint8_t(flags))));
        touch.down(15, 15);
        // A second pass with the finger moved but still down; the count staying at 1 shows that
        // the beep belongs to the press and not to the pass.
        touch.down(16, 16);
        touch.up();
        QCOMPARE(int(hostHooks.keyBeepCount), beeps);
    }

    // Page 0 has a button for trigger 5 only, so the value 7 finds no match and the request stays
    // pending. It survives the switch to page 1 and is served in the pass after it, once.
    void hostTriggerWaitsForAPageWithItsButton()
    {
        ButtonFields other, seven;
        other.hostTrigger = 5;
        other.reportToHost = seven.reportToHost = true;
        seven.hostTrigger = 7;
        seven.returnValue = 0x0077;
        seven.unpressedIcon = seven.pressedIcon = 0;
        QVERIFY(touch.start(imageOf({PageLists{{}, buttonRecord(other), {}}, PageLists{{}, buttonRecord(seven), {}}},
                                    {solidIcon(4, 4, 0xFFFF)})));
        postVariableWrite(0x700D, 7);
        touch.pass();
        QCOMPARE(int(engineState.popupRequest), 1);
        QCOMPARE(hostHooks.reportCount, 0u);
        postVariableWrite(0x7000, 1);
        touch.pass();
        QCOMPARE(engineState.currentPage, uint16_t(1));
        // A copy of the pixels, taken after the page is drawn and before the trigger is served, so
        // that the comparison covers just the serving pass: a host trigger leaves the screen as it
        // was.
        const QImage before = screenLayer.copy();
        touch.pass();
        QCOMPARE(int(engineState.popupRequest), 0);
        QCOMPARE(hostHooks.reportCount, 1u);
        QCOMPARE(hostHooks.lastReport, reportBytes({0x41, 0xFF, 0xFF, 0x00, 0x77}));
        QCOMPARE(screenLayer, before);
        touch.pass();
        QCOMPARE(hostHooks.reportCount, 1u);
    }

    void iconButtonDrawsPressedThenUnpressed()
    {
        ButtonFields b = at(10, 12, 20, 20);
        b.unpressedIcon = 3;
        b.pressedIcon = 4;
        installRecordingDisplayHandlers();
        QVERIFY(touch.start(imageOf({PageLists{{}, buttonRecord(b), {}}})));
        installRecordingDisplayHandlers();
        touch.down(15, 15);
        // Moving within the button while it is held must not draw the pressed icon again, hence
        // two calls in all: icon 4 at the press and icon 3 at the release, both at the button's
        // upper left corner.
        touch.down(16, 15);
        touch.up();
        const QVector<HandlerCall> icons = callsNamed(QStringLiteral("drawIcon"));
        QCOMPARE(icons.size(), 2);
        QCOMPARE(icons[0].args, QVector<int>({4, 10, 12, 0}));
        QCOMPARE(icons[1].args, QVector<int>({3, 10, 12, 0}));
    }

    void pictureButtonComposesItsViceWidgets()
    {
        ButtonFields b = at(10, 10, 15, 15);
        b.unpressedIcon = 0;
        b.pressedIcon = 1;
        b.viceKey = 5;
        const QByteArray vice = viceRecord(5, iconOn(0x10));
        installRecordingDisplayHandlers();
        QVERIFY(touch.start(
            imageOf({PageLists{{}, buttonRecord(b), vice}}, {solidIcon(6, 6, 0xF800), solidIcon(6, 6, 0x001F)})));
        QCOMPARE(screenPixel(12, 12), rgb565Colour(0xF800));
        // Drops the calls made while the page was opened, so that the vice widget counted below
        // comes from the press.
        handlerCalls.clear();
        touch.down(12, 12);
        // A 6 by 6 picture placed at (10, 10) ends at pixel 15, so 15 has the pressed colour and
        // 16 still the page's.
        QCOMPARE(screenPixel(15, 15), rgb565Colour(0x001F));
        QCOMPARE(screenPixel(16, 16), rgb565Colour(pageColour(0)));
        const QVector<HandlerCall> vices = callsNamed(QStringLiteral("vice icon"));
        QCOMPARE(vices.size(), 1);
        // The vice widget receives the button's area as x, y, width and height; the width is 15 -
        // 10 + 1 = 6.
        QCOMPARE(vices[0].args, QVector<int>({10, 10, 6, 6}));
        touch.up();
        QCOMPARE(screenPixel(12, 12), rgb565Colour(0xF800));
    }

    // The press asks for icon 1 of a set that holds just icon 0. The unpressed picture stays on
    // the screen instead of being cleared or replaced.
    void pictureNumberPastTheIconSetDrawsNothing()
    {
        ButtonFields b = at(10, 10, 15, 15);
        b.unpressedIcon = 0;
        b.pressedIcon = 1; // the set has one icon
        b.viceKey = 5;
        QVERIFY(touch.start(
            imageOf({PageLists{{}, buttonRecord(b), viceRecord(5, iconOn(0x10))}}, {solidIcon(6, 6, 0xF800)})));
        touch.down(12, 12);
        QCOMPARE(screenPixel(12, 12), rgb565Colour(0xF800));
    }

    // A button whose vice widgets changed is drawn again; only the button
    // that holds the press shows its pressed image.
    void changedViceWidgetsRedrawTheirButton()
    {
        ButtonFields left = at(10, 10, 15, 15), right = at(40, 10, 45, 15);
        left.unpressedIcon = right.unpressedIcon = 0;
        left.pressedIcon = right.pressedIcon = 1;
        left.viceKey = 5;
        right.viceKey = 6;
        const QByteArray vice = viceRecord(5, iconOn(0x10)) + viceRecord(6, iconOn(0x20));
        QVERIFY(touch.start(imageOf({PageLists{{}, buttonRecord(left) + buttonRecord(right), vice}},
                                    {solidIcon(6, 6, 0xF800), solidIcon(6, 6, 0x001F)})));
        touch.down(12, 12);
        // Blanking the screen makes a redraw visible: a button that is not drawn again stays at
        // colour 0.
        fillScreenRect(0, 0, screenWidth, screenHeight, 0);
        // Variable 0x20 belongs to the right button's vice widget, so the right one returns with
        // its unpressed picture while the held left one stays blank.
        variableMemory.setWord(0x20, 1);
        refreshWidgetsAfterInput(0);
        QCOMPARE(screenPixel(42, 12), rgb565Colour(0xF800));
        QCOMPARE(screenPixel(12, 12), rgb565Colour(0));
        variableMemory.setWord(0x10, 1);
        refreshWidgetsAfterInput(0);
        QCOMPARE(screenPixel(12, 12), rgb565Colour(0x001F));
        fillScreenRect(0, 0, screenWidth, screenHeight, 0);
        // The refresh before this one has already taken in the change of 0x10, so an unchanged
        // variable causes no further redraw.
        refreshWidgetsAfterInput(0);
        QCOMPARE(screenPixel(12, 12), rgb565Colour(0)); // nothing changed since
    }

    void buttonWithoutImagesStillReportsAndJumps()
    {
        ButtonFields b = at(10, 10, 20, 20);
        b.reportToHost = true;
        b.pageGoto = 1;
        QVERIFY(touch.start(imageOf({PageLists{{}, buttonRecord(b), {}}, PageLists{}})));
        touch.down(15, 15);
        QCOMPARE(screenPixel(15, 15), rgb565Colour(pageColour(0)));
        touch.up();
        QCOMPARE(hostHooks.reportCount, 1u);
        QCOMPARE(engineState.currentPage, uint16_t(1));
    }

    void pageOpeningsFreeTheTouchLock_data()
    {
        // clang-format off
        QTest::addColumn<bool>("enter");
        QTest::newRow("switch") << false;
        QTest::newRow("enter") << true;
        // clang-format on
    }
    // The press is still held when the page changes. Unless the opening drops it, the lock would
    // stay with a button whose page is gone; both ways of opening must do so.
    void pageOpeningsFreeTheTouchLock()
    {
        QFETCH(bool, enter);
        QVERIFY(touch.start(imageOf({PageLists{{}, buttonRecord(at(10, 10, 20, 20)), {}}, PageLists{}})));
        touch.down(15, 15);
        QCOMPARE(int(runtimeState.touchLock), 1);
        if (enter) enterPageChecked(1, 0, 0);
        else switchPageChecked(1);
        QCOMPARE(int(runtimeState.touchLock), 0);
        QCOMPARE(int(buttonPressed), 0);
    }

    void buttonsPastTheCapacityAreSkipped()
    {
        QByteArray list;
        // The bound is inclusive, which makes one button more than the capacity. Each is a single
        // pixel, 100 to a row with rows two pixels apart: number 127 lies at (27, 2) and number
        // 128 at (28, 2).
        for (int i = 0; i <= buttonCapacity; ++i) {
            ButtonFields b = at(uint16_t(i % 100), uint16_t(i / 100 * 2), uint16_t(i % 100), uint16_t(i / 100 * 2));
            b.reportToHost = true;
            b.returnValue = uint16_t(i);
            list += buttonRecord(b);
        }
        QVERIFY(touch.start(imageOf({PageLists{{}, list, {}}})));
        QCOMPARE(int(buttonTouchCount), buttonCapacity);
        touch.down(buttonCapacity % 100, 2); // the 129th
        touch.up();
        QCOMPARE(hostHooks.reportCount, 0u);
        touch.down(27, 2); // the 128th
        touch.up();
        QCOMPARE(hostHooks.lastReport, reportBytes({0x41, 0xFF, 0xFF, 0x00, 127}));
    }
};

// Builds main() on QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestButtons)
#include "tst_buttons.moc"
