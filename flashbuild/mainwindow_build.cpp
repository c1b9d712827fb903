#include "flashbuild/buildlogs.h"
#include "flashbuild/buildstate.h"
#include "foundation/common/programfiles.h"
#include "foundation/fileutil.h"
#include "foundation/log.h"
#include "foundation/messagebox.h"
#include "mainwindow/mainwindow.h"
#include "project/projectstate.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

bool writeWithBom(const QString &path, const QString &text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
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
    if (bytes.isEmpty()) return false;
    QSaveFile again(editorCurrentBinPathFile());
    if (!again.open(QIODevice::WriteOnly) || again.write(bytes) != bytes.size()) return false;
    return again.commit();
}

bool MainWindow::writeCurrentBinPath(const QString &imagePath)
{
    return writeWithBom(editorCurrentBinPathFile(), imagePath);
}

bool MainWindow::writeMakeLogs(const QString &path, const QString &text)
{
    if (path.isEmpty()) return false;
    if (writeWithBom(path, text)) return true;
    showBlueMessage(tr("Fail to open this file"), tr("Message"));
    return false;
}

void MainWindow::on_actionClearPrj_triggered()
{
    if (currentPageIndex < 0) {
        showBlueMessage(tr("No project to clean"), tr("Message"));
        return;
    }
    QStringList kept;
    auto removeOne = [&kept](const QString &path) {
        if (QFile::exists(path) && !QFile::remove(path)) kept << path;
    };
    deleteBinAndTmpFiles(projectDir + QStringLiteral("Plugin/"), &kept);
    removeOne(projectDir + QStringLiteral("FontBin/Font_all.bin"));
    removeOne(projectDir + QStringLiteral("WavBin/Wav_all.bin"));
    for (const char *folder : {"Picture/", "Gif/", "Icon/"})
        deleteBinAndTmpFiles(projectDir + QLatin1String(folder), &kept);
    removeOne(projectDir + QStringLiteral("Serivox_Flash.bin"));
    for (const QString &path : qAsConst(kept)) appendLog(QStringLiteral("Can't delete ") + path);
    showBlueMessage(tr("Clean project - Done"), tr("Message"));
}
