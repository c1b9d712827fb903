// Saving the pages into their .cfg files, the page list and the settings file.
#include "mainwindow/mainwindow.h"

#include "exports/exportstate.h"
#include "foundation/constanttext.h"
#include "foundation/log.h"
#include "mainwindow/editorstate.h"
#include "project/autosave.h"
#include "project/container.h"
#include "project/damagedfiles.h"
#include "project/dialogprojectsettingform.h"
#include "project/pagefile.h"
#include "project/projectfile.h"
#include "project/projectini.h"
#include "project/projectstate.h"
#include "resources/dialogtimeform.h"
#include "widgets/kinds.h"

#include <QFile>
#include <QStandardItemModel>

namespace {

// Column 0 of the page table's row: the page number as four digits. Only a
// number goes into a file name; anything else gives an empty text.
QString pageNumberText(const QStandardItemModel *model, int row)
{
    const QString number = model ? model->index(row, 0).data(Qt::DisplayRole).toString() : QString();
    if (number.isEmpty()) return QString();
    for (const QChar c : number)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return QString();
    return number;
}

// A plain file that opens, or a container that passes its check.
bool snapshotReadable(const QString &path)
{
    switch (checkProjectContainer(supplierKey, path)) {
    case ContainerBad: return false;
    case ContainerGood: return true;
    default: break;
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

// Writes the lines over a page file, unless it read damaged and the
// designer keeps it (false then) or nothing of it changed (nothing to write).
bool writeGuardedPageFile(const QString &file, const QStringList &lines)
{
    bool kept = false;
    if (!mayWriteOver(file, lines, &kept)) return !kept;
    return writePageFile(file, lines);
}

// The snapshot's lines as Save All reads them, without a log line.
QStringList snapshotLines(const QString &path)
{
    if (checkProjectContainer(supplierKey, path) == ContainerGood) return readProjectContainer(path, false);
    return readProjectTextFile(path);
}

// Whether Save All's write of lines over file changes it; one over a file
// that read damaged also marks the state.
bool writeWouldChange(const QString &file, const QStringList &lines, MainWindow::SaveState *state)
{
    switch (damagedWriteOf(file, lines)) {
    case DamagedWrite::Unchanged: return false;
    case DamagedWrite::WouldOverwrite: state->pagesReadDamaged = true; return true;
    case DamagedWrite::NotMarked: break;
    }
    return keyedLinesWouldChange(file, lines);
}

} // namespace

void MainWindow::on_actionSave_current_pgae_triggered()
{
    if (currentPageIndex < 0 || pageLines.isEmpty()) return;
    const AutoSaveHold hold;
    pageModified = 0;
    const QString number = pageNumberText(pageModel, currentPageIndex);
    if (number.isEmpty()) return;
    writeGuardedPageFile(projectDir + QStringLiteral("Plugin/Page") + number + QStringLiteral(".cfg"), pageLines);
}

bool MainWindow::saveAll()
{
    if (currentPageIndex < 0) return true;
    const AutoSaveHold hold;
    bool whole = true;
    // What the saved pages' static texts show, for the rows they own.
    QVector<ConstantTextRow> staticTexts;
    for (int row = 0; row < pageList.size(); ++row) {
        const QString number = pageNumberText(pageModel, row);
        if (number.isEmpty()) continue;
        const QString stem = projectDir + QStringLiteral("Plugin/Page") + number;
        const QString cfg = stem + QStringLiteral(".cfg");
        if (row == currentPageIndex) {
            if (pageLinesMaySaveLogged(number.toInt(), pageLines)) {
                const bool written = writeGuardedPageFile(cfg, pageLines);
                if (written) staticTexts << constantTextRowsOf(pageLines);
                whole &= written;
            }
            continue;
        }
        const int cursor = row < snapshotCursorCount ? snapshotCursor[row] : 0;
        if (cursor == 0) {
            staticTexts << constantTextRowsOf(snapshotLines(cfg));
            continue;
        }
        const QString snapshot = stem + QStringLiteral(".cfb") + QString::number(cursor);
        if (!QFile::exists(snapshot)) {
            appendLog(QStringLiteral("Page") + number + QStringLiteral(".cfb") + QString::number(cursor)
                      + QStringLiteral(" isn't exists"));
            continue;
        }
        // A snapshot that cannot be read gives no lines, which are no
        // design: the .cfg keeps its own.
        if (!snapshotReadable(snapshot)) {
            appendLog(QStringLiteral("Page") + number + QStringLiteral(".cfb") + QString::number(cursor)
                      + QStringLiteral(" can't be read: Page") + number + QStringLiteral(".cfg is kept"));
            whole = false;
            continue;
        }
        const QStringList lines = readProjectTextFile(snapshot);
        const bool written = writeGuardedPageFile(cfg, lines);
        if (written) staticTexts << constantTextRowsOf(lines);
        whole &= written;
    }
    whole &= writeStaticTextRows(staticTexts);
    bool listKept = false;
    if (mayWriteOver(projectFilePath, pageList, &listKept))
        whole &= writePageList(projectFilePath, pageList, currentPageIndex);
    else whole &= !listKept;
    whole &= writeProjectIni(projectFilePath, *projectSettingDialog,
                             dialogTime ? dialogTime->ui->checkBox_Time : nullptr, variableControlConversionActive);
    return whole;
}

MainWindow::SaveState MainWindow::saveState() const
{
    SaveState state;
    if (currentPageIndex < 0) return state;
    // The files saveAll writes, in its order, each against what it would write.
    for (int row = 0; row < pageList.size() && !state.changed; ++row) {
        const QString number = pageNumberText(pageModel, row);
        if (number.isEmpty()) continue;
        const QString stem = projectDir + QStringLiteral("Plugin/Page") + number;
        const QString cfg = stem + QStringLiteral(".cfg");
        if (row == currentPageIndex) {
            state.changed = pageLinesMaySave(number.toInt(), pageLines) && writeWouldChange(cfg, pageLines, &state);
            continue;
        }
        const int cursor = row < snapshotCursorCount ? snapshotCursor[row] : 0;
        if (cursor == 0) continue;
        const QString snapshot = stem + QStringLiteral(".cfb") + QString::number(cursor);
        if (!QFile::exists(snapshot) || !snapshotReadable(snapshot)) continue;
        state.changed = writeWouldChange(cfg, snapshotLines(snapshot), &state);
    }
    if (projectFilePath.isEmpty()) return state;
    if (!state.changed) state.changed = writeWouldChange(projectFilePath, pageList, &state);
    if (!state.changed)
        state.changed = projectIniWouldChange(projectFilePath, *projectSettingDialog,
                                              dialogTime ? dialogTime->ui->checkBox_Time : nullptr, false);
    return state;
}

void MainWindow::on_actionSave_All_triggered()
{
    appendLog(QStringLiteral("Save all"));
    if (currentPageIndex >= 0 && !saveAll()) {
        // The designs restored from the crash record stay where the pages
        // are read from until they are in their .cfg files.
        appendLog(tr("Not every file was saved"), LogTone::Problem);
        return;
    }
    restoreFromBackup = 0;
}
