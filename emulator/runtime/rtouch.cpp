// The ring touch (touch code 0x8007): the decoder of its record into the
// rtouch table and its resting drawing; its handler and drawing join when
// the kind lands.
#include "foundation/common/records/rtouch.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/touchlist.h"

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

// The ring at its variable's angle, limited to 359 at the maximum.
void rtouchLoad(const uint8_t *record, TouchLoad load)
{
    const int i = appendTouchSlot(rtouchTouchSlots, rtouchTouchCount, rtouchSlotOf(record, load));
    if (i < 0) return;
    if (touchDrawing.rtouchInitGeometry) touchDrawing.rtouchInitGeometry(uint16_t(i));
    const uint16_t angle = rtouchAngle(rtouchTouchSlots[size_t(i)], true);
    if (touchDrawing.rtouchDraw) touchDrawing.rtouchDraw(uint16_t(i), angle);
}

} // namespace

void registerRtouchKind(KindRegistry &r)
{
    r.touch(TouchKind(rtouchTouchCode, "rtouch").onLoad(rtouchLoad).loadedForSlideStrip());
}
