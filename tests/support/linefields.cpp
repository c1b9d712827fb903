#include "linefields.h"

#include <QStringList>

QString lineWithFields(const QString &line, const QMap<int, QString> &fields)
{
    const int colon = line.indexOf(QLatin1Char(':'));
    QString body = line.mid(colon + 1);
    if (body.endsWith(QLatin1Char(';'))) body.chop(1);
    QStringList parts = body.split(QLatin1Char(','));
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        if (it.key() >= 1 && it.key() <= parts.size()) parts[it.key() - 1] = it.value();
    return line.left(colon + 1) + parts.join(QLatin1Char(',')) + QLatin1Char(';');
}
