#include "mainwindow/editorentry.h"

#include "foundation/screenfit.h"
#include "mainwindow/mainwindow.h"

#include <QApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QFileInfo>
#include <QFont>
#include <QPixmap>
#include <QSplashScreen>
#include <QTextCodec>
#include <QTimer>

namespace {

// Keeps the splash up for two seconds while the event loop keeps it painted.
void holdSplash()
{
    const QDateTime start = QDateTime::currentDateTime();
    QEventLoop wait;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &wait, [&] {
        if (start.secsTo(QDateTime::currentDateTime()) > 1) wait.quit();
    });
    tick.start(20);
    wait.exec();
}

} // namespace

int runEditor(int argc, char **argv, Edition chosen)
{
    edition = chosen;
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    QApplication app(argc, argv);
    QFont font = QApplication::font();
    font.setPointSize(12);
    font.setFamily(QStringLiteral("Microsoft YaHei"));
    QApplication::setFont(font);

    QPixmap logo;
    QSplashScreen splash;
    if (!isOlderEdition()) {
        // The pictures live in the editor library; register them before loading one.
        Q_INIT_RESOURCE(mainwindow);
        logo.load(QStringLiteral(":/img/Icon48_48/Logo_open.png"));
        splash.setPixmap(logo);
        splash.setWindowOpacity(1.0);
        splash.show();
        holdSplash();
    }

    MainWindow window;
    // The designed size is taller than a 768-line screen.
    keepOnScreen(&window, window.size());
    window.show();
    if (!isOlderEdition()) splash.finish(&window);
    // A project file given to the program, as a desktop's "open with" passes it.
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1) window.openProjectGiven(QFileInfo(args.at(1)).absoluteFilePath());
    return app.exec();
}
