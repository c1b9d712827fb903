#pragma once
// The writers of section files, the flash image and the project container.
// A fresh file is written through a temporary file and renamed over the old
// one, so a failed write (a full disk too) leaves the old file whole and is
// reported. reason (may be null) gets the system's words for a failure.

#include <QByteArray>
#include <QString>

enum FileWriteResult {
    FileWriteOk = 0,
    FileWriteOpenFailed = -2,
    FileWriteFailed = -3, // opened, but the write or the commit failed
};

int writeNewFile(const char *data, qint64 length, const QString &path, QString *reason = nullptr);
inline int writeNewFile(const QByteArray &data, const QString &path, QString *reason = nullptr)
{
    return writeNewFile(data.constData(), data.size(), path, reason);
}
// The line that names a failed write: "Fail to write " + path, then ": "
// and the reason when there is one.
QString writeFailureLine(const QString &path, const QString &reason);
// An append cannot keep the old end whole: a failed one may leave part of
// its bytes behind, and says so.
int appendToFile(const char *data, qint64 length, const QString &path, QString *reason = nullptr);
inline int appendToFile(const QByteArray &data, const QString &path, QString *reason = nullptr)
{
    return appendToFile(data.constData(), data.size(), path, reason);
}
// Copies the source onto the end of the destination in chunks of at most
// appendChunkSize bytes. An unreadable source leaves the destination as it was.
int appendFileToFile(const QString &sourcePath, const QString &destinationPath);
constexpr qint64 appendChunkSize = 32000000;
