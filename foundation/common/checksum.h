#pragma once
// The system's two checksums. The CRC-32 here starts at 0 and is not
// inverted at the end, unlike the common one; stored files depend on that.

#include <QString>
#include <cstddef>
#include <cstdint>

uint32_t crc32Buffer(const uint8_t *bytes, size_t length);
// Continues a running system CRC-32 (start with 0).
uint32_t crc32Update(uint32_t crc, const uint8_t *bytes, size_t length);
// The system CRC-32 of two pieces back to back, from the CRC-32 of each and
// the length of the second.
uint32_t crc32Combine(uint32_t first, uint32_t second, uint64_t secondLength);
// The system CRC-32 of a whole file, read in chunks of crc32FileChunk
// bytes through one buffer. An empty path or a file that cannot be opened or
// read gives 0 with *ok false.
constexpr qint64 crc32FileChunk = 32000000;
uint32_t crc32File(const QString &path, bool *ok = nullptr);
uint16_t crc16Modbus(const uint8_t *bytes, size_t length);
uint16_t crc16ModbusHex(const QString &text);
