/*
 * Draws a variable's value as a row of digit icons. Both handlers turn the value into icon codes
 * with pngNumberCodes, look up the icons with iconsOf and add up their sizes before placing the
 * first one. pngNumberHandler composes a strip in widgetLayer, background first and icons over it,
 * and copies it to the screen in one piece; pngNumberViceHandler draws each icon directly and
 * steps along the direction the rotation gives. The screen path keeps the last width of each
 * number in pngNumberWidths, so that the next strip covers the former digits.
 */
#include "emulator/runtime/pngNumber.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/records.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/runtime/displayframe.h"
#include "emulator/runtime/icon.h"
#include "emulator/runtime/number.h"
#include "foundation/common/hextext.h"
#include "foundation/common/records/pngNumber.h"

#include <algorithm>

// Holds the width drawn last, not the widest one, so a strip can shrink again at the second
// drawing after a long value.
std::array<uint16_t, pngNumberCapacity> pngNumberWidths{};
uint16_t pngNumberIndex = 0;

namespace {

using P = PngNumberLayoutBase;

constexpr uint32_t lastValueOffset = 0xE1FD;
constexpr uint8_t reservedType = 0x03;

// The place's quotient of v, and v reduced modulo the place.
uint16_t takePlace(uint64_t &v, int p)
{
    // Must be called from the highest place down, as each call leaves only the lower places in v:
    // 345 at p = 2 returns 3 and leaves 45. A place without a power of ten returns 0 and leaves v
    // alone.
    const uint64_t scale = decimalPower(p);
    if (!scale) return 0;
    const uint64_t q = v / scale;
    v %= scale;
    // Only a value that was not reduced can give a quotient above 9 at its first place; the cap
    // keeps it from wrapping into some other code.
    return uint16_t(std::min<uint64_t>(q, 0xFFFF));
}

NumberValue valueOf(const PngNumberFieldValues &n)
{
    // The graphic number reads no 64-bit value under the reserved code.
    if (n.dataType == reservedType) return NumberValue{};
    return readNumberValue(n.writeAddr, n.dataType);
}

// The icon of each code (an empty entry for a code without one).
QVector<FlashPictureEntry> iconsOf(const QVector<uint16_t> &codes, uint16_t first, bool minusIcon)
{
    QVector<FlashPictureEntry> icons;
    icons.reserve(codes.size());
    for (const uint16_t code : codes) {
        // Codes count on from the first icon. A quotient above pointCode, or a minus in a set
        // without that icon, gets an empty entry, so the list still matches the codes one to one.
        const bool drawn = code <= P::pointCode || (code == P::minusCode && minusIcon);
        icons << (drawn ? iconEntry(uint16_t(first + code)) : FlashPictureEntry{});
    }
    return icons;
}

// A character of the strip at x of widgetLayer (left of 0 cut), height h, in
// the digit 0's format.
void drawCharacter(const FlashPictureEntry &icon, int x, uint16_t height, uint8_t format)
{
    // At x = -5 a 20 wide icon is drawn at 0 from its source column 5, 15 columns wide; an icon
    // wholly left of 0 is skipped.
    const int cut = x < 0 ? -x : 0;
    if (icon.width <= cut || icon.format == 0xFF) return;
    drawPicture(uint16_t(x + cut), 0, widgetLayer, uint16_t(cut), 0, icon.width, icon.address,
                uint16_t(icon.width - cut), height, format);
}

struct Point {
    int x = 0, y = 0;
};

// Where the vice handler's first icon stands, by rotation and alignment (w
// the extent, w0 and h0 the digit 0's size).
Point viceStart(uint8_t rotation, uint8_t alignment, int x, int y, int w, int w0, int h0)
{
    // Gives the top left corner of the first icon; the handler moves on from there right, down,
    // left or up for rotations 0 to 3. With rotation 0, x = 100 and w = 40 the row starts at 100,
    // 80 or 61 for alignments 0, 1 and 2.
    switch (rotation) {
    case 1: return {x - w0, alignment == 1 ? y - w / 2 : alignment == 2 ? y - w : y};
    case 2: return {alignment == 1 ? x - w / 2 : alignment == 2 ? x : x - w, y - h0};
    case 3: return {x, alignment == 1 ? y - w / 2 : alignment == 2 ? y : y - w};
    default: return {alignment == 1 ? x - w / 2 : alignment == 2 ? x + 1 - w : x, y};
    }
}

} // namespace

