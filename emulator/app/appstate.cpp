/*
 * Defines the window's shared state, starting in English with no failure flagged.
 */
#include "emulator/app/appstate.h"

uint8_t windowImageInvalid = 0;
QString commandHeaderHex;
int noCrcFlag = 0;
int emulatorLanguage = 0;
