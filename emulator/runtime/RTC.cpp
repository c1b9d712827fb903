// The digital clock (display code 6): the engine's rules for its records,
// its state and the reload of its entry from a changed parameter block; its
// set-up and service join when the kind lands.
#include "emulator/runtime/RTC.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/records.h"
#include "foundation/common/records/RTC.h"

std::array<RtcEntry, RTCCapacity> rtcEntries;
uint8_t rtcCount = 0;
uint8_t rtcSecondFlag = 0;

namespace {

// The pairing key stays.
void reloadRtcEntry(uint16_t index, const uint8_t *record)
{
    using C = RTCLayout;
    if (index >= rtcCount) return;
    RtcEntry &e = rtcEntries[index];
    const RecordFields f(record, 1);
    e.x = overlayShiftX(f.get(C::x));
    e.y = overlayShiftY(f.get(C::y));
    e.firstIcon = f.get(C::firstIcon);
    e.displayFormat = f.get(C::displayFormat);
}

void raiseSecondFlag()
{
    rtcSecondFlag = 1;
}

bool secondPassed()
{
    return rtcSecondFlag != 0;
}

} // namespace

void registerRTCKind(KindRegistry &r)
{
    r.display(DisplayKind(RTCCode, "RTC")
                  .inViceListsChangedWhen(secondPassed)
                  .onReload(reloadRtcEntry)
                  .onSecond(raiseSecondFlag)
                  .onPageOpen(resetStateAtOpening<rtcCount>)
                  .onProgramStart(resetState<rtcEntries, rtcCount, rtcSecondFlag>));
}
