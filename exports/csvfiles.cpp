#include "exports/csvfiles.h"

#include "foundation/filewrite.h"

namespace {

QByteArray csvBytes(const QString &text)
{
    const int nul = text.indexOf(QChar(0));
    return (nul < 0 ? text : text.left(nul)).toUtf8();
}

} // namespace

bool createCsvFile(const QString &path, const QString &header)
{
    return writeNewFile(csvBytes(header), path) == FileWriteOk;
}

int appendCsvLine(const QString &path, const QStringList &texts)
{
    QByteArray bytes;
    for (const QString &text : texts) bytes += csvBytes(text);
    return appendToFile(bytes, path);
}
