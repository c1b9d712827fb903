/*
 * Lays out and draws encoded text for three targets: a box on the screen, a box or point in
 * widgetLayer, and the strip of a scrolling text. TextReader decodes the bytes into units with an
 * advance, measureLine packs units into a line, and measureText stacks lines until the box is
 * full. The drawing functions then walk the same units again and pass their pixels to the glyph
 * renderer. asciiWidthTable and lastLineWidth are globals: creating a reader refills the first,
 * and measuring overwrites the second, so their contents belong to the latest text.
 */
#include "emulator/engine/text.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"

#include <QPoint>
#include <algorithm>
#include <utility>
#include <vector>

// Indexed by character minus 0x20, so 'A' (0x41) is entry 33. A second TextReader would change the
// widths an earlier one still uses.
uint8_t asciiWidthTable[95];
uint16_t lastLineWidth = 0;

void resetTextState()
{
    std::fill(std::begin(asciiWidthTable), std::end(asciiWidthTable), uint8_t(0));
    lastLineWidth = 0;
}

namespace {

enum Encoding : uint16_t { Gb2312 = 0, Gbk = 1, Big5 = 2, Unicode = 3, Ascii = 4, UnicodeWidths = 6, Custom = 9 };

bool hasGlyphs(uint16_t encoding)
{
    return encoding <= 4 || encoding == 6 || encoding == 9;
}

bool isSixteenBit(uint16_t encoding)
{
    return encoding == Unicode || encoding == UnicodeWidths || encoding == Custom;
}

// How each layout measures: drawText, drawTextBox and the scrolling strip
// differ only in the unicode advance and its fit test.
enum class Layout { Box, WidgetBox, Strip };

// A default unit is End with length 0, so unitAt ends the text simply by returning it untouched.
// advance moves the pen; glyphWidth is needed separately because rotated placement works from the
// glyph's own edge.
struct Unit {
    enum Kind { End, Newline, AsciiChar, Wide } kind = End;
    uint32_t length = 0;
    uint8_t bytes[2] = {0, 0}; // what the glyph drawer reads
    uint16_t code = 0;
    int record = -1; // Custom
    uint16_t advance = 0;
    uint16_t glyphWidth = 0; // the glyph's own width, without the spacing
};

class TextReader {
public:
    // A null text gets length 0, so its first unit is End and the pointer is never read. The text
    // is not copied and must outlive the reader.
    TextReader(const TextRun &run, Layout layout)
        : encoding(run.encoding),
          font(run.fontAddress),
          spacing(run.spacing),
          text(run.text),
          length(run.text ? run.maxLength : 0),
          layout(layout)
    {
        const uint8_t w = run.glyphWidth, h = run.glyphHeight;
        glyphFont.encoding = uint8_t(encoding);
        glyphFont.fontAddress = font;
        glyphFont.glyphWidth = w;
        glyphFont.glyphHeight = h;
        glyphFont.bppCode = fontByte(font, 8);
        fontBytes(font, 9, asciiWidthTable, 95);
        glyphBytes = glyphByteCount(w, h, glyphFont.bppCode);
        firstCode = fontWord(font, 4);
        lastCode = fontWord(font, 6);
        if (encoding == Custom) codes = readCodeTable(font);
    }

    // Reads the text as a new buffer (the masked stars).
    void setText(const uint8_t *newText, uint32_t newLength)
    {
        text = newText;
        length = newLength;
    }

    uint32_t size() const { return length; }
    const GlyphFont &fontInfo() const { return glyphFont; }
    const std::vector<uint16_t> &codeTable() const { return codes; }
    // The records follow the 9 header bytes and the two-byte codes: with 100 codes they start at
    // font + 209.
    uint32_t firstRecordAddress() const { return font + 9 + 2 * uint32_t(codes.size()); }

