#include "emulator/runtime/icon.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/records.h"
#include "emulator/engine/vicerecords.h"
#include "emulator/runtime/displayframe.h"
#include "emulator/runtime/runtimestate.h"
#include "foundation/common/binio.h"

namespace {

constexpr uint16_t noKey = 0xFFFF;
constexpr uint16_t lastIconNumber = 9999;

bool drawable(const FlashPictureEntry &p)
{
    return p.value != 0 && p.format != 0xFF;
}

void keyed(const FlashPictureEntry &p, uint8_t source, uint16_t x, uint16_t y, QImage &target)
{
    drawPictureKeyed(p.width, p.address, p.value, p.format, source, x, y, p.width, p.height, target);
}

// The page background and the vice widgets of key in place of an icon.
void backgroundWithVice(const FlashPictureEntry &p, uint16_t x, uint16_t y, uint16_t key)
{
    restoreBackgroundRect(0, 0, x, y, p.width, p.height);
    redrawViceWidgets(engineState.currentPage, key, x, y, p.width, p.height);
    copyRectToScreen(0, 0, widgetLayer, x, y, p.width, p.height);
}

// A picture into widgetLayer at a position that may lie left of or above
// its origin: only the part inside is drawn.
void drawAtSigned(const FlashPictureEntry &p, int x, int y)
{
    const int sx = x < 0 ? -x : 0, sy = y < 0 ? -y : 0;
    if (sx >= p.width || sy >= p.height) return;
    drawPicture(uint16_t(x + sx), uint16_t(y + sy), widgetLayer, uint16_t(sx), uint16_t(sy), p.width, p.address,
                uint16_t(p.width - sx), uint16_t(p.height - sy), p.format);
}

struct IconFields {
    uint8_t overlap = 0;
    uint16_t address = 0;
    uint16_t x = 0, y = 0;
    uint16_t firstIcon = 0, minimum = 0, maximum = 0;
    uint16_t key = noKey;
};

IconFields readIcon(uint8_t useBlock, const uint8_t *record, bool vice)
{
    const RecordFields f(record, useBlock);
    IconFields i;
    i.overlap = f.u8(4) >> 7;
    i.address = f.u16(5);
    remapSystemVariable(&i.address);
    i.x = overlayShiftX(f.u16(7));
    i.y = overlayShiftY(f.u16(9));
    i.firstIcon = f.u16(11);
    i.minimum = f.u16(15);
    i.maximum = f.u16(17);
    if (!vice) i.key = getLE16(record + 19);
    return i;
}

struct BitIconFields {
    uint8_t overlap = 0;
    uint16_t icon = 0;
    uint16_t x = 0, y = 0;
    uint16_t key = noKey;
};

BitIconFields readBitIcon(uint8_t useBlock, const uint8_t *record, bool vice)
{
    const RecordFields f(record, useBlock);
    BitIconFields b;
    b.overlap = f.u8(4) >> 7;
    uint16_t address = f.u16(5);
    remapSystemVariable(&address);
    b.x = overlayShiftX(f.u16(7));
    b.y = overlayShiftY(f.u16(9));
    const uint32_t bit = f.u8(11) % 32;
    const bool on = ((uint32_t(variableMemory.word(address)) >> bit) & 1) != 0;
    b.icon = on ? f.u16(14) : f.u16(12);
    if (!vice) b.key = getLE16(record + 17);
    return b;
}

bool inRange(const IconFields &i, uint16_t v)
{
    return i.minimum <= v && v <= i.maximum;
}

uint16_t shownIcon(const IconFields &i, uint16_t v)
{
    return uint16_t(i.firstIcon + v - i.minimum);
}

// The icon gone: what lay under its rectangle comes back.
void clearIcon(const IconFields &i)
{
    const EngineState &e = engineState;
    const RuntimeState &r = runtimeState;
    const FlashPictureEntry p = runtimeState.currentPicture = iconEntry(i.firstIcon);
    if (i.key != noKey) {
        backgroundWithVice(p, i.x, i.y, i.key);
        return;
    }
    drawPictureToScreen(i.x, i.y, i.x, i.y, p.width, p.height, e.lcdWidth, e.pageBackgroundAddress,
                        e.pageBackgroundValue, e.pageBackgroundFormat);
    if (r.encoderPresent == 1 && r.iconPass == 1)
        copyRectToScreen(i.x, i.y, savedAreaLayer, i.x, i.y, p.width, p.height);
    else if (firstGifUnderIsShown(i.x, i.y))
        copyRectBetweenLayers(i.x, i.y, restoreLayer, i.x, i.y, p.width, p.height, screenLayer);
    if (r.encoderPresent == 1 && r.iconPass == 0)
        copyRectBetweenLayers(i.x, i.y, backgroundLayer, i.x, i.y, p.width, p.height, savedAreaLayer);
}

void drawIconWidget(const IconFields &i)
{
    RuntimeState &r = runtimeState;
    const uint16_t v = variableMemory.word(i.address);
    const bool ordinary = i.address == r.encoderSelectAddr || r.iconPass == 0;
    if (ordinary) {
        if (!inRange(i, v)) {
            clearIcon(i);
        } else if (i.key == noKey) {
            drawIcon(shownIcon(i, v), i.x, i.y, i.overlap);
        } else {
            const FlashPictureEntry p = r.currentPicture = iconEntry(shownIcon(i, v));
            if (p.format != 0xFF) composePictureWithVice(p, i.x, i.y, i.key);
        }
        return;
    }
    if (inRange(i, v)) {
        const FlashPictureEntry p = r.currentPicture = iconEntry(shownIcon(i, v));
        if (p.format != 0xFF) composePictureWithVice(p, i.x, i.y, i.key);
    } else if (r.iconPass == 2) {
        const FlashPictureEntry p = r.currentPicture = iconEntry(i.firstIcon);
        if (r.encoderPresent == 1) copyRectToScreen(i.x, i.y, savedAreaLayer, i.x, i.y, p.width, p.height);
    }
}

} // namespace

