#include "emulator/runtime/rProgress.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/ringsector.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/text.h"
#include "emulator/engine/vicerecords.h"
#include "emulator/runtime/displayframe.h"
#include "emulator/runtime/icon.h"
#include "emulator/runtime/pngNumber.h"
#include "foundation/common/records/pngNumber.h"
#include "foundation/common/records/rProgress.h"

#include <QVector>
#include <algorithm>

namespace {

using P = RProgressLayout;

constexpr uint16_t lastVariable = 0x70FE;
constexpr uint16_t noLink = 0xFFFF;
constexpr uint8_t digitLimit = 10; // integer and decimal places each
constexpr uint8_t asciiEncoding = 4;
constexpr uint8_t pointAlignment = 9; // drawTextBox: 9 from, 10 centred on, 11 ending at the point

uint8_t alignmentOf(const RProgressFieldValues &r)
{
    return r.alignment <= 2 ? r.alignment : 0;
}

// The codes of the number (0-9 the digits, then the point and the minus).
QVector<uint16_t> numberCodes(const RProgressFieldValues &r, int16_t value)
{
    const int v = value;
    return pngNumberCodes(uint64_t(v < 0 ? -v : v), v < 0, std::min(r.integerDigit, digitLimit),
                          std::min(r.decimalDigit, digitLimit), false);
}

// The text laid out in the foreground's rectangle from the anchor.
void drawFontNumber(const RProgressFieldValues &r, int16_t value, const FlashPictureEntry &foreground)
{
    const QByteArray text = rProgressNumberText(r, value);
    TextBoxRequest t;
    t.encoding = asciiEncoding;
    t.fontAddress = fontAddressOf(r.fontID);
    uint8_t header[4];
    flashRead(header, t.fontAddress, 4);
    t.glyphWidth = header[2];
    t.glyphHeight = header[3];
    t.text = reinterpret_cast<const uint8_t *>(text.constData());
    t.maxLength = uint16_t(text.size());
    t.textColour = r.fontColor;
    t.alignment = uint8_t(pointAlignment + alignmentOf(r));
    t.x = uint16_t(r.promptNum_X - r.x);
    t.y = uint16_t(r.promptNum_Y - r.y);
    t.boxWidth = foreground.width;
    t.boxHeight = foreground.height;
    drawTextBox(t);
}

void drawPictureNumber(const RProgressFieldValues &r, int16_t value)
{
    QVector<FlashPictureEntry> icons;
    int width = 0;
    for (const uint16_t code : numberCodes(r, value)) {
        icons << iconEntry(uint16_t(r.firstIcon + code));
        width += icons.last().width;
    }
    int x = int(r.promptNum_X) - r.x;
    if (alignmentOf(r) == 1) x -= width / 2;
    else if (alignmentOf(r) == 2) x += 1 - width;
    const int y = int(r.promptNum_Y) - r.y;
    for (const FlashPictureEntry &icon : icons) {
        if (iconDrawable(icon)) drawPictureAtSigned(icon, x, y);
        x += icon.width;
    }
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
    if (v <= r.minValue) return r.startAngle;
    if (v >= r.maxValue) return r.finalAngle;
    const int32_t sweep = int32_t(r.finalAngle) - int32_t(r.startAngle);
    return uint16_t(r.startAngle + sweep * (v - r.minValue) / (int32_t(r.maxValue) - r.minValue));
}

QByteArray rProgressNumberText(const RProgressFieldValues &r, int16_t value)
{
    QByteArray text;
    for (const uint16_t code : numberCodes(r, value)) {
        if (code == PngNumberLayoutBase::minusCode) text += '-';
        else if (code == PngNumberLayoutBase::pointCode) text += '.';
        else text += char('0' + code);
    }
    return text;
}

void rProgressHandler(uint8_t useBlock, const uint8_t *record)
{
    const RProgressFieldValues r = rProgressFieldsOf(useBlock, record);
    if (r.writeAddr > lastVariable) return;

    const FlashPictureEntry background = iconEntry(r.background);
    const bool backgroundDrawn = iconDrawable(background);
    if (backgroundDrawn) composeBackgroundPicture(background, r.x, r.y);
    const FlashPictureEntry foreground = runtimeState.currentPicture = iconEntry(r.foreground);
    if (!iconDrawable(foreground)) return;
    if (!backgroundDrawn) restoreBackgroundRect(0, 0, r.x, r.y, foreground.width, foreground.height);

    const uint16_t value = variableMemory.word(r.writeAddr);
    drawRingSector(foreground, rProgressAngle(r, value));
    if (r.digitDisplayMode == P::fontDigits) drawFontNumber(r, int16_t(value), foreground);
    else if (r.digitDisplayMode == P::pictureDigits) drawPictureNumber(r, int16_t(value));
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
