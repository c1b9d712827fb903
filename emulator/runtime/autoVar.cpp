// The automatic variable (display code 17): the engine's rules for its
// records and the reload of its entry from a changed parameter block; its
// set-up and service join when the kind lands.
#include "emulator/runtime/autoVar.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/records.h"
#include "foundation/common/records/autoVar.h"

std::array<AutoVarEntry, autoVarCapacity> autoVarEntries;
uint8_t autoVarCount = 0;
uint8_t autoVarTickFlag = 0;

namespace {

// The entry's working count starts again.
void reloadAutoVarEntry(uint16_t index, const uint8_t *record)
{
    using A = AutoVarLayout;
    if (index >= autoVarCount) return;
    AutoVarEntry &a = autoVarEntries[index];
    const RecordFields f(record, 1);
    a.targetAddress = remappedAddress(f.get(A::writeAddr));
    a.dataType = f.get(A::dataType);
    a.controlAddress = f.get(A::controlAddr);
    a.loopCode = f.get(A::loopCode);
    a.onceCode = f.get(A::onceCode);
    a.stopCode = f.get(A::stopCode);
    a.minimum = f.get(A::minimum);
    a.maximum = f.get(A::maximum);
    a.step = f.get(A::step);
    a.interval = f.get(A::interval);
    a.tickCounter = 0;
    readWritePairs<A>(f, a.writes);
    a.gradation = f.get(A::gradation);
    a.reportToHost = f.get(A::reportToHost);
}

} // namespace

void registerAutoVarKind(KindRegistry &r)
{
    r.display(DisplayKind(autoVarCode, "autoVar")
                  .word(AutoVarLayout::writeAddr)
                  .remapped()
                  .onReload(reloadAutoVarEntry)
                  .onTick(countEntryTicks<autoVarEntries, autoVarCount, autoVarTickFlag>)
                  .onPageOpen(resetStateAtOpening<autoVarCount>)
                  .onProgramStart(resetState<autoVarEntries, autoVarCount, autoVarTickFlag>));
}
