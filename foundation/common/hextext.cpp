/*
 * Turns numbers into hex or decimal texts and reads such texts back leniently. The writers pad
 * with zeros on the left and keep longer values whole. The hex number readers first look for an x
 * marker and then scan the digits behind it, while the "*Hex:" fields are decoded pair by pair as
 * UTF-8 bytes. No state is shared, so the functions may be called in any order.
 */
#include "foundation/common/hextext.h"

#include <QByteArray>

namespace {

int hexDigitValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return -1;
}

int hexDigitValue(char c)
{
    return hexDigitValue(QChar(static_cast<ushort>(static_cast<unsigned char>(c))));
}

// Stops at a slash and skips other characters that are not hex digits, so "0x1G2/34" gives 0x12. A
// marker at the very end gives 0, and eight digits with the top bit set come out negative.
int32_t scanHexAfterMarker(const QString &text, int marker)
{
    if (marker == text.size() - 1) return 0;
    uint32_t value = 0;
    int digits = 0;
    for (int i = marker + 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('/')) break;
        const int d = hexDigitValue(c);
        if (d < 0) continue;
        if (digits == 8) continue; // only the first eight digits count
        value = (value << 4) | static_cast<uint32_t>(d);
        ++digits;
    }
    return static_cast<int32_t>(value);
}

int findMarker(const QString &text)
{
    // A lower-case x wins even behind an upper-case one: "X1x2" is read from the x and gives 2.
    int marker = text.indexOf(QLatin1Char('x'));
    if (marker < 0) marker = text.indexOf(QLatin1Char('X'));
    return marker;
}

} // namespace

QString toHexDigits(uint32_t value, int width)
{
    QString digits = QString::number(value, 16).toUpper();
    if (width > digits.size()) digits.prepend(QString(width - digits.size(), QLatin1Char('0')));
    return digits;
}

QString toHexText(uint32_t value, int width)
{
    return QStringLiteral("0x") + toHexDigits(value, width);
}

QString hexValueText(uint32_t value, int width)
{
    return toHexText(value, width);
}

QString byteToHexPair(uint8_t byte)
{
    return toHexDigits(byte, 2);
}

QString toDecimalText(int32_t value)
{
    return QString::number(value);
}

QString toZeroPaddedDecimal(int32_t value, int width)
{
    QString text = toDecimalText(value);
    if (width > text.size()) text.prepend(QString(width - text.size(), QLatin1Char('0')));
    return text;
}

QString textToHexField(const QString &text)
{
    return QStringLiteral("*Hex:") + QString::fromLatin1(text.toUtf8().toHex().toUpper());
}

int32_t hexTextToInt(const QString &text)
{
    const int marker = findMarker(text);
    if (marker < 0) return 0;
    return scanHexAfterMarker(text, marker);
}

int32_t hexTextToAddr(const QString &text)
{
    const int marker = findMarker(text);
    if (marker < 0) return 0xFFFF;
    return scanHexAfterMarker(text, marker);
}

// The two digits are not treated alike: a bad low digit makes the whole byte 0, which ends the
// text in hexFieldToText, while a bad high digit only counts as 0, so 'G','5' gives 5.
uint8_t hexPairToByte(char high, char low)
{
    const int l = hexDigitValue(low);
    if (l < 0) return 0;
    const int h = hexDigitValue(high);
    return static_cast<uint8_t>(((h < 0 ? 0 : h) << 4) | l);
}

QString hexFieldToText(const QString &text)
{
    static const QString prefix = QStringLiteral("*Hex:");
    if (!text.startsWith(prefix)) return text;
    const QByteArray digits = text.mid(prefix.size()).toUtf8();
    QByteArray bytes;
    bytes.reserve(digits.size() / 2);
    // An odd digit left at the end has no partner and is dropped.
    for (int i = 0; i + 1 < digits.size(); i += 2) {
        const uint8_t b = hexPairToByte(digits.at(i), digits.at(i + 1));
        if (b == 0) break; // a zero byte ends the text
        bytes.append(static_cast<char>(b));
    }
    return QString::fromUtf8(bytes);
}

int32_t digitsToInt(const QString &text)
{
    // Ten digits can reach 9999999999, so the sum needs 64 bits before the range check turns
    // anything above INT32_MAX into 0.
    int64_t value = 0;
    int count = 0;
    for (const QChar c : text) {
        if (count == 10) break;
        const ushort u = c.unicode();
        if (u < '0' || u > '9') continue;
        value = value * 10 + (u - '0');
        ++count;
    }
    if (value > INT32_MAX) return 0;
    return static_cast<int32_t>(value);
}

QString digitsOfTail(const QString &text, int n)
{
    const QByteArray bytes = text.toLocal8Bit();
    QString digits;
    if (n > 0) {
        // n counts bytes of the local encoding, not characters.
        const int start = n >= bytes.size() ? 0 : bytes.size() - n;
        for (int i = start; i < bytes.size(); ++i) {
            const char c = bytes.at(i);
            if (c >= '0' && c <= '9') digits.append(QLatin1Char(c));
        }
    }
    // The loop skips the sign, so it is added once here even when it lies before the tail:
    // "-12.345" with n = 3 gives "-345".
    if (!bytes.isEmpty() && bytes.at(0) == '-') digits.prepend(QLatin1Char('-'));
    return digits;
}

uint64_t decimalPower(int p)
{
    // 10^19 is the largest power of ten that fits in 64 unsigned bits.
    if (p < 0 || p > 19) return 0;
    uint64_t v = 1;
    while (p-- > 0) v *= 10u;
    return v;
}
