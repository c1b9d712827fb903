// The numeric keypad (touch code 0x8002): the decoder of its record into the
// keypad table, its state and its input field; its handler joins when the
// kind lands.
#include "emulator/runtime/keypad.h"

#include "emulator/engine/handlers.h"
#include "emulator/runtime/inputfields.h"
#include "foundation/common/records/keypad.h"

std::array<KeypadTouchSlot, keypadCapacity> keypadTouchSlots;
uint8_t keypadTouchCount = 0;
uint8_t keypadPressed = 0;
uint16_t keypadPressedIndex = 0;
uint8_t keypadInputOpen = 0;
uint8_t keypadOpenRequest = 0;

namespace {

KeypadTouchSlot keypadSlotOf(const uint8_t *record)
{
    using K = KeypadLayout;
    const RecordFields f(record);
    KeypadTouchSlot s;
    fillTouchArea(s, f);
    s.writeAddress = remappedAddress(f.get(K::writeAddr));
    s.dataType = f.get(K::dataType);
    s.integerDigits = f.get(K::integerDigits);
    s.decimalDigits = f.get(K::decimalDigits);
    s.pageX = f.get(K::pageX);
    s.pageY = f.get(K::pageY);
    s.inputX = f.get(K::inputX);
    s.inputY = f.get(K::inputY);
    s.font = f.get(K::font);
    s.fontWidth = f.get(K::fontWidth);
    s.textOption = f.get(K::textOption);
    s.keypadPage = f.get(K::keypadPage);
    s.byte29 = f.get(K::byte29);
    s.inputMinimum = f.get(K::inputMinimum);
    s.inputMaximum = f.get(K::inputMaximum);
    s.alignment = f.get(K::alignment);
    s.textColour = f.get(K::textColour);
    return s;
}

void keypadLoad(const uint8_t *record, TouchLoad)
{
    appendTouchSlot(keypadTouchSlots, keypadTouchCount, keypadSlotOf(record));
}

} // namespace

void registerKeypadKind(KindRegistry &r)
{
    r.touch(TouchKind(keypadTouchCode, "keypad")
                .onLoad(keypadLoad)
                .onClearTable(resetState<keypadTouchCount>)
                .onPageOpen(resetStateAtOpening<keypadPressed, keypadInputOpen>)
                .onSlideCancel(resetState<keypadPressed>)
                .onProgramStart(resetState<keypadTouchSlots, keypadTouchCount, keypadPressed, keypadPressedIndex,
                                           keypadInputOpen, keypadOpenRequest>)
                .opensInputField(keypadInputOpen, inputFieldState[keypadField], 4, true));
}
