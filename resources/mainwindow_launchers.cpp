#include "foundation/log.h"
#include "mainwindow/mainwindow.h"
#include "resources/dialogabout.h"
#include "resources/toollaunch.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// A click that finds no program says so, naming the program and the folder
// it was looked for in; the caption is the Tool menu's.
void launchFromProgramDir(const char *prefix, const char *caption)
{
    const QString dir = QCoreApplication::applicationDirPath();
    if (launchTool(dir, QString::fromLatin1(prefix))) return;
    appendLog(MainWindow::tr("%1 not found: %2 is not in %3")
                  .arg(MainWindow::tr(caption), QString::fromLatin1(prefix), QDir::toNativeSeparators(dir)));
}

} // namespace

void MainWindow::on_actionUartDebug_triggered()
{
    launchFromProgramDir(probixPrefix, "Probix");
}

void MainWindow::on_actionFont_tool_triggered()
{
    launchFromProgramDir(fontToolPrefix, "Font tool");
}

void MainWindow::on_actionImageNumber_triggered()
{
    launchFromProgramDir(numberingPrefix, "Numbering");
}

void MainWindow::on_actionSonqor_triggered()
{
    launchFromProgramDir(sonqorPrefix, "Sonqor");
}

void MainWindow::on_actionEmulator_triggered()
{
    launchFromProgramDir(emulatorPrefix, "Emulator");
}

void MainWindow::on_actionAbout_triggered()
{
    if (!aboutDialog) return;
    showBackgroundMask();
    aboutDialog->setWindowModality(Qt::ApplicationModal);
    aboutDialog->show();
}
