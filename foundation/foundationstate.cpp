/*
 * Defines the shared state with its values from before a project is open; the thread_local entries
 * exist once per thread, so threads working on pictures don't overwrite each other's results.
 */
#include "foundation/foundationstate.h"

uint8_t byteSwap = 0;

// Bitmap reader
thread_local QImage bmpImage;

// Font-bin files
QStringList fontFileList;

thread_local QByteArray pictureBuffer;
thread_local int pictureBufferLength = 0;

QString projectDir;
int flashBlockKB = 0;
int languageCount = 1;
uint8_t chipPosition = 0;
uint8_t screenRotation = 0;
int panelWidth = 0;
int panelHeight = 0;
uint8_t rgb888Interface = 0;
uint8_t padRowsToFour = 0;
uint8_t useRgb8565 = 0;
uint16_t rotatePanelWidth = 0;
uint16_t rotatePanelHeight = 0;
