#pragma once
// What the ring gauges share on the module's screen (the ring progress bar
// and the ring touch, whose records carry the same pictures and number
// display): the background and the ring's page background composed at
// widgetLayer's origin, and the value as a number in an image font or in
// digit pictures at an anchor inside the widget. The sector itself is
// drawRingSector's (emulator/engine/ringsector.h). Work thread only.

#include "emulator/engine/records.h"

#include <QByteArray>
#include <cstdint>

// The background picture (a number past the icon set, or an empty entry:
// none) composed at widgetLayer's origin for the widget at (x, y), then the
// foreground's entry into runtimeState.currentPicture and *ring. Without a
// background the page background under (x, y) of the foreground's size
// goes there. False, with nothing of the foreground drawn, when the
// foreground is none: nothing of the gauge is to reach the screen then.
bool composeRingGauge(uint16_t background, uint16_t foreground, uint16_t x, uint16_t y, FlashPictureEntry *ring);

// The number a gauge shows, as its record gives it.
struct RingGaugeNumber {
    uint8_t mode = 0; // 1 font digits, 2 digit pictures, other values none
    uint8_t integerDigit = 0, decimalDigit = 0;
    uint8_t alignment = 0; // 0 from, 1 centred on, 2 ending at the anchor; other codes as 0
    uint8_t fontID = 0;
    uint32_t fontColor = 0;
    uint16_t firstIcon = 0;       // the digit 0; + 10 the point, + 11 the minus
    int anchorX = 0, anchorY = 0; // in the widget's rectangle at widgetLayer's origin
    uint16_t boxWidth = 0, boxHeight = 0;
};

// The number of a gauge's fields (members digitDisplayMode, integerDigit,
// decimalDigit, alignment, fontID, fontColor, firstIcon) at the anchor in
// the box.
template <class F>
RingGaugeNumber ringGaugeNumberOf(const F &f, int anchorX, int anchorY, uint16_t boxWidth, uint16_t boxHeight)
{
    RingGaugeNumber n;
    n.mode = f.digitDisplayMode;
    n.integerDigit = f.integerDigit;
    n.decimalDigit = f.decimalDigit;
    n.alignment = f.alignment;
    n.fontID = f.fontID;
    n.fontColor = f.fontColor;
    n.firstIcon = f.firstIcon;
    n.anchorX = anchorX;
    n.anchorY = anchorY;
    n.boxWidth = boxWidth;
    n.boxHeight = boxHeight;
    return n;
}

// The font digits' text of value: "-" for a negative one, its magnitude
// reduced modulo 10^(I + D) with I and D taken up to 10 each, the integer
// digits without leading zeros (one 0 for none), the point and D decimals.
QByteArray ringGaugeNumberText(const RingGaugeNumber &number, int16_t value);
// The number of value into widgetLayer: the font digits by drawTextBox's
// point alignments in the box, the digit pictures side by side (a picture
// number past the set draws nothing and takes no room).
void drawRingGaugeNumber(const RingGaugeNumber &number, int16_t value);
