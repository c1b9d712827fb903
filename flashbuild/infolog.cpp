#include "flashbuild/infolog.h"

#include "foundation/foundationstate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void ensureInfoFolder(const QString &path)
{
    const QFileInfo info(path);
    QDir().mkdir(info.absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.close();
}

void appendInfoLine(const QString &path, const QString &line)
{
    appendInfoLines(path, {line});
}

void appendInfoLines(const QString &path, const QStringList &lines)
{
    if (lines.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    QByteArray bytes;
    for (const QString &line : lines) bytes += line.toUtf8() + "\r\n";
    file.write(bytes);
    file.flush();
}

void writeInfoLines(const QString &path, const QStringList &lines)
{
    ensureInfoFolder(path);
    appendInfoLines(path, lines);
}

QString infoFilePath(const QString &name)
{
    return projectDir + QStringLiteral("Info/") + name;
}
