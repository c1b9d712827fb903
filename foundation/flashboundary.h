#pragma once
// Chip position 3 cannot read across flash address 0x7D80000: its GIF,
// picture and icon regions, and the GIF frames encoded for it, never put a
// table or a picture across that address.

#include <cstdint>

constexpr uint32_t chip3FlashBoundary = 0x7D80000;

struct BoundaryPlace {
    uint64_t start = 0;  // where the piece goes
    uint64_t filler = 0; // 0xFF bytes before it, from the address it was due at
};

// A piece of size bytes due at address moves to the boundary, 0xFF filling
// the gap, only when address < boundary < address + size: a piece that ends
// exactly at the boundary, or starts at or above it, stays.
constexpr BoundaryPlace placeOffBoundary(uint64_t address, uint64_t size)
{
    if (address < chip3FlashBoundary && address + size > chip3FlashBoundary)
        return {chip3FlashBoundary, chip3FlashBoundary - address};
    return {address, 0};
}
