#pragma once
// The project file (*.uiprj): one page-list entry per page,
// "PageNNNN:" background ";" name ";" colour ";".

#include <QString>
#include <QStringList>

// Stores the entries in the project file, plain or as a container by the
// supplier-key rule of the page files. Nothing is written while no project
// file is named (logs "Open fail:") or no page is shown (currentPage < 0).
// The main window calls it with projectFilePath, pageList and currentPageIndex.
bool writePageList(const QString &projectFilePath, const QStringList &entries, int currentPage);
