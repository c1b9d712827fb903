/*
 * Holds what ring gauges share: the backdrop in widgetLayer and the value drawn as a number over
 * it. The caller composes first, draws its sector only if that succeeded, then adds the number.
 * Font text and digit pictures both start from the same character codes, so the two modes show the
 * same digits.
 */
#include "emulator/runtime/ringgauge.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/text.h"
#include "emulator/runtime/displayframe.h"
#include "emulator/runtime/icon.h"
#include "emulator/runtime/pngNumber.h"
#include "foundation/common/records/pngNumber.h"

#include <QVector>
#include <algorithm>

namespace {

constexpr uint8_t digitLimit = 10; // integer and decimal places each
constexpr uint8_t asciiEncoding = 4;
constexpr uint8_t pointAlignment = 9; // drawTextBox: 9 from, 10 centred on, 11 ending at the point
constexpr uint8_t fontDigits = 1;
constexpr uint8_t pictureDigits = 2;

uint8_t alignmentOf(const RingGaugeNumber &n)
{
    return n.alignment <= 2 ? n.alignment : 0;
}

// The codes of the number (0-9 the digits, then the point and the minus).
QVector<uint16_t> numberCodes(const RingGaugeNumber &n, int16_t value)
{
    // Widened before the sign is dropped: -32768 has no positive counterpart in int16_t.
    const int v = value;
    // With 3 integer places and 1 decimal, -1234 becomes the codes 11, 1, 2, 3, 10, 4, shown as
    // -123.4.
    return pngNumberCodes(uint64_t(v < 0 ? -v : v), v < 0, std::min(n.integerDigit, digitLimit),
                          std::min(n.decimalDigit, digitLimit), false);
}

void drawFontNumber(const RingGaugeNumber &n, int16_t value)
{
    const QByteArray text = ringGaugeNumberText(n, value);
    TextBoxRequest t;
    t.encoding = asciiEncoding;
    t.fontAddress = fontAddressOf(n.fontID);
    uint8_t header[4];
    flashRead(header, t.fontAddress, 4);
    t.glyphWidth = header[2];
    t.glyphHeight = header[3];
    // Points into the local text, which has to outlive the drawTextBox call.
    t.text = reinterpret_cast<const uint8_t *>(text.constData());
    t.maxLength = uint16_t(text.size());
    t.textColour = n.fontColor;
    t.alignment = uint8_t(pointAlignment + alignmentOf(n));
    t.x = uint16_t(n.anchorX);
    t.y = uint16_t(n.anchorY);
    t.boxWidth = n.boxWidth;
    t.boxHeight = n.boxHeight;
    drawTextBox(t);
}

void drawPictureNumber(const RingGaugeNumber &n, int16_t value)
{
    const PictureRun run = pictureRunOf(numberCodes(n, value), n.firstIcon);
    int x = n.anchorX;
    // For a run 30 wide at anchor 100, centring starts it at 85. Ending at the anchor starts it at
    // 71, so that its last column, 71 + 29, is the anchor's own.
    if (alignmentOf(n) == 1) x -= run.width / 2;
    else if (alignmentOf(n) == 2) x += 1 - run.width;
    drawPictureRun(run, x, n.anchorY);
}

} // namespace

bool composeRingGauge(uint16_t backgroundIcon, uint16_t foregroundIcon, uint16_t x, uint16_t y, FlashPictureEntry *ring)
{
    const FlashPictureEntry background = iconEntry(backgroundIcon);
    const bool backgroundDrawn = iconDrawable(background);
    if (backgroundDrawn) composeBackgroundPicture(background, x, y);
    // The entry is stored in runtimeState and handed to the caller even when it cannot be drawn;
    // only a true result means that the layer is ready for the sector.
    const FlashPictureEntry foreground = runtimeState.currentPicture = iconEntry(foregroundIcon);
    if (ring) *ring = foreground;
    if (!iconDrawable(foreground)) return false;
    // Waits for the foreground because its size sets the area to restore.
    if (!backgroundDrawn) restoreBackgroundRect(0, 0, x, y, foreground.width, foreground.height);
    return true;
}

QByteArray ringGaugeNumberText(const RingGaugeNumber &n, int16_t value)
{
    QByteArray text;
    for (const uint16_t code : numberCodes(n, value)) {
        // An int16_t magnitude is at most 32768, so no code above the minus arises and the last
        // branch sees only 0 to 9.
        if (code == PngNumberLayoutBase::minusCode) text += '-';
        else if (code == PngNumberLayoutBase::pointCode) text += '.';
        else text += char('0' + code);
    }
    return text;
}

void drawRingGaugeNumber(const RingGaugeNumber &n, int16_t value)
{
    if (n.mode == fontDigits) drawFontNumber(n, value);
    else if (n.mode == pictureDigits) drawPictureNumber(n, value);
}
