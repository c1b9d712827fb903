/*
 * Holds the shared runtime state and resets it by assigning a fresh one.
 */
#include "emulator/engine/runtimestate.h"

RuntimeState runtimeState;

void resetRuntimeState()
{
    runtimeState = RuntimeState{};
}
