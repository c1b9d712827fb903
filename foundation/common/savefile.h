#pragma once
// The one commit of every QSaveFile. Qt 5.15's QSaveFile::commit() reports
// success when the flush inside it fails (a full disk) and renames the short
// temporary file over the old one; this one flushes and syncs first and,
// when either fails, drops the temporary file, so the old file stays whole.

#include <QByteArray>
#include <QString>

class QImage;
class QSaveFile;

// True when the file stands under its name with every byte written to it.
// reason (may be null) gets the system's words for a failure ("No space left
// on device").
bool commitSaveFile(QSaveFile &file, QString *reason = nullptr);

enum class SaveOutcome { Saved, NotOpened, NotWritten };
// The length bytes of data as the whole new content of path.
SaveOutcome saveFileData(const QString &path, const char *data, qint64 length, QString *reason = nullptr);
inline bool saveFileBytes(const QString &path, const QByteArray &bytes, QString *reason = nullptr)
{
    return saveFileData(path, bytes.constData(), bytes.size(), reason) == SaveOutcome::Saved;
}

// A picture in format (quality as QImage::save takes it) as the whole new
// content of path.
bool saveImageFile(const QString &path, const QImage &image, const char *format, int quality = -1);
