#pragma once
// The numeric keypad (touch code 0x8002): its table, its press, its open
// input and the request under which its handler loads the keypad page. Work
// thread only.

#include "emulator/engine/touchlist.h"

#include <array>
#include <cstdint>

struct KeypadTouchSlot : TouchSlot {
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint16_t writeAddress = 0;
    uint8_t dataType = 0; // bit 7 signed, low bits the size code
    uint8_t integerDigits = 0, decimalDigits = 0;
    uint16_t pageX = 0, pageY = 0;   // where the keypad page opens
    uint16_t inputX = 0, inputY = 0; // relative to the keypad page
    uint8_t font = 0;
    uint8_t fontWidth = 0;
    uint8_t fontHeight = 0; // filled by the keypad handler
    uint8_t textOption = 0;
    uint16_t keypadPage = 0;
    uint8_t byte29 = 0;
    uint32_t inputMinimum = 0, inputMaximum = 0;
    uint8_t alignment = 0;
    uint32_t textColour = 0;
};

extern std::array<KeypadTouchSlot, keypadCapacity> keypadTouchSlots;
extern uint8_t keypadTouchCount;
extern uint8_t keypadPressed;
extern uint16_t keypadPressedIndex;
// The input is open (its field is inputFieldState[keypadField]).
extern uint8_t keypadInputOpen;
extern uint8_t keypadOpenRequest;
