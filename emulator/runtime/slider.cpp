/*
 * Loads slider records into slots, shows each variable's value as a button on the bar and writes
 * the value for the finger's place. sliderInit derives the button's travel from the touch area and
 * the button's size; valueAt goes from a coordinate on it to a value, sliderDraw from the value to
 * a place. The handler claims one slider, writes, redraws and then sees to the release, with the
 * held flag and index carried between passes. Load and refresh draw through sliderDrawing, so
 * registration has to come first, while the handler calls sliderDraw directly.
 */
#include "emulator/runtime/slider.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/records.h"
#include "emulator/engine/snapshots.h"
#include "emulator/engine/touchframe.h"
#include "emulator/engine/touchlist.h"
#include "foundation/common/records/slider.h"

#include <cmath>

std::array<SliderTouchSlot, sliderCapacity> sliderTouchSlots;
uint8_t sliderTouchCount = 0;
uint8_t sliderHeld = 0;
uint8_t sliderHeldIndex = 0;
uint8_t sliderChanged = 0;
SliderDrawing sliderDrawing;

namespace {

// Pixels by which a touch may overshoot either end along the bar, where valueAt gives the end's
// value; across the bar there is no margin.
constexpr int grace = 40;

// Codes above 3 come out as vertical here, so code that must leave them out asks knownDirection as
// well.
bool horizontal(const SliderTouchSlot &s)
{
    return s.direction <= 1;
}

bool knownDirection(const SliderTouchSlot &s)
{
    return s.direction <= 3;
}

// The slide button's picture; none for 0xFFFF, a number past the set or an
// empty entry.
bool slideButton(const SliderTouchSlot &s, FlashPictureEntry &picture)
{
    if (s.buttonIcon == 0xFFFF || s.buttonIcon >= engineState.iconCount) return false;
    picture = readIconEntry(s.buttonIcon);
    return picture.value != 0 && picture.format != 0xFF;
}

// Guards both divisors: the length in valueAt and the span of the limits in sliderDraw.
bool noTravel(const SliderTouchSlot &s)
{
    return s.maximum == s.minimum || s.length <= 0;
}

// The value for coordinate c along the bar.
int32_t valueAt(const SliderTouchSlot &s, int32_t c)
{
    const int32_t minimum = s.minimum, maximum = s.maximum;
    if (noTravel(s)) return minimum;
    const bool vertical = !horizontal(s);
    const int32_t start = vertical ? s.startY : s.startX;
    const int32_t end = vertical ? s.endY : s.endX;
    const bool growsForward = s.direction == 0 || s.direction == 2;
    // Value per pixel in truncated thousandths. With limits 0..100, length 180 and start 110 the
    // step is 555, and c = 200 gives 90 * 555 / 1000 = 49.95, rounded to 50.
    const int64_t step = int64_t(maximum - minimum) * 1000 / s.length;
    if (c <= start) return growsForward ? minimum : maximum;
    // The ends are answered without the step, whose truncation would miss the limit: in the same
    // example the end at 289 would come to 179 * 555 / 1000, or 99.
    if (c >= end) return growsForward ? maximum : minimum;
    const int32_t travelled = growsForward ? c - start : end - c;
    return minimum + int32_t(std::lround(double(travelled) * double(step) / 1000.0));
}

bool accepts(const SliderTouchSlot &s, int32_t x, int32_t y)
{
    // The sums are signed, so an area starting closer than 40 pixels to the screen's edge gives a
    // negative bound and does not wrap.
    if (horizontal(s)) return x >= s.touchX1 - grace && x <= s.touchX2 + grace && y >= s.touchY1 && y <= s.touchY2;
    if (!knownDirection(s)) return false;
    return x >= s.touchX1 && x <= s.touchX2 && y >= s.touchY1 - grace && y <= s.touchY2 + grace;
}

void coverPreviousButton(const SliderTouchSlot &s, const FlashPictureEntry &p)
{
    const EngineState &e = engineState;
    // sliderDraw records a negative corner but draws nothing there, so there is nothing to cover.
    if (s.drawnX < 0 || s.drawnY < 0) return;
    drawPictureToScreen(uint16_t(s.drawnX), uint16_t(s.drawnY), uint16_t(s.drawnX), uint16_t(s.drawnY), p.width,
                        p.height, e.lcdWidth, e.pageBackgroundAddress, e.pageBackgroundValue, e.pageBackgroundFormat);
}

// The held slider follows the point; true when the button moved.
bool follow(SliderTouchSlot &s, uint16_t x, uint16_t y)
{
    const bool vertical = !horizontal(s);
    const uint16_t along = vertical ? y : x;
    const uint16_t across = vertical ? x : y;
    s.position = along;
    // Written for a move across the bar too, though that returns false below and brings no redraw.
    variableMemory.setWord(s.writeAddress, uint16_t(valueAt(s, along)));
    uint16_t &lastAlong = vertical ? s.lastY : s.lastX;
    uint16_t &lastAcross = vertical ? s.lastX : s.lastY;
    // Both coordinates are remembered, as the handler skips a slider whose last point equals the
    // present one.
    lastAcross = across;
    if (lastAlong == along) return false;
    lastAlong = along;
    return true;
}

void releaseSlider()
{
    if (!takeRelease(sliderHeld)) return;
    // Clearing the table resets the count but not sliderHeld, so the index may point past the
    // slots in use.
    if (sliderHeldIndex >= sliderTouchCount) return;
    const SliderTouchSlot &s = sliderTouchSlots[sliderHeldIndex];
    if (reportsToHost(s.code)) reportVariableWord(s.writeAddress, variableMemory.word(s.writeAddress));
}

// The slot with the slide button at its value: the geometry first with the
// page (the strip's pages draw without it, sliderDraw takes it anew), both
// through sliderDrawing, as the refresh draws.
void sliderLoad(const uint8_t *record, TouchLoad load)
{
    const int i = appendTouchSlot(sliderTouchSlots, sliderTouchCount, sliderSlotOf(record));
    if (i < 0) return;
    if (load == TouchLoad::Page && sliderDrawing.init) sliderDrawing.init(uint16_t(i));
    if (sliderDrawing.draw) sliderDrawing.draw(uint16_t(i));
}

// A slider whose variable changed is drawn again, unless the finger holds it;
// a periodic refresh of a page without display part leaves sliderChanged.
void refreshSliders(const RefreshPass &pass)
{
    const bool clearChanged = pass.afterInput || pass.displayPart;
    for (uint16_t i = 0; i < sliderTouchCount; ++i) {
        if (clearChanged) sliderChanged = 0;
        const bool held = sliderHeld == 1 && sliderHeldIndex == i;
        // The held slider is left to the handler, which redraws it as the finger moves.
        if (wordChanged(sliderTouchSlots[i].writeAddress) && !held && sliderDrawing.draw) sliderDrawing.draw(i);
    }
}

void snapshotSliders(const RefreshPass &)
{
    for (uint16_t i = 0; i < sliderTouchCount; ++i) snapshotWord(sliderTouchSlots[i].writeAddress);
}

} // namespace

