/*
 * Shows the icon that a variable's value selects, or puts the background back when the value
 * selects none. iconHandler decodes a record and hands it to drawIconWidget, which chooses between
 * a plain draw, a composition with paired vice widgets, and clearing; iconPass decides how
 * savedAreaLayer takes part on encoder pages. iconViceHandler and the signed-position and run
 * helpers draw into widgetLayer instead, so their pixels reach the screen only when a caller
 * copies them there. The entry looked up for a widget or by drawIcon stays in
 * runtimeState.currentPicture.
 */
#include "emulator/runtime/icon.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/records.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/vicerecords.h"
#include "emulator/runtime/displayframe.h"
#include "emulator/runtime/encoder.h"
#include "emulator/runtime/gif.h"
#include "foundation/common/records/icon.h"

#include <algorithm>

uint8_t iconPass = 0;

namespace {

constexpr uint16_t noLink = 0xFFFF;
constexpr uint16_t lastIconNumber = 9999;

void keyed(const FlashPictureEntry &p, uint8_t source, uint16_t x, uint16_t y, QImage &target)
{
    drawPictureKeyed(p.width, p.address, p.value, p.format, source, x, y, p.width, p.height, target);
}

// The page background and the vice widgets of key in place of an icon.
void backgroundWithVice(const FlashPictureEntry &p, uint16_t x, uint16_t y, uint16_t key)
{
    // The order matters: background first, vice widgets over it, and the screen copy last, so the
    // screen changes once and with the finished rectangle.
    restoreBackgroundRect(0, 0, x, y, p.width, p.height);
    redrawViceWidgets(engineState.currentPage, key, x, y, p.width, p.height);
    copyRectToScreen(0, 0, widgetLayer, x, y, p.width, p.height);
}

// One decoder serves both record layouts. pairingLink is not read here and keeps its default
// 0xFFFF, so iconFieldsOf has to fill it in afterwards.
template <class Layout>
IconFieldValues readIcon(uint8_t useBlock, const uint8_t *record)
{
    using I = Layout;
    const RecordFields f(record, useBlock);
    IconFieldValues i;
    // The flag is later passed to drawIcon as its background source, so a set bit keys the icon
    // over screenLayer (1) and a clear bit over backgroundLayer (0).
    i.overlap = (f.get(I::length) & I::overlapBit) ? 1 : 0;
    i.writeAddr = remappedAddress(f.get(I::writeAddr));
    i.x = overlayShiftX(f.get(I::x));
    i.y = overlayShiftY(f.get(I::y));
    i.firstIcon = f.get(I::firstIcon);
    i.lastIcon = f.get(I::lastIcon);
    i.minDisplayID = f.get(I::minDisplayID);
    i.maxDisplayID = f.get(I::maxDisplayID);
    return i;
}

// Both ends count as inside; a record whose minimum exceeds its maximum matches no value and is
// therefore always cleared or skipped.
bool inRange(const IconFieldValues &i, uint16_t v)
{
    return i.minDisplayID <= v && v <= i.maxDisplayID;
}

// Call it only after inRange has accepted v. With firstIcon 20 and minDisplayID 5, value 7 gives
// icon 22.
uint16_t shownIcon(const IconFieldValues &i, uint16_t v)
{
    return uint16_t(i.firstIcon + v - i.minDisplayID);
}

// The icon gone: what lay under its rectangle comes back.
void clearIcon(const IconFieldValues &i)
{
    const EngineState &e = engineState;
    // The cleared area has the size of the first icon, whichever icon was on the screen, so the
    // icons of one widget need to share a size.
    const FlashPictureEntry p = runtimeState.currentPicture = iconEntry(i.firstIcon);
    if (i.pairingLink != noLink) {
        backgroundWithVice(p, i.x, i.y, i.pairingLink);
        return;
    }
    drawPictureToScreen(i.x, i.y, i.x, i.y, p.width, p.height, e.lcdWidth, e.pageBackgroundAddress,
                        e.pageBackgroundValue, e.pageBackgroundFormat);
    // The page background just drawn is covered again by what stood between it and the icon: the
    // saved area in the second pass of an encoder page, otherwise the restore layer when a shown
    // GIF lies there.
    if (encoderPresent == 1 && iconPass == 1) copyRectToScreen(i.x, i.y, savedAreaLayer, i.x, i.y, p.width, p.height);
    else if (firstGifUnderIsShown(i.x, i.y))
        copyRectBetweenLayers(i.x, i.y, restoreLayer, i.x, i.y, p.width, p.height, screenLayer);
    // An ordinary pass also wipes the icon from savedAreaLayer; without this, a later pass copying
    // from that layer would bring the old icon back.
    if (encoderPresent == 1 && iconPass == 0)
        copyRectBetweenLayers(i.x, i.y, backgroundLayer, i.x, i.y, p.width, p.height, savedAreaLayer);
}

void drawIconWidget(const IconFieldValues &i)
{
    RuntimeState &r = runtimeState;
    const uint16_t v = variableMemory.word(i.writeAddr);
    // The icon bound to encoderSelectAddr takes the ordinary path in every pass; other icons take
    // it only in pass 0.
    const bool ordinary = i.writeAddr == encoderSelectAddr || iconPass == 0;
    if (ordinary) {
        if (!inRange(i, v)) {
            clearIcon(i);
        } else if (i.pairingLink == noLink) {
            drawIcon(shownIcon(i, v), i.x, i.y, i.overlap);
        } else {
            const FlashPictureEntry p = r.currentPicture = iconEntry(shownIcon(i, v));
            if (p.format != 0xFF) composePictureWithVice(p, i.x, i.y, i.pairingLink);
        }
        return;
    }
    // In passes 1 and 2 an icon in range is composed even without a pairing link. One out of range
    // does nothing in pass 1, while pass 2 puts the saved area back over the first icon's
    // rectangle.
    if (inRange(i, v)) {
        const FlashPictureEntry p = r.currentPicture = iconEntry(shownIcon(i, v));
        if (p.format != 0xFF) composePictureWithVice(p, i.x, i.y, i.pairingLink);
    } else if (iconPass == 2) {
        const FlashPictureEntry p = r.currentPicture = iconEntry(i.firstIcon);
        if (encoderPresent == 1) copyRectToScreen(i.x, i.y, savedAreaLayer, i.x, i.y, p.width, p.height);
    }
}

} // namespace

