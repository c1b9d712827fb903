// The slide menu (touch code 0x8006): the decoder of its record into the
// slmenu table, the menu's place by its variable, and its resting drawing;
// its handler and drawing join when the kind lands.
#include "emulator/runtime/slmenu.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/snapshots.h"
#include "foundation/common/records/slmenu.h"

std::array<SlmenuTouchSlot, slmenuCapacity> slmenuTouchSlots;
uint8_t slmenuTouchCount = 0;
uint8_t slmenuHeld = 0;
uint8_t slmenuHeldIndex = 0;
SlmenuDrawing slmenuDrawing;

namespace {

SlmenuTouchSlot slmenuSlotOf(const uint8_t *record)
{
    using M = SlmenuLayout;
    const RecordFields f(record);
    SlmenuTouchSlot s;
    fillTouchHead(s, f);
    s.writeAddress = remappedAddress(f.get(M::writeAddr));
    s.x1 = overlayShiftX(f.get(M::x1));
    s.y1 = overlayShiftY(f.get(M::y1));
    s.x2 = overlayShiftX(f.get(M::x2));
    s.y2 = overlayShiftY(f.get(M::y2));
    s.firstMargin = f.get(M::L1);
    s.secondMargin = f.get(M::L2);
    s.direction = f.get(M::direction);
    s.foregroundIcon = f.get(M::foreground);
    s.backgroundIcon = f.get(M::background);
    s.maximum = f.get(M::maxValue);
    s.minimum = f.get(M::minValue);
    s.step = f.get(M::adjStep);
    return s;
}

// The variable kept inside the limits and the menu's offset by it.
void placeMenu(SlmenuTouchSlot &s)
{
    const uint16_t value = variableMemory.word(s.writeAddress);
    const bool horizontal = s.direction & 1;
    const uint16_t span = horizontal ? uint16_t(s.x2 - s.x1 - s.firstMargin - s.secondMargin)
                                     : uint16_t(s.y2 - s.y1 - s.firstMargin - s.secondMargin);
    // A step of 0 has no position to divide out: the menu stands at its start.
    auto steps = [&s](uint16_t v) -> uint32_t { return s.step ? uint16_t(v - s.minimum) / s.step : 0; };
    if (value > s.maximum) {
        variableMemory.setWord(s.writeAddress, s.maximum);
        s.offset = uint16_t(steps(s.maximum) * span);
    } else if (value > s.minimum) {
        s.offset = uint16_t(steps(value) * span);
    } else {
        variableMemory.setWord(s.writeAddress, s.minimum);
        s.offset = 0;
    }
}

void drawMenu(uint16_t i)
{
    if (slmenuDrawing.initGeometry) slmenuDrawing.initGeometry(i);
    if (slmenuDrawing.draw) slmenuDrawing.draw(i);
}

void slmenuLoad(const uint8_t *record, TouchLoad)
{
    const int i = appendTouchSlot(slmenuTouchSlots, slmenuTouchCount, slmenuSlotOf(record));
    if (i < 0) return;
    placeMenu(slmenuTouchSlots[size_t(i)]);
    drawMenu(uint16_t(i));
}

// A menu whose variable changed is drawn again unless the finger holds it.
void refreshMenus(const RefreshPass &)
{
    for (uint16_t i = 0; i < slmenuTouchCount; ++i) {
        const bool held = slmenuHeld == 1 && slmenuHeldIndex == i;
        if (wordChanged(slmenuTouchSlots[i].writeAddress) && !held) drawMenu(i);
    }
}

void snapshotMenus(const RefreshPass &)
{
    for (uint16_t i = 0; i < slmenuTouchCount; ++i) snapshotWord(slmenuTouchSlots[i].writeAddress);
}

} // namespace

void registerSlmenuKind(KindRegistry &r)
{
    slmenuDrawing = SlmenuDrawing{};
    r.touch(TouchKind(slmenuTouchCode, "slmenu")
                .onLoad(slmenuLoad)
                .loadedForSlideStrip()
                .onClearTable(resetState<slmenuTouchCount>)
                .onPageOpen(resetStateAtOpening<slmenuHeld>)
                .onSlideCancel(resetState<slmenuHeld>)
                .onProgramStart(resetState<slmenuTouchSlots, slmenuTouchCount, slmenuHeld, slmenuHeldIndex>)
                .onRefresh(refreshMenus)
                .snapshots(snapshotMenus));
}
