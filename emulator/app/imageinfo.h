#pragma once
// What the information panel shows of an image's configuration block
// (image bytes 128..383); every byte value has a text.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

constexpr int configBlockOffset = 128;
constexpr int configBlockLength = 256;

// Block byte offset of an image; 0 beyond the loaded bytes.
uint8_t configByte(const QByteArray &image, int offset);
uint16_t configWord(const QByteArray &image, int offset);
uint32_t configLong(const QByteArray &image, int offset);
// Up to eight Latin-1 characters from offset, ending at the first zero byte.
QString configVersionText(const QByteArray &image, int offset);

// The chip positions 0..12 as the editor lists them.
const QStringList &chipNames();
const QStringList &baudRateNames();
const QStringList &flashSizeNames();

struct ImageInfo {
    QString chip, rgbFormat, baudRate, flashSize, editorVersion, userId, userVersion, deviceAddress, resolution;
    uint16_t width = 0;
    uint16_t height = 0;
};
ImageInfo imageInfoOf(const QByteArray &image);
