#pragma once
// The video (display code 34): its record gives the video's window, its loop
// mode and the video control words 0x7012..0x7027, and asks the window to
// play the file of its number through the engine's media hand-over (the
// video fields of EngineState, which the video words also set). Work thread
// only.

#include <cstdint>

void videoPageEntry(uint8_t useBlock, const uint8_t *record);
