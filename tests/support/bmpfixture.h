#pragma once
// Windows bitmap files as byte arrays: a 54-byte header and the stored
// pixel rows exactly as given (bottom row first, each padded by the caller).

#include <QByteArray>
#include <cstdint>

struct BmpFixture {
    int32_t width = 1;
    int32_t height = 1; // negative: rows stored top-down
    uint16_t bitsPerPixel = 24;
    uint8_t compression = 0;
    uint32_t infoSize = 40; // biSize; 0 makes Qt's loader refuse the file
    QByteArray pixelData;   // stored rows with their padding
};

QByteArray bmpFileBytes(const BmpFixture &fixture);
// Writes the bytes to path; false when the file cannot be written.
bool writeBmpFixture(const QString &path, const BmpFixture &fixture);
