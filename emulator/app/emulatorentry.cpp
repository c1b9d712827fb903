#include "emulator/app/emulatorentry.h"

#include "emulator/app/mainwindow.h"
#include "emulator/engine/handlers.h"
#include "emulator/runtime/kinds.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextCodec>

int runEmulator(int argc, char **argv)
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    QApplication app(argc, argv);
    useKindList(registerRuntimeKinds);
    int code = 0;
    {
        MainWindow window;
        const QStringList args = QCoreApplication::arguments();
        if (args.size() > 1) window.setStartImage(QFileInfo(args.at(1)).absoluteFilePath());
        window.show();
        window.checkVideoDecoder();
        code = app.exec();
    }
    return code;
}
