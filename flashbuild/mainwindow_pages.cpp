#include "mainwindow/editorstate.h"
#include "mainwindow/mainwindow.h"

#include <QStandardItemModel>

QStringList MainWindow::pageNameList() const
{
    QStringList names;
    if (!pageModel) return names;
    for (int row = 0; row < pageModel->rowCount(); ++row) {
        const QString number = pageModel->index(row, 0).data(Qt::DisplayRole).toString();
        if (!number.isEmpty()) names << QStringLiteral("Page") + number;
    }
    return names;
}
