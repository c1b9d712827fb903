#include "emulator/runtime/kinds.h"

#include "emulator/engine/handlers.h"

// Each function is defined in its kind's unit.
void registerLabelKind(KindRegistry &r);
void registerNumberKind(KindRegistry &r);
void registerPngNumberKind(KindRegistry &r);
void registerTextrollKind(KindRegistry &r);
void registerQrcodeKind(KindRegistry &r);
void registerAutoVarKind(KindRegistry &r);
void registerButtonKind(KindRegistry &r);
void registerKeypadKind(KindRegistry &r);
void registerKbkeyKind(KindRegistry &r);
void registerEnkeyBKind(KindRegistry &r);
void registerCnkeyBKind(KindRegistry &r);
void registerBatVarKind(KindRegistry &r);
void registerSlmenuKind(KindRegistry &r);
void registerIconKind(KindRegistry &r);
void registerBitIconKind(KindRegistry &r);
void registerGifKind(KindRegistry &r);
void registerNeedleKind(KindRegistry &r);
void registerProgressKind(KindRegistry &r);
void registerRProgressKind(KindRegistry &r);
void registerClockKind(KindRegistry &r);
void registerRTCKind(KindRegistry &r);
void registerUitimerKind(KindRegistry &r);
void registerSliderKind(KindRegistry &r);
void registerRtouchKind(KindRegistry &r);
void registerVarAdjKind(KindRegistry &r);
void registerPopboxKind(KindRegistry &r);
void registerPageGesture(KindRegistry &r);

namespace {

// A kind without a unit yet has no line here; its records are stepped over.
void (*const registrations[])(KindRegistry &) = {
    registerLabelKind,   registerNumberKind,  registerPngNumberKind, registerTextrollKind,  registerQrcodeKind,
    registerAutoVarKind, registerButtonKind,  registerKeypadKind,    registerKbkeyKind,     registerEnkeyBKind,
    registerCnkeyBKind,  registerBatVarKind,  registerSlmenuKind,    registerIconKind,      registerBitIconKind,
    registerGifKind,     registerNeedleKind,  registerProgressKind,  registerRProgressKind, registerClockKind,
    registerRTCKind,     registerUitimerKind, registerSliderKind,    registerRtouchKind,    registerVarAdjKind,
    registerPopboxKind,  registerPageGesture,
};

} // namespace

void registerRuntimeKinds(KindRegistry &registry)
{
    for (auto registerKind : registrations) registerKind(registry);
}
