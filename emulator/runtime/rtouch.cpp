/*
 * Loads ring touch records into slots, draws each ring at the angle of its variable and turns a
 * finger's place on the band back into a value. A load takes the geometry before it draws, because
 * the later touch tests need the centre found there. Each pass of the handler goes from band test
 * to angle to value, writes the word, redraws, and then sees to the release. The held flag and
 * index link the passes: other rings stay out while one is held, and a change of its own variable
 * does not make the refresh redraw it.
 */
#include "emulator/runtime/rtouch.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/ringsector.h"
#include "emulator/engine/snapshots.h"
#include "emulator/engine/touchframe.h"
#include "emulator/engine/vicerecords.h"
#include "emulator/runtime/displayframe.h"
#include "emulator/runtime/icon.h"
#include "emulator/runtime/ringgauge.h"
#include "foundation/common/records/rtouch.h"
#include "foundation/common/trigonometry.h"

#include <algorithm>

// Clearing the table zeroes the count and leaves the old entries in place, so an index is good
// only below rtouchTouchCount.
std::array<RtouchTouchSlot, rtouchCapacity> rtouchTouchSlots;
uint8_t rtouchTouchCount = 0;
uint8_t rtouchHeld = 0;
uint8_t rtouchHeldIndex = 0;
RtouchDrawing rtouchDrawing;

