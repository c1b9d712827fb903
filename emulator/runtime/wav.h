#pragma once
// The sound (display code 10): its record names the page's music. Page entry
// stores the number in system variable 0x700A and requests that music
// (requestMusic, engine/handlers.h); the request itself and the sound
// table's hand-over join when the kind lands. Work thread only.

#include <cstdint>

void wavPageEntry(uint8_t useBlock, const uint8_t *record);
