#pragma once
// The input fields of the keypad, the English and the Chinese keyboard: the
// place, font and picture of the text being typed, which the kinds' handlers
// fill and the work thread's cursor blink draws at (each kind's row names
// its field and open flag, engine/handlers.h), and the typed text itself,
// which they share (one input is open at a time). Work thread only.

#include "emulator/engine/touchframe.h"

#include <array>
#include <cstdint>

enum InputField { keypadField = 0, enkeyBField = 1, cnkeyBField = 2 };
extern std::array<InputFieldState, 3> inputFieldState; // by InputField

// The typed text: inputLength bytes, zeros after them; the last byte always
// stays 0, so at most inputTextCapacity - 1 characters are typed.
constexpr int inputTextCapacity = 300;
extern std::array<uint8_t, inputTextCapacity> inputText;
extern uint16_t inputLength;
// The keypad's count of integer and decimal digits typed, its point and its
// minus sign.
extern uint8_t inputIntegers, inputDecimals, inputPointTyped, inputNegative;

// The typed text and its counts back to an empty input.
void clearTypedInput();
