// The ring touch (touch code 0x8007): the decoder of its record into the
// rtouch table and its resting drawing; its handler and drawing join when
// the kind lands.
#include "emulator/runtime/rtouch.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/snapshots.h"
#include "emulator/engine/vicerecords.h"
#include "foundation/common/records/rtouch.h"

std::array<RtouchTouchSlot, rtouchCapacity> rtouchTouchSlots;
uint8_t rtouchTouchCount = 0;
uint8_t rtouchHeld = 0;
uint8_t rtouchHeldIndex = 0;
RtouchDrawing rtouchDrawing;

namespace {

// The touch flag and the pairing key only with the page.
RtouchTouchSlot rtouchSlotOf(const uint8_t *record, TouchLoad load)
{
    using R = RtouchLayout;
    const RecordFields f(record);
    RtouchTouchSlot s;
    fillTouchHead(s, f);
    s.writeAddress = remappedAddress(f.get(R::writeAddr));
    s.x = overlayShiftX(f.get(R::x));
    s.y = overlayShiftY(f.get(R::y));
    s.foregroundIcon = f.get(R::foregroundIcon);
    s.backgroundIcon = f.get(R::backgroundIcon);
    s.buttonIcon = f.get(R::buttonIcon);
    s.slideRadius = f.get(R::slideRadius);
    s.touchRadius = f.get(R::touchRadius);
    s.minimum = f.get(R::minimum);
    s.maximum = f.get(R::maximum);
    s.startAngle = f.get(R::startAngle);
    s.finalAngle = f.get(R::finalAngle);
    s.numberX = overlayShiftX(f.get(R::numberX));
    s.numberY = overlayShiftY(f.get(R::numberY));
    s.integerDigits = f.get(R::integerDigits);
    s.decimalDigits = f.get(R::decimalDigits);
    s.alignment = f.get(R::alignment);
    s.font = f.get(R::font);
    s.numberColour = f.get(R::numberColour);
    s.firstIcon = f.get(R::firstIcon);
    s.lastIcon = f.get(R::lastIcon);
    s.digitDisplayMode = f.get(R::digitDisplayMode);
    if (load == TouchLoad::Page) {
        s.touchFlag = f.get(R::touchFlag);
        s.pairingKey = f.get(R::pairingLink);
    }
    return s;
}

// The ring at its variable's angle; at a load limited to 359 at the maximum.
void drawRing(uint16_t i, bool limitFinal)
{
    if (rtouchDrawing.initGeometry) rtouchDrawing.initGeometry(i);
    const uint16_t angle = rtouchAngle(rtouchTouchSlots[i], limitFinal);
    if (rtouchDrawing.draw) rtouchDrawing.draw(i, angle);
}

void rtouchLoad(const uint8_t *record, TouchLoad load)
{
    const int i = appendTouchSlot(rtouchTouchSlots, rtouchTouchCount, rtouchSlotOf(record, load));
    if (i >= 0) drawRing(uint16_t(i), true);
}

// A ring whose variable changed is drawn again unless the finger holds it;
// with a display part, also one whose vice widgets changed.
void refreshRings(const RefreshPass &pass)
{
    for (uint16_t i = 0; i < rtouchTouchCount; ++i) {
        const RtouchTouchSlot &s = rtouchTouchSlots[i];
        const bool held = rtouchHeld == 1 && rtouchHeldIndex == i;
        if (wordChanged(s.writeAddress) && !held) drawRing(i, false);
        else if (pass.displayPart && s.pairingKey != 0xFFFF && viceWidgetChangedFor(pass.page, s.pairingKey))
            drawRing(i, false);
    }
}

void snapshotRings(const RefreshPass &)
{
    for (uint16_t i = 0; i < rtouchTouchCount; ++i) snapshotWord(rtouchTouchSlots[i].writeAddress);
}

} // namespace

uint16_t rtouchAngle(const RtouchTouchSlot &s, bool limitFinal)
{
    const int32_t v = variableMemory.word(s.writeAddress);
    if (v <= s.minimum) return s.startAngle;
    if (v < s.maximum) {
        const int64_t span = int64_t(s.finalAngle) - s.startAngle;
        return uint16_t(s.startAngle + span * (v - s.minimum) / (s.maximum - s.minimum));
    }
    return limitFinal && s.finalAngle > 359 ? 359 : s.finalAngle;
}

void registerRtouchKind(KindRegistry &r)
{
    rtouchDrawing = RtouchDrawing{};
    r.touch(TouchKind(rtouchTouchCode, "rtouch")
                .onLoad(rtouchLoad)
                .loadedForSlideStrip()
                .onClearTable(resetState<rtouchTouchCount>)
                .onPageOpen(resetStateAtOpening<rtouchHeld>)
                .onProgramStart(resetState<rtouchTouchSlots, rtouchTouchCount, rtouchHeld, rtouchHeldIndex>)
                .onRefresh(refreshRings)
                .snapshots(snapshotRings));
}
