/*
 * Decodes an image's configuration block, with offsets counted from configBlockOffset. The word,
 * long and text readers all go through configByte, so bytes outside the image read as zero. The
 * name lists are indexed by the stored codes, so their order must not change.
 */
#include "emulator/app/imageinfo.h"

#include "foundation/common/hextext.h"

uint8_t configByte(const QByteArray &image, int offset)
{
    const int at = configBlockOffset + offset;
    return at >= 0 && at < image.size() ? uint8_t(image.at(at)) : 0;
}

uint16_t configWord(const QByteArray &image, int offset)
{
    // Low byte first: 0x20 followed by 0x03 gives 0x0320, which is 800.
    return uint16_t(configByte(image, offset) | (configByte(image, offset + 1) << 8));
}

uint32_t configLong(const QByteArray &image, int offset)
{
    return uint32_t(configWord(image, offset)) | (uint32_t(configWord(image, offset + 2)) << 16);
}

QString configVersionText(const QByteArray &image, int offset)
{
    QString text;
    // Stops at a zero byte or after eight, so a full-length text needs no terminator; past the
    // image's end the zero from configByte stops it.
    for (int i = 0; i < 8; ++i) {
        const uint8_t c = configByte(image, offset + i);
        if (c == 0) break;
        text += QChar(c);
    }
    return text;
}

const QStringList &chipNames()
{
    static const QStringList names{"VX-410", "VX-420C", "VX-420D",      "VX-930",       "VX-950",
                                   "VX-970", "VX-510A", "VX-510B(MCU)", "VX-510B(RGB)", "VX-510B(QSPI)",
                                   "VX-530", "VX-540",  "VX-610"};
    return names;
}

const QStringList &baudRateNames()
{
    static const QStringList names{"9600",   "19200",  "38400",  "57600",  "115200",
                                   "230400", "256000", "460800", "921600", "1382400"};
    return names;
}

const QStringList &flashSizeNames()
{
    static const QStringList names{"2MB", "4MB", "8MB", "16MB", "32MB", "64MB", "128MB", "256MB", "512MB"};
    return names;
}

ImageInfo imageInfoOf(const QByteArray &image)
{
    ImageInfo info;
    // Only the low four bits count: 0x13 gives 3, VX-930, while 13 to 15 have no name and give
    // VX-xxxx.
    const int chip = configByte(image, 6) & 0x0F;
    info.chip = chip < chipNames().size() ? chipNames().at(chip) : QStringLiteral("VX-xxxx");
    info.rgbFormat = configByte(image, 7) == 0 ? QStringLiteral("RGB565") : QStringLiteral("RGB888");
    const int baud = configByte(image, 11) & 0x0F;
    info.baudRate = baudRateNames().value(baud, QStringLiteral("115200"));
    // The top bit is not part of the size, so 0x83 gives 3, 16MB; codes past 8 fall back to 16MB
    // too.
    const int flash = configByte(image, 14) & 0x7F;
    info.flashSize = flashSizeNames().value(flash, QStringLiteral("16MB"));
    info.editorVersion = configVersionText(image, 36);
    info.userId = toHexText(configLong(image, 44), 8);
    info.userVersion = configVersionText(image, 48);
    info.deviceAddress = toHexText(configByte(image, 64), 2);
    info.width = configWord(image, 16);
    info.height = configWord(image, 18);
    info.resolution = QString::number(info.width) + QLatin1Char('*') + QString::number(info.height);
    return info;
}
