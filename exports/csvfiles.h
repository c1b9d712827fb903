#pragma once
// The CSV list files of the exports: UTF-8 without a byte-order mark, every
// line ended by "\n" alone, cells joined by "," with no quoting. A text is
// written up to its first NUL character.

#include <QString>
#include <QStringList>

// Creates the file anew holding only the header text; the old file stays
// whole when that fails. False when it cannot be written.
bool createCsvFile(const QString &path, const QString &header);
// Appends the texts (each ending in "\n" already) in order. Returns 0, or -2
// when the file cannot be opened (nothing written), -3 when a write failed.
int appendCsvLine(const QString &path, const QStringList &texts);
