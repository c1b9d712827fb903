#pragma once
// Page files (Plugin/PageNNNN.cfg, their snapshots and backup copies): a page
// record line, then one widget line per widget. Plain UTF-8 while the project
// keeps the default supplier key, the protected container otherwise.

#include <QString>
#include <QStringList>

// projectDir + "Plugin/Page" + four-digit number + ".cfg".
QString pageFilePath(const QString &projectDir, int pageNumber);

// True when files of the open project are written in the container form
// (supplierKey differs from the default key in force).
bool projectUsesContainer();

// What a writer does with a file that already holds exactly the bytes it
// would write: write them again, or leave the file (and its time) alone.
enum class SameBytes { Rewrite, Keep };

// Writes the lines, each followed by a line end, in the form the supplier key
// calls for (a container logs "Save crc: " and its checksum); a failed write
// shows "Message" / "Fail to open this file" and keeps the old file whole.
bool writeKeyedProjectLines(const QString &fileName, const QStringList &lines, SameBytes same = SameBytes::Rewrite);

// True when writeKeyedProjectLines(fileName, lines) would change what the
// file holds: it is missing, does not read (a container that fails its check
// included) or holds other lines. Nothing is shown or logged.
bool keyedLinesWouldChange(const QString &fileName, const QStringList &lines);

// While one is alive, a failed write of writeKeyedProjectLines shows no box
// (the auto-save's retries of a write that failed already, every five seconds).
class FailedWriteBoxHold {
public:
    FailedWriteBoxHold();
    ~FailedWriteBoxHold();
    FailedWriteBoxHold(const FailedWriteBoxHold &) = delete;
    FailedWriteBoxHold &operator=(const FailedWriteBoxHold &) = delete;
};

// writeKeyedProjectLines, logging the file name before a container write.
bool writePageFile(const QString &fileName, const QStringList &lines, SameBytes same = SameBytes::Rewrite);

// The lines of a page file of either form. A widget line broken over several
// physical lines is joined again, blank lines vanish, a first line that is no
// page or widget name is dropped. Empty when the file is missing (a page
// never saved: said nowhere), unreadable ("Can't open this file: " and the
// name in the log) or a container that fails its check under supplierKey
// (its warning, with "This is illegal uiprj", shows once in the open
// project, then is logged).
QStringList readProjectTextFile(const QString &fileName);
// While a PageFileScope lives on this thread, a page file is read once:
// readProjectTextFile and readPageFileQuietly take its bytes from the first
// read, and a later readProjectTextFile the lines of the first (logging
// again what that logged); a file written through writeKeyedProjectLines
// holds what it wrote. A file that could not be read is read (and said)
// again at every call. The build holds one from its first page read on.
class PageFileScope {
public:
    PageFileScope();
    ~PageFileScope();
    PageFileScope(const PageFileScope &) = delete;
    PageFileScope &operator=(const PageFileScope &) = delete;
};
// A page file's bytes, as a scope keeps them: read from the disk only when
// the scope holds none (or none lives); false when it cannot be read.
bool readPageFileBytes(const QString &fileName, QByteArray *bytes);
// The lines readProjectTextFile gave of the file in this thread's scope,
// taken without reading or saying anything; false when it holds none.
bool keptPageLines(const QString &fileName, QStringList *lines);
// How many times readPageFileBytes went to the disk on this thread.
int pageFileReads();
// The entries of a plain page file's physical lines: a line that begins with
// a name starts an entry, as does a nameless line after an entry ended by
// ";"; other lines are glued on; a first line of no name is dropped.
QStringList gatherPageEntries(const QStringList &physical);
// False while the page's file could not be read and its lines stand empty:
// a save would write nothing over its design.
bool pageLinesMaySave(int pageNumber, const QStringList &lines);
// pageLinesMaySave, logging "PageNNNN.cfg could not be read: its design is
// not saved" when it is false.
bool pageLinesMaySaveLogged(int pageNumber, const QStringList &lines);

// True when the file's whitespace-simplified lines equal the given lines.
bool pageFileEqualsLines(const QString &fileName, const QStringList &lines);
