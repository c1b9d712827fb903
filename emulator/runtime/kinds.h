#pragma once
// The emulator's widget kinds in one list. Each kind's unit
// (emulator/runtime/<kind>.cpp) has a register function that puts the kind's
// rows and hooks into the engine's tables (engine/handlers.h). The program
// that starts the engine hands this list over (useKindList), and the engine
// calls it whenever it builds its tables; the engine includes nothing of the
// runtime.

class KindRegistry;

void registerRuntimeKinds(KindRegistry &registry);
