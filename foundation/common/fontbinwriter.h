#pragma once
// Writing the module's font-bin files: the bytes of a file from its glyphs
// (a 104-byte header with tag, glyph width and height, first/last code,
// bits-per-pixel code and 95 ASCII widths; the 95 ASCII slots and the code
// table, or the listed characters of a "SS" font, or the fields of a
// system-font descriptor), and glyphs drawn from a system font for each
// character set of the format. The editor's font maker, the demo project's
// generator and the tests write through it; the editor reads the files with
// foundation/fontbin.h. A project lists a font only when its name begins
// with two digits and contains "Font" (for example "07_Font.bin").

#include <QByteArray>
#include <QChar>
#include <QFont>
#include <QMap>
#include <QString>
#include <QVector>
#include <cstdint>
#include <functional>

// What one file holds, slot by slot; glyphs not given are blank.
struct FontBinContent {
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

// D: bytes of one glyph at the content's size and depth.
int fontBinGlyphSize(const FontBinContent &font);
QByteArray fontBinFileBytes(const FontBinContent &font);
// Through a temporary file and a rename; false, with the reason in *error,
// when it could not be written (nothing is left at path then).
bool writeFontBinFile(const QString &path, const FontBinContent &font, QString *error = nullptr);

// The character sets a drawn font can have.
enum class FontBinCharset { Ascii, Gb2312, Gbk, Big5, Unicode, UnicodeWidths };

struct FontBinDrawing {
    QFont font; // its pixel size is the size the glyphs are drawn at
    uint8_t width = 16;
    uint8_t height = 16;
    FontBinCharset charset = FontBinCharset::Ascii;
    uint16_t firstCode = 0x4E00; // the Unicode sets' range
    uint16_t lastCode = 0x9FA5;
    // ASCII glyphs centred in cells of the glyph width, every width entry
    // that width (a fixed-pitch font); otherwise each is as wide as its ink.
    bool asciiInCells = false;
};

// One glyph as the file keeps it: rows of ceil(width / 8) bytes, one bit a
// pixel, the leftmost pixel in bit 7; usedWidth is what the width table or
// the slot's width byte gets.
struct FontBinGlyph {
    QByteArray bits;
    uint8_t usedWidth = 0;
};

QByteArray fontBinTag(FontBinCharset charset);
// Slots of the set's code table (0 for ASCII).
int fontBinTableSlots(const FontBinDrawing &drawing);
// The character of a code-table slot; a null QChar where the slot stands for
// no character (a gap of the code page, a surrogate, a private or unassigned
// code, a control character).
QChar fontBinTableCharacter(const FontBinDrawing &drawing, int slot);
// The slot of a character in the set's code table; -1 when it has none.
int fontBinTableSlotOf(const FontBinDrawing &drawing, QChar character);

// The largest pixel size whose line height fits the glyph height.
int fontBinPixelSize(const QString &family, int glyphHeight);
// A glyph width that holds the set's characters at the drawing's font:
// the widest advance, at least 1 and at most 255 and twice the height.
int fontBinSuggestedWidth(const FontBinDrawing &drawing);

// A character as drawSomeFontBinGlyphs and drawFontBin store it: an ASCII
// character by the ASCII rule, any other as a code-table glyph (centred in
// the glyph width; in "un" fonts, as wide as its ink).
FontBinGlyph drawFontBinGlyph(const FontBinDrawing &drawing, QChar character);

// Every glyph of the set. keepGoing(done, total), when given, is asked now
// and then; false stops the drawing and gives false.
bool drawFontBin(const FontBinDrawing &drawing, FontBinContent &out,
                 const std::function<bool(int, int)> &keepGoing = {});
// Only these characters' glyphs (those the set has), the rest blank, the
// code table ending after the last of them: a preview's font.
FontBinContent drawSomeFontBinGlyphs(const FontBinDrawing &drawing, const QString &characters);
