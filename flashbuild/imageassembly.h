#pragma once
// The flash image as a whole: its header part, the assembly of the region
// files into Serivox_Flash.tmp, the size check and the copy to
// Serivox_Flash.bin with the checksum trailer.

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
// Pieces of the checksum and of the final copy (32,000,000 bytes; tests use less).
extern qint64 imageCopyChunkBytes;

// The header part: directory, configuration block, the pinyin table when
// given, the variable image and the Modbus area.
QByteArray imageHeader(const QByteArray &pinyin);

// Serivox_Flash.tmp from the header and the region files in image order,
// with the fillers of fixed-start mode. False after a write that failed
// (a build error was reported).
bool assembleImage(const QString &tmpPath, const QByteArray &header);

// The flash size of comboBox_FlhSize index (2 MB << index).
int64_t flashSizeOfIndex(int index);

// Sets the trailer of tmpPath: its size and the CRC-32 of the file with its
// trailer bytes as they stand; then the file, on the disk, takes binPath's
// name, so binPath is whole or not there. False when it was not made.
bool finishImageWithTrailer(const QString &tmpPath, const QString &binPath);
// True when the file's trailer matches: size at 372, the CRC with 372..383
// as 0xFF at 376, its complement at 380.
bool imageTrailerValid(const QByteArray &image);
