/*
 * Adds a touch kind to the engine through one registry row and builds the records that tests feed
 * it. The load step copies a record into the slot table, the handler turns a finger into one write
 * and holds the lock until release, and the refresh paints each slot by comparing the variable
 * memory with the slot's value. The steps share the globals below, which tests can read.
 */
#include "support/emulator/testtouchkind.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/touchframe.h"
#include "foundation/common/records/touchhead.h"
#include "support/emulator/flashimagewriter.h"

std::array<TestTouchSlot, testTouchCapacity> testTouchSlots;
uint8_t testTouchCount = 0;
uint8_t testTouchPressed = 0;
uint16_t testTouchPressedIndex = 0;
// None of the resets registered below touches this log, so its entries add up until a test clears
// it.
QVector<bool> testTouchRefreshes;

namespace {

// The own fields start at 11, behind the area's last word at 9; the colour at 15 takes two bytes,
// which gives the size of 17.
struct TestTouchLayout : TouchArea {
    static constexpr U16Field writeAddress{11}, value{13}, colour{15};
    static constexpr int size = 17;
};

void testTouchLoad(const uint8_t *record, TouchLoad)
{
    using L = TestTouchLayout;
    const RecordFields f(record);
    TestTouchSlot s;
    fillTouchArea(s, f);
    s.writeAddress = f.get(L::writeAddress);
    s.value = f.get(L::value);
    s.colour = f.get(L::colour);
    appendTouchSlot(testTouchSlots, testTouchCount, s);
}

void testTouchHandler()
{
    // The pressed flag lets one press write only once, however many passes the finger stays down.
    if (!testTouchPressed) {
        const int i = slotUnderTouch(testTouchSlots.data(), testTouchCount);
        if (i < 0) return;
        const TestTouchSlot &s = testTouchSlots[size_t(i)];
        testTouchPressed = 1;
        testTouchPressedIndex = uint16_t(i);
        takeTouchLock();
        variableMemory.setWord(s.writeAddress, s.value);
        if (reportsToHost(s.code)) reportVariableWord(s.writeAddress, s.value);
        afterTouchWrite(s.writeAddress);
        return;
    }
    if (engineState.touchDown != 0) return;
    testTouchPressed = 0;
    runtimeState.touchLock = 0;
}

void refreshTestTouches(const RefreshPass &pass)
{
    testTouchRefreshes.append(pass.afterInput);
    for (uint8_t i = 0; i < testTouchCount; ++i) {
        const TestTouchSlot &s = testTouchSlots[i];
        const bool on = variableMemory.word(s.writeAddress) == s.value;
        // Both corners belong to the area, hence the + 1: x1 0 and x2 9 paint 10 pixels.
        fillScreenRect(s.x1, s.y1, uint16_t(s.x2 - s.x1 + 1), uint16_t(s.y2 - s.y1 + 1), on ? s.colour : 0);
    }
}

} // namespace

void registerTestTouchKind(KindRegistry &r)
{
    r.touch(TouchKind(testTouchCode, "testTouch")
                .onLoad(testTouchLoad)
                .onClearTable(resetState<testTouchCount>)
                .onPageOpen(resetStateAtOpening<testTouchPressed>)
                .onSlideCancel(resetState<testTouchPressed>)
                .onProgramStart(resetState<testTouchSlots, testTouchCount, testTouchPressed, testTouchPressedIndex>)
                .onRefresh(refreshTestTouches)
                .loopStep("testTouchHandler", nullptr, testTouchHandler));
}

QByteArray testTouchRecord(const TestTouchFields &f)
{
    QByteArray r = touchRecord(uint16_t(testTouchCode | (f.reportToHost ? 0x4000 : 0)), TestTouchLayout::size);
    putField16(r, 3, f.x1);
    putField16(r, 5, f.y1);
    putField16(r, 7, f.x2);
    putField16(r, 9, f.y2);
    putField16(r, 11, f.writeAddress);
    putField16(r, 13, f.value);
    putField16(r, 15, f.colour);
    return r;
}
