#pragma once
// The pop-up box (touch code 0x8008): at the release its page opens over
// the screen at its place, the screen behind darkened or the last pop-up's
// area restored as the box says; the host trigger opens a host-controlled
// one. Work thread only.

#include "emulator/engine/handlers.h"
#include "emulator/engine/touchlist.h"

#include <array>
#include <cstdint>

struct PopboxTouchSlot : TouchSlot {
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint16_t returnValue = 0;
    uint16_t unpressedIcon = 0xFFFF, pressedIcon = 0xFFFF;
    uint16_t popupPage = 0; // 0xFFFF none
    uint16_t boxX = 0, boxY = 0;
    uint8_t options = 0; // bit 0 dimming, bit 1 clear the last pop-up box
};

extern std::array<PopboxTouchSlot, popboxCapacity> popboxTouchSlots;
extern uint8_t popboxTouchCount;
extern uint8_t popboxPressed;
extern uint16_t popboxPressedIndex;
// The press was made by the host trigger, which has darkened and saved the
// screen already.
extern uint8_t popboxHostOpened;

// The slot of a pop-up box record by its layout (foundation/common/records/
// popbox.h): the area moved by an open overlay page unless host-controlled.
PopboxTouchSlot popboxSlotOf(const uint8_t *record, TouchLoad load);

// One pass: press, host trigger, release, in this order.
void popboxTouchHandler();
