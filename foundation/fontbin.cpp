/*
 * Finds font files by the number in their names, parses their headers, works out where a glyph
 * lies and draws it as an image. parseFontBinHeader comes first: the offset functions need the
 * dataSize and slotSize it computes. For codes beyond ASCII, codeTableIndex gives a slot index
 * that codeTableSlotOffset turns into a byte offset. Header and glyph bytes pass through
 * fontBinBytes, which fills with zeros what the data does not hold.
 */
#include "foundation/fontbin.h"

#include "foundation/common/binio.h"
#include "foundation/common/fontbincodes.h"
#include "foundation/common/hextext.h"
#include "foundation/edition.h"
#include "foundation/foundationstate.h"
#include "foundation/lookupscope.h"
#include "foundation/resourcelists.h"
#include "foundation/valuenames.h"

#include <QColor>
#include <QFile>
#include <QVector>
#include <algorithm>

namespace {

QString fontBinFolder()
{
    return projectDir + QStringLiteral("FontBin/");
}

// Letter case matters: "UN" and "un" are different encodings. "SS" is unknown to the older
// edition, and "GT" and "TF" give FontNone when forInfo is set.
uint8_t encodingOfTag(char a, char b, bool forInfo)
{
    const bool listed = !isOlderEdition();
    if (a == 'G' && b == 'B') return FontGb2312;
    if (a == 'G' && b == 'K') return FontGbk;
    if (a == 'B' && b == 'G') return FontBig5;
    if (a == 'U' && b == 'N') return FontUnicode;
    if (a == 'A' && b == 'S') return FontAscii;
    if (a == 'u' && b == 'n') return FontUnicodeWidths;
    if (a == 'S' && b == 'S' && listed) return FontListed;
    if (!forInfo && a == 'G' && b == 'T') return FontSystemGT;
    if (!forInfo && a == 'T' && b == 'F') return FontSystemTF;
    return FontNone;
}

} // namespace

QStringList listFontBinFiles(const QString &folder)
{
    return keptLookupOf<QStringList>(QStringLiteral("fonts:") + folder, [&folder] {
        QStringList fonts;
        const QStringList bins = listMatchingFiles(folder, {QStringLiteral("*.bin")}, true);
        for (const QString &name : bins) {
            // The search starts at index 1, so a name with "Font" just at its very beginning is
            // left out.
            if (name.indexOf(QLatin1String("Font"), 1) >= 1 && leadingTwoDigitNumber(name) >= 0) fonts << name;
        }
        return fonts;
    });
}

QString fontIdOfFile(const QString &name)
{
    if (listFontBinFiles(fontBinFolder()).contains(name)) return toDecimalText(leadingTwoDigitNumber(name));
    return QStringLiteral("0");
}

QString fontFileOfId(const QString &id)
{
    const QStringList fonts = listFontBinFiles(fontBinFolder());
    // If two files carry the same number, the first in the list is taken.
    for (const QString &name : fonts) {
        if (toDecimalText(leadingTwoDigitNumber(name)) == id) return name;
    }
    return QString();
}

int nextFreeFontId(const QString &folder, int idCount)
{
    QVector<bool> taken(std::max(idCount, 0), false);
    for (const QString &name : listFontBinFiles(folder)) {
        const int id = leadingTwoDigitNumber(name);
        // Numbers at or above idCount are ignored. With 0, 1 and 3 taken and idCount 5 the result
        // is 2; when all are taken, or idCount is not positive, it is -1.
        if (id >= 0 && id < taken.size()) taken[id] = true;
    }
    return int(taken.indexOf(false));
}

