#include "mainwindow/mainwindow.h"
#include "project/projectini.h"
#include "project/projectstate.h"
#include "resources/dialogmaterialaddr.h"
#include "resources/dialogtimeform.h"

void MainWindow::on_actionFile_Timestamp_triggered()
{
    if (!dialogTime) return;
    dialogTime->setCurrentDateTime();
    showOverBackgroundMask(dialogTime);
}

void MainWindow::on_actionAddr_Setting_triggered()
{
    if (materialAddrDialog) materialAddrDialog->show();
}

void MainWindow::readOpenedProjectSettings(const QString &projectFilePath)
{
    readProjectIni(projectFilePath, *projectSettingDialog, dialogTime ? dialogTime->ui->checkBox_Time : nullptr);
    // Else a ticked box would make the next build take the start-up time.
    if (dialogTime) dialogTime->showDateTime(compileDateTime);
    if (materialAddrDialog) materialAddrDialog->loadAddrInfo();
}
