#pragma once
// Process-wide state of the editor foundation.

#include <QImage>
#include <cstdint>

// 16-bit pixels are stored high byte first (the compile sets it).
extern uint8_t byteSwap;

// Bitmap reader: the picture of the last successful readBmpFile.
extern QImage bmpImage;

// Font-bin files: the last listing of the project's FontBin folder.
#include <QStringList>
extern QStringList fontFileList;

// Output of the pixel writers and the palette compressor: one stored picture
// at a time. pictureBufferLength is the stored length; the buffer holds at
// least that many bytes. After a GIF it is the length of the GIF's .bin, whose
// bytes are in that file (the buffer is then empty).
#include <QByteArray>
extern QByteArray pictureBuffer;
extern int pictureBufferLength;
