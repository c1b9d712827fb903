#include "mainwindow/mainwindow.h"
#include "resources/toollaunch.h"

#include <QCoreApplication>

namespace {

void launchFromProgramDir(const char *prefix)
{
    launchTool(QCoreApplication::applicationDirPath(), QString::fromLatin1(prefix));
}

} // namespace

void MainWindow::on_actionUartDebug_triggered()
{
    launchFromProgramDir(probixPrefix);
}

void MainWindow::on_actionFont_tool_triggered()
{
    launchFromProgramDir(fontToolPrefix);
}

void MainWindow::on_actionImageNumber_triggered()
{
    launchFromProgramDir(numberingPrefix);
}

void MainWindow::on_actionSonqor_triggered()
{
    launchFromProgramDir(sonqorPrefix);
}

void MainWindow::on_actionEmulator_triggered()
{
    launchFromProgramDir(emulatorPrefix);
}
