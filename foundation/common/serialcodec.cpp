/*
 * Turns text and decimal lists into hex text and back, high byte first. Text passes through
 * code-page or UTF-8 bytes, except in UTF-16 mode, where the units themselves are written and
 * read. The list functions differ only in their digit count and in the lambda they hand to
 * encodeList or decodeList, which do the splitting, zero filling and joining. The codec pointer is
 * the only state kept between calls.
 */
#include "foundation/common/serialcodec.h"

#include <QStringList>
#include <QTextCodec>
#include <cstdint>

namespace {

QTextCodec *gbkCodec()
{
    static QTextCodec *codec = QTextCodec::codecForName("GBK");
    return codec;
}

// Tests the ranges of the two bytes only, not whether the cell between them has a character
// assigned.
bool isGb2312Pair(uint8_t high, uint8_t low)
{
    return high >= 0xA1 && high <= 0xF7 && low >= 0xA1 && low <= 0xFE;
}

// GBK bytes of one character, or "?" when the character has none.
QByteArray gbkBytesOfUnit(QChar c)
{
    if (c.unicode() < 0x80) return QByteArray(1, static_cast<char>(c.unicode()));
    QTextCodec::ConverterState state(QTextCodec::ConvertInvalidToNull);
    const QByteArray bytes = gbkCodec()->fromUnicode(&c, 1, &state);
    // U+0000 has already returned as ASCII, so a lone zero byte here can only mean that the codec
    // found no mapping.
    if (state.invalidChars > 0 || bytes.isEmpty() || bytes == QByteArray(1, '\0')) return QByteArray("?");
    return bytes;
}

QString pairsWithBlanks(const QString &digits)
{
    QString out;
    out.reserve(digits.size() * 3 / 2);
    for (int i = 0; i < digits.size(); ++i) {
        // The blank goes before every pair but the first, so none trails: "00410042" becomes "00
        // 41 00 42".
        if (i > 0 && i % 2 == 0) out.append(QLatin1Char(' '));
        out.append(digits.at(i));
    }
    return out;
}

// Exactly the given number of upper-case digits: short values get leading zeros, and longer ones
// keep their low digits, so 0x1FF at two digits gives "FF".
QString hexOfValue(uint64_t value, int digits)
{
    QString text = QString::number(static_cast<qulonglong>(value), 16).toUpper();
    if (text.size() < digits) text.prepend(QString(digits - text.size(), QLatin1Char('0')));
    return text.right(digits);
}

// Reads each comma-separated item with read(item, &value) and writes it at
// the given digit count.
template <typename Read>
QString encodeList(const QString &list, int digits, Read read)
{
    // An empty list splits into one empty item, which fails to read and is written as a single
    // zero value.
    const QStringList items = list.split(QLatin1Char(','));
    QString all;
    for (const QString &item : items) {
        uint64_t bits = 0;
        // A bad item keeps its place as zero so that the later ones don't shift: "1,x,3" at four
        // digits gives "00 01 00 00 00 03".
        if (!read(item.trimmed(), &bits)) bits = 0;
        all += hexOfValue(bits, digits);
    }
    return pairsWithBlanks(all);
}

// Cuts from the right, so a short group can only be the first: "12345" by four gives "1" and
// "2345", as if leading zeros were missing.
QStringList groupsFromEnd(const QString &hex, int digits)
{
    QString text = hex;
    text.remove(QLatin1Char(' '));
    QStringList groups;
    int end = text.size();
    // One empty group, not none, makes decodeList show a single 0 for empty input.
    if (end == 0) return QStringList{QString()};
    while (end > 0) {
        const int start = qMax(0, end - digits);
        groups.prepend(text.mid(start, end - start));
        end = start;
    }
    return groups;
}

// Parses each group as unsigned 64-bit; show then narrows it to the wanted type, which is where
// the sign comes from.
template <typename Show>
QString decodeList(const QString &hex, int digits, Show show)
{
    QStringList out;
    const QStringList groups = groupsFromEnd(hex, digits);
    for (const QString &g : groups) {
        bool ok = false;
        uint64_t v = g.toULongLong(&ok, 16);
        if (!ok) v = 0;
        out << show(v);
    }
    return out.join(QLatin1Char(','));
}

// The item must fit a short and then low..high. The cast to uint8_t stops sign extension, so -1 is
// stored as 0xFF and its upper byte stays 00.
bool readSigned16Range(const QString &item, int low, int high, uint64_t *bits)
{
    bool ok = false;
    const int v = item.toShort(&ok);
    if (!ok || v < low || v > high) return false;
    *bits = static_cast<uint64_t>(static_cast<uint8_t>(v));
    return true;
}

} // namespace

