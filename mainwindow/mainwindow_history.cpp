// The page design history: snapshots Plugin/PageNNNN.cfb1..50, stepping
// through them, and the auto-save that takes them.
#include "mainwindow/mainwindow.h"

#include "foundation/common/hextext.h"
#include "foundation/log.h"
#include "mainwindow/editorstate.h"
#include "project/autosave.h"
#include "project/pagebackup.h"
#include "project/pagefile.h"
#include "project/pagerows.h"
#include "project/projectstate.h"
#include "project/snapshotfiles.h"
#include "resources/languagetable.h"
#include "resources/languagetexteditor.h"

#include <QDateTime>
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <optional>

namespace {

bool pageInRange(int page)
{
    return page >= 0 && page < snapshotCursorCount;
}

// The file the page's cursor names: its .cfg for 0, else the snapshot.
QString designFileOf(int page)
{
    const int cursor = snapshotCursor[page];
    return cursor == 0 ? pageFilePath(projectDir, page) : pageSnapshotPath(page, cursor);
}

// The page's lines differ from the design its cursor names. A design file
// that went missing counts as changed, without a box.
bool designStepDue(int page)
{
    const QString file = designFileOf(page);
    return !(QFile::exists(file) && pageFileEqualsLines(file, pageLines));
}

} // namespace

bool MainWindow::savePageSnapshot(int page)
{
    if (!pageInRange(page)) return true;
    uint8_t n = static_cast<uint8_t>(snapshotCursor[page] + 1);
    if (n > maxPageSnapshots) n = 1;
    appendLog(QStringLiteral("Page") + toZeroPaddedDecimal(page, 4) + QStringLiteral("cfb NO.") + QString::number(n));
    if (!pageLinesMaySaveLogged(page, pageLines)) return true;
    const QString newFile = pageSnapshotPath(page, n);
    const QString previousFile = n > 1 ? pageSnapshotPath(page, n - 1) : QString();
    if (!previousFile.isEmpty() && QFile::exists(previousFile) && pageFileEqualsLines(previousFile, pageLines)) {
        snapshotCursor[page] = static_cast<uint8_t>(n - 1);
        recordPageBackup(previousFile, backupFilePath);
        return true;
    }
    // A snapshot that was not written must not become the page's design:
    // "Save All" would copy what the slot held before into the .cfg.
    if (!writePageFile(newFile, pageLines)) return false;
    snapshotCursor[page] = n;
    recordPageBackup(newFile, backupFilePath);
    return true;
}

bool MainWindow::takeDesignStep()
{
    const int page = currentPageIndex;
    return pageInRange(page) && designStepDue(page) && savePageSnapshot(page);
}

void MainWindow::loadPageDesign(int page)
{
    if (!pageInRange(page)) return;
    const QString file = designFileOf(page);
    if (!QFile::exists(file)) {
        appendLog(QStringLiteral("Open fail: ") + file);
        return;
    }
    recordPageBackup(file, backupFilePath);
    showDesignFile(file);
}

void MainWindow::showDesignFile(const QString &file)
{
    currentWidgetLabel = ui->label_Show;
    appendLog(file);
    // The canvas shows a design of this page: the labels of the lines that
    // stay as they were are kept, as a step changes a few.
    loadPageFile(file, {}, true);
    // The language table is no part of a design: it follows the texts of the
    // design shown, so that undo and redo never leave the two disagreeing.
    if (currentPageIndex >= 0) alignLanguageTableWithLines(pageLines, languageTablePath(projectDir, currentPageIndex));
    fillPageParaTable(paraModel, ui->tableView_Para, currentPageRecord);
}

void MainWindow::stepPageDesign(int direction)
{
    if (currentPageIndex < 0 || !pageInRange(currentPageIndex)) return;
    const int count = lastPageSnapshotNumber(currentPageIndex);
    const int c = snapshotCursor[currentPageIndex];
    int next;
    if (direction > 0) next = c >= count ? 0 : c + 1;
    else next = c == 0 ? count : c - 1;
    snapshotCursor[currentPageIndex] = static_cast<uint8_t>(next);
    if (selectFrame && !selectFrame->isHidden()) {
        selectFrame->hide();
        selectFrame->setObjectName(QStringLiteral("null"));
    }
    skipNextSnapshot = 1;
    loadPageDesign(currentPageIndex);
}

void MainWindow::on_actionLoad_next_cfb_triggered()
{
    stepPageDesign(1);
}

void MainWindow::on_toolButton_Next_clicked()
{
    stepPageDesign(1);
}

void MainWindow::on_actionLastPageDesign_triggered()
{
    stepPageDesign(-1);
}

void MainWindow::on_toolButton_Last_clicked()
{
    stepPageDesign(-1);
}

void MainWindow::on_actionLoad_default_cfg_triggered()
{
    if (currentPageIndex < 0) return;
    showDesignFile(pageFilePath(projectDir, currentPageRecord.pageEntryNumber));
}

void MainWindow::Auto_save()
{
    if (autoSaveHeld()) return;
    if (currentPageIndex < 0 || autoSaveIndex != 1 || !pageInRange(currentPageIndex)) return;
    const AutoSaveHold hold;
    const int page = currentPageIndex;
    // An unread page logs once, not every five seconds.
    static int skippedPage = -1;
    if (!pageLinesMaySave(page, pageLines)) {
        if (skippedPage != page) pageLinesMaySaveLogged(page, pageLines);
        skippedPage = page;
        return;
    }
    skippedPage = -1;
    // A write that failed showed its box once; the retries every five
    // seconds stay quiet until one succeeds, and none logs "Auto Save".
    static bool failedBefore = false;
    std::optional<FailedWriteBoxHold> quiet;
    if (failedBefore) quiet.emplace();
    if (!designStepDue(page)) return;
    failedBefore = !savePageSnapshot(page);
    if (failedBefore) return;
    appendBlueLog(QStringLiteral("Auto Save ")
                  + QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")));
}

void MainWindow::appendBlueLog(const QString &line)
{
    appendLog(line, LogTone::Note);
}
