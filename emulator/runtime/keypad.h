#pragma once
// The numeric keypad (touch code 0x8002): a touch on its field (or the
// host's trigger value) opens its keyboard page over the screen; the keys of
// that page type digits, a point and a minus sign into the input field, and
// Enter writes the number, scaled by 10^decimalDigit, into the variable in
// its type, reports it and closes the page; Cancel closes it. Work thread
// only.

#include "emulator/engine/records.h"
#include "emulator/engine/touchlist.h"

#include <array>
#include <cstdint>

struct KeypadTouchSlot : TouchSlot {
    uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint16_t writeAddress = 0; // remapped
    uint8_t dataType = 0;      // bit 7 signed, low bits the size code
    uint8_t integerDigits = 0, decimalDigits = 0;
    uint16_t pageX = 0, pageY = 0;   // where the keyboard page opens
    uint16_t inputX = 0, inputY = 0; // relative to the keyboard page
    uint8_t font = 0;
    uint8_t fontWidth = 0;
    uint8_t fontHeight = 0;   // from the font when the keypad opens
    uint8_t cursorColour = 0; // 0 black, else white
    uint16_t keyboardPage = 0;
    uint8_t inputLimit = 0; // 1: the limits hold
    int32_t inputMaximum = 0, inputMinimum = 0;
    uint8_t alignment = 0; // 0 left, 1 middle, 2 right
    uint32_t textColour = 0;
};

extern std::array<KeypadTouchSlot, keypadCapacity> keypadTouchSlots;
extern uint8_t keypadTouchCount;
extern uint8_t keypadPressed;
extern uint16_t keypadPressedIndex;
// The input is open (its field is inputFieldState[keypadField]).
extern uint8_t keypadInputOpen;
// Set while the keypad loads its keyboard page's touch list.
extern uint8_t keypadOpenRequest;
// The keypad whose input is open (the page's tables are the keyboard
// page's then), and its keyboard page's picture.
extern KeypadTouchSlot openKeypad;
extern FlashPictureEntry keypadPagePicture;

// The slot of a keypad record by its layout (foundation/common/records/
// keypad.h): the field moved by an open overlay page unless host-controlled.
KeypadTouchSlot keypadSlotOf(const uint8_t *record, TouchLoad load);

// One pass: with the input closed, the press on a field, the host trigger,
// the opening at the release; with it open, the keys.
void keypadTouchHandler();
// The typed text drawn over the keyboard page's picture in the keypad's
// font, colour and alignment; its width becomes the field's textWidth, and
// the cursor is drawn again at the next tick.
void keypadDrawInput();
// The typed text (its digits, one point, a leading minus) as the open
// keypad's value scaled by 10^decimalDigit: refused (1) outside the limits
// when they hold, else written at writeAddress by the data type, reported
// when the keypad reports (0).
uint8_t keypadParseNumber(const uint8_t *text, uint16_t length);