    // Decodes afresh on each call and keeps no position, so p must lie on a unit boundary; callers
    // step by the returned length. Whatever cannot be decoded, including a two-byte unit cut off
    // by the length, comes back as End.
    Unit unitAt(uint32_t p) const
    {
        Unit u;
        if (p >= length) return u;
        const uint8_t c0 = text[p];
        const bool two = p + 1 < length;
        const uint8_t c1 = two ? text[p + 1] : 0;
        if (!isSixteenBit(encoding)) {
            if (c0 == 0x0A) return newline(1);
            if (c0 >= 0x01 && c0 <= 0x7F) return ascii(c0, 1);
            if (!two) return u;
            bool wide = false;
            // The lead byte decides whether a pair is a character, and Gbk and Big5 also need a
            // second byte of at least 0x40. Ascii has no pairs, so a byte from 0x80 up ends its
            // text.
            switch (encoding) {
            case Gb2312: wide = c0 >= 0xA1 && c0 <= 0xFE; break;
            case Gbk: wide = c0 >= 0x81 && c0 <= 0xFE && c1 >= 0x40; break;
            case Big5: wide = c0 >= 0xA1 && c1 >= 0x40; break;
            default: break;
            }
            if (!wide) return u;
            u.kind = Unit::Wide;
            u.length = 2;
            u.bytes[0] = c0;
            u.bytes[1] = c1;
            u.code = uint16_t((c0 << 8) | c1);
            u.glyphWidth = glyphFont.glyphWidth;
            u.advance = uint16_t(glyphFont.glyphWidth + spacing);
            return u;
        }
        if (!two) return u;
        const uint16_t code = uint16_t((c0 << 8) | c1);
        // Must come before the Custom lookup and the 1..127 test, since 10 lies in that range and
        // would be taken for a character.
        if (code == 0x000A) return newline(2);
        if (encoding == Custom) {
            const int r = findCodeRecord(codes, code);
            if (r < 0) return u;
            u.kind = Unit::Wide;
            u.length = 2;
            u.bytes[0] = c0;
            u.bytes[1] = c1;
            u.code = code;
            u.record = r;
            u.glyphWidth = customGlyphWidth(font, uint32_t(codes.size()), glyphBytes, uint32_t(r));
            u.advance = uint16_t(u.glyphWidth + spacing + 2);
            return u;
        }
        if (code >= 1 && code <= 127) return ascii(c1, 2);
        if (code < firstCode || code > lastCode) return u;
        u.kind = Unit::Wide;
        u.length = 2;
        u.bytes[0] = c0;
        u.bytes[1] = c1;
        u.code = code;
        if (encoding == UnicodeWidths) {
            u.glyphWidth = unicodeGlyphWidth(font, glyphBytes, firstCode, code);
            // drawTextBox steps one pixel further than the other layouts: a glyph 10 wide with
            // spacing 2 advances 13 there and 12 elsewhere.
            u.advance = uint16_t(u.glyphWidth + spacing + (layout == Layout::WidgetBox ? 1 : 0));
        } else {
            u.glyphWidth = glyphFont.glyphWidth;
            u.advance = uint16_t(glyphFont.glyphWidth + spacing);
        }
        return u;
    }

    bool fits(uint32_t width, const Unit &u, uint32_t boxWidth) const
    {
        // Here a wide glyph may overrun the box by 2 pixels: at width 90 an advance of 12 still
        // fits a box of 100. A line can therefore be wider than its box, and callers must expect a
        // negative remainder. The signed sum keeps an advance below 2 from wrapping at the start
        // of a line.
        if (layout != Layout::WidgetBox && encoding == UnicodeWidths && u.kind == Unit::Wide)
            return int64_t(width) + u.advance - 2 <= int64_t(boxWidth);
        return width + u.advance <= boxWidth;
    }

    // The glyph drawer's view of a unit: ASCII characters are drawn as the
    // font's ASCII glyphs.
    GlyphFont unitFont(const Unit &u) const
    {
        GlyphFont f = glyphFont;
        if (u.kind == Unit::AsciiChar) f.encoding = Ascii;
        return f;
    }

