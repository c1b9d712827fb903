/*
 * Checks which widgets a refresh draws again. Each test builds a page in a flash image, enters it,
 * changes variable memory or engine state directly, and reads from the log of recorded handler
 * calls what the refresh did. Two refreshes are covered, the periodic refreshPageWidgets and
 * refreshWidgetsAfterInput, which do not react alike to the same change. A change counts against
 * what page entry or the previous refresh left behind, so a test writes memory after enterOnePage
 * and before the refresh. Engine state and handlers are global and are reset before each test.
 */
#include "emulator/engine/displaylist.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/refresh.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/touchlist.h"
#include "emulator/runtime/button.h"
#include "emulator/runtime/encoder.h"
#include "emulator/runtime/gif.h"
#include "emulator/runtime/icon.h"
#include "emulator/runtime/number.h"
#include "emulator/runtime/slider.h"
#include "emulator/runtime/textroll.h"
#include "emulator/runtime/uitimer.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/flashimagewriter.h"
#include "support/emulator/recordinghandlers.h"

#include <QtTest>

namespace {

// One page with these lists, entered, the log emptied.
void enterOnePage(FlashImageWriter &w, const PageLists &page)
{
    w.config.width = 40;
    w.config.height = 30;
    // The image is taken from w just below, so variables and parameter blocks must be stored in w
    // before this function is called.
    addPages(w, {page});
    startEngine(w.image());
    // Installed before switchPage, so that entering the page also goes through the recording
    // handlers. Those calls are dropped afterwards, and what a test finds in the log comes from
    // its own refresh.
    installRecordingHandlers();
    switchPage(0);
    handlerCalls.clear();
}

// Picks the refresh path for the data-driven tests: periodic, or the one that follows an input.
// Both work on page 0, the only page enterOnePage creates.
void refreshBoth(bool periodic)
{
    if (periodic) refreshPageWidgets(0);
    else refreshWidgetsAfterInput(0);
}

} // namespace

class TestRefresh : public QObject {
    Q_OBJECT

private slots:
    // Recording handlers and widget counters would otherwise carry over from one test into the
    // next.
    void init()
    {
        resetEngineState();
        restoreDefaultHandlers();
    }

    void numberRedrawnOnlyForAChange()
    {
        FlashImageWriter w;
        // The block sits at word address 0x100, which is byte 0x200 in variable memory. It starts
        // at byte 4 of the record, so record byte 19 is block byte 15, the one changed below.
        QByteArray number = variableRecord(numberCode, 40, 0x30, 0x100);
        putField8(number, 19, 1);
        w.setParameterBlock(0x100, number);
        w.setVariable(0x30, 5);
        enterOnePage(w, PageLists{number, {}, {}});
        // Writes the value the image already stored, so a write alone must not count as a change.
        variableMemory.setWord(0x30, 5);
        refreshPageWidgets(0);
        QVERIFY(handlerCalls.isEmpty());
        variableMemory.setByte(0x200 + 15, 2); // the block's data type: four bytes
        refreshPageWidgets(0);
        QCOMPARE(handlerCallNames(), QStringList{QStringLiteral("setup number")});
        QCOMPARE(int(handlerCalls[0].useBlock), 1);
        refreshPageWidgets(0);
        QCOMPARE(handlerCalls.size(), 1); // drawn once per change
        QCOMPARE(int(numberIndex), 0);
    }

    // Both labels watch word 0x30, yet a change of that word draws neither. Only a changed byte in
    // the parameter block draws one, and useBlock 1 shows that it is the label that has the block.
    void emptyLabelOnlyByItsBlock()
    {
        FlashImageWriter w;
        const QByteArray plain = variableRecord(labelCode, 29, 0x30);
        const QByteArray withBlock = variableRecord(labelCode, 29, 0x30, 0x100);
        w.setParameterBlock(0x100, withBlock);
        enterOnePage(w, PageLists{plain + withBlock, {}, {}});
        variableMemory.setWord(0x30, 0x4142);
        refreshPageWidgets(0);
        QVERIFY(handlerCalls.isEmpty());
        variableMemory.setByte(0x200 + 10, 9);
        refreshPageWidgets(0);
        QCOMPARE(handlerCalls.size(), 1);
        QCOMPARE(int(handlerCalls[0].useBlock), 1);
    }

