/*
 * Main window handlers that open the timestamp, material address and static text dialogs, and the
 * helpers that pass project settings to them. The dialogs are tested for null before being shown.
 * The static text routines share languageCount, which is refreshed from the settings dialog before
 * each use.
 */
#include "foundation/constanttext.h"
#include "foundation/foundationstate.h"
#include "foundation/log.h"
#include "mainwindow/mainwindow.h"
#include "project/dialogprojectsettingform.h"
#include "project/projectini.h"
#include "project/projectsettings.h"
#include "project/projectstate.h"
#include "resources/constanttextedit.h"
#include "resources/dialogmaterialaddr.h"
#include "resources/dialogtimeform.h"

#include <QLineEdit>
#include <algorithm>

void MainWindow::on_actionFile_Timestamp_triggered()
{
    if (!dialogTime) return;
    dialogTime->setCurrentDateTime();
    showOverBackgroundMask(dialogTime);
}

void MainWindow::on_actionAddr_Setting_triggered()
{
    if (materialAddrDialog) materialAddrDialog->show();
}

// A field number of 0 gives 1 language and 40 gives 32; without a settings dialog the count stays
// as it was.
void MainWindow::takeProjectLanguageCount()
{
    // The static text table has room for 32 languages; more would make its
    // save read cells it does not have.
    if (projectSettingDialog)
        languageCount =
            std::max(1, std::min(settingsFieldNumber(projectSettingDialog->ui->lineEdit_LangueNum->text()), 32));
}

bool MainWindow::writeStaticTextRows(const QVector<ConstantTextRow> &rows)
{
    // No rows counts as success and leaves both the file and languageCount untouched.
    if (rows.isEmpty()) return true;
    takeProjectLanguageCount();
    QList<int> written;
    if (!writeMissingConstantTexts(projectDir + QStringLiteral("Constant_text.csv"), rows, languageCount, &written)) {
        appendLog(tr("Constant_text.csv can't be written: the static texts' rows are not saved"), LogTone::Problem);
        return false;
    }
    for (const int number : qAsConst(written))
        appendLog(tr("Constant_text.csv: row %1 of a static text written").arg(number));
    return true;
}

void MainWindow::on_actionConstant_Label_triggered()
{
    if (!constantTextEditor) return;
    takeProjectLanguageCount();
    // Two languages give 7 columns. The count is refreshed first, and the columns are set before
    // the file is loaded into them.
    constantTextEditor->showLanguageColumns(languageCount * 3 + 1);
    constantTextEditor->show();
    constantTextEditor->loadConstantTextCsv(projectDir + QStringLiteral("Constant_text.csv"));
}

void MainWindow::readOpenedProjectSettings(const QString &projectFilePath)
{
    // The settings dialog must exist by now, as it is dereferenced; the time dialog may be null.
    readProjectIni(projectFilePath, *projectSettingDialog, dialogTime ? dialogTime->ui->checkBox_Time : nullptr);
    // Else a ticked box would make the next build take the start-up time.
    if (dialogTime) dialogTime->showDateTime(compileDateTime);
    if (materialAddrDialog) materialAddrDialog->loadAddrInfo();
}
