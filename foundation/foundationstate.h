#pragma once
// Process-wide state of the editor foundation.

#include <QImage>
#include <cstdint>

// 16-bit pixels are stored high byte first (the compile sets it).
extern uint8_t byteSwap;

// Bitmap reader: the picture of the last successful readBmpFile on this
// thread (the build reads pictures on several).
extern thread_local QImage bmpImage;

// Font-bin files: the last listing of the project's FontBin folder.
#include <QStringList>
extern QStringList fontFileList;

// Output of the pixel writers and the palette compressor: one stored picture
// at a time on each thread. pictureBufferLength is the stored length; the
// buffer holds at least that many bytes. After a GIF it is the length of the
// GIF's .bin, whose bytes are in that file (the buffer is then empty).
#include <QByteArray>
extern thread_local QByteArray pictureBuffer;
extern thread_local int pictureBufferLength;

// --- Values of the open project and of the compile that the foundation's
// readers, encoders and rotations work with. The project model and the
// compile set them; project/projectstate.h and flashbuild/buildstate.h
// include this header, so their users reach them as before.
#include <QString>
#include <cstdint>
// Directory of the open project, absolute, ending in "/".
extern QString projectDir;
// 128 or 256 once a project's settings are read; 0 before.
extern int flashBlockKB;
// Number of text languages of the project (1 before any project is open).
extern int languageCount;
// Display settings derived by the configuration-block builder; they describe
// the project as it was when the block was last built.
extern uint8_t chipPosition;
extern uint8_t screenRotation; // 0..3, a quarter turn per step
extern int panelWidth;
extern int panelHeight;
extern uint8_t rgb888Interface;
extern uint8_t padRowsToFour;
extern uint8_t useRgb8565;
// Panel size of the page whose records are being written (its own width and
// height, exchanged for rotations 1 and 3).
extern uint16_t rotatePanelWidth;
extern uint16_t rotatePanelHeight;
