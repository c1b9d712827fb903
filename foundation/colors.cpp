/*
 * Converts colours between QColor, 24-bit numbers, 16-bit words and text. Both text readers share
 * one parser that moves a position through the three components, and QColor reaches RGB565 through
 * the 24-bit form, so every narrowing cuts the same bits.
 */
#include "foundation/colors.h"

#include "foundation/valuenames.h"

namespace {

// One component runs from `pos` to its terminator (exclusive); a missing
// terminator runs it to the end, and every component after it reads 0.
int readComponent(const QString &text, int &pos, QChar terminator)
{
    if (pos < 0) return 0;
    const int end = text.indexOf(terminator, pos);
    const QString part = end < 0 ? text.mid(pos) : text.mid(pos, end - pos);
    pos = end < 0 ? -1 : end + 1;
    return digitCharactersToInt(part);
}

QColor parseColorTextWithMarker(const QString &text, const QString &marker)
{
    // The marker only has to occur somewhere; reading starts after the first bracket of the whole
    // text, or at its beginning when there is none.
    if (!text.contains(marker)) return QColor(0, 0, 0);
    const int open = text.indexOf(QLatin1Char('('));
    const QString rest = open < 0 ? text : text.mid(open + 1);
    int pos = 0;
    const int red = readComponent(rest, pos, QLatin1Char(','));
    const int green = readComponent(rest, pos, QLatin1Char(','));
    const int blue = readComponent(rest, pos, QLatin1Char(')'));
    if (red > 255 || green > 255 || blue > 255) return QColor(); // invalid, components read 0
    return QColor(red, green, blue);
}

} // namespace

uint16_t rgb888To565(uint32_t rgb)
{
    // Keeps 5, 6 and 5 bits: 0xFF8040 gives 0xF800 + 0x0400 + 0x0008 = 0xFC08.
    return static_cast<uint16_t>(((rgb >> 8) & 0xF800u) + ((rgb >> 5) & 0x07E0u) + ((rgb >> 3) & 0x001Fu));
}

uint16_t colorToRgb565(const QColor &color)
{
    return rgb888To565(colorToRgb888(color));
}

uint32_t colorToRgb888(const QColor &color)
{
    return static_cast<uint32_t>(color.red()) * 65536u + static_cast<uint32_t>(color.green()) * 256u
           + static_cast<uint32_t>(color.blue());
}

QColor rgb565ToColor(uint16_t word)
{
    const uint32_t w = word;
    // The cut bits stay zero, so 0xFC08 gives (248, 128, 64) and 0xFFFF gives (248, 252, 248), not
    // full white.
    return QColor(static_cast<int>((w >> 8) & 0xF8u), static_cast<int>((w >> 3) & 0xFCu),
                  static_cast<int>((w << 3) & 0xF8u));
}

QColor rgb888ToColor(uint32_t rgb)
{
    return QColor(static_cast<int>((rgb >> 16) & 0xFFu), static_cast<int>((rgb >> 8) & 0xFFu),
                  static_cast<int>(rgb & 0xFFu));
}

QColor parseRgbColorText(const QString &text)
{
    return parseColorTextWithMarker(text, QStringLiteral("RGBColor"));
}

QColor parseRgbText(const QString &text)
{
    return parseColorTextWithMarker(text, QStringLiteral("RGB"));
}
