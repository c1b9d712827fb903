#pragma once
// Carries design coordinates to the coordinates of a panel mounted turned by
// a quarter, half or three-quarter turn. Rotation code 1 turns the design a
// quarter turn clockwise: design point (x, y) lands on panel point (W - y, x).
// Any code other than 1, 2 and 3 leaves coordinates alone. Results are
// 16-bit: a coordinate that would fall below 0 wraps, as the module reads it.

#include <cstdint>
#include <utility>

struct ScreenRect {
    uint16_t x = 0;
    uint16_t y = 0;
    uint16_t w = 0;
    uint16_t h = 0;
};
inline bool operator==(const ScreenRect &a, const ScreenRect &b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
inline bool operator!=(const ScreenRect &a, const ScreenRect &b)
{
    return !(a == b);
}

struct ScreenPoint {
    uint16_t x = 0;
    uint16_t y = 0;
};
inline bool operator==(const ScreenPoint &a, const ScreenPoint &b)
{
    return a.x == b.x && a.y == b.y;
}
inline bool operator!=(const ScreenPoint &a, const ScreenPoint &b)
{
    return !(a == b);
}

// The rectangle with the panel's own width and height W, H.
ScreenRect rotateRect(ScreenRect rect, uint16_t width, uint16_t height, int rotation);

// A point is mapped with the size itself, not the size minus one: with code 2
// the point (0, 0) becomes (W, H).
ScreenPoint rotatePointForScreen(ScreenPoint point, uint16_t width, uint16_t height, int rotation);

// (length × sin angle, length × cos angle) from the whole-degree tables; the
// four quarter angles are exact.
std::pair<float, float> rotateVector(int angle, int length);