    const uint16_t encoding;

private:
    Unit newline(uint32_t size) const
    {
        Unit u;
        u.kind = Unit::Newline;
        u.length = size;
        u.code = 0x0A;
        u.bytes[0] = 0x0A;
        // measureLine stops before a newline without adding this; it counts only in
        // renderTextToImage, which sums the whole text as one line.
        u.advance = uint16_t(spacing + 2);
        return u;
    }

    Unit ascii(uint8_t c, uint32_t size) const
    {
        Unit u;
        u.kind = Unit::AsciiChar;
        u.length = size;
        u.bytes[0] = c;
        u.code = c;
        // Control codes and 0x7F have no table entry; they get width 0 but still advance by the
        // spacing + 2.
        u.glyphWidth = (c >= 0x20 && c <= 0x7E) ? asciiWidthTable[c - 0x20] : 0;
        u.advance = uint16_t(u.glyphWidth + spacing + 2);
        return u;
    }

    uint32_t font;
    uint8_t spacing;
    const uint8_t *text;
    uint32_t length;
    Layout layout;
    GlyphFont glyphFont;
    uint32_t glyphBytes = 0;
    uint16_t firstCode = 0;
    uint16_t lastCode = 0;
    std::vector<uint16_t> codes;
};

// One line from p: the units that fit boxWidth.
struct Line {
    uint32_t start = 0;
    uint32_t end = 0; // first unit not on the line
    uint32_t width = 0;
    uint32_t count = 0;    // characters on it
    bool newline = false;  // ends at a newline (at end)
    bool textEnds = false; // the text ends at end
};

// Takes units greedily until one no longer fits: with advances of 16 and a box of 40, two are
// taken and the third, reaching 48, starts the next line. A newline is not consumed, so end points
// at it and the caller must step over it.
Line measureLine(const TextReader &reader, uint32_t p, uint32_t boxWidth)
{
    Line line;
    line.start = p;
    for (;;) {
        const Unit u = reader.unitAt(p);
        if (u.kind == Unit::End) {
            line.textEnds = true;
            break;
        }
        if (u.kind == Unit::Newline) {
            line.newline = true;
            break;
        }
        if (!reader.fits(line.width, u, boxWidth)) {
            // A unit wider than the whole box would open empty lines forever.
            if (line.width == 0) line.textEnds = true;
            break;
        }
        line.width += u.advance;
        p += u.length;
        ++line.count;
    }
    line.end = p;
    return line;
}

// Lines of the whole text until the box height is full; with the character
// count of drawText's masked mode.
struct Measure {
    std::vector<Line> lines;
    uint32_t characters = 0;
};

// At least one line is returned, even for an empty text or a box too low for it, so callers that
// care must check the height themselves. For a box 40 high and lines of 16, the second line is the
// last, since a third would need 48.
Measure measureText(const TextReader &reader, uint32_t boxWidth, uint32_t boxHeight, uint32_t lineHeight)
{
    Measure m;
    uint32_t p = 0;
    uint64_t stacked = 0;
    const bool newlineCounts =
        reader.encoding == Big5 || reader.encoding == Unicode || reader.encoding == UnicodeWidths;
    for (;;) {
        const Line line = measureLine(reader, p, boxWidth);
        m.lines.push_back(line);
        m.characters += line.count;
        lastLineWidth = uint16_t(line.width);
        stacked += lineHeight;
        p = line.end;
        if (stacked + lineHeight > boxHeight || line.textEnds || p >= reader.size()) break;
        if (line.newline) {
            p += reader.unitAt(p).length;
            // For these encodings a newline adds a star in masked mode: "AB", newline, "C" counts
            // 4 in Big5 but 3 in Gb2312. A newline after the last line that fits is not counted.
            if (newlineCounts) ++m.characters;
        }
    }
    return m;
}

bool onScreen(int x, int y, int w, int h)
{
    return w > 0 && h > 0 && x < screenLayer.width() && y < screenLayer.height() && x + w > 0 && y + h > 0;
}

// The text's background over a rectangle of screenLayer.
void fillBackground(const TextBackground &b, int x, int y, int w, int h)
{
    if (!onScreen(x, y, w, h)) return;
    // Only the part on the screen is painted.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // x + w is still the right edge of the unclipped rectangle: x = -5 and w = 20 leave 15 columns
    // from 0. Clipping has to precede the 16-bit casts, where a negative coordinate would wrap.
    w = std::min(x + w, screenLayer.width()) - x0;
    h = std::min(y + h, screenLayer.height()) - y0;
    const EngineState &e = engineState;
    const auto ux = uint16_t(x0), uy = uint16_t(y0), uw = uint16_t(w), uh = uint16_t(h);
    if (b.opaque) {
        fillScreenRect(ux, uy, uw, uh, b.backgroundColour);
        return;
    }
    switch (b.backgroundMode) {
    case 0:
        drawPictureToScreen(ux, uy, ux, uy, uw, uh, e.lcdWidth, e.pageBackgroundAddress, e.pageBackgroundValue,
                            e.pageBackgroundFormat);
        return;
    case 1:
        // picturePosition packs x in the low and y in the high 16 bits, and subtracting it turns
        // screen into picture coordinates. With 0x00140064, at (100, 20), screen point (110, 25)
        // reads picture point (10, 5).
        drawPictureToScreen(ux, uy, uint16_t(ux - (b.picturePosition & 0xFFFF)),
                            uint16_t(uy - (b.picturePosition >> 16)), uw, uh, b.pictureWidth, b.pictureAddress,
                            b.pictureValue, b.pictureFormat);
        return;
    case 2: copyRectBetweenLayers(ux, uy, restoreLayer, ux, uy, uw, uh, screenLayer); return;
    default: return;
    }
}

void drawCell(const TextReader &reader, const TextRequest &request, const Unit &u, int x, int y)
{
    if (!onScreen(x, y, u.advance, request.glyphHeight) || x > 0xFFFF || y > 0xFFFF) return;
    GlyphCell cell;
    cell.font = reader.unitFont(u);
    cell.textColour = request.textColour;
    cell.background = request.background;
    cell.x = uint16_t(x);
    cell.y = uint16_t(y);
    cell.cellWidth = u.advance;
    cell.bytes[0] = u.bytes[0];
    cell.bytes[1] = u.bytes[1];
    cell.codeTable = &reader.codeTable();
    renderGlyphs(cell);
}

// A block of 48 in a box of 100 starts 26 down for the middle and 52 down for the bottom. A block
// higher than the box starts above it in both cases.
int alignedRowTop(uint8_t alignment, int top, int boxHeight, int blockHeight)
{
    switch (alignment <= 8 ? alignment / 3 : 1) {
    case 0: return top + (boxHeight - blockHeight) / 2;
    case 2: return top + boxHeight - blockHeight;
    default: return top;
    }
}

int column(uint8_t alignment)
{
    return alignment <= 8 ? alignment % 3 : 0;
}

// The layouts into widgetLayer follow the screen's rotation: the reading
// position (u along the line, v across the lines) of a box (x, y, bw, bh)
// runs right (0), down (1), left (2) or up (3); the glyphs stay upright.
// For 1 and 3 the lines are measured against the box's height.
struct RotatedBox {
    uint8_t rotation = 0;
    int x = 0, y = 0, width = 0, height = 0;

