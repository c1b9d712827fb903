/*
 * Builds font-bin files and draws their glyphs from a system font. The drawing functions fill a
 * FontBinContent, and fontBinFileBytes lays it out by its tag: a header with a font name, a list
 * of single glyphs, or the ASCII glyphs followed by a table of slots. Slots and characters are
 * mapped both ways, by plain arithmetic for the Unicode sets and through a codec for the
 * double-byte ones. drawFontBin goes through the whole table, drawSomeFontBinGlyphs only through
 * the characters it is given; both draw with one GlyphPainter.
 */
#include "foundation/common/fontbinwriter.h"

#include "foundation/common/binio.h"
#include "foundation/common/fontbincodes.h"
#include "foundation/common/savefile.h"
#include "platform/codepage.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTextCodec>
#include <algorithm>

int fontBinGlyphSize(const FontBinContent &f)
{
    // Each row is rounded up to whole bytes: a width of 10 takes 3 bytes with code 1, 5 with code
    // 2, 10 with code 3, 20 with code 4 and 2 with any other code.
    const int w = f.width;
    int row;
    switch (f.bppCode) {
    case 1: row = (w + 3) / 4; break;
    case 2: row = (w + 1) / 2; break;
    case 3: row = w; break;
    case 4: row = 2 * w; break;
    default: row = (w + 7) / 8; break;
    }
    return row * f.height;
}

namespace {

// A missing or short glyph is filled with zeros and a long one cut, so that each slot has exactly
// its size and the slots after it keep their offsets.
QByteArray slot(const QByteArray &glyph, int size)
{
    QByteArray s = glyph.left(size);
    s.append(QByteArray(size - s.size(), '\0'));
    return s;
}

} // namespace

QByteArray fontBinFileBytes(const FontBinContent &f)
{
    // Nine header bytes and the 95 widths of the ASCII characters make 104.
    QByteArray out(104, '\0');
    auto *p = reinterpret_cast<uint8_t *>(out.data());
    p[0] = uint8_t(f.tag.size() > 0 ? f.tag[0] : 0);
    p[1] = uint8_t(f.tag.size() > 1 ? f.tag[1] : 0);
    p[2] = f.width;
    p[3] = f.height;
    const bool listed = f.tag == "SS";
    // A listed font has its glyph count where the others have their first code.
    putLE16(p + 4, listed ? uint16_t(f.listed.size()) : f.firstCode);
    putLE16(p + 6, f.lastCode);
    p[8] = f.bppCode;

    if (f.tag == "GT" || f.tag == "TF") {
        p[26] = f.styleFlags;
        p[27] = f.pixelSize;
        out.resize(107);
        // The name's room runs from offset 32 to the end at 107, hence 75 bytes.
        const QByteArray name = f.family.left(75);
        out.replace(32, name.size(), name);
        return out;
    }

    const int d = fontBinGlyphSize(f);
    if (listed) {
        // A listed font has no ASCII widths, so the header ends after nine bytes. All codes come
        // first, then each glyph behind its width byte: two glyphs of 32 bytes make 9 + 4 + 66 =
        // 79 bytes.
        out.truncate(9);
        for (const auto &l : f.listed) {
            char code[2];
            putLE16(reinterpret_cast<uint8_t *>(code), l.code);
            out.append(code, 2);
        }
        for (const auto &l : f.listed) out += char(l.width) + slot(l.glyph, d);
        return out;
    }

    for (int i = 0; i < 95; ++i)
        p[9 + i] = f.widths.isEmpty() ? f.width : uint8_t(i < f.widths.size() ? f.widths[i] : 0);
    const bool widthBytes = f.tag == "un";
    int slotCount = f.tableSlots;
    // A negative count means it is taken from the code range, for the Unicode tags only: 0x4E00 to
    // 0x9FA5 makes 20902 slots, a reversed range none.
    if (slotCount < 0)
        slotCount = (f.tag == "UN" || f.tag == "un") && f.lastCode >= f.firstCode ? f.lastCode - f.firstCode + 1 : 0;
    if (f.tag == "AS") slotCount = 0;
    // The reserve may move the bytes, so p must not be used from here on.
    out.reserve(104 + 95 * d + slotCount * (d + (widthBytes ? 1 : 0)));
    // ASCII slots never carry a width byte.
    for (uint16_t c = 0x20; c <= 0x7E; ++c) out += slot(f.ascii.value(c), d);
    for (int i = 0; i < slotCount; ++i) {
        // A slot without a width of its own gets the cell's width.
        if (widthBytes) out += char(f.tableWidths.value(i, f.width));
        out += slot(f.table.value(i), d);
    }
    return out;
}

