// The pop-up box (touch code 0x8008): its press, its host trigger and the
// pop-up page opened at the release.
#include "emulator/runtime/popbox.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/records.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/touchframe.h"
#include "foundation/common/records/popbox.h"

#include <QColor>

std::array<PopboxTouchSlot, popboxCapacity> popboxTouchSlots;
uint8_t popboxTouchCount = 0;
uint8_t popboxPressed = 0;
uint16_t popboxPressedIndex = 0;
uint8_t popboxHostOpened = 0;

namespace {

// Chip positions up to this one have no pop-up save layer to darken into.
constexpr uint8_t lastChipWithoutDimming = 2;
constexpr int dimmingAlpha = 125;

bool dims(const PopboxTouchSlot &s)
{
    return (s.options & PopboxLayout::dimmingBit) != 0;
}

bool dimmingChip()
{
    return engineState.icType > lastChipWithoutDimming;
}

// The screen as it stands kept as the page's background and as what the
// pop-up covers.
void saveScreen()
{
    copyLayer(backgroundLayer, screenLayer);
    copyLayer(popupSaveLayer, screenLayer);
}

void darkenScreen()
{
    blendLayerRect(screenLayer, 0, 0, screenLayer.width(), screenLayer.height(), QColor(0, 0, 0, dimmingAlpha));
    saveScreen();
}

// The area of the pop-up open now, as the save layer holds it; nothing
// when no page was popped up.
void restoreLastPopupArea()
{
    const EngineState &e = engineState;
    if (e.overlayPage >= e.pageCount) return;
    const FlashPictureEntry p = readPagePictureEntry(e.overlayPage);
    replaceLayerRect(screenLayer, e.overlayX, e.overlayY, popupSaveLayer, e.overlayX, e.overlayY, p.width, p.height);
}

void press()
{
    const int i = pressSlotUnderTouch(popboxTouchSlots.data(), popboxTouchCount, popboxPressed, popboxPressedIndex);
    if (i < 0) return;
    const PopboxTouchSlot &s = popboxTouchSlots[size_t(i)];
    drawTouchStateImage(s.pressedIcon, s.x1, s.y1, 0xFFFF);
    popboxHostOpened = 0;
}

// The box is pressed for the host, and opens at the first pass without a
// finger down.
void answerHostTrigger()
{
    const int i = takeHostTrigger(popboxTouchSlots.data(), popboxTouchCount);
    if (i < 0) return;
    if (engineState.overlayOpen == 0 && dimmingChip()) {
        if (dims(popboxTouchSlots[size_t(i)])) darkenScreen();
        else saveScreen();
    }
    runtimeState.touchLock = 1;
    popboxPressed = 1;
    popboxPressedIndex = uint16_t(i);
    popboxHostOpened = 1;
}

void release()
{
    EngineState &e = engineState;
    if (!takeRelease(popboxPressed)) return;
    // Copied: the pop-up page's touch list replaces the table.
    const PopboxTouchSlot s = popboxTouchSlots[popboxPressedIndex];
    if (reportsToHost(s.code)) reportReturnValue(s.returnValue);
    e.overlayOpen = 0;
    drawTouchStateImage(s.unpressedIcon, s.x1, s.y1, 0xFFFF);
    if (dimmingChip() && dims(s) && !popboxHostOpened) darkenScreen();
    e.overlayOpen = 1;
    if (s.options & PopboxLayout::clearLastPopupBoxBit) restoreLastPopupArea();
    e.overlayX = s.boxX;
    e.overlayY = s.boxY;
    e.overlayPage = s.popupPage;
    if (s.popupPage != 0xFFFF) enterPageChecked(s.popupPage, s.boxX, s.boxY);
    popboxHostOpened = 0;
}

void popboxLoad(const uint8_t *record, TouchLoad load)
{
    const int i = appendTouchSlot(popboxTouchSlots, popboxTouchCount, popboxSlotOf(record, load));
    if (i < 0) return;
    const PopboxTouchSlot &s = popboxTouchSlots[size_t(i)];
    drawRestingIcon(s.unpressedIcon, s.x1, s.y1, load);
}

} // namespace

PopboxTouchSlot popboxSlotOf(const uint8_t *record, TouchLoad)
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

void popboxTouchHandler()
{
    press();
    answerHostTrigger();
    release();
}

void registerPopboxKind(KindRegistry &r)
{
    r.touch(TouchKind(popboxTouchCode, "popbox")
                .onLoad(popboxLoad)
                .loadedForSlideStrip()
                .onClearTable(resetState<popboxTouchCount>)
                .onPageOpen(resetStateAtOpening<popboxPressed, popboxHostOpened>)
                .onSlideCancel(resetState<popboxPressed, popboxHostOpened>)
                .onSwipeCancel(resetState<popboxPressed>)
                .onProgramStart(
                    resetState<popboxTouchSlots, popboxTouchCount, popboxPressed, popboxPressedIndex, popboxHostOpened>)
                .loopStep("popboxTouchHandler", nullptr, popboxTouchHandler));
}
