// The parameter table's model and column widths, as every refill leaves them.
#include "mainwindow/mainwindow.h"

#include "foundation/paratable.h"

#include <QStandardItemModel>
#include <QTableView>

void MainWindow::attachParaModel()
{
    ui->tableView_Para->setModel(paraModel);
    ui->tableView_Para->viewport()->update();
    ui->tableView_Para->setColumnWidth(0, paraKeyColumnWidth);
    ui->tableView_Para->setColumnWidth(1, paraDataColumnWidth);
}
