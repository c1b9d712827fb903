#pragma once
// Sliders: the finger's place along the bar sets the variable between the
// slider's limits while it moves; the slide button shows the variable's
// value; a reporting slider (0xC004) reports the last value at the release.
// Work thread only.
//
// Directions: 0 left to right, 1 right to left, 2 top to bottom, 3 bottom to
// top (the value grows that way); other codes take no touch and draw
// nothing. A slider whose limits are equal or whose bar has no length
// (a button as wide as its area) writes minValue and shows the button at
// the minimum's end, without dividing.

#include "emulator/engine/touchlist.h"

#include <cstdint>

// The slot of a slider record by its layout (foundation/common/records/
// slider.h), with the limits signed as the editor writes them; positions
// moved by an open overlay page, the touch area starting no earlier than the
// bar, the address remapped.
SliderTouchSlot sliderSlotOf(const uint8_t *record);

// The bar geometry from the touch area and the slide button's size (loader).
void sliderInit(uint16_t index);
// The slide button at the place of the variable's value (loader, refresh,
// handler).
void sliderDraw(uint16_t index);
// One pass: follow the finger, write, redraw; release and report.
void sliderTouchHandler();
