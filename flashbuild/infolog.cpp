#include "flashbuild/infolog.h"

#include "foundation/foundationstate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool ensureInfoFolder(const QString &path)
{
    const QFileInfo info(path);
    QDir().mkdir(info.absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    file.close();
    return true;
}

bool appendInfoLine(const QString &path, const QString &line)
{
    return appendInfoLines(path, {line});
}

bool appendInfoLines(const QString &path, const QStringList &lines)
{
    if (lines.isEmpty()) return true;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    QByteArray bytes;
    for (const QString &line : lines) bytes += line.toUtf8() + "\r\n";
    return file.write(bytes) == bytes.size() && file.flush();
}

bool writeInfoLines(const QString &path, const QStringList &lines)
{
    return ensureInfoFolder(path) && appendInfoLines(path, lines);
}

QString infoFilePath(const QString &name)
{
    return projectDir + QStringLiteral("Info/") + name;
}
