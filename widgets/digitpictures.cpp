/*
 * Turns a start value into picture codes, then paints such codes as one image. The value is held
 * as a single scaled integer, split into an integer and a fraction part and read off digit by
 * digit, the highest place first. Painting knows no folder: it asks a callback for each picture,
 * and digitRunStrip supplies one that reads an icon run.
 */
#include "widgets/digitpictures.h"

#include "foundation/common/hextext.h"
#include "widgets/kindkit.h"
#include "widgets/text/fonttext.h"
#include "widgets/text/numbervalue.h"

#include <QPainter>
#include <algorithm>

namespace {

// Digit p (0 the units) of v.
uint8_t digitAt(uint64_t v, int p)
{
    const uint64_t scale = decimalPower(p);
    return scale ? uint8_t((v / scale) % 10u) : 0;
}

} // namespace

QVector<uint8_t> digitPictureCodes(const QString &value, int integerDigit, int decimalDigit, bool leadingZero)
{
    const int I = integerDigit, D = decimalDigit;
    const int64_t scaled = fixedPointValue(value, D);
    const int point = value.indexOf(QLatin1Char('.'));
    // "-0.0" keeps its sign: the text, not the value, says so.
    const bool minus = scaled < 0 || (point > 0 && value.startsWith(QLatin1Char('-')));
    // Negated in unsigned arithmetic, which stays defined even for the lowest int64_t.
    uint64_t magnitude = scaled < 0 ? 0u - uint64_t(scaled) : uint64_t(scaled);

    uint64_t fraction = 0;
    if (D > 0) {
        const uint64_t scale = decimalPower(D);
        // With D = 2 a scaled -1250 gives fraction 50 and magnitude 12; with I = 3 and no leading
        // zeros the codes are 11, 1, 2, 10, 5, 0.
        fraction = scale ? magnitude % scale : magnitude;
        magnitude = scale ? magnitude / scale : 0;
    }
    if (const uint64_t scale = decimalPower(I)) magnitude %= scale;

    QVector<uint8_t> codes;
    codes.reserve(2 + I + D);
    if (minus) codes << digitMinusCode;
    bool leading = !leadingZero;
    for (int p = I - 1; p >= 0; --p) {
        const uint8_t digit = digitAt(magnitude, p);
        // p > 0 spares the units digit, so a value of 0 still shows one 0.
        if (leading && digit == 0 && p > 0) continue;
        leading = false;
        codes << digit;
    }
    if (I == 0) codes << 0;
    if (D > 0) {
        codes << digitPointCode;
        for (int p = D - 1; p >= 0; --p) codes << digitAt(fraction, p);
    }
    return codes;
}

QImage digitStrip(const QVector<uint8_t> &codes, int64_t width, int height,
                  const std::function<const QImage &(uint8_t code)> &pictureOf)
{
    // The width is cut while still 64 bits wide; narrowing first could wrap a huge sum.
    QImage strip = blankPreview(int(std::min<int64_t>(width, previewSideLimit)), height);
    if (strip.isNull()) return strip;
    QPainter p(&strip);
    int x = 0;
    for (const uint8_t code : codes) {
        if (x >= strip.width()) break;
        const QImage &picture = pictureOf(code);
        if (picture.isNull()) continue;
        p.drawImage(x, 0, picture);
        x += picture.width();
    }
    return strip;
}

QImage digitRunStrip(IconRunByPlace &run, const QVector<uint8_t> &codes, int64_t width, int height)
{
    // The spelled-out return type matters: a deduced one would copy the image and leave the
    // callback returning a reference to a temporary.
    return digitStrip(codes, width, height, [&run](uint8_t code) -> const QImage & { return run.picture(code); });
}
