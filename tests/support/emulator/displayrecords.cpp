/*
 * Turns plain fixture structs into the byte records and parameter blocks the engine reads, and
 * checks pictures of layers pixel by pixel. Records are filled field by field at fixed
 * little-endian offsets, and each parameter block is cut from the record built from the same
 * fixture, so both describe the same widget unless a test changes the fixture in between. The
 * image checks compare exact colours after the conversion in rgb565Colour, so a smoothed or
 * blended pixel counts as a mismatch.
 */
#include "support/emulator/displayrecords.h"

#include "foundation/common/binio.h"
#include "support/emulator/touchrecords.h"

namespace {

void putBlock(FlashImageWriter &writer, uint16_t wordAddress, uint8_t lengthByte, const QByteArray &payload)
{
    // Variable addresses count 16-bit words, hence the doubling. As many bytes are replaced as are
    // written, so a block that ends inside the variable image leaves its size and all later
    // variables in place.
    writer.variableImage.replace(2 * wordAddress, payload.size() + 1, char(lengthByte) + payload);
}

} // namespace

QByteArray labelRecord(const LabelFixture &l)
{
    QByteArray r = displayRecord(1, 34, l.parameterAddr);
    putField16(r, 5, l.writeAddr);
    putField16(r, 7, l.wordLength);
    putField16(r, 9, l.x1);
    putField16(r, 11, l.y1);
    putField16(r, 13, l.x2);
    putField16(r, 15, l.y2);
    putField8(r, 17, l.fontWidth);
    putField8(r, 18, l.fontHeight);
    putField8(r, 19, l.fontId);
    putField8(r, 20, l.encoding);
    putField8(r, 21, l.alignment);
    putField24(r, 22, l.backgroundColour);
    putField24(r, 25, l.fontColour);
    putField8(r, 28, l.flags);
    putField16(r, 29, l.pairingLink);
    putField8(r, 31, l.staticText);
    putField16(r, 32, l.constantNumber);
    return r;
}

QByteArray labelViceRecord(const LabelFixture &l)
{
    const QByteArray r = labelRecord(l);
    QByteArray v(2, '\0');
    putField16(v, 0, l.pairingLink);
    // The label's key lies at bytes 29-30, before the static text fields, so viceRecord, which
    // cuts the last two bytes, would drop the constant number instead. The total stays 2 + 29 + 3
    // = 34 bytes.
    return v + r.left(29) + r.mid(31);
}

void setLabelBlock(FlashImageWriter &writer, const LabelFixture &l)
{
    putBlock(writer, l.parameterAddr, 24, labelRecord(l).mid(5, 24));
}

QByteArray numberRecord(const NumberFixture &n)
{
    // The unit lengthens the record, and the length byte counts 16 plus the unit's bytes, so a
    // unit may have at most 239 bytes before that byte wraps.
    QByteArray r = displayRecord(2, 21 + n.unit.size(), n.parameterAddr);
    putField16(r, 5, n.writeAddr);
    putField16(r, 7, n.x);
    putField16(r, 9, n.y);
    putField24(r, 11, n.fontColour);
    putField8(r, 14, n.fontId);
    putField8(r, 15, n.fontWidth);
    // The top bit carries the leading zero choice and the lower seven the alignment: alignment 2
    // with leading zeros gives 0x82.
    putField8(r, 16, uint8_t((n.leadingZero ? 0x80 : 0) | (n.alignment & 0x7F)));
    putField8(r, 17, n.integerDigits);
    putField8(r, 18, n.decimalDigits);
    putField8(r, 19, n.dataType);
    putField8(r, 20, uint8_t(n.unit.size()));
    r.replace(21, n.unit.size(), n.unit);
    return r;
}

void setNumberBlock(FlashImageWriter &writer, const NumberFixture &n)
{
    // The full record goes in because setParameterBlock itself drops the four bytes of code and
    // parameter address; without a unit 17 bytes remain.
    writer.setParameterBlock(n.parameterAddr, numberRecord(n));
}

QByteArray iconRecord(const IconFixture &i)
{
    QByteArray r = displayRecord(3, 21, i.parameterAddr, i.overlap ? 0x80 : 0);
    putField16(r, 5, i.writeAddr);
    putField16(r, 7, i.x);
    putField16(r, 9, i.y);
    putField16(r, 11, i.firstIcon);
    putField16(r, 13, i.lastIcon);
    putField16(r, 15, i.minimum);
    putField16(r, 17, i.maximum);
    putField16(r, 19, i.pairingLink);
    return r;
}

