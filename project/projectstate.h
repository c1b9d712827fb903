#pragma once
// Process-wide state of the project model.

#include <QString>
#include <QStringList>
#include <cstdint>

// Key of the open project; decides plain or container form of its files.
extern uint32_t supplierKey;
// Page-list entries of the open project, one per page in page order.
extern QStringList pageList;
// Directory of the open project, absolute, ending in "/".
extern QString projectDir;
// Number of the page on the canvas; -1 while no project is open.
extern int currentPageIndex;
// 128 or 256 once a project's settings are read; 0 before.
extern int flashBlockKB;
// Number of text languages of the project (1 before any project is open).
extern int languageCount;
