// The pop-up box (touch code 0x8008): the decoder of its record into the
// popbox table with its resting icon; its handler joins when the kind lands.
#include "emulator/runtime/popbox.h"

#include "emulator/engine/handlers.h"
#include "foundation/common/records/popbox.h"

std::array<PopboxTouchSlot, popboxCapacity> popboxTouchSlots;
uint8_t popboxTouchCount = 0;
uint8_t popboxPressed = 0;
uint16_t popboxPressedIndex = 0;

namespace {

PopboxTouchSlot popboxSlotOf(const uint8_t *record)
{
    using P = PopboxLayout;
    const RecordFields f(record);
    PopboxTouchSlot s;
    fillTouchArea(s, f);
    s.returnValue = f.get(P::returnValue);
    s.unpressedIcon = f.get(P::unpressedIcon);
    s.pressedIcon = f.get(P::pressedIcon);
    s.popupPage = f.get(P::pageGoto);
    s.boxX = f.get(P::box_X);
    s.boxY = f.get(P::box_Y);
    s.options = f.get(P::flags);
    return s;
}

void popboxLoad(const uint8_t *record, TouchLoad load)
{
    const int i = appendTouchSlot(popboxTouchSlots, popboxTouchCount, popboxSlotOf(record));
    if (i < 0) return;
    const PopboxTouchSlot &s = popboxTouchSlots[size_t(i)];
    drawRestingIcon(s.unpressedIcon, s.x1, s.y1, load);
}

} // namespace

void registerPopboxKind(KindRegistry &r)
{
    r.touch(TouchKind(popboxTouchCode, "popbox")
                .onLoad(popboxLoad)
                .loadedForSlideStrip()
                .onClearTable(resetState<popboxTouchCount>)
                .onPageOpen(resetStateAtOpening<popboxPressed>)
                .onProgramStart(resetState<popboxTouchSlots, popboxTouchCount, popboxPressed, popboxPressedIndex>));
}
