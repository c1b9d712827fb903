#pragma once
// The variable adjuster (touch code 0x8003): a tap steps its variable at the
// release, within its limits (wrapping or stopping), or toggles one bit; a
// long press repeats the step; the host trigger of 0x700D steps a
// host-controlled one. Work thread only.

#include "emulator/engine/handlers.h"
#include "emulator/engine/touchlist.h"

#include <array>
#include <cstdint>

struct VarAdjTouchSlot : TouchSlot {
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint16_t writeAddress = 0; // stored form (0x7000.. remapped)
    uint8_t dataType = 0;      // bit 7 signed, 0x40..0x4F a bit of the word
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
// A long press: 0 none, 1 waiting for the first repeat, 2 repeating; the
// ticks counted while it is not 0.
extern uint8_t varAdjRepeatState;
extern uint8_t varAdjRepeatTicks;

// The slot of an adjuster record by its layout (foundation/common/records/
// varAdj.h): the area moved by an open overlay page unless host-controlled.
VarAdjTouchSlot varAdjSlotOf(const uint8_t *record, TouchLoad load);

// One step of the slot's variable: its value read by the type code (the
// low byte, the word, two words, the last of four, a bit), the bit toggled
// or the step added or taken in wide arithmetic and kept within the limits
// of the code's sign, written back by the code. Variables at 0x70FF and
// above, and codes outside the list, are left alone.
void varAdjStep(const VarAdjTouchSlot &slot);

// One pass: press, repeat, host trigger, release, in this order.
void varAdjTouchHandler();
