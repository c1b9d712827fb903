#pragma once
// Page-line editing over pageLines and the kind registry. A widget's line is
// the first line that begins with its name followed by ":" (the key), so
// label_1 never finds the line of label_10.

#include "project/widgetline.h" // widgetLineIndex, putWidgetLine
#include "widgets/kinds.h"      // isWidgetOrPageName

#include <QString>
#include <QStringList>

class QAbstractItemModel;

// The line of the editing record of the name's kind (the slot in the name
// plays no part); empty for an empty name or a name of no kind.
QString widgetLineByName(const QString &name);
// Writes the editing record of the name's kind into lines (replace or
// append); a name of no kind changes nothing. Does not mark the page modified.
void commitWidgetLine(const QString &name, QStringList &lines);
// Replaces the widget's line in pageLines; never appends.
void replaceWidgetLine(const QString &name, const QString &line);
// Removes the first line of pageLines that begins with the given complete line.
void removeWidgetLine(const QString &line);
// True when the editing record of the name's kind is locked (state 2); false
// for "label_Show", the empty name, a page line and a name of no kind, and
// always in the older edition, which has no locking.
bool isWidgetLocked(const QString &name);

// Reorders pageLines as column 0 of the widget list shows them and sets
// pageModified. Lines that belong to no row are kept after the others and
// logged, so a widget list out of step never deletes widgets; each line is
// taken once, even when two rows carry the same name.
// The main window's slot UpdatePageWdgList_from_TableView calls it.
void reorderPageLines(const QAbstractItemModel &widgetList);