void drawIcon(uint16_t icon, uint16_t x, uint16_t y, uint8_t backgroundSource)
{
    RuntimeState &r = runtimeState;
    // Stored before the drawable check, so callers can read the entry's size even when nothing is
    // drawn.
    const FlashPictureEntry p = r.currentPicture = iconEntry(icon);
    if (!iconDrawable(p)) return;
    const bool encoderPage = encoderPresent == 1;
    switch (p.format) {
    case 0:
    case 1:
    case 3:
    case 4:
    case 5:
    case 6:
    case 8:
        keyed(p, backgroundSource, x, y, screenLayer);
        // On an encoder page the saved area receives the same icon, except for format 0 outside
        // the ordinary pass.
        if (encoderPage && (p.format != 0 || iconPass == 0)) keyed(p, backgroundSource, x, y, savedAreaLayer);
        return;
    case 2:
        if (iconPass == 0) {
            // Over a shown GIF the picture is keyed against restoreLayer (3) and savedAreaLayer is
            // left untouched.
            if (gifEntryCount > 0 && firstGifUnderIsShown(x, y)) {
                keyed(p, 3, x, y, screenLayer);
            } else {
                keyed(p, backgroundSource, x, y, screenLayer);
                if (encoderPage) keyed(p, backgroundSource, x, y, savedAreaLayer);
            }
        } else if (iconPass == 1) {
            // The second pass blends over the saved area inside widgetLayer and copies the result
            // out, so savedAreaLayer itself stays without the icon. In pass 2 this format draws
            // nothing here.
            copyRectBetweenLayers(x, y, savedAreaLayer, 0, 0, p.width, p.height, widgetLayer);
            drawPicture(0, 0, widgetLayer, 0, 0, p.width, p.address, p.width, p.height, p.format);
            copyRectToScreen(0, 0, widgetLayer, x, y, p.width, p.height);
        }
        return;
    default: return;
    }
}

bool iconDrawable(const FlashPictureEntry &p)
{
    return p.value != 0 && p.format != 0xFF;
}

