#pragma once
// The slide menu (touch code 0x8006): its table, its hold, and the drawing
// the loader and the refresh after input call. Work thread only.

#include "emulator/engine/touchlist.h"

#include <array>
#include <cstdint>

struct SlmenuTouchSlot : TouchSlot {
    uint16_t writeAddress = 0;
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint16_t firstMargin = 0, secondMargin = 0;
    uint8_t direction = 0; // bit 0 set: horizontal
    uint16_t foregroundIcon = 0xFFFF, backgroundIcon = 0xFFFF;
    uint16_t itemSize = 0; // set by the drawing's initGeometry
    uint16_t minimum = 0, maximum = 0, step = 0;
    uint16_t offset = 0; // computed at load
};

extern std::array<SlmenuTouchSlot, slmenuCapacity> slmenuTouchSlots;
extern uint8_t slmenuTouchCount;
extern uint8_t slmenuHeld;
extern uint8_t slmenuHeldIndex;

// The menu's drawing (it joins when the kind lands; tests replace it).
struct SlmenuDrawing {
    void (*initGeometry)(uint16_t index) = nullptr;
    void (*draw)(uint16_t index) = nullptr;
};
extern SlmenuDrawing slmenuDrawing;
