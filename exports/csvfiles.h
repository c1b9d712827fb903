#pragma once
// The CSV list files of the exports: UTF-8 without a byte-order mark, every
// line ended by "\n" alone, cells joined by "," with no quoting. A text is
// written up to its first NUL character.

#include <QString>
#include <QStringList>

// Writes the file anew: the header text, then the texts (each ending in "\n"
// already) in order. The old file stays whole when that fails; false then,
// and failures (may be null) gets the write's failure line
// (writeFailureLine).
bool writeCsvFile(const QString &path, const QString &header, const QStringList &texts = {},
                  QStringList *failures = nullptr);
