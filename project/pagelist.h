#pragma once
// Page list entries: "Page" and four digits, ":", then background (picture,
// or colour text without a picture), user name and colour, each ended by ";".
// The entry is the only source of a page's number, picture, colour and name.

#include "foundation/pictures.h"
#include "project/pagerecord.h"

#include <QString>

// Number, picture, colour and name of the entry into currentPageRecord.
void applyPageListEntry(const QString &entry);
// The same four fields into a fresh record.
PageRecord parsePageListEntry(const QString &entry);
// An entry's four fields as a record of their own, read exactly as
// parsePageListEntry reads them.
struct PageListEntryRecord {
    int pageNumber = -1; // -1 when the entry's prefix has no digit
    QString pictureName; // empty for a colour background
    QString colorText;
    QString pageName;
};
PageListEntryRecord splitPageListEntry(const QString &entry);

// The entry of a page built from a record.
QString buildPageListEntry(int pageNumber, const PageRecord &record);
// The page's name after its colour changed from oldColour to newColour: a
// name that still is the one a colour page gets by itself (the colour, or a
// four-digit page number, "_" and the colour, as a new page is named) follows
// the colour in the same form. Null for a name of the designer's own.
QString pageNameFollowingColour(const QString &name, const QString &oldColour, const QString &newColour);
// Rebuilds the entry of that page from currentPageRecord in pageList (memory
// only; the first entry of an empty list). Nothing for a page below 0.
void updatePageListEntry(int pageNumber);

// One text per entry of pageList: its picture name, or its colour text for a
// colour background.
QStringList listPageBackgrounds();
// Size of a page's background picture; the design size for a colour page or
// an index outside the page list; (0, 0) for a picture that cannot be read.
Size16 pageBackgroundSize(int pageIndex);
