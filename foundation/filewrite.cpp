/*
 * Turns saves and appends into FileWriteResult codes. writeNewFile leaves the work to saveFileData
 * and translates its outcome, while the append functions open the destination themselves. Appends
 * flush before they report success, so an error held back by buffering still shows.
 */
#include "foundation/filewrite.h"

#include "foundation/common/savefile.h"

#include <QFile>

int writeNewFile(const char *data, qint64 length, const QString &path, QString *reason)
{
    switch (saveFileData(path, data, length, reason)) {
    case SaveOutcome::Saved: return FileWriteOk;
    case SaveOutcome::NotOpened: return FileWriteOpenFailed;
    case SaveOutcome::NotWritten: break;
    }
    return FileWriteFailed;
}

QString writeFailureLine(const QString &path, const QString &reason)
{
    return QStringLiteral("Fail to write ") + path + (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason);
}

int appendToFile(const char *data, qint64 length, const QString &path, QString *reason)
{
    QFile file(path);
    const auto failed = [&](int result) {
        if (reason) *reason = file.errorString();
        return result;
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return failed(FileWriteOpenFailed);
    // A length of 0 skips the write, but the open above has already created a missing file.
    if ((length > 0 && file.write(data, length) != length) || !file.flush()) return failed(FileWriteFailed);
    return FileWriteOk;
}

int appendFileToFile(const QString &sourcePath, const QString &destinationPath)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) return FileWriteOpenFailed;
    if (source.size() == 0) return FileWriteOk; // nothing to append: leave a missing destination missing
    QFile destination(destinationPath);
    if (!destination.open(QIODevice::WriteOnly | QIODevice::Append)) return FileWriteOpenFailed;
    QByteArray buffer;
    // Fixed before copying, so the loop ends even if the source grows; one that shrinks gives a
    // short read and fails. 70000000 bytes go as 32000000, 32000000 and 6000000.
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
