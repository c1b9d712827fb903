#pragma once
// The automatic variable (display code 17): the page's entries and the flag
// the ticks raise for autoVarService. Work thread only.

#include "emulator/engine/systemvariables.h"
#include "foundation/common/kindcapacity.h"

#include <array>
#include <cstdint>

struct AutoVarEntry {
    uint16_t targetAddress = 0; // remapped
    uint16_t controlAddress = 0;
    uint8_t dataType = 0;
    uint16_t loopCode = 0, onceCode = 0, stopCode = 0;
    int64_t minimum = 0, maximum = 0; // stored big-endian in the record
    uint16_t step = 0;
    uint16_t interval = 0;
    uint16_t tickCounter = 0; // raised by every tick; 0 at set-up and reload
    uint8_t gradation = 0;    // 1 count up
    uint8_t reportToHost = 0;
    WritePairs writes; // remapped
};

extern std::array<AutoVarEntry, autoVarCapacity> autoVarEntries;
extern uint8_t autoVarCount;
extern uint8_t autoVarTickFlag;