    bool crosswise() const { return rotation == 1 || rotation == 3; }
    int lineLength() const { return crosswise() ? height : width; }
    int stackHeight() const { return crosswise() ? width : height; }
    // The top-left corner of the cell of a glyph of width wt and height h.
    QPoint cell(int u, int v, int wt, int h) const
    {
        // Glyphs stay upright, so where the pen runs left or up the glyph's own width is
        // subtracted to reach its top-left corner. In a 100 x 50 box at (10, 20), u = 5, v = 0, wt
        // = 8 and h = 16 give (94, 25) for rotation 1 and (97, 54) for rotation 2.
        switch (rotation) {
        case 1: return {x + width - v - h, y + u};
        case 2: return {x + width - u - wt, y + height - v - h};
        case 3: return {x + v, y + height - u - wt};
        default: return {x + u, y + v};
        }
    }
};

// Glyph pixels of one unit into widgetLayer (drawTextBox and the strip).
void drawUnitPixels(const TextReader &reader, const Unit &u, uint32_t textColour, uint32_t backgroundColour,
                    uint8_t opaque, uint16_t cellWidth, int x, int y)
{
    GlyphPixels g;
    g.font = reader.unitFont(u);
    // For a Custom glyph the renderer gets the address of the first record and the index unitAt
    // found, in place of the font's start.
    if (u.kind == Unit::Wide && reader.encoding == Custom) {
        g.font.fontAddress = reader.firstRecordAddress();
        g.record = uint16_t(u.record);
    }
    g.textColour = textColour;
    g.backgroundColour = backgroundColour;
    g.opaque = opaque;
    g.cellWidth = cellWidth;
    g.bytes[0] = u.bytes[0];
    g.bytes[1] = u.bytes[1];
    g.x = x;
    g.y = y;
    if (x < widgetLayer.width() && y < widgetLayer.height() && x + cellWidth > 0 && y + g.font.glyphHeight > 0)
        renderGlyphsToImage(g);
}

} // namespace

