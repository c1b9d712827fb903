#pragma once
// Glyphs of the image's fonts drawn into widgetLayer.
//
// Contract:
// - A font is the image offset of its first byte (the address of its id in
//   the font table). Header bytes read: 4-5 first code F (Unicode ranges) or
//   glyph count N (Custom), 6-7 last code L, 8 bits-per-pixel code (0: 1,
//   1: 2, 2: 4 bits; any other code draws no pixels), 9-103 the ASCII
//   advance widths, glyph data from 104 (Custom: code table at 9, records
//   after it).
// - Encodings: 0 GB2312, 1 GBK, 2 BIG5, 3 Unicode, 4 ASCII, 6 unicode with a
//   width byte per glyph, 9 Custom (codes listed in the font). A glyph is
//   H rows of (B x W + 7) / 8 bytes, pixels from the top bits down; the
//   largest value is full text colour.
// - Glyph and code-table buffers are sized to what is read (up to 32,640 and
//   131,070 bytes); reads beyond the image give 0xFF (flashRead).
// - Work thread only. The drawers keep nothing between calls.

#include <cstdint>
#include <vector>

// What the text layouts pass on unchanged to every cell: the background.
struct TextBackground {
    uint32_t backgroundColour = 0;
    uint8_t opaque = 0;           // non-zero: the background is the background colour
    uint8_t backgroundMode = 0;   // 0 page background, 1 background picture, 2 restoreLayer, other none
    uint32_t picturePosition = 0; // background picture's screen x in bits 0-15, y in 16-31
    uint16_t pictureWidth = 0;    // its row length
    uint32_t pictureAddress = 0;
    uint32_t pictureValue = 0; // its colour when the format is 16
    uint8_t pictureFormat = 0;
};

struct GlyphFont {
    uint8_t encoding = 0;
    uint32_t fontAddress = 0;
    uint8_t glyphWidth = 0;  // W
    uint8_t glyphHeight = 0; // H
    uint8_t bppCode = 0;     // header byte 8
};

// One character cell for renderGlyphs.
struct GlyphCell {
    GlyphFont font;
    uint32_t textColour = 0;
    TextBackground background;
    uint16_t x = 0; // the cell's place on the screen
    uint16_t y = 0;
    uint16_t cellWidth = 0;    // the advance
    uint8_t bytes[2] = {0, 0}; // the character's first and second byte (Custom: its code, high byte first)
    const std::vector<uint16_t> *codeTable = nullptr; // a Custom font's codes, when the caller read them
};

// The glyph over its prepared background at the origin of widgetLayer, then
// the whole cell (cell width x H) copied to (x, y) of screenLayer.
void renderGlyphs(const GlyphCell &cell);

// One glyph's pixels for renderGlyphsToImage.
struct GlyphPixels {
    GlyphFont font; // Custom: fontAddress is the first record (font + 9 + 2N)
    uint32_t textColour = 0;
    uint32_t backgroundColour = 0; // only for opaque blending
    uint8_t opaque = 0;
    uint16_t cellWidth = 0;    // no pixel at or right of x + cell width
    uint8_t bytes[2] = {0, 0}; // as in GlyphCell
    uint16_t record = 0;       // Custom: the record number
    int x = 0;                 // the glyph's place in widgetLayer; parts outside are dropped
    int y = 0;
};

// The glyph's pixels at (x, y) of widgetLayer: nothing under it, no copy.
void renderGlyphsToImage(const GlyphPixels &glyph);

// Font helpers shared with the text layouts.
int bitsPerPixel(uint8_t bppCode);                                       // 1, 2, 4; 0 for other codes
uint32_t glyphByteCount(uint8_t width, uint8_t height, uint8_t bppCode); // G
uint16_t fontWord(uint32_t fontAddress, uint32_t offset);                // little-endian u16 of the header
uint8_t fontByte(uint32_t fontAddress, uint32_t offset);
// count of fontByte from offset on, into destination.
void fontBytes(uint32_t fontAddress, uint32_t offset, uint8_t *destination, uint32_t count);
std::vector<uint16_t> readCodeTable(uint32_t fontAddress); // Custom: the N codes
// Position of code in the table, first match; -1 when absent.
int findCodeRecord(const std::vector<uint16_t> &table, uint16_t code);
// The advance-width byte of a unicode (6) glyph record of code.
uint8_t unicodeGlyphWidth(uint32_t fontAddress, uint32_t glyphBytes, uint16_t firstCode, uint16_t code);
// The advance-width byte of Custom record r.
uint8_t customGlyphWidth(uint32_t fontAddress, uint32_t codeCount, uint32_t glyphBytes, uint32_t record);
