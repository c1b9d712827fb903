// Creating a project: the path, the settings dialog, then on its close the
// folder tree, the first page, the page list, the settings file and the
// crash marker backup.txt.
#include "mainwindow/mainwindow.h"

#include "catalog/propertylabels.h"
#include "exports/dialogmodbus.h"
#include "foundation/common/hextext.h"
#include "foundation/edition.h"
#include "foundation/fileutil.h"
#include "foundation/log.h"
#include "foundation/messagebox.h"
#include "foundation/uilanguage.h"
#include "foundation/valuenames.h"
#include "mainwindow/canvasimages.h"
#include "mainwindow/editorstate.h"
#include "project/autosave.h"
#include "project/configblock.h"
#include "project/damagedfiles.h"
#include "project/dialogprojectsetting.h"
#include "project/dialogprojectsettingform.h"
#include "project/lastrecords.h"
#include "project/pagefile.h"
#include "project/pagelist.h"
#include "project/pagerows.h"
#include "project/projectfile.h"
#include "project/projectini.h"
#include "project/projectopen.h"
#include "project/projectsavepath.h"
#include "project/projectsettings.h"
#include "project/projectstate.h"
#include "resources/dialogtimeform.h"
#include "widgets/slottables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>
#include <cstring>

namespace {

const QString blackColourText = QStringLiteral("RGBColor(0,0,0)");

const char *const projectFolders[] = {"Picture", "FontBin", "Gif",    "Icon",         "Music",
                                      "Plugin",  "Video",   "WavBin", "MultiLanguage"};

// The save dialog takes a typed folder that is not there; a project made
// there would count as open with nothing on disk.
void refuseProjectFolder(const QString &folder)
{
    const QString text = languageIndex == 1
                             ? QStringLiteral("文件夹 ") + folder + QStringLiteral(" 不存在或无法写入，未新建工程。")
                             : QStringLiteral("The folder ") + folder
                                   + QStringLiteral(" does not exist or cannot be written; no project was made.");
    showBlueMessage(text, MainWindow::tr("Warning"));
}

// The project's subfolders in an existing folder; false when the folder is
// not there or one of them cannot be made.
bool makeProjectFolders(const QString &folder)
{
    if (!dirExists(folder)) return false;
    for (const char *name : projectFolders)
        if (!dirExists(folder + QLatin1String(name)) && !QDir(folder).mkdir(QLatin1String(name))) return false;
    return true;
}

} // namespace

void MainWindow::on_actionNew_project_triggered()
{
    const AutoSaveHold hold;
    appendLog(QStringLiteral("make new"));
    if (!settleOpenProject()) return;
    const QString path = askProjectSavePath();
    appendLog(path);
    newProjectPath = path;
    if (path.isEmpty()) return;
    if (!dirExists(dirPartOfPath(path))) {
        newProjectPath.clear();
        refuseProjectFolder(dirPartOfPath(path));
        return;
    }
    skipResolutionQuestion = 1;
    projectSettingDialog->show();
    projectSettingDialog->captureResolution();
    newProjectInSettings = 1;
}

void MainWindow::New_Projectsetting()
{
    const AutoSaveHold hold;
    if (newProjectPath.indexOf(QLatin1String("uiprj")) <= 0) {
        newProjectInSettings = 0;
        statusBar_Switch_Language();
        return;
    }
    // Nothing of the open project is left before the new one has its folders.
    const QString folder = dirPartOfPath(newProjectPath);
    if (!makeProjectFolders(folder)) {
        newProjectInSettings = 0;
        statusBar_Switch_Language();
        refuseProjectFolder(folder);
        return;
    }
    // The open project is left as opening another one leaves it: its table
    // saved while projectDir is still its folder, its marker gone, and no
    // cursor or restore mode carried into the new project.
    if (currentPageIndex >= 0 && modbusDialog) modbusDialog->leaveProject();
    if (!backupFilePath.isEmpty() && QFileInfo(backupFilePath).isFile()) QFile::remove(backupFilePath);
    restoreFromBackup = 0;
    unreadPageNumber = -1;
    forgetDamagedFiles();
    std::memset(snapshotCursor, 0, sizeof snapshotCursor);

    projectDir = folder;
    // A folder that holds a command.list already keeps it.
    if (modbusDialog) modbusDialog->loadProjectCommandList();
    createFirstPage();
    nextFreeWriteAddress();
    projectFilePath = newProjectPath;
    forgetOpenedProjectSettings();
    setWindowTitle(editorTitle + QStringLiteral("   uiprj name: ") + projectFilePath);
    writePageList(projectFilePath, pageList, currentPageIndex);

    if (!isOlderEdition())
        writeProjectIni(projectFilePath, *projectSettingDialog, dialogTime ? dialogTime->ui->checkBox_Time : nullptr,
                        false);
    newProjectInSettings = 0;
    statusBar_Switch_Language();
    backupFilePath = projectDir + QStringLiteral("backup.txt");
    QFile marker(backupFilePath);
    if (marker.open(QIODevice::WriteOnly | QIODevice::Truncate)) marker.close();
}