uint16_t drawText(const TextRequest &request)
{
    if (!hasGlyphs(request.encoding)) return 0;
    TextReader reader(request, Layout::Box);
    const uint32_t boxWidth = uint16_t(request.x2 - request.x1 + 1);
    const uint32_t boxHeight = uint16_t(request.y2 - request.y1 + 1);
    const uint32_t h = request.glyphHeight;

    const Measure m = measureText(reader, boxWidth, boxHeight, h);
    uint64_t lines = m.lines.size();
    // Applies just when a single line is higher than the box, as measureText adds no further line
    // that would not fit; the result is then 0. A glyph height of 0 makes the product 0, so the
    // division is not reached.
    if (lines * h > boxHeight) lines = boxHeight / h;
    if (lines == 0) return 0;
    if (request.mode == 2) return lastLineWidth;

    std::vector<uint8_t> stars;
    // The text is replaced by one star per counted character, in two bytes each for the 16-bit
    // encodings. The stars hold no newlines, so they break into lines differently from the real
    // text.
    if (request.mode == 1) {
        const uint32_t k = m.characters;
        const bool wide = isSixteenBit(request.encoding);
        stars.reserve(size_t(k) * (wide ? 2 : 1) + 2);
        for (uint32_t i = 0; i < k; ++i) {
            if (wide) stars.push_back(0x00);
            stars.push_back(0x2A);
        }
        stars.push_back(0x00);
        stars.push_back(0x00);
        reader.setText(stars.data(), k * (wide ? 2 : 1));
        // Taken as if the stars stood on one line: 5 stars of width 8 with spacing 1 give 55. The
        // drawing loop calls measureLine directly, which leaves this value alone until it is
        // returned.
        lastLineWidth = uint16_t(k * (asciiWidthTable[0x2A - 0x20] + 2u + request.spacing));
    }

    const int x1 = request.x1, y1 = request.y1, x2 = request.x2, y2 = request.y2;
    const int bw = int(boxWidth), bh = int(boxHeight), lh = int(h);
    const int top = alignedRowTop(request.alignment, y1, bh, int(lines) * lh);
    // Covers the box from its top through the whole first row; on later rows the loop fills just
    // the parts beside the text.
    fillBackground(request.background, x1, y1, bw, top - y1 + lh);

    uint32_t p = 0;
    int drawn = 0;
    for (uint64_t i = 0; i < lines; ++i) {
        const int row = top + int(i) * lh;
        // Lines are measured again instead of taken from m, because masked text has replaced what
        // m describes.
        const Line line = measureLine(reader, p, boxWidth);
        const int w = int(line.width);
        int x = x1;
        switch (column(request.alignment)) {
        case 1:
            x = x1 + (bw - w) / 2;
            if (w < bw) fillBackground(request.background, x1, row, (bw - w) / 2, lh);
            break;
        case 2:
            x = x2 + 1 - w;
            if (x > x1) fillBackground(request.background, x1, row, x - x1, lh);
            break;
        default: break;
        }
        for (uint32_t q = line.start; q < line.end;) {
            const Unit u = reader.unitAt(q);
            drawCell(reader, request, u, x, row);
            x += u.advance;
            q += u.length;
        }
        // Starts where the pen stopped, so it takes up the odd pixel of a centred line: a width of
        // 45 in 100 leaves 27 on the left and 28 here.
        if (column(request.alignment) != 2 && w < bw) fillBackground(request.background, x, row, x2 + 1 - x, lh);
        ++drawn;
        p = line.end;
        if (line.textEnds || p >= reader.size()) break;
        if (line.newline) p += reader.unitAt(p).length;
    }
    // Uses the rows really drawn, which can be fewer than lines: "A", newline, "B" in Gb2312 was
    // measured as two lines but becomes two stars that may share one row.
    const int below = top + drawn * lh;
    if (below <= y2) fillBackground(request.background, x1, below, bw, y2 + 1 - below);
    return lastLineWidth;
}

