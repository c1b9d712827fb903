#pragma once
// Buttons: pressed image under the finger, report, unpressed image and page
// jump at the release; the host trigger of 0x700D for host-controlled
// buttons; the redraw of a button whose paired display widgets changed.
// Buttons write no variable. Work thread only.

#include "emulator/engine/handlers.h"
#include "emulator/engine/touchlist.h"
#include "emulator/runtime/picturebutton.h"

#include <array>
#include <cstdint>

struct ButtonTouchSlot : PictureButtonSlot {
    uint16_t returnValue = 0;
};

// The page's buttons, and the one that holds the press.
extern std::array<ButtonTouchSlot, buttonCapacity> buttonTouchSlots;
extern uint8_t buttonTouchCount;
extern uint8_t buttonPressed;
extern uint16_t buttonPressedIndex;

// The slot of a button record by its layout (foundation/common/records/
// button.h): the area moved by an open overlay page unless host-controlled;
// the vice key only with the page (the slide strip's pages draw none).
ButtonTouchSlot buttonSlotOf(const uint8_t *record, TouchLoad load);

// One pass: press, host trigger, release, in this order.
void buttonTouchHandler();
// A button in picture mode (vice key set) whose vice widgets changed is
// drawn again, pressed while it holds the press (the refreshes).
void buttonRefresh(uint16_t page, uint16_t index);
