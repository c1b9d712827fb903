#pragma once
// The build's listings in the project's Info folder: one line per table
// entry, UTF-8 without byte-order mark, CR LF after every line. Nothing reads
// them back and the build does not depend on them: a listing that could not
// be written is false for whoever asks, and changes nothing of the build.

#include <QString>
#include <QStringList>

// A table's listing: the Info folder of its path made when missing (one
// level), then the file anew with every line, through a save file (a listing
// that cannot be written keeps the one before).
bool writeInfoLines(const QString &path, const QStringList &lines);
// projectDir + "Info/" + name.
QString infoFilePath(const QString &name);