uint16_t drawTextBox(const TextBoxRequest &request)
{
    if (!hasGlyphs(request.encoding)) return 0;
    TextReader reader(request, Layout::WidgetBox);
    const int h = request.glyphHeight;
    const uint8_t a = request.alignment;
    RotatedBox box{engineState.rotation, request.x, request.y, request.boxWidth, request.boxHeight};
    // Taken before a point alignment shrinks the box to nothing, so lines still break at the
    // requested size.
    const int length = box.lineLength(), stack = box.stackHeight();
    const Measure m = measureText(reader, uint32_t(length), uint32_t(stack), uint32_t(h));
    const int n = int(m.lines.size());
    // A point alignment lays the text out from the point itself.
    if (a > 8) box.width = box.height = 0;
    const int top = a <= 8 ? alignedRowTop(a, 0, stack, n * h) : 0;
    for (int i = 0; i < n; ++i) {
        const Line &line = m.lines[size_t(i)];
        const int w = int(line.width);
        int pen = 0;
        if (a <= 8) {
            if (column(a) == 1) pen = (length - w) / 2;
            else if (column(a) == 2) pen = length - w;
        } else if (a == 10) {
            pen = -w / 2 + 1;
        } else if (a == 11) {
            pen = -w + 1;
        }
        const int row = top + i * h;
        for (uint32_t q = line.start; q < line.end;) {
            const Unit u = reader.unitAt(q);
            const QPoint at = box.cell(pen, row, u.glyphWidth, h);
            drawUnitPixels(reader, u, request.textColour, request.backgroundColour, request.opaque, u.advance, at.x(),
                           at.y());
            pen += u.advance;
            q += u.length;
        }
    }
    return 0;
}

