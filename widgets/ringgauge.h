#pragma once
// What the previews of the ring gauges share (the ring progress bar, the
// ring touch): a foreground ring revealed from straight down clockwise up to
// an angle over a background, and the value as a number in device-font
// digits or in the Icon folder's digit pictures, placed at an anchor by its
// alignment. Pictures at design scale, from the project folder's Icon/ and
// FontBin/ by bare names; GUI thread.

#include <QImage>
#include <QSize>
#include <QString>
#include <algorithm>
#include <cstdint>

class QPainter;

// The most decimals a number shows: 10^10 still fits the divisor.
constexpr int gaugeDecimalLimit = 10;

// The number a gauge shows and how.
struct GaugeNumber {
    int64_t value = 0;
    int decimals = 0; // the number is value / 10^decimals (at most gaugeDecimalLimit)
    QString mode;     // "FontNum", "IconNum"; any other word: no number
    int fontID = 0;   // "FontNum": the first FontBin file of the id
    uint32_t fontColor = 0;
    QString firstIcon; // "IconNum": digit 0, the digits after it in the Icon
    QString lastIcon;  // listing's order, the point 10 after; lastIcon only has to be set
};

// The number of a gauge's record (members defaultValue, decimalDigit,
// digitDisplayMode, fontID, fontColor, firstIcon, lastIcon).
template <class R>
GaugeNumber gaugeNumberOf(const R &r)
{
    GaugeNumber n;
    n.value = r.defaultValue;
    n.decimals = r.decimalDigit;
    n.mode = r.digitDisplayMode;
    n.fontID = int(r.fontID);
    n.fontColor = r.fontColor;
    n.firstIcon = r.firstIcon;
    n.lastIcon = r.lastIcon;
    return n;
}

// The number's text: the value ("IconNum": its magnitude, no sign) with its
// decimals after a point.
QString gaugeNumberText(const GaugeNumber &number);
// The number's picture before it is placed: the text in the font file
// ("FontNum") or the row of digit pictures, each as wide as firstIcon, a
// character whose picture lies past the listing left out ("IconNum"); null
// for no number, no font file of the id, an empty lastIcon or a firstIcon
// that is not in the Icon folder.
QImage gaugeNumberPicture(const GaugeNumber &number, const QString &projectFolder);
// The number drawn onto picture at the anchor: from, centred on or ending at
// anchorX for "Left", "Middle" or "Right" (any other word as "Left").
void drawGaugeNumber(QImage &picture, const QImage &number, int anchorX, int anchorY, const QString &alignment);

// The adjustment dialog's base of a gauge: the background's size (else the
// foreground's), the background with the foreground's bottom-left quarter
// over it; null without either.
QImage ringDialogPicture(const QImage &background, const QImage &foreground);

// The gauge's picture: the background's size (else the foreground's, else
// fallback), the background at (0, 0) and over it the foreground at (0, 0)
// with everything outside the sweep up to angle erased (the halves and
// quarters past it as rectangles, the rest of the quarter it ends in as a
// polygon cut at the whole-degree tangent; 360 and more the whole ring).
// Null when the size is empty.
QImage ringGaugePicture(const QImage &background, const QImage &foreground, int angle, const QSize &fallback);

// A gauge's record names a foreground or a background picture: its
// preview's condition.
template <class R>
bool namesRingPicture(const R &r)
{
    return !r.foreground.isEmpty() || !r.background.isEmpty();
}

// The limits and angles of a gauge's record (members minValue, maxValue,
// defaultValue, startAngle, finalAngle, signed 16-bit) as its reader leaves
// them: maxValue below minValue is minValue + 1 (a minValue of 32767 is
// 32766 then, so that the maximum stays above it), defaultValue clamped into
// them; startAngle above 359 is 359, finalAngle above 360 is 360 and below
// startAngle startAngle + 1.
template <class R>
void holdRingLimits(R &r)
{
    if (r.maxValue < r.minValue) {
        if (r.minValue == 32767) r.minValue = 32766;
        r.maxValue = static_cast<int16_t>(r.minValue + 1);
    }
    r.defaultValue = std::min(r.maxValue, std::max(r.minValue, r.defaultValue));
    if (r.startAngle > 359) r.startAngle = 359;
    if (r.finalAngle > 360) r.finalAngle = 360;
    if (r.finalAngle < r.startAngle) r.finalAngle = static_cast<int16_t>(r.startAngle + 1);
}
