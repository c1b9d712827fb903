#pragma once
// The project file (*.uiprj): one page-list entry per page,
// "PageNNNN:" background ";" name ";" colour ";".

#include <QString>
#include <QStringList>

struct FileDamage;

// Stores the entries in the project file, plain or as a container by the
// supplier-key rule of the page files. Nothing is written while no project
// file is named (logs "Open fail:") or no page is shown (currentPage < 0).
bool writePageList(const QString &projectFilePath, const QStringList &entries, int currentPage);

enum PageListReadResult {
    PageListRead = 0,       // entries read
    PageListIllegal = 1,    // a container that fails its check under supplierKey
    PageListUnreadable = 2, // a plain file that cannot be opened
    PageListEmpty = 3,      // no usable entry
};

// Reads the entries of a project file of either form under supplierKey.
// Plain lines whose page number is missing are warned about and left out.
// Logs as the opening of a project does ("crc_ok = ", ...). With damage,
// the entries read are checked as pageListDamage checks them (a cut last
// entry may be left out); nothing is shown for it here.
PageListReadResult readPageList(const QString &projectFilePath, QStringList *entries, FileDamage *damage = nullptr);
