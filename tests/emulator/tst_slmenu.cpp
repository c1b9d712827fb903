// The slide menu in the engine: the window drawn from its two strips at its
// offset, the drag with its wrap or its stops, the nearest item at the
// release, the Day menu's month, and the redraw after a host write.
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/refresh.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/systemvariables.h"
#include "emulator/engine/workthread.h"
#include "emulator/runtime/slmenu.h"
#include "foundation/common/records/slmenu.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/flashimagewriter.h"
#include "support/emulator/touchrecords.h"

#include <QtTest>

namespace {

constexpr uint16_t screenWidth = 120;
constexpr uint16_t screenHeight = 160;
constexpr uint16_t address = 0x30;
constexpr uint16_t frontMark = 0x8000;

// A vertical menu at (10, 20), 20 wide: a window of 80 rows, the band of 40
// between margins of 20; items 1..5 of step 1 on a strip of 200 rows.
struct MenuFields {
    uint16_t writeAddr = address;
    uint16_t x1 = 10, y1 = 20, x2 = 30, y2 = 100;
    uint16_t L1 = 20, L2 = 20;
    uint8_t direction = 0;
    uint16_t foreground = 1, background = 0;
    uint16_t minValue = 1, maxValue = 5, adjStep = 1;
    bool reportToHost = false;
};

QByteArray menuRecord(const MenuFields &f)
{
    using M = SlmenuLayout;
    QByteArray r = touchRecord(TouchHead::codeOf(M::code, f.reportToHost), M::size);
    putField16(r, M::writeAddr.offset, f.writeAddr);
    putField16(r, M::x1.offset, f.x1);
    putField16(r, M::y1.offset, f.y1);
    putField16(r, M::x2.offset, f.x2);
    putField16(r, M::y2.offset, f.y2);
    putField16(r, M::L1.offset, f.L1);
    putField16(r, M::L2.offset, f.L2);
    putField8(r, M::direction.offset, f.direction);
    putField16(r, M::foreground.offset, f.foreground);
    putField16(r, M::background.offset, f.background);
    putField16(r, M::minValue.offset, f.minValue);
    putField16(r, M::maxValue.offset, f.maxValue);
    putField16(r, M::adjStep.offset, f.adjStep);
    return r;
}

// A strip whose every row (column when across) tells its place: the word
// is the position, the foreground's with frontMark set.
StoredPicture stripPicture(uint16_t length, uint16_t side, bool across, uint16_t mark)
{
    QVector<uint16_t> words;
    const uint16_t width = across ? length : side, height = across ? side : length;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) words << uint16_t(mark | (across ? x : y));
    StoredPicture p;
    p.bytes = pixels16(words, width, false);
    p.width = width;
    p.height = height;
    return p;
}

QByteArray menuImage(const MenuFields &f, uint16_t value, uint16_t stripLength = 200)
{
    const bool across = f.direction & SlmenuLayout::horizontalBit;
    FlashImageWriter w = screenWriter(screenWidth, screenHeight);
    if (f.writeAddr < 0x7100) w.setVariable(remappedAddress(f.writeAddr), value);
    w.addIconSets({{stripPicture(stripLength, 20, across, 0), stripPicture(stripLength, 20, across, frontMark)}});
    addPages(w, {PageLists{{}, menuRecord(f), {}}});
    return w.image();
}

// What the screen shows at window row r (column when across).
QRgb shownAt(const MenuFields &f, int r)
{
    const bool across = f.direction & SlmenuLayout::horizontalBit;
    return across ? screenLayer.pixel(f.x1 + r, f.y1 + 5) : screenLayer.pixel(f.x1 + 5, f.y1 + r);
}

const SlmenuTouchSlot &menu()
{
    return slmenuTouchSlots[0];
}

} // namespace

class TestSlmenu : public QObject {
    Q_OBJECT

    TouchPasses touch;

    // A press inside the window at y, dragged to y - distance, released.
    void drag(int y, int distance, int x = 20)
    {
        touch.down(uint16_t(x), uint16_t(y));
        touch.down(uint16_t(x), uint16_t(y - distance));
        touch.up();
    }

private slots:
    void init()
    {
        resetEngineState();
        restoreDefaultHandlers();
    }

