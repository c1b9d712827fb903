// The input fields of the keypad and the keyboards and the text typed into
// them, back to program start with the engine.
#include "emulator/runtime/inputfields.h"

#include "emulator/engine/handlers.h"

std::array<InputFieldState, 3> inputFieldState;
std::array<uint8_t, inputTextCapacity> inputText{};
uint16_t inputLength = 0;
uint8_t inputIntegers = 0, inputDecimals = 0, inputPointTyped = 0, inputNegative = 0;

void clearTypedInput()
{
    resetState<inputText, inputLength, inputIntegers, inputDecimals, inputPointTyped, inputNegative>();
}

void registerInputFields(KindRegistry &r)
{
    r.state(StateRow("inputFields").onProgramStart([] {
        resetState<inputFieldState>();
        clearTypedInput();
    }));
}
