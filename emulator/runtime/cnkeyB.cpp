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
    s.textWords = f.get(K::wordLength);
    s.inputMode = f.get(K::inputMode);
    s.textFont = f.get(K::fontID);
    s.textFontWidth = f.get(K::fontWidth);
    s.textFontHeight = f.get(K::fontHeight);
    s.cursorColour = f.get(K::cursorColor);
    s.inputColour = f.get(K::fontColor);
    s.inputX = f.get(K::entryBox_X);
    s.inputY = f.get(K::entryBox_Y);
    s.hintColour = f.get(K::hintColor);
    s.pinyinFont = f.get(K::pinyinFontID);
    s.pinyinFontWidth = f.get(K::pinyinFontWidth);
    s.pinyinFontHeight = f.get(K::pinyinFontHeight);
    s.pinyinX = f.get(K::pinyinHint_X);
    s.pinyinY = f.get(K::pinyinHint_Y);
    s.characterX = f.get(K::hanziHint_X);
    s.characterY = f.get(K::hanziHint_Y);
    s.spacing = f.get(K::textSpacing);
    s.keyboardPage = f.get(K::pageID);
    s.keyboardX = f.get(K::keyboard_X);
    s.keyboardY = f.get(K::keyboard_Y);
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
