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
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    file.write(line.toUtf8() + "\r\n");
    file.flush();
}

QString infoFilePath(const QString &name)
{
    return projectDir + QStringLiteral("Info/") + name;
}
