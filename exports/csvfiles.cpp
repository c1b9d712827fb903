/*
 * Joins a header and ready-made lines into one byte array and hands that to a single file write.
 */
#include "exports/csvfiles.h"

#include "foundation/filewrite.h"

namespace {

QByteArray csvBytes(const QString &text)
{
    // The cut works per text: one reading "a", NUL, "b" gives "a", and the texts after it still
    // follow.
    const int nul = text.indexOf(QChar(0));
    return (nul < 0 ? text : text.left(nul)).toUtf8();
}

} // namespace

bool writeCsvFile(const QString &path, const QString &header, const QStringList &texts, QStringList *failures)
{
    QByteArray bytes = csvBytes(header);
    for (const QString &text : texts) bytes += csvBytes(text);
    QString reason;
    if (writeNewFile(bytes, path, &reason) == FileWriteOk) return true;
    if (failures) *failures << writeFailureLine(path, reason);
    return false;
}
