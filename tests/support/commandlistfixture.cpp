/*
 * Builds command.list text as plain joins, from fields to line to file bytes, with no quoting or
 * escaping of separators.
 */
#include "commandlistfixture.h"

QStringList sampleCommandFields()
{
    return {"0xA5", "0x01", "0x03", "0x0000", "0x000A", "0x0100", "0x03E8", "0x00", "0x00", "0x0000", "0x00"};
}

QString commandListLine(const QStringList &fields, const QString &select, const QString &description)
{
    // A semicolon within the description passes through unchanged.
    return fields.join(QLatin1Char(',')) + ';' + select + ';' + description;
}

QByteArray commandListBytes(const QStringList &lines, const QByteArray &lineEnd)
{
    QByteArray bytes;
    for (const QString &line : lines) bytes += line.toUtf8() + lineEnd;
    return bytes;
}
