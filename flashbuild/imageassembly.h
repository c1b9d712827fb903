#pragma once
// The flash image as a whole: its header part, the size check and the
// checksum trailer. The build writes the image through ImageFile
// (imagesink.h).

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>

constexpr int pinyinTableBytes = 72784;
constexpr uint32_t pinyinTableAddress = 384;
// Image bytes 372..383: size, CRC-32 and its complement.
constexpr int trailerOffset = 372;
constexpr int trailerBytes = 12;

// The committed pinyin table (empty when the resource is missing).
QByteArray pinyinTable();

// The clock of the build's time stamp; tests put a fixed one in.
extern std::function<QDateTime()> buildClock;

// The header part: directory, configuration block, the pinyin table when
// given, the variable image and the Modbus area.
QByteArray imageHeader(const QByteArray &pinyin);
// Its size.
int imageHeaderBytes(const QByteArray &pinyin);

// The flash size of comboBox_FlhSize index (2 MB << index).
int64_t flashSizeOfIndex(int index);

// True when the file's trailer matches: size at 372, the CRC with 372..383
// as 0xFF at 376, its complement at 380.
bool imageTrailerValid(const QByteArray &image);
