// Zoom of the design canvas: the zoom-in step, its status text and the
// redraw of the current page at the zoom factor.
#include "mainwindow/mainwindow.h"

#include "foundation/log.h"
#include "foundation/paratable.h"
#include "mainwindow/canvasimages.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/zoom.h"
#include "project/pagerows.h"
#include "project/projectstate.h"
#include "widgets/slottables.h"

#include <QPixmap>
#include <QTableView>

QString zoomStatusText()
{
    const QString percent = QString::number(static_cast<int>(100.0 * static_cast<double>(zoomFactor)));
    return (languageIndex == 1 ? QStringLiteral("设计界面: ") : QStringLiteral("UI Page: ")) + percent
           + QStringLiteral("%  ");
}

void MainWindow::on_actionZoomin_triggered()
{
    // The sum in double, stored as the nearest float: 1.2000000477 after 1.0.
    if (3.0 > static_cast<double>(zoomFactor)) zoomFactor = static_cast<float>(static_cast<double>(zoomFactor) + 0.2);
    zoomLabel.setText(zoomStatusText());
    leaveCreationMode();
    redrawPageAtZoom();
}

void MainWindow::on_toolButton_Zoom_in_clicked()
{
    on_actionZoomin_triggered();
}

void MainWindow::redrawPageAtZoom()
{
    const QImage background = pageBackgroundImage();
    deleteAllCanvasWidgets();
    currentWidgetLabel = ui->label_Show;
    if (currentPageIndex >= 0) {
        const int cursor = currentPageIndex < snapshotCursorCount ? snapshotCursor[currentPageIndex] : 0;
        const QString suffix =
            cursor >= 1 && cursor <= 50 ? QStringLiteral(".cfb") + QString::number(cursor) : QStringLiteral(".cfg");
        appendLog(projectDir + QStringLiteral("Plugin/Page")
                  + QStringLiteral("%1").arg(currentPageRecord.pageEntryNumber, 4, 10, QLatin1Char('0')) + suffix);
    }
    currentPageRecord.W = background.width();
    currentPageRecord.H = background.height();
    const QImage shown = designImageToCanvas(background);
    ui->label_Show->setPixmap(QPixmap::fromImage(shown));
    ui->label_Show->resize(shown.size());
    fillPageParaTable(paraModel, ui->tableView_Para, currentPageRecord);
    restoreAllWidgets();
}
