/*
 * Draws one line of text into a transparent picture with a font held as bytes.
 * renderTextImageOfFont parses the header and picks a renderer by the record's encoding: code
 * page, Unicode table, listed codes or system font. Each renderer fixes the picture's width first,
 * then draws character by character through a TextPainter, moving a pen x to the right. Measuring
 * and drawing are separate passes, so a change to one usually needs a matching change in the
 * other.
 */
#include "foundation/textrender.h"

#include "foundation/fileutil.h"
#include "platform/codepage.h"

#include <QHash>
#include <QPainter>
#include <QTextCodec>
#include <QVector>

namespace {

// Texts wider than this cannot be a widget's preview; the rest is cut.
constexpr int64_t maxPictureWidth = 32767;

QImage transparentPicture(int64_t width, int height)
{
    // Text that measures 0 ends here as a null picture, which the renderers return before opening
    // a painter on it.
    if (width <= 0 || height <= 0) return QImage();
    QImage image(int(qMin(width, maxPictureWidth)), height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

class TextPainter {
public:
    // Source mode copies transparent pixels too, so a glyph replaces whatever the one before it
    // left there. This matters where the pen moves less than a full cell.
    TextPainter(QImage &target) : painter(&target) { painter.setCompositionMode(QPainter::CompositionMode_Source); }
    void draw(const QImage &glyph, int64_t x, int width, int height)
    {
        // The pen is 64-bit and may run past the width cap; such glyphs are dropped before x is
        // narrowed to int.
        if (glyph.isNull() || width <= 0 || x >= maxPictureWidth) return;
        painter.drawImage(QPoint(int(x), 0), glyph, QRect(0, 0, width, height));
    }

private:
    QPainter painter;
};

// The font's bytes with their parsed header. Offsets are passed on unchecked, and byteAt needs
// fontBinBytes to return at least one byte.
struct Font {
    QByteArray file;
    FontBinRecord record;

    QImage glyphAt(int64_t offset) const
    {
        return renderFontBinGlyph(fontBinBytes(file, offset, record.dataSize), record);
    }
    uint8_t byteAt(int64_t offset) const { return uint8_t(fontBinBytes(file, offset, 1)[0]); }
    // c must be 0x20 to 0x7E, as isAscii tests; 'A' (0x41) reads entry 33.
    int asciiWidth(uint16_t c) const { return record.widths[c - 0x20]; }
};

bool isAscii(uint16_t unit)
{
    return unit >= 0x20 && unit <= 0x7E;
}

// An ASCII unit drawn its table width wide; the pen moves 2 further, except
// after a space (which is measured with the 2 all the same).
int64_t drawAscii(const Font &font, TextPainter &painter, uint16_t unit, int64_t x)
{
    const int w = font.asciiWidth(unit);
    // A space 5 wide moves the pen by 5 but was measured as 7, which leaves 2 spare transparent
    // columns at the right end of the picture.
    if (unit == 0x20) return x + w;
    painter.draw(font.glyphAt(asciiSlotOffset(font.record, unit)), x, w, font.record.glyphHeight);
    return x + w + 2;
}

// Codes the module measures as code-table characters; only those inside
// the table's ranges have a glyph.
bool isTableCode(uint8_t encoding, uint16_t unit)
{
    // For GB2312, 0xB0A1 counts and 0x8140 does not; a code that fails here takes no room and is
    // not drawn. An encoding not named here leaves only the ASCII units.
    switch (encoding) {
    case FontGb2312: return unit > 0xA0FF;
    case FontGbk: return unit > 0x80FF;
    case FontBig5: return unit > 0xA13F;
    default: return false;
    }
}

QImage renderCodePage(const Font &font, const QString &text)
{
    const FontBinRecord &r = font.record;
    const QVector<uint16_t> units = codePageUnits(text, r.encoding);
    if (units.isEmpty()) return transparentPicture(16, 16);

    int64_t width = 0;
    for (uint16_t u : units) {
        if (isAscii(u)) width += font.asciiWidth(u) + 2;
        else if (isTableCode(r.encoding, u)) width += r.glyphWidth;
    }
    QImage image = transparentPicture(width, r.glyphHeight);
    if (image.isNull()) return image;

    TextPainter painter(image);
    int64_t x = 0;
    for (uint16_t u : units) {
        if (isAscii(u)) {
            x = drawAscii(font, painter, u, x);
        } else if (isTableCode(r.encoding, u)) {
            const int index = codeTableIndex(r, u);
            // A code outside the ranges still moves the pen by one cell, as it was measured, and
            // leaves a gap.
            if (index >= 0) painter.draw(font.glyphAt(codeTableSlotOffset(r, index)), x, r.glyphWidth, r.glyphHeight);
            x += r.glyphWidth;
        }
    }
    return image;
}

QImage renderUnicode(const Font &font, const QString &text)
{
    const FontBinRecord &r = font.record;
    const bool widthBytes = r.encoding == FontUnicodeWidths;
    int64_t width = 0;
    for (const QChar c : text) width += isAscii(c.unicode()) ? font.asciiWidth(c.unicode()) + 2 : r.glyphWidth;
    QImage image = transparentPicture(width, r.glyphHeight);
    if (image.isNull()) return image;

    TextPainter painter(image);
    int64_t x = 0;
    for (const QChar c : text) {
        const uint16_t u = c.unicode();
        // A character the table lacks matches neither branch: the pen stays, the following text
        // closes up, and the cell measured for it remains as blank room on the right.
        if (isAscii(u)) {
            x = drawAscii(font, painter, u, x);
        } else if (codeTableIndex(r, u) >= 0) {
            const int64_t slot = codeTableSlotOffset(r, codeTableIndex(r, u));
            if (widthBytes) {
                // The slot starts with a width byte and the glyph follows. A whole cell is drawn
                // but the pen moves only that width plus 2, so the next glyph covers the unused
                // part.
                painter.draw(font.glyphAt(slot + 1), x, r.glyphWidth, r.glyphHeight);
                x += font.byteAt(slot) + 2;
            } else {
                painter.draw(font.glyphAt(slot), x, r.glyphWidth, r.glyphHeight);
                x += r.glyphWidth;
            }
        }
    }
    return image;
}

QImage renderListed(const Font &font, const QString &text)
{
    const FontBinRecord &r = font.record;
    // Only the listed codes the file really holds; the first listing wins.
    const int64_t present = (int64_t(font.file.size()) - FontBinHeader::listedCodes) / 2;
    // firstCode serves as the number of listed codes here. With 10 announced but bytes for only 3,
    // count is 3; a file ending before the list gives 0.
    const int count = int(qBound<int64_t>(0, present, r.firstCode));
    const auto *codes = reinterpret_cast<const uint8_t *>(font.file.constData()) + FontBinHeader::listedCodes;
    QHash<uint16_t, int> listed;
    // insert() replaces an existing entry, so running backwards leaves the lowest index for a
    // repeated code. Codes are stored low byte first: 41 00 is 0x0041.
    for (int k = count - 1; k >= 0; --k) listed.insert(uint16_t(codes[2 * k] | (codes[2 * k + 1] << 8)), k);

    int64_t width = 0;
    for (const QChar c : text) {
        const auto it = listed.constFind(c.unicode());
        // Unlisted characters take no room, and the drawing pass skips them as well.
        if (it != listed.constEnd()) width += font.byteAt(listedSlotOffset(r, *it)) + 2;
    }
    QImage image = transparentPicture(width, r.glyphHeight);
    if (image.isNull()) return image;

    TextPainter painter(image);
    int64_t x = 0;
    for (const QChar c : text) {
        const auto it = listed.constFind(c.unicode());
        if (it == listed.constEnd()) continue;
        const int64_t slot = listedSlotOffset(r, *it);
        painter.draw(font.glyphAt(slot + 1), x, r.glyphWidth, r.glyphHeight);
        x += font.byteAt(slot) + 2;
    }
    return image;
}

QImage renderSystem(const Font &font, const QString &text)
{
    const FontBinRecord &r = font.record;
    // One full cell per character is reserved, while the pen moves by each picture's trimmed
    // width, so narrow characters leave transparent room on the right.
    QImage image = transparentPicture(int64_t(r.glyphWidth) * text.size(), r.glyphHeight);
    if (image.isNull()) return image;
    const QFont system = systemFontOfDescriptor(font.file);
    TextPainter painter(image);
    int64_t x = 0;
    for (const QChar c : text) {
        if (x >= maxPictureWidth) break;
        const QImage one = renderSystemFontText(r, system, QString(c));
        painter.draw(one, x, one.width(), r.glyphHeight);
        x += one.width();
    }
    return image;
}

} // namespace

QByteArray codePageBytes(const QString &text, uint8_t encoding, int maxBytes)
{
    QByteArray bytes;
    // Big5 from the text itself, by the table the font maker draws by:
    // through GBK, what GBK lacks (such as U+2027) would be lost.
    if (encoding == FontBig5) {
        bytes = textToBig5(text);
    } else {
        QTextCodec *gbk = QTextCodec::codecForName("GBK");
        if (!gbk) return QByteArray();
        const int nul = text.indexOf(QChar(0));
        bytes = gbk->fromUnicode(nul >= 0 ? text.left(nul) : text);
    }
    // The walk starts at the front because a trail byte can look like a lead byte. For bytes 41 B0
    // A1 and a limit of 2, the pair would end at 3, so only 41 is kept.
    if (maxBytes >= 0 && bytes.size() > maxBytes) {
        int end = 0;
        while (end < bytes.size()) {
            const uint8_t b = uint8_t(bytes[end]);
            const int length = b >= 0x81 && b <= 0xFE ? 2 : 1;
            if (end + length > maxBytes) break;
            end += length;
        }
        bytes.truncate(end);
    }
    return bytes;
}

QVector<uint16_t> codePageUnits(const QString &text, uint8_t encoding)
{
    QVector<uint16_t> units;
    const QByteArray bytes = codePageBytes(text, encoding);
    for (int i = 0; i < bytes.size(); ++i) {
        const uint8_t b = uint8_t(bytes[i]);
        if (b >= 0x01 && b <= 0x7F) {
            units << b;
        } else if (b >= 0x81 && b <= 0xFE) {
            // A lead byte at the very end is paired with 0.
            const uint8_t next = i + 1 < bytes.size() ? uint8_t(bytes[i + 1]) : 0;
            units << uint16_t((b << 8) | next);
            ++i;
        }
    }
    return units;
}

QFont systemFontOfDescriptor(const QByteArray &file)
{
    const QByteArray head = fontBinBytes(file, 0, FontBinHeader::familyName + FontBinHeader::familyNameLength);
    QByteArray name = head.mid(FontBinHeader::familyName);
    const int nul = name.indexOf('\0');
    if (nul >= 0) name.truncate(nul);
    QFont font(QString::fromUtf8(name));
    const uint8_t pixels = uint8_t(head[FontBinHeader::pixelSize]);
    if (pixels > 0) font.setPixelSize(pixels);
    const uint8_t style = uint8_t(head[FontBinHeader::styleFlags]);
    font.setItalic(style & 1);
    font.setUnderline(style & 2);
    // 75 is bold on QFont's 0 to 99 scale. The flags combine: 5 is italic and bold.
    if (style & 4) font.setWeight(75);
    return font;
}

int trimmedGlyphWidth(const QImage &picture)
{
    if (picture.width() < 1) return 1;
    const QImage p = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int first = -1;
    int last = -1;
    for (int y = 0; y < p.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(p.constScanLine(y));
        for (int x = 0; x < p.width(); ++x) {
            // Alpha is ignored. Premultiplied transparent pixels have zero colour and count as
            // black, but so does opaque black ink. Ink in columns 3 to 9 gives 7.
            if ((line[x] & 0xFFFFFF) == 0) continue;
            if (first < 0 || x < first) first = x;
            if (x > last) last = x;
        }
    }
    return first < 0 ? 1 : last - first + 1;
}

QImage renderSystemFontText(const FontBinRecord &record, const QFont &font, const QString &text)
{
    const int w = record.glyphWidth;
    const int h = record.glyphHeight;
    if (h <= 0) return QImage();
    int used = 1;
    QImage work;
    if (w > 0) {
        // The extra rows (24 in all for a height of 16) let text taller than the cell count in the
        // width; only the top h rows are copied out.
        work = QImage(w, h + h / 4 + 4, QImage::Format_ARGB32_Premultiplied);
        auto drawIn = [&](const QColor &colour) {
            work.fill(Qt::transparent);
            QPainter p(&work);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.setFont(font);
            p.setPen(colour);
            p.drawText(work.rect(), Qt::AlignLeft | Qt::AlignTop, text);
        };
        // Measured in magenta, because trimmedGlyphWidth cannot see black text and would return 1;
        // the second pass redraws it in the real colour.
        drawIn(QColor(255, 0, 255));
        used = trimmedGlyphWidth(work);
        drawIn(QColor(QRgb(record.colour & 0xFFFFFF)));
    }
    // With a cell width of 0 nothing is drawn and the result is 3 transparent columns.
    QImage out(used + 2, h, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    if (!work.isNull()) {
        QPainter p(&out);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint(0, 0), work, QRect(0, 0, used, h));
    }
    return out;
}

QImage renderTextImage(const QString &text, const QString &fontFilePath, uint32_t colour)
{
    QByteArray file;
    if (readFileInto(file, fontFilePath) < 0) return QImage();
    return renderTextImageOfFont(text, file, colour);
}

QImage renderTextImageOfFont(const QString &text, const QByteArray &fontFile, uint32_t colour)
{
    Font font;
    font.file = fontFile;
    if (font.file.size() < FontBinHeader::size + 1) return QImage();
    font.record = parseFontBinHeader(font.file);
    // Set after parsing, so that the caller's colour is the one the glyphs are rendered with.
    font.record.colour = colour;

    switch (font.record.encoding) {
    case FontNone: return transparentPicture(16, 16);
    case FontSystemGT:
    case FontSystemTF: return renderSystem(font, text);
    case FontListed: return renderListed(font, text);
    case FontUnicode:
    case FontUnicodeWidths: return renderUnicode(font, text);
    // Also takes unknown encodings, of which only the ASCII characters are drawn.
    default: return renderCodePage(font, text);
    }
}
