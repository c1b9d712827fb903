/*
 * Builds the whole widget off screen in widgetLayer: first a backdrop, then the filled part of the
 * bar picture, then one copy to the screen. The layer is shared with other widgets, so the
 * backdrop has to be laid before the bar, or old pixels would show through the unfilled part. The
 * tests that refuse a widget come before the layer is touched.
 */
#include "emulator/runtime/progress.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/records.h"
#include "emulator/runtime/displayframe.h"
#include "emulator/runtime/icon.h"
#include "foundation/common/records/progress.h"

#include <algorithm>

namespace {

using P = ProgressLayout;

// A byte offset, compared with twice the word address: 0x70FE gives 0xE1FC and passes, 0x70FF
// gives 0xE1FE and is refused.
constexpr uint32_t lastValueOffset = 0xE1FD;
constexpr uint16_t noPicture = 0xFFFF;

// The picture's rectangle (sx, sy, w, h) into widgetLayer at (dx, dy), which
// may lie left of or above its origin: only the part inside is drawn.
void drawPartAt(const FlashPictureEntry &p, int sx, int sy, int w, int h, int dx, int dy)
{
    // What is cut from the target is skipped in the source too, since a negative position would
    // wrap when cast to uint16_t. With dx -5 and w 20, 15 columns from sx + 5 are drawn at 0. An
    // empty fill (w or h 0) ends at the next test.
    const int cutX = dx < 0 ? -dx : 0, cutY = dy < 0 ? -dy : 0;
    if (w <= cutX || h <= cutY) return;
    drawPicture(uint16_t(dx + cutX), uint16_t(dy + cutY), widgetLayer, uint16_t(sx + cutX), uint16_t(sy + cutY),
                p.width, p.address, uint16_t(w - cutX), uint16_t(h - cutY), p.format);
}

} // namespace

ProgressFieldValues progressFieldsOf(uint8_t useBlock, const uint8_t *record)
{
    const RecordFields f(record, useBlock);
    ProgressFieldValues b;
    b.writeAddr = f.get(P::writeAddr);
    b.barX = overlayShiftX(f.get(P::barX));
    b.barY = overlayShiftY(f.get(P::barY));
    b.barIcon = f.get(P::barIcon);
    b.direction = f.get(P::direction);
    b.maxValue = f.get(P::maxValue);
    b.minValue = f.get(P::minValue);
    b.x = overlayShiftX(f.get(P::x));
    b.y = overlayShiftY(f.get(P::y));
    b.background = f.get(P::background);
    return b;
}

int progressFilledSize(int16_t value, int16_t minValue, int16_t maxValue, int size)
{
    if (maxValue == minValue) return size;
    // With maxValue below minValue this yields minValue, so the bar is empty.
    const int v = std::max<int>(std::min(value, maxValue), minValue);
    // Widened because a range of up to 65535 times the size can pass 32 bits. Value 30 in 0 to 200
    // on 120 pixels fills 18.
    const int64_t filled = int64_t(v - minValue) * size / (int(maxValue) - minValue);
    return int(std::max<int64_t>(filled, 0));
}

void progressHandler(uint8_t useBlock, const uint8_t *record)
{
    const ProgressFieldValues b = progressFieldsOf(useBlock, record);
    if (2 * uint32_t(b.writeAddr) > lastValueOffset || b.barIcon == noPicture) return;
    const FlashPictureEntry bar = iconEntry(b.barIcon);
    if (!iconDrawable(bar)) return;

    const FlashPictureEntry background = b.background == noPicture ? FlashPictureEntry{} : iconEntry(b.background);
    int w = bar.width, h = bar.height, bx0 = 0, by0 = 0;
    if (iconDrawable(background)) {
        w = background.width;
        h = background.height;
        bx0 = int(b.barX) - b.x;
        by0 = int(b.barY) - b.y;
        composeBackgroundPicture(background, b.x, b.y);
    } else {
        restoreBackgroundRect(0, 0, b.x, b.y, bar.width, bar.height);
    }

    const int bw = bar.width, bh = bar.height;
    const int16_t value = int16_t(variableMemory.word(b.writeAddr));
    const bool across = b.direction <= 1;
    const int f = progressFilledSize(value, b.minValue, b.maxValue, across ? bw : bh);
    switch (b.direction) {
    case 0: drawPartAt(bar, 0, 0, f, bh, bx0, by0); break;
    // Growing from the far edge shifts source and target alike, so the picture stays in place and
    // is only uncovered: bw 100 and f 30 draw columns 70 to 99 at bx0 + 70.
    case 1: drawPartAt(bar, bw - f, 0, f, bh, bx0 + bw - f, by0); break;
    case 2: drawPartAt(bar, 0, 0, bw, f, bx0, by0); break;
    case 3: drawPartAt(bar, 0, bh - f, bw, f, bx0, by0 + bh - f); break;
    default: break;
    }
    copyRectToScreen(0, 0, widgetLayer, b.x, b.y, uint16_t(w), uint16_t(h));
}

void registerProgressKind(KindRegistry &r)
{
    r.display(DisplayKind(progressCode, "progress")
                  .word(P::writeAddr)
                  .remapped()
                  .redrawnOnChange(true)
                  .shownInSlideStrip()
                  .onSetup(progressHandler));
}