FontBinInfo readFontBinInfo(int id)
{
    FontBinInfo info;
    // Also refreshes the shared fontFileList, a side effect of each call.
    fontFileList = listFontBinFiles(fontBinFolder());
    for (const QString &name : qAsConst(fontFileList)) {
        if (leadingTwoDigitNumber(name) != id) continue;
        QFile file(fontBinFolder() + name);
        // The first file with this number decides: if it cannot be opened or is too short, the
        // default info is returned and no later file is tried.
        if (!file.open(QIODevice::ReadOnly)) return info;
        // The header fields read below must all lie within these nine bytes.
        const QByteArray head = file.read(9);
        if (head.size() < 9) return info;
        const auto *p = reinterpret_cast<const uint8_t *>(head.constData());
        info.glyphWidth = p[FontBinHeader::glyphWidth];
        info.glyphHeight = p[FontBinHeader::glyphHeight];
        info.firstCode = getLE16(p + FontBinHeader::firstCode);
        info.lastCode = getLE16(p + FontBinHeader::lastCode);
        info.bppCode = p[FontBinHeader::bitsPerPixel];
        info.fileSize = uint32_t(qMin<qint64>(file.size(), UINT32_MAX));
        info.encoding = encodingOfTag(head[0], head[1], true);
        return info;
    }
    return info;
}

uint32_t fontBinRowBytes(const FontBinRecord &r)
{
    // Each row is padded to whole bytes. A width of 10 takes 2 bytes for code 0, 3 for code 1, 5
    // for code 2, 10 for code 3 and 20 for code 4.
    const uint32_t w = r.glyphWidth;
    switch (r.bppCode) {
    case 1: return (w + 3) / 4;
    case 2: return (w + 1) / 2;
    case 3: return w;
    case 4: return 2 * w;
    default: return (w + 7) / 8;
    }
}

FontBinRecord parseFontBinHeader(const QByteArray &header)
{
    // A header that is too short is filled up with zeros, so the fixed offsets below stay inside
    // the buffer.
    const QByteArray h = fontBinBytes(header, 0, FontBinHeader::size);
    const auto *p = reinterpret_cast<const uint8_t *>(h.constData());
    FontBinRecord r;
    r.tag[0] = h[0];
    r.tag[1] = h[1];
    r.glyphWidth = p[FontBinHeader::glyphWidth];
    r.glyphHeight = p[FontBinHeader::glyphHeight];
    r.firstCode = getLE16(p + FontBinHeader::firstCode);
    r.lastCode = getLE16(p + FontBinHeader::lastCode);
    // A code above 4 is treated as 0, one bit per pixel; readFontBinInfo reports the raw byte
    // instead.
    r.bppCode = p[FontBinHeader::bitsPerPixel] > 4 ? 0 : p[FontBinHeader::bitsPerPixel];
    r.encoding = encodingOfTag(r.tag[0], r.tag[1], false);
    for (int i = 0; i < FontBinHeader::widthCount; ++i) r.widths[i] = p[FontBinHeader::widthTable + i];
    // Needs the width, height and bppCode set above. A 16 x 24 glyph with code 0 has 24 rows of 2
    // bytes, so dataSize is 48, and slotSize is 49 where a width byte is added.
    r.dataSize = r.glyphHeight * fontBinRowBytes(r);
    const bool widthByte = r.encoding == FontUnicodeWidths || r.encoding == FontListed;
    r.slotSize = r.dataSize + (widthByte ? 1 : 0);
    return r;
}

int codeTableIndex(const FontBinRecord &r, uint16_t code)
{
    // The double-byte tables are addressed by high and low byte, so 0xB0A1 is looked up as 0xB0
    // and 0xA1.
    const int hi = code >> 8;
    const int lo = code & 0xFF;
    switch (r.encoding) {
    case FontGb2312: return doubleByteSlot(DoubleByteTable::Gb2312, hi, lo);
    case FontGbk: return doubleByteSlot(DoubleByteTable::Gbk, hi, lo);
    case FontBig5: return doubleByteSlot(DoubleByteTable::Big5, hi, lo);
    case FontUnicode:
    case FontUnicodeWidths:
        // Both ends of the range belong to it. With firstCode 0x4E00, code 0x4E05 gives index 5.
        if (code < r.firstCode || code > r.lastCode) return -1;
        return code - r.firstCode;
    default: return -1;
    }
}

