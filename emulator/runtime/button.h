#pragma once
// Buttons: pressed image under the finger, report, unpressed image and page
// jump at the release; the host trigger of 0x700D for host-controlled
// buttons; the redraw of a button whose paired display widgets changed.
// Buttons write no variable. Work thread only.

#include <cstdint>

// One pass: press, host trigger, release, in this order.
void buttonTouchHandler();
// Refresh hook: a button in picture mode (vice key set) whose vice widgets
// changed is drawn again, pressed while it holds the press.
void buttonRefresh(uint16_t page, uint16_t index);
