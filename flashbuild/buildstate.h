#pragma once
// Process-wide state of the flash image build.

#include <cstdint>

// Panel size of the page whose records are being written (its own width and
// height, exchanged for rotations 1 and 3).
extern uint16_t rotatePanelWidth;
extern uint16_t rotatePanelHeight;
