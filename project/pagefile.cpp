/*
 * Reads and writes page files in either of two forms, plain text or a keyed container, and keeps
 * what it read or wrote in a cache that belongs to one thread. The cache holds entries only while
 * a PageFileScope is alive there. Readers ask it before the disk; the writer drops a file's entry
 * first and stores the new bytes once the file holds them. Container checks tell the forms apart
 * on reading, while the project's key decides the form on writing. Plain lines are also joined
 * into whole entries before callers get them.
 */
#include "project/pagefile.h"

#include "foundation/common/hextext.h"
#include "foundation/common/supplierkey.h"
#include "foundation/filewrite.h"
#include "foundation/log.h"
#include "foundation/messagebox.h"
#include "project/container.h"
#include "project/damagedfiles.h"
#include "project/projectstate.h"
#include "project/projecttext.h"
#include "widgets/kinds.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QHash>
#include <QVector>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}

// A count rather than a flag, so that nested holds work: boxes come back when the last one ends.
int failedWriteBoxHolds = 0;

void reportFailedWrite()
{
    // A held failure skips the debug line too; the caller learns of it from the false return
    // alone.
    if (failedWriteBoxHolds > 0) return;
    showBlueMessage(tr("Fail to open this file"), tr("Message"));
    qDebug() << "Fail to open this file";
}

// The page files of the scope that lives on this thread: their bytes, and
// the lines readProjectTextFile gave of them.
struct KeptPage {
    QByteArray bytes;
    bool hasLines = false;
    QStringList lines;
    QVector<QPair<QString, LogTone>> logged; // what the lines' read logged
};
struct KeptPages {
    int depth = 0;
    QHash<QString, KeptPage> pages;
    int reads = 0;
};
thread_local KeptPages keptPages;

// Call this after the file's bytes are kept. The lookup creates a missing entry with empty bytes,
// and readPageFileBytes would then hand those out as the file's content.
void keepLines(const QString &fileName, const QStringList &lines, const QVector<QPair<QString, LogTone>> &logged = {})
{
    if (keptPages.depth == 0) return;
    KeptPage &page = keptPages.pages[fileName];
    page.hasLines = true;
    page.lines = lines;
    page.logged = logged;
}

// The lines every reader takes of a plain page file's bytes, as the canvas
// shows them.
QStringList plainPageLines(const QByteArray &bytes)
{
    QStringList entries = gatherPageEntries(splitProjectTextLines(decodeProjectText(bytes)));
    dropCutWidgetLine(&entries);
    return entries;
}

} // namespace

PageFileScope::PageFileScope()
{
    ++keptPages.depth;
}

PageFileScope::~PageFileScope()
{
    // Scopes nest: an inner one leaves the kept pages to the outer one, and the last to end clears
    // them.
    if (--keptPages.depth == 0) keptPages.pages.clear();
}

int pageFileReads()
{
    return keptPages.reads;
}

bool keptPageLines(const QString &fileName, QStringList *lines)
{
    const auto found = keptPages.pages.constFind(fileName);
    // An entry may hold bytes without lines, as after a container write, so finding the file is
    // not enough.
    if (found == keptPages.pages.constEnd() || !found->hasLines) return false;
    *lines = found->lines;
    return true;
}

bool readPageFileBytes(const QString &fileName, QByteArray *bytes)
{
    const auto found = keptPages.pages.constFind(fileName);
    if (found != keptPages.pages.constEnd()) {
        *bytes = found->bytes;
        return true;
    }
    // Counted before the attempt, so failed reads count as well.
    ++keptPages.reads;
    if (!readProjectFileBytes(fileName, bytes)) return false;
    if (keptPages.depth > 0) keptPages.pages[fileName].bytes = *bytes;
    return true;
}

FailedWriteBoxHold::FailedWriteBoxHold()
{
    ++failedWriteBoxHolds;
}

FailedWriteBoxHold::~FailedWriteBoxHold()
{
    --failedWriteBoxHolds;
}

QString pageFilePath(const QString &projectDir, int pageNumber)
{
    return projectDir + QStringLiteral("Plugin/Page") + toZeroPaddedDecimal(pageNumber, 4) + QStringLiteral(".cfg");
}

bool projectUsesContainer()
{
    return supplierKey != effectiveDefaultSupplierKey();
}

bool writeKeyedProjectLines(const QString &fileName, const QStringList &lines, SameBytes same)
{
    QString text;
    for (const QString &line : lines) text += line + QLatin1Char('\n');
    const bool container = projectUsesContainer();
    uint32_t crc = 0;
    const QByteArray bytes = container ? buildProjectContainer(text, supplierKey, &crc) : projectTextBytes(text, true);
    QByteArray old;
    // With Keep the comparison reads the disk itself, not the scope's copy, which may be older
    // than the file. With Rewrite the old file is not read at all.
    const bool kept = same == SameBytes::Keep && readProjectFileBytes(fileName, &old) && old == bytes;
    // Dropped before the write, so that after a failure the next read goes to the disk instead of
    // finding a stale copy. It also discards the lines and log lines of the old content.
    keptPages.pages.remove(fileName);
    if (!kept && (fileName.isEmpty() || writeNewFile(bytes, fileName) != FileWriteOk)) {
        reportFailedWrite();
        return false;
    }
    // The bytes it holds now; of the plain form also the lines a read gives.
    // With no scope alive nothing is kept, so nothing is decoded.
    if (keptPages.depth > 0) {
        keptPages.pages[fileName].bytes = bytes;
        // The given lines are not kept as they stand: a read joins entries and drops a cut widget
        // line, and the kept copy must match that. A container's lines wait for the next read,
        // which also records what it logs.
        if (!container) keepLines(fileName, plainPageLines(bytes));
    }
    // The file holds the container of that checksum, written now or before.
    if (container) appendLog(QStringLiteral("Save crc: ") + toHexText(crc, 8));
    return true;
}

