#pragma once
// The input fields of the keypad, the English and the Chinese keyboard: the
// place, font and picture of the text being typed, which the kinds' handlers
// fill and the work thread's cursor blink draws at (each kind's row names
// its field and open flag, engine/handlers.h). Work thread only.

#include "emulator/engine/touchframe.h"

#include <array>

enum InputField { keypadField = 0, enkeyBField = 1, cnkeyBField = 2 };
extern std::array<InputFieldState, 3> inputFieldState; // by InputField
