#include "emulator/runtime/button.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/touchlist.h"
#include "emulator/engine/vicerecords.h"
#include "emulator/runtime/runtimestate.h"
#include "emulator/runtime/touchframe.h"

namespace {

// The action of a press or a host trigger: report, then the page jump.
void reportButton(const ButtonTouchSlot &s)
{
    if (reportsToHost(s.code)) reportReturnValue(s.returnValue);
}

void pressButtons()
{
    const EngineState &e = engineState;
    RuntimeState &r = runtimeState;
    if (e.touchDown != 1) return;
    for (uint16_t i = 0; i < buttonTouchCount; ++i) {
        const ButtonTouchSlot &s = buttonTouchSlots[i];
        if (!touchInside(e.touchX, e.touchY, s.x1, s.y1, s.x2, s.y2)) continue;
        if (r.buttonPressed || r.touchLock) continue;
        drawTouchStateImage(s.pressedIcon, s.x1, s.y1, s.viceKey);
        r.buttonPressed = 1;
        r.buttonPressedIndex = i;
        takeTouchLock();
    }
}

void answerHostTrigger()
{
    EngineState &e = engineState;
    if (e.popupRequest != 1 || buttonTouchCount == 0) return;
    for (uint16_t i = 0; i < buttonTouchCount; ++i) {
        const ButtonTouchSlot s = buttonTouchSlots[i];
        if (s.x1 != 0xFFFF || s.y1 != e.popupPage) continue;
        e.popupRequest = 0;
        e.popupPage = 0;
        reportButton(s);
        if (s.targetPage != 0xFFFF) switchPageChecked(s.targetPage);
        return;
    }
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
