#pragma once
// Runtime entries loaded again from a changed parameter block (the periodic
// refresh). Each takes the entry index (the count of the kind's records
// before this one in the display list) and the record; the fields come from
// the block. Only the fields named here change; the running state (frames,
// counters, pairing keys) stays. An index at or beyond the entries in use
// changes nothing. Positions get the open overlay's offset, once.

#include <cstdint>

void reloadGifEntry(uint16_t index, const uint8_t *record);
void reloadRtcEntry(uint16_t index, const uint8_t *record);
void reloadClockEntry(uint16_t index, const uint8_t *record);
void reloadUitimerEntry(uint16_t index, const uint8_t *record);
void reloadAutoVarEntry(uint16_t index, const uint8_t *record);
void reloadNeedleEntry(uint16_t index, const uint8_t *record);
