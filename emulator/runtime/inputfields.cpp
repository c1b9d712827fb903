// The input fields of the keypad and the keyboards, back to program start
// with the engine.
#include "emulator/runtime/inputfields.h"

#include "emulator/engine/handlers.h"

std::array<InputFieldState, 3> inputFieldState;

void registerInputFields(KindRegistry &r)
{
    r.state(StateRow("inputFields").onProgramStart(resetState<inputFieldState>));
}