int64_t asciiSlotOffset(const FontBinRecord &r, uint16_t character)
{
    // "un" keeps its ASCII glyphs without the width byte.
    const int64_t size = r.encoding == FontUnicodeWidths ? r.dataSize : r.slotSize;
    // The space, 0x20, has the first slot and "A", 0x41, the one 33 further on. The character is
    // not checked, so callers must not pass one below 0x20.
    return FontBinHeader::size + (int64_t(character) - 0x20) * size;
}

int64_t codeTableSlotOffset(const FontBinRecord &r, int index)
{
    const int64_t ascii = r.encoding == FontUnicodeWidths ? r.dataSize : r.slotSize;
    // The 95 ASCII glyphs, 0x20 to 0x7E, stand before the table. For "un" with dataSize 48 and
    // slotSize 49, index 2 lies 95 * 48 + 2 * 49 = 4658 bytes after the header.
    return FontBinHeader::size + 95 * ascii + int64_t(index) * r.slotSize;
}

int64_t listedSlotOffset(const FontBinRecord &r, int index)
{
    // Here firstCode serves as the number of two-byte codes listed ahead of the glyphs: 100 codes
    // move the first glyph on by 200 bytes.
    return FontBinHeader::listedCodes + 2 * int64_t(r.firstCode) + int64_t(index) * r.slotSize;
}

QByteArray fontBinBytes(const QByteArray &file, int64_t offset, int64_t length)
{
    if (length <= 0) return QByteArray();
    // The result has the full length asked for, up to INT32_MAX, with zeros where the range leaves
    // the file. With 10 bytes in the file, offset 8 and length 4 give two bytes and two zeros;
    // offset -2 gives two zeros and then the first two bytes.
    QByteArray out(int(qMin<int64_t>(length, INT32_MAX)), '\0');
    const int64_t size = file.size();
    if (offset >= size || offset + length <= 0) return out;
    const int64_t from = qMax<int64_t>(offset, 0);
    const int64_t to = qMin<int64_t>(offset + out.size(), size);
    memcpy(out.data() + (from - offset), file.constData() + from, size_t(to - from));
    return out;
}

QImage renderFontBinGlyph(const QByteArray &glyph, const FontBinRecord &r)
{
    int bits;
    switch (r.bppCode) {
    case 0: bits = 1; break;
    case 1: bits = 2; break;
    case 2: bits = 4; break;
    // Codes 3 and 4 are not drawn; the caller gets a null image.
    default: return QImage();
    }
    const int rowBytes = int(fontBinRowBytes(r));
    const int perByte = 8 / bits;
    const int maxValue = (1 << bits) - 1;
    // The steps are 255, 85 and 17 for 1, 2 and 4 bits. Each divides evenly, so the highest value
    // is fully opaque.
    const int alphaStep = 255 / maxValue;
    // The width covers the padding bits too: a glyph 10 wide at one bit per pixel gives an image
    // 16 wide.
    QImage image(rowBytes * perByte, r.glyphHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (image.isNull()) return image;
    // A glyph that is cut short is filled with zeros, which draw as transparent, and the loops can
    // index every row without a check.
    const QByteArray bytes = fontBinBytes(glyph, 0, int64_t(rowBytes) * r.glyphHeight);
    const QColor colour(QRgb(r.colour & 0xFFFFFF));
    // The pixel of each of the few values a glyph's pixel can take.
    QRgb pixels[16];
    for (int value = 0; value <= maxValue; ++value)
        pixels[value] = qPremultiply(qRgba(colour.red(), colour.green(), colour.blue(), value * alphaStep));
    const auto *in = reinterpret_cast<const uint8_t *>(bytes.constData());
    for (int y = 0; y < r.glyphHeight; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int b = 0; b < rowBytes; ++b) {
            const uint8_t byte = in[y * rowBytes + b];
            // The leftmost pixel sits in the highest bits: at 2 bits per pixel, 0xE4 gives the
            // values 3, 2, 1, 0.
            for (int k = 0; k < perByte; ++k) line[b * perByte + k] = pixels[(byte >> (8 - bits * (k + 1))) & maxValue];
        }
    }
    return image;
}
