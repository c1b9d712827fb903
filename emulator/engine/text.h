#pragma once
// Texts laid out with the image's fonts: in a box on the screen (drawText),
// in a box or at a point of widgetLayer (drawTextBox), and as the strip of a
// scrolling text (renderTextToImage).
//
// Contract:
// - A text is read unit by unit by its encoding (see glyphs.h): ASCII bytes
//   0x01..0x7F (codes 1..127 in the 16-bit encodings Unicode and unicode),
//   wide characters, the newline (0x0A / code 0x000A), and anything else,
//   which ends the text. So does the maximum length, also when a two-byte
//   unit would cross it; nothing at or past it is read.
// - Advances: ASCII wt(c) + s + 2 (wt from asciiWidthTable), double-byte and
//   Unicode W + s, unicode the glyph's width byte + s, Custom the width byte
//   + s + 2. Lines follow each other H apart and break where the next unit
//   does not fit. A unit wider than the box never fits and ends the text.
// - Every call first copies the font's 95 ASCII widths into asciiWidthTable;
//   lastLineWidth receives the width of every line measured, so it holds the
//   width of the last one afterwards (the keypad cursor reads it).
// - Alignments 0..8: rows middle (0-2), top (3-5), bottom (6-8); columns
//   left, centre, right within each row; codes above 8 act as 3 in drawText.
//   drawTextBox adds 9..11: start at, centre on, end at the point (x, y).
// - drawTextBox (and renderTextToImage for Custom texts) follow the screen's
//   rotation: the pen moves right, down, left or up for rotation 0..3 and
//   the lines stack down, left, up or right; for 1 and 3 the box's width and
//   height change places. Glyphs stay upright. The glyph at reading position
//   (u, v) of a box (x, y, BW, BH), H high and wt wide, has its top-left at
//   (x + u, y + v), (x + BW - v - H, y + u), (x + BW - u - wt, y + BH - v - H)
//   or (x + v, y + BH - u - wt); a point alignment is a box of no size at the
//   point; the scrolling strip lays its Custom text out in the window's box at
//   the strip's start. drawText stays unrotated.
// - Work thread only.

#include "emulator/engine/glyphs.h"

#include <cstdint>

extern uint8_t asciiWidthTable[95];
extern uint16_t lastLineWidth;
// Back to program start (tests).
void resetTextState();

// What every layout reads: the text and its font.
struct TextRun {
    uint16_t encoding = 0;
    uint32_t fontAddress = 0;
    uint8_t glyphWidth = 0;        // W
    uint8_t glyphHeight = 0;       // H, also the line height
    uint8_t spacing = 0;           // s
    const uint8_t *text = nullptr; // at least maxLength bytes
    uint16_t maxLength = 0;        // bytes of the text that may be read
};

// A text in a box of the screen: the whole box (x1, y1)-(x2, y2), corners
// inclusive, is repainted with the background and the characters' cells.
struct TextRequest : TextRun {
    uint8_t alignment = 0;
    uint32_t textColour = 0;
    TextBackground background;
    uint8_t mode = 0; // 0 draw, 1 masked (one star per character), 2 measure only
    uint16_t x1 = 0;
    uint16_t y1 = 0;
    uint16_t x2 = 0;
    uint16_t y2 = 0;
};
// Measuring mode: the width of the last measured line. 0 when no line fits
// the box height or the encoding has no glyphs; otherwise in the drawing
// modes the result carries no information.
uint16_t drawText(const TextRequest &request);

// A text drawn into widgetLayer; nothing is painted under it.
struct TextBoxRequest : TextRun {
    uint8_t alignment = 0; // 0..11
    uint32_t textColour = 0;
    uint32_t backgroundColour = 0; // opaque blending of glyph edges only
    uint8_t opaque = 0;
    uint16_t x = 0; // the box, or the point for 9..11
    uint16_t y = 0;
    uint16_t boxWidth = 0;
    uint16_t boxHeight = 0;
};
// Returns 0.
uint16_t drawTextBox(const TextBoxRequest &request);

// The state a scrolling text keeps for its strip.
struct ScrollStrip {
    uint16_t gap = 0;        // pixels between the end of the text and its next start
    uint8_t scrollMode = 0;  // non-zero: scroll even a text that fits
    uint8_t scrolling = 0;   // set: 1 when the text scrolls
    uint16_t stripWidth = 0; // set: N
};

// maxLength is the bound of the text buffer; the text ends at its first unit
// that ends a text.
struct ScrollTextRequest : TextRun {
    uint8_t alignment = 0; // a text that stands still: 0 left, 1 centre, 2 right
    uint32_t textColour = 0;
    uint32_t backgroundColour = 0;
    uint8_t opaque = 0; // non-zero: the strip's background is the background colour,
                        // else the page background under the window
    uint16_t x1 = 0;    // the scrolling window on the screen, corners inclusive
    uint16_t y1 = 0;
    uint16_t x2 = 0;
    uint16_t y2 = 0;
    uint16_t scrollOffset = 0; // the strip column where the visible window starts
};
// Replaces widgetLayer by the strip (N x lcdHeight) with the window's
// background at the scroll offset and the text. Returns 1 (and leaves
// widgetLayer) when the strip is refused for its size: above 80,000 bytes on
// chips 0..2, or beyond maxLayerPixels on any chip; else 0.
uint8_t renderTextToImage(const ScrollTextRequest &request, ScrollStrip &slot);
