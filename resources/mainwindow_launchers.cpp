#include "flashbuild/buildlogs.h"
#include "flashbuild/buildstate.h"
#include "flashbuild/imageassembly.h"
#include "foundation/fontbin.h"
#include "foundation/foundationstate.h"
#include "foundation/log.h"
#include "mainwindow/mainwindow.h"
#include "project/dialogprojectsettingform.h"
#include "project/projectstate.h"
#include "resources/dialogabout.h"
#include "resources/fontmaker.h"
#include "resources/toollaunch.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// A click that finds no program says so, naming the program and the folder
// it was looked for in; the caption is the Tool menu's. One that finds it
// running says so, so that the click is not taken for a failed start.
bool launchFromProgramDir(const char *prefix, const char *caption, const QString &runningLine, bool *running = nullptr,
                          QString *chosen = nullptr)
{
    const QString dir = QCoreApplication::applicationDirPath();
    if (launchTool(dir, QString::fromLatin1(prefix), runningLine, running, chosen)) return true;
    appendLog(MainWindow::tr("%1 not found: %2 is not in %3")
                  .arg(MainWindow::tr(caption), QString::fromLatin1(prefix), QDir::toNativeSeparators(dir)));
    return false;
}

} // namespace

void MainWindow::on_actionUartDebug_triggered()
{
    launchFromProgramDir(probixPrefix, "Probix", tr("%1 is already running").arg(tr("Probix")));
}

// Without the sibling font tool a new project would have no text at all:
// the editor's own font maker stands in.
void MainWindow::on_actionFont_tool_triggered()
{
    if (launchFromProgramDir(fontToolPrefix, "Font tool", tr("%1 is already running").arg(tr("Font tool")))) return;
    appendLog(tr("The editor's font maker opens instead"));
    const bool projectOpen = currentPageIndex >= 0 && !projectDir.isEmpty();
    const QString folder = projectDir + QStringLiteral("FontBin/");
    auto *maker = new FontMaker(projectOpen ? folder : QString(), buildFontIds,
                                flashSizeOfIndex(projectSettingDialog->ui->comboBox_FlhSize->currentIndex()), this);
    maker->setAttribute(Qt::WA_DeleteOnClose);
    connect(maker, &FontMaker::fontMade, this, [folder](const QString &name) {
        fontFileList = listFontBinFiles(folder);
        appendLog(tr("Font made: %1").arg(QDir::toNativeSeparators(folder + name)));
    });
    showOverBackgroundMask(maker);
}

void MainWindow::on_actionImageNumber_triggered()
{
    launchFromProgramDir(numberingPrefix, "Numbering", tr("%1 is already running").arg(tr("Numbering")));
}

void MainWindow::on_actionSonqor_triggered()
{
    launchFromProgramDir(sonqorPrefix, "Sonqor", tr("%1 is already running").arg(tr("Sonqor")));
}

void MainWindow::on_actionEmulator_triggered()
{
    bool running = false;
    QString name;
    launchFromProgramDir(emulatorPrefix, "Emulator", QString(), &running, &name);
    if (!running) return;
    // An emulator that watches this path file comes to the front with the
    // last build's image when it is written again. Whether the program of
    // that name does, nothing here can tell: the log says what is known.
    rewriteCurrentBinPath();
    const QString program = QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/') + name);
    appendLog(tr("A program named %1 is already running, so it is not started again. "
                 "If no Mimaro shows the last build, start %2 by hand.")
                  .arg(name, program));
}

void MainWindow::on_actionAbout_triggered()
{
    if (!aboutDialog) return;
    showBackgroundMask();
    aboutDialog->setWindowModality(Qt::ApplicationModal);
    aboutDialog->show();
}
