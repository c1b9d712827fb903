#pragma once
// Puts the settings the picture encoders read back to a plain project:
// no rotation, no row padding, no byte swap, RGB565 interface, empty output.

#include "foundation/foundationstate.h"
#include "project/projectstate.h"

inline void resetPictureState()
{
    byteSwap = 0;
    padRowsToFour = 0;
    screenRotation = 0;
    chipPosition = 0;
    rgb888Interface = 0;
    useRgb8565 = 0;
    pictureBuffer.clear();
    pictureBufferLength = 0;
}
