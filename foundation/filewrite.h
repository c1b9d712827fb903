#pragma once
// The writers of section files, the flash image and the project container.
// A fresh file is written through a temporary file and renamed over the old
// one, so a failed write leaves the old file whole.

#include <QByteArray>
#include <QString>

enum FileWriteResult {
    FileWriteOk = 0,
    FileWriteOpenFailed = -2,
    FileWriteFailed = -3, // opened, but the write or the commit failed
};

int writeNewFile(const char *data, qint64 length, const QString &path);
inline int writeNewFile(const QByteArray &data, const QString &path)
{
    return writeNewFile(data.constData(), data.size(), path);
}
int appendToFile(const char *data, qint64 length, const QString &path);
inline int appendToFile(const QByteArray &data, const QString &path)
{
    return appendToFile(data.constData(), data.size(), path);
}
// Copies the source onto the end of the destination in chunks of at most
// appendChunkSize bytes. An unreadable source leaves the destination as it was.
int appendFileToFile(const QString &sourcePath, const QString &destinationPath);
constexpr qint64 appendChunkSize = 32000000;
