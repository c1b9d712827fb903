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

#include <array>
#include <cstdint>

struct SliderTouchSlot : TouchSlot {
    uint16_t widgetX = 0, widgetY = 0;
    uint16_t backgroundIcon = 0xFFFF;
    uint16_t barX = 0, barY = 0;
    uint16_t barIcon = 0xFFFF;
    uint16_t touchX1 = 0, touchY1 = 0, touchX2 = 0, touchY2 = 0;
    uint16_t writeAddress = 0;
    uint16_t buttonIcon = 0xFFFF;
    uint8_t direction = 0; // 0, 1 horizontal; larger vertical
    int16_t minimum = 0, maximum = 0;
    // Run fields of the slider handlers (a load starts them afresh).
    uint16_t lastX = 0xFFFF, lastY = 0xFFFF; // last touch point processed
    int32_t position = 0;                    // slide button along the bar
    int32_t startX = 0, startY = 0, endX = 0, endY = 0;
    int32_t length = 0; // of the bar in pixels; 0 or less: no travel
    uint8_t drawn = 0;  // the button was drawn at (drawnX, drawnY)
    int32_t drawnX = 0, drawnY = 0;
};

extern std::array<SliderTouchSlot, sliderCapacity> sliderTouchSlots;
extern uint8_t sliderTouchCount;
// The slider under the finger, and whether it moved and needs its redraw.
extern uint8_t sliderHeld;
extern uint8_t sliderHeldIndex;
extern uint8_t sliderChanged;

// The drawing the loader and the refreshes call (sliderInit and sliderDraw;
// tests replace them).
struct SliderDrawing {
    void (*init)(uint16_t index) = nullptr;
    void (*draw)(uint16_t index) = nullptr;
};
extern SliderDrawing sliderDrawing;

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