namespace {

using L = RtouchLayout;

constexpr uint16_t noPicture = 0xFFFF;
constexpr uint16_t noLink = 0xFFFF;
// How far past an end of the range a touch still gives that end.
constexpr int snapDegrees = 9;

// The ring at its variable's angle; at a load limited to 359 at the maximum.
void drawRing(uint16_t i, bool limitFinal)
{
    // The geometry goes first: rtouchDraw renews the foreground's size but not centreX and
    // centreY, which onBand and rtouchTouchAngle read.
    if (rtouchDrawing.initGeometry) rtouchDrawing.initGeometry(i);
    const uint16_t angle = rtouchAngle(rtouchTouchSlots[i], limitFinal);
    if (rtouchDrawing.draw) rtouchDrawing.draw(i, angle);
}

void rtouchLoad(const uint8_t *record, TouchLoad load)
{
    const int i = appendTouchSlot(rtouchTouchSlots, rtouchTouchCount, rtouchSlotOf(record, load));
    // With the limit set, a ring whose finalAngle is 360 is drawn at 359 when its variable stands
    // at the maximum; refreshes pass false and draw it at 360.
    if (i >= 0) drawRing(uint16_t(i), true);
}

// A ring whose variable changed is drawn again unless the finger holds it;
// with a display part, also one whose vice widgets changed.
void refreshRings(const RefreshPass &pass)
{
    for (uint16_t i = 0; i < rtouchTouchCount; ++i) {
        const RtouchTouchSlot &s = rtouchTouchSlots[i];
        const bool held = rtouchHeld == 1 && rtouchHeldIndex == i;
        // A held ring is drawn by followFinger at the finger's own angle, which this redraw would
        // replace by the angle of the rounded value. Being held only closes this branch: the one
        // below can still redraw the ring for a changed vice widget.
        if (wordChanged(s.writeAddr) && !held) drawRing(i, false);
        else if (pass.displayPart && s.pairingLink != noLink && viceWidgetChangedFor(pass.page, s.pairingLink))
            drawRing(i, false);
    }
}

void snapshotRings(const RefreshPass &)
{
    for (uint16_t i = 0; i < rtouchTouchCount; ++i) snapshotWord(rtouchTouchSlots[i].writeAddr);
}

// The touch point lies on the slot's band.
bool onBand(const RtouchTouchSlot &s, uint16_t tx, uint16_t ty)
{
    // Comparing squares spares the root, but two squared 16-bit differences can exceed 32 bits,
    // hence int64_t. With slide_R 100 and touch_R 20, d2 has to lie in 6400..14400, both ends
    // included.
    const int64_t dx = int64_t(tx) - s.centreX, dy = int64_t(ty) - s.centreY;
    const int64_t d2 = dx * dx + dy * dy;
    // A band wider than the circle reaches the centre.
    const int64_t inner = std::max<int64_t>(int64_t(s.slide_R) - s.touch_R, 0);
    const int64_t outer = int64_t(s.slide_R) + s.touch_R;
    return inner * inner <= d2 && d2 <= outer * outer;
}

// The squared distance from the point to the slide circle's point at theta
// degrees clockwise from straight up.
double distanceToCircle(const RtouchTouchSlot &s, int theta, int tx, int ty)
{
    // Screen y grows downwards, so the cosine is subtracted: theta 0 lies above the centre, theta
    // 90 to its right.
    const double px = s.centreX + double(s.slide_R) * double(sinOfDegree(theta));
    const double py = s.centreY - double(s.slide_R) * double(cosOfDegree(theta));
    return (tx - px) * (tx - px) + (ty - py) * (ty - py);
}

// The first theta of first..last whose circle point lies no farther from the
// point than its neighbours' do; -1 when none does.
int nearestTheta(const RtouchTouchSlot &s, int first, int last, int tx, int ty)
{
    // The neighbours of first and last are measured too, so theta runs from 0 to 360 over the four
    // quarters. A point nearest to a quarter's border degree can leave the search without a
    // result.
    for (int theta = first; theta <= last; ++theta) {
        const double here = distanceToCircle(s, theta, tx, ty);
        if (here <= distanceToCircle(s, theta - 1, tx, ty) && here <= distanceToCircle(s, theta + 1, tx, ty))
            return theta;
    }
    return -1;
}

// The angle of the search's theta, from top-based to bottom-based degrees.
uint16_t searched(const RtouchTouchSlot &s, int first, int last, int shift, int tx, int ty)
{
    const int theta = nearestTheta(s, first, last, tx, ty);
    // Both scales run clockwise and lie half a turn apart: theta 45 in the upper right becomes
    // 225, theta 225 in the lower left becomes 45. The shift of each quarter keeps the result
    // within 1..359.
    return theta < 0 ? 0 : uint16_t(theta + shift);
}

// What a touch at angle a writes, and the angle the ring is drawn at.
struct TouchValue {
    // False leaves the variable and the picture as they are; the other two fields mean nothing
    // then.
    bool taken = false;
    int16_t value = 0;
    uint16_t drawnAt = 0;
};

// Maps the angle linearly onto the limits, and a near miss onto the closer limit. With angles
// 30..330 and values 0..100, a touch at 180 gives 150 * 100 / 300 = 50; 25 gives 0 drawn at 30,
// 335 gives 100 drawn at 330, and 345 gives nothing.
TouchValue valueAt(const RtouchTouchSlot &s, int a)
{
    const int start = s.startAngle, final = s.finalAngle;
    const int32_t low = s.minValue, high = s.maxValue;
    if (a <= final && a >= start) {
        // Equal angles would divide by zero: the minimum then.
        if (final == start) return {true, s.minValue, uint16_t(a)};
        return {true, int16_t(low + (a - start) * (high - low) / (final - start)), uint16_t(a)};
    }
    if (a <= final) {
        if (a + snapDegrees >= start) return {true, s.minValue, uint16_t(start)};
        return {};
    }
    if (a <= final + snapDegrees) return {true, s.maxValue, uint16_t(final)};
    // Reached beyond the final angle's margin, so a start still ahead means finalAngle is below
    // startAngle: with start 300 and final 60, a touch at 295 writes minValue and draws at 300.
    if (a < start && start <= a + snapDegrees) return {true, s.minValue, uint16_t(start)};
    return {};
}

// The finger follows the held ring, or takes one on its band.
void followFinger()
{
    EngineState &e = engineState;
    for (uint16_t i = 0; i < rtouchTouchCount; ++i) {
        RtouchTouchSlot &s = rtouchTouchSlots[i];
        if (s.touch == 0 || (e.touchX == e.dragLastX && e.touchY == e.dragLastY)) continue;
        // A finger that leaves the band keeps its ring held but writes nothing; the ring follows
        // again once the finger is back on the band.
        if (!onBand(s, e.touchX, e.touchY)) continue;
        if (rtouchHeld) {
            if (rtouchHeldIndex != i) continue;
            e.dragLastX = e.touchX;
            e.dragLastY = e.touchY;
        } else {
            if (!touchLockFree()) continue;
            // Marking the point as processed also makes the test above skip the remaining slots in
            // this pass, so where bands overlap one ring takes the point. It is marked even when
            // valueAt then takes no value.
            e.dragLastX = e.touchX;
            e.dragLastY = e.touchY;
            takeTouchLock();
            rtouchHeldIndex = uint8_t(i);
            rtouchHeld = 1;
            if (rtouchDrawing.initGeometry) rtouchDrawing.initGeometry(i);
        }
        const TouchValue v = valueAt(s, rtouchTouchAngle(s, e.touchX, e.touchY));
        if (!v.taken) continue;
        // The word has to be written before the drawing, which reads it back for the number.
        variableMemory.setWord(s.writeAddr, uint16_t(v.value));
        // Drawn at the finger's angle, not at one worked out from the value: with 0..10 over 300
        // degrees the value steps every 30 degrees while the ring still moves smoothly.
        if (rtouchDrawing.draw) rtouchDrawing.draw(i, v.drawnAt);
        afterTouchWrite(s.writeAddr);
    }
}

void releaseRing()
{
    if (!takeRelease(rtouchHeld)) return;
    // The table can be cleared while a ring is held, as that resets the count and not rtouchHeld.
    if (rtouchHeldIndex >= rtouchTouchCount) return;
    const RtouchTouchSlot &s = rtouchTouchSlots[rtouchHeldIndex];
    if (reportsToHost(s.code)) reportVariableWord(s.writeAddr, variableMemory.word(s.writeAddr));
}

// A picture of the icon set that draws; false for none, a number past the
// set or an empty entry.
bool usablePicture(uint16_t number, FlashPictureEntry &picture)
{
    if (number == noPicture) return false;
    picture = iconEntry(number);
    return iconDrawable(picture);
}

// The ring's number in the foreground's rectangle from the anchor.
RingGaugeNumber numberOf(const RtouchTouchSlot &s)
{
    // The subtraction is signed: an anchor at 150 in a widget at 100 gives 50, and one left of or
    // above the corner gives a negative offset.
    return ringGaugeNumberOf(s, int(s.promptNum_x) - s.x, int(s.promptNum_y) - s.y, s.foregroundWidth,
                             s.foregroundHeight);
}

} // namespace

