#pragma once
// The variable adjuster (touch code 0x8003): its table, its press and the
// repeat of a long press. Work thread only.

#include "emulator/engine/touchlist.h"

#include <array>
#include <cstdint>

struct VarAdjTouchSlot : TouchSlot {
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint16_t writeAddress = 0;
    uint8_t dataType = 0;      // bit 7 signed
    uint8_t stepDirection = 0; // 0 subtract, 1 add
    uint8_t loop = 0;
    uint16_t step = 0;
    // Only the pair matching bit 7 of the data type is filled.
    int16_t signedMinimum = 0, signedMaximum = 0;
    uint16_t unsignedMinimum = 0, unsignedMaximum = 0;
    uint8_t longPress = 0;
    uint16_t unpressedIcon = 0xFFFF, pressedIcon = 0xFFFF;
};

// 256 entries: the count is 16 bits.
extern std::array<VarAdjTouchSlot, varAdjCapacity> varAdjTouchSlots;
extern uint16_t varAdjTouchCount;
extern uint8_t varAdjPressed;
extern uint16_t varAdjPressedIndex;
// A long press repeats: the ticks counted while it does.
extern uint8_t varAdjRepeatState;
extern uint8_t varAdjRepeatTicks;
