/*
 * Computes the CRC-32 through zlib and the Modbus CRC-16 through a table built on first use.
 * Buffers and files both go through crc32Update, so a file read in chunks gives the same value as
 * its bytes in one piece.
 */
#include "foundation/common/checksum.h"

#include "foundation/common/hextext.h"

#include <QByteArray>
#include <QFile>
#include <array>
#include <zlib.h>

namespace {

std::array<uint16_t, 256> makeCrc16Table()
{
    // Each entry is the CRC of one byte, worked out bit by bit, low bit first: entry 1 becomes
    // 0xA001 after one step and 0xC0C1 after eight.
    std::array<uint16_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint16_t c = static_cast<uint16_t>(i);
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? static_cast<uint16_t>((c >> 1) ^ 0xA001u) : static_cast<uint16_t>(c >> 1);
        table[i] = c;
    }
    return table;
}

const std::array<uint16_t, 256> &crc16Table()
{
    static const auto table = makeCrc16Table();
    return table;
}

} // namespace

uint32_t crc32Update(uint32_t crc, const uint8_t *bytes, size_t length)
{
    // zlib's CRC is the same polynomial with the value inverted before and
    // after; it takes no bytes as asking for its start value.
    if (!bytes || length == 0) return crc;
    return ~uint32_t(crc32_z(~crc, bytes, length));
}

uint32_t crc32Combine(uint32_t first, uint32_t second, uint64_t secondLength)
{
    // Both conditionings cancel in zlib's combination, so it serves as it is.
    return uint32_t(crc32_combine(first, second, z_off_t(secondLength)));
}

uint32_t crc32Buffer(const uint8_t *bytes, size_t length)
{
    return crc32Update(0, bytes, length);
}

uint16_t crc16Modbus(const uint8_t *bytes, size_t length)
{
    const auto &table = crc16Table();
    uint16_t crc = 0xFFFF;
    // The low byte of the CRC meets the next byte and picks the entry; the high byte moves down.
    for (size_t i = 0; i < length; ++i) crc = static_cast<uint16_t>((crc >> 8) ^ table[(crc ^ bytes[i]) & 0xFFu]);
    return crc;
}

uint16_t crc16ModbusHex(const QString &text)
{
    const QByteArray chars = text.toLatin1();
    const int pairs = chars.size() / 2;
    // An odd last character is dropped, so a text below two characters gives the CRC of no bytes,
    // its start value.
    if (pairs == 0) return 0xFFFF;
    QByteArray bytes(pairs, '\0');
    for (int k = 0; k < pairs; ++k) bytes[k] = static_cast<char>(hexPairToByte(chars.at(2 * k), chars.at(2 * k + 1)));
    return crc16Modbus(reinterpret_cast<const uint8_t *>(bytes.constData()), static_cast<size_t>(pairs));
}

uint32_t crc32File(const QString &path, bool *ok)
{
    if (ok) *ok = false;
    if (path.isEmpty()) return 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    // The cap keeps the size within int, and a small file takes only a buffer of its own size.
    QByteArray buffer(static_cast<int>(qMin(file.size(), crc32FileChunk)), Qt::Uninitialized);
    uint32_t crc = 0;
    for (;;) {
        const qint64 n = file.read(buffer.data(), buffer.size());
        // A failed read drops the CRC of the chunks before it; *ok is still false from the start.
        if (n < 0) return 0;
        if (n == 0) break;
        crc = crc32Update(crc, reinterpret_cast<const uint8_t *>(buffer.constData()), static_cast<size_t>(n));
    }
    if (ok) *ok = true;
    return crc;
}
