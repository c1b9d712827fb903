#include "mainwindow/mainwindow.h"
#include "resources/dialogtime.h"

void MainWindow::on_actionFile_Timestamp_triggered()
{
    if (!dialogTime) return;
    dialogTime->setCurrentDateTime();
    showOverBackgroundMask(dialogTime);
}
