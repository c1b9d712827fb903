/*
 * Keeps two small values on disk between runs: a folder path beside the program and a page number
 * inside a project. The path functions name the file, the writers replace its content, and the
 * readers turn a missing record into an empty text or 0.
 */
#include "project/lastrecords.h"

#include "foundation/common/programfiles.h"
#include "foundation/filewrite.h"
#include "foundation/messagebox.h"
#include "project/projecttext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString uiprjPathRecordFile()
{
    return programFile(QStringLiteral("uiprj_path.ini"));
}

bool writeUiprjPath(const QString &text, const QString &recordFile)
{
    if (writeProjectTextFile(recordFile, text, true) != FileWriteOk) {
        showBlueMessage(QCoreApplication::translate("QObject", "Fail to open this file"),
                        QCoreApplication::translate("QObject", "Message"));
        return false;
    }
    return true;
}

QString readUiprjPath(const QString &recordFile)
{
    QByteArray bytes;
    if (!readProjectFileBytes(recordFile, &bytes)) return QString();
    // Only the first line counts, so a line end or further lines added by hand do no harm.
    const QStringList lines = splitProjectTextLines(decodeProjectText(bytes));
    return lines.isEmpty() ? QString() : lines.first();
}

QString lastProjectFolder(const QString &recordFile)
{
    const QString recorded = readUiprjPath(recordFile);
    // The record can outlive its folder: a path since deleted, or one naming a file, gives the
    // home folder.
    if (!recorded.isEmpty() && QFileInfo(recorded).isDir()) return recorded;
    return QDir::homePath();
}

QString lastPageFilePath(const QString &projectDir)
{
    return projectDir + QStringLiteral("Plugin/LastPage.txt");
}

void writeLastPageFile(const QString &projectDir, int pageIndex)
{
    writeNewFile(QByteArray::number(pageIndex), lastPageFilePath(projectDir));
}

int readLastPageNumber(const QString &projectDir)
{
    QByteArray bytes;
    if (!readProjectFileBytes(lastPageFilePath(projectDir), &bytes)) return 0;
    // Only the digits before a zero byte count: "12", a zero byte and "9" give 12.
    const int zero = bytes.indexOf('\0');
    if (zero >= 0) bytes.truncate(zero);
    // toInt gives 0 for a text that is no number, as the record's readers always did.
    return QString::fromUtf8(bytes).toInt();
}