RtouchTouchSlot rtouchSlotOf(const uint8_t *record, TouchLoad load)
{
    const RecordFields f(record);
    RtouchTouchSlot s;
    fillTouchHead(s, f);
    s.writeAddr = remappedAddress(f.get(L::writeAddr));
    s.x = overlayShiftX(f.get(L::x));
    s.y = overlayShiftY(f.get(L::y));
    s.foreground = f.get(L::foreground);
    s.background = f.get(L::background);
    s.slideButton = f.get(L::slideButton);
    s.slide_R = f.get(L::slide_R);
    s.touch_R = f.get(L::touch_R);
    s.minValue = f.get(L::minValue);
    s.maxValue = f.get(L::maxValue);
    s.startAngle = f.get(L::startAngle);
    s.finalAngle = f.get(L::finalAngle);
    s.promptNum_x = overlayShiftX(f.get(L::promptNum_x));
    s.promptNum_y = overlayShiftY(f.get(L::promptNum_y));
    s.integerDigit = f.get(L::integerDigit);
    s.decimalDigit = f.get(L::decimalDigit);
    s.alignment = f.get(L::alignment);
    s.fontID = f.get(L::fontID);
    s.fontColor = f.get(L::fontColor);
    s.firstIcon = f.get(L::firstIcon);
    s.lastIcon = f.get(L::lastIcon);
    s.digitDisplayMode = f.get(L::digitDisplayMode);
    // Slots loaded otherwise keep the defaults: touch 0 makes followFinger pass them over, and the
    // link 0xFFFF keeps rtouchDraw from redrawing vice widgets.
    if (load == TouchLoad::Page) {
        s.touch = f.get(L::touch);
        s.pairingLink = f.get(L::pairingLink);
    }
    return s;
}

uint16_t rtouchAngle(const RtouchTouchSlot &s, bool limitFinal)
{
    // Kept unsigned on purpose of the contract: a stored -1 counts as 65535 here and gives the
    // final angle, while the number shows -1.
    const int32_t v = variableMemory.word(s.writeAddr);
    if (v <= s.minValue) return s.startAngle;
    if (v < s.maxValue) {
        const int64_t span = int64_t(s.finalAngle) - s.startAngle;
        // The two tests above leave minValue < v < maxValue, so the divisor is not zero. For
        // angles 30..330 and values 0..100, a word of 25 gives 30 + 300 * 25 / 100 = 105.
        return uint16_t(s.startAngle + span * (v - s.minValue) / (s.maxValue - s.minValue));
    }
    return limitFinal && s.finalAngle > 359 ? 359 : s.finalAngle;
}

uint16_t rtouchTouchAngle(const RtouchTouchSlot &s, uint16_t touchX, uint16_t touchY)
{
    const int tx = touchX, ty = touchY, cx = s.centreX, cy = s.centreY;
    if (tx >= cx && ty <= cy) { // upper right
        // The axes are settled before the search, which covers only the degrees between them. This
        // test comes first, so the centre itself counts as 180.
        if (tx == cx || tx == cx + 1) return 180;
        if (ty == cy || ty == cy - 1) return 270;
        return searched(s, 1, 89, 180, tx, ty);
    }
    if (tx >= cx) { // lower right
        if (tx == cx) return 0;
        if (ty == cy + 1) return 270;
        return searched(s, 91, 179, 180, tx, ty);
    }
    if (ty >= cy) { // lower left
        if (ty == cy || ty == cy + 1) return 90;
        return searched(s, 181, 269, -180, tx, ty);
    }
    // upper left
    if (tx == cx - 1) return 180;
    if (ty == cy - 1) return 90;
    return searched(s, 271, 359, -180, tx, ty);
}

