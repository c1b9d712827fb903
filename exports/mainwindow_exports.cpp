/*
 * Starts the CSV and C header exports from the main window, handing each the project folder and
 * the page names.
 */
#include "exports/cheader.h"
#include "exports/variablelists.h"
#include "foundation/edition.h"
#include "foundation/log.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/mainwindow.h"
#include "project/projectstate.h"

bool MainWindow::exportVariableCsv(QStringList *failures)
{
    return exportVariableLists(projectDir, pageNameList(), failures);
}

void MainWindow::on_actionExport_variable_triggered()
{
    // A negative index means that no page is open, so nothing is written or logged.
    if (currentPageIndex < 0) return;
    // A list that could not be written has said so already.
    if (exportVariableCsv()) appendLog(QStringLiteral("CSV files are ready!"));
}

void MainWindow::exportCHeader(QStringList *failures)
{
    // The older edition gets no C header.
    if (isOlderEdition()) return;
    exportCHeaderFile(projectDir, pageNameList(), headerFileIndex != 0, failures);
}
