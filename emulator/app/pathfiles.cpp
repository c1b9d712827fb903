/*
 * Reads and writes the one-line path files and splits the folder off a path. Reading takes the raw
 * bytes first and decodes them in firstLineOfPathFile, which works on bytes alone, so a caller
 * already holding them gets the same result without opening the file again.
 */
#include "emulator/app/pathfiles.h"

#include "foundation/common/byteordermarks.h"
#include "foundation/common/programfiles.h"
#include "foundation/common/savefile.h"
#include "foundation/messagebox.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextCodec>

namespace {

QString pathFile(const char *name)
{
    return programFile(QLatin1String(name));
}

QString readPathFile(const QString &file)
{
    QByteArray bytes;
    return readPathFileBytes(file, &bytes) ? firstLineOfPathFile(bytes) : QString();
}

} // namespace

QString currentBinPathFile()
{
    return pathFile("currentbin_path.ini");
}

QString lastBinPathFile()
{
    return pathFile("lastbin_path.ini");
}

bool readPathFileBytes(const QString &file, QByteArray *bytes)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return false;
    *bytes = f.readAll();
    return true;
}

QString firstLineOfPathFile(const QByteArray &bytes)
{
    const QByteArray body = withoutByteOrderMarks(bytes);
    QTextCodec *utf8 = QTextCodec::codecForName("UTF-8");
    // The state counts invalid and unfinished sequences, which is what selects GBK; decoding
    // without it would only leave replacement characters in the path.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    QString text = utf8->toUnicode(body.constData(), body.size(), &state);
    // A sequence cut off by the file's end is no UTF-8 either.
    if (state.invalidChars > 0 || state.remainingChars > 0) text = QTextCodec::codecForName("GBK")->toUnicode(body);
    const int end = text.indexOf(QLatin1Char('\n'));
    QString line = end < 0 ? text : text.left(end);
    // Drops the rest of a CR LF line end, which would otherwise become part of the file name.
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    return line;
}

QString readCurrentBinPath()
{
    return readPathFile(currentBinPathFile());
}

QString readLastBinPath()
{
    return readPathFile(lastBinPathFile());
}

void writeLastBinPath(const QString &text)
{
    // The mark written here is skipped again by firstLineOfPathFile.
    saveFileBytes(lastBinPathFile(), QByteArray("\xEF\xBB\xBF") + text.toUtf8());
}

QString folderOfPath(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    // slash + 1 is the length of the prefix: "D:/img/a.bin" has its last slash at 6 and gives the
    // 7 characters "D:/img/".
    if (slash < 0 || slash + 1 > 1024) return QString();
    return path.left(slash + 1);
}

void showBlueMessage(const QString &text)
{
    showBlueInfo(text);
}
