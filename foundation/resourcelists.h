#pragma once
// Listings of a project's resource folders. Files are named relative to the
// listed folder ("sub/name.png" for a file in a subfolder); every listing is
// sorted depth-first, each folder's entries by name without regard to case,
// so the order is the same on every file system. Folders and symbolic links
// are never listed. A missing folder gives an empty list.

#include <QHash>
#include <QString>
#include <QStringList>

// Files below folder (absolute, "/" appended when missing) whose names match
// one of the wildcard patterns, without regard to case.
QStringList listMatchingFiles(const QString &folder, const QStringList &patterns, bool subfolders);

QStringList listJpgBmpFiles(const QString &folder); // page-picture chooser
QStringList listImageFiles(const QString &folder);  // top level only, PNG too
QStringList listGifFiles(const QString &folder);
QStringList listImgBinFiles(const QString &folder); // names holding "img" after their first character
QStringList listWavBinFiles(const QString &folder); // names holding "Wav" after their first character

// The file of each picture number among names: the first name whose leading
// digits (four, or five for numbers from 10000 on, followed by no further
// digit) give that number, as the build's icon table takes it.
QHash<int, QString> firstFileOfNumbers(const QStringList &names);