void rtouchInitGeometry(uint16_t index)
{
    if (index >= rtouchTouchCount) return;
    RtouchTouchSlot &s = rtouchTouchSlots[index];
    FlashPictureEntry ring;
    // A foreground past the set is sized as none: the entry is not read.
    if (s.foreground != noPicture && s.foreground < engineState.iconCount) {
        ring = iconEntry(s.foreground);
        s.foregroundWidth = ring.width;
        s.foregroundHeight = ring.height;
    } else {
        s.foregroundWidth = s.foregroundHeight = uint16_t(2 * s.slide_R);
    }
    // Halves round down: a foreground 201 wide at x 100 puts the centre at 200.
    s.centreX = uint16_t(s.x + s.foregroundWidth / 2);
    s.centreY = uint16_t(s.y + s.foregroundHeight / 2);
}

void rtouchDraw(uint16_t index, uint16_t angle)
{
    if (index >= rtouchTouchCount) return;
    RtouchTouchSlot &s = rtouchTouchSlots[index];
    FlashPictureEntry ring;
    // On failure the slot keeps its earlier sizes and the screen its earlier picture.
    if (!composeRingGauge(s.background, s.foreground, s.x, s.y, &ring)) return;
    s.foregroundWidth = ring.width;
    s.foregroundHeight = ring.height;
    s.foregroundFormat = ring.format;
    FlashPictureEntry button;
    const bool withButton = usablePicture(s.slideButton, button);
    if (withButton) {
        s.buttonWidth = button.width;
        s.buttonHeight = button.height;
    }

    // The order makes the layering: sector, button, number, vice widgets, each over the one
    // before.
    drawRingSector(ring, angle);

    const int W = ring.width;
    // The middle pixel, the lower one of two for an even width: 99 for 200, 100 for 201. It serves
    // both axes.
    const int c = W % 2 == 0 ? W / 2 - 1 : (W - 1) / 2;
    const float R = float(s.slide_R);
    // Angle 0 points down and 90 left. With width 200, slide_R 80 and a button of 20 x 20, angle 0
    // puts the button's corner at (99 - 0 - 10, 99 + 80 - 10) = (89, 169).
    s.buttonX = int32_t(float(c) - sinOfDegree(angle) * R - float(s.buttonWidth / 2));
    s.buttonY = int32_t(float(c) + cosOfDegree(angle) * R - float(s.buttonHeight / 2));
    if (withButton) drawPictureAtSigned(button, s.buttonX, s.buttonY);

    drawRingGaugeNumber(numberOf(s), int16_t(variableMemory.word(s.writeAddr)));
    if (s.pairingLink != noLink)
        redrawViceWidgets(engineState.currentPage, s.pairingLink, s.x, s.y, ring.width, ring.height);
    // The gauge reaches the screen in this one copy, after all its parts are in the layer, so no
    // half-drawn ring shows.
    copyRectToScreen(0, 0, widgetLayer, s.x, s.y, ring.width, ring.height);
}

void rtouchTouchHandler()
{
    if (engineState.touchDown == 1) followFinger();
    // Runs with or without a touch, and after followFinger, so a value written in this pass is
    // already in memory when the release reports it.
    releaseRing();
}

void registerRtouchKind(KindRegistry &r)
{
    rtouchDrawing = RtouchDrawing{rtouchInitGeometry, rtouchDraw};
    // Page opening and slide cancel drop the hold through these resets and not through
    // releaseRing, which alone reports the value.
    r.touch(TouchKind(rtouchTouchCode, "rtouch")
                .onLoad(rtouchLoad)
                .loadedForSlideStrip()
                .onClearTable(resetState<rtouchTouchCount>)
                .onPageOpen(resetStateAtOpening<rtouchHeld>)
                .onSlideCancel(resetState<rtouchHeld>)
                .onProgramStart(resetState<rtouchTouchSlots, rtouchTouchCount, rtouchHeld, rtouchHeldIndex>)
                .onRefresh(refreshRings)
                .snapshots(snapshotRings)
                .loopStep("rtouchTouchHandler", nullptr, rtouchTouchHandler));
}
