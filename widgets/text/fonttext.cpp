#include "widgets/text/fonttext.h"

#include "foundation/fileutil.h"
#include "foundation/fontbin.h"
#include "foundation/lookupscope.h"
#include "foundation/textrender.h"

#include <QHash>
#include <QPainter>
#include <QVector>
#include <algorithm>
#include <cstring>

namespace {

QImage transparentImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

bool isPrintableAscii(uint16_t code)
{
    return code >= 0x20 && code <= 0x7E;
}

class Face {
public:
    Face(const QByteArray &bytes, uint32_t colour) : file(bytes), r(parseFontBinHeader(bytes))
    {
        r.colour = colour;
        if (r.encoding == FontListed) indexListedCodes();
    }

    const FontBinRecord &record() const { return r; }
    int gw() const { return r.glyphWidth; }
    int gh() const { return r.glyphHeight; }
    int asciiWidth(uint16_t c) const { return r.widths[c - 0x20]; }
    // The encodings whose printable ASCII has glyphs of its own.
    bool hasAsciiGlyphs() const { return r.encoding <= FontAscii || r.encoding == FontUnicodeWidths; }
    QImage glyphAt(int64_t offset) const { return renderFontBinGlyph(fontBinBytes(file, offset, r.dataSize), r); }
    uint8_t byteAt(int64_t offset) const { return uint8_t(fontBinBytes(file, offset, 1).at(0)); }

    // The last table entry of the unit (the one drawn), -1 when unlisted; and
    // what all its entries add to the width estimate.
    int listedIndex(uint16_t unit) const { return listedLast.value(unit, -1); }
    int64_t listedEstimate(uint16_t unit) const { return listedSum.value(unit, 0); }

    const QByteArray &bytes() const { return file; }

private:
    void indexListedCodes()
    {
        // Only the listed codes that the file really holds.
        const int64_t present = (int64_t(file.size()) - FontBinHeader::listedCodes) / 2;
        const int count = int(std::max<int64_t>(0, std::min<int64_t>(present, r.firstCode)));
        const auto *codes = reinterpret_cast<const uint8_t *>(file.constData()) + FontBinHeader::listedCodes;
        for (int k = 0; k < count; ++k) {
            const auto unit = uint16_t(codes[2 * k] | (codes[2 * k + 1] << 8));
            listedLast.insert(unit, k);
            listedSum[unit] += byteAt(listedSlotOffset(r, k)) + 2;
        }
    }

    QByteArray file;
    FontBinRecord r;
    QHash<uint16_t, int> listedLast;
    QHash<uint16_t, int64_t> listedSum;
};

// Codes of GB2312, GBK and Big5 that are measured (and drawn) as double-byte glyphs.
bool isDoubleByteCode(uint8_t encoding, uint16_t code)
{
    switch (encoding) {
    case FontGb2312: return code > 0xA0FF;
    case FontGbk: return code > 0x80FF;
    case FontBig5: return code > 0xA13F;
    default: return false;
    }
}

// What one code adds to the estimated text width (a space counts 2 more
// than it advances).
int64_t estimatedWidth(const Face &face, uint16_t code)
{
    const uint8_t enc = face.record().encoding;
    if (face.hasAsciiGlyphs() && isPrintableAscii(code)) return face.asciiWidth(code) + 2;
    switch (enc) {
    case FontGb2312:
    case FontGbk:
    case FontBig5: return isDoubleByteCode(enc, code) ? face.gw() : 0;
    case FontUnicode: return face.gw();
    case FontUnicodeWidths: {
        const int index = codeTableIndex(face.record(), code);
        return index < 0 ? 0 : face.byteAt(codeTableSlotOffset(face.record(), index)) + 1;
    }
    case FontListed: return face.listedEstimate(code);
    case FontSystemGT:
    case FontSystemTF: return face.gw();
    default: return 0;
    }
}

// Lines of glyph cells: the line being built, copied into the text image
// when it ends; lines from `lines` on are not kept.
class Layout {
public:
    Layout(int width, int imageWidth, int lineHeight, int lines)
        : wrapWidth(width),
          gh(lineHeight),
          lineCount(lines),
          text(transparentImage(imageWidth, lineHeight * lines)),
          line(transparentImage(imageWidth, lineHeight))
    {
    }

    bool full() const { return n >= lineCount; }
    // The pen's travel along each line the image holds.
    QVector<int> widths;
    int64_t pen() const { return x; }
    void advance(int64_t by) { x += by; }

    // A cell of the glyph at the pen, on a new line when the advance does
    // not fit (even at the line's start); the pen moves by the advance.
    void place(const QImage &glyph, int cellWidth, int64_t advanceBy)
    {
        if (x + advanceBy > wrapWidth) {
            endLine();
            x = 0;
        }
        if (!full()) draw(glyph, cellWidth);
        x += advanceBy;
    }

