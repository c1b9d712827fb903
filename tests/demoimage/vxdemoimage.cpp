// vxdemoimage FOLDER: writes a demo Serivox_Flash.bin into FOLDER and the
// currentbin_path.ini that hands it to the emulator beside this program.
#include "support/emulator/demoimage.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "usage: vxdemoimage FOLDER\n";
        return 2;
    }
    const QString path = writeDemoImage(args.at(1), QCoreApplication::applicationDirPath());
    if (path.isEmpty()) {
        err << "vxdemoimage: cannot write into " << args.at(1) << "\n";
        return 1;
    }
    QTextStream(stdout) << path << "\n";
    return 0;
}
