// The timer (display code 16): the engine's rules for its records and the
// reload of its entry from a changed parameter block; its set-up, drawing and
// service join when the kind lands.
#include "foundation/common/records/uitimer.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/records.h"
#include "emulator/engine/runtimestate.h"

namespace {

void reloadUitimerEntry(uint16_t index, const uint8_t *record)
{
    using U = UitimerLayout;
    if (index >= runtimeState.uitimerCount) return;
    UitimerEntry &t = runtimeState.uitimerEntries[index];
    const RecordFields f(record, 1);
    t.presetAddress = f.get(U::presetAddr);
    t.countAddress = f.get(U::countAddr);
    t.controlAddress = f.get(U::controlAddr);
    t.x = overlayShiftX(f.get(U::x));
    t.y = overlayShiftY(f.get(U::y));
    t.firstIcon = f.get(U::firstIcon);
    t.displayFormat = f.get(U::displayFormat);
    t.countMode = f.get(U::countMode);
    t.globalCounting = f.get(U::globalCounting);
    t.reportToHost = f.get(U::reportToHost);
    readWritePairs<U>(f, t.writes);
}

} // namespace

void registerUitimerKind(KindRegistry &r)
{
    using U = UitimerLayout;
    r.display(
        DisplayKind(uitimerCode, "uitimer").word(U::presetAddr).timer(U::controlAddr).onReload(reloadUitimerEntry));
}