PngNumberFieldValues pngNumberFieldsOf(uint8_t useBlock, const uint8_t *record)
{
    const RecordFields f(record, useBlock);
    PngNumberFieldValues n;
    // Left as stored: pngNumberHandler remaps it afterwards, pngNumberViceHandler uses it as it
    // is.
    n.writeAddr = f.get(P::writeAddr);
    n.dataType = f.get(P::dataType);
    n.x = overlayShiftX(f.get(P::x));
    n.y = overlayShiftY(f.get(P::y));
    n.integerDigits = f.get(P::integerDigit);
    n.decimalDigits = f.get(P::decimalDigit);
    const uint8_t alignment = f.get(P::alignment);
    n.leadingZero = (alignment & P::leadingZeroBit) != 0;
    n.alignment = alignment & P::alignmentMask;
    n.firstIcon = f.get(P::firstIcon);
    n.lastIcon = f.get(P::lastIcon);
    return n;
}

QVector<uint16_t> pngNumberCodes(uint64_t magnitude, bool negative, uint8_t integerDigits, uint8_t decimalDigits,
                                 bool leadingZero)
{
    const int I = integerDigits, D = decimalDigits;
    uint64_t v = magnitude;
    // Values below 10^18 lose the digits above I + D places: 1234567 with I = 3 and D = 2 becomes
    // 34567, so the codes are 3, 4, 5, point, 6, 7.
    if (v < decimalPower(18))
        if (const uint64_t limit = decimalPower(I + D)) v %= limit;
    QVector<uint16_t> codes;
    codes.reserve(2 + I + D);
    if (negative) codes << P::minusCode;
    if (I == 0) codes << 0;
    bool leading = !leadingZero;
    for (int p = I + D - 1; p >= D; --p) {
        const uint16_t q = takePlace(v, p);
        // The last integer place is kept even when it is 0: the value 5 with I = 3 and D = 2 gives
        // 0, point, 0, 5.
        if (leading && q == 0 && p > D) continue;
        leading = false;
        codes << q;
    }
    if (D > 0) {
        codes << P::pointCode;
        for (int p = D - 1; p >= 0; --p) codes << takePlace(v, p);
    }
    return codes;
}

void pngNumberHandler(uint8_t useBlock, const uint8_t *record)
{
    PngNumberFieldValues n = pngNumberFieldsOf(useBlock, record);
    remapSystemVariable(&n.writeAddr);
    if (2 * uint32_t(n.writeAddr) > lastValueOffset) return;
    if (pngNumberIndex >= pngNumberWidths.size()) return;
    uint16_t &previous = pngNumberWidths[pngNumberIndex];
    const bool onGif = liesOnGif(n.x, n.y);

    const NumberValue value = valueOf(n);
    const QVector<uint16_t> codes =
        pngNumberCodes(value.magnitude, value.negative, n.integerDigits, n.decimalDigits, n.leadingZero);
    // The digit 0 sets the height and the format for the whole strip, whatever the other icons
    // have.
    const FlashPictureEntry zero = runtimeState.currentPicture = iconEntry(n.firstIcon);
    // The minus is drawn only if the record's icon range holds at least 12 icons.
    const bool minusIcon = int(n.lastIcon) - int(n.firstIcon) > 10;
    const QVector<FlashPictureEntry> icons = iconsOf(codes, n.firstIcon, minusIcon);
    uint32_t sum = 0;
    for (const FlashPictureEntry &icon : icons) sum += icon.width;
    const int w = int(std::min<uint32_t>(sum, 0xFFFF));
    const int p = previous;
    const int h = zero.height;

    // The strip spans the wider of the new and the last number, and offset places the new one
    // inside it. For x = 100, last width 60 and new width 40, alignment 1 gives a strip from 70
    // with offset 10, alignment 2 one from 41 with offset 20.
    const int stripWidth = std::max(w, p);
    int x1 = n.x, offset = 0;
    if (n.alignment == 1) {
        x1 = w >= p ? n.x - w / 2 : n.x - p / 2;
        offset = w >= p ? 0 : (p - w) / 2;
    } else if (n.alignment == 2) {
        x1 = n.x + 1 - stripWidth;
        offset = stripWidth - w;
    }
    // Stored before the early return below, so it is updated even when nothing can be shown.
    previous = uint16_t(w);

    // The strip's part on the screen, composed at widgetLayer's origin.
    const int cut = x1 < 0 ? -x1 : 0;
    const int shownWidth = stripWidth - cut;
    if (h == 0 || shownWidth <= 0) return;
    const uint16_t screenX = uint16_t(std::min(x1 + cut, 0xFFFF));
    const uint16_t width = uint16_t(std::min(shownWidth, 0xFFFF));
    // The background has to be laid first, since the icons go over it; on a GIF it comes from
    // restoreLayer instead of the page background.
    if (onGif) copyRectBetweenLayers(screenX, n.y, restoreLayer, 0, 0, width, uint16_t(h), widgetLayer);
    else restoreBackgroundRect(0, 0, screenX, n.y, width, uint16_t(h));
    // Starts left of 0 when the strip is cut at the screen's left edge; drawCharacter then trims
    // the icons by the same amount.
    int at = offset - cut;
    for (const FlashPictureEntry &icon : icons) {
        drawCharacter(icon, at, uint16_t(h), zero.format);
        at += icon.width;
    }
    copyRectToScreen(0, 0, widgetLayer, screenX, n.y, width, uint16_t(h));
}

