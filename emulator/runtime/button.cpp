#include "emulator/runtime/button.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/touchlist.h"
#include "emulator/engine/vicerecords.h"
#include "emulator/runtime/runtimestate.h"
#include "emulator/runtime/touchframe.h"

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

} // namespace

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
