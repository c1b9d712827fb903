/*
 * Builds font contents for tests, either from a byte computed per character code or from a font
 * family handed to drawFontBin.
 */
#include "fontbinwriter.h"

QByteArray fixtureGlyph(const FontBinFixture &f, uint8_t fill)
{
    return QByteArray(fontBinGlyphSize(f), char(fill));
}

FontBinFixture letterFontFixture(uint8_t width, uint8_t height)
{
    FontBinFixture f;
    f.width = width;
    f.height = height;
    // 37 is odd, so no two codes share a byte: 0x21 gives 1221, kept as 0xC5.
    for (uint16_t c = 0x21; c <= 0x7E; ++c) f.ascii.insert(c, fixtureGlyph(f, uint8_t(c * 37)));
    return f;
}

FontBinFixture drawnAsciiFont(const QString &family, uint8_t width, uint8_t height, int pixelSize)
{
    FontBinDrawing drawing;
    drawing.font = QFont(family);
    drawing.font.setPixelSize(pixelSize);
    drawing.width = width;
    drawing.height = height;
    drawing.asciiInCells = true;
    FontBinFixture bin;
    drawFontBin(drawing, bin);
    return bin;
}
