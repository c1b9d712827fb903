#include "widgets/text/numbervalue.h"

#include "flashbuild/buildstate.h"
#include "flashbuild/flashrecord.h"
#include "foundation/valuenames.h"

#include <QByteArray>
#include <algorithm>

namespace {

int64_t decimalOf(const QString &text)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    return ok ? value : 0;
}

// v x 10^d; an overflow wraps as the module's arithmetic does.
int64_t scaled(int64_t v, int d)
{
    uint64_t u = static_cast<uint64_t>(v);
    for (int i = 0; i < d; ++i) u *= 10u;
    return static_cast<int64_t>(u);
}

} // namespace

QString numberCharacters(const QString &field)
{
    QString kept;
    bool point = false;
    for (const QChar c : field) {
        if (c.isDigit() && c.unicode() < 0x80) kept += c;
        else if (c == QLatin1Char('-') && kept.isEmpty()) kept += c;
        else if (c == QLatin1Char('.') && point) break;
        else if (c == QLatin1Char('.')) {
            point = true;
            kept += c;
        }
    }
    return kept;
}

int64_t fixedPointValue(const QString &text, int decimalDigit)
{
    const int point = text.indexOf(QLatin1Char('.'));
    if (point <= 0) return scaled(decimalOf(text), decimalDigit);
    const QString integerPart = text.left(point);
    const QString fractionPart = text.mid(point + 1);
    int64_t fraction = decimalOf(fractionPart);
    for (int i = decimalDigit; i < fractionPart.size(); ++i) fraction /= 10;
    for (int i = fractionPart.size(); i < decimalDigit; ++i) fraction = scaled(fraction, 1);
    const int64_t whole = scaled(decimalOf(integerPart), decimalDigit);
    const bool negative = integerPart.startsWith(QLatin1Char('-'));
    return static_cast<int64_t>(negative ? uint64_t(whole) - uint64_t(fraction) : uint64_t(whole) + uint64_t(fraction));
}

uint16_t byteLengthOfType(const QString &dataType)
{
    switch (dataTypeCode(dataType)) {
    case 0x80:
    case 0x00: return 1;
    case 0x82:
    case 0x02: return 4;
    case 0x83: return 8;
    default: return 2;
    }
}

bool putNumberStartValue(const QString &objectName, uint16_t writeAddr, const QString &dataType, int64_t value,
                         const StartValueMessages &messages)
{
    const int code = dataTypeCode(dataType) & 0x7F;
    const int width = code == 0 || code == 4 ? 1 : code == 1 ? 2 : code == 2 ? 4 : 8;
    const int start = 2 * int(writeAddr);
    if (start + std::max(width, 2) - 1 >= variableImageSize) {
        const char *message = width == 2 || width == 4 ? messages.twoOrFourBytes : messages.oneOrEightBytes;
        reportCompileProblem(objectName, QString::fromUtf8(message));
        return false;
    }
    const uint64_t bits = static_cast<uint64_t>(value);
    QByteArray bytes(width, '\0');
    for (int i = 0; i < width; ++i) bytes[width - 1 - i] = char((bits >> (8 * i)) & 0xFF);
    return putVariableBytes(start + (code == 0 ? 1 : 0), bytes);
}
