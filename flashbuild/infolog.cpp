#include "flashbuild/infolog.h"

#include "foundation/filewrite.h"
#include "foundation/foundationstate.h"

#include <QDir>
#include <QFileInfo>

namespace {

QByteArray infoBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) bytes += line.toUtf8() + "\r\n";
    return bytes;
}

} // namespace

bool writeInfoLines(const QString &path, const QStringList &lines)
{
    QDir().mkdir(QFileInfo(path).absolutePath());
    // The table at once: one that cannot be written keeps the last build's.
    return writeNewFile(infoBytes(lines), path) == FileWriteOk;
}

QString infoFilePath(const QString &name)
{
    return projectDir + QStringLiteral("Info/") + name;
}
