// The digital clock (display code 6): the engine's rules for its records and
// the reload of its entry from a changed parameter block; its set-up and
// service join when the kind lands.
#include "foundation/common/records/RTC.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/records.h"
#include "emulator/engine/runtimestate.h"

namespace {

// The pairing key stays.
void reloadRtcEntry(uint16_t index, const uint8_t *record)
{
    using C = RTCLayout;
    if (index >= runtimeState.rtcCount) return;
    RtcEntry &e = runtimeState.rtcEntries[index];
    const RecordFields f(record, 1);
    e.x = overlayShiftX(f.get(C::x));
    e.y = overlayShiftY(f.get(C::y));
    e.firstIcon = f.get(C::firstIcon);
    e.displayFormat = f.get(C::displayFormat);
}

} // namespace

void registerRTCKind(KindRegistry &r)
{
    r.display(DisplayKind(RTCCode, "RTC").inViceLists(ViceChange::Second).onReload(reloadRtcEntry));
}
