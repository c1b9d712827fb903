#pragma once
// Points the engine at a test image, the way the window and the work thread
// do: the image stays alive here until the next one is loaded.

#include <QByteArray>

// resetEngineState, resetEngineHandOver and restoreDefaultHandlers: the
// engine as a new start finds it.
void resetWholeEngine();
// Sets imageData / imageSize to a kept copy of image.
void loadEngineImage(const QByteArray &image);
// loadEngineImage, checkConfigBlock, initEngineFromImage, createLayers.
void startEngine(const QByteArray &image);

#include "support/emulator/flashimagewriter.h"

// A writer for a screen of that size and chip.
FlashImageWriter screenWriter(uint16_t width, uint16_t height, uint8_t chip = 0);
// The RGB565 colour of colour page i in addPages (all distinct, none black).
uint16_t pageColour(int page);
// Page pictures (colour pages of the screen's size unless given) and the page
// and vice tables of the pages' lists.
void addPages(FlashImageWriter &writer, const QVector<PageLists> &pages, QVector<StoredPicture> pictures = {});
