#include "emulator/engine/glyphs.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "foundation/common/binio.h"

#include <algorithm>

namespace {

constexpr uint32_t glyphDataOffset = 104;
constexpr uint32_t codeTableOffset = 9;
constexpr int asciiGlyphs = 95;

enum Encoding : uint8_t { Gb2312 = 0, Gbk = 1, Big5 = 2, Unicode = 3, Ascii = 4, UnicodeWidths = 6, Custom = 9 };

// Image offset of the character's bitmap; false when the font holds none.
bool glyphAddress(const GlyphFont &font, uint32_t g, const uint8_t bytes[2], const std::vector<uint16_t> *table,
                  uint64_t &address)
{
    const uint8_t c0 = bytes[0], c1 = bytes[1];
    const uint16_t code = uint16_t((c0 << 8) | c1);
    const uint64_t base = uint64_t(font.fontAddress) + glyphDataOffset;
    uint32_t k = 0;
    switch (font.encoding) {
    case Ascii:
        if (c0 < 32) return false;
        k = c0 - 32u;
        break;
    case Gb2312: k = asciiGlyphs + ((uint32_t(uint8_t(c0 - 0xA1)) * 94 + c1 - 0xA1) & 0xFFFF); break;
    case Gbk: k = asciiGlyphs + ((uint32_t(c0 - 0x81) * 190 + c1 - 0x40 - (c1 >= 0x80 ? 1 : 0)) & 0xFFFF); break;
    case Big5: {
        uint32_t t = 0;
        if (c1 >= 0x40 && c1 <= 0x7F) t = c1 - 0x40u;
        else if (c1 >= 0xA0) t = c1 - 0x60u;
        k = asciiGlyphs + ((uint32_t(uint8_t(c0 - 0xA1)) * 160 + t) & 0xFFFF);
        break;
    }
    case Unicode: k = asciiGlyphs + uint16_t(code - fontWord(font.fontAddress, 4)); break;
    case UnicodeWidths: {
        const uint32_t r = uint16_t(code - fontWord(font.fontAddress, 4));
        address = base + uint64_t(asciiGlyphs) * g + uint64_t(r) * (g + 1) + 1;
        return true;
    }
    case Custom: {
        std::vector<uint16_t> own;
        if (!table) {
            own = readCodeTable(font.fontAddress);
            table = &own;
        }
        const int r = findCodeRecord(*table, code);
        if (r < 0) return false;
        address =
            uint64_t(font.fontAddress) + codeTableOffset + 2 * uint64_t(table->size()) + uint64_t(r) * (g + 1) + 1;
        return true;
    }
    default: return false;
    }
    address = base + uint64_t(k) * g;
    return true;
}

// The glyph's G bytes (0xFF beyond the image) in a buffer of the work thread.
const uint8_t *readGlyph(uint64_t address, uint32_t g)
{
    thread_local std::vector<uint8_t> glyph;
    glyph.assign(g, 0xFF);
    if (address <= 0xFFFFFFFFu && g) flashRead(glyph.data(), uint32_t(address), g);
    return glyph.data();
}

// The opaque edge colour n / max of the way from background to text colour.
uint32_t mixWords(uint32_t fg, uint32_t bg, uint32_t n, uint32_t max)
{
    // The two-bit blend divides by shifting, as the module does.
    auto mix = [n, max](uint32_t f, uint32_t b) {
        return max == 3 ? (n * f + (4 - n) * b) >> 2 : (n * f + (max - n) * b) / max;
    };
    auto field = [&](int shift, uint32_t mask) { return mix((fg >> shift) & mask, (bg >> shift) & mask) << shift; };
    // RGB888 modules blend their 8-bit channels.
    if (engineState.colourMode == 1) return field(16, 0xFF) | field(8, 0xFF) | field(0, 0xFF);
    return field(11, 0x1F) | field(5, 0x3F) | field(0, 0x1F);
}

// What a pixel value of a glyph does to its layer pixel, as the pixel
// drawn over it: the largest value sets the text colour; the others set the
// opaque edge colour, or blend the text colour with alpha 85 or 18 per step,
// or leave the pixel (transparent black). The last pens asked for are kept.
const QRgb *glyphPens(int bits, uint32_t fg, uint32_t bg, bool opaque)
{
    struct Kept {
        bool set = false;
        int bits = 0;
        uint32_t fg = 0, bg = 0;
        bool opaque = false;
        uint8_t colourMode = 0;
        QRgb pens[16] = {};
    };
    thread_local Kept kept;
    const uint8_t mode = engineState.colourMode;
    if (kept.set && kept.bits == bits && kept.fg == fg && kept.bg == bg && kept.opaque == opaque
        && kept.colourMode == mode)
        return kept.pens;
    kept = Kept();
    kept.set = true;
    kept.bits = bits;
    kept.fg = fg;
    kept.bg = bg;
    kept.opaque = opaque;
    kept.colourMode = mode;
    QRgb *pens = kept.pens;
    const uint32_t full = (1u << bits) - 1;
    QRgb text = 0;
    const bool textValid = wordPixel(fg, 0, text);
    for (uint32_t v = 0; v <= full; ++v) {
        QRgb &p = pens[v];
        if (v == full) {
            if (textValid) p = text;
        } else if (bits == 1) {
            continue;
        } else if (opaque) {
            if (!wordPixel(mixWords(fg, bg, v, full), 0, p)) p = 0;
        } else if (v != 0 && textValid) {
            const uint32_t alpha = bits == 2 ? 85 * v : 18 * v;
            p = premultiply((alpha << 24) | (colorFromWord(fg, 0).rgba() & 0xFFFFFFu));
        }
    }
    return pens;
}

// The pen's pixel s over d: blendOver without its shortcuts, so it needs no
// branch; for an opaque s it gives s, for transparent black d.
inline QRgb penOver(QRgb d, QRgb s)
{
    const uint a = s >> 24;
    quint64 t = ((quint64(d) | (quint64(d) << 24)) & 0x00ff00ff00ff00ffULL) * (255 - a);
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return s + (uint(t) | uint(t >> 24));
}

// Columns [c0, c1) of a glyph row of Bits a pixel drawn with the pens into
// line (line[0] under column c0).
template <int Bits>
void drawGlyphRow(QRgb *line, const uint8_t *bytes, int c0, int c1, const QRgb *pens)
{
    constexpr int perByte = 8 / Bits;
    constexpr uint32_t mask = (1u << Bits) - 1;
    for (int c = c0; c < c1; ++c, ++line) {
        const int shift = 8 - Bits * (c % perByte + 1);
        const uint32_t v = (bytes[c / perByte] >> shift) & mask;
        if constexpr (Bits == 1) {
            // Only set bits draw the text colour; without a branch.
            const QRgb keep = v - 1; // all ones for a clear bit
            *line = (*line & keep) | (pens[1] & ~keep);
        } else {
            *line = penOver(*line, pens[v]);
        }
    }
}

// Pixels of a glyph bitmap from (x, y) of widgetLayer, row by row; columns
// below cellWidth (the last byte's spare bits included); pixels outside the
// layer are dropped.
void drawGlyphPixels(const uint8_t *glyph, const GlyphFont &font, int x, int y, uint16_t cellWidth, uint32_t fg,
                     uint32_t bg, bool opaque)
{
    const int bits = bitsPerPixel(font.bppCode);
    if (!bits || widgetLayer.isNull()) return;
    QRgb pens[16];
    std::copy_n(glyphPens(bits, fg, bg, opaque), 16, pens);
    // A one-bit glyph without a valid text colour draws nothing.
    if (bits == 1 && !pens[1]) return;
    const int rowBytes = (bits * font.glyphWidth + 7) / 8;
    const int perByte = 8 / bits;
    const int readBytes = (bits * std::min<int>(font.glyphWidth, cellWidth) + 7) / 8;
    const int columns = std::min<int>(cellWidth, readBytes * perByte);
    // The layer is at most 0xFFFF pixels a side, so every pixel inside it has 16-bit coordinates.
    const int c0 = std::max(0, -x), c1 = std::min(columns, widgetLayer.width() - x);
    const int r0 = std::max(0, -y), r1 = std::min<int>(font.glyphHeight, widgetLayer.height() - y);
    if (c0 >= c1 || r0 >= r1) return;
    const LayerRows lines(widgetLayer);
    for (int row = r0; row < r1; ++row) {
        QRgb *line = lines[y + row] + (x + c0);
        const uint8_t *bytes = glyph + row * rowBytes;
        switch (bits) {
        case 1: drawGlyphRow<1>(line, bytes, c0, c1, pens); break;
        case 2: drawGlyphRow<2>(line, bytes, c0, c1, pens); break;
        default: drawGlyphRow<4>(line, bytes, c0, c1, pens); break;
        }
    }
    markLayerChanged(widgetLayer, {x + c0, y + r0, x + c1, y + r1});
}

void prepareCell(const GlyphCell &cell)
{
    const EngineState &e = engineState;
    const TextBackground &b = cell.background;
    const uint16_t w = cell.cellWidth, h = cell.font.glyphHeight;
    if (b.opaque) {
        fillWidgetLayerRect(0, 0, w, h, b.backgroundColour);
        return;
    }
    auto pageBackground = [&]() {
        drawPicture(0, 0, widgetLayer, cell.x, cell.y, e.lcdWidth, e.pageBackgroundAddress, w, h, 0);
    };
    switch (b.backgroundMode) {
    case 0:
        if (e.pageBackgroundFormat == 16) fillWidgetLayerRect(0, 0, w, h, e.pageBackgroundValue);
        else pageBackground();
        return;
    case 1:
        if (b.pictureFormat == 16) {
            fillWidgetLayerRect(0, 0, w, h, b.pictureValue);
            return;
        }
        if (b.pictureFormat != 0) pageBackground();
        drawPicture(0, 0, widgetLayer, uint16_t(cell.x - (b.picturePosition & 0xFFFF)),
                    uint16_t(cell.y - (b.picturePosition >> 16)), b.pictureWidth, b.pictureAddress, w, h,
                    b.pictureFormat);
        return;
    case 2: copyRectBetweenLayers(cell.x, cell.y, restoreLayer, 0, 0, w, h, widgetLayer); return;
    default: return;
    }
}

} // namespace

