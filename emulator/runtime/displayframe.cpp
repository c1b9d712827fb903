/*
 * Gives the widget handlers their common look-ups and drawing steps: table entries read from
 * flash, tests of a point or rectangle against GIFs and the open input, and pictures put on the
 * screen. An icon number out of range gives an empty entry and an absent text a result with found
 * false, so callers need no error path. The functions keep no state of their own.
 */
#include "emulator/runtime/displayframe.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "emulator/runtime/cnkeyB.h"
#include "emulator/runtime/enkeyB.h"
#include "emulator/runtime/gif.h"
#include "emulator/runtime/inputfields.h"
#include "emulator/runtime/keypad.h"
#include "emulator/runtime/number.h"
#include "foundation/common/binio.h"

#include <algorithm>

// Does not compare fontId with fontCount; a caller with an unchecked id has to do so first, as
// openKeyboard does.
uint32_t fontAddressOf(uint8_t fontId)
{
    uint8_t b[4];
    flashRead(b, tableEntryAddress(engineState.fontTableAddress, fontId, 8), 4);
    return getLE32(b);
}

namespace {

// Both edges count: a GIF at x 10 with width 20 holds 10 to 30. The 32-bit sums keep an edge past
// 65535 from wrapping.
bool gifHolds(const GifEntry &g, uint16_t x, uint16_t y)
{
    return x >= g.x && uint32_t(x) <= uint32_t(g.x) + g.width && y >= g.y && uint32_t(y) <= uint32_t(g.y) + g.height;
}

int gifCount()
{
    return std::min<int>(gifEntryCount, int(gifEntries.size()));
}

// Inclusive corners against a rectangle, as the GIF cover test compares.
bool meets(uint16_t x, uint16_t y, uint16_t width, uint16_t height, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2)
{
    return x <= x2 && uint32_t(x) + width >= x1 && y <= y2 && uint32_t(y) + height >= y1;
}

} // namespace

bool liesOnGif(uint16_t x, uint16_t y)
{
    if (engineState.icType <= 2) return false;
    for (int i = 0; i < gifCount(); ++i) {
        const GifEntry &g = gifEntries[size_t(i)];
        if (g.shown == 1 && gifHolds(g, x, y)) return true;
    }
    return false;
}

// Differs from liesOnGif where GIFs overlap: with a hidden entry before a shown one at the same
// point, this gives false and liesOnGif true.
bool firstGifUnderIsShown(uint16_t x, uint16_t y)
{
    if (engineState.icType <= 2) return false;
    for (int i = 0; i < gifCount(); ++i) {
        const GifEntry &g = gifEntries[size_t(i)];
        if (gifHolds(g, x, y)) return g.shown == 1;
    }
    return false;
}

bool coveredByOpenInput(uint16_t x, uint16_t y, uint16_t width, uint16_t height)
{
    auto test = [&](const auto &table, int field) {
        const uint16_t i = inputFieldState[size_t(field)].entryIndex;
        if (i >= table.size()) return false;
        const auto &s = table[i];
        return meets(x, y, width, height, s.x1, s.y1, s.x2, s.y2);
    };
    if (keypadInputOpen) return test(keypadTouchSlots, keypadField);
    if (enkeyBOpen) return test(enkeyBTouchSlots, enkeyBField);
    if (cnkeyBOpen) return test(cnkeyBTouchSlots, cnkeyBField);
    return false;
}

FlashPictureEntry iconEntry(uint16_t icon)
{
    if (icon >= engineState.iconCount) return FlashPictureEntry{};
    return readIconEntry(icon);
}

FlashPictureEntry iconOfCode(uint16_t firstIcon, uint16_t code)
{
    // Added in 32 bits: 65000 + 600 gives 65600 and an empty entry, where 16 bits would wrap to
    // icon 64.
    const uint32_t n = uint32_t(firstIcon) + code;
    return n > 0xFFFF ? FlashPictureEntry{} : iconEntry(uint16_t(n));
}

void drawIconOnScreen(const FlashPictureEntry &p, int x, uint16_t y)
{
    if (x < 0 || x > 0xFFFF) return;
    drawPictureKeyed(p.width, p.address, p.value, p.format, 0, uint16_t(x), y, p.width, p.height, screenLayer);
}

void restoreScreenBackground(int x, uint16_t y, int width, uint16_t height)
{
    if (width <= 0 || x < 0 || x > 0xFFFF) return;
    const EngineState &e = engineState;
    drawPictureToScreen(uint16_t(x), y, uint16_t(x), y, uint16_t(std::min(width, 0xFFFF)), height, e.lcdWidth,
                        e.pageBackgroundAddress, e.pageBackgroundValue, e.pageBackgroundFormat);
}

ConstantText readConstantText(uint16_t number)
{
    const EngineState &e = engineState;
    ConstantText t;
    if (number == 0) return t;
    // The languages' entries follow one another, and numbers start at 1: language 2 with 100
    // constants puts text 5 at index 2 * 100 + 5 - 1 = 204.
    const uint64_t index = uint64_t(e.currentLanguage) * e.constantCount + number - 1;
    uint8_t b[6];
    flashRead(b, tableEntryAddress(e.constantTableAddress, uint32_t(std::min<uint64_t>(index, 0xFFFFFFFFu)), 4), 4);
    const uint32_t entry = getLE32(b);
    if (entry == 0xFFFFFFFFu) return t;
    // The entry starts with 6 bytes: colour in 3, font id in 1, length in 2; the text follows
    // directly.
    flashRead(b, entry, 6);
    t.found = true;
    t.colour = getLE24(b);
    t.fontId = b[3];
    const int length = std::min<int>(getLE16(b + 4), constantTextCapacity);
    t.text = QByteArray(length, '\0');
    flashRead(reinterpret_cast<uint8_t *>(t.text.data()), tableEntryAddress(entry, 6, 1), uint32_t(length));
    return t;
}

uint16_t *currentNumberWidth()
{
    return numberIndex < numberWidths.size() ? &numberWidths[numberIndex] : nullptr;
}