void setIconBlock(FlashImageWriter &writer, const IconFixture &i)
{
    const QByteArray r = iconRecord(i);
    // The length byte is copied from the record, so it still counts the pairing link that the
    // block leaves out: 16, or 0x90 with the overlap bit, before 14 bytes of payload.
    putBlock(writer, i.parameterAddr, uint8_t(r[4]), r.mid(5, 14));
}

QByteArray gifRecord(const GifFixture &g)
{
    QByteArray r = displayRecord(5, 60, g.parameterAddr, g.overlap ? 0x80 : 0);
    putField16(r, 5, g.controlAddr);
    putField16(r, 7, g.x);
    putField16(r, 9, g.y);
    putField16(r, 11, g.width);
    putField16(r, 13, g.height);
    putField16(r, 15, g.gifNumber);
    putField8(r, 17, g.playAtStart);
    putField8(r, 18, g.interval);
    putField16(r, 19, g.startCode);
    putField16(r, 21, g.stopCode);
    putField8(r, 23, g.dataFormat);
    putField16(r, 24, g.playOnceCode);
    // All eight pairs are written, filling bytes 26 to 57. Slots without a write get 0xFFFF
    // instead of zero, since 0 is a valid variable address, and entries past the eighth are
    // ignored.
    for (int k = 0; k < 8; ++k) {
        const bool set = k < g.writes.size();
        putField16(r, 26 + 4 * k, set ? g.writes[k].first : 0xFFFF);
        putField16(r, 28 + 4 * k, set ? g.writes[k].second : 0xFFFF);
    }
    putField16(r, 58, g.pairingLink);
    return r;
}

void setGifBlock(FlashImageWriter &writer, const GifFixture &g)
{
    const QByteArray r = gifRecord(g);
    putBlock(writer, g.parameterAddr, uint8_t(r[4]), r.mid(5, 53));
}

QByteArray bitIconRecord(const BitIconFixture &b)
{
    // Byte 16 is not set and stays zero, yet it belongs to the block, which copies bytes 5 to 16.
    QByteArray r = displayRecord(15, 19, b.parameterAddr, b.overlap ? 0x80 : 0);
    putField16(r, 5, b.writeAddr);
    putField16(r, 7, b.x);
    putField16(r, 9, b.y);
    putField8(r, 11, b.bitIndex);
    putField16(r, 12, b.offIcon);
    putField16(r, 14, b.onIcon);
    putField16(r, 17, b.pairingLink);
    return r;
}

void setBitIconBlock(FlashImageWriter &writer, const BitIconFixture &b)
{
    const QByteArray r = bitIconRecord(b);
    putBlock(writer, b.parameterAddr, uint8_t(r[4]), r.mid(5, 12));
}

QByteArray soundRecord(uint16_t number)
{
    QByteArray r = displayRecord(10, 7);
    putField16(r, 5, number);
    return r;
}

namespace {

void putMediaWindow(QByteArray &r, const MediaWindowFixture &w)
{
    putField16(r, 7, w.x);
    putField16(r, 9, w.y);
    // The corners are inclusive: x = 10 with width 100 ends at 109. A width of 0 at x = 0 wraps to
    // 0xFFFF.
    putField16(r, 11, uint16_t(w.x + w.width - 1));
    putField16(r, 13, uint16_t(w.y + w.height - 1));
}

} // namespace

QByteArray videoRecord(uint16_t number, const MediaWindowFixture &window, uint8_t mode,
                       const QVector<QPair<uint16_t, uint16_t>> &endWrites)
{
    QByteArray r = displayRecord(34, 49);
    putField16(r, 5, number);
    putMediaWindow(r, window);
    putField8(r, 15, mode);
    // The pairs start at the odd offset 17, because the mode takes only byte 15 and byte 16 stays
    // zero; the eighth pair ends at byte 48, the record's last.
    for (int k = 0; k < 8; ++k) {
        const QPair<uint16_t, uint16_t> w =
            k < endWrites.size() ? endWrites[k] : qMakePair<uint16_t, uint16_t>(0xFFFF, 0xFFFF);
        putField16(r, 17 + 4 * k, w.first);
        putField16(r, 19 + 4 * k, w.second);
    }
    return r;
}

QByteArray cameraRecord(uint16_t controlAddress, const MediaWindowFixture &window, uint8_t direction)
{
    QByteArray r = displayRecord(32, 23);
    putField16(r, 5, controlAddress);
    putMediaWindow(r, window);
    putField8(r, 15, direction);
    return r;
}

