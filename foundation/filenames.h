#pragma once
// File names read from projects, page files and images are bare names inside
// one folder of the project. Projects come from Windows, so a name is looked
// up without regard to case when no exact match exists.

#include <QString>

// True for a non-empty name without "/", "\", a drive or "..".
bool isBareFileName(const QString &name);
// folder + name when that file exists (exact case first, else the first
// case-insensitive match by sorted name); "" for a refused or missing name.
// folder ends with "/" or not, either works.
QString findFileInFolder(const QString &folder, const QString &name);