int MainWindow::createFirstPage()
{
    currentPageIndex = 0;
    const QString pictureFolder = projectDir + QStringLiteral("Picture/");
    // One picture names the folder whose numbered pictures make the pages;
    // several picked make a page each.
    const QStringList chosen =
        prompts().openFileNames(this, tr("Select Image files"), projectDir + QStringLiteral("//Picture"),
                                QStringLiteral("file(*.jpg *jpgbin *jpeg *bmp *.png)"));
    if (namesProjectFile(projectFilePath)) {
        currentWidgetLabel = nullptr;
        deleteAllCanvasWidgets();
    }
    pageLines.clear();

    QStringList pictures;
    if (!chosen.isEmpty()) {
        // Pages name their pictures relative to the project's Picture folder:
        // one from anywhere else would be looked for where it is not.
        const bool inFolder = std::all_of(chosen.begin(), chosen.end(),
                                          [&](const QString &file) { return fileIsBelowFolder(file, pictureFolder); });
        if (inFolder && chosen.size() == 1) {
            appendLog(projectDir);
            pictures = numberedPagePictures(pictureFolder);
        } else if (inFolder) {
            appendLog(projectDir);
            QStringList unnumbered;
            pictures = pickedPagePictures(pictureFolder, chosen, &unnumbered);
            for (const QString &name : qAsConst(unnumbered))
                appendLog(tr("%1 has no four leading digits: it makes no page").arg(name));
        } else {
            showBlueMessage(tr("Pictures must be in the project's Picture folder"), tr("Warning"));
        }
    }

    clearPageTable();
    pageList.clear();
    if (pictures.isEmpty()) {
        currentPageRecord.pageColorText = blackColourText;
        currentPageRecord.pageImageName.clear();
        currentPageRecord.pageName = blackColourText;
        const QString entry = QStringLiteral("Page0000:") + blackColourText + QLatin1Char(';') + blackColourText
                              + QLatin1Char(';') + blackColourText + QLatin1Char(';');
        pageList << entry;
        if (chosen.isEmpty()) appendLog(QStringLiteral("New Page_Info_list ") + entry);
        pageModel->setItem(0, 0, new QStandardItem(QStringLiteral("0000")));
        pageModel->setItem(0, 1, new QStandardItem(blackColourText));
    } else {
        for (int k = 0; k < pictures.size(); ++k) {
            const QString background = pictures.at(k).isEmpty() ? blackColourText : pictures.at(k);
            const QString number = toZeroPaddedDecimal(k, 4);
            pageModel->setItem(k, 0, new QStandardItem(number));
            pageModel->setItem(k, 1, new QStandardItem(background));
            pageList << QStringLiteral("Page") + number + QLatin1Char(':') + background + QLatin1Char(';') + background
                            + QLatin1Char(';');
        }
    }
    showPageTable();

    applyPageListEntry(pageList.first());
    const auto *form = projectSettingDialog->ui;
    panelWidth = settingsFieldNumber(form->lineEdit_XSIZE->text());
    panelHeight = settingsFieldNumber(form->lineEdit_YSIZE->text());
    if (panelWidth == 0 || panelHeight == 0) {
        showBlueMessage(tr("TFT_XSIZE or TFT_YSIZE is zero!"), tr("Warning"));
        panelWidth = 800;
        panelHeight = 480;
    }
    applyPanelGeometry(panelWidth, panelHeight, form->comboBox_Rotate->currentIndex());

    if (currentPageRecord.pageImageName.isEmpty()) currentPageRecord.pageColorText = blackColourText;
    zoomFactor = 1.0f;
    showBlankPage(pageBackgroundImage());

    const QString firstPage = pageFilePath(projectDir, 0);
    if (!QFileInfo::exists(firstPage)) writePageFile(firstPage, {});
    skipNextSnapshot = 1;
    loadPageFile(firstPage);
    buildConfigBlock(*projectSettingDialog);
    currentPageIndex = 0;
    currentWidgetLabel = ui->label_Show;
    ui->tableView_Para->setEditTriggers(QAbstractItemView::DoubleClicked);
    fillPageParaTable(paraModel, ui->tableView_Para, currentPageRecord);
    writeUiprjPath(projectDir);
    if (pictures.isEmpty()) snapshotCursor[0] = 0;
    return 1;
}
