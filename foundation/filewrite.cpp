#include "foundation/filewrite.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

int writeNewFile(const char *data, qint64 length, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return FileWriteOpenFailed;
    if (length > 0 && file.write(data, length) != length) {
        file.cancelWriting();
        return FileWriteFailed;
    }
    return file.commit() ? FileWriteOk : FileWriteFailed;
}

int appendToFile(const char *data, qint64 length, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return FileWriteOpenFailed;
    if (length > 0 && file.write(data, length) != length) return FileWriteFailed;
    return file.flush() ? FileWriteOk : FileWriteFailed;
}

int appendFileToFile(const QString &sourcePath, const QString &destinationPath)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) return FileWriteOpenFailed;
    if (source.size() == 0) return FileWriteOk; // nothing to append: leave a missing destination missing
    QFile destination(destinationPath);
    if (!destination.open(QIODevice::WriteOnly | QIODevice::Append)) return FileWriteOpenFailed;
    QByteArray buffer;
    qint64 remaining = source.size();
    while (remaining > 0) {
        const qint64 chunk = qMin(remaining, appendChunkSize);
        buffer = source.read(chunk);
        if (buffer.size() != chunk) return FileWriteFailed;
        if (destination.write(buffer) != chunk) return FileWriteFailed;
        remaining -= chunk;
    }
    return destination.flush() ? FileWriteOk : FileWriteFailed;
}