bool writeFontBinFile(const QString &path, const FontBinContent &font, QString *error)
{
    return saveFileBytes(path, fontBinFileBytes(font), error);
}

// --- Glyphs drawn from a system font ------------------------------------------

QByteArray fontBinTag(FontBinCharset charset)
{
    switch (charset) {
    case FontBinCharset::Gb2312: return QByteArrayLiteral("GB");
    case FontBinCharset::Gbk: return QByteArrayLiteral("GK");
    case FontBinCharset::Big5: return QByteArrayLiteral("BG");
    case FontBinCharset::Unicode: return QByteArrayLiteral("UN");
    case FontBinCharset::UnicodeWidths: return QByteArrayLiteral("un");
    case FontBinCharset::Ascii: break;
    }
    return QByteArrayLiteral("AS");
}

namespace {

// The code tables' rows: lead bytes from firstLead, trail bytes by the
// rule of doubleByteSlot (foundation/common/fontbincodes.h).
constexpr int gbRows = 0xF7 - 0xA1 + 1, gbRow = 94;
constexpr int gbkRows = 0xFE - 0x81 + 1, gbkRow = 190;
// A row has 160 places but only 157 trail bytes, so three places of each row stay without a code.
constexpr int big5Rows = 0xF9 - 0xA1 + 1, big5Row = 160;

bool isUnicodeSet(FontBinCharset charset)
{
    return charset == FontBinCharset::Unicode || charset == FontBinCharset::UnicodeWidths;
}

// The double-byte code of a slot; 0 where the slot has none.
uint16_t codeOfSlot(FontBinCharset charset, int slot)
{
    switch (charset) {
    // Slot 1410 is row 15, place 0, which gives 0xB0A1.
    case FontBinCharset::Gb2312: return uint16_t(((0xA1 + slot / gbRow) << 8) | (0xA1 + slot % gbRow));
    case FontBinCharset::Gbk: {
        const int trail = slot % gbkRow;
        return uint16_t(((0x81 + slot / gbkRow) << 8) | (trail < 0x3F ? 0x40 + trail : 0x41 + trail));
    }
    case FontBinCharset::Big5: {
        const int trail = slot % big5Row;
        if (trail < 0x3F) return uint16_t(((0xA1 + slot / big5Row) << 8) | (0x40 + trail));
        // Places 63 and 64 lie in the gap between trail bytes 0x7E and 0xA1, and place 159 would
        // give 0xFF.
        if (trail < 0x41 || trail + 0x60 > 0xFE) return 0;
        return uint16_t(((0xA1 + slot / big5Row) << 8) | (trail + 0x60));
    }
    default: return 0;
    }
}

const char *codecOf(FontBinCharset charset)
{
    // The text renderer encodes GB2312 texts with the GBK codec too.
    return charset == FontBinCharset::Big5 ? "Big5" : "GBK";
}

// The character's code as the editor's text path writes it for a font of
// the set: Big5 by textToBig5, GB2312 and GBK by the GBK codec; 0 for none.
// A slot is drawn only when its character comes back to it, so that every
// glyph drawn can be shown and none stands where no text reaches.
uint16_t textPathCode(FontBinCharset charset, QChar character)
{
    QByteArray bytes;
    if (charset == FontBinCharset::Big5) {
        bytes = textToBig5(QString(character));
    } else {
        QTextCodec *codec = QTextCodec::codecForName(codecOf(charset));
        if (!codec) return 0;
        // The state is what reports a character the codec cannot encode; without it a replacement
        // byte would pass for a result.
        QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
        bytes = codec->fromUnicode(&character, 1, &state);
        if (state.invalidChars > 0) return 0;
    }
    // A character that encodes to a single byte, as ASCII does, has no place in a double-byte
    // table.
    if (bytes.size() != 2) return 0;
    return uint16_t((uint8_t(bytes[0]) << 8) | uint8_t(bytes[1]));
}

bool drawable(QChar c)
{
    // The null character stands for "no character" in the callers, and a surrogate is only half of
    // one.
    if (c.isNull() || c.isSurrogate() || c == QChar::ReplacementCharacter) return false;
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Other_Surrogate: return false;
    default: return true;
    }
}

} // namespace

