#pragma once
// The 10 ms ticks, applied by the work thread at the start of each pass:
// the window's timer only adds to a pending count (workthread.h), so every
// counter below is touched by one thread only.

#include <cstdint>

// One tick: tickCount, the one-second step on every 100th tick, then the
// kinds' period counters (their rows' ticks, in the tick order of
// handlers.cpp), the cursor blink's, the dimming's and the refresh's.
void applyTick();
void applyTicks(uint32_t count);
