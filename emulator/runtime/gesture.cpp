/*
 * Turns a finger's drag into a page switch, using the four target pages of the page's gesture
 * record. The loader copies the record into the page state, and the loop step runs only while that
 * state holds one. The handler arms during the move, cancelling the presses under the finger, and
 * decides at the release, where the distance, direction and target page are settled. The armed
 * flag carries the drag from pass to pass; a release without it does nothing.
 */
#include "emulator/runtime/gesture.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/records.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/touchframe.h"
#include "emulator/engine/touchlist.h"
#include "foundation/common/records/pageswipe.h"

#include <cstdlib>

uint8_t pageGestureArmed = 0;
uint8_t pageGestureDirection = 0xFF;

namespace {

constexpr int armDistance = 24;
constexpr int swipeDistance = 49;

enum Direction : uint8_t { up = 0, down = 1, left = 2, right = 3 };

uint8_t directionOf(int dx, int dy)
{
    // A tie counts as horizontal: 60 right and 60 down gives right. Negative dy is up, as y grows
    // downwards.
    if (std::abs(dy) > std::abs(dx)) return dy < 0 ? up : down;
    return dx < 0 ? left : right;
}

// True when the page was switched.
bool swipe(int dx, int dy)
{
    EngineState &e = engineState;
    // Measured from the start to the release, so a drag that armed and came back is no swipe. Both
    // limits are inclusive: 49 is too short, 50 is enough.
    if (dx >= -swipeDistance && dx <= swipeDistance && dy >= -swipeDistance && dy <= swipeDistance) return false;
    pageGestureDirection = directionOf(dx, dy);
    const uint16_t page = e.gesturePages[pageGestureDirection];
    if (page == 0xFFFF) return false;
    e.gestureRecordPresent = 0;
    // Only the record code built with the flag true reports. The report precedes the page count
    // test, so it goes out for a page number past the image's too.
    if (e.gestureRecordCode == TouchHead::codeOf(gestureRecordCode, true))
        reportReturnValue(e.gestureReturns[pageGestureDirection]);
    if (page >= e.pageCount) return false;
    switchPage(page);
    return true;
}

bool pageHasGesture()
{
    return engineState.gestureRecordPresent != 0;
}

// Only an entry ends the swipe in progress.
void resetAtOpening(PageOpening opening)
{
    if (opening != PageOpening::Enter) return;
    pageGestureArmed = 0;
    pageGestureDirection = 0xFF;
}

void programStart()
{
    pageGestureArmed = 0;
    pageGestureDirection = 0xFF;
}

} // namespace

void loadGestureRecord(const uint8_t *r)
{
    using L = PageSwipeLayout;
    EngineState &e = engineState;
    const RecordFields f(r);
    e.gestureRecordCode = f.get(TouchHead::code);
    e.gestureRecordLength = f.get(L::length);
    for (int k = 0; k < 4; ++k) {
        e.gesturePages[size_t(k)] = f.get(L::page(k));
        e.gestureReturns[size_t(k)] = f.get(L::returnValue(k));
    }
    e.gestureRecordPresent = 1;
}

void pageGestureHandler()
{
    const EngineState &e = engineState;
    if (e.touchDown == 1) {
        // Armed already: the presses are cancelled once per drag, not on each pass.
        if (pageGestureArmed) return;
        const int dx = int(e.touchX) - int(e.touchStartX);
        const int dy = int(e.touchY) - int(e.touchStartY);
        if (std::abs(dx) <= armDistance && std::abs(dy) <= armDistance) return;
        pageGestureArmed = 1;
        cancelKindsForSwipe();
        return;
    }
    if (!pageGestureArmed) return;
    pageGestureArmed = 0;
    // The difference is taken in 16 bits and read as signed: from 100 to 40 it is 65476, which
    // reads as -60.
    const int dx = int16_t(uint16_t(e.touchX - e.touchStartX));
    const int dy = int16_t(uint16_t(e.touchY - e.touchStartY));
    const bool switched = swipe(dx, dy);
    pageGestureDirection = 0xFF;
    // A swipe that switched no page: the page takes presses again.
    if (!switched) runtimeState.touchLock = 0;
    endKindsSwipe(switched);
}

void registerPageGesture(KindRegistry &r)
{
    r.touch(TouchKind(gestureRecordCode, "pageGesture")
                .onLoad([](const uint8_t *record, TouchLoad) { loadGestureRecord(record); })
                .onPageOpen(resetAtOpening)
                .onProgramStart(programStart)
                .loopStep("pageGestureHandler", pageHasGesture, pageGestureHandler));
}
