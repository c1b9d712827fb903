#include "foundation/foundationstate.h"

uint8_t byteSwap = 0;

// Bitmap reader
QImage bmpImage;

// Font-bin files
QStringList fontFileList;

QByteArray pictureBuffer;
int pictureBufferLength = 0;
