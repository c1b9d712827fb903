#pragma once
// The camera (display code 32): its record gives the camera's window and its
// control variable; every pass the control word opens or closes the camera
// through the engine's media hand-over (cameraOpenRequest,
// cameraCloseRequest and the window's fields in EngineState). Work thread
// only.

#include <cstdint>

struct CameraFieldValues {
    uint16_t writeAddr = 0; // the control variable
    uint16_t x = 0, y = 0, width = 0, height = 0;
    uint8_t direction = 0; // 0 upright, 2 turned by 180 degrees, 4 mirrored
    uint8_t system = 0, channel = 0, contrast = 0, bright = 0, saturation = 0, hue = 0, blueMode = 0;
};
// The record's fields (its parameterAddr is never consulted).
CameraFieldValues cameraFieldsOf(const uint8_t *record);

// The page holds a camera widget; its control variable, the value last read
// there, and whether the camera is on.
extern uint8_t cameraPresent;
extern uint16_t cameraControlAddress;
extern uint16_t cameraControlValue;
extern uint8_t cameraOn;
// Set by a page switch that leaves a camera page; the next camera record
// takes its control value over. Cleared only when an image is loaded.
extern uint8_t cameraReentered;

void cameraPageEntry(uint8_t useBlock, const uint8_t *record);
// The control word: not 0 asks to open the camera, 0 to close it, each once.
void cameraService();
