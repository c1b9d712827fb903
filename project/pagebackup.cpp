#include "project/pagebackup.h"

#include "foundation/common/hextext.h"
#include "foundation/filewrite.h"
#include "foundation/messagebox.h"
#include "project/projecttext.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// The page a recorded path belongs to: its file name up to and including the
// first "." ("Page0003."). Only the file name counts, so digits in the project
// folder's path never make a line match another page.
QString pageKeyOf(const QString &path)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const int dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot + 1);
}

void reportFailure()
{
    showBlueMessage(QCoreApplication::translate("QObject", "Fail to open this file"),
                    QCoreApplication::translate("QObject", "Message"));
}

} // namespace

QString backupRecordPath(const QString &projectFolder)
{
    return projectFolder + QStringLiteral("backup.txt");
}

bool recordPageBackup(const QString &path, const QString &backupFilePath)
{
    if (!QFile::exists(backupFilePath) && writeNewFile(QByteArray(), backupFilePath) != FileWriteOk) {
        reportFailure();
        return false;
    }
    QStringList lines;
    if (!readSimplifiedLines(backupFilePath, &lines)) {
        reportFailure();
        return false;
    }
    const QString key = pageKeyOf(path);
    bool replaced = false;
    for (int i = 0; i < lines.size();) {
        if (lines.at(i).isEmpty()) {
            lines.removeAt(i);
        } else if (pageKeyOf(lines.at(i)) != key) {
            ++i;
        } else if (!replaced) {
            lines[i++] = path;
            replaced = true;
        } else {
            lines.removeAt(i); // a hand-edited record may hold the page twice
        }
    }
    if (!replaced) lines << path;
    QString text;
    for (const QString &line : lines) text += line + QLatin1Char('\n');
    if (writeProjectTextFile(backupFilePath, text, false) != FileWriteOk) {
        reportFailure();
        return false;
    }
    return true;
}

QString pageListEntryFromFile(int pageNumber, const QString &backupFilePath)
{
    QStringList lines;
    if (!readSimplifiedLines(backupFilePath, &lines)) return QString();
    const QString key = QStringLiteral("Page") + toZeroPaddedDecimal(pageNumber, 4) + QLatin1Char('.');
    for (int i = lines.size() - 1; i >= 0; --i)
        if (pageKeyOf(lines.at(i)) == key) return lines.at(i);
    return QString();
}
