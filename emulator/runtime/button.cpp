#include "emulator/runtime/button.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/touchframe.h"
#include "emulator/engine/touchlist.h"
#include "foundation/common/records/button.h"

std::array<ButtonTouchSlot, buttonCapacity> buttonTouchSlots;
uint8_t buttonTouchCount = 0;
uint8_t buttonPressed = 0;
uint16_t buttonPressedIndex = 0;

namespace {

void reportButton(const ButtonTouchSlot &s)
{
    if (reportsToHost(s.code)) reportReturnValue(s.returnValue);
}

void pressButtons()
{
    const int i = pressSlotUnderTouch(buttonTouchSlots.data(), buttonTouchCount, buttonPressed, buttonPressedIndex);
    if (i < 0) return;
    const ButtonTouchSlot &s = buttonTouchSlots[size_t(i)];
    drawTouchStateImage(s.pressedIcon, s.x1, s.y1, s.viceKey);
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
    if (!takeRelease(buttonPressed)) return;
    // The slot is copied: the page jump reloads the table.
    const ButtonTouchSlot s = buttonTouchSlots[buttonPressedIndex];
    reportButton(s);
    drawTouchStateImage(s.unpressedIcon, s.x1, s.y1, s.viceKey);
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

void refreshButtons(const RefreshPass &pass)
{
    for (uint16_t i = 0; i < buttonTouchCount; ++i) buttonRefresh(pass.page, i);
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
    if (index >= buttonTouchCount) return;
    const ButtonTouchSlot &s = buttonTouchSlots[index];
    // Only the button that holds the press shows its pressed image.
    const bool held = buttonPressed && buttonPressedIndex == index;
    redrawStateImageOnViceChange(page, s.unpressedIcon, s.pressedIcon, held, s.x1, s.y1, s.viceKey);
}

namespace {
CancelledPress buttonSwipeCancelled;

void drawButtonReleased(uint16_t index)
{
    const auto &s = buttonTouchSlots[index];
    drawTouchStateImage(s.unpressedIcon, s.x1, s.y1, s.viceKey);
}
} // namespace

void registerButtonKind(KindRegistry &r)
{
    r.touch(
        TouchKind(buttonTouchCode, "button")
            .onLoad(buttonLoad)
            .loadedForSlideStrip()
            .onClearTable(resetState<buttonTouchCount>)
            .onPageOpen(resetStateAtOpening<buttonPressed>)
            .onSlideCancel(resetState<buttonPressed>)
            .onSwipeCancel(cancelPressForSwipe<buttonPressed, buttonPressedIndex, buttonSwipeCancelled>)
            .onSwipeEnd(endSwipeOfPress<buttonTouchCount, buttonSwipeCancelled, drawButtonReleased>)
            .onProgramStart(
                resetState<buttonTouchSlots, buttonTouchCount, buttonPressed, buttonPressedIndex, buttonSwipeCancelled>)
            .onRefresh(refreshButtons)
            .loopStep("buttonTouchHandler", nullptr, buttonTouchHandler));
}
