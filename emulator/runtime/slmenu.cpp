// The slide menu (touch code 0x8006): the decoder of its record into the
// slmenu table, the menu's place by its variable, its drawing and its drag.
#include "emulator/runtime/slmenu.h"

#include "emulator/engine/clock.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/snapshots.h"
#include "emulator/engine/touchframe.h"
#include "emulator/runtime/displayframe.h"
#include "emulator/runtime/icon.h"
#include "foundation/common/records/slmenu.h"

#include <algorithm>

std::array<SlmenuTouchSlot, slmenuCapacity> slmenuTouchSlots;
uint8_t slmenuTouchCount = 0;
uint8_t slmenuHeld = 0;
uint8_t slmenuHeldIndex = 0;
uint8_t slmenuDragging = 0;
uint16_t slmenuStripWidth = 0, slmenuStripHeight = 0;
uint8_t dayReduce = 0;
SlmenuDrawing slmenuDrawing;

namespace {

using M = SlmenuLayout;

// The Day variable 0x7004 in its stored form.
constexpr uint16_t dayVariable = 0x0204;

struct MenuGeometry {
    bool horizontal = false;
    int window = 0; // W
    int band = 0;   // L
    int head = 0;   // L1
    int strip = 0;  // S
    int across = 0; // the strip's other side
};

MenuGeometry geometryOf(const SlmenuTouchSlot &s)
{
    MenuGeometry g;
    g.horizontal = s.direction & M::horizontalBit;
    g.window = g.horizontal ? int(s.x2) - int(s.x1) : int(s.y2) - int(s.y1);
    g.head = s.firstMargin;
    g.band = g.window - g.head - int(s.secondMargin);
    g.strip = g.horizontal ? slmenuStripWidth : slmenuStripHeight;
    g.across = g.horizontal ? slmenuStripHeight : slmenuStripWidth;
    return g;
}

// A step, a band and a strip to divide by: a menu the finger can drag.
bool usable(const SlmenuTouchSlot &s, const MenuGeometry &g)
{
    return s.step != 0 && g.band > 0 && g.strip > 0;
}

// A strip to show: the window is drawn, dragged or not.
bool drawable(const MenuGeometry &g)
{
    return g.strip > 0 && g.across > 0;
}

int floorMod(int value, int period)
{
    const int m = value % period;
    return m < 0 ? m + period : m;
}

// Window positions [from, to) from strip positions start on (mod S), in
// pieces where the strip ends; nothing past the picture's own sides.
void drawBand(const FlashPictureEntry &p, const MenuGeometry &g, int from, int to, int start)
{
    const int along = g.horizontal ? p.width : p.height;
    const int across = std::min(g.across, g.horizontal ? int(p.height) : int(p.width));
    int position = floorMod(start, g.strip);
    for (int r = from; r < to;) {
        const int n = std::min(to - r, g.strip - position);
        const int drawn = std::min(n, along - position);
        if (drawn > 0 && across > 0) {
            if (g.horizontal)
                drawPicture(uint16_t(r), 0, widgetLayer, uint16_t(position), 0, p.width, p.address, uint16_t(drawn),
                            uint16_t(across), p.format);
            else
                drawPicture(0, uint16_t(r), widgetLayer, 0, uint16_t(position), p.width, p.address, uint16_t(across),
                            uint16_t(drawn), p.format);
        }
        r += n;
        position = 0;
    }
}

// The variable kept inside the limits and the menu's offset by it.
void placeMenu(SlmenuTouchSlot &s)
{
    const uint16_t value = variableMemory.word(s.writeAddress);
    // A step of 0 has no position to divide out, nor has a band of no
    // length an item's place: the menu stands at its start.
    const int band = geometryOf(s).band;
    auto steps = [&s, band](uint16_t v) -> uint32_t {
        return s.step && band > 0 ? uint16_t(v - s.minimum) / s.step : 0;
    };
    const uint32_t span = uint32_t(std::max(band, 0));
    if (value > s.maximum) {
        variableMemory.setWord(s.writeAddress, s.maximum);
        s.offset = uint16_t(steps(s.maximum) * span);
    } else if (value > s.minimum) {
        s.offset = uint16_t(steps(value) * span);
    } else {
        variableMemory.setWord(s.writeAddress, s.minimum);
        s.offset = 0;
    }
}

void drawMenu(uint16_t i)
{
    if (slmenuDrawing.initGeometry) slmenuDrawing.initGeometry(i);
    if (slmenuDrawing.draw) slmenuDrawing.draw(i);
}

void slmenuLoad(const uint8_t *record, TouchLoad)
{
    const int i = appendTouchSlot(slmenuTouchSlots, slmenuTouchCount, slmenuSlotOf(record));
    if (i < 0) return;
    placeMenu(slmenuTouchSlots[size_t(i)]);
    drawMenu(uint16_t(i));
}

// A menu whose variable changed is drawn again unless the finger holds it.
void refreshMenus(const RefreshPass &)
{
    for (uint16_t i = 0; i < slmenuTouchCount; ++i) {
        const bool held = slmenuHeld == 1 && slmenuHeldIndex == i;
        if (wordChanged(slmenuTouchSlots[i].writeAddress) && !held) drawMenu(i);
    }
}

void snapshotMenus(const RefreshPass &)
{
    for (uint16_t i = 0; i < slmenuTouchCount; ++i) snapshotWord(slmenuTouchSlots[i].writeAddress);
}

// The Day menu's month (0x7003) and year (0x7002 + 2000): the strip's
// length past the month's last day, and dayReduce by the month.
int dayExtra(const SlmenuTouchSlot &s, int band)
{
    const uint8_t month = uint8_t(readSystemVariable(0x7003));
    const uint16_t year = uint16_t(2000 + uint8_t(readSystemVariable(0x7002)));
    if (month < 1 || month > 12) return 0;
    const int days = int(monthLength(year, month));
    // The days short of 31.
    dayReduce = uint8_t(31 - days);
    return s.maximum > days ? band * (s.maximum - days) : 0;
}

// The first usable menu under the finger while the touch lock is free.
void takeMenu()
{
    const EngineState &e = engineState;
    if (!touchLockFree()) return;
    for (uint16_t i = 0; i < slmenuTouchCount; ++i) {
        const SlmenuTouchSlot &s = slmenuTouchSlots[i];
        if (!touchInside(e.touchX, e.touchY, s.x1, s.y1, s.x2, s.y2)) continue;
        slmenuInitGeometry(i);
        if (!usable(s, geometryOf(s))) continue;
        engineState.dragLastX = e.touchX;
        engineState.dragLastY = e.touchY;
        slmenuDragging = 1;
        slmenuHeld = 1;
        slmenuHeldIndex = uint8_t(i);
        takeTouchLock();
        dayReduce = 0;
        return;
    }
}

// The held menu follows the finger.
void dragMenu()
{
    EngineState &e = engineState;
    SlmenuTouchSlot &s = slmenuTouchSlots[slmenuHeldIndex];
    const MenuGeometry g = geometryOf(s);
    if (!usable(s, g)) return;
    const int delta = g.horizontal ? int(e.dragLastX) - int(e.touchX) : int(e.dragLastY) - int(e.touchY);
    const int extra = !g.horizontal && s.writeAddress == dayVariable ? dayExtra(s, g.band) : 0;
    const int period = g.strip - extra;
    if (period <= 0) return;
    int offset = int(s.offset) + delta;
    if (s.direction & M::stopsBit) {
        offset = std::clamp(offset, 0, std::max(0, period - g.band));
    } else if (offset < 0) {
        offset = floorMod(offset, period);
    } else if (offset > period) {
        offset = (offset - 1) % period + 1;
    }
    s.offset = uint16_t(offset);
    if (delta == 0) return;
    slmenuDraw(slmenuHeldIndex);
    if (g.horizontal) e.dragLastX = e.touchX;
    else e.dragLastY = e.touchY;
}

// The nearest item: its value written, reported and shown.
void releaseMenu()
{
    const uint16_t i = slmenuHeldIndex;
    SlmenuTouchSlot &s = slmenuTouchSlots[i];
    slmenuDragging = 0;
    const MenuGeometry g = geometryOf(s);
    const int band = std::max(g.band, 1);
    int index = s.offset / band;
    if (s.offset % band > band / 2) ++index;
    uint32_t value = uint32_t(index) * s.step + s.minimum;
    s.offset = uint16_t(std::min(index * band, 0xFFFF));
    if (int64_t(value) > int64_t(s.maximum) - dayReduce) value = s.minimum;
    const uint16_t address = s.writeAddress;
    variableMemory.setWord(address, uint16_t(value));
    if (reportsToHost(s.code)) reportVariableWord(address, uint16_t(value));
    slmenuDraw(i);
    afterTouchWrite(address);
    slmenuHeld = 0;
    runtimeState.touchLock = 0;
}

} // namespace

