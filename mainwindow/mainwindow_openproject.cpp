// Opening a saved project: its page list, page files, settings and the
// recovery after an abnormal exit.
#include "mainwindow/mainwindow.h"

#include "catalog/propertylabels.h"
#include "exports/dialogmodbus.h"
#include "foundation/common/hextext.h"
#include "foundation/edition.h"
#include "foundation/fileutil.h"
#include "foundation/fontbin.h"
#include "foundation/log.h"
#include "foundation/messagebox.h"
#include "foundation/valuenames.h"
#include "mainwindow/canvasimages.h"
#include "mainwindow/editorstate.h"
#include "project/autosave.h"
#include "project/configblock.h"
#include "project/damagedfiles.h"
#include "project/dialogprojectsettingform.h"
#include "project/lastrecords.h"
#include "project/pagebackup.h"
#include "project/pagefile.h"
#include "project/pagelist.h"
#include "project/pagerows.h"
#include "project/projectcopy.h"
#include "project/projectfile.h"
#include "project/projectini.h"
#include "project/projectopen.h"
#include "project/projectsettings.h"
#include "project/projectstate.h"
#include "project/snapshotfiles.h"
#include "widgets/slottables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTableView>
#include <cstring>

namespace {

// Creates the file empty when it is missing.
void touchFile(const QString &path)
{
    if (QFileInfo::exists(path)) return;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.close();
}

// The older edition reads a chip beyond its list as its VX-930; the
// designer says first whether the project is to open so. A settings file
// without the key names no chip and opens as it always did.
bool olderEditionTakesChip(const QString &file)
{
    const int chip = readProjectChipPosition(file, false);
    if (chip < olderChipPositionCount) return true;
    const QStringList &names = chipPositionNames();
    const QString named = chip < names.size() ? names.at(chip) : QString::number(chip);
    const int fallback = projectSettingKeys[settingKeyRow(&ProjectSettings::chipPosition)].fallback;
    const QString text = QCoreApplication::translate("MainWindow", "The project's chip %1 is not in this editor's "
                                                                   "chip list. Open it as %2?")
                             .arg(named, names.at(fallback));
    return askProjectQuestion(text, {QMessageBox::Yes, QMessageBox::No}, QMessageBox::No) == QMessageBox::Yes;
}

} // namespace

void MainWindow::clearPageTable()
{
    pageModel->clear();
    pageModel->setColumnCount(2);
    pageModel->setHeaderData(0, Qt::Horizontal, pageListHeaderLabels.label(QStringLiteral("Page"), languageIndex));
    pageModel->setHeaderData(1, Qt::Horizontal, pageListHeaderLabels.label(QStringLiteral("Name"), languageIndex));
}

void MainWindow::showPageTable()
{
    ui->tableView_Page->setModel(pageModel);
    ui->tableView_Page->viewport()->update();
    ui->tableView_Page->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->tableView_Page->setColumnWidth(0, pageColumnWidth);
    ui->tableView_Page->setColumnWidth(1, pageNameColumnWidth);
}

bool MainWindow::settleOpenProject()
{
    if (currentPageIndex < 0 || !saveState().asksToSave()) return true;
    // Enter keeps everything as it is.
    const QMessageBox::StandardButton answer = askProjectQuestion(
        tr("Save the current uiprj?"), {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}, QMessageBox::Cancel);
    if (answer == QMessageBox::No) return true;
    if (answer != QMessageBox::Yes) return false;
    // The project that follows removes this one's crash marker: what was not
    // written would be lost with it.
    if (saveAll()) return true;
    appendLog(tr("Not every file was saved: the project stays open"));
    return false;
}

void MainWindow::on_actionInput_uiprj_triggered()
{
    const AutoSaveHold hold;
    appendLog(QStringLiteral("input"));
    if (!settleOpenProject()) return;
    supplierKey = static_cast<uint32_t>(hexTextToInt(projectSettingDialog->ui->lineEdit_VX_KEY->text()));
    openProject();
    statusBar_Switch_Language();
}

void MainWindow::openProject()
{
    const AutoSaveHold hold;
    const QString start = lastProjectFolder();
    const QString file = prompts().openFileName(this, tr("Select uiprj files"), start, tr("file(*.uiprj)"));
    if (file.isEmpty()) return;
    openProjectFile(file);
}

void MainWindow::openProjectGiven(const QString &file)
{
    const AutoSaveHold hold;
    supplierKey = static_cast<uint32_t>(hexTextToInt(projectSettingDialog->ui->lineEdit_VX_KEY->text()));
    openProjectFile(file);
    statusBar_Switch_Language();
}

