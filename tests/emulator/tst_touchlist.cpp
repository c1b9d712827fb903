/*
 * Builds touch records byte by byte, loads them from a generated flash image and checks what the
 * loaders leave behind: the slot tables, the engine state, variable memory, the layers and the
 * recorded handler calls. Most tests go through startPages, set any variables or overlay state
 * once the engine runs, and then call a loader or switchPage. The tables, counts and handlers are
 * globals, so each test relies on init to put them back first. Handlers are swapped for recorders
 * after the engine has started, which lets a test compare the names, order and arguments of calls.
 */
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/touchlist.h"
#include "emulator/runtime/batVar.h"
#include "emulator/runtime/button.h"
#include "emulator/runtime/enkeyB.h"
#include "emulator/runtime/kbkey.h"
#include "emulator/runtime/keypad.h"
#include "emulator/runtime/rtouch.h"
#include "emulator/runtime/slider.h"
#include "emulator/runtime/slmenu.h"
#include "emulator/runtime/varAdj.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/flashimagewriter.h"
#include "support/emulator/recordinghandlers.h"

#include <QtTest>

namespace {

// The slide test also derives from these the height in its record and the column it samples in the
// strip.
constexpr uint16_t screenWidth = 80;
constexpr uint16_t screenHeight = 60;

// The image is taken from the writer here, so configuration and icon sets must be added before
// this call, while variable memory is written after it. The recorders go in last, on the running
// engine.
void startPages(FlashImageWriter &w, const QVector<PageLists> &pages)
{
    addPages(w, pages);
    startEngine(w.image());
    installRecordingHandlers();
}

// A 10 x 10 button, its second corner inclusive: x1 = 5 gives x2 = 14. With x1 = 0xFFFF the sum
// wraps in the cast, leaving x2 = 8. Fields a test doesn't set hold 0xFFFF. The last word, at 19,
// ends the 21 bytes.
QByteArray button(uint16_t x1, uint16_t y1, uint16_t unpressed = 0xFFFF, uint16_t viceKey = 0xFFFF,
                  uint16_t code = buttonTouchCode)
{
    QByteArray r = touchRecord(code, 21);
    putField16(r, 3, x1);
    putField16(r, 5, y1);
    putField16(r, 7, uint16_t(x1 + 9));
    putField16(r, 9, uint16_t(y1 + 9));
    putField16(r, 13, unpressed);
    putField16(r, 15, 0xFFFF);
    putField16(r, 17, 0xFFFF);
    putField16(r, 19, viceKey);
    return r;
}

// The geometry is fixed so that only the address, the limits and the step vary; the offsets
// expected in slideMenuOffset depend on these numbers.
QByteArray slmenu(uint16_t address, uint16_t minimum, uint16_t maximum, uint16_t step)
{
    QByteArray r = touchRecord(slmenuTouchCode, 28);
    putField16(r, 3, address);
    putField16(r, 5, 10);
    putField16(r, 7, 100);
    putField16(r, 9, 50);
    putField16(r, 11, 180);
    putField16(r, 13, 10);
    putField16(r, 15, 10);
    putField8(r, 17, 0); // vertical
    putField16(r, 22, minimum);
    putField16(r, 24, maximum);
    putField16(r, 26, step);
    return r;
}

// The limits are signed and are stored as the word with the same bits, so -1 would become 0xFFFF.
// The word at 43, the pairing link, is 0xFFFF unless a test overwrites it.
QByteArray rtouch(uint16_t address, int16_t minimum, int16_t maximum, uint16_t start, uint16_t final)
{
    QByteArray r = touchRecord(rtouchTouchCode, 45);
    putField16(r, 3, address);
    putField16(r, 18, uint16_t(minimum));
    putField16(r, 20, uint16_t(maximum));
    putField16(r, 22, start);
    putField16(r, 24, final);
    putField16(r, 43, 0xFFFF);
    return r;
}

// Going through QColor gives one ARGB form whatever format the layer has. qRgb sets alpha to 255,
// so a comparison with it also requires an opaque pixel.
QRgb at(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y).rgba();
}

} // namespace

