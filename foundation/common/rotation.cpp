/*
 * Turns rectangles, points and vectors with plain arithmetic and no shared state. The two screen
 * functions compute in int and narrow to 16 bits on assignment; rotateVector takes whole degrees
 * instead of a rotation code and leans on the sine and cosine tables.
 */
#include "foundation/common/rotation.h"

#include "foundation/common/trigonometry.h"

ScreenRect rotateRect(ScreenRect rect, uint16_t width, uint16_t height, int rotation)
{
    // int arithmetic, then the 16-bit wrap the record fields have.
    const int W = width, H = height;
    const int x = rect.x, y = rect.y, w = rect.w, h = rect.h;
    ScreenRect r = rect;
    switch (rotation) {
    case 1:
        // The bottom edge becomes the left one, so the height is subtracted too: with W 800, (10,
        // 20, 100, 50) becomes (730, 10, 50, 100).
        r.x = uint16_t(W - y - h);
        r.y = uint16_t(x);
        r.w = uint16_t(h);
        r.h = uint16_t(w);
        break;
    case 2:
        r.x = uint16_t(W - x - w);
        r.y = uint16_t(H - y - h);
        break;
    case 3:
        r.x = uint16_t(y);
        r.y = uint16_t(H - x - w);
        r.w = uint16_t(h);
        r.h = uint16_t(w);
        break;
    default: break;
    }
    return r;
}

ScreenPoint rotatePointForScreen(ScreenPoint point, uint16_t width, uint16_t height, int rotation)
{
    const int W = width, H = height;
    const int x = point.x, y = point.y;
    ScreenPoint p = point;
    switch (rotation) {
    case 1:
        p.x = uint16_t(W - y);
        p.y = uint16_t(x);
        break;
    case 2:
        p.x = uint16_t(W - x);
        p.y = uint16_t(H - y);
        break;
    case 3:
        p.x = uint16_t(y);
        p.y = uint16_t(H - x);
        break;
    default: break;
    }
    return p;
}

std::pair<float, float> rotateVector(int angle, int length)
{
    const int r = angle % 360; // keeps the sign of the angle
    const float l = float(length);
    switch (r) {
    case 0: return {0.0f, l};
    case 90: return {l, 0.0f};
    case 180: return {0.0f, -l};
    case 270: return {-l, 0.0f};
    // Negative quarter turns match no case: -90 goes through the tables, which also give -length
    // for the first part.
    default: break;
    }
    return {float(double(length) * double(sinOfDegree(r))), float(double(length) * double(cosOfDegree(r)))};
}
