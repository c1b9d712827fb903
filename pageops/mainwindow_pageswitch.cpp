// Switching the canvas to another page of the project.
#include "mainwindow/mainwindow.h"

#include "foundation/common/hextext.h"
#include "foundation/log.h"
#include "mainwindow/canvasimages.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/zoom.h"
#include "project/lastrecords.h"
#include "project/pagebackup.h"
#include "project/pagefile.h"
#include "project/pagelist.h"
#include "project/pagerows.h"
#include "project/projectopen.h"
#include "project/projectstate.h"
#include "project/snapshotfiles.h"
#include "widgets/slottables.h"

#include <QFileInfo>
#include <QPixmap>
#include <QRegularExpression>
#include <QTableView>

// Starts from the page's own file and lets a better source replace it: a snapshot at the page's
// cursor, then the backup design when fromBackup and restoreFromBackup both ask for it. Page 3
// with cursor 2 reads its second snapshot if that file exists, else its .cfg.
QString MainWindow::chosenPageFile(int page, bool fromBackup)
{
    QString path = pageFilePath(projectDir, page);
    // A page number outside the cursor table counts as cursor 0, so the table is not read beyond
    // its ends.
    const int cursor = page >= 0 && page < snapshotCursorCount ? snapshotCursor[page] : 0;
    // A cursor beyond the snapshots on disk, or at a gap, stands for the .cfg.
    if (cursor > 0 && QFileInfo::exists(pageSnapshotPath(page, cursor))) path = pageSnapshotPath(page, cursor);
    // Logged before the backup is considered, so the log names the .cfg or snapshot even when the
    // restored file is returned.
    appendLog(QStringLiteral("cfg name: ") + path);
    if (fromBackup && restoreFromBackup == 1)
        path = restoredDesignFile(page, pageListEntryFromFile(page, backupFilePath));
    return path;
}

namespace {

QString pageSizeLine(const QImage &background)
{
    return QStringLiteral("Page W,H: ") + QString::number(background.width()) + QLatin1Char(',')
           + QString::number(background.height());
}

} // namespace

void MainWindow::showPageFile(const QString &path, const QImage &background)
{
    showBlankPage(background);
    appendLog(pageSizeLine(background));
    // The list rebuild inside loadPageFile would otherwise store the page just read as a new
    // snapshot. fillWidgetList uses the flag up.
    skipNextSnapshot = 1;
    loadPageFile(path);
}

// The background decodes while the page file is read and its widgets are
// made; what is logged meanwhile waits, so that the log reads as if the
// picture had come first. Nothing before the join asks for the page's size.
void MainWindow::showPageFile(int page, PageBackgroundDecode &background)
{
    LogHold held;
    const QString path = chosenPageFile(page);
    // The count is taken after chosenPageFile has logged its line and before the load logs
    // anything, which is where the size line belongs.
    const int sizeAt = held.count();
    bool joined = false;
    const auto join = [&] {
        // join runs from within loadPageFile and again after it; the second run must not take the
        // picture or blank the page again.
        if (joined) return;
        joined = true;
        QString failed;
        const QImage picture = background.take(&failed);
        showBlankPage(picture);
        // The size line goes in before the failure line: an insertion at 0 would shift sizeAt by
        // one.
        held.insert(sizeAt, pageSizeLine(picture));
        if (!failed.isEmpty()) held.insert(0, QStringLiteral("Open fail:") + failed);
        held.release();
    };
    skipNextSnapshot = 1;
    loadPageFile(path, join);
    join();
}

void MainWindow::showPage(int pageIndex)
{
    if (editorBusy == 1) return;
    leaveCreationMode();
    if (currentPageIndex < 0) return;
    clearLog();
    appendLog(QStringLiteral("Page_View_ID: ") + QString::number(currentPageIndex) + QStringLiteral(", row: ")
              + QString::number(pageIndex));
    if (pageIndex == currentPageIndex) return;
    if (pageIndex < 0 || pageIndex >= pageList.size()) return;
    // The snapshot must be taken while pageLines and currentPageIndex still describe the page
    // being left; both change right below.
    if (pageModified == 1) {
        pageModified = 0;
        savePageSnapshot(currentPageIndex);
    }
    pageLines.clear();
    currentPageIndex = pageIndex;
    const QString entry = pageList.at(pageIndex);
    appendLog(QStringLiteral("New Page page_id_str: ") + entry);
    canvasScratchImage = QImage(20, 20, QImage::Format_ARGB32_Premultiplied);
    canvasScratchImage.fill(Qt::transparent);
    applyPageListEntry(entry);
    appendLog(QStringLiteral("New Page: ") + currentPageRecord.pageImageName);
    appendLog(QStringLiteral("New Page pageColorStr: ") + currentPageRecord.pageColorText);
    // The decode reads currentPageRecord, so it can start only after applyPageListEntry has run
    // for the new entry.
    PageBackgroundDecode background(currentPageRecord, PageBackgroundDecode::OnThread);
    // Cleared before the labels are deleted, so that it does not point at a deleted widget; the
    // page's own label takes its place afterwards.
    currentWidgetLabel = nullptr;
    deleteAllCanvasWidgets();
    currentWidgetLabel = ui->label_Show;
    showPageFile(currentPageRecord.pageEntryNumber, background);
    selectWidgetRow(QStringLiteral("Page"));
    fillPageParaTable(paraModel, ui->tableView_Para, currentPageRecord);
}

void MainWindow::on_tableView_Page_clicked(const QModelIndex &)
{
    showPage(ui->tableView_Page->currentIndex().row());
    ui->label_Show->setFocus(Qt::OtherFocusReason);
    // Stores currentPageIndex rather than the clicked row: after a refused switch that is still
    // the page on the canvas.
    if (!projectDir.isEmpty()) writeLastPageFile(projectDir, currentPageIndex);
}
