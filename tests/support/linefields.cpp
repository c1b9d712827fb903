/*
 * Splits the text after the first colon into fields and their separators, swaps in the
 * replacements and joins it again. Without a colon, the fields start at the beginning of the line.
 */
#include "linefields.h"

#include <QStringList>

QString lineWithFields(const QString &line, const QMap<int, QString> &fields)
{
    const int colon = line.indexOf(QLatin1Char(':'));
    // The fields and the separator after each ("," or ";", as the line has it).
    QStringList parts;
    QString separators;
    QString part;
    for (const QChar c : line.mid(colon + 1)) {
        if (c == QLatin1Char(',') || c == QLatin1Char(';')) {
            parts << part;
            separators += c;
            part.clear();
        } else {
            part += c;
        }
    }
    // Keeps one separator per field; an unterminated last field gains a ";", so "head:a,b" comes
    // back as "head:a,b;".
    if (!part.isEmpty() || separators.isEmpty()) {
        parts << part;
        separators += QLatin1Char(';');
    }
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        if (it.key() >= 1 && it.key() <= parts.size()) parts[it.key() - 1] = it.value();
    QString out = line.left(colon + 1);
    for (int i = 0; i < parts.size(); ++i) out += parts.at(i) + separators.at(i);
    return out;
}
