#pragma once
// The pop-up box (touch code 0x8008): its table and its press. Work thread
// only.

#include "emulator/engine/touchlist.h"

#include <array>
#include <cstdint>

struct PopboxTouchSlot : TouchSlot {
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint16_t returnValue = 0;
    uint16_t unpressedIcon = 0xFFFF, pressedIcon = 0xFFFF;
    uint16_t popupPage = 0;
    uint16_t boxX = 0, boxY = 0;
    uint8_t options = 0; // bit 0 dimming, bit 1 clear the last pop-up box
};

extern std::array<PopboxTouchSlot, popboxCapacity> popboxTouchSlots;
extern uint8_t popboxTouchCount;
extern uint8_t popboxPressed;
extern uint16_t popboxPressedIndex;
