/*
 * Writes the build's small text files and cleans a project of its build results. The text files
 * start with a UTF-8 byte-order mark and go through saveFileBytes; one of them,
 * currentbin_path.ini, holds the path of the current image. Cleaning removes the generated files
 * folder by folder and collects those that would not go.
 */
#include "flashbuild/buildlogs.h"
#include "flashbuild/buildstate.h"
#include "foundation/common/programfiles.h"
#include "foundation/common/savefile.h"
#include "foundation/fileutil.h"
#include "foundation/filewrite.h"
#include "foundation/log.h"
#include "foundation/messagebox.h"
#include "mainwindow/mainwindow.h"
#include "project/projectstate.h"

#include <QCoreApplication>
#include <QFile>

bool writeWithBom(const QString &path, const QString &text, QString *reason)
{
    return saveFileBytes(path, QByteArray("\xEF\xBB\xBF") + text.toUtf8(), reason);
}

QString editorCurrentBinPathFile()
{
    return programFile(QStringLiteral("currentbin_path.ini"));
}

bool rewriteCurrentBinPath()
{
    QFile file(editorCurrentBinPathFile());
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.read(64 * 1024);
    file.close();
    // An empty file or a failed read stops here, so the file is not saved back empty.
    if (bytes.isEmpty()) return false;
    return saveFileBytes(editorCurrentBinPathFile(), bytes);
}

bool MainWindow::writeCurrentBinPath(const QString &imagePath)
{
    return writeWithBom(editorCurrentBinPathFile(), imagePath);
}

bool MainWindow::writeMakeLogs(const QString &path, const QString &text, QStringList *failures)
{
    // An empty path is no failure to report: false comes back without a message or an entry in
    // failures.
    if (path.isEmpty()) return false;
    QString reason;
    if (writeWithBom(path, text, &reason)) return true;
    showBlueMessage(tr("Fail to open this file"), tr("Message"));
    if (failures) *failures << writeFailureLine(path, reason);
    return false;
}

void MainWindow::on_actionClearPrj_triggered()
{
    // A negative page index is taken as no open project, and nothing is deleted.
    if (currentPageIndex < 0) {
        showBlueMessage(tr("No project to clean"), tr("Message"));
        return;
    }
    QStringList kept;
    auto removeOne = [&kept](const QString &path) {
        // A file that does not exist is passed over; only one that exists and cannot be removed is
        // listed.
        if (QFile::exists(path) && !QFile::remove(path)) kept << path;
    };
    deleteBinAndTmpFiles(projectDir + QStringLiteral("Plugin/"), &kept);
    removeOne(projectDir + QStringLiteral("FontBin/Font_all.bin"));
    removeOne(projectDir + QStringLiteral("WavBin/Wav_all.bin"));
    for (const char *folder : {"Picture/", "Gif/", "Icon/"})
        deleteBinAndTmpFiles(projectDir + QLatin1String(folder), &kept);
    removeOne(projectDir + QStringLiteral("Serivox_Flash.bin"));
    // Files that stayed do not stop the cleaning: they are named in the log, and the closing
    // message is the same either way.
    for (const QString &path : qAsConst(kept)) appendLog(QStringLiteral("Can't delete ") + path);
    showBlueMessage(tr("Clean project - Done"), tr("Message"));
}
