#pragma once
// The ring touch (touch code 0x8007): its table, its hold, the angle of its
// variable, and the drawing the loader and the refreshes call. Work thread
// only.

#include "emulator/engine/touchlist.h"

#include <array>
#include <cstdint>

struct RtouchTouchSlot : TouchSlot {
    uint16_t writeAddress = 0;
    uint16_t x = 0, y = 0;
    uint16_t foregroundIcon = 0xFFFF, backgroundIcon = 0xFFFF, buttonIcon = 0xFFFF;
    uint16_t slideRadius = 0;
    uint8_t touchRadius = 0;
    int16_t minimum = 0, maximum = 0;
    uint16_t startAngle = 0, finalAngle = 0;
    uint16_t numberX = 0, numberY = 0;
    uint8_t integerDigits = 0, decimalDigits = 0, alignment = 0, font = 0;
    uint32_t numberColour = 0;
    uint16_t firstIcon = 0, lastIcon = 0;
    uint8_t digitDisplayMode = 0;
    // Working state of the ring handlers.
    uint16_t foregroundWidth = 0, foregroundHeight = 0;
    uint8_t foregroundFormat = 0;
    uint16_t buttonWidth = 0, buttonHeight = 0;
    uint16_t buttonX = 0, buttonY = 0;
    uint16_t centreX = 0, centreY = 0;
    uint8_t touchFlag = 0;
    uint16_t pairingKey = 0xFFFF;
};

extern std::array<RtouchTouchSlot, rtouchCapacity> rtouchTouchSlots;
extern uint8_t rtouchTouchCount;
extern uint8_t rtouchHeld;
extern uint8_t rtouchHeldIndex;

// The ring's drawing (it joins when the kind lands; tests replace it).
struct RtouchDrawing {
    void (*initGeometry)(uint16_t index) = nullptr;
    void (*draw)(uint16_t index, uint16_t angle) = nullptr; // degrees, 360 and more accepted
};
extern RtouchDrawing rtouchDrawing;

// The angle a ring is drawn at for the word at its write address (unsigned,
// compared with the signed limits); at or beyond the maximum the final
// angle, limited to 359 when limitFinal is set.
uint16_t rtouchAngle(const RtouchTouchSlot &slot, bool limitFinal);
