#include "emulator/app/pathfiles.h"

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
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return firstLineOfPathFile(f.readAll());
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

QString firstLineOfPathFile(const QByteArray &bytes)
{
    QTextCodec *utf8 = QTextCodec::codecForName("UTF-8");
    QTextCodec::ConverterState state;
    QString text = utf8->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars > 0) text = QTextCodec::codecForName("GBK")->toUnicode(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    const int end = text.indexOf(QLatin1Char('\n'));
    QString line = end < 0 ? text : text.left(end);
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
    saveFileBytes(lastBinPathFile(), QByteArray("\xEF\xBB\xBF") + text.toUtf8());
}

QString folderOfPath(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0 || slash + 1 > 1024) return QString();
    return path.left(slash + 1);
}

void showBlueMessage(const QString &text)
{
    showBlueInfo(text);
}