class TestTouchList : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and before each row of a data-driven one, so no
    // slot, count or recorder carries over from the last run.
    void init()
    {
        resetEngineState();
        restoreDefaultHandlers();
    }

    // A button with the code 0xC001 shares the table of the plain buttons, and its slot keeps the
    // code, the one thing that still tells the two apart.
    void reportingButtonLoadsAsButton()
    {
        FlashImageWriter w = screenWriter(screenWidth, screenHeight);
        startPages(w, {PageLists{{}, button(5, 6, 7, 0xFFFF, 0xC001), {}}});
        loadPageTouchElements(0);
        QCOMPARE(int(buttonTouchCount), 1);
        QCOMPARE(buttonTouchSlots[0].code, uint16_t(0xC001));
        QCOMPARE(buttonTouchSlots[0].x1, uint16_t(5));
        QCOMPARE(handlerCallNames(), QStringList{QStringLiteral("drawIcon")});
        QCOMPARE(handlerCalls[0].args, QVector<int>({7, 5, 6, 0}));
    }

    // An x1 of 0xFFFF marks a button the host controls, whose y1 is a trigger value and no
    // coordinate. Shifting it by the overlay would wrap x1 to 99 and turn the trigger 42 into 92.
    // The ordinary button does move: x1 = 5 + 100 and y2 = 6 + 9 + 50 = 65.
    void overlayMovesAllButHostControlledButtons()
    {
        FlashImageWriter w = screenWriter(screenWidth, screenHeight);
        startPages(w, {PageLists{{}, button(5, 6, 7) + button(0xFFFF, 42, 8), {}}});
        engineState.overlayOpen = 1;
        engineState.overlayX = 100;
        engineState.overlayY = 50;
        loadPageTouchElements(0);
        QCOMPARE(int(buttonTouchCount), 2);
        QCOMPARE(buttonTouchSlots[0].x1, uint16_t(105));
        QCOMPARE(buttonTouchSlots[0].y2, uint16_t(65));
        QCOMPARE(buttonTouchSlots[1].x1, uint16_t(0xFFFF));
        QCOMPARE(buttonTouchSlots[1].y1, uint16_t(42)); // its trigger value
        // Both buttons name an icon, 7 and 8, yet only the ordinary one is drawn.
        QCOMPARE(countCalls(QStringLiteral("drawIcon")), 1);
    }

    void buttonWithViceKeyComposesBeforeTheCopy()
    {
        FlashImageWriter w = screenWriter(screenWidth, screenHeight);
        // 4 x 3 pixels of full green in RGB565, which read back as qRgb(0, 255, 0).
        const QVector<uint16_t> green(4 * 3, 0x07E0);
        StoredPicture icon;
        icon.bytes = pixels16(green, 4, false);
        icon.width = 4;
        icon.height = 3;
        w.addIconSets({{icon}});
        QByteArray label = displayRecord(labelCode, 29);
        // Two vice records with different keys: only the one whose key, 5, matches the button may
        // be drawn.
        startPages(w, {PageLists{{}, button(20, 10, 0, 5), viceRecord(5, label) + viceRecord(6, label)}});
        QRgb layerAtVice = 0, screenAtVice = 0;
        // Runs inside the recorded call and samples both layers at that moment. The finished
        // screen alone could not show whether the label was drawn before or after the copy.
        handlerAction = [&](const HandlerCall &c) {
            if (!c.name.startsWith(QLatin1String("vice"))) return;
            layerAtVice = at(widgetLayer, 0, 0);
            screenAtVice = at(screenLayer, 20, 10);
        };
        loadPageTouchElements(0);
        QCOMPARE(handlerCallNames(), QStringList{QStringLiteral("vice label")});
        // The label is handed the button's corner and the icon's size, 4 x 3, not the 10 x 10
        // touch area.
        QCOMPARE(handlerCalls[0].args, QVector<int>({20, 10, 4, 3}));
        QCOMPARE(layerAtVice, qRgb(0, 255, 0));
        QVERIFY(screenAtVice != qRgb(0, 255, 0));
        QCOMPARE(at(screenLayer, 23, 12), qRgb(0, 255, 0));
        // The icon covers columns 20 to 23, so column 24 must still match the bare page: the copy
        // is no wider than the icon.
        QCOMPARE(at(screenLayer, 24, 12), at(screenLayer, 30, 30));
    }

    void varAdjLimitsByTheSignBit_data()
    {
        // clang-format off
        QTest::addColumn<int>("dataType");
        QTest::addColumn<bool>("signedPair");
        QTest::newRow("signed") << 0x81 << true;
        QTest::newRow("unsigned") << 0x01 << false;
        // clang-format on
    }
    // Bit 7 of the data type picks how the same two words are read. Signed, 0xFFF6 is -10 and
    // 0x8000 is -32768; unsigned, they are 65526 and 32768. The pair not chosen stays 0.
    void varAdjLimitsByTheSignBit()
    {
        QFETCH(int, dataType);
        QFETCH(bool, signedPair);
        QByteArray r = touchRecord(varAdjTouchCode, 27);
        // The slot holds this address moved down by 0x6E00, giving 0x0203.
        putField16(r, 11, 0x7003);
        putField8(r, 13, uint8_t(dataType));
        putField16(r, 18, 0xFFF6); // maximum
        putField16(r, 20, 0x8000); // minimum
        FlashImageWriter w = screenWriter(screenWidth, screenHeight);
        startPages(w, {PageLists{{}, r, {}}});
        loadPageTouchElements(0);
        const VarAdjTouchSlot &s = varAdjTouchSlots[0];
        QCOMPARE(s.writeAddress, uint16_t(0x0203));
        if (signedPair) {
            QCOMPARE(int(s.signedMinimum), -32768);
            QCOMPARE(int(s.signedMaximum), -10);
            QCOMPARE(int(s.unsignedMaximum), 0);
        } else {
            QCOMPARE(int(s.unsignedMinimum), 0x8000);
            QCOMPARE(int(s.unsignedMaximum), 0xFFF6);
            QCOMPARE(int(s.signedMinimum), 0);
        }
    }

    // Address and value pairs follow one another every four bytes from 17, so pair 7 starts at 17
    // + 4 * 7 = 45. Address 0x7001 is remapped to 0x0201, while 0x1234 passes through unchanged.
    void batVarPairsAreRemapped()
    {
        QByteArray r = touchRecord(batVarTouchCode, 51);
        putField16(r, 17, 0x7001);
        putField16(r, 19, 33);
        putField16(r, 45, 0x1234);
        putField16(r, 49, 0xFFFF);
        FlashImageWriter w = screenWriter(screenWidth, screenHeight);
        startPages(w, {PageLists{{}, r, {}}});
        loadPageTouchElements(0);
        const BatVarTouchSlot &s = batVarTouchSlots[0];
        QCOMPARE(s.writes[0].address, uint16_t(0x0201));
        QCOMPARE(s.writes[0].value, uint16_t(33));
        QCOMPARE(s.writes[7].address, uint16_t(0x1234));
    }

    void sliderTouchAreaStartsAtItsBar()
    {
        QByteArray r = touchRecord(sliderTouchCode, 32);
        putField16(r, 3, 40); // bar x
        // Lies left of the bar's x of 40; the slot must take 40 instead.
        putField16(r, 11, 30);
        putField16(r, 15, 90);
        FlashImageWriter w = screenWriter(screenWidth, screenHeight);
        startPages(w, {PageLists{{}, r, {}}});
        loadPageTouchElements(0);
        QCOMPARE(sliderTouchSlots[0].touchX1, uint16_t(40));
        QCOMPARE(handlerCallNames(), QStringList({QStringLiteral("sliderInit"), QStringLiteral("sliderDraw")}));
    }

    // The offset grows by 60 for each value above the minimum: 3 gives 180 and 9 gives 540. A
    // value of 12 is first limited to 9 and written back to variable memory. With step 0 the
    // offset is 0 and the value is left alone.
    void slideMenuOffset_data()
    {
        // clang-format off
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("written");
        QTest::newRow("inside") << 3 << 1 << 180 << 3;
        QTest::newRow("above the maximum") << 12 << 1 << 540 << 9;
        QTest::newRow("at the minimum") << 0 << 1 << 0 << 0;
        QTest::newRow("step 0") << 3 << 0 << 0 << 3;
        // clang-format on
    }
    void slideMenuOffset()
    {
        QFETCH(int, value);
        QFETCH(int, step);
        QFETCH(int, offset);
        QFETCH(int, written);
        FlashImageWriter w = screenWriter(screenWidth, screenHeight);
        startPages(w, {PageLists{{}, slmenu(0x60, 0, 9, uint16_t(step)), {}}});
        variableMemory.setWord(0x60, uint16_t(value));
        loadPageTouchElements(0);
        QCOMPARE(int(slmenuTouchSlots[0].offset), offset);
        QCOMPARE(int(variableMemory.word(0x60)), written);
        QCOMPARE(handlerCallNames(), QStringList({QStringLiteral("slmenuInitGeometry"), QStringLiteral("slmenuDraw")}));
    }

    // The angle is the value's share of the range applied to the final angle: 50 of 100 at 270
    // gives 135. A value of 300 is limited to the maximum, and a final angle of 400 to 359.
    void ringAngleAtLoad_data()
    {
        // clang-format off
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("final");
        QTest::addColumn<int>("angle");
        QTest::newRow("half way") << 50 << 270 << 135;
        QTest::newRow("at the maximum") << 100 << 270 << 270;
        QTest::newRow("beyond") << 300 << 270 << 270;
        QTest::newRow("final above 359") << 100 << 400 << 359;
        QTest::newRow("at the minimum") << 0 << 270 << 0;
        // clang-format on
    }
    void ringAngleAtLoad()
    {
        QFETCH(int, value);
        QFETCH(int, final);
        QFETCH(int, angle);
        FlashImageWriter w = screenWriter(screenWidth, screenHeight);
        startPages(w, {PageLists{{}, rtouch(0x70, 0, 100, 0, uint16_t(final)), {}}});
        variableMemory.setWord(0x70, uint16_t(value));
        loadPageTouchElements(0);
        const QVector<HandlerCall> draws = callsNamed(QStringLiteral("rtouchDraw"));
        QCOMPARE(draws.size(), 1);
        QCOMPARE(draws[0].args, QVector<int>({0, angle}));
        // The geometry must be set up before the ring is drawn.
        QCOMPARE(handlerCalls[0].name, QStringLiteral("rtouchInitGeometry"));
    }

    // Page 0 names page 2 as its left neighbour, and rendering that page loads its touch list too.
    // The checks make sure that page 0's own slots, page number and layers are in place
    // afterwards.
    void slideRecordRendersTheNeighbourIntoTheStrip()
    {
        FlashImageWriter w = screenWriter(screenWidth, screenHeight);
        w.config.chip = 4;
        QByteArray slide = touchRecord(slideRecordCode, 23);
        putField16(slide, 11, 2);      // left page
        putField16(slide, 15, 0xFFFF); // no right page
        putField16(slide, 19, 0);
        putField16(slide, 21, screenHeight);
        const QByteArray neighbourTouch = button(1, 1, 3) + rtouch(0x70, 0, 10, 0, 90) + button(30, 1);
        // The neighbour has two buttons and a ring against page 0's single button, so slots left
        // over from it would show in the counts.
        startPages(w, {PageLists{{}, slide + button(5, 5), {}}, PageLists{}, PageLists{{}, neighbourTouch, {}}});
        switchPage(0);
        QCOMPARE(int(engineState.slideEnabled), 1);
        QCOMPARE(int(buttonTouchCount), 1);
        QCOMPARE(buttonTouchSlots[0].x1, uint16_t(5));
        QCOMPARE(int(rtouchTouchCount), 0);
        QCOMPARE(int(engineState.currentPage), 0);
        const QColor page2 = colorFromWord(pageColour(2), 0);
        // Column 2 * 80 + 3 = 163 lies in the strip's third screen width, which holds the left
        // neighbour; the first width must not show it.
        QCOMPARE(slideStripLayer.pixelColor(2 * screenWidth + 3, 20), page2);
        QVERIFY(slideStripLayer.pixelColor(3, 20) != page2);
        QCOMPARE(screenLayer.pixelColor(40, 40), colorFromWord(pageColour(0), 0));
        QCOMPARE(backgroundLayer.pixelColor(40, 40), colorFromWord(pageColour(0), 0));
        // The neighbour's widgets were drawn while it was rendered.
        QVERIFY(countCalls(QStringLiteral("rtouchDraw")) == 1);
    }

    // Both codes count as gesture records and share one place in the engine state, so the second
    // replaces the first, code included. The word at 17, the last of the 19 bytes, is return value
    // 3.
    void theLastGestureRecordStays()
    {
        QByteArray first = touchRecord(gestureRecordCode, 19), second = touchRecord(0xC000, 19);
        putField16(first, 3, 1);
        putField16(second, 3, 2);
        putField16(second, 17, 44);
        FlashImageWriter w = screenWriter(screenWidth, screenHeight);
        startPages(w, {PageLists{{}, first + second, {}}});
        loadPageTouchElements(0);
        QCOMPARE(int(engineState.gestureRecordPresent), 1);
        QCOMPARE(engineState.gestureRecordCode, uint16_t(0xC000));
        QCOMPARE(engineState.gesturePages[0], uint16_t(2));
        QCOMPARE(engineState.gestureReturns[3], uint16_t(44));
    }

    void keyboardPressedPage_data()
    {
        // clang-format off
        QTest::addColumn<bool>("keypad");
        QTest::newRow("English keyboard opening") << false;
        QTest::newRow("keypad opening") << true;
        // clang-format on
    }
    // The picture widths 10, 11 and 12 tell which page was loaded. For the English keyboard the
    // first record decides, page 1 with width 11, although both records get a slot. A keypad
    // request takes precedence even with the other one set, and the marker 99 stays.
    void keyboardPressedPage()
    {
        QFETCH(bool, keypad);
        QByteArray first = touchRecord(kbkeyTouchCode, 15), second = first;
        putField16(first, 13, 1);
        putField16(second, 13, 2);
        FlashImageWriter w = screenWriter(screenWidth, screenHeight);
        QVector<StoredPicture> pictures;
        for (int i = 0; i < 3; ++i) pictures << colourPicture(uint16_t(10 + i), 20, pageColour(i));
        addPages(w, {PageLists{{}, first + second, {}}, PageLists{}, PageLists{}}, pictures);
        startEngine(w.image());
        installRecordingHandlers();
        enkeyBOpenRequest = 1;
        keypadOpenRequest = keypad ? 1 : 0;
        engineState.pagePictureWidth = 99;
        loadPageTouchElements(0);
        QCOMPARE(int(kbkeyTouchCount), 2);
        QCOMPARE(int(engineState.pagePictureWidth), keypad ? 99 : 11);
    }

    // Records past the capacity are dropped without ending the walk: the slide menu behind all 130
    // buttons still gets its slot. The last button slot keeps the record with its own index, so
    // later ones do not overwrite it.
    void recordsBeyondTheTablesAreSkipped()
    {
        QByteArray list;
        for (int i = 0; i < 130; ++i) list += button(uint16_t(i), 0);
        list += slmenu(0x60, 0, 9, 1);
        FlashImageWriter w = screenWriter(screenWidth, screenHeight);
        startPages(w, {PageLists{{}, list, {}}});
        loadPageTouchElements(0);
        QCOMPARE(int(buttonTouchCount), buttonCapacity);
        QCOMPARE(buttonTouchSlots[buttonCapacity - 1].x1, uint16_t(buttonCapacity - 1));
        QCOMPARE(int(slmenuTouchCount), 1); // 2,730 bytes of list before it
    }

    // This loader skips the keypad and clears links the records do carry: vice key 9 and pairing
    // link 7 both load as 0xFFFF. The button's icon is still drawn.
    void renderLoaderFillsItsSevenKinds()
    {
        QByteArray keypad = touchRecord(keypadTouchCode, 42);
        QByteArray r = rtouch(0x70, 0, 10, 0, 90);
        putField16(r, 43, 7);
        FlashImageWriter w = screenWriter(screenWidth, screenHeight);
        startPages(w, {PageLists{{}, button(1, 1, 4, 9) + keypad + r, {}}});
        loadPageTouchList(0);
        QCOMPARE(int(buttonTouchCount), 1);
        QCOMPARE(buttonTouchSlots[0].viceKey, uint16_t(0xFFFF));
        QCOMPARE(int(keypadTouchCount), 0);
        QCOMPARE(rtouchTouchSlots[0].pairingLink, uint16_t(0xFFFF));
        QCOMPARE(handlerCalls[0].name, QStringLiteral("drawIcon"));
    }
};

QTEST_GUILESS_MAIN(TestTouchList)
#include "tst_touchlist.moc"
