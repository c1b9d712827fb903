#include "foundation/foundationstate.h"

uint8_t byteSwap = 0;

QByteArray pictureBuffer;
int pictureBufferLength = 0;