QByteArray encodeGbk(const QString &text)
{
    QByteArray out;
    // Characters are converted one UTF-16 unit at a time, so one that fails costs a single "?" and
    // leaves its neighbours alone. The halves of a surrogate pair are converted separately.
    for (const QChar c : text) out += gbkBytesOfUnit(c);
    return out;
}

// Encodes as GBK first and then replaces whatever falls outside ASCII and the GB2312 byte ranges,
// so a character that only GBK has becomes "?".
QByteArray encodeGb2312(const QString &text)
{
    QByteArray out;
    for (const QChar c : text) {
        QByteArray b = gbkBytesOfUnit(c);
        // GB2312 has ASCII as its only single bytes (GBK's euro byte 0x80 is not one).
        const bool ascii = b.size() == 1 && static_cast<uint8_t>(b.at(0)) < 0x80;
        const bool pair = b.size() == 2 && isGb2312Pair(static_cast<uint8_t>(b.at(0)), static_cast<uint8_t>(b.at(1)));
        if (!ascii && !pair) b = QByteArray("?");
        out += b;
    }
    return out;
}

QString decodeGbk(const QByteArray &bytes)
{
    return gbkCodec()->toUnicode(bytes);
}

QString decodeGb2312(const QByteArray &bytes)
{
    QString out;
    for (int i = 0; i < bytes.size();) {
        const auto b = static_cast<uint8_t>(bytes.at(i));
        if (b < 0x80) {
            out.append(QLatin1Char(static_cast<char>(b)));
            ++i;
            continue;
        }
        // The length test comes first, so a lead byte at the very end is never paired with a byte
        // past the data.
        if (i + 1 < bytes.size() && isGb2312Pair(b, static_cast<uint8_t>(bytes.at(i + 1)))) {
            out += gbkCodec()->toUnicode(bytes.mid(i, 2));
            i += 2;
            continue;
        }
        // Only one byte is consumed, and the next is examined afresh: 81 41 gives the replacement
        // character and then "A".
        out.append(QChar::ReplacementCharacter);
        ++i;
    }
    return out;
}

// Every byte is followed by a blank, the last one included, unlike the list encoders: "A" in
// UTF-16 gives "00 41 ". A mode that is none of the named ones is encoded as GBK.
QString textToHexBytes(const QString &text, int mode)
{
    QString out;
    if (mode == EncodingUtf16) {
        for (const QChar c : text) {
            const ushort u = c.unicode();
            out += hexOfValue(u >> 8, 2) + QLatin1Char(' ') + hexOfValue(u & 0xFF, 2) + QLatin1Char(' ');
        }
        return out;
    }
    QByteArray bytes;
    if (mode == EncodingUtf8) bytes = text.toUtf8();
    else if (mode == EncodingGB2312) bytes = encodeGb2312(text);
    else bytes = encodeGbk(text);
    for (const char b : bytes) out += hexOfValue(static_cast<uint8_t>(b), 2) + QLatin1Char(' ');
    return out;
}

// Groups are cut from the front here, so a short one is the last: "004142" gives U+0041 and
// U+0042. A group that is not hex becomes U+0000.
QString hexUnitsToText(const QString &hex)
{
    QString text = hex;
    text.remove(QLatin1Char(' '));
    QString out;
    for (int i = 0; i < text.size(); i += 4) {
        bool ok = false;
        const uint v = text.mid(i, 4).toUInt(&ok, 16);
        out.append(QChar(static_cast<ushort>(ok ? v : 0)));
    }
    return out;
}