bool keyedLinesWouldChange(const QString &fileName, const QStringList &lines)
{
    QByteArray bytes;
    if (!readProjectFileBytes(fileName, &bytes)) return true;
    // The form counts as well as the content: a good container in a project that now writes plain
    // text would change, and so would a plain file in a project that writes containers.
    switch (checkProjectContainerBytes(supplierKey, bytes)) {
    case ContainerBad: return true;
    case ContainerGood: return !projectUsesContainer() || readProjectContainerBytes(bytes, false) != lines;
    default: break;
    }
    if (projectUsesContainer()) return true;
    // Compares physical lines, not joined entries, so a widget line broken over two lines counts
    // as a change even if its joined text is the same.
    return splitProjectTextLines(decodeProjectText(bytes)) != lines;
}

bool writePageFile(const QString &fileName, const QStringList &lines, SameBytes same)
{
    if (projectUsesContainer()) appendLog(fileName);
    return writeKeyedProjectLines(fileName, lines, same);
}

QStringList readProjectTextFile(const QString &fileName)
{
    const auto found = keptPages.pages.constFind(fileName);
    if (found != keptPages.pages.constEnd() && found->hasLines) {
        for (const auto &line : found->logged) appendLog(line.first, line.second);
        return found->lines;
    }
    QByteArray bytes;
    const bool read = readPageFileBytes(fileName, &bytes);
    // A file that could not be read is passed on as plain, which leads it to the missing and
    // unreadable cases below.
    switch (read ? checkProjectContainerBytes(supplierKey, bytes) : ContainerPlain) {
    // Every reader of the project meets it: one box, then log lines.
    case ContainerBad: reportDamagedFile(fileName, failedContainerDamage(), {}, false); return {};
    case ContainerGood: {
        // Only a scope replays the read's log lines later.
        if (keptPages.depth == 0) return readProjectContainerBytes(bytes);
        LogHold held;
        const QStringList lines = readProjectContainerBytes(bytes);
        // The log lines are taken out and appended after the release, so this first read logs them
        // as well as keeping them for later calls.
        const QVector<QPair<QString, LogTone>> logged = held.take();
        held.release();
        for (const auto &line : logged) appendLog(line.first, line.second);
        keepLines(fileName, lines, logged);
        return lines;
    }
    default: break;
    }
    // A page whose file was never written is an empty page, not a failure.
    if (!fileName.isEmpty() && !QFileInfo::exists(fileName)) return {};
    // Comes after the missing-file test, so it concerns a file that exists but does not read, or
    // an empty name, which that test lets through.
    if (!read) {
        appendLog(QStringLiteral("Can't open this file: ") + fileName);
        return {};
    }
    const QStringList entries = plainPageLines(bytes);
    keepLines(fileName, entries);
    return entries;
}

// Collects an entry in pending and adds it to the result only when the next entry starts. A named
// line ending in "," followed by "2;" gives one entry ending in ",2;"; a nameless "3" after that
// starts an entry of its own.
QStringList gatherPageEntries(const QStringList &physical)
{
    QStringList result;
    QString pending;
    for (int i = 0; i < physical.size(); ++i) {
        const QString &line = physical.at(i);
        // A nameless line after a complete entry is no rest of it: gluing it
        // on would change that entry's last field (its lock state).
        const bool startsEntry =
            isWidgetOrPageName(line) || (i > 0 && !line.isEmpty() && pending.endsWith(QLatin1Char(';')));
        if (startsEntry) {
            if (i > 0) result << pending;
            pending = line;
        } else if (i > 0) {
            pending += line;
        }
    }
    // The last entry has no successor to push it out, so it is added here. For no lines, or a
    // single nameless one, pending is empty and the result must stay empty too.
    const bool nothingNamed = physical.isEmpty() || (physical.size() == 1 && !isWidgetOrPageName(physical.first()));
    if (!nothingNamed) result << pending;
    return result;
}

bool pageLinesMaySave(int pageNumber, const QStringList &lines)
{
    // Both conditions are needed: an empty list for another page may be saved, and so may the
    // unread page once it has lines.
    return !(pageNumber == unreadPageNumber && lines.isEmpty());
}

bool pageLinesMaySaveLogged(int pageNumber, const QStringList &lines)
{
    if (pageLinesMaySave(pageNumber, lines)) return true;
    appendLog(QStringLiteral("Page") + toZeroPaddedDecimal(pageNumber, 4)
              + QStringLiteral(".cfg could not be read: its design is not saved"));
    return false;
}

// Only the file's side is simplified, so a given line with doubled spaces does not match. A failed
// read returns false like a difference, and its box appears even under a FailedWriteBoxHold.
bool pageFileEqualsLines(const QString &fileName, const QStringList &lines)
{
    QStringList fileLines;
    if (!readSimplifiedLines(fileName, &fileLines)) {
        showBlueMessage(tr("Fail to open this file"), tr("Message"));
        return false;
    }
    return fileLines == lines;
}