void drawIcon(uint16_t icon, uint16_t x, uint16_t y, uint8_t backgroundSource)
{
    RuntimeState &r = runtimeState;
    const FlashPictureEntry p = r.currentPicture = iconEntry(icon);
    if (!drawable(p)) return;
    const bool encoderPage = r.encoderPresent == 1;
    switch (p.format) {
    case 0:
    case 1:
    case 3:
    case 4:
    case 5:
    case 6:
    case 8:
        keyed(p, backgroundSource, x, y, screenLayer);
        if (encoderPage && (p.format != 0 || r.iconPass == 0)) keyed(p, backgroundSource, x, y, savedAreaLayer);
        return;
    case 2:
        if (r.iconPass == 0) {
            if (r.gifEntryCount > 0 && firstGifUnderIsShown(x, y)) {
                keyed(p, 3, x, y, screenLayer);
            } else {
                keyed(p, backgroundSource, x, y, screenLayer);
                if (encoderPage) keyed(p, backgroundSource, x, y, savedAreaLayer);
            }
        } else if (r.iconPass == 1) {
            copyRectBetweenLayers(x, y, savedAreaLayer, 0, 0, p.width, p.height, widgetLayer);
            drawPicture(0, 0, widgetLayer, 0, 0, p.width, p.address, p.width, p.height, p.format);
            copyRectToScreen(0, 0, widgetLayer, x, y, p.width, p.height);
        }
        return;
    default: return;
    }
}

void iconHandler(uint8_t useBlock, const uint8_t *record)
{
    const IconFields i = readIcon(useBlock, record, false);
    if (i.firstIcon <= lastIconNumber) drawIconWidget(i);
    runtimeState.iconPass = 0;
}

void iconViceHandler(uint8_t useBlock, const uint8_t *record, uint16_t originX, uint16_t originY, uint16_t, uint16_t)
{
    const IconFields i = readIcon(useBlock, record, true);
    if (i.firstIcon > lastIconNumber) return;
    const uint16_t v = variableMemory.word(i.address);
    if (!inRange(i, v)) return;
    const FlashPictureEntry p = runtimeState.currentPicture = iconEntry(shownIcon(i, v));
    if (drawable(p)) drawAtSigned(p, int(i.x) - originX, int(i.y) - originY);
}

void bitIconHandler(uint8_t useBlock, const uint8_t *record)
{
    const BitIconFields b = readBitIcon(useBlock, record, false);
    if (b.key == noKey) {
        drawIcon(b.icon, b.x, b.y, b.overlap);
        return;
    }
    const FlashPictureEntry p = runtimeState.currentPicture = iconEntry(b.icon);
    if (drawable(p)) composePictureWithVice(p, b.x, b.y, b.key);
}

void bitIconViceHandler(uint8_t useBlock, const uint8_t *record, uint16_t originX, uint16_t originY, uint16_t, uint16_t)
{
    const BitIconFields b = readBitIcon(useBlock, record, true);
    const FlashPictureEntry p = runtimeState.currentPicture = iconEntry(b.icon);
    if (drawable(p)) drawAtSigned(p, int(b.x) - originX, int(b.y) - originY);
}
