// The English keyboard (touch code 0x8009): the decoder of its record into
// the enkeyB table; its handler joins when the kind lands.
#include "emulator/runtime/enkeyB.h"

#include "emulator/engine/handlers.h"
#include "emulator/runtime/inputfields.h"
#include "foundation/common/records/enkeyB.h"

std::array<EnkeyBTouchSlot, enkeyBCapacity> enkeyBTouchSlots;
uint8_t enkeyBTouchCount = 0;
uint8_t enkeyBPressed = 0;
uint16_t enkeyBPressedIndex = 0;
uint8_t enkeyBOpen = 0;
uint8_t enkeyBOpenRequest = 0;

namespace {

EnkeyBTouchSlot enkeyBSlotOf(const uint8_t *record)
{
    using K = EnkeyBLayout;
    const RecordFields f(record);
    EnkeyBTouchSlot s;
    fillTouchArea(s, f);
    s.writeAddress = remappedAddress(f.get(K::writeAddr));
    s.textWords = f.get(K::wordLength);
    s.inputMode = f.get(K::inputMode);
    s.font = f.get(K::fontID);
    s.fontWidth = f.get(K::fontWidth);
    s.fontHeight = f.get(K::fontHeight);
    s.cursorColour = f.get(K::cursorColor);
    s.textColour = f.get(K::fontColor);
    s.boxX = f.get(K::entryBox_X);
    s.boxY = f.get(K::entryBox_Y);
    s.keyboardPage = f.get(K::pageID);
    s.keyboardX = f.get(K::keyboard_X);
    s.keyboardY = f.get(K::keyboard_Y);
    s.displayFormat = f.get(K::displayFormat);
    return s;
}

void enkeyBLoad(const uint8_t *record, TouchLoad)
{
    appendTouchSlot(enkeyBTouchSlots, enkeyBTouchCount, enkeyBSlotOf(record));
}

} // namespace

void registerEnkeyBKind(KindRegistry &r)
{
    r.touch(TouchKind(enkeyBTouchCode, "enkeyB")
                .onLoad(enkeyBLoad)
                .onClearTable(resetState<enkeyBTouchCount>)
                .onPageOpen(resetStateAtOpening<enkeyBPressed, enkeyBOpen>)
                .onSlideCancel(resetState<enkeyBOpen>)
                .onProgramStart(resetState<enkeyBTouchSlots, enkeyBTouchCount, enkeyBPressed, enkeyBPressedIndex,
                                           enkeyBOpen, enkeyBOpenRequest>)
                .opensInputField(enkeyBOpen, inputFieldState[enkeyBField], 4));
}
