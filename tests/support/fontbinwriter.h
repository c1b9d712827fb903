#pragma once
// Font-bin fonts for tests, written with the project's font-bin writer
// (foundation/common/fontbinwriter.h): a test's font is the writer's content.

#include "foundation/common/fontbinwriter.h"

#include <QByteArray>
#include <cstdint>

using FontBinFixture = FontBinContent;

// A glyph of D bytes, every byte `fill`.
QByteArray fixtureGlyph(const FontBinFixture &font, uint8_t fill);
// A 1-bit ASCII font of that size whose every printable character has a
// glyph of its own (its bytes all code x 37), so that two texts of one
// length draw differently; the space is blank.
FontBinFixture letterFontFixture(uint8_t width, uint8_t height);
// The 95 ASCII glyphs of the font family drawn at pixelSize by the
// project's font drawer, one bit a pixel, each centred in a cell of that
// size: texts in it read as text in a picture.
FontBinFixture drawnAsciiFont(const QString &family, uint8_t width, uint8_t height, int pixelSize);
