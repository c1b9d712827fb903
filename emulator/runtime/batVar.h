#pragma once
// The multi-variable button (touch code 0x800B): its table and its press.
// Work thread only.

#include "emulator/engine/systemvariables.h"
#include "emulator/engine/touchlist.h"

#include <array>
#include <cstdint>

struct BatVarTouchSlot : TouchSlot {
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint16_t unpressedIcon = 0xFFFF, pressedIcon = 0xFFFF;
    uint16_t targetPage = 0xFFFF;
    WritePairs writes; // addresses remapped
    uint16_t viceKey = 0xFFFF;
};

extern std::array<BatVarTouchSlot, batVarCapacity> batVarTouchSlots;
extern uint8_t batVarTouchCount;
extern uint8_t batVarPressed;
extern uint16_t batVarPressedIndex;
