// The multi-variable button (touch code 0x800B): the decoder of its record
// into the batVar table with its resting image, its handler and its refresh.
#include "emulator/runtime/batVar.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/refresh.h"
#include "emulator/engine/systemvariables.h"
#include "emulator/engine/touchframe.h"
#include "foundation/common/records/batVar.h"

std::array<BatVarTouchSlot, batVarCapacity> batVarTouchSlots;
uint8_t batVarTouchCount = 0;
uint8_t batVarPressed = 0;
uint16_t batVarPressedIndex = 0;

namespace {

constexpr uint16_t pageSwitchVariable = 0x0200; // 0x7000 in its stored form

// After the writes: the report, the noted page switch, the button's page.
void finishAction(const BatVarTouchSlot &s, bool pageSwitch)
{
    if (reportsToHost(s.code)) reportWritePairs(s.writes.data(), int(s.writes.size()));
    if (pageSwitch) executeSystemVariable(pageSwitchVariable);
    if (s.targetPage != 0xFFFF) switchPageChecked(s.targetPage);
}

void pressBatVars()
{
    const int i = pressSlotUnderTouch(batVarTouchSlots.data(), batVarTouchCount, batVarPressed, batVarPressedIndex);
    if (i < 0) return;
    const BatVarTouchSlot &s = batVarTouchSlots[size_t(i)];
    drawTouchStateImage(s.pressedIcon, s.x1, s.y1, s.viceKey);
}

void answerHostTrigger()
{
    const int i = takeHostTrigger(batVarTouchSlots.data(), batVarTouchCount);
    if (i < 0) return;
    // The slot is copied: a page switch reloads the table.
    const BatVarTouchSlot s = batVarTouchSlots[size_t(i)];
    const bool pageSwitch = writePairsPageLast(s.writes.data(), int(s.writes.size()));
    refreshPageWidgets(engineState.currentPage);
    finishAction(s, pageSwitch);
}

void releaseBatVar()
{
    if (!takeRelease(batVarPressed)) return;
    const BatVarTouchSlot s = batVarTouchSlots[batVarPressedIndex];
    drawTouchStateImage(s.unpressedIcon, s.x1, s.y1, s.viceKey);
    const bool pageSwitch = writePairsPageLast(s.writes.data(), int(s.writes.size()));
    finishAction(s, pageSwitch);
}

void batVarLoad(const uint8_t *record, TouchLoad load)
{
    const int i = appendTouchSlot(batVarTouchSlots, batVarTouchCount, batVarSlotOf(record, load));
    if (i < 0) return;
    const BatVarTouchSlot &s = batVarTouchSlots[size_t(i)];
    if (load == TouchLoad::Page) drawTouchStateImage(s.unpressedIcon, s.x1, s.y1, s.viceKey);
    else drawRestingIcon(s.unpressedIcon, s.x1, s.y1, load);
}

void refreshBatVars(const RefreshPass &pass)
{
    for (uint16_t i = 0; i < batVarTouchCount; ++i) batVarRefresh(pass.page, i);
}

} // namespace

BatVarTouchSlot batVarSlotOf(const uint8_t *record, TouchLoad load)
{
    using B = BatVarLayout;
    const RecordFields f(record);
    BatVarTouchSlot s;
    fillTouchArea(s, f);
    s.unpressedIcon = f.get(B::unpressedIcon);
    s.pressedIcon = f.get(B::pressedIcon);
    s.targetPage = f.get(B::pageGoto);
    readWritePairs<B>(f, s.writes);
    if (load == TouchLoad::Page) s.viceKey = f.get(B::pairingLink);
    return s;
}

void batVarTouchHandler()
{
    pressBatVars();
    answerHostTrigger();
    releaseBatVar();
}

void batVarRefresh(uint16_t page, uint16_t index)
{
    if (index >= batVarTouchCount) return;
    const BatVarTouchSlot &s = batVarTouchSlots[index];
    const bool held = batVarPressed && batVarPressedIndex == index;
    redrawStateImageOnViceChange(page, s.unpressedIcon, s.pressedIcon, held, s.x1, s.y1, s.viceKey);
}

namespace {
CancelledPress batVarSwipeCancelled;

void drawBatVarReleased(uint16_t index)
{
    const auto &s = batVarTouchSlots[index];
    drawTouchStateImage(s.unpressedIcon, s.x1, s.y1, s.viceKey);
}
} // namespace

void registerBatVarKind(KindRegistry &r)
{
    r.touch(
        TouchKind(batVarTouchCode, "batVar")
            .onLoad(batVarLoad)
            .loadedForSlideStrip()
            .onClearTable(resetState<batVarTouchCount>)
            .onPageOpen(resetStateAtOpening<batVarPressed>)
            .onSlideCancel(resetState<batVarPressed>)
            .onSwipeCancel(cancelPressForSwipe<batVarPressed, batVarPressedIndex, batVarSwipeCancelled>)
            .onSwipeEnd(endSwipeOfPress<batVarTouchCount, batVarSwipeCancelled, drawBatVarReleased>)
            .onProgramStart(
                resetState<batVarTouchSlots, batVarTouchCount, batVarPressed, batVarPressedIndex, batVarSwipeCancelled>)
            .onRefresh(refreshBatVars)
            .loopStep("batVarTouchHandler", nullptr, batVarTouchHandler));
}
