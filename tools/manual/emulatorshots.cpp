// vxmanualemushots IMAGE OUT: the user manual's pictures of Mimaro, taken
// offscreen with its real window running IMAGE (the demo's build, with the
// variable lists beside it), in English into OUT/en and in Chinese into
// OUT/zh: the window with its Information tab, and with its Emulation tab
// (the variable table). Mimaro keeps files beside its program; this tool
// lives in a folder of its own in the build tree, so Mimaro's own are never
// touched.
#include "scriptedprompts.h"
#include "shotmessages.h"

#include "emulator/app/mainwindow.h"
#include "emulator/engine/handlers.h"
#include "emulator/runtime/kinds.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

namespace {

void runFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

bool save(const QImage &image, const QString &folder, const QString &name)
{
    QDir().mkpath(folder);
    return !image.isNull() && image.save(folder + QLatin1Char('/') + name);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    quietOffscreenMessages();
    QApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << "usage: vxmanualemushots IMAGE OUT\n";
        return 2;
    }
    const QString image = QFileInfo(args.at(1)).absoluteFilePath();
    if (!QFileInfo(image).isFile()) {
        err << "vxmanualemushots: no image " << image << "\n";
        return 1;
    }
    const QString out = QDir(args.at(2)).absolutePath();
    // Run from a folder of the demo's name, as a designer's build lies, so
    // that the window's path names no build tree.
    QTemporaryDir scratch;
    const QString folder = scratch.path() + QStringLiteral("/demo/");
    if (!scratch.isValid() || !QDir().mkpath(folder)) return 1;
    for (const char *name : {"Serivox_Flash.bin", "DisplayWidget.csv", "TouchWidget.csv"})
        QFile::copy(QFileInfo(image).absolutePath() + QLatin1Char('/') + QLatin1String(name),
                    folder + QLatin1String(name));
    ScriptedPrompts prompts;
    prompts.answerWithDefault = true;
    bool ok = true;
    // The kinds the engine runs, as Mimaro's start hands them over.
    useKindList(registerRuntimeKinds);
    MainWindow w;
    w.setStartImage(folder + QStringLiteral("Serivox_Flash.bin"));
    w.show();
    w.resize(1500, 640);
    // The start-up step loads the image a second after the start.
    runFor(2500);
    if (!w.emulationRunning()) {
        err << "vxmanualemushots: " << image << " does not run\n";
        return 1;
    }
    auto *tabs = w.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    if (!tabs || tabs->count() < 2) {
        err << "vxmanualemushots: no Emulation tab\n";
        return 1;
    }
    // One run, its language switched as a user switches it.
    const QStringList languages{QStringLiteral("en"), QStringLiteral("zh")};
    for (int language = 0; language < languages.size(); ++language) {
        w.switchLanguage(language);
        tabs->setCurrentIndex(0);
        runFor(300);
        const QString shots = out + QLatin1Char('/') + languages.at(language);
        ok = save(w.grab().toImage(), shots, QStringLiteral("mimaro.png")) && ok;
        tabs->setCurrentIndex(1);
        runFor(300);
        // The demo's own variables, below the system's.
        if (auto *table = tabs->widget(1)->findChild<QTableView *>()) table->scrollToBottom();
        runFor(300);
        ok = save(w.grab().toImage(), shots, QStringLiteral("mimaro_variables.png")) && ok;
    }
    for (const MessageBoxRequest &box : qAsConst(prompts.messages))
        err << "box " << box.title << ": " << box.text << "\n";
    if (!ok) err << "vxmanualemushots: a picture could not be written into " << out << "\n";
    return ok ? 0 : 1;
}
