#pragma once
// A small demo image for trying the emulator by hand and in tests:
// 800 x 480, chip VX-530. Page 0: a picture background, a label, an icon
// and a button to page 1; page 1: a slider and a button back to page 0.

#include <QByteArray>
#include <QString>

QByteArray demoImage();
// The variable lists the editor would have written beside the image.
QByteArray demoDisplayList();
QByteArray demoTouchList();
// Writes FOLDER/Serivox_Flash.bin with its two variable lists and, beside
// handOverFolder, the currentbin_path.ini naming it (BOM, absolute path, no
// line end). Returns the image's path, or "" when a file could not be written.
QString writeDemoImage(const QString &folder, const QString &handOverFolder);
