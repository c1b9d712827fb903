/*
 * Checks the names of the resource files and the places of the widgets on the pages, and writes
 * the findings to a text report in the project folder. on_actionCheckProject_triggered clears
 * projectErrorText and projectProblemCount, the checks add to both in turn, and the report and the
 * closing log line are made from what they leave there. The checks themselves clear neither, so
 * one called without that reset would build on the results of the run before.
 */
#include "flashbuild/buildstate.h"
#include "flashbuild/projectcheck.h"
#include "foundation/common/savefile.h"
#include "foundation/log.h"
#include "foundation/messagebox.h"
#include "mainwindow/mainwindow.h"
#include "project/dialogprojectsetting.h"
#include "project/pagefile.h"
#include "project/projectstate.h"

#include <QDir>

void MainWindow::on_actionCheckProject_triggered()
{
    // A running build works with the same font tables that checkWidgetsInPage refills through
    // listFontFiles.
    if (buildRunning) return;
    // Without a project the report would land beside the editor's start-up
    // folder under a name joined onto it.
    if (currentPageIndex < 0 || projectDir.isEmpty()) {
        appendLog(tr("Check Project: no project is open"));
        return;
    }
    projectErrorText.clear();
    projectProblemCount = 0;
    checkResourceFileNames(projectDir);
    checkWidgetsInPage();
    // Through a temporary file, so an earlier report stays whole until the
    // new one is.
    const QString reportName = QStringLiteral("Project-error-information.txt");
    const QString reportPath = projectDir + reportName;
    const bool written = saveFileBytes(reportPath, projectErrorText.toUtf8());
    // The check says on screen that it ran, and a report that is not on disk
    // is never passed over in silence.
    if (!written) {
        const QString text = tr("Check Project: %1 cannot be written").arg(QDir::toNativeSeparators(reportPath));
        appendLog(text, LogTone::Problem);
        showBlueMessage(text, tr("Warning"));
    }
    if (projectProblemCount == 0) appendLog(tr("Check Project: no problems"), LogTone::Note);
    else if (projectProblemCount == 1)
        appendLog(tr("Check Project: 1 problem, see %1").arg(reportName), LogTone::Problem);
    else appendLog(tr("Check Project: %1 problems, see %2").arg(projectProblemCount).arg(reportName), LogTone::Problem);
}

void MainWindow::checkResourceFileNames(const QString &projectFolder)
{
    // With an empty folder the paths below would be relative ones, looked up from the working
    // directory.
    if (projectFolder.isEmpty()) return;
    QStringList paths;
    for (int i = 0; i < resourceFolderCount; ++i) paths << projectFolder + QLatin1String(resourceFolderRule(i).folder);
    projectErrorText += QStringLiteral("Incorrect file naming!\n");
    // The index i ties a folder's path, heading and ID length together, and the heading is added
    // whether or not anything is found.
    for (int i = 0; i < resourceFolderCount; ++i) {
        projectErrorText += resourceFolderHeading(i);
        checkFileNaming(paths[i], i, resourceFolderRule(i).idLength);
    }
    projectErrorText += QStringLiteral("\nFile name is repeated!\n");
    for (int i = 0; i < resourceFolderCount; ++i) {
        projectErrorText += resourceFolderHeading(i);
        checkRepeatedFileIds(paths[i], i, resourceFolderRule(i).idLength);
    }
    projectErrorText += QLatin1Char('\n');
}

void MainWindow::checkFileNaming(const QString &folderPath, int index, int idLength)
{
    const QString label = QLatin1String(resourceFolderRule(index).label);
    for (const QString &file : misnamedFiles(listResourceFolder(folderPath, index), idLength)) {
        appendLog(label + QStringLiteral(": \"") + file + QStringLiteral("\" Incorrect file naming!"),
                  LogTone::Problem);
        projectErrorText += misnamedEntry(folderPath, file);
        ++projectProblemCount;
    }
}

void MainWindow::checkRepeatedFileIds(const QString &folderPath, int index, int idLength)
{
    const QString label = QLatin1String(resourceFolderRule(index).label);
    // Each entry returned counts as one problem, so an ID that comes back with two files adds 2.
    for (const RepeatedId &repeated : repeatedFileIds(listResourceFolder(folderPath, index), idLength)) {
        appendLog(label + QStringLiteral(": ID \"") + repeated.id + QStringLiteral("\" File name is repeated!"),
                  LogTone::Problem);
        projectErrorText += repeatedEntry(folderPath, repeated.file);
        ++projectProblemCount;
    }
}

void MainWindow::checkWidgetsInPage()
{
    QString report = QStringLiteral("Out of page range!\n");
    listFontFiles();
    // Without the settings dialog the page size comes from a default ProjectSettings.
    const ProjectSettings settings = projectSettingDialog ? projectSettingDialog->settings() : ProjectSettings();
    const QSize page = checkedPageSize(settings.xSize, settings.ySize, settings.rotation);
    const QStringList pages = pageNameList();
    // Returning here leaves out the page range part altogether, heading included, while the naming
    // findings already in projectErrorText stay.
    if (pages.isEmpty()) {
        showBlueMessage(tr("There aren't any page to bin!"), tr("Warning"));
        return;
    }
    for (int p = 0; p < pages.size(); ++p) {
        const QString found = outOfPageLines(
            p, readProjectTextFile(projectDir + QStringLiteral("Plugin/") + pages[p] + QStringLiteral(".cfg")), page);
        // Each line found is one problem: text with three line breaks adds 3. The heading is in
        // report, not in found, so it is not counted.
        projectProblemCount += found.count(QLatin1Char('\n'));
        report += found;
    }
    projectErrorText += report;
}
