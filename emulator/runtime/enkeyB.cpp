// The English keyboard (touch code 0x8009): the decoder of its record into
// the enkeyB table; its handler joins when the kind lands.
#include "foundation/common/records/enkeyB.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/touchlist.h"

namespace {

EnkeyBTouchSlot enkeyBSlotOf(const uint8_t *record)
{
    using K = EnkeyBLayout;
    const RecordFields f(record);
    EnkeyBTouchSlot s;
    fillTouchArea(s, f);
    s.writeAddress = remappedAddress(f.get(K::writeAddr));
    s.textWords = f.get(K::textWords);
    s.inputMode = f.get(K::inputMode);
    s.font = f.get(K::font);
    s.fontWidth = f.get(K::fontWidth);
    s.fontHeight = f.get(K::fontHeight);
    s.cursorColour = f.get(K::cursorColour);
    s.textColour = f.get(K::textColour);
    s.boxX = f.get(K::boxX);
    s.boxY = f.get(K::boxY);
    s.keyboardPage = f.get(K::keyboardPage);
    s.keyboardX = f.get(K::keyboardX);
    s.keyboardY = f.get(K::keyboardY);
    s.displayFormat = f.get(K::displayFormat);
    return s;
}

void enkeyBLoad(const uint8_t *record, TouchLoad)
{
    appendTouchSlot(enkeyBTouchSlots, enkeyBTouchCount, enkeyBSlotOf(record));
}

} // namespace

void registerEnkeyBKind(KindRegistry &r)
{
    r.touch(TouchKind(enkeyBTouchCode, "enkeyB").onLoad(enkeyBLoad));
}
