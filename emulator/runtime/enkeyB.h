#pragma once
// The English keyboard (touch code 0x8009): a touch on its field (or the
// host's trigger value) opens its keyboard page over the screen; the keys of
// that page type ASCII characters (a key's low byte, its high byte under
// Caps), Backspace and Clear take them back, Enter stores the text in the
// text variable, reports it and closes the page, Cancel closes it. The
// typing is the text keyboard's (inputfields.h). Work thread only.

#include "emulator/engine/touchlist.h"
#include "emulator/runtime/inputfields.h"

#include <array>
#include <cstdint>

struct EnkeyBTouchSlot : TextKeyboardSlot {
    uint8_t displayFormat = 0; // 1: stars
};

extern std::array<EnkeyBTouchSlot, enkeyBCapacity> enkeyBTouchSlots;
extern uint8_t enkeyBTouchCount;
extern uint8_t enkeyBPressed;
extern uint16_t enkeyBPressedIndex;
// The keyboard is open (its field is inputFieldState[enkeyBField]).
extern uint8_t enkeyBOpen;
// Set while the keyboard loads its keyboard page's touch list.
extern uint8_t enkeyBOpenRequest;

// The slot of an English keyboard record by its layout
// (foundation/common/records/enkeyB.h): the field moved by an open overlay
// page unless host-controlled.
EnkeyBTouchSlot enkeyBSlotOf(const uint8_t *record, TouchLoad load);

// One pass: with the keyboard closed, the press on a field, the host
// trigger, the opening at the release; with it open, the keys.
void enkeyBTouchHandler();
