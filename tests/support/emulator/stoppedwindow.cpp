#include "support/emulator/stoppedwindow.h"

#include "emulator/app/mainwindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

bool loadStoppedImage(MainWindow &window, const QString &folder, const QByteArray &image)
{
    QFile bin(folder + QStringLiteral("/image.bin"));
    if (!bin.open(QIODevice::WriteOnly) || bin.write(image) != image.size()) return false;
    bin.close();
    window.loadImageFile(bin.fileName());
    window.engineThread()->stop();
    window.stopTicks();
    QCoreApplication::sendPostedEvents();
    // The thread may stop before its first pass handed over what the start
    // page raised: one pass here hands it (nothing is handed twice).
    window.engineThread()->runPass();
    return true;
}
