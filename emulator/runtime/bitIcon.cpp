/*
 * Picks one of two icons by a single bit of a variable and draws it, either on the screen or into
 * a touch widget's picture. Both handlers decode their record through one shared template, let
 * shownIcon choose the icon, and differ in where the picture goes. Nothing is kept between calls
 * except runtimeState.currentPicture, so each redraw reads the record and the variable afresh.
 */
#include "emulator/runtime/bitIcon.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/records.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/vicerecords.h"
#include "emulator/runtime/displayframe.h"
#include "emulator/runtime/icon.h"
#include "foundation/common/records/bitIcon.h"

namespace {

template <class Layout>
BitIconFieldValues readBitIcon(uint8_t useBlock, const uint8_t *record)
{
    using B = Layout;
    const RecordFields f(record, useBlock);
    BitIconFieldValues b;
    // The overlap flag is one bit inside the length field, not a field of its own.
    b.overlap = (f.get(B::length) & B::overlapBit) ? 1 : 0;
    b.writeAddr = remappedAddress(f.get(B::writeAddr));
    b.x = overlayShiftX(f.get(B::x));
    b.y = overlayShiftY(f.get(B::y));
    b.bitIndex = f.get(B::bitIndex);
    b.offStateIcon = f.get(B::offStateIcon);
    b.onStateIcon = f.get(B::onStateIcon);
    return b;
}

// Bits 16 to 31 of the word are always 0.
uint16_t shownIcon(const BitIconFieldValues &b)
{
    // The index wraps at 32, which keeps the shift within the type's width: index 35 tests bit 3.
    // Index 20 finds a 0 and so shows the off icon.
    const uint32_t bit = b.bitIndex % 32;
    const bool on = ((uint32_t(variableMemory.word(b.writeAddr)) >> bit) & 1) != 0;
    return on ? b.onStateIcon : b.offStateIcon;
}

} // namespace

BitIconFieldValues bitIconFieldsOf(uint8_t useBlock, const uint8_t *record)
{
    BitIconFieldValues b = readBitIcon<BitIconFlashLayout>(useBlock, record);
    b.pairingLink = RecordFields(record).get(BitIconFlashLayout::pairingLink);
    return b;
}

BitIconFieldValues bitIconViceFieldsOf(uint8_t useBlock, const uint8_t *record)
{
    return readBitIcon<BitIconViceLayout>(useBlock, record);
}

void bitIconHandler(uint8_t useBlock, const uint8_t *record)
{
    const BitIconFieldValues b = bitIconFieldsOf(useBlock, record);
    const uint16_t icon = shownIcon(b);
    // Without a link the icon goes straight to the screen; with one, it is composed together with
    // the vice widgets of that link.
    if (b.pairingLink == ViceHead::noLink) {
        drawIcon(icon, b.x, b.y, b.overlap);
        return;
    }
    const FlashPictureEntry p = runtimeState.currentPicture = iconEntry(icon);
    if (iconDrawable(p)) composePictureWithVice(p, b.x, b.y, b.pairingLink);
}

void bitIconViceHandler(uint8_t useBlock, const uint8_t *record, uint16_t originX, uint16_t originY, uint16_t, uint16_t)
{
    const BitIconFieldValues b = bitIconViceFieldsOf(useBlock, record);
    const FlashPictureEntry p = runtimeState.currentPicture = iconEntry(shownIcon(b));
    // Computed as int because the icon may start left of or above the area: x 10 with originX 30
    // gives -20, which an unsigned 16-bit value could not hold.
    if (iconDrawable(p)) drawPictureAtSigned(p, int(b.x) - originX, int(b.y) - originY);
}

void registerBitIconKind(KindRegistry &r)
{
    using B = BitIconFlashLayout;
    r.display(DisplayKind(B::code, "bitIcon")
                  .bit(B::writeAddr, B::bitIndex)
                  .remapped()
                  .pairedBy(B::pairingLink)
                  .redrawnOnChange(true)
                  .shownInSlideStrip()
                  .inViceLists(ViceChange::RecordVariable)
                  .onSetup(bitIconHandler)
                  .onVice(bitIconViceHandler));
}
