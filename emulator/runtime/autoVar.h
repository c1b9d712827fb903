#pragma once
// The automatic variable (display code 17): the page's entries and the flag
// the ticks raise for autoVarService. Work thread only.
//
// Contract:
// - autoVarHandler fills entry autoVarCount from the record or its block and
//   raises the count; it draws nothing. The records of a page past its first
//   autoVarEntryCapacity make no entry.
// - autoVarService runs autoVarStep for every entry whose interval has
//   passed while its control variable holds the loop or the once code (the
//   loop code is compared first).
// - autoVarStep reads the target by the data type's size class (0 the low
//   byte, 1 a word, 2 two words, 3 four words, high word first; bit 7 signed,
//   size class 2 always signed) and writes the result back the same way.
//   Loop mode wraps to the other limit one step after reaching one; once
//   mode ends at the limit: the stop code, the report (0x41, the target,
//   its stored bytes) and the write pairs below 0x7100, the page variable
//   0x0200 last.

#include "emulator/engine/systemvariables.h"

#include <array>
#include <cstdint>

// The automatic variables one page runs.
constexpr int autoVarEntryCapacity = 20;

struct AutoVarEntry {
    uint16_t targetAddress = 0; // remapped
    uint16_t controlAddress = 0;
    uint8_t dataType = 0;
    uint16_t loopCode = 0, onceCode = 0, stopCode = 0;
    int64_t minimum = 0, maximum = 0; // stored big-endian in the record
    uint16_t step = 0;
    uint16_t interval = 0;
    uint16_t tickCounter = 0; // raised by every tick; 0 at set-up and reload
    uint8_t gradation = 0;    // 1 count up, 0 count down
    uint8_t reportToHost = 0;
    WritePairs writes; // remapped
};

extern std::array<AutoVarEntry, autoVarEntryCapacity> autoVarEntries;
extern uint8_t autoVarCount;
extern uint8_t autoVarTickFlag;

// The record's fields as the emulator reads them (from the block when
// useBlock is set); addresses as stored, not remapped.
struct AutoVarFieldValues {
    uint16_t writeAddr = 0;
    uint8_t dataType = 0;
    uint16_t controlAddr = 0;
    uint16_t loopCode = 0, onceCode = 0, stopCode = 0;
    int64_t minimum = 0, maximum = 0;
    uint16_t step = 0, interval = 0;
    WritePairs writes; // as stored
    uint8_t gradation = 0, reportToHost = 0;
};
AutoVarFieldValues autoVarFieldsOf(uint8_t useBlock, const uint8_t *record);

void autoVarHandler(uint8_t useBlock, const uint8_t *record);
void autoVarService();
void autoVarStep(uint8_t index);