SlmenuTouchSlot slmenuSlotOf(const uint8_t *record)
{
    const RecordFields f(record);
    SlmenuTouchSlot s;
    fillTouchHead(s, f);
    s.writeAddress = remappedAddress(f.get(M::writeAddr));
    s.x1 = overlayShiftX(f.get(M::x1));
    s.y1 = overlayShiftY(f.get(M::y1));
    s.x2 = overlayShiftX(f.get(M::x2));
    s.y2 = overlayShiftY(f.get(M::y2));
    s.firstMargin = f.get(M::L1);
    s.secondMargin = f.get(M::L2);
    s.direction = f.get(M::direction);
    s.foregroundIcon = f.get(M::foreground);
    s.backgroundIcon = f.get(M::background);
    s.maximum = f.get(M::maxValue);
    s.minimum = f.get(M::minValue);
    s.step = f.get(M::adjStep);
    return s;
}

void slmenuInitGeometry(uint16_t index)
{
    if (index >= slmenuTouchCount) return;
    SlmenuTouchSlot &s = slmenuTouchSlots[index];
    s.foregroundFormat = iconEntry(s.foregroundIcon).format;
    const FlashPictureEntry back = iconEntry(s.backgroundIcon);
    const bool present = iconDrawable(back);
    slmenuStripWidth = present ? back.width : 0;
    slmenuStripHeight = present ? back.height : 0;
}

