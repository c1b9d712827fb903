// The widget list beside the canvas and the design snapshots its rebuild takes.
#include "mainwindow/mainwindow.h"

#include "catalog/propertylabels.h"
#include "foundation/common/hextext.h"
#include "foundation/log.h"
#include "mainwindow/editorstate.h"
#include "project/pagebackup.h"
#include "project/pagefile.h"
#include "project/projectstate.h"
#include "project/snapshotfiles.h"
#include "widgets/kinds.h"

#include "foundation/tableview.h"
#include <QFile>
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

void MainWindow::savePageSnapshot(int page)
{
    if (page < 0 || page >= snapshotCursorCount) return;
    uint8_t n = static_cast<uint8_t>(snapshotCursor[page] + 1);
    if (n > maxPageSnapshots) n = 1;
    snapshotCursor[page] = n;
    appendLog(QStringLiteral("Page") + toZeroPaddedDecimal(page, 4) + QStringLiteral("cfb NO.") + QString::number(n));
    const QString newFile = pageSnapshotPath(page, n);
    const QString previousFile = n > 1 ? pageSnapshotPath(page, n - 1) : QString();
    QString recorded = newFile;
    if (!previousFile.isEmpty() && QFile::exists(previousFile) && pageFileEqualsLines(previousFile, pageLines)) {
        snapshotCursor[page] = n - 1;
        recorded = previousFile;
    } else {
        writePageFile(newFile, pageLines);
    }
    recordPageBackup(recorded, backupFilePath);
}
