// The Chinese keyboard (touch code 0x800A): the decoder of its record into
// the cnkeyB table; its handler joins when the kind lands.
#include "emulator/runtime/cnkeyB.h"

#include "emulator/engine/handlers.h"
#include "emulator/runtime/inputfields.h"
#include "foundation/common/records/cnkeyB.h"

std::array<CnkeyBTouchSlot, cnkeyBCapacity> cnkeyBTouchSlots;
uint8_t cnkeyBTouchCount = 0;
uint8_t cnkeyBPressed = 0;
uint16_t cnkeyBPressedIndex = 0;
uint8_t cnkeyBOpen = 0;
uint8_t cnkeyBOpenRequest = 0;

namespace {

CnkeyBTouchSlot cnkeyBSlotOf(const uint8_t *record)
{
    using K = CnkeyBLayout;
    const RecordFields f(record);
    CnkeyBTouchSlot s;
    fillTouchArea(s, f);
    s.writeAddress = remappedAddress(f.get(K::writeAddr));
    s.textWords = f.get(K::textWords);
    s.inputMode = f.get(K::inputMode);
    s.textFont = f.get(K::textFont);
    s.textFontWidth = f.get(K::textFontWidth);
    s.textFontHeight = f.get(K::textFontHeight);
    s.cursorColour = f.get(K::cursorColour);
    s.inputColour = f.get(K::inputColour);
    s.inputX = f.get(K::inputX);
    s.inputY = f.get(K::inputY);
    s.hintColour = f.get(K::hintColour);
    s.pinyinFont = f.get(K::pinyinFont);
    s.pinyinFontWidth = f.get(K::pinyinFontWidth);
    s.pinyinFontHeight = f.get(K::pinyinFontHeight);
    s.pinyinX = f.get(K::pinyinX);
    s.pinyinY = f.get(K::pinyinY);
    s.characterX = f.get(K::characterX);
    s.characterY = f.get(K::characterY);
    s.spacing = f.get(K::spacing);
    s.keyboardPage = f.get(K::keyboardPage);
    s.keyboardX = f.get(K::keyboardX);
    s.keyboardY = f.get(K::keyboardY);
    return s;
}

void cnkeyBLoad(const uint8_t *record, TouchLoad)
{
    appendTouchSlot(cnkeyBTouchSlots, cnkeyBTouchCount, cnkeyBSlotOf(record));
}

} // namespace

void registerCnkeyBKind(KindRegistry &r)
{
    r.touch(TouchKind(cnkeyBTouchCode, "cnkeyB")
                .onLoad(cnkeyBLoad)
                .onClearTable(resetState<cnkeyBTouchCount>)
                .onPageOpen(resetStateAtOpening<cnkeyBPressed, cnkeyBOpen>)
                .onSlideCancel(resetState<cnkeyBOpen>)
                .onProgramStart(resetState<cnkeyBTouchSlots, cnkeyBTouchCount, cnkeyBPressed, cnkeyBPressedIndex,
                                           cnkeyBOpen, cnkeyBOpenRequest>)
                .opensInputField(cnkeyBOpen, inputFieldState[cnkeyBField], 1));
}