void slmenuDraw(uint16_t index)
{
    if (index >= slmenuTouchCount) return;
    SlmenuTouchSlot &s = slmenuTouchSlots[index];
    const MenuGeometry g = geometryOf(s);
    if (!drawable(g)) return;
    if (s.offset > g.strip) s.offset = uint16_t(g.strip);
    const FlashPictureEntry back = iconEntry(s.backgroundIcon);
    FlashPictureEntry front = iconEntry(s.foregroundIcon);
    if (!iconDrawable(front)) front = back;
    const uint16_t w = uint16_t(g.horizontal ? g.window : g.across);
    const uint16_t h = uint16_t(g.horizontal ? g.across : g.window);
    // Under every strip the page: what a translucent one leaves, and what
    // the pieces do not cover, is the page's.
    restoreBackgroundRect(0, 0, s.x1, s.y1, w, h);
    const int start = int(s.offset) - g.head;
    const int bandEnd = g.head + g.band;
    drawBand(back, g, 0, g.head, start);
    drawBand(front, g, g.head, bandEnd, start + g.head);
    drawBand(back, g, bandEnd, g.window, start + bandEnd);
    copyRectToScreen(0, 0, widgetLayer, s.x1, s.y1, w, h);
}

void slmenuTouchHandler()
{
    // A page opening ends the hold (and with it the drag).
    if (!slmenuHeld || slmenuHeldIndex >= slmenuTouchCount) {
        slmenuHeld = 0;
        slmenuDragging = 0;
    }
    if (engineState.touchDown == 1) {
        if (!slmenuHeld) takeMenu();
        if (slmenuHeld) dragMenu();
        return;
    }
    if (slmenuHeld) releaseMenu();
}

void registerSlmenuKind(KindRegistry &r)
{
    slmenuDrawing = SlmenuDrawing{slmenuInitGeometry, slmenuDraw};
    r.touch(TouchKind(slmenuTouchCode, "slmenu")
                .onLoad(slmenuLoad)
                .loadedForSlideStrip()
                .onClearTable(resetState<slmenuTouchCount>)
                .onPageOpen(resetStateAtOpening<slmenuHeld>)
                .onSlideCancel(resetState<slmenuHeld>)
                .onProgramStart(resetState<slmenuTouchSlots, slmenuTouchCount, slmenuHeld, slmenuHeldIndex,
                                           slmenuDragging, slmenuStripWidth, slmenuStripHeight, dayReduce>)
                .onRefresh(refreshMenus)
                .snapshots(snapshotMenus)
                .loopStep("slmenuTouchHandler", nullptr, slmenuTouchHandler));
}
