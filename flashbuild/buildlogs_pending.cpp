// Stands in for the build's bookkeeping files until their writers join;
// the same contract, so the build needs no change when they do.
#include "foundation/filewrite.h"
#include "foundation/messagebox.h"
#include "mainwindow/mainwindow.h"

#include <QCoreApplication>

namespace {

bool writeWithMark(const QString &path, const QString &text)
{
    return writeNewFile(QByteArray("\xEF\xBB\xBF") + text.toUtf8(), path) == FileWriteOk;
}

} // namespace

bool MainWindow::writeCurrentBinPath(const QString &imagePath)
{
    return writeWithMark(QCoreApplication::applicationDirPath() + QStringLiteral("/currentbin_path.ini"), imagePath);
}

bool MainWindow::writeMakeLogs(const QString &path, const QString &text)
{
    if (path.isEmpty()) return false;
    if (writeWithMark(path, text)) return true;
    showBlueMessage(tr("Fail to open this file"), tr("Message"));
    return false;
}