    // The icon shows bit 3. The periodic refresh looks at that bit alone: 1 << 3 = 8 redraws it, 1
    // << 5 = 32 does not. After an input, a change anywhere in the word is enough.
    void bitIconBits_data()
    {
        // clang-format off
        QTest::addColumn<bool>("periodic");
        QTest::addColumn<int>("bit");
        QTest::addColumn<bool>("redrawn");
        QTest::newRow("periodic, its bit") << true << 3 << true;
        QTest::newRow("periodic, another bit") << true << 5 << false;
        QTest::newRow("after input, another bit") << false << 5 << true;
        // clang-format on
    }
    void bitIconBits()
    {
        QFETCH(bool, periodic);
        QFETCH(int, bit);
        QFETCH(bool, redrawn);
        FlashImageWriter w;
        QByteArray bitIcon = variableRecord(bitIconCode, 19, 0x30);
        putField8(bitIcon, 11, 3);
        putField16(bitIcon, 17, 0xFFFF);
        enterOnePage(w, PageLists{bitIcon, {}, {}});
        variableMemory.setWord(0x30, uint16_t(1u << bit));
        refreshBoth(periodic);
        QCOMPARE(countCalls(QStringLiteral("setup bitIcon")), redrawn ? 1 : 0);
    }

    void iconRedrawnForItsViceRecords_data()
    {
        // clang-format off
        QTest::addColumn<bool>("periodic");
        QTest::newRow("periodic") << true;
        QTest::newRow("after input") << false;
        // clang-format on
    }
    void iconRedrawnForItsViceRecords()
    {
        QFETCH(bool, periodic);
        FlashImageWriter w;
        QByteArray icon = variableRecord(iconCode, 21, 0x30);
        // Ties the icon to vice record 4, whose number reads 0x40. The icon's own word 0x30 stays
        // unchanged throughout, so the redraw can only come from the vice record.
        putField16(icon, 19, 4);
        QByteArray viceNumber = variableRecord(numberCode, 40, 0x40);
        putField8(viceNumber, 19, 1);
        enterOnePage(w, PageLists{icon, {}, viceRecord(4, viceNumber)});
        refreshBoth(periodic);
        QVERIFY(handlerCalls.isEmpty());
        variableMemory.setWord(0x40, 77);
        refreshBoth(periodic);
        QCOMPARE(handlerCallNames(), QStringList{QStringLiteral("setup icon")});
        refreshBoth(periodic);
        QCOMPARE(handlerCalls.size(), 1);
    }

    // Slider 0 at 0x50 is held, slider 1 at 0x51 is free, and both words change to 9. Only slider
    // 1 may be drawn, but the held slider's word must still reach the shadow memory and
    // sliderChanged must be cleared.
    void heldSliderIsLeftToTheFinger()
    {
        QByteArray list;
        for (uint16_t address : {0x50, 0x51}) {
            QByteArray s = touchRecord(sliderTouchCode, 32);
            putField16(s, 9, address);
            list += s;
        }
        FlashImageWriter w;
        // The label gives the page a display part; touchWidgetsOfAPageWithoutDisplayPart covers a
        // page that has none.
        enterOnePage(w, PageLists{variableRecord(labelCode, 29, 0x30), list, {}});
        sliderHeld = 1;
        sliderHeldIndex = 0;
        sliderChanged = 1;
        variableMemory.setWord(0x50, 9);
        variableMemory.setWord(0x51, 9);
        refreshPageWidgets(0);
        const QVector<HandlerCall> draws = callsNamed(QStringLiteral("sliderDraw"));
        QCOMPARE(draws.size(), 1);
        QCOMPARE(draws[0].args, QVector<int>{1});
        QCOMPARE(int(sliderChanged), 0);
        QCOMPARE(shadowMemory.word(0x50), uint16_t(9));
    }

    // The value 120 lies above the maximum of 100, so the ring is drawn at its final angle. That
    // angle is passed on as stored: 400 is not brought down to 360 or below.
    void ringBeyondItsMaximumTakesTheStoredFinalAngle()
    {
        QByteArray r = touchRecord(rtouchTouchCode, 45);
        putField16(r, 3, 0x60);
        putField16(r, 20, 100);
        putField16(r, 24, 400);
        putField16(r, 43, 0xFFFF);
        FlashImageWriter w;
        enterOnePage(w, PageLists{{}, r, {}});
        variableMemory.setWord(0x60, 120);
        refreshPageWidgets(0);
        QCOMPARE(handlerCallNames(), QStringList({QStringLiteral("rtouchInitGeometry"), QStringLiteral("rtouchDraw")}));
        QCOMPARE(handlerCalls[1].args, QVector<int>({0, 400}));
    }

    void pausedTimerFollowsItsCount()
    {
        FlashImageWriter w;
        QByteArray timer = displayRecord(uitimerCode, 53);
        putField16(timer, 5, 0x70);
        putField16(timer, 7, 0x71);
        putField16(timer, 9, 0x72);
        enterOnePage(w, PageLists{timer, {}, {}});
        // The timer entry is filled by hand with the same count and control addresses as the
        // record, 0x71 and 0x72.
        UitimerEntry &t = uitimerEntries[0];
        t.countAddress = 0x71;
        t.controlAddress = 0x72;
        uitimerCount = 1;
        variableMemory.setWord(0x71, 30);
        // While the control word is 1, the refresh leaves a changed count alone. Once it is 0, the
        // step from 30 to 31 draws the timer once.
        variableMemory.setWord(0x72, 1);
        refreshPageWidgets(0);
        QCOMPARE(countCalls(QStringLiteral("uitimerDraw")), 0);
        variableMemory.setWord(0x71, 31);
        variableMemory.setWord(0x72, 0);
        refreshPageWidgets(0);
        QCOMPARE(countCalls(QStringLiteral("uitimerDraw")), 1);
    }

