#include "foundation/common/savefile.h"

#include <QImage>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

bool dropped(QSaveFile &file, QString *reason, const QString &why)
{
    if (reason) *reason = why;
    file.cancelWriting();
    return false;
}

} // namespace

bool commitSaveFile(QSaveFile &file, QString *reason)
{
    if (!file.isOpen()) return dropped(file, reason, file.errorString());
    // An earlier write that failed, or the bytes still waiting in the buffer.
    if (file.error() != QFileDevice::NoError || !file.flush()) return dropped(file, reason, file.errorString());
#ifdef Q_OS_UNIX
    // A disk that takes the bytes only on their way down says so here; the
    // commit's own sync keeps its result to itself.
    if (::fsync(file.handle()) != 0) return dropped(file, reason, QString::fromLocal8Bit(std::strerror(errno)));
#endif
    if (file.commit()) return true;
    if (reason) *reason = file.errorString();
    return false;
}

SaveOutcome saveFileData(const QString &path, const char *data, qint64 length, QString *reason)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (reason) *reason = file.errorString();
        return SaveOutcome::NotOpened;
    }
    if (length > 0 && file.write(data, length) != length) {
        dropped(file, reason, file.errorString());
        return SaveOutcome::NotWritten;
    }
    return commitSaveFile(file, reason) ? SaveOutcome::Saved : SaveOutcome::NotWritten;
}

bool saveImageFile(const QString &path, const QImage &image, const char *format, int quality)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && image.save(&file, format, quality) && commitSaveFile(file);
}