    // Window row r shows strip row offset - L1 + r: the background outside
    // the band, the foreground in it, the strip's end wrapped round.
    void windowShowsTheStripAtItsOffset_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("word");
        QTest::newRow("item 2 above the band") << 2 << 0 << 20;
        QTest::newRow("item 2 band start") << 2 << 20 << (frontMark | 40);
        QTest::newRow("item 2 band end") << 2 << 59 << (frontMark | 79);
        QTest::newRow("item 2 below the band") << 2 << 79 << 99;
        QTest::newRow("item 1 wraps above") << 1 << 0 << 180;
        QTest::newRow("item 1 band start") << 1 << 20 << (frontMark | 0);
        QTest::newRow("item 5 wraps below") << 5 << 79 << 19;
    }
    void windowShowsTheStripAtItsOffset()
    {
        QFETCH(int, value);
        QFETCH(int, row);
        MenuFields f;
        QVERIFY(touch.start(menuImage(f, uint16_t(value))));
        QFETCH(int, word);
        QCOMPARE(shownAt(f, row), rgb565Colour(uint16_t(word)));
    }

    void horizontalMenuRunsAlongX()
    {
        MenuFields f;
        f.direction = SlmenuLayout::horizontalBit;
        f.x2 = 90;
        f.y2 = 40;
        QVERIFY(touch.start(menuImage(f, 2)));
        QCOMPARE(shownAt(f, 0), rgb565Colour(20));
        QCOMPARE(shownAt(f, 30), rgb565Colour(frontMark | 50));
        touch.down(30, 30);
        touch.down(10, 30);
        QCOMPARE(int(menu().offset), 60);
        QCOMPARE(shownAt(f, 20), rgb565Colour(frontMark | 60));
        touch.up();
        // Half an item past item 2 is not past the half: item 2 again.
        QCOMPARE(variableMemory.word(address), uint16_t(2));
        QCOMPARE(int(menu().offset), 40);
    }

    // Released at offset 85 the menu takes item index 2, at 100 (exactly
    // half of 40 past it) still 2, at 101 index 3; value = index + 1.
    void releaseTakesTheNearestItem_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("settled");
        QTest::newRow("85") << 85 << 3 << 80;
        QTest::newRow("100") << 100 << 3 << 80;
        QTest::newRow("101") << 101 << 4 << 120;
    }
    void releaseTakesTheNearestItem()
    {
        QFETCH(int, offset);
        MenuFields f;
        f.reportToHost = true;
        QVERIFY(touch.start(menuImage(f, 2))); // offset 40
        touch.down(20, 95);
        touch.down(20, uint16_t(95 - (offset - 40)));
        QCOMPARE(int(menu().offset), offset);
        QCOMPARE(int(slmenuHeld), 1);
        QCOMPARE(int(runtimeState.touchLock), 1);
        touch.up();
        QTEST(int(variableMemory.word(address)), "value");
        QTEST(int(menu().offset), "settled");
        QFETCH(int, value);
        QCOMPARE(hostHooks.lastReport, QByteArray::fromHex("41003000") + char(value));
        QCOMPARE(int(slmenuHeld), 0);
        QCOMPARE(int(runtimeState.touchLock), 0);
    }

    // Dragged down past its first item, a looping menu goes on from the
    // strip's end; with the stop bit it stays at its first and last item.
    void endsWrapOrStop_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("distance");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("value");
        QTest::newRow("loop past the start") << 0 << 1 << -30 << 170 << 5;
        QTest::newRow("loop past the end") << 0 << 5 << 50 << 10 << 1;
        QTest::newRow("stop at the first") << 0x80 << 1 << -30 << 0 << 1;
        QTest::newRow("stop at the last") << 0x80 << 5 << 50 << 160 << 5;
    }
    void endsWrapOrStop()
    {
        QFETCH(int, direction);
        QFETCH(int, start);
        QFETCH(int, distance);
        MenuFields f;
        f.direction = uint8_t(direction);
        QVERIFY(touch.start(menuImage(f, uint16_t(start))));
        touch.down(20, 60);
        touch.down(20, uint16_t(60 - distance));
        QTEST(int(menu().offset), "offset");
        touch.up();
        QTEST(int(variableMemory.word(address)), "value");
    }

    // The Day menu 1..31 (items of 10 rows): in February of a leap year the
    // strip ends after 29 items, and an item past the month's days writes 1.
    void dayMenuFollowsTheMonth_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("distance");
        QTest::addColumn<int>("value");
        QTest::newRow("February 24, item 30") << 2 << 24 << 10 << 1;
        QTest::newRow("February 24, wraps after 29") << 2 << 24 << 20 << 2;
        QTest::newRow("February 23, wraps after 28") << 2 << 23 << 20 << 3;
        QTest::newRow("January, item 31") << 1 << 24 << 20 << 31;
        QTest::newRow("April, item 31 writes 1") << 4 << 24 << 20 << 1;
    }
    void dayMenuFollowsTheMonth()
    {
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(int, distance);
        MenuFields f;
        f.writeAddr = 0x7004;
        f.L1 = f.L2 = 10;
        f.y2 = 50;
        f.maxValue = 31;
        QVERIFY(touch.start(menuImage(f, 29, 310)));
        writeSystemVariableLowByte(0x7003, uint8_t(month));
        writeSystemVariableLowByte(0x7002, uint8_t(year));
        slmenuTouchSlots[0].offset = 280; // item 29
        touch.down(20, 40);
        touch.down(20, uint16_t(40 - distance));
        touch.up();
        QTEST(int(readSystemVariable(0x7004)), "value");
    }

    // A host write: nothing until the refresh after input, which draws the
    // menu again at the offset it had.
    void hostWriteRedrawsWithoutMovingTheOffset()
    {
        MenuFields f;
        QVERIFY(touch.start(menuImage(f, 2)));
        fillScreenRect(0, 0, screenWidth, screenHeight, 0);
        postVariableWrite(address, 4);
        touch.pass();
        QCOMPARE(shownAt(f, 20), rgb565Colour(0));
        refreshWidgetsAfterInput(0);
        QCOMPARE(variableMemory.word(address), uint16_t(4));
        QCOMPARE(int(menu().offset), 40);
        QCOMPARE(shownAt(f, 20), rgb565Colour(frontMark | 40));
    }

    // Menus that cannot divide take no drag: the press is left to the
    // widgets after them. They stand at their first item, drawn as any
    // window is (window row 20 here); without a strip nothing is drawn.
    void menusWithoutAnItemSizeAreInert_data()
    {
        QTest::addColumn<int>("adjStep");
        QTest::addColumn<int>("L1");
        QTest::addColumn<int>("background");
        QTest::addColumn<int>("word");
        QTest::newRow("step 0: the first item in the band") << 0 << 20 << 0 << (frontMark | 0);
        QTest::newRow("no band: the background from L1 before it") << 1 << 60 << 0 << 160;
        QTest::newRow("no strip") << 1 << 20 << 7 << -1;
    }
    void menusWithoutAnItemSizeAreInert()
    {
        QFETCH(int, adjStep);
        QFETCH(int, L1);
        QFETCH(int, background);
        QFETCH(int, word);
        MenuFields f;
        f.adjStep = uint16_t(adjStep);
        f.L1 = uint16_t(L1);
        f.background = uint16_t(background);
        QVERIFY(touch.start(menuImage(f, 2)));
        QCOMPARE(shownAt(f, 20), word < 0 ? rgb565Colour(pageColour(0)) : rgb565Colour(uint16_t(word)));
        drag(60, 30);
        QCOMPARE(int(slmenuHeld), 0);
        QCOMPARE(int(runtimeState.touchLock), 0);
        QCOMPARE(variableMemory.word(address), uint16_t(2));
    }

    // An address past the variable memory is not written, and nothing breaks.
    void addressPastTheMemoryIsNotWritten()
    {
        MenuFields f;
        f.writeAddr = 0x8000;
        f.reportToHost = true;
        QVERIFY(touch.start(menuImage(f, 0)));
        drag(60, 40);
        QCOMPARE(hostHooks.reportCount, 1u);
        QCOMPARE(variableMemory.word(0x8000), uint16_t(0));
    }
};

QTEST_GUILESS_MAIN(TestSlmenu)
#include "tst_slmenu.moc"
