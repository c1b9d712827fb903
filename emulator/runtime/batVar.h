#pragma once
// The multi-variable button (touch code 0x800B): its table, its press, and
// at the release its eight writes, their report and its page. Its images,
// press and redraw are the button's. Work thread only.

#include "emulator/engine/systemvariables.h"
#include "emulator/engine/touchlist.h"
#include "emulator/runtime/picturebutton.h"

#include <array>
#include <cstdint>

struct BatVarTouchSlot : PictureButtonSlot {
    WritePairs writes; // addresses remapped
};

extern std::array<BatVarTouchSlot, batVarCapacity> batVarTouchSlots;
extern uint8_t batVarTouchCount;
extern uint8_t batVarPressed;
extern uint16_t batVarPressedIndex;

// The slot of a batVar record by its layout (foundation/common/records/
// batVar.h): the area moved by an open overlay page unless host-controlled,
// the pairs' addresses remapped, the vice key only with the page.
BatVarTouchSlot batVarSlotOf(const uint8_t *record, TouchLoad load);

// One pass: press, host trigger, release, in this order.
// - Press: the pressed image of the first button under the finger while the
//   touch lock is free.
// - Release (the finger lifted while one is pressed): the unpressed image,
//   lock and press cleared, the pairs written, the report, then the page.
// - Host trigger (0x700D): the pairs written, the page's widgets refreshed,
//   the report, then the page; no image, no press.
// The pairs: those below 0x7000 written in order (0xFFFF and every other
//   address from 0x7000 up skipped); a system variable 0x0201..0x02FF taking
//   effect at once, the page switch 0x0200 after the report. The report
//   (0xC00B only): the eight pairs as the slot holds them, 33 bytes.
void batVarTouchHandler();
// A button in picture mode whose vice widgets changed is drawn again,
// pressed while it holds the press (the refreshes).
void batVarRefresh(uint16_t page, uint16_t index);
