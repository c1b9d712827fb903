#include "emulator/engine/ticks.h"

#include "emulator/engine/clock.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/runtimestate.h"

void applyTick()
{
    EngineState &e = engineState;
    RuntimeState &r = runtimeState;
    if (e.tickCount == 99) {
        e.tickCount = 0;
        oneSecondTick();
    } else {
        ++e.tickCount;
    }
    if (r.autoVarCount > 0) {
        for (uint8_t i = 0; i < r.autoVarCount && i < r.autoVarEntries.size(); ++i) ++r.autoVarEntries[i].tickCounter;
        r.autoVarTickFlag = 1;
    }
    if (r.needlePresent) ++r.needleTicks;
    if (r.gifEntryCount > 0) {
        for (uint8_t i = 0; i < r.gifEntryCount && i < r.gifEntries.size(); ++i) ++r.gifEntries[i].tickCounter;
        r.gifTickFlag = 1;
    }
    if (r.varAdjRepeatState) ++r.varAdjRepeatTicks;
    e.cursorTicks = uint16_t(e.cursorTicks + (r.keypadInputOpen == 1) + (r.enkeyBOpen == 1) + (r.cnkeyBOpen == 1));
    if (r.textrollCount > 0) {
        for (uint8_t i = 0; i < r.textrollCount && i < r.textrollEntries.size(); ++i)
            ++r.textrollEntries[i].tickCounter;
        r.textrollTickFlag = 1;
    }
    if (r.curvePresent) r.curveTickFlag = 1;
    if (e.brightPhase != 0) ++e.dimTicks;
    ++e.refreshTicks;
}

void applyTicks(uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i) applyTick();
}
