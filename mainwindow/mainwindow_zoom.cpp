// Zoom of the design canvas: the zoom steps and 100 %, the status text and
// the redraw of the current page at the zoom factor.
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

// Changes the shared zoomFactor in steps of 0.2, or back to 1, and rebuilds the page at that size.
// The actions and tool buttons all end in applyZoom, which sets the factor and the status text,
// leaves the creation mode and then redraws. The factor must be set first because the scaling
// reads it. Widgets are deleted and restored, not resized in place.
QString zoomStatusText()
{
    const QString percent = QString::number(static_cast<int>(100.0 * static_cast<double>(zoomFactor)));
    return (languageIndex == 1 ? QStringLiteral("设计界面: ") : QStringLiteral("UI Page: ")) + percent
           + QStringLiteral("%  ");
}

void MainWindow::applyZoom(int direction, bool translateFixedText)
{
    // Summed in double and stored as the nearest float (1.2000000477 after
    // 1.0), so the truncated percent is the nominal one.
    const double zoom = static_cast<double>(zoomFactor);
    // Once the factor has reached 3.0 a step up leaves it alone, though the redraw still runs.
    if (direction > 0 && zoom < 3.0) zoomFactor = static_cast<float>(zoom + 0.2);
    if (direction < 0 && zoom > 0.6) zoomFactor = static_cast<float>(zoom - 0.2);
    if (direction == 0) zoomFactor = 1.0f;
    if (languageIndex == 0 || languageIndex == 1) {
        if (direction != 0) {
            zoomLabel.setText(zoomStatusText());
        } else {
            const char *fixed = languageIndex == 1 ? "设计界面: 100%  " : "UI Page: 100%  ";
            zoomLabel.setText(translateFixedText ? tr(fixed) : QString::fromUtf8(fixed));
        }
    }
    // Comes before the redraw, while the labels whose highlight it may refresh still exist.
    leaveCreationMode();
    redrawPageAtZoom();
}

void MainWindow::on_actionZoomin_triggered()
{
    applyZoom(1, false);
}

void MainWindow::on_toolButton_Zoom_in_clicked()
{
    on_actionZoomin_triggered();
}

void MainWindow::on_actionZoomout_triggered()
{
    applyZoom(-1, false);
}

void MainWindow::on_toolButton_Zoom_out_clicked()
{
    on_actionZoomout_triggered();
}

void MainWindow::on_actionOriginal_triggered()
{
    applyZoom(0, false);
}

void MainWindow::on_toolButton_100_clicked()
{
    applyZoom(0, true);
}

void MainWindow::redrawPageAtZoom()
{
    const QImage background = pageBackgroundImage();
    deleteAllCanvasWidgets();
    // The former current label has just been deleted, so the canvas takes its place.
    currentWidgetLabel = ui->label_Show;
    if (currentPageIndex >= 0) {
        const int cursor = currentPageIndex < snapshotCursorCount ? snapshotCursor[currentPageIndex] : 0;
        // Used for the log line only: cursor 3 on page 7 logs Page0007.cfb3, cursor 0 logs
        // Page0007.cfg.
        const QString suffix =
            cursor >= 1 && cursor <= 50 ? QStringLiteral(".cfb") + QString::number(cursor) : QStringLiteral(".cfg");
        appendLog(projectDir + QStringLiteral("Plugin/Page")
                  + QStringLiteral("%1").arg(currentPageRecord.pageEntryNumber, 4, 10, QLatin1Char('0')) + suffix);
    }
    // The record takes the unscaled size, so zooming never alters the page's design size; only the
    // label gets the scaled one.
    currentPageRecord.W = background.width();
    currentPageRecord.H = background.height();
    const QImage shown = designImageToCanvas(background);
    ui->label_Show->setPixmap(QPixmap::fromImage(shown));
    ui->label_Show->resize(shown.size());
    fillPageParaTable(paraModel, ui->tableView_Para, currentPageRecord);
    restoreAllWidgets();
}
