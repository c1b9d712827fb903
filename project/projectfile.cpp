/*
 * Stores and loads the page list of a project file. Reading branches on the container check under
 * the global supplierKey: a bad container ends with a message, a good one delivers its entries
 * directly, and any other result has the file read as plain text and filtered line by line.
 */
#include "project/projectfile.h"

#include "foundation/log.h"
#include "foundation/messagebox.h"
#include "project/container.h"
#include "project/damagedfiles.h"
#include "project/pagefile.h"
#include "project/pagelist.h"
#include "project/projectstate.h"
#include "project/projecttext.h"

#include <QCoreApplication>

namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}
} // namespace

bool writePageList(const QString &projectFilePath, const QStringList &entries, int currentPage)
{
    if (projectFilePath.isEmpty()) {
        appendLog(QStringLiteral("Open fail:") + projectFilePath);
        return false;
    }
    // currentPage only decides whether to write and is not stored. This refusal leaves no log
    // line, unlike the one above.
    if (currentPage < 0) return false;
    return writeKeyedProjectLines(projectFilePath, entries);
}

// entries must not be null. It is cleared first, so after a failure the caller holds an empty list
// and not the previous project's pages.
PageListReadResult readPageList(const QString &projectFilePath, QStringList *entries, FileDamage *damage)
{
    entries->clear();
    if (damage) *damage = FileDamage();
    const int check = checkProjectContainer(supplierKey, projectFilePath);
    appendLog(QStringLiteral("crc_ok = ") + QString::number(check));
    if (check == ContainerBad) {
        showBlueMessage(tr("This is illegal uiprj"), tr("Warning"));
        return PageListIllegal;
    }
    if (check == ContainerGood) {
        *entries = readProjectContainer(projectFilePath);
        appendLog(QStringLiteral("Page_Info_list = ") + QString::number(entries->size()));
        // Comes before the test for emptiness because it may drop a cut last entry: a list of one
        // can become empty here and is then reported as PageListEmpty.
        if (damage) *damage = pageListDamage(entries);
        return entries->isEmpty() ? PageListEmpty : PageListRead;
    }
    QByteArray bytes;
    if (!readProjectFileBytes(projectFilePath, &bytes)) {
        appendLog(QStringLiteral("Can't open this file: ") + projectFilePath);
        return PageListUnreadable;
    }
    const QStringList lines = splitProjectTextLines(decodeProjectText(bytes));
    bool warned = false;
    for (const QString &line : lines) {
        appendLog(line);
        // The entry is parsed only to test its number. Page 0 is valid, and the line is appended
        // as it was read, not rebuilt from the record.
        const int number = parsePageListEntry(line).pageEntryNumber;
        if (number < 0) {
            const QString message = tr("Error page ID ") + QString::number(number) + tr("from :") + line;
            // One box per open: a damaged or foreign file would otherwise put
            // up a box for every line; the rest go to the log.
            if (warned) appendLog(message);
            else showBlueMessage(message, tr("Warning"));
            warned = true;
            continue;
        }
        entries->append(line);
    }
    // Without damage the check is skipped altogether, so a cut last entry with a readable number
    // stays in the list.
    if (damage) *damage = pageListDamage(entries);
    if (entries->isEmpty()) {
        appendLog(QStringLiteral("This is a null uiprj"));
        return PageListEmpty;
    }
    return PageListRead;
}
