#pragma once
// Points the engine at a test image, the way the window and the work thread
// do: the image stays alive here until the next one is loaded.

#include <QByteArray>

// Sets imageData / imageSize to a kept copy of image.
void loadEngineImage(const QByteArray &image);
// loadEngineImage, checkConfigBlock, initEngineFromImage, createLayers.
void startEngine(const QByteArray &image);