void addConstantTexts(FlashImageWriter &writer, const QVector<QVector<ConstantTextFixture>> &languages)
{
    // The first language sets the group size for all. Texts beyond it in a later language are
    // dropped, and texts a later language lacks are marked absent.
    const int count = languages.isEmpty() ? 0 : languages.first().size();
    // Appending nothing leaves the image unchanged and returns the next free address, which the
    // entries need before their records exist. Nothing else may be appended until the write at the
    // end.
    const uint32_t table = writer.append(QByteArray()); // where the next bytes land
    QByteArray entries(4 * count * languages.size(), '\0');
    QByteArray records;
    const uint32_t recordsAt = table + uint32_t(entries.size());
    for (int l = 0; l < languages.size(); ++l)
        for (int n = 0; n < count; ++n) {
            const ConstantTextFixture &t = languages[l].value(n, ConstantTextFixture{false, 0, 0, {}});
            // Groups follow each other by language: with three texts a language, text 2 of
            // language 1 has entry 5, at byte 20.
            uint8_t *entry = reinterpret_cast<uint8_t *>(entries.data()) + 4 * (l * count + n);
            if (!t.present) {
                putLE32(entry, 0xFFFFFFFFu);
                continue;
            }
            // The size of records before this text is added is the text's own offset.
            putLE32(entry, recordsAt + uint32_t(records.size()));
            QByteArray head(6, '\0');
            putField24(head, 0, t.colour);
            putField8(head, 3, t.fontId);
            putField16(head, 4, uint16_t(t.text.size()));
            records += head + t.text;
        }
    writer.append(entries + records);
    // The directory gets the entries per language, not the total over all languages.
    writer.setDirectory(12, table, uint32_t(count));
}

FontBinFixture blockFont(const QByteArray &tag, uint8_t width, uint8_t height)
{
    FontBinFixture f;
    f.tag = tag;
    f.width = width;
    f.height = height;
    // One entry for each character from 0x20 to 0x7E; width has to be at least 2.
    f.widths = QByteArray(95, char(width - 2));
    const QByteArray solid = fixtureGlyph(f, 0xFF);
    for (uint16_t c = 0x20; c <= 0x7E; ++c) f.ascii[c] = solid;
    return f;
}

QRgb rgb565Colour(uint16_t word)
{
    // Rounds to the nearest step of 255 and maps the largest value to exactly 255: 16 of 31 gives
    // (4080 + 15) / 31 = 132.
    auto scale = [](uint32_t n, uint32_t max) { return int((n * 255 + max / 2) / max); };
    return qRgb(scale((word >> 11) & 0x1F, 31), scale((word >> 5) & 0x3F, 63), scale(word & 0x1F, 31));
}

int columnsOf(const QImage &image, int y, QRgb colour)
{
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == colour) ++n;
    return n;
}

bool showsGradient(const QImage &image, const QRect &rect)
{
    // QRect's right and bottom are inclusive. The gradient is taken at image coordinates, not
    // relative to the rectangle, and an empty rectangle passes without looking at a pixel.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixel(x, y) != rgb565Colour(gradientWord(x, y))) return false;
    return true;
}

uint16_t digitCodeWord(int code)
{
    // 0x0841 adds one step of red and blue and two of green, so each code has its own red value
    // and no channel carries into the next: code 0 gives 0x1083, code 11 gives 0x6B4D.
    return uint16_t(0x0841 * (2 + code)) | 0x0001;
}

QVector<StoredPicture> digitCodePictures(uint16_t width, uint16_t height)
{
    QVector<StoredPicture> set;
    // The position in the set is the code, so the pictures can be stored as consecutive icons.
    for (int code = 0; code < 12; ++code) set << solidIcon(width, height, digitCodeWord(code));
    return set;
}

QString digitCodesAlong(const QImage &image, int y, int x, int cells, int width)
{
    QString row;
    for (int i = 0; i < cells; ++i) {
        QChar c('.');
        // Looks only at the first column of each cell. As the twelve colours differ, at most one
        // code matches; "-12.5" reads as "b12a5".
        for (int code = 0; code < 12; ++code)
            if (image.pixel(x + i * width, y) == rgb565Colour(digitCodeWord(code))) c = QString::number(code, 36).at(0);
        row += c;
    }
    return row;
}

QString ringQuarters(const QImage &image, const QRect &ring, QRgb colour)
{
    // The points lie at one and four fifths of the square, about 85 percent of the radius out from
    // the centre: 20 and 80 in a 100-pixel square. The ring's band has to cover that distance to
    // be seen.
    const int left = ring.x() + ring.width() / 5, right = ring.x() + ring.width() * 4 / 5;
    const int top = ring.y() + ring.height() / 5, bottom = ring.y() + ring.height() * 4 / 5;
    QString shown;
    for (const QPoint p : {QPoint(left, bottom), QPoint(left, top), QPoint(right, top), QPoint(right, bottom)})
        shown += image.pixel(p) == colour ? QLatin1Char('x') : QLatin1Char('.');
    return shown;
}
