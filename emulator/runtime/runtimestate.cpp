/*
 * Holds the shared runtimeState and resets it to its initial values.
 */
#include "emulator/runtime/runtimestate.h"

RuntimeState runtimeState;

void resetRuntimeState()
{
    runtimeState = RuntimeState{};
}
