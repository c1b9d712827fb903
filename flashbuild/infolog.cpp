#include "flashbuild/infolog.h"

#include "foundation/filewrite.h"
#include "foundation/foundationstate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

void makeInfoFolder(const QString &path)
{
    QDir().mkdir(QFileInfo(path).absolutePath());
}

QByteArray infoBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) bytes += line.toUtf8() + "\r\n";
    return bytes;
}

} // namespace

bool ensureInfoFolder(const QString &path)
{
    makeInfoFolder(path);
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
    const QByteArray bytes = infoBytes(lines);
    return file.write(bytes) == bytes.size() && file.flush();
}

bool writeInfoLines(const QString &path, const QStringList &lines)
{
    makeInfoFolder(path);
    // The table at once: one that cannot be written keeps the last build's.
    return writeNewFile(infoBytes(lines), path) == FileWriteOk;
}

QString infoFilePath(const QString &name)
{
    return projectDir + QStringLiteral("Info/") + name;
}
