#pragma once
// Widget lines as the tests vary them: a line with some of its fields replaced.

#include <QMap>
#include <QString>

// line ("head:f1,f2,...;") with the fields numbered (1-based, in line order)
// in fields replaced by their texts.
QString lineWithFields(const QString &line, const QMap<int, QString> &fields);
