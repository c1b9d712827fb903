#pragma once
// Numbers drawn with a run of the Icon folder's pictures, as the kinds that
// show digit pictures draw them: the picture codes of a start value (0-9
// the digits, then the point and the minus sign) and the strip of their
// pictures, a run of the Icon folder by listing place.

#include "widgets/iconrun.h"

#include <QImage>
#include <QString>
#include <QVector>
#include <cstdint>
#include <functional>

constexpr uint8_t digitPointCode = 10;
constexpr uint8_t digitMinusCode = 11;

// The codes of a start value text with decimalDigit decimals
// (fixedPointValue): the minus for a negative value (or a text "-0.x"), the
// integer digits (the value cut to integerDigit places, leading zeros dropped
// unless leadingZero, a single 0 for none), then the point and exactly
// decimalDigit digits.
QVector<uint8_t> digitPictureCodes(const QString &value, int integerDigit, int decimalDigit, bool leadingZero);

// The width a strip of codes is counted at: each digit (0-9) as wide as
// digitWidth, any other code as wide as widthOf(code) says.
template <class WidthOf>
int64_t digitStripWidth(const QVector<uint8_t> &codes, int digitWidth, WidthOf widthOf)
{
    int64_t width = 0;
    for (const uint8_t code : codes) width += code < digitPointCode ? int64_t(digitWidth) : int64_t(widthOf(code));
    return width;
}

// The codes' pictures side by side from x = 0 on a transparent strip of
// width x height (each side at most previewSideLimit; null for a side of 0 or
// less): code c is pictureOf(c); a null picture is skipped, nothing drawn and
// no room taken.
QImage digitStrip(const QVector<uint8_t> &codes, int64_t width, int height,
                  const std::function<const QImage &(uint8_t code)> &pictureOf);
// The same with picture c of the run for code c (none past the listing).
QImage digitRunStrip(IconRunByPlace &run, const QVector<uint8_t> &codes, int64_t width, int height);
