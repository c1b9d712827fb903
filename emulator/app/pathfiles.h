#pragma once
// The emulator's one-line path files beside its executable, and the blue
// message box of its windows.
//
// - currentbin_path.ini: the image the editor's build hands over.
// - lastbin_path.ini: the folder of the image loaded last, ending in "/".
// A file is read whole, as UTF-8 when all of it decodes as UTF-8, else as
// GBK; every leading byte-order mark is skipped and only the first line
// counts. A missing or unreadable file reads as "".

#include <QString>

QString currentBinPathFile();
QString lastBinPathFile();

QString readCurrentBinPath();
QString readLastBinPath();
// Byte-order mark and the text in UTF-8, no line end; a failed write is silent.
void writeLastBinPath(const QString &text);
// The first line of a path file's bytes, decoded as above.
QString firstLineOfPathFile(const QByteArray &bytes);
// All the bytes of a path file; false when it cannot be opened. Every reader
// of a path file decides on these bytes, so that all of them read one path.
bool readPathFileBytes(const QString &file, QByteArray *bytes);

// Up to and including the last "/" (backslashes are no separators); "" when
// there is none or that prefix is longer than 1,024 characters.
QString folderOfPath(const QString &path);

// Modal, titled "Message", the text escaped and in blue, one Ok button.
void showBlueMessage(const QString &text);
