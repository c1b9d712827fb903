#pragma once
// Small file, line and geometry helpers shared across the editor. None keeps
// state or shows a message; failures come back as -1, 0 or an empty text.

#include <QByteArray>
#include <QString>
#include <QStringList>

// "label_3:0x1,0x2;" -> "label_3:"; a text without ":" gives "".
QString lineHeadWithColon(const QString &line);
// "button_12:1,2;" -> "button_12"; a text without ":" gives "".
QString lineHead(const QString &line);

// Size in bytes; 0 when there is no such file. Files of 2 GiB and more give
// INT_MAX, so a caller comparing against a limit never sees a wrapped size.
int fileSize(const QString &path);
// Copies the first min(n, size) bytes of the file into destination and
// returns the file's full size (not n); -1 when it cannot be opened, with
// destination untouched.
int readFileHead(char *destination, int n, const QString &path);
// destination becomes the whole file; returns its size, or -1 (destination
// untouched) when the file cannot be opened or read whole.
int readFileInto(QByteArray &destination, const QString &path);

bool dirExists(const QString &path);

// Deletes every *.bin and *.tmp file below folder (letter case ignored,
// subfolders included, links and hidden files left alone). Returns the
// number of listed files that could not be deleted (their paths appended to
// failedFiles when given).
int deleteBinAndTmpFiles(const QString &folder, QStringList *failedFiles = nullptr);
// Same walk for every file named baseName with any extension.
int deleteFilesByPattern(const QString &folder, const QString &baseName);
// The walk itself: lists first, deletes afterwards.
int deleteMatchingFiles(const QString &folder, const QStringList &patterns, QStringList *failedFiles = nullptr);

// True when rectangle 2 does not lie wholly inside rectangle 1 (edges count as
// inside). A rectangle of size 0 x 0, or with a negative size, is never inside.
bool notInsideRect(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2);

// n rounded up to a multiple of flashBlockKB KiB (128 KiB while flashBlockKB
// is not set). A result beyond INT_MAX saturates at INT_MAX.
int roundUpToFlashBlock(int n);
