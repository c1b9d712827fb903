/*
 * Steps the engine's time counters by one 10 ms tick, or by a batch of ticks run one after
 * another.
 */
#include "emulator/engine/ticks.h"

#include "emulator/engine/clock.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"

void applyTick()
{
    EngineState &e = engineState;
    // Starting from 0, the hundredth call finds 99 and wraps, so tickCount stays within 0 to 99.
    if (e.tickCount == 99) {
        e.tickCount = 0;
        oneSecondTick();
    } else {
        ++e.tickCount;
    }
    tickKinds();
    e.cursorTicks = uint16_t(e.cursorTicks + openInputFieldCount());
    if (e.brightPhase != 0) ++e.dimTicks;
    ++e.refreshTicks;
}

void applyTicks(uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i) applyTick();
}
