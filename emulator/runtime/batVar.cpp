// The multi-variable button (touch code 0x800B): the decoder of its record
// into the batVar table with its resting image; its handler and refresh join
// when the kind lands.
#include "emulator/runtime/batVar.h"

#include "emulator/engine/handlers.h"
#include "foundation/common/records/batVar.h"

std::array<BatVarTouchSlot, batVarCapacity> batVarTouchSlots;
uint8_t batVarTouchCount = 0;
uint8_t batVarPressed = 0;
uint16_t batVarPressedIndex = 0;

namespace {

// The vice key only with the page.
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

void batVarLoad(const uint8_t *record, TouchLoad load)
{
    const int i = appendTouchSlot(batVarTouchSlots, batVarTouchCount, batVarSlotOf(record, load));
    if (i < 0) return;
    const BatVarTouchSlot &s = batVarTouchSlots[size_t(i)];
    if (load == TouchLoad::Page) drawTouchStateImage(s.unpressedIcon, s.x1, s.y1, s.viceKey);
    else drawRestingIcon(s.unpressedIcon, s.x1, s.y1, load);
}

} // namespace

void registerBatVarKind(KindRegistry &r)
{
    r.touch(TouchKind(batVarTouchCode, "batVar")
                .onLoad(batVarLoad)
                .loadedForSlideStrip()
                .onClearTable(resetState<batVarTouchCount>)
                .onPageOpen(resetStateAtOpening<batVarPressed>)
                .onSlideCancel(resetState<batVarPressed>)
                .onProgramStart(resetState<batVarTouchSlots, batVarTouchCount, batVarPressed, batVarPressedIndex>));
}