SliderTouchSlot sliderSlotOf(const uint8_t *record)
{
    using S = SliderLayout;
    const RecordFields f(record);
    SliderTouchSlot s;
    fillTouchHead(s, f);
    s.widgetX = overlayShiftX(f.get(S::widgetX));
    s.widgetY = overlayShiftY(f.get(S::widgetY));
    s.backgroundIcon = f.get(S::background);
    s.barX = overlayShiftX(f.get(S::barX));
    s.barY = overlayShiftY(f.get(S::barY));
    s.barIcon = f.get(S::barIcon);
    s.touchX1 = overlayShiftX(f.get(S::touchX1));
    s.touchY1 = overlayShiftY(f.get(S::touchY1));
    s.touchX2 = overlayShiftX(f.get(S::touchX2));
    s.touchY2 = overlayShiftY(f.get(S::touchY2));
    s.writeAddress = remappedAddress(f.get(S::writeAddr));
    s.buttonIcon = f.get(S::slideButton);
    s.direction = f.get(S::direction);
    s.minimum = f.get(S::minValue);
    s.maximum = f.get(S::maxValue);
    // The touch area starts no earlier than the bar.
    if (horizontal(s)) {
        if (s.barX > s.touchX1) s.touchX1 = s.barX;
    } else if (s.barY > s.touchY1) {
        s.touchY1 = s.barY;
    }
    return s;
}

void sliderInit(uint16_t index)
{
    if (index >= sliderTouchCount) return;
    SliderTouchSlot &s = sliderTouchSlots[index];
    FlashPictureEntry p;
    // Without a usable button the sizes are 0 and the travel fills the whole touch area.
    const bool button = slideButton(s, p);
    const int32_t w = button ? p.width : 0, h = button ? p.height : 0;
    s.startX = s.touchX1;
    s.startY = s.touchY1;
    s.endX = s.touchX2;
    s.endY = s.touchY2;
    if (horizontal(s)) {
        // The travel is that of the button's centre, so half a button is taken off each end. For
        // an area 100..299 and a button 20 wide, the centre runs from 110 to 289 and the length is
        // 299 - 20 + 1 - 100 = 180.
        s.startX += w / 2;
        s.endX -= w / 2;
        s.length = int32_t(s.touchX2) - w + 1 - int32_t(s.touchX1);
    } else {
        s.startY += h / 2;
        s.endY -= h / 2;
        s.length = int32_t(s.touchY2) - h + 1 - int32_t(s.touchY1);
    }
}

