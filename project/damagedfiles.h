#pragma once
// Page files and project files that read damaged: what of them was kept, the
// one warning that says so, and the guard that keeps every save from writing
// over such a file unless the designer chooses it in a box whose default
// keeps the file (the damaged original is then first copied to
// <name>.damaged).
//
// A file reads damaged when its container fails its check, its last line is
// cut before its ";", the page list names pages it does not hold (an entry
// whose number is not its place), or a widget line ends before the last field
// its kind's reader takes. The marks (damagedFiles, project/projectstate.h)
// belong to the open project and are cleared when another one opens.

#include <QString>
#include <QStringList>

// What a read found: empty reason when the file read whole.
struct FileDamage {
    QString reason; // "its last line is cut short", ...
    QString kept;   // "the page line and 3 widget lines", "nothing", ...
    bool damaged() const { return !reason.isEmpty(); }
};

// A last widget line cut before its last field would be drawn whole from
// defaults: it is removed, and its name (or "?") returned. A cut page line,
// and a widget line that lost only its ";", stay; then and for a whole last
// line the result is null.
QString dropCutWidgetLine(QStringList *entries);
// The damage of a page file's entries as read (gatherPageEntries or a good
// container's lines); a cut widget line is dropped from them
// (dropCutWidgetLine) and named in kept, a cut line kept is said so.
FileDamage pageEntriesDamage(QStringList *entries);
// A container that fails its check under supplierKey: nothing is taken.
FileDamage failedContainerDamage();
// The page list's entries as read in order: a last entry cut before its ";"
// is left out unless its page number is its place; entries whose number is
// not their place mean pages the list no longer holds.
FileDamage pageListDamage(QStringList *entries);

// The warning's text: "<file> reads damaged: <reason>. Kept: <kept>. ..."
// ("This is illegal uiprj" first for a failed container).
QString damageWarningText(const QString &file, const FileDamage &damage);

// A page file of either form read without any box: its entries and its damage.
// False when it cannot be opened (no lines, no damage).
bool readPageFileQuietly(const QString &fileName, QStringList *entries, FileDamage *damage);

// Shows the warning once for the file in the open project (later reads only
// log it). With guard, the file is marked: readLines are what the project
// now holds of it, and the saves ask before they write anything else over it.
void reportDamagedFile(const QString &file, const FileDamage &damage, const QStringList &readLines, bool guard);
bool isMarkedDamaged(const QString &file);
// The two paths name one file (compared clean, as the marks are kept).
bool sameFile(const QString &a, const QString &b);
bool anyFileMarkedDamaged();
void forgetDamagedFile(const QString &file);
void forgetDamagedFiles();

// What writing lines over file would do: nothing to ask (not marked), keep
// it (the lines are what was read of it), or write over a damaged file.
enum class DamagedWrite { NotMarked, Unchanged, WouldOverwrite };
DamagedWrite damagedWriteOf(const QString &file, const QStringList &lines);

// Whether a save may write lines over file. True for an unmarked file. For a
// marked one: false, with a log line, when the lines are what was read (a
// write would only lose what could not be read); else the box "Overwrite" /
// "Keep the file" (the default): on Overwrite the original is copied to
// file + ".damaged" and the mark is dropped (false when that copy fails).
// *kept is set when the file stays as it is with lines not written.
bool mayWriteOver(const QString &file, const QStringList &lines, bool *kept);
