// The camera (display code 32): the decoder of its record at page entry, its
// control service and its state.
#include "emulator/runtime/camera.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/records.h"
#include "emulator/engine/workthread.h"
#include "emulator/runtime/displayframe.h"
#include "foundation/common/records/camera.h"

uint8_t cameraPresent = 0;
uint16_t cameraControlAddress = 0;
uint16_t cameraControlValue = 0;
uint8_t cameraOn = 0;
uint8_t cameraReentered = 0;

namespace {

// A switch closes the camera unless it is being opened, and leaves the page's
// camera behind.
void resetAtOpening(PageOpening opening)
{
    // Openings of another sort leave the camera and its state as they are.
    if (opening != PageOpening::Switch) return;
    EngineState &e = engineState;
    if (e.cameraOpenRequest == 0) raiseMediaRequest(MediaRequest::CameraClose);
    // Has to be tested before cameraPresent is cleared, or the page left behind would never count
    // as one with a camera.
    if (cameraPresent == 1) cameraReentered = 1;
    cameraPresent = 0;
}

} // namespace

CameraFieldValues cameraFieldsOf(const uint8_t *record)
{
    using C = CameraLayout;
    CameraFieldValues c;
    c.writeAddr = readField(record, C::writeAddr);
    const WidgetWindow w = windowOf<C>(record);
    c.x = w.x;
    c.y = w.y;
    c.width = w.width;
    c.height = w.height;
    c.direction = readField(record, C::direction);
    c.system = readField(record, C::system);
    c.channel = readField(record, C::channel);
    c.contrast = readField(record, C::contrast);
    c.bright = readField(record, C::bright);
    c.saturation = readField(record, C::saturation);
    c.hue = readField(record, C::hue);
    c.blueMode = readField(record, C::blueMode);
    return c;
}

void cameraPageEntry(uint8_t, const uint8_t *record)
{
    EngineState &e = engineState;
    const CameraFieldValues c = cameraFieldsOf(record);
    cameraControlAddress = c.writeAddr;
    // Once a camera page has been left, the value the service last saw is put back into the
    // control variable. Leaving with 1 writes 1 here even if the variable became 0 meanwhile; a
    // last value such as 5 writes nothing.
    if (cameraReentered == 1) {
        if (cameraControlValue == 1) variableMemory.setWord(cameraControlAddress, 1);
        else if (cameraControlValue == 0) variableMemory.setWord(cameraControlAddress, 0);
    }
    cameraPresent = 1;
    // Marks the camera as closed, so the next service pass raises an open request if the control
    // variable is not 0.
    cameraOn = 0;
    e.cameraX = c.x;
    e.cameraY = c.y;
    e.cameraWidth = c.width;
    e.cameraHeight = c.height;
    e.cameraDirection = c.direction;
}

// Turns the level of the control variable into one request per change, with cameraOn as the
// memory. The values 0, 1, 7, 0 give nothing, open, nothing, close, since any value but 0 means
// on.
void cameraService()
{
    if (cameraPresent != 1) return;
    const uint16_t v = variableMemory.word(cameraControlAddress);
    // Remembered even when nothing changes, because cameraPageEntry restores from it.
    cameraControlValue = v;
    if (v != 0 && cameraOn != 1) {
        raiseMediaRequest(MediaRequest::CameraOpen);
        cameraOn = 1;
    } else if (v == 0 && cameraOn != 0) {
        raiseMediaRequest(MediaRequest::CameraClose);
        cameraOn = 0;
    }
}

void registerCameraKind(KindRegistry &r)
{
    r.display(DisplayKind(cameraCode, "camera")
                  .onPageEntry(cameraPageEntry)
                  .onMediaStep(cameraService)
                  .onPageOpen(resetAtOpening)
                  .onProgramStart(
                      resetState<cameraPresent, cameraControlAddress, cameraControlValue, cameraOn, cameraReentered>));
}
