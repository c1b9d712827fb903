// The multi-variable button (touch code 0x800B): the decoder of its record
// into the batVar table with its resting image, its handler and its refresh.
#include "emulator/runtime/batVar.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/refresh.h"
#include "emulator/engine/systemvariables.h"
#include "emulator/engine/touchframe.h"
#include "emulator/runtime/picturebutton.h"
#include "foundation/common/records/batVar.h"

std::array<BatVarTouchSlot, batVarCapacity> batVarTouchSlots;
uint8_t batVarTouchCount = 0;
uint8_t batVarPressed = 0;
uint16_t batVarPressedIndex = 0;

namespace {

using Pictures = PictureButtons<batVarTouchSlots, batVarTouchCount, batVarPressed, batVarPressedIndex>;

constexpr uint16_t pageSwitchVariable = 0x0200; // 0x7000 in its stored form

// After the writes: the report, the noted page switch, the button's page.
void finishAction(const BatVarTouchSlot &s, bool pageSwitch)
{
    if (reportsToHost(s.code)) reportWritePairs(s.writes.data(), int(s.writes.size()));
    if (pageSwitch) executeSystemVariable(pageSwitchVariable);
    if (s.targetPage != 0xFFFF) switchPageChecked(s.targetPage);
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
    Pictures::press();
    answerHostTrigger();
    releaseBatVar();
}

void batVarRefresh(uint16_t page, uint16_t index)
{
    Pictures::refresh(page, index);
}

void registerBatVarKind(KindRegistry &r)
{
    TouchKind row(batVarTouchCode, "batVar");
    r.touch(Pictures::row<batVarSlotOf>(row).loopStep("batVarTouchHandler", nullptr, batVarTouchHandler));
}
