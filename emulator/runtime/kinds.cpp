/*
 * Passes one registry through the register function of each kind in turn, so that a single call
 * fills it. The functions are declared here by hand instead of through the kinds' own headers,
 * which keeps this unit dependent on handlers.h alone. The price is that the compiler cannot
 * compare a declaration with its definition: a wrong name or parameter shows up only at link time.
 */
#include "emulator/runtime/kinds.h"

#include "emulator/engine/handlers.h"

// Each function is defined in its kind's unit: a kind is its unit and its
// two lines here. A kind without a unit yet has no line; its records are
// stepped over.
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
void registerWavKind(KindRegistry &r);
void registerCameraKind(KindRegistry &r);
void registerVideoKind(KindRegistry &r);
void registerEncoderKind(KindRegistry &r);
void registerCurveKind(KindRegistry &r);
// Registers no kind of its own name but follows the same signature, so it can stand in the same
// list.
void registerInputFields(KindRegistry &r);

// The calls run in the order written, and a function declared above but not called here links
// without complaint while its kind stays unregistered. Input fields come last, after kinds such as
// the keypad that name their field through opensInputField.
void registerRuntimeKinds(KindRegistry &r)
{
    registerLabelKind(r);
    registerNumberKind(r);
    registerPngNumberKind(r);
    registerTextrollKind(r);
    registerQrcodeKind(r);
    registerAutoVarKind(r);
    registerButtonKind(r);
    registerKeypadKind(r);
    registerKbkeyKind(r);
    registerEnkeyBKind(r);
    registerCnkeyBKind(r);
    registerBatVarKind(r);
    registerSlmenuKind(r);
    registerIconKind(r);
    registerBitIconKind(r);
    registerGifKind(r);
    registerNeedleKind(r);
    registerProgressKind(r);
    registerRProgressKind(r);
    registerClockKind(r);
    registerRTCKind(r);
    registerUitimerKind(r);
    registerSliderKind(r);
    registerRtouchKind(r);
    registerVarAdjKind(r);
    registerPopboxKind(r);
    registerPageGesture(r);
    registerWavKind(r);
    registerCameraKind(r);
    registerVideoKind(r);
    registerEncoderKind(r);
    registerCurveKind(r);
    registerInputFields(r);
}