int fontBinTableSlots(const FontBinDrawing &d)
{
    switch (d.charset) {
    case FontBinCharset::Gb2312: return gbRows * gbRow;
    case FontBinCharset::Gbk: return gbkRows * gbkRow;
    case FontBinCharset::Big5: return big5Rows * big5Row;
    case FontBinCharset::Unicode:
    case FontBinCharset::UnicodeWidths: return d.lastCode >= d.firstCode ? d.lastCode - d.firstCode + 1 : 0;
    case FontBinCharset::Ascii: break;
    }
    return 0;
}

QChar fontBinTableCharacter(const FontBinDrawing &d, int slot)
{
    // The result is a null character for a slot outside the table, without a code, or whose
    // character is not to be drawn; callers leave such a slot empty.
    if (slot < 0 || slot >= fontBinTableSlots(d)) return QChar();
    if (isUnicodeSet(d.charset)) {
        const QChar c(ushort(d.firstCode + slot));
        return drawable(c) ? c : QChar();
    }
    const uint16_t code = codeOfSlot(d.charset, slot);
    if (code == 0) return QChar();
    const char bytes[2] = {char(code >> 8), char(code & 0xFF)};
    QTextCodec *codec = QTextCodec::codecForName(codecOf(d.charset));
    if (!codec) return QChar();
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QString text = codec->toUnicode(bytes, 2, &state);
    if (state.invalidChars > 0 || state.remainingChars > 0 || text.size() != 1) return QChar();
    // Where two codes decode to the same character, only the slot of the code that the text path
    // writes is kept.
    if (!drawable(text.at(0)) || textPathCode(d.charset, text.at(0)) != code) return QChar();
    return text.at(0);
}

int fontBinTableSlotOf(const FontBinDrawing &d, QChar character)
{
    if (isUnicodeSet(d.charset)) {
        const int code = character.unicode();
        // This tests the range only, not whether the character can be drawn. A reversed range
        // matches nothing.
        return code >= d.firstCode && code <= d.lastCode ? code - d.firstCode : -1;
    }
    if (d.charset == FontBinCharset::Ascii) return -1;
    const uint16_t code = textPathCode(d.charset, character);
    if (code == 0) return -1;
    const int lead = code >> 8, trail = code & 0xFF;
    const DoubleByteTable table = d.charset == FontBinCharset::Gb2312 ? DoubleByteTable::Gb2312
                                  : d.charset == FontBinCharset::Gbk  ? DoubleByteTable::Gbk
                                                                      : DoubleByteTable::Big5;
    const int slot = doubleByteSlot(table, lead, trail);
    // doubleByteSlot accepts lead bytes up to 0xFE, but the GB2312 and Big5 tables end sooner:
    // lead 0xF8 with trail 0xA1 gives GB2312 slot 87 * 94 = 8178, just past the last one.
    return slot < fontBinTableSlots(d) ? slot : -1;
}

