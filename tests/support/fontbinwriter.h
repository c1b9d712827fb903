#pragma once
// Font-bin files for tests, built from the file format: a 104-byte header
// (tag, glyph width and height, first/last code, bits-per-pixel code, 95
// ASCII widths), the 95 ASCII slots and the code table, or the listed
// characters of a "SS" font, or the fields of a system-font descriptor.
// The project lists a font only when its name begins with two digits and
// contains "Font" (for example "07_Font.bin").

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVector>
#include <cstdint>

struct FontBinFixture {
    QByteArray tag = "GB";
    uint8_t width = 8;
    uint8_t height = 8;
    uint8_t bppCode = 0;    // 0..4 = 1, 2, 4, 8, 16 bits per pixel
    uint16_t firstCode = 0; // "UN"/"un" range
    uint16_t lastCode = 0;
    QByteArray widths;                // 95 ASCII widths; empty: all `width`
    QMap<uint16_t, QByteArray> ascii; // 0x20..0x7E -> glyph bytes
    int tableSlots = -1;              // code-table slots; -1: the range size ("UN"/"un"), else 0
    QMap<int, QByteArray> table;      // slot index -> glyph bytes
    QMap<int, uint8_t> tableWidths;   // "un": slot index -> used width
    struct Listed {
        uint16_t code;
        uint8_t width;
        QByteArray glyph;
    };
    QVector<Listed> listed; // "SS"
    // "GT"/"TF" descriptor fields
    QByteArray family;
    uint8_t styleFlags = 0;
    uint8_t pixelSize = 0;
};

// D: bytes of one glyph at the fixture's size and depth.
int fixtureGlyphSize(const FontBinFixture &font);
// A glyph of D bytes, every byte `fill`.
QByteArray fixtureGlyph(const FontBinFixture &font, uint8_t fill);
// A 1-bit ASCII font of that size whose every printable character has a
// glyph of its own (its bytes all code x 37), so that two texts of one
// length draw differently; the space is blank.
FontBinFixture letterFontFixture(uint8_t width, uint8_t height);
// A 1-bit ASCII font ("AS") of that cell size whose 95 glyphs are drawn
// with the font family at pixelSize, unsmoothed, each centred in its cell
// with the baseline where a cell's text sits; the texts it draws read as
// text in a picture.
FontBinFixture drawnAsciiFont(const QString &family, uint8_t width, uint8_t height, int pixelSize);
QByteArray fontBinFileBytes(const FontBinFixture &font);
bool writeFontBinFixture(const QString &path, const FontBinFixture &font);
