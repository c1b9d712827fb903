#pragma once
// Process-wide state of the flash image build.

#include <cstdint>

// Panel size of the page whose records are being written (its own width and
// height, exchanged for rotations 1 and 3).
extern uint16_t rotatePanelWidth;
extern uint16_t rotatePanelHeight;

// In fixed-start material mode the block-aligned start of the Font region;
// the build fills with 0xFF up to it before the fonts. 0 otherwise.
extern int32_t fontRegionStart;