namespace {

// One bit a pixel: the module draws what the font covers, nothing half.
QFont binaryFont(QFont font)
{
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// Draws characters at the drawing's cell size, the baseline where a line
// of the font sits centred in the cell.
class GlyphPainter {
public:
    explicit GlyphPainter(const FontBinDrawing &d)
        : drawing(d),
          font(binaryFont(d.font)),
          metrics(font),
          baseline((d.height - metrics.height()) / 2 + metrics.ascent()),
          rowBytes((d.width + 7) / 8),
          cell(d.width, d.height, QImage::Format_RGB32),
          scratch(3 * std::max<int>(d.width, 1), d.height, QImage::Format_RGB32)
    {
    }

    FontBinGlyph glyph(QChar c)
    {
        // The ASCII glyphs follow asciiInCells; other characters follow the charset, as in the
        // table.
        const bool ascii = c.unicode() >= 0x20 && c.unicode() <= 0x7E;
        if (ascii) return drawing.asciiInCells ? centred(c) : ownWidth(c);
        return drawing.charset == FontBinCharset::UnicodeWidths ? ownWidth(c) : centred(c);
    }
    // A Unicode table may itself cover 0x20 to 0x7E; its slots follow the charset alone, whatever
    // asciiInCells says.
    FontBinGlyph tableGlyph(QChar c)
    {
        return drawing.charset == FontBinCharset::UnicodeWidths ? ownWidth(c) : centred(c);
    }

private:
    // Only a reference is held, so the drawing must outlive the painter. The members below are
    // initialised in the order they stand in: metrics needs font, and baseline needs metrics. With
    // a cell height of 24, a line height of 20 and an ascent of 16, the baseline is at 2 + 16 =
    // 18.
    const FontBinDrawing &drawing;
    const QFont font;
    const QFontMetrics metrics;
    const int baseline;
    const int rowBytes;
    QImage cell;
    // Three cells wide; ownWidth draws from the middle one.
    QImage scratch;

    void draw(QImage &image, QChar c, int x)
    {
        // Both images are used again for each glyph, so the one before must be wiped first.
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(x, baseline, QString(c));
    }
    static bool lit(const QRgb *line, int x) { return qGray(line[x]) >= 128; }
    QByteArray bitsOf(const QImage &image, int fromColumn) const
    {
        QByteArray bits(rowBytes * drawing.height, '\0');
        // Ink that starts near the right edge leaves fewer columns than a cell: with a width of 8,
        // column 20 of 24 leaves 4. Reading a full cell there would run past the line.
        const int columns = std::min<int>(drawing.width, image.width() - fromColumn);
        for (int y = 0; y < drawing.height; ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y)) + fromColumn;
            char *row = bits.data() + y * rowBytes;
            // The leftmost pixel is the highest bit: x = 10 sets 0x20 in the row's second byte.
            for (int x = 0; x < columns; ++x)
                if (lit(line, x)) row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        return bits;
    }

    FontBinGlyph centred(QChar c)
    {
        // A character wider than the cell gets a negative x and is cut on both sides.
        if (c != QLatin1Char(' ')) draw(cell, c, (drawing.width - metrics.horizontalAdvance(c)) / 2);
        else cell.fill(Qt::black);
        return {bitsOf(cell, 0), drawing.width};
    }
    // Drawn with room on both sides, then moved so that its ink starts at
    // the cell's left edge.
    FontBinGlyph ownWidth(QChar c)
    {
        // Starting one cell in catches ink that reaches left of the character's origin.
        const int origin = std::max<int>(drawing.width, 1);
        draw(scratch, c, origin);
        // These start values are crossed, so last is still -1 when no pixel was lit.
        int first = scratch.width(), last = -1;
        for (int y = 0; y < drawing.height; ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(scratch.constScanLine(y));
            for (int x = 0; x < scratch.width(); ++x)
                if (lit(line, x)) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        }
        if (last < 0) {
            // A character without ink, such as the space, takes its advance as width, at least 1
            // and at most the cell.
            const int advance = std::clamp(metrics.horizontalAdvance(c), 1, std::max<int>(drawing.width, 1));
            return {QByteArray(rowBytes * drawing.height, '\0'), uint8_t(advance)};
        }
        // The width spans the ink: columns 17 to 23 give 7. Ink wider than the cell is cut on the
        // right.
        return {bitsOf(scratch, first), uint8_t(std::min(last - first + 1, int(drawing.width)))};
    }
};

} // namespace

int fontBinPixelSize(const QString &family, int glyphHeight)
{
    QFont font(family);
    // Counting down makes the first size that fits the largest one. The height is measured on the
    // same binary font that is drawn later; size 1 is returned untested.
    for (int size = std::max(glyphHeight, 1); size > 1; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(binaryFont(font)).height() <= glyphHeight) return size;
    }
    return 1;
}