    void gifMovedUnderAnOverlayGainsItsOffsetOnce()
    {
        FlashImageWriter w;
        QByteArray gif = variableRecord(gifCode, 60, 0x30, 0x100);
        putField16(gif, 7, 5);
        putField16(gif, 9, 6);
        w.setParameterBlock(0x100, gif);
        enterOnePage(w, PageLists{gif, {}, {}});
        EngineState &e = engineState;
        e.overlayOpen = 1;
        e.overlayX = 20;
        e.overlayY = 30;
        GifEntry &g = gifEntries[0];
        // The entry holds screen coordinates, the record's position plus the overlay's: 5 + 20 =
        // 25 and 6 + 30 = 36.
        g.x = 25;
        g.y = 36;
        g.frame = 3;
        g.pairingKey = 0xFFFF;
        gifEntryCount = 1;
        variableMemory.setByte(0x200 + 3, 15); // block x: 5 + 10
        // The first refresh takes the new x as 15 + 20 = 35. The second must leave it there;
        // adding the offset again would give 55. The running frame number has to survive both.
        refreshPageWidgets(0);
        refreshPageWidgets(0);
        QCOMPARE(int(g.x), 35);
        QCOMPARE(int(g.y), 36);
        QCOMPARE(int(g.frame), 3);
    }

    void textrollSetUpIntoItsOwnEntry()
    {
        FlashImageWriter w;
        QByteArray first = variableRecord(textrollCode, 33, 0x30), second = variableRecord(textrollCode, 33, 0x40);
        putField16(first, 15, 4);
        putField16(second, 15, 4);
        enterOnePage(w, PageLists{first + second, {}, {}});
        // Only the second roll's text changes. Its setup must see textrollCount at 1, so that it
        // fills entry 1 and not entry 0 or a new one, and the count must be back at 2 afterwards.
        variableMemory.setWord(0x40, 0x4100);
        refreshPageWidgets(0);
        const QVector<HandlerCall> setups = callsNamed(QStringLiteral("setup textroll"));
        QCOMPARE(setups.size(), 1);
        QCOMPARE(setups[0].textrollCount, 1);
        QCOMPARE(int(textrollCount), 2);
    }

    void encoderPageDrawsAChangedIconTwiceAfterInput()
    {
        FlashImageWriter w;
        enterOnePage(w, PageLists{variableRecord(iconCode, 21, 0x30), {}, {}});
        // Set after page entry, so only the refresh sees an encoder on the page. It then sets the
        // changed icon up twice, the second time with iconPass at 2.
        encoderPresent = 1;
        variableMemory.setWord(0x30, 2);
        refreshWidgetsAfterInput(0);
        const QVector<HandlerCall> icons = callsNamed(QStringLiteral("setup icon"));
        QCOMPARE(icons.size(), 2);
        QCOMPARE(icons[1].iconPass, 2);
    }

    void touchWidgetsOfAPageWithoutDisplayPart()
    {
        QByteArray s = touchRecord(sliderTouchCode, 32);
        putField16(s, 9, 0x50);
        QByteArray m = touchRecord(slmenuTouchCode, 28);
        putField16(m, 3, 0x52);
        putField16(m, 24, 9);
        putField16(m, 26, 1);
        FlashImageWriter w;
        enterOnePage(w, PageLists{{}, s + m + touchRecord(buttonTouchCode, 21), {}});
        variableMemory.setWord(0x50, 1);
        variableMemory.setWord(0x52, 1);
        // The periodic refresh leaves the slide menu out although its word 0x52 has changed. The
        // refresh after an input draws it, even though 0x52 is not written again in between.
        refreshPageWidgets(0);
        QCOMPARE(handlerCallNames(), QStringList({QStringLiteral("sliderDraw"), QStringLiteral("buttonRefresh")}));
        handlerCalls.clear();
        variableMemory.setWord(0x50, 2);
        refreshWidgetsAfterInput(0);
        QCOMPARE(handlerCallNames(), QStringList({QStringLiteral("sliderDraw"), QStringLiteral("buttonRefresh"),
                                                  QStringLiteral("slmenuInitGeometry"), QStringLiteral("slmenuDraw")}));
    }
};

// A QCoreApplication is enough here, since the checks read the call log and engine memory and
// never the screen.
QTEST_GUILESS_MAIN(TestRefresh)
#include "tst_refresh.moc"
