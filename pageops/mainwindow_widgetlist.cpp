// The widget list beside the canvas; its rebuild takes a design snapshot.
#include "mainwindow/mainwindow.h"

#include "catalog/propertylabels.h"
#include "foundation/common/hextext.h"
#include "foundation/log.h"
#include "mainwindow/editorstate.h"
#include "project/projectstate.h"
#include "widgets/kinds.h"

#include "foundation/tableview.h"
#include <QStandardItemModel>

void MainWindow::fillWidgetList(const QStringList &lines)
{
    widgetModel->clear();
    widgetModel->setColumnCount(2);
    widgetModel->setHeaderData(0, Qt::Horizontal,
                               widgetListHeaderLabels.label(QStringLiteral("Widget"), languageIndex));
    widgetModel->setHeaderData(1, Qt::Horizontal, widgetListHeaderLabels.label(QStringLiteral("Name"), languageIndex));
    widgetModel->appendRow(
        {new QStandardItem(QStringLiteral("Page")),
         new QStandardItem(QStringLiteral("Page") + toZeroPaddedDecimal(currentPageRecord.pageEntryNumber, 4))});
    for (const QString &line : lines) {
        const WidgetKind *kind = kindOfName(line);
        if (!kind || !kind->functions || !kind->functions->lineHead) continue;
        const WidgetCommon head = kind->functions->lineHead(line);
        widgetModel->appendRow({new QStandardItem(head.objectName), new QStandardItem(head.name)});
    }
    ui->tableView_Wdg->setModel(widgetModel);
    ui->tableView_Wdg->viewport()->update();
    ui->tableView_Wdg->setColumnWidth(0, widgetColumnWidth);
    ui->tableView_Wdg->setColumnWidth(1, widgetNameColumnWidth);
    if (skipNextSnapshot == 1) {
        skipNextSnapshot = 0;
        return;
    }
    savePageSnapshot(currentPageIndex);
}
