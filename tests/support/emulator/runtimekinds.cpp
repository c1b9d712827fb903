// Compiled into every test program that runs the engine: the runtime's kinds
// handed over as the emulator's entry hands them, once the application
// object stands.
#include "emulator/engine/handlers.h"
#include "emulator/runtime/kinds.h"

#include <QCoreApplication>

namespace {

void handOverRuntimeKinds()
{
    useKindList(registerRuntimeKinds);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(handOverRuntimeKinds)
