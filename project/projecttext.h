#pragma once
// Reading and writing the project's plain text files. Projects come from
// Windows tools that wrote GBK as often as UTF-8, with CR LF or LF line ends.

#include <QByteArray>
#include <QString>
#include <QStringList>

// Which codec a file's bytes call for: "GBK" when they are not valid UTF-8,
// else "UTF-8". A leading byte-order mark does not count.
QString projectTextCodecName(const QByteArray &bytes);
// The bytes decoded with that codec, a leading byte-order mark skipped.
QString decodeProjectText(const QByteArray &bytes, QString *codecName = nullptr);
// The text's lines without their line ends (LF or CR LF). A last line end does
// not start another line; an empty text has no line.
QStringList splitProjectTextLines(const QString &text);
// Reads the whole file; false when it cannot be opened.
bool readProjectFileBytes(const QString &fileName, QByteArray *bytes);

// Writes text as UTF-8 (a byte-order mark first when withBom) in text mode
// through a save file, so a failed write keeps the old file whole. Returns a
// FileWriteResult; reason (may be null) says why a write failed.
int writeProjectTextFile(const QString &fileName, const QString &text, bool withBom, QString *reason = nullptr);
// The bytes writeProjectTextFile writes.
QByteArray projectTextBytes(const QString &text, bool withBom);

// The lines of a file read as raw lines in text mode, each cut at its first
// zero byte, decoded as UTF-8 and whitespace-simplified. False when the file
// cannot be opened.
bool readSimplifiedLines(const QString &fileName, QStringList *lines);
