#pragma once
// The build's listings in the project's Info folder: one line per table
// entry, UTF-8 without byte-order mark, CR LF after every line. Nothing reads
// them back; failures are silent and change nothing of the build.

#include <QString>

// The Info folder of the listing's path made when missing (one level), then
// the file left empty.
void ensureInfoFolder(const QString &path);
// The line and CR LF appended to the file.
void appendInfoLine(const QString &path, const QString &line);
// Every line and its CR LF appended, the file opened once.
#include <QStringList>
void appendInfoLines(const QString &path, const QStringList &lines);
// A table's listing: ensureInfoFolder, then appendInfoLines.
void writeInfoLines(const QString &path, const QStringList &lines);
// projectDir + "Info/" + name.
QString infoFilePath(const QString &name);
