#pragma once
// A project shipped inside the installed data folder (the demo under
// /usr/share/serivox) cannot be written, and opening writes beside the
// project file (backup.txt, the page files' copies). Such a project is
// opened from the user's own copy of its folder, made once.

#include <QString>

// The project file to open for file: file itself unless it lies below
// readOnlyRoot; then the same file in userRoot + the folder's path below
// readOnlyRoot, the folder copied there first when the copy does not exist.
// An existing copy is kept as the user left it. The copy is made in a
// temporary folder beside it and renamed, so it is whole or not there.
// "" when the copy could not be made; *note says what was done ("" when
// nothing was).
QString projectCopyToOpen(const QString &file, const QString &readOnlyRoot, const QString &userRoot, QString *note);

// projectCopyToOpen for the installed data folder and the user's documents
// folder + "/Serivox"; the note, or a failure, goes to the log.
QString installedProjectCopy(const QString &file);
