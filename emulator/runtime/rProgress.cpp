/*
 * Turns one variable into a ring gauge, using the shared gauge routines for the backdrop and the
 * number. The layers go into widgetLayer from back to front: backdrop, sector, number, paired vice
 * widgets. A single copy at the end shows them together, so anything drawn into the layer after it
 * would miss the screen.
 */
#include "emulator/runtime/rProgress.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/ringsector.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/text.h"
#include "emulator/engine/vicerecords.h"
#include "emulator/runtime/ringgauge.h"
#include "foundation/common/records/rProgress.h"

namespace {

using P = RProgressLayout;

constexpr uint16_t lastVariable = 0x70FE;
constexpr uint16_t noLink = 0xFFFF;

// The number in the foreground's rectangle from the anchor.
RingGaugeNumber numberOf(const RProgressFieldValues &r, const FlashPictureEntry &foreground)
{
    // The anchor is made relative to the widget's corner because the number is drawn in
    // widgetLayer, where the gauge starts at (0, 0). It is negative when the number lies left of
    // or above the gauge.
    return ringGaugeNumberOf(r, int(r.promptNum_X) - r.x, int(r.promptNum_Y) - r.y, foreground.width,
                             foreground.height);
}

} // namespace

RProgressFieldValues rProgressFieldsOf(uint8_t useBlock, const uint8_t *record)
{
    const RecordFields f(record, useBlock);
    RProgressFieldValues r;
    r.writeAddr = f.get(P::writeAddr);
    r.x = overlayShiftX(f.get(P::x));
    r.y = overlayShiftY(f.get(P::y));
    r.foreground = f.get(P::foreground);
    r.background = f.get(P::background);
    r.minValue = f.get(P::minValue);
    r.maxValue = f.get(P::maxValue);
    r.startAngle = f.get(P::startAngle);
    r.finalAngle = f.get(P::finalAngle);
    r.promptNum_X = overlayShiftX(f.get(P::promptNum_X));
    r.promptNum_Y = overlayShiftY(f.get(P::promptNum_Y));
    r.integerDigit = f.get(P::integerDigit);
    r.decimalDigit = f.get(P::decimalDigit);
    r.alignment = f.get(P::alignment);
    r.fontID = f.get(P::fontID);
    r.fontColor = f.get(P::fontColor);
    r.firstIcon = f.get(P::firstIcon);
    r.digitDisplayMode = f.get(P::digitDisplayMode);
    r.pairingLink = RecordFields(record).get(P::pairingLink);
    return r;
}

uint16_t rProgressAngle(const RProgressFieldValues &r, uint16_t value)
{
    const int v = value;
    // Past both tests minValue < v < maxValue holds, so the division below cannot be by zero. This
    // test comes first, so with equal limits a value on them gives startAngle. A word of 0x8000 or
    // more exceeds any int16_t limit and gives finalAngle.
    if (v <= r.minValue) return r.startAngle;
    if (v >= r.maxValue) return r.finalAngle;
    const int32_t sweep = int32_t(r.finalAngle) - int32_t(r.startAngle);
    // Angles 30 to 330 over 0 to 100 give 30 + 300 x 25 / 100 = 105 at value 25. A finalAngle
    // below startAngle makes the sweep negative and the angle falls as the value rises.
    return uint16_t(r.startAngle + sweep * (v - r.minValue) / (int32_t(r.maxValue) - r.minValue));
}

QByteArray rProgressNumberText(const RProgressFieldValues &r, int16_t value)
{
    // The empty picture only zeroes the box size, which the text does not depend on.
    return ringGaugeNumberText(numberOf(r, FlashPictureEntry{}), value);
}

void rProgressHandler(uint8_t useBlock, const uint8_t *record)
{
    const RProgressFieldValues r = rProgressFieldsOf(useBlock, record);
    if (r.writeAddr > lastVariable) return;
    FlashPictureEntry foreground;
    if (!composeRingGauge(r.background, r.foreground, r.x, r.y, &foreground)) return;

    // Read once, so that the sector and the number show the same value.
    const uint16_t value = variableMemory.word(r.writeAddr);
    drawRingSector(foreground, rProgressAngle(r, value));
    drawRingGaugeNumber(numberOf(r, foreground), int16_t(value));
    if (r.pairingLink != noLink)
        redrawViceWidgets(engineState.currentPage, r.pairingLink, r.x, r.y, foreground.width, foreground.height);
    copyRectToScreen(0, 0, widgetLayer, r.x, r.y, foreground.width, foreground.height);
}

void registerRProgressKind(KindRegistry &r)
{
    r.display(DisplayKind(rProgressCode, "rProgress")
                  .word(P::writeAddr)
                  .remapped()
                  .pairedBy(P::pairingLink)
                  .redrawnOnChange(true)
                  .shownInSlideStrip()
                  .onSetup(rProgressHandler));
}
