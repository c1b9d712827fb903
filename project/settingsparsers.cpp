#include "project/settingsparsers.h"

#include "foundation/common/hextext.h"
#include "foundation/edition.h"

#include <QByteArray>
#include <limits>

namespace {

template <typename Keep>
QByteArray scanValue(const QString &value, Keep keep)
{
    QByteArray bytes = value.toUtf8();
    // The settings reader has always looked at a bounded window of the value.
    constexpr int window = 1024;
    if (bytes.size() > window) bytes.truncate(window - 1);
    QByteArray kept;
    for (const char c : qAsConst(bytes)) {
        const auto b = static_cast<uint8_t>(c);
        if (b == '/') break;
        if (keep(b)) kept.append(c);
    }
    return kept;
}

bool isDigit(uint8_t b)
{
    return b >= '0' && b <= '9';
}
bool isHexLetter(uint8_t b)
{
    return (b >= 'A' && b <= 'F') || (b >= 'a' && b <= 'f');
}
bool isMarker(uint8_t b)
{
    return b == 'x' || b == 'X';
}

} // namespace

QString parseIniText(const QString &value)
{
    return QString::fromLatin1(scanValue(value, [](uint8_t b) { return b >= 0x21 && b <= 0x7F; }));
}

int32_t parseIniDecimal(const QString &value)
{
    const QByteArray digits = scanValue(value, isDigit);
    int64_t n = 0;
    for (const char c : digits) {
        n = n * 10 + (c - '0');
        if (n > std::numeric_limits<int32_t>::max()) return 0;
    }
    return static_cast<int32_t>(n);
}

int32_t parseIniHex(const QString &value)
{
    // Both editions keep the hex letters: dropping them would change a user
    // ID or device address such as 0x1A on every save and reopen.
    const QByteArray kept = scanValue(value, [](uint8_t b) { return isDigit(b) || isMarker(b) || isHexLetter(b); });
    return hexTextToInt(QString::fromLatin1(kept));
}
