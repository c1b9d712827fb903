#pragma once
// The project check's findings as functions of what it reads: the naming
// rule of the resource folders and its report text over a folder's listing,
// and the widgets of a page that lie outside it. The main window's check
// (flashbuild/mainwindow_projectcheck.cpp) lists the folders, reads the
// pages and writes the report.

#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

// The six resource folders the check walks, in its order.
struct ResourceFolderRule {
    const char *folder; // below the project folder
    int idLength;       // leading characters that form a file's id
    QStringList patterns;
    const char *label; // "Icon Folder"
};
constexpr int resourceFolderCount = 6;
const ResourceFolderRule &resourceFolderRule(int index);

// The files of a resource folder the check examines: the plain files
// directly inside it that match its patterns (case ignored), sorted by name
// case-blind. A missing folder gives none.
QStringList listResourceFolder(const QString &folderPath, int index);

// The naming rule: right after the id stands "_" and the id is a whole
// number (toInt: blanks and a sign allowed), or "." and the name holds no
// second "." (the id is not tested then). A name of idLength characters or
// fewer is incorrect.
bool isCorrectResourceName(const QString &name, int idLength);

// The misnamed files of a listing, in its order.
QStringList misnamedFiles(const QStringList &listing, int idLength);

// Each file whose id (its first idLength characters, compared
// case-sensitively) an earlier file of the listing already has; the first
// file of an id is never one.
struct RepeatedId {
    QString id;
    QString file;
};
QVector<RepeatedId> repeatedFileIds(const QStringList &listing, int idLength);

// The report's pieces: a folder's heading ("Icon Folder:\n"), the entry of a
// misnamed file and of a repeated one ("\"" path "/" name "\"" ...).
QString resourceFolderHeading(int index);
QString misnamedEntry(const QString &folderPath, const QString &file);
QString repeatedEntry(const QString &folderPath, const QString &file);

// The page as the check takes it from the settings: width and height as
// typed (a text that is no number is 0), exchanged at rotation index 1 and 3.
QSize checkedPageSize(const QString &xSize, const QString &ySize, int rotationIndex);

// The report lines of a page's widgets outside it: each widget line whose
// landed kind's head, as its reader makes it, is not inside (0, 0) + page,
// as "Page" page ",widget_Name:" name ", X:" x " Y:" y "\n". Video widgets,
// lines of no landed kind and the page line give none.
QString outOfPageLines(int page, const QStringList &lines, const QSize &pageSize);
