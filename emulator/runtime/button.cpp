/*
 * Runs the page's buttons from press to release. The shared picture-button code takes the press
 * and records it in buttonPressed and buttonPressedIndex; the release step uses that index to find
 * the slot, reports its value, restores the image and jumps to the target page. A host trigger
 * takes a shorter path to the same report and jump, without touching the press or the images.
 */
#include "emulator/runtime/button.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/touchframe.h"
#include "emulator/engine/touchlist.h"
#include "emulator/runtime/picturebutton.h"
#include "foundation/common/records/button.h"

std::array<ButtonTouchSlot, buttonCapacity> buttonTouchSlots;
uint8_t buttonTouchCount = 0;
uint8_t buttonPressed = 0;
uint16_t buttonPressedIndex = 0;

namespace {

using Pictures = PictureButtons<buttonTouchSlots, buttonTouchCount, buttonPressed, buttonPressedIndex>;

void reportButton(const ButtonTouchSlot &s)
{
    if (reportsToHost(s.code)) reportReturnValue(s.returnValue);
}

void answerHostTrigger()
{
    const int i = takeHostTrigger(buttonTouchSlots.data(), buttonTouchCount);
    if (i < 0) return;
    // Copied because the page jump below reloads the table; a reference would then show another
    // page's button.
    const ButtonTouchSlot s = buttonTouchSlots[size_t(i)];
    reportButton(s);
    if (s.targetPage != 0xFFFF) switchPageChecked(s.targetPage);
}

void releaseButton()
{
    if (!takeRelease(buttonPressed)) return;
    // The slot is copied: the page jump reloads the table.
    const ButtonTouchSlot s = buttonTouchSlots[buttonPressedIndex];
    reportButton(s);
    // Drawn before the jump, while the page that owns this image and corner is still the current
    // one.
    drawTouchStateImage(s.unpressedIcon, s.x1, s.y1, s.viceKey);
    if (s.targetPage != 0xFFFF) switchPageChecked(s.targetPage);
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
    Pictures::press();
    answerHostTrigger();
    releaseButton();
}

void buttonRefresh(uint16_t page, uint16_t index)
{
    Pictures::refresh(page, index);
}

void registerButtonKind(KindRegistry &r)
{
    TouchKind row(buttonTouchCode, "button");
    r.touch(Pictures::row<buttonSlotOf>(row).loopStep("buttonTouchHandler", nullptr, buttonTouchHandler));
}