void drawPictureAtSigned(const FlashPictureEntry &p, int x, int y)
{
    // The part cut off at the left and top becomes the offset into the picture. At x = -3 a
    // picture 10 wide draws its columns 3 to 9 at column 0, 7 wide.
    const int sx = x < 0 ? -x : 0, sy = y < 0 ? -y : 0;
    if (sx >= p.width || sy >= p.height) return;
    drawPicture(uint16_t(x + sx), uint16_t(y + sy), widgetLayer, uint16_t(sx), uint16_t(sy), p.width, p.address,
                uint16_t(p.width - sx), uint16_t(p.height - sy), p.format);
}

PictureRun pictureRunOf(const QVector<uint16_t> &codes, uint16_t firstIcon)
{
    PictureRun run;
    run.icons.reserve(codes.size());
    for (const uint16_t code : codes) {
        run.icons << iconEntry(uint16_t(firstIcon + code));
        // Entries that do not draw still count towards the width, matching drawPictureRun, which
        // advances past them. An empty list of codes gives a run of size 0 by 0.
        run.width += run.icons.last().width;
        run.height = std::max<int>(run.height, run.icons.last().height);
    }
    return run;
}

void drawPictureRun(const PictureRun &run, int x, int y)
{
    for (const FlashPictureEntry &icon : run.icons) {
        if (iconDrawable(icon)) drawPictureAtSigned(icon, x, y);
        x += icon.width;
    }
}

void composeBackgroundPicture(const FlashPictureEntry &p, uint16_t x, uint16_t y)
{
    // Every format drawPicture keys or blends, RGB565 + alpha (8) too: the
    // picture's clear pixels show the page, not what widgetLayer held.
    if (p.format == 1 || p.format == 2 || p.format == 6 || p.format == 8)
        restoreBackgroundRect(0, 0, x, y, p.width, p.height);
    drawPicture(0, 0, widgetLayer, 0, 0, p.width, p.address, p.width, p.height, p.format);
}

IconFieldValues iconFieldsOf(uint8_t useBlock, const uint8_t *record)
{
    IconFieldValues i = readIcon<IconFlashLayout>(useBlock, record);
    // The key comes from the record: the editor's block ends before it.
    i.pairingLink = RecordFields(record).get(IconFlashLayout::pairingLink);
    return i;
}

IconFieldValues iconViceFieldsOf(uint8_t useBlock, const uint8_t *record)
{
    return readIcon<IconViceLayout>(useBlock, record);
}

void iconHandler(uint8_t useBlock, const uint8_t *record)
{
    const IconFieldValues i = iconFieldsOf(useBlock, record);
    if (i.firstIcon <= lastIconNumber) drawIconWidget(i);
    // Cleared even when the first icon was refused, so a pass set for this icon cannot leak into
    // the next one drawn.
    iconPass = 0;
}

void iconViceHandler(uint8_t useBlock, const uint8_t *record, uint16_t originX, uint16_t originY, uint16_t, uint16_t)
{
    const IconFieldValues i = iconViceFieldsOf(useBlock, record);
    if (i.firstIcon > lastIconNumber) return;
    const uint16_t v = variableMemory.word(i.writeAddr);
    if (!inRange(i, v)) return;
    const FlashPictureEntry p = runtimeState.currentPicture = iconEntry(shownIcon(i, v));
    // The subtraction is done in int because the icon may begin before the origin: x 100 with
    // originX 120 gives -20, which drawPictureAtSigned clips. Unsigned arithmetic would turn it
    // into a huge column.
    if (iconDrawable(p)) drawPictureAtSigned(p, int(i.x) - originX, int(i.y) - originY);
}

void registerIconKind(KindRegistry &r)
{
    using I = IconFlashLayout;
    r.display(DisplayKind(iconCode, "icon")
                  .word(I::writeAddr)
                  .remapped()
                  .pairedBy(I::pairingLink, true)
                  .redrawnOnChange(true)
                  .inSecondPass(iconPass)
                  .shownInSlideStrip()
                  .inViceLists()
                  .onSetup(iconHandler)
                  .onVice(iconViceHandler));
    r.drawing().drawIcon = drawIcon;
}
