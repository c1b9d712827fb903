#include "emulator/runtime/button.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/touchframe.h"
#include "emulator/engine/touchlist.h"
#include "emulator/engine/vicerecords.h"
#include "foundation/common/records/button.h"

namespace {

void reportButton(const ButtonTouchSlot &s)
{
    if (reportsToHost(s.code)) reportReturnValue(s.returnValue);
}

void pressButtons()
{
    RuntimeState &r = runtimeState;
    if (r.buttonPressed) return;
    const int i = slotUnderTouch(buttonTouchSlots.data(), buttonTouchCount);
    if (i < 0) return;
    const ButtonTouchSlot &s = buttonTouchSlots[size_t(i)];
    drawTouchStateImage(s.pressedIcon, s.x1, s.y1, s.viceKey);
    r.buttonPressed = 1;
    r.buttonPressedIndex = uint16_t(i);
    takeTouchLock();
}

void answerHostTrigger()
{
    const int i = takeHostTrigger(buttonTouchSlots.data(), buttonTouchCount);
    if (i < 0) return;
    const ButtonTouchSlot s = buttonTouchSlots[size_t(i)];
    reportButton(s);
    if (s.targetPage != 0xFFFF) switchPageChecked(s.targetPage);
}

void releaseButton()
{
    RuntimeState &r = runtimeState;
    if (engineState.touchDown != 0 || !r.buttonPressed) return;
    // The slot is copied: the page jump reloads the table.
    const ButtonTouchSlot s = buttonTouchSlots[r.buttonPressedIndex];
    reportButton(s);
    drawTouchStateImage(s.unpressedIcon, s.x1, s.y1, s.viceKey);
    r.buttonPressed = 0;
    r.touchLock = 0;
    if (s.targetPage != 0xFFFF) switchPageChecked(s.targetPage);
}

// The slot at the record's place in the table, with its resting image: with
// its page in picture mode when it carries a vice key.
void buttonLoad(const uint8_t *record, TouchLoad load)
{
    const int i = appendTouchSlot(buttonTouchSlots, buttonTouchCount, buttonSlotOf(record, load));
    if (i < 0) return;
    const ButtonTouchSlot &s = buttonTouchSlots[size_t(i)];
    if (load == TouchLoad::Page) drawTouchStateImage(s.unpressedIcon, s.x1, s.y1, s.viceKey);
    else drawRestingIcon(s.unpressedIcon, s.x1, s.y1, load);
}

} // namespace

ButtonTouchSlot buttonSlotOf(const uint8_t *record, TouchLoad load)
{
    using B = ButtonLayout;
    const RecordFields f(record);
    ButtonTouchSlot s;
    fillTouchArea(s, f);
    s.returnValue = f.get(B::returnValue);
    s.unpressedIcon = f.get(B::unpressedIcon);
    s.pressedIcon = f.get(B::pressedIcon);
    s.targetPage = f.get(B::pageGoto);
    if (load == TouchLoad::Page) s.viceKey = f.get(B::pairingLink);
    return s;
}

void buttonTouchHandler()
{
    pressButtons();
    answerHostTrigger();
    releaseButton();
}

void buttonRefresh(uint16_t page, uint16_t index)
{
    const RuntimeState &r = runtimeState;
    if (index >= buttonTouchCount) return;
    const ButtonTouchSlot &s = buttonTouchSlots[index];
    if (s.viceKey == 0xFFFF || !viceWidgetChangedFor(page, s.viceKey)) return;
    // Only the button that holds the press shows its pressed image.
    const bool pressed = r.buttonPressed && r.buttonPressedIndex == index;
    uint16_t image = pressed ? s.pressedIcon : s.unpressedIcon;
    if (image == 0xFFFF) image = s.unpressedIcon;
    drawTouchStateImage(image, s.x1, s.y1, s.viceKey);
}

void registerButtonKind(KindRegistry &r)
{
    r.touch(TouchKind(buttonTouchCode, "button").onLoad(buttonLoad).loadedForSlideStrip());
    r.loopStep("buttonTouchHandler", buttonTouchHandler);
    r.refresh().buttonRefresh = buttonRefresh;
}
