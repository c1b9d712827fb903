#pragma once
// Bitmaps of the built-in fixed font (printable ASCII 32..126) in the four
// sizes 12, 16, 24 and 32. A glyph of size s is s rows of s / 2 pixels,
// ((s / 2) + 7) / 8 bytes per row, leftmost pixel in bit 7; glyph c starts
// at (c - 32) x (glyph bytes).

#include <cstdint>

extern const uint8_t builtinFont12[95 * 12];
extern const uint8_t builtinFont16[95 * 16];
extern const uint8_t builtinFont24[95 * 48];
extern const uint8_t builtinFont32[95 * 64];
