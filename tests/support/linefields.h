#pragma once
// Widget lines as the tests vary them: a line with some of its fields replaced.

#include <QMap>
#include <QString>

// line ("head:f1,f2,...;", a ";" inside it ending a field too) with the
// fields numbered (1-based, in line order) in fields replaced by their texts;
// the separators stay.
QString lineWithFields(const QString &line, const QMap<int, QString> &fields);
