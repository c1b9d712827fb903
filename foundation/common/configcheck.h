#pragma once
// The keyed check of the flash image's 256-byte configuration block, shared
// by the editor that writes it and the emulator that verifies it.
//
// The check is the system CRC-32 over block bytes 0..243 taken while bytes
// 236..239 hold the supplier key and 240..243 configCheckConstant (both
// little-endian). The writer then stores the CRC at 240 and its complement
// at 236; bytes 244..255 are the image trailer and never enter the check.

#include <cstdint>

constexpr int configBlockSize = 256;
// The largest screen side a chip of the list drives: the emulator cuts a
// block's screen to it, and no picture the editor composes for a screen
// outgrows it.
constexpr uint16_t largestPanelSide = 2048;
// The chip positions of the list that block byte 6 names (its low nibble in
// the image): 0 .. chipPositionCount - 1.
constexpr int chipPositionCount = 13;
// The one chip position whose module shows a camera (VX-950), and the one
// that plays video and music files (VX-970).
constexpr int cameraChipPosition = 4;
constexpr int mediaFileChipPosition = 5;
constexpr int configCheckComplementOffset = 236;
constexpr int configCheckOffset = 240;
constexpr int configTrailerOffset = 244;

// block must hold at least configTrailerOffset bytes; it is not changed.
uint32_t configBlockChecksum(const uint8_t *block, uint32_t key);
