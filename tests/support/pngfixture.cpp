#include "support/pngfixture.h"

namespace {

uint32_t commonCrc32(const char *data, int length)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (int i = 0; i < length; ++i) {
        crc ^= uint8_t(data[i]);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

void putBE32(QByteArray &bytes, int at, uint32_t value)
{
    for (int k = 0; k < 4; ++k) bytes[at + k] = char(uint8_t(value >> (24 - 8 * k)));
}

} // namespace

void refreshPngHeaderCrc(QByteArray &png)
{
    // Signature (8), length (4), "IHDR" and 13 data bytes, then the CRC.
    if (png.size() < 33 || png.mid(12, 4) != "IHDR") return;
    putBE32(png, 29, commonCrc32(png.constData() + 12, 17));
}

void setPngHeaderSize(QByteArray &png, uint32_t width, uint32_t height)
{
    if (png.size() < 33 || png.mid(12, 4) != "IHDR") return;
    putBE32(png, 16, width);
    putBE32(png, 20, height);
    refreshPngHeaderCrc(png);
}
