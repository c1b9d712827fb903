#include "emulator/engine/ringsector.h"

#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "foundation/common/trigonometry.h"

#include <algorithm>

namespace {

// Columns x0..x1 and rows y0..y1 (inclusive) of a picture.
struct Region {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
};

Region cutToPicture(const FlashPictureEntry &p, Region r)
{
    r.x0 = std::max(r.x0, 0);
    r.y0 = std::max(r.y0, 0);
    r.x1 = std::min(r.x1, int(p.width) - 1);
    r.y1 = std::min(r.y1, int(p.height) - 1);
    return r;
}

// A block of the picture copied to the same place of widgetLayer.
void copyBlock(const FlashPictureEntry &p, Region r)
{
    r = cutToPicture(p, r);
    if (r.x0 > r.x1 || r.y0 > r.y1) return;
    drawPicture(uint16_t(r.x0), uint16_t(r.y0), widgetLayer, uint16_t(r.x0), uint16_t(r.y0), p.width, p.address,
                uint16_t(r.x1 - r.x0 + 1), uint16_t(r.y1 - r.y0 + 1), p.format);
}

// The pixels of the region on the swept side of the line from the centre
// (c, c) through b. That side is a half-plane, so the pixels of a row are
// one run, copied as one part: the same pixels as one part each.
void copySweptPixels(const FlashPictureEntry &p, int c, int bx, int by, Region r)
{
    r = cutToPicture(p, r);
    const int64_t dx = bx - c, dy = by - c;
    for (int y = r.y0; y <= r.y1; ++y) {
        int first = -1, last = -1;
        for (int x = r.x0; x <= r.x1; ++x) {
            if (dy * (x - c) < int64_t(y - c) * dx) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first >= 0) copyBlock(p, Region{first, y, last, y});
    }
}

} // namespace

void drawRingSector(const FlashPictureEntry &p, int angle)
{
    const int W = p.width, H = p.height;
    // An empty sweep shows nothing, the centre the sweep turns about included.
    if (W == 0 || H == 0 || angle <= 0 || angle > 360) return;
    if (angle == 360) {
        copyBlock(p, Region{0, 0, W - 1, H - 1});
        return;
    }
    const int c = W % 2 == 0 ? W / 2 - 1 : (W - 1) / 2;
    const int R = c + 1;
    // base + sign x tan(degrees) x R, truncated toward zero.
    auto edge = [R](float base, float sign, int degrees) { return int(base + sign * tanOfDegree(degrees) * float(R)); };
    const float r = float(R);
    const Region leftHalf{0, 0, W / 2 - 1, H - 1};
    const Region afterThreeQuarters{c + 1, 0, c + R, R - 1};
    const int a = angle;
    if (a <= 45) {
        copySweptPixels(p, c, edge(r, -1, a), 2 * R - 1, Region{0, c, R - 1, H - 1});
    } else if (a < 90) {
        copySweptPixels(p, c, 0, edge(r - 1, 1, 90 - a), Region{0, c, R - 1, H - 1});
    } else if (a == 90) {
        copyBlock(p, Region{0, c, R - 1, c + H / 2 - 1});
    } else if (a <= 180) {
        copyBlock(p, Region{0, c + 1, W / 2 - 1, c + H / 2});
        const Region quarter{0, 0, R - 1, R - 1};
        if (a <= 135) copySweptPixels(p, c, 0, edge(r, -1, a - 90), quarter);
        else copySweptPixels(p, c, edge(r, -1, 180 - a), 0, quarter);
    } else if (a < 270) {
        copyBlock(p, leftHalf);
        const Region quarter{c, 0, W - 1, R - 1};
        if (a <= 225) copySweptPixels(p, c, edge(r, 1, a - 180), 0, quarter);
        else copySweptPixels(p, c, 2 * R - 1, edge(r, -1, 270 - a), quarter);
    } else {
        copyBlock(p, leftHalf);
        copyBlock(p, afterThreeQuarters);
        const Region quarter{c + 1, c, W - 1, H - 1};
        if (a == 270) return;
        if (a <= 315) copySweptPixels(p, c, 2 * R - 1, edge(r, 1, a - 270), quarter);
        else copySweptPixels(p, c, edge(r, 1, 360 - a), 2 * R - 1, quarter);
    }
}
