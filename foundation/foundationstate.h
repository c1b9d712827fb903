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
