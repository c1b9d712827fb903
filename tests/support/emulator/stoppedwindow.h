#pragma once
// The emulator's window with an image loaded as the Load action loads it
// (its folder the image's, the screen size read), then its thread and tick
// stopped again, so that the test drives the passes itself on the engine
// the thread set up. What the start page asked of the window has been
// carried out (by the thread, or by one pass run here).

#include <QByteArray>
#include <QString>

class MainWindow;

// Writes image to folder/image.bin and loads it stopped; false when the file
// cannot be written.
bool loadStoppedImage(MainWindow &window, const QString &folder, const QByteArray &image);