void sliderDraw(uint16_t index)
{
    if (index >= sliderTouchCount) return;
    // The strip render's loader calls no sliderInit: the geometry is taken
    // anew, as it depends on the slot's fields alone.
    sliderInit(index);
    SliderTouchSlot &s = sliderTouchSlots[index];
    if (!knownDirection(s)) return;
    const int32_t minimum = s.minimum, maximum = s.maximum;
    int32_t value = int16_t(variableMemory.word(s.writeAddress));
    if (value < minimum) value = minimum;
    if (value > maximum) value = maximum;
    // The product of a 16-bit span and the length can exceed 32 bits. With limits 0..100 and
    // length 180, a value of 50 gives d = 90, and direction 0 from startX 110 puts the position at
    // 199.
    const int64_t d = noTravel(s) ? 0 : int64_t(value - minimum) * s.length / (maximum - minimum);
    // Each case starts one pixel outside the travel at the minimum's end, so the maximum lands on
    // the far end: 110 - 1 + 180 = 289. Directions 1 and 3 count back from the end.
    switch (s.direction) {
    case 0: s.position = int32_t(s.startX - 1 + d); break;
    case 1: s.position = int32_t(s.endX + 1 - d); break;
    case 2: s.position = int32_t(s.startY - 1 + d); break;
    default: s.position = int32_t(s.endY + 1 - d); break;
    }

    FlashPictureEntry p;
    if (!slideButton(s, p)) return;
    int32_t cornerX, cornerY;
    if (horizontal(s)) {
        cornerX = s.position - p.width / 2;
        // Across the bar the button is centred in the touch area.
        cornerY = s.startY + (s.endY - s.startY) / 2 - p.height / 2;
    } else {
        cornerX = s.startX + (s.endX - s.startX) / 2 - p.width / 2;
        cornerY = s.position - p.height / 2;
    }
    // Has to precede the update of drawnX and drawnY, which still hold the old place. A button
    // that has not moved is simply drawn over itself.
    if (s.drawn && (cornerX != s.drawnX || cornerY != s.drawnY)) coverPreviousButton(s, p);
    s.drawn = 1;
    s.drawnX = cornerX;
    s.drawnY = cornerY;
    // A corner off the screen's top or left has no place in the layers.
    if (cornerX < 0 || cornerY < 0) return;
    const uint16_t x = uint16_t(cornerX), y = uint16_t(cornerY);
    // The background goes into the layer before the picture, since the copy below takes the
    // button's whole rectangle to the screen.
    if (p.format == 1 || p.format == 2) restoreBackgroundRect(0, 0, x, y, p.width, p.height);
    drawPicture(0, 0, widgetLayer, 0, 0, p.width, p.address, p.width, p.height, p.format);
    copyRectToScreen(0, 0, widgetLayer, x, y, p.width, p.height);
}

void sliderTouchHandler()
{
    const EngineState &e = engineState;
    if (e.touchDown == 1) {
        for (uint16_t i = 0; i < sliderTouchCount; ++i) {
            SliderTouchSlot &s = sliderTouchSlots[i];
            // The last point is kept per slider, so a resting finger causes no further writes.
            if (s.lastX == e.touchX && s.lastY == e.touchY) continue;
            if (!accepts(s, e.touchX, e.touchY)) continue;
            // A free touch lock lets the first accepting slider claim the finger; from then on
            // only that slider passes, and the others are skipped even if they accept the point.
            if (!sliderHeld && touchLockFree()) {
                sliderHeld = 1;
                sliderHeldIndex = uint8_t(i);
                takeTouchLock();
            } else if (!(sliderHeld && sliderHeldIndex == i)) {
                continue;
            }
            if (follow(s, e.touchX, e.touchY)) sliderChanged = 1;
            if (sliderChanged) {
                afterTouchWrite(s.writeAddress);
                sliderDraw(i);
                sliderChanged = 0;
            }
        }
    }
    // Runs in each pass, touched or not, and after the loop, so the report reads the word written
    // last.
    releaseSlider();
}

void registerSliderKind(KindRegistry &r)
{
    sliderDrawing = SliderDrawing{sliderInit, sliderDraw};
    // Page opening and slide cancel clear the hold here without going through releaseSlider, where
    // the report is made.
    r.touch(
        TouchKind(sliderTouchCode, "slider")
            .onLoad(sliderLoad)
            .loadedForSlideStrip()
            .onClearTable(resetState<sliderTouchCount>)
            .onPageOpen(resetStateAtOpening<sliderHeld>)
            .onSlideCancel(resetState<sliderHeld>)
            .onSwipeCancel(resetState<sliderChanged>)
            .onProgramStart(resetState<sliderTouchSlots, sliderTouchCount, sliderHeld, sliderHeldIndex, sliderChanged>)
            .onRefresh(refreshSliders)
            .snapshots(snapshotSliders)
            .loopStep("sliderTouchHandler", nullptr, sliderTouchHandler));
}
