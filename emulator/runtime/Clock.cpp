// The analog clock (display code 8).
#include "emulator/runtime/Clock.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "emulator/runtime/displayframe.h"
#include "emulator/runtime/icon.h"
#include "foundation/common/records/Clock.h"
#include "foundation/common/trigonometry.h"

#include <algorithm>

// Keeps a table of round clocks and redraws them from the engine's time. Set-up appends an entry
// and draws it at once, while a reload rewrites an entry in place and leaves showing it to the
// next draw. The callback of the second only raises a flag; the loop step takes that flag and
// redraws the entries. Each drawing is composed in widgetLayer relative to the square's corner and
// then copied to the screen in one piece.
std::array<ClockEntry, ClockCapacity> clockEntries;
uint8_t clockEntryCount = 0;
uint8_t clockSecondFlag = 0;

namespace {

using C = ClockLayout;

// The entry of a record's fields; the centre icon read when its number lies
// in the icon table.
ClockEntry entryOf(const ClockFieldValues &f)
{
    // The centre halves the size in whole numbers: x 10 with size 101 gives centreX 60. The icon
    // is looked up here and kept, so drawing uses what was found at set-up or at the last reload.
    ClockEntry c;
    c.x = f.x;
    c.y = f.y;
    c.size = f.size;
    c.centreX = uint16_t(c.x + c.size / 2);
    c.centreY = uint16_t(c.y + c.size / 2);
    c.hands = f.hands;
    c.icon = iconEntry(f.centreIcon);
    return c;
}

void reloadClockEntry(uint16_t index, const uint8_t *record)
{
    // An index not set up on the current page is ignored, since slots at or past the count may
    // hold entries of an earlier page.
    if (index >= clockEntryCount || index >= clockEntries.size()) return;
    clockEntries[index] = entryOf(clockFieldsOf(1, record));
}

void raiseSecondFlag()
{
    clockSecondFlag = 1;
}

} // namespace

ClockFieldValues clockFieldsOf(uint8_t useBlock, const uint8_t *record)
{
    const RecordFields f(record, useBlock);
    ClockFieldValues c;
    c.x = overlayShiftX(f.get(C::x));
    c.y = overlayShiftY(f.get(C::y));
    c.size = f.get(C::size);
    for (int h = 0; h < C::handCount; ++h) {
        ClockHand &hand = c.hands[size_t(h)];
        hand.length = f.get(C::handLength(h));
        hand.tail = f.get(C::handTail(h));
        hand.width = f.get(C::handWidth(h));
        hand.colour = f.get(C::handColour(h));
    }
    c.centreIcon = f.get(C::centreIcon);
    return c;
}

ClockHandAngles clockHandAngles(uint8_t hour, uint8_t minute, uint8_t second)
{
    // Whole-number division moves the hour hand one degree every two minutes and the minute hand
    // one every ten seconds: 15:50:35 gives 90 + 25 = 115, 300 + 3 = 303 and 210.
    return {(hour % 12) * 30 + minute / 2, minute * 6 + second / 10, second * 6};
}

float clockHandRadius(uint8_t width)
{
    return float(std::min(width / 2, 127));
}

void drawClockHands(uint16_t centreX, uint16_t centreY, const std::array<ClockHandPose, 3> &hands, uint16_t squareX,
                    uint16_t squareY)
{
    // Screen y grows downwards, so the tip subtracts the cosine. At 90 degrees the sine is 1,
    // which puts the tip length pixels right of the centre and the tail end tail pixels left of
    // it.
    const float cx = float(int(centreX) - int(squareX)), cy = float(int(centreY) - int(squareY));
    for (const ClockHandPose &h : hands) {
        const float s = sinOfDegree(h.angle), c = cosOfDegree(h.angle);
        drawAntialiasedSegment(cx - s * float(h.tail), cy + c * float(h.tail), cx + s * float(h.length),
                               cy - c * float(h.length), clockHandRadius(h.width), h.colour);
    }
}

void ClockHandler(uint8_t useBlock, const uint8_t *record)
{
    if (clockEntryCount >= clockEntries.size()) return;
    const uint8_t index = clockEntryCount;
    clockEntries[index] = entryOf(clockFieldsOf(useBlock, record));
    // The entry is drawn before it is counted; that works because ClockDraw tests the index
    // against the table's size, not against clockEntryCount.
    ClockDraw(index);
    clockEntryCount = uint8_t(index + 1);
}

void ClockDraw(uint8_t index)
{
    if (index >= clockEntries.size()) return;
    const ClockEntry &c = clockEntries[index];
    // Leaving here keeps the screen as it was, because only the copy at the end touches it.
    if (c.size == 0 || coveredByOpenInput(c.x, c.y, c.size, c.size)) return;
    const EngineState &e = engineState;
    // The background fills the square first and so wipes the hands of the previous drawing from
    // the layer.
    drawPicture(0, 0, widgetLayer, c.x, c.y, e.lcdWidth, e.pageBackgroundAddress, c.size, c.size,
                e.pageBackgroundFormat);
    const ClockHandAngles a = clockHandAngles(e.clockHour, e.clockMinute, e.clockSecond);
    const int angles[] = {a.hour, a.minute, a.second};
    std::array<ClockHandPose, 3> poses;
    for (size_t h = 0; h < poses.size(); ++h) {
        const ClockHand &hand = c.hands[h];
        poses[h] = ClockHandPose{angles[h], hand.length, hand.tail, hand.width, hand.colour};
    }
    drawClockHands(c.centreX, c.centreY, poses, c.x, c.y);
    // Drawn after the hands, so it covers where they meet. With x 10, centreX 60 and an icon 21
    // wide it starts at 60 - 10 - 10 = 40; an icon larger than the square starts at a negative
    // position, hence the signed call.
    if (iconDrawable(c.icon))
        drawPictureAtSigned(c.icon, int(c.centreX) - c.icon.width / 2 - int(c.x),
                            int(c.centreY) - c.icon.height / 2 - int(c.y));
    copyRectToScreen(0, 0, widgetLayer, c.x, c.y, c.size, c.size);
}

void ClockService()
{
    // With no entries the flag stays up, so a clock set up later is drawn again at the next loop
    // step.
    if (clockEntryCount == 0 || clockSecondFlag != 1) return;
    // Several seconds raised before this step make one redraw, which loses nothing because the
    // time is read afresh.
    clockSecondFlag = 0;
    for (uint8_t i = 0; i < clockEntryCount && i < clockEntries.size(); ++i) ClockDraw(i);
}

void registerClockKind(KindRegistry &r)
{
    // Opening a page resets the count alone; the entries and the flag are reset at program start.
    r.display(DisplayKind(C::code, "Clock")
                  .onSetup(ClockHandler)
                  .onReload(reloadClockEntry)
                  .onSecond(raiseSecondFlag)
                  .onPageOpen(resetStateAtOpening<clockEntryCount>)
                  .onProgramStart(resetState<clockEntries, clockEntryCount, clockSecondFlag>)
                  .loopStep("ClockService", nullptr, ClockService));
}