int fontBinSuggestedWidth(const FontBinDrawing &d)
{
    const QFontMetrics metrics(binaryFont(d.font));
    int widest = 1;
    for (ushort c = 0x21; c <= 0x7E; ++c) widest = std::max(widest, metrics.horizontalAdvance(QChar(c)));
    const int slotCount = fontBinTableSlots(d);
    for (int i = 0; i < slotCount; ++i) {
        const QChar c = fontBinTableCharacter(d, i);
        if (!c.isNull()) widest = std::max(widest, metrics.horizontalAdvance(c));
    }
    // The cap is twice the height, but at most 255, since the file stores the width in one byte:
    // height 16 allows 32. The inner maximum keeps the cap from falling below 1 when the height is
    // 0, as clamp needs ordered limits.
    return std::clamp(widest, 1, std::min(255, std::max(1, 2 * int(d.height))));
}

FontBinGlyph drawFontBinGlyph(const FontBinDrawing &drawing, QChar character)
{
    // This sets up a font, its metrics and two images for one glyph; the loops below share one
    // painter instead.
    return GlyphPainter(drawing).glyph(character);
}

namespace {

FontBinContent emptyContent(const FontBinDrawing &d)
{
    FontBinContent out;
    out.tag = fontBinTag(d.charset);
    out.width = d.width;
    out.height = d.height;
    if (isUnicodeSet(d.charset)) {
        out.firstCode = d.firstCode;
        out.lastCode = d.lastCode;
    }
    out.tableSlots = fontBinTableSlots(d);
    // putAscii writes into these by index, so all 95 must exist. As the list is not empty, the
    // file writer takes it as it is, and a character never drawn has width 0.
    out.widths = QByteArray(95, '\0');
    return out;
}

void putAscii(FontBinContent &out, GlyphPainter &painter, ushort code)
{
    const FontBinGlyph g = painter.glyph(QChar(code));
    // The space keeps only its width; the writer fills its missing glyph with zeros.
    if (code != 0x20) out.ascii.insert(code, g.bits);
    out.widths[code - 0x20] = char(g.usedWidth);
}

void putTable(FontBinContent &out, GlyphPainter &painter, int slot, QChar c)
{
    const FontBinGlyph g = painter.tableGlyph(c);
    out.table.insert(slot, g.bits);
    out.tableWidths.insert(slot, g.usedWidth);
}

} // namespace

// The result is built aside and assigned at the end, so out is unchanged when keepGoing stops the
// work.
bool drawFontBin(const FontBinDrawing &drawing, FontBinContent &out, const std::function<bool(int, int)> &keepGoing)
{
    FontBinContent content = emptyContent(drawing);
    GlyphPainter painter(drawing);
    const int slotCount = content.tableSlots;
    const int total = 95 + slotCount;
    for (ushort c = 0x20; c <= 0x7E; ++c) putAscii(content, painter, c);
    for (int i = 0; i < slotCount; ++i) {
        // Asked before every 256th slot; the 95 ASCII glyphs already count as done.
        if (keepGoing && i % 256 == 0 && !keepGoing(95 + i, total)) return false;
        const QChar c = fontBinTableCharacter(drawing, i);
        // A slot without a character gets no entry and is written as zeros, so the slots after it
        // stay in place.
        if (!c.isNull()) putTable(content, painter, i, c);
    }
    // The last call reports the full count and can still reject the result.
    if (keepGoing && !keepGoing(total, total)) return false;
    out = content;
    return true;
}

FontBinContent drawSomeFontBinGlyphs(const FontBinDrawing &drawing, const QString &characters)
{
    FontBinContent content = emptyContent(drawing);
    GlyphPainter painter(drawing);
    for (ushort c = 0x20; c <= 0x7E; ++c) {
        // The space is always included, so that its width is known.
        if (c == 0x20 || characters.contains(QChar(c))) putAscii(content, painter, c);
    }
    int end = 0;
    for (const QChar c : characters) {
        const int slot = fontBinTableSlotOf(drawing, c);
        // A Unicode slot can be in range and still hold nothing to draw, such as a surrogate. A
        // repeated character only draws its slot again.
        if (slot < 0 || fontBinTableCharacter(drawing, slot).isNull()) continue;
        putTable(content, painter, slot, c);
        end = std::max(end, slot + 1);
    }
    // The table ends after the highest slot drawn: slots 3 and 40 make 41, with zeros between
    // them. As the count is not negative, the writer does not take it from the code range.
    content.tableSlots = end;
    return content;
}
