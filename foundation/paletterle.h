#pragma once
// The palette run-length container of the three zip picture formats.
//
// Layout (little-endian): "VX", width u16, height u16, block count N u8,
// format byte u8 (3 RGB565, 4 keyed RGB565, 5 aRGB4444), total length u32;
// then N palette blocks of 516 bytes (data length u24, encoding u8 with 1 run
// pairs / 0 raw indices, 256 colours as the pixel's two stream bytes); then
// the blocks' data one after another. An odd total is followed by one pad
// byte; the header keeps the odd value. The emulator knows the container by
// its first two bytes alone.

#include <cstdint>

constexpr int paletteRleHeaderSize = 12;
constexpr int paletteBlockSize = 516;
constexpr int paletteBlockLimit = 255;
// A block's data length field has 24 bits.
constexpr uint32_t paletteBlockDataLimit = 0xFFFFFF;
// Room a container can need beyond the plain pixels (header and 255 blocks).
constexpr int paletteRleSpareBytes = paletteRleHeaderSize + paletteBlockLimit * paletteBlockSize;

struct PaletteBlock {
    // Pixel count while splitting; then data length (bits 0-23) and
    // encoding (bits 24-31).
    uint32_t length = 0;
    uint16_t palette[256] = {};
};

// Replaces the plain 16-bit stream in pictureBuffer (pictureBufferLength
// bytes, row padding included) by the container when it pays off: when
// 7/10 of the plain length is more than the blocks' data. A stream that needs
// more than 255 blocks, or a picture whose size does not fit the header,
// stays plain. A plain stream must not begin with the magic: such a stream is
// stored as a container whenever the split succeeds, otherwise the lowest
// blue bit of its first pixel is flipped.
void compressPaletteRle(int width, int height, uint8_t formatByte);