QString hexBytesToText(const QString &hex, int mode)
{
    if (mode == EncodingUtf16) return hexUnitsToText(hex);
    QByteArray digits;
    // fromHex would skip foreign characters itself, but the parity test below needs a count of hex
    // digits alone.
    for (const QChar c : hex) {
        const ushort u = c.unicode();
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f'))
            digits.append(static_cast<char>(u));
    }
    // Pairs are formed from the end: an odd count leaves the first digit alone.
    if (digits.size() % 2) digits.prepend('0');
    const QByteArray bytes = QByteArray::fromHex(digits);
    if (mode == EncodingUtf8) return QString::fromUtf8(bytes);
    if (mode == EncodingGB2312) return decodeGb2312(bytes);
    return decodeGbk(bytes);
}

// Each 8-bit value fills a four-digit word: "1,255" gives "00 01 00 FF", and 256 is out of range
// and gives "00 00".
QString decimalListToHexU8(const QString &list)
{
    return encodeList(list, 4, [](const QString &s, uint64_t *b) { return readSigned16Range(s, 0, 255, b); });
}

QString decimalListToHexI8(const QString &list)
{
    return encodeList(list, 4, [](const QString &s, uint64_t *b) { return readSigned16Range(s, -128, 127, b); });
}

QString decimalListToHexU16(const QString &list)
{
    return encodeList(list, 4, [](const QString &s, uint64_t *b) {
        bool ok = false;
        *b = s.toUShort(&ok);
        return ok;
    });
}

QString decimalListToHexI16(const QString &list)
{
    // Negative values are written in two's complement: -2 gives "FF FE".
    return encodeList(list, 4, [](const QString &s, uint64_t *b) {
        bool ok = false;
        *b = static_cast<uint16_t>(s.toShort(&ok));
        return ok;
    });
}

QString decimalListToHexU32(const QString &list)
{
    // Eight digits, high word first: 65536 gives "00 01 00 00".
    return encodeList(list, 8, [](const QString &s, uint64_t *b) {
        bool ok = false;
        *b = s.toUInt(&ok);
        return ok;
    });
}

QString decimalListToHexI32(const QString &list)
{
    return encodeList(list, 8, [](const QString &s, uint64_t *b) {
        bool ok = false;
        *b = static_cast<uint32_t>(s.toInt(&ok));
        return ok;
    });
}

QString decimalListToHexI64(const QString &list)
{
    return encodeList(list, 16, [](const QString &s, uint64_t *b) {
        bool ok = false;
        *b = static_cast<uint64_t>(s.toLongLong(&ok));
        return ok;
    });
}

QString hexToDecimalListU8(const QString &hex)
{
    // The cast drops the upper byte of the word, whatever it holds: "01 FF" shows 255.
    return decodeList(hex, 4, [](uint64_t v) { return QString::number(static_cast<uint8_t>(v)); });
}

QString hexToDecimalListI8(const QString &hex)
{
    // The low byte alone carries the sign, so "00 FF" shows -1.
    return decodeList(hex, 4, [](uint64_t v) { return QString::number(static_cast<int8_t>(static_cast<uint8_t>(v))); });
}

QString hexToDecimalListU16(const QString &hex)
{
    return decodeList(hex, 4, [](uint64_t v) { return QString::number(static_cast<uint16_t>(v)); });
}

QString hexToDecimalListI16(const QString &hex)
{
    return decodeList(hex, 4,
                      [](uint64_t v) { return QString::number(static_cast<int16_t>(static_cast<uint16_t>(v))); });
}

QString hexToDecimalListU32(const QString &hex)
{
    return decodeList(hex, 8, [](uint64_t v) { return QString::number(static_cast<uint32_t>(v)); });
}

QString hexToDecimalListI32(const QString &hex)
{
    return decodeList(hex, 8,
                      [](uint64_t v) { return QString::number(static_cast<int32_t>(static_cast<uint32_t>(v))); });
}

QString hexToDecimalListI64(const QString &hex)
{
    // The group was parsed as unsigned, so sixteen F digits are accepted and become -1 here.
    return decodeList(hex, 16, [](uint64_t v) { return QString::number(static_cast<qlonglong>(v)); });
}
