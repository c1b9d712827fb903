#include "emulator/app/emulatorentry.h"

#include <QApplication>
#include <QFont>
#include <QMainWindow>
#include <QTextCodec>

int runEmulator(int argc, char **argv)
{
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Microsoft YaHei"), 12));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Mimaro"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
