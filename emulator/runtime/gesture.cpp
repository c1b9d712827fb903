#include "emulator/runtime/gesture.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/touchframe.h"
#include "emulator/engine/touchlist.h"

#include <cstdlib>

namespace {

constexpr int armDistance = 24;
constexpr int swipeDistance = 49;

enum Direction : uint8_t { up = 0, down = 1, left = 2, right = 3 };

void cancelPresses()
{
    RuntimeState &r = runtimeState;
    r.gestureCancelledButton = r.buttonPressed ? r.buttonPressedIndex : 0xFFFF;
    r.gestureCancelledBatVar = r.batVarPressed ? r.batVarPressedIndex : 0xFFFF;
    r.buttonPressed = r.varAdjPressed = r.keypadPressed = r.kbkeyPressed = 0;
    r.batVarPressed = r.popboxPressed = 0;
    r.sliderChanged = 0;
}

// A swipe that switched no page: the page takes presses again, and the
// cancelled buttons no longer show pressed.
void endWithoutSwitch()
{
    RuntimeState &r = runtimeState;
    r.touchLock = 0;
    if (r.gestureCancelledButton < buttonTouchCount) {
        const ButtonTouchSlot &s = buttonTouchSlots[r.gestureCancelledButton];
        drawTouchStateImage(s.unpressedIcon, s.x1, s.y1, s.viceKey);
    }
    if (r.gestureCancelledBatVar < batVarTouchCount) {
        const BatVarTouchSlot &s = batVarTouchSlots[r.gestureCancelledBatVar];
        drawTouchStateImage(s.unpressedIcon, s.x1, s.y1, s.viceKey);
    }
}

uint8_t directionOf(int dx, int dy)
{
    if (std::abs(dy) > std::abs(dx)) return dy < 0 ? up : down;
    return dx < 0 ? left : right;
}

// True when the page was switched.
bool swipe(int dx, int dy)
{
    EngineState &e = engineState;
    RuntimeState &r = runtimeState;
    if (dx >= -swipeDistance && dx <= swipeDistance && dy >= -swipeDistance && dy <= swipeDistance) return false;
    r.pageGestureDirection = directionOf(dx, dy);
    const uint16_t page = e.gesturePages[r.pageGestureDirection];
    if (page == 0xFFFF) return false;
    e.gestureRecordPresent = 0;
    if (e.gestureRecordCode == TouchHead::codeOf(gestureRecordCode, true))
        reportReturnValue(e.gestureReturns[r.pageGestureDirection]);
    if (page >= e.pageCount) return false;
    switchPage(page);
    return true;
}

} // namespace

void pageGestureHandler()
{
    const EngineState &e = engineState;
    RuntimeState &r = runtimeState;
    if (e.touchDown == 1) {
        if (r.pageGestureArmed) return;
        const int dx = int(e.touchX) - int(e.touchStartX);
        const int dy = int(e.touchY) - int(e.touchStartY);
        if (std::abs(dx) <= armDistance && std::abs(dy) <= armDistance) return;
        r.pageGestureArmed = 1;
        cancelPresses();
        return;
    }
    if (!r.pageGestureArmed) return;
    r.pageGestureArmed = 0;
    const int dx = int16_t(uint16_t(e.touchX - e.touchStartX));
    const int dy = int16_t(uint16_t(e.touchY - e.touchStartY));
    const bool switched = swipe(dx, dy);
    r.pageGestureDirection = 0xFF;
    if (!switched) endWithoutSwitch();
    r.gestureCancelledButton = r.gestureCancelledBatVar = 0xFFFF;
}

void registerPageGesture(KindRegistry &r)
{
    r.loopStep("pageGestureHandler", pageGestureHandler);
}