void pngNumberViceHandler(uint8_t useBlock, const uint8_t *record, uint16_t originX, uint16_t originY, uint16_t,
                          uint16_t)
{
    const PngNumberFieldValues n = pngNumberFieldsOf(useBlock, record);
    if (2 * uint32_t(n.writeAddr) > lastValueOffset) return;
    const NumberValue value = valueOf(n);
    const QVector<uint16_t> codes =
        pngNumberCodes(value.magnitude, value.negative, n.integerDigits, n.decimalDigits, n.leadingZero);
    const QVector<FlashPictureEntry> icons = iconsOf(codes, n.firstIcon, true);
    const FlashPictureEntry zero = runtimeState.currentPicture = iconEntry(n.firstIcon);

    const uint8_t rotation = engineState.rotation;
    const bool upright = rotation == 0 || rotation == 2;
    int64_t extent = 0;
    for (const FlashPictureEntry &icon : icons) extent += upright ? icon.width : icon.height;
    // An even extent halves exactly for centring: three icons of 15 make 45, raised to 46, and
    // start 23 before the anchor.
    if (extent % 2) ++extent;
    const int w = int(std::min<int64_t>(extent, 0xFFFF));

    Point at = viceStart(rotation, n.alignment, n.x, n.y, w, zero.width, zero.height);
    for (const FlashPictureEntry &icon : icons) {
        // The position may lie left of or above the origin, so it stays signed. An icon that
        // cannot be drawn still moves the position on by its size.
        if (iconDrawable(icon)) drawPictureAtSigned(icon, at.x - originX, at.y - originY);
        switch (rotation) {
        case 1: at.y += icon.height; break;
        case 2: at.x -= icon.width; break;
        case 3: at.y -= icon.height; break;
        default: at.x += icon.width; break;
        }
    }
}

void registerPngNumberKind(KindRegistry &r)
{
    // Opening a page resets the widths to 0, so the first strip of each number is only as wide as
    // its own icons.
    r.display(DisplayKind(P::code, "pngNumber")
                  .value(P::writeAddr, P::dataType)
                  .remapped()
                  .redrawnOnChange(true)
                  .shownInSlideStrip()
                  .inViceLists()
                  .countedPerWalk(pngNumberIndex)
                  .onPageOpen(resetStateAtOpening<pngNumberIndex, pngNumberWidths>)
                  .onProgramStart(resetState<pngNumberIndex, pngNumberWidths>)
                  .onSetup(pngNumberHandler)
                  .onVice(pngNumberViceHandler));
}
