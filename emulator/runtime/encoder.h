#pragma once
// The encoder (display code 14): the page's encoder control table, a record
// sized by its table length (6 + the word at bytes 4-5) and set up before
// the page's other widgets by its first record; a page with an encoder
// draws its icons a second time (iconPass) and runs encoderService. Its
// set-up and service join when the kind lands. Work thread only.

#include <cstdint>

// The page has an encoder (its set-up sets it); its edit state.
extern uint8_t encoderPresent;
extern uint8_t encoderAdjustMode;
extern uint16_t encoderSelectAddr;

// The page's first encoder table (useBlock 0, the record, its offset in the
// display list).
void encoderSetup(uint8_t useBlock, const uint8_t *record, uint32_t offset);
