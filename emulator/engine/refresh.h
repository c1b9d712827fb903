#pragma once
// Redrawing what changed: every widget of the page whose variable or
// parameter block differs from its snapshot in shadowMemory is drawn again,
// then snapshot anew, so a change is drawn once. Work thread only.
//
// Both walk the display list that page entry left in displayListBuffer (as
// far as the page table entry's display length and the buffer go), then
// run the rows' refresh steps and snapshots in the refresh order
// (handlers.cpp).

#include <cstdint>

// The periodic refresh (the loop every 210 ms, and the kinds' steps that ask for it).
void refreshPageWidgets(uint16_t page);
// The refresh right after a touch, key or automatic variable wrote a variable.
void refreshWidgetsAfterInput(uint16_t page);
