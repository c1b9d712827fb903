#pragma once
// The system's two checksums. The CRC-32 here starts at 0 and is not
// inverted at the end, unlike the common one; stored files depend on that.

#include <QString>
#include <cstddef>
#include <cstdint>

uint32_t crc32Buffer(const uint8_t *bytes, size_t length);
// Continues a running system CRC-32 (start with 0).
uint32_t crc32Update(uint32_t crc, const uint8_t *bytes, size_t length);
uint16_t crc16Modbus(const uint8_t *bytes, size_t length);
uint16_t crc16ModbusHex(const QString &text);
