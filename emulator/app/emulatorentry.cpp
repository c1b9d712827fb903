#include "emulator/app/emulatorentry.h"

#include "emulator/app/mainwindow.h"
#include "platform/videodecoders.h"

#include <QApplication>
#include <QTextCodec>

int runEmulator(int argc, char **argv)
{
    if (isVideoDecoderQuery()) return answerVideoDecoderQuery(argc, argv);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    // No widget of ours draws with OpenGL: without this every window would
    // load the graphics driver (Mesa's compiler among it) for nothing.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    QApplication app(argc, argv);
    int code = 0;
    {
        MainWindow window;
        window.show();
        window.checkVideoDecoder();
        code = app.exec();
    }
    return code;
}
