// The analog clock (display code 8): the engine's rules for its records, its
// state and the reload of its entry from a changed parameter block; its
// set-up and service join when the kind lands.
#include "emulator/runtime/Clock.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/records.h"
#include "foundation/common/records/Clock.h"

std::array<ClockEntry, ClockCapacity> clockEntries;
uint8_t clockEntryCount = 0;
uint8_t clockSecondFlag = 0;

namespace {

void reloadClockEntry(uint16_t index, const uint8_t *record)
{
    using C = ClockLayout;
    if (index >= clockEntryCount) return;
    ClockEntry &c = clockEntries[index];
    const RecordFields f(record, 1);
    c.x = overlayShiftX(f.get(C::x));
    c.y = overlayShiftY(f.get(C::y));
    c.size = c.width = c.height = f.get(C::size);
    c.centreX = uint16_t(c.x + c.size / 2);
    c.centreY = uint16_t(c.y + c.size / 2);
    for (int h = 0; h < C::handCount; ++h) {
        ClockHand &hand = c.hands[size_t(h)];
        hand.length = f.get(C::handLength(h));
        hand.tail = f.get(C::handTail(h));
        hand.width = f.get(C::handWidth(h));
        hand.colour = f.get(C::handColour(h));
    }
    const uint16_t icon = f.get(C::centreIcon);
    if (icon < engineState.iconCount) {
        const FlashPictureEntry e = readIconEntry(icon);
        c.iconWidth = e.width;
        c.iconHeight = e.height;
        c.iconAddress = e.address;
        c.iconValue = e.value;
        c.iconFormat = e.format;
        c.iconX = uint16_t(c.centreX - e.width / 2);
        c.iconY = uint16_t(c.centreY - e.height / 2);
    }
}

void raiseSecondFlag()
{
    clockSecondFlag = 1;
}

} // namespace

void registerClockKind(KindRegistry &r)
{
    r.display(DisplayKind(ClockCode, "Clock")
                  .onReload(reloadClockEntry)
                  .onSecond(raiseSecondFlag)
                  .onPageOpen(resetStateAtOpening<clockEntryCount>)
                  .onProgramStart(resetState<clockEntries, clockEntryCount, clockSecondFlag>));
}