int bitsPerPixel(uint8_t bppCode)
{
    switch (bppCode) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 4;
    default: return 0;
    }
}

uint32_t glyphByteCount(uint8_t width, uint8_t height, uint8_t bppCode)
{
    const int bits = bitsPerPixel(bppCode);
    // An unknown depth still occupies the rows of a one-bit glyph; it draws nothing.
    return uint32_t(height) * ((uint32_t(bits ? bits : 1) * width + 7) / 8);
}

uint16_t fontWord(uint32_t fontAddress, uint32_t offset)
{
    if (uint64_t(fontAddress) + offset > 0xFFFFFFFFu) return 0xFFFF;
    uint8_t b[2];
    flashRead(b, fontAddress + offset, 2);
    return getLE16(b);
}

uint8_t fontByte(uint32_t fontAddress, uint32_t offset)
{
    uint8_t b = 0xFF;
    if (uint64_t(fontAddress) + offset <= 0xFFFFFFFFu) flashRead(&b, fontAddress + offset, 1);
    return b;
}

void fontBytes(uint32_t fontAddress, uint32_t offset, uint8_t *destination, uint32_t count)
{
    const uint64_t start = uint64_t(fontAddress) + offset;
    // Bytes past the 32-bit address range read as 0xFF.
    const uint32_t inRange = start > 0xFFFFFFFFu ? 0 : uint32_t(std::min<uint64_t>(count, 0x100000000ull - start));
    if (inRange) flashRead(destination, uint32_t(start), inRange);
    std::fill(destination + inRange, destination + count, uint8_t(0xFF));
}

