#pragma once
// The emulator's widget kinds in one list. Each kind's unit
// (emulator/runtime/<kind>.cpp) has a register function that puts the kind's
// rows and hooks into the engine's tables (engine/handlers.h); the engine
// calls registerRuntimeKinds() whenever it builds them, and includes nothing
// else of the runtime.

class KindRegistry;

void registerRuntimeKinds(KindRegistry &registry);
