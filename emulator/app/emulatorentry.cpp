/*
 * Answers a video decoder query and returns, or else sets up Qt, registers the runtime kinds and
 * runs the main window until the event loop ends.
 */
#include "emulator/app/emulatorentry.h"

#include "emulator/app/mainwindow.h"
#include "emulator/engine/handlers.h"
#include "emulator/runtime/kinds.h"
#include "platform/videodecoders.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextCodec>

int runEmulator(int argc, char **argv)
{
    if (isVideoDecoderQuery()) return answerVideoDecoderQuery(argc, argv);
    // The rounding policy and the scaling attributes must be set before the application object is
    // built, or they take no effect.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    // No widget of ours draws with OpenGL: without this every window would
    // load the graphics driver (Mesa's compiler among it) for nothing.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    QApplication app(argc, argv);
    useKindList(registerRuntimeKinds);
    int code = 0;
    {
        // The inner block destroys the window while app still exists.
        MainWindow window;
        const QStringList args = QCoreApplication::arguments();
        // A relative path is resolved against the current directory at this point.
        if (args.size() > 1) window.setStartImage(QFileInfo(args.at(1)).absoluteFilePath());
        window.show();
        window.checkVideoDecoder();
        code = app.exec();
    }
    return code;
}