std::vector<uint16_t> readCodeTable(uint32_t fontAddress)
{
    const uint32_t n = fontWord(fontAddress, 4);
    std::vector<uint8_t> raw(2 * size_t(n), 0xFF);
    if (n && uint64_t(fontAddress) + codeTableOffset <= 0xFFFFFFFFu)
        flashRead(raw.data(), fontAddress + codeTableOffset, 2 * n);
    std::vector<uint16_t> codes(n);
    // Plain pointers: a damaged count asks for 65535 codes per text, and the
    // sanitized debug build would otherwise spend its time in vector calls.
    const uint8_t *from = raw.data();
    uint16_t *to = codes.data();
    for (uint32_t i = 0; i < n; ++i) to[i] = uint16_t(from[2 * i] | (from[2 * i + 1] << 8));
    return codes;
}

int findCodeRecord(const std::vector<uint16_t> &table, uint16_t code)
{
    const uint16_t *codes = table.data();
    const size_t n = table.size();
    for (size_t i = 0; i < n; ++i)
        if (codes[i] == code) return int(i);
    return -1;
}

uint8_t unicodeGlyphWidth(uint32_t fontAddress, uint32_t glyphBytes, uint16_t firstCode, uint16_t code)
{
    const uint64_t at =
        glyphDataOffset + uint64_t(asciiGlyphs) * glyphBytes + uint64_t(uint16_t(code - firstCode)) * (glyphBytes + 1);
    return at <= 0xFFFFFFFFu ? fontByte(fontAddress, uint32_t(at)) : 0xFF;
}

uint8_t customGlyphWidth(uint32_t fontAddress, uint32_t codeCount, uint32_t glyphBytes, uint32_t record)
{
    const uint64_t at = codeTableOffset + 2 * uint64_t(codeCount) + uint64_t(record) * (glyphBytes + 1);
    return at <= 0xFFFFFFFFu ? fontByte(fontAddress, uint32_t(at)) : 0xFF;
}

void renderGlyphs(const GlyphCell &cell)
{
    prepareCell(cell);
    const GlyphFont &f = cell.font;
    const uint32_t g = glyphByteCount(f.glyphWidth, f.glyphHeight, f.bppCode);
    uint64_t address = 0;
    if (glyphAddress(f, g, cell.bytes, cell.codeTable, address))
        drawGlyphPixels(readGlyph(address, g), f, 0, 0, cell.cellWidth, cell.textColour,
                        cell.background.backgroundColour, cell.background.opaque != 0);
    copyRectToScreen(0, 0, widgetLayer, cell.x, cell.y, cell.cellWidth, f.glyphHeight);
}

void renderGlyphsToImage(const GlyphPixels &glyph)
{
    const GlyphFont &f = glyph.font;
    const uint32_t g = glyphByteCount(f.glyphWidth, f.glyphHeight, f.bppCode);
    uint64_t address = 0;
    if (f.encoding == Custom) address = uint64_t(f.fontAddress) + 1 + uint64_t(glyph.record) * (g + 1);
    else if (!glyphAddress(f, g, glyph.bytes, nullptr, address)) return;
    drawGlyphPixels(readGlyph(address, g), f, glyph.x, glyph.y, glyph.cellWidth, glyph.textColour,
                    glyph.backgroundColour, glyph.opaque != 0);
}