void MainWindow::openProjectFile(const QString &chosen)
{
    const AutoSaveHold hold;
    const QString file = installedProjectCopy(chosen);
    if (file.isEmpty()) return;

    // Everything that may refuse the project comes first: until it has
    // passed, the open project keeps its marker, its table and its mode.
    if (!isOlderEdition() && !readProjectIniKey(file)) {
        showBlueMessage(tr("This project does not support opening!"), tr("Warning"));
        return;
    }
    if (isOlderEdition() && !olderEditionTakesChip(file)) return;
    QStringList entries;
    FileDamage listDamage;
    if (readPageList(file, &entries, &listDamage) != PageListRead) return;

    if (currentPageIndex >= 0 && modbusDialog) modbusDialog->leaveProject();
    if (!backupFilePath.isEmpty() && QFileInfo(backupFilePath).isFile()) QFile::remove(backupFilePath);
    restoreFromBackup = 0;
    backupFilePath = dirPartOfPath(file) + QStringLiteral("backup.txt");
    if (!QFileInfo::exists(backupFilePath)) {
        touchFile(backupFilePath);
    } else if (askProjectQuestion(tr("Last abnormal exit, need to restore the last state?") + QStringLiteral("    "),
                                  {QMessageBox::Yes, QMessageBox::No})
               == QMessageBox::Yes) {
        restoreFromBackup = 1;
    }
    const bool restore = restoreFromBackup == 1;

    if (namesProjectFile(projectFilePath)) {
        currentWidgetLabel = nullptr;
        leaveCreationMode();
        deleteAllCanvasWidgets();
        copyList.clear();
    }
    // A page that fails to load must not show, nor be saved with, the lines
    // of the project before.
    pageLines.clear();
    unreadPageNumber = -1;
    skipNextSnapshot = 0;
    std::memset(snapshotCursor, 0, sizeof snapshotCursor);

    pageList = entries;
    projectFilePath = file;
    forgetDamagedFiles();
    if (listDamage.damaged()) reportDamagedFile(file, listDamage, entries, true);
    setWindowTitle(editorTitle + QStringLiteral("   uiprj name: ") + file);
    projectDir = dirPartOfPath(file);
    // The table becomes this project's list before anything can edit it, so
    // that the next build's automatic save never writes another table over it.
    if (modbusDialog) modbusDialog->loadProjectCommandList();
    appendLog(QStringLiteral("Load uiprj .... page number is ") + QString::number(pageList.size()));

    clearPageTable();
    int row = 0;
    for (const QString &entry : qAsConst(pageList)) {
        appendLog(entry);
        applyPageListEntry(entry);
        const int number = currentPageRecord.pageEntryNumber;
        if (number >= 0) {
            const QString page = pageFilePath(projectDir, number);
            if (!QFileInfo::exists(page)) writePageFile(page, {});
        }
        appendLog(currentPageRecord.pageName);
        if (number >= 0) {
            pageModel->setItem(row, 0, new QStandardItem(toZeroPaddedDecimal(number, 4)));
            pageModel->setItem(row, 1, new QStandardItem(currentPageRecord.pageName));
            ++row;
        }
    }
    showPageTable();

    fontFileList = listFontBinFiles(projectDir + QStringLiteral("FontBin/"));

    QComboBox *startPage = projectSettingDialog->ui->comboBox_SPage;
    startPage->clear();
    for (int i = 0; i < pageList.size(); ++i) startPage->addItem(QStringLiteral("Page") + toZeroPaddedDecimal(i, 4));
    startPage->setCurrentIndex(0);

    readOpenedProjectSettings(file);

    const auto *form = projectSettingDialog->ui;
    if (!isOlderEdition()) icTypeIndex = form->comboBox_ICType->currentIndex();
    panelWidth = settingsFieldNumber(form->lineEdit_XSIZE->text());
    panelHeight = settingsFieldNumber(form->lineEdit_YSIZE->text());
    applyPanelGeometry(panelWidth, panelHeight, form->comboBox_Rotate->currentIndex());

    applyPageListEntry(pageList.first());
    int page = 0;
    if (restore) {
        // A number outside the list names no page: the first one then.
        page = readLastPageNumber(projectDir);
        if (page < 0 || page >= pageList.size()) page = 0;
        applyPageListEntry(pageList.at(page));
    }
    // The page's own design file: in a damaged list the entry at a position
    // may name another page number than the position's.
    const int pageNumber = currentPageRecord.pageEntryNumber;
    const QImage image = pageBackgroundImage();

    for (int i = 0; i < pageList.size(); ++i) {
        const QString pageFile = pageFilePath(projectDir, i);
        QStringList lines;
        FileDamage damage;
        if (!readPageFileQuietly(pageFile, &lines, &damage)) continue;
        // The copies of a page that reads damaged stay as they were: they
        // may hold what the page file lost.
        if (damage.damaged()) {
            appendLog(tr("%1 reads damaged: its backup copies are kept").arg(pageFile));
            continue;
        }
        // A copy that holds these bytes already stays as it is.
        if (!lines.isEmpty()) writePageFile(pageBackupTarget(pageFile), lines, SameBytes::Keep);
    }

    const QString designFile = restore
                                   ? restoredDesignFile(pageNumber, pageListEntryFromFile(pageNumber, backupFilePath))
                                   : pageFilePath(projectDir, pageNumber);

    const double zoom = zoomFactor;
    const QSize shown(qRound(image.width() * zoom), qRound(image.height() * zoom));
    const QImage canvas = image.isNull() || shown.isEmpty()
                              ? QImage()
                              : image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    ui->label_Show->setPixmap(QPixmap::fromImage(canvas));
    ui->label_Show->resize(canvas.size());
    currentPageRecord.W = zoom > 0 ? qRound(canvas.width() / zoom) : canvas.width();
    currentPageRecord.H = zoom > 0 ? qRound(canvas.height() / zoom) : canvas.height();

    currentPageIndex = page;
    loadPageFile(designFile);
    buildConfigBlock(*projectSettingDialog);
    const QString languages = projectDir + QStringLiteral("MultiLanguage");
    if (!dirExists(languages)) QDir().mkpath(languages);
    languageCount = settingsFieldNumber(form->lineEdit_LangueNum->text());

    currentWidgetLabel = ui->label_Show;
    ui->tableView_Para->setEditTriggers(QAbstractItemView::DoubleClicked);
    selectWidgetRow(QStringLiteral("Page"));
    fillPageParaTable(paraModel, ui->tableView_Para, currentPageRecord);
    writeUiprjPath(projectDir);
    nextFreeWriteAddress();
    if (!restore) deletePageSnapshots();
    snapshotCursor[0] = 0;
}