    // The last line placed by alignment; the finished image.
    QImage finish(int alignment)
    {
        if (!full()) {
            widths.append(int(std::min<int64_t>(x, previewSideLimit)));
            const int width = text.width();
            int64_t x0 = 0;
            if (alignment != 0 && width > x) x0 = alignment == 1 ? (width - x) / 2 : width - x;
            copyLine(int(x0));
        }
        return text;
    }

private:
    void draw(const QImage &glyph, int cellWidth)
    {
        if (glyph.isNull() || cellWidth <= 0 || x >= line.width()) return;
        const QRect source = QRect(0, 0, cellWidth, gh).intersected(glyph.rect());
        // A glyph of the line's own format is copied row by row, as the
        // painter's source mode would (a painter a glyph costs more than it).
        if (glyph.format() == line.format() && line.depth() == 32) {
            const QRect cell = QRect(int(x), 0, source.width(), source.height()).intersected(line.rect());
            for (int y = 0; y < cell.height(); ++y)
                std::memcpy(line.scanLine(y) + size_t(cell.x()) * 4, glyph.constScanLine(y), size_t(cell.width()) * 4);
            return;
        }
        QPainter p(&line);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint(int(x), 0), glyph, source);
    }
    void copyLine(int x0)
    {
        QPainter p(&text);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint(x0, n * gh), line);
    }
    void endLine()
    {
        if (full()) return;
        widths.append(int(std::min<int64_t>(x, previewSideLimit)));
        copyLine(0);
        ++n;
        line.fill(Qt::transparent);
    }

    int wrapWidth;
    int gh;
    int lineCount;
    QImage text;
    QImage line;
    int64_t x = 0;
    int n = 0;
};

void layOut(Layout &layout, const Face &face, const QVector<uint16_t> &codes)
{
    const FontBinRecord &r = face.record();
    const QFont systemFont =
        r.encoding == FontSystemGT || r.encoding == FontSystemTF ? systemFontOfDescriptor(face.bytes()) : QFont();
    for (const uint16_t code : codes) {
        if (layout.full()) return; // nothing more would show
        if (face.hasAsciiGlyphs() && isPrintableAscii(code)) {
            const int w = face.asciiWidth(code);
            if (code == 0x20) layout.advance(w);
            else layout.place(face.glyphAt(asciiSlotOffset(r, code)), w, w + 2);
            continue;
        }
        switch (r.encoding) {
        case FontGb2312:
        case FontGbk:
        case FontBig5:
            if (isDoubleByteCode(r.encoding, code)) {
                // A code the table lacks keeps its cell, empty.
                const int index = codeTableIndex(r, code);
                layout.place(index < 0 ? QImage() : face.glyphAt(codeTableSlotOffset(r, index)), face.gw(), face.gw());
            }
            break;
        case FontUnicode: {
            const int index = codeTableIndex(r, code);
            if (index >= 0) layout.place(face.glyphAt(codeTableSlotOffset(r, index)), face.gw(), face.gw());
            break;
        }
        case FontUnicodeWidths: {
            const int index = codeTableIndex(r, code);
            if (index < 0) break;
            const int64_t slot = codeTableSlotOffset(r, index);
            layout.place(face.glyphAt(slot + 1), face.gw(), face.byteAt(slot));
            break;
        }
        case FontListed: {
            const int index = face.listedIndex(code);
            if (index < 0) break; // unlisted: nothing drawn, the pen stays
            const int64_t slot = listedSlotOffset(r, index);
            layout.place(face.glyphAt(slot + 1), face.gw(), face.byteAt(slot) + 2);
            break;
        }
        case FontSystemGT:
        case FontSystemTF: {
            const QImage glyph = renderSystemFontText(r, systemFont, QString(QChar(code)));
            layout.place(glyph, glyph.width(), glyph.width());
            break;
        }
        default: break;
        }
    }
}

} // namespace

QImage renderFontText(int width, int height, int alignment, const QString &text, const QString &fontPath,
                      uint32_t colour, FontTextLines *lines)
{
    Q_UNUSED(height)
    if (lines) *lines = FontTextLines();
    if (width < 1) return QImage();
    QByteArray bytes;
    if (readKeptFileInto(bytes, fontPath) < 0 || bytes.size() <= FontBinHeader::size) return QImage();
    const Face face(bytes, colour);
    const uint8_t enc = face.record().encoding;
    if (enc == FontNone) return transparentImage(16, 16);

    QVector<uint16_t> codes;
    if (enc == FontGb2312 || enc == FontGbk || enc == FontBig5 || enc == FontAscii) {
        codes = codePageUnits(text, enc);
        if (codes.isEmpty()) return transparentImage(16, 16);
    } else {
        codes.reserve(text.size());
        for (const QChar c : text) codes << c.unicode();
        if (codes.isEmpty()) return QImage();
    }

    int64_t estimate = 0;
    for (const uint16_t code : codes) estimate += estimatedWidth(face, code);
    int64_t lineCount = 1;
    int64_t imageWidth = estimate;
    if (estimate > width) {
        lineCount = estimate / width + (estimate % width ? 1 : 0);
        imageWidth = width;
    }
    const int gh = face.gh();
    if (lines) lines->lineHeight = gh;
    if (imageWidth <= 0 || gh <= 0) return QImage();
    lineCount = std::min<int64_t>(lineCount, std::max(1, previewSideLimit / gh));
    Layout layout(width, int(std::min<int64_t>(imageWidth, previewSideLimit)), gh, int(lineCount));
    layOut(layout, face, codes);
    const QImage image = layout.finish(alignment);
    if (lines) lines->widths = layout.widths;
    return image;
}