uint8_t renderTextToImage(const ScrollTextRequest &request, ScrollStrip &slot)
{
    if (!hasGlyphs(request.encoding)) return 0;
    const EngineState &e = engineState;
    TextReader reader(request, Layout::Strip);
    const uint32_t bw = uint16_t(request.x2 - request.x1 + 1);
    const uint32_t bh = uint16_t(request.y2 - request.y1 + 1);
    const uint32_t gap = slot.gap;

    uint32_t textWidth = 0;
    uint32_t textEnd = 0;
    for (uint32_t p = 0;;) {
        const Unit u = reader.unitAt(p);
        // A newline ends a Custom text here, while in other encodings it adds its advance and the
        // sum goes on. textEnd later limits drawing to the units counted.
        if (u.kind == Unit::End || (u.kind == Unit::Newline && request.encoding == Custom)) break;
        textWidth += u.advance;
        p += u.length;
        textEnd = p;
    }

    uint32_t stripWidth = bw;
    int penStart = 0;
    // For a window of 100 and a gap of 20, a text of 150 gives a strip of 170, one of 90 gives 120
    // because text and gap together exceed the window, and one of 70 stands still in 100 unless
    // scrollMode is set.
    if (textWidth > bw) {
        stripWidth = textWidth + gap;
        slot.scrolling = 1;
    } else if (bw < textWidth + gap || slot.scrollMode) {
        stripWidth = bw + gap;
        slot.scrolling = 1;
    } else {
        slot.scrolling = 0;
        if (request.alignment == 1) penStart = int(bw - textWidth) / 2;
        else if (request.alignment == 2) penStart = int(bw - textWidth);
    }
    // The slot keeps a 16-bit width.
    stripWidth = std::min<uint32_t>(stripWidth, 0xFFFF);
    // Two bytes are counted per pixel, so 400 x 100 is just accepted. On refusal slot.scrolling
    // has already been updated, but slot.stripWidth and widgetLayer have not.
    if (e.icType <= 2 && uint64_t(stripWidth) * bh * 2 > 80000) return 1;

    QImage strip = newLayerImage(int(stripWidth), e.lcdHeight);
    if (strip.isNull()) return 1;
    slot.stripWidth = uint16_t(stripWidth);
    setWidgetLayerAside();
    widgetLayer = std::move(strip);

    const uint32_t o = request.scrollOffset;
    const uint16_t n = uint16_t(stripWidth);
    if (o + bw > stripWidth) {
        if (request.opaque) {
            fillWidgetLayerRect(0, 0, n, uint16_t(bh), request.backgroundColour);
        } else {
            drawPicture(uint16_t(o), 0, widgetLayer, request.x1, request.y1, e.lcdWidth, e.pageBackgroundAddress,
                        uint16_t(stripWidth - std::min(o, stripWidth)), uint16_t(bh), 0);
            // The window runs past the strip's end, so its background is split. With a strip of
            // 120, a window of 100 and offset 50, the call above paints 70 columns at 50, and this
            // one the remaining 30 at column 0, taken from 70 pixels further right on the page.
            drawPicture(0, 0, widgetLayer, uint16_t(request.x1 + stripWidth - o), request.y1, e.lcdWidth,
                        e.pageBackgroundAddress, uint16_t(o + bw - stripWidth), uint16_t(bh), 0);
        }
    } else if (request.opaque) {
        fillWidgetLayerRect(uint16_t(o), 0, uint16_t(bw), uint16_t(bh), request.backgroundColour);
    } else {
        drawPicture(uint16_t(o), 0, widgetLayer, request.x1, request.y1, e.lcdWidth, e.pageBackgroundAddress,
                    uint16_t(bw), uint16_t(bh), 0);
    }

    const int h = request.glyphHeight;
    int ty = (int(request.y2) - int(request.y1) - h) / 2;
    int pen = penStart;
    // Only a Custom text follows the rotation, laid out in the window's box
    // at the strip's start.
    const RotatedBox box{request.encoding == Custom ? e.rotation : uint8_t(0), 0, 0, int(bw), int(bh)};
    reader.setText(request.text, textEnd);
    for (uint32_t p = 0; p < textEnd;) {
        if (ty + h > int(bh)) break;
        // The strip is at least as wide as the text, so a line ends early just at a newline or
        // where the 16-bit limit cut the strip.
        const Line line = measureLine(reader, p, stripWidth);
        for (uint32_t q = line.start; q < line.end;) {
            const Unit u = reader.unitAt(q);
            const bool proportional = request.encoding == UnicodeWidths && u.kind == Unit::Wide;
            // The cell spans the font's full width even though the pen moves by the glyph's own:
            // with W 16, spacing 2 and a glyph 7 wide, the cell is 18 and the step 9.
            const uint16_t cell = proportional ? uint16_t(request.glyphWidth + request.spacing) : u.advance;
            const QPoint at = box.cell(pen, ty, u.glyphWidth, h);
            drawUnitPixels(reader, u, request.textColour, request.backgroundColour, request.opaque, cell, at.x(),
                           at.y());
            pen += u.advance;
            q += u.length;
        }
        lastLineWidth = uint16_t(line.width);
        ty += h;
        p = line.end;
        if (line.textEnds) break;
        if (line.newline) p += reader.unitAt(p).length;
    }
    return 0;
}
