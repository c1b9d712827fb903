#include "foundation/foundationstate.h"

uint8_t byteSwap = 0;
