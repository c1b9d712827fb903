// vxdemoproject FOLDER [FONT.ttf [PICTUREFONT.ttf]]: writes the demo project
// into FOLDER (examples/demo holds the one this writes with the default
// fonts of fonts-dejavu-core).
#include "demoproject.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 4) {
        err << "usage: vxdemoproject FOLDER [FONT.ttf [PICTUREFONT.ttf]]\n";
        return 2;
    }
    QStringList written;
    const QString failed = writeDemoProject(args.at(1), args.size() > 2 ? args.at(2) : demoFontFile(),
                                            args.size() > 3 ? args.at(3) : demoPictureFontFile(), &written);
    if (!failed.isEmpty()) {
        err << "vxdemoproject: " << failed << "\n";
        return 1;
    }
    QTextStream out(stdout);
    for (const QString &file : written) out << file << "\n";
    return 0;
}
