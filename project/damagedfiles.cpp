/*
 * Judges how much of a page file or page list survived reading, puts that into words and keeps a
 * damaged file from being saved over unasked. A read passes through pageEntriesDamage or
 * pageListDamage, which trim the caller's list in place, so the list must be used after the call.
 * reportDamagedFile then records the finding in the shared damagedFiles, keyed by the cleaned
 * path, together with the lines the project holds. A save asks mayWriteOver, which compares its
 * lines with that record and may ask the designer.
 */
#include "project/damagedfiles.h"

#include "foundation/filewrite.h"
#include "foundation/log.h"
#include "foundation/messagebox.h"
#include "foundation/prompts.h"
#include "project/container.h"
#include "project/pagefile.h"
#include "project/pagelist.h"
#include "project/projectstate.h"
#include "project/projecttext.h"
#include "widgets/kinds.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}

// The separators of a line's fields (every field ends with one; the last with ";").
int separatorCount(const QString &line)
{
    // Without a colon the index is -1, so counting starts at the first character. "K:1,2,3;" gives
    // 3.
    const int colon = line.indexOf(QLatin1Char(':'));
    int count = 0;
    for (int i = colon + 1; i < line.size(); ++i)
        if (line.at(i) == QLatin1Char(',') || line.at(i) == QLatin1Char(';')) ++count;
    return count;
}

// True when the kind's reader ran out of the line before its last field:
// the line as the kind writes it back has more fields.
bool endsBeforeItsLastField(const QString &line)
{
    const WidgetKind *kind = kindOfName(line);
    // A line whose kind is unknown or cannot rewrite has nothing to be measured against, so it is
    // not reported.
    if (!kind || !kind->functions || !kind->functions->rewriteLine) return false;
    // Every load of a page asks it of each line again: the kind keeps the
    // line it writes back.
    const QString written = kind->functions->rewriteLine(line, {});
    // Fewer separators alone mean a short line; a line with more fields than its kind writes
    // passes.
    return separatorCount(line) < separatorCount(written);
}

QString nameOf(const QString &line)
{
    const int colon = line.indexOf(QLatin1Char(':'));
    // The limit of 64 keeps a long line without a colon from filling the warning.
    return (colon < 0 ? line : line.left(colon)).left(64);
}

// "a, b, c and 4 more"
QString someNames(const QStringList &names)
{
    // Five names a to e read "a, b, c and 2 more".
    constexpr int shown = 3;
    QString text = QStringList(names.mid(0, shown)).join(QStringLiteral(", "));
    if (names.size() > shown) text += tr(" and %1 more").arg(names.size() - shown);
    return text;
}

// True for a widget line that lost no more than its closing ";": every
// field its kind reads is there.
bool lostOnlyItsEnd(const QString &line)
{
    const WidgetKind *kind = kindOfName(line);
    // The comma test covers what the count cannot: against "K:1,2,3;" both "K:1,2,3" and "K:1,2,"
    // have 2 separators, yet the second has lost its last field. An unknown kind also gives false,
    // so dropCutWidgetLine removes such a line.
    if (!kind || !kind->functions || !kind->functions->rewriteLine || line.endsWith(QLatin1Char(','))) return false;
    const QString written = kind->functions->rewriteLine(line, {});
    return separatorCount(line) + 1 >= separatorCount(written);
}

QString keptOfPage(const QStringList &entries)
{
    int widgets = 0;
    bool pageLine = false;
    for (const QString &entry : entries) {
        if (entry.startsWith(QLatin1String("Page:"))) pageLine = true;
        else if (!entry.isEmpty()) ++widgets;
    }
    if (pageLine)
        return widgets == 1 ? tr("the page line and 1 widget line")
                            : tr("the page line and %1 widget lines").arg(widgets);
    if (widgets == 1) return tr("1 widget line, no page line");
    return widgets ? tr("%1 widget lines, no page line").arg(widgets) : tr("nothing");
}

QString fileNameOf(const QString &file)
{
    return QFileInfo(file).fileName();
}

QString markKey(const QString &file)
{
    // Cleaning works on the text of the path: "a/../b" and "b" share one mark, while a relative
    // and an absolute path stay apart.
    return QDir::cleanPath(file);
}

} // namespace

QString dropCutWidgetLine(QStringList *entries)
{
    // Null, not merely empty, means that nothing was removed; pageEntriesDamage tells the cases
    // apart with isNull.
    if (entries->isEmpty() || entries->last().endsWith(QLatin1Char(';'))) return QString();
    const QString &last = entries->last();
    if (last.startsWith(QLatin1String("Page:")) || lostOnlyItsEnd(last)) return QString();
    // The name is taken before the removal because last refers into the list.
    const QString name = nameOf(last);
    entries->removeLast();
    return name.isEmpty() ? QStringLiteral("?") : name;
}

FileDamage pageEntriesDamage(QStringList *entries)
{
    FileDamage damage;
    if (entries->isEmpty()) return damage;
    QStringList reasons;
    // Must be read before dropCutWidgetLine, after which a whole line may stand at the end.
    const bool lastCut = !entries->last().endsWith(QLatin1Char(';'));
    if (lastCut) reasons << tr("its last line is cut short");
    const QString dropped = dropCutWidgetLine(entries);
    const bool cutKept = lastCut && dropped.isNull();
    QStringList shortLines;
    // A cut line that stays lacks its final separator and would be reported a second time as
    // short, so it is passed over here.
    for (int i = 0; i < entries->size() - (cutKept ? 1 : 0); ++i)
        if (endsBeforeItsLastField(entries->at(i))) shortLines << nameOf(entries->at(i));
    if (!shortLines.isEmpty()) reasons << tr("the line of %1 ends before its last field").arg(someNames(shortLines));
    if (reasons.isEmpty()) return damage;
    damage.reason = reasons.join(QStringLiteral("; "));
    damage.kept = keptOfPage(*entries);
    if (!dropped.isNull()) damage.kept += tr("; the cut line of %1 is left out").arg(dropped);
    else if (cutKept) damage.kept += tr("; the cut last line is kept as it reads");
    return damage;
}

FileDamage failedContainerDamage()
{
    // The reason doubles as a marker: damageWarningText compares against it to recognise a failed
    // container.
    return {tr("its container fails its check"), tr("nothing")};
}

FileDamage pageListDamage(QStringList *entries)
{
    FileDamage damage;
    if (entries->isEmpty()) return damage;
    QStringList reasons;
    if (!entries->last().endsWith(QLatin1Char(';'))) {
        // With 13 entries, a last number 12 cut to 1 no longer equals its place 12, and the entry
        // goes.
        reasons << tr("its last line is cut short");
        // A page number cut short names another page: the entry is left out.
        if (parsePageListEntry(entries->last()).pageEntryNumber != entries->size() - 1) entries->removeLast();
    }
    for (int i = 0; i < entries->size(); ++i)
        if (parsePageListEntry(entries->at(i)).pageEntryNumber != i) {
            reasons << tr("it names pages it does not hold");
            break;
        }
    if (reasons.isEmpty()) return damage;
    damage.reason = reasons.join(QStringLiteral("; "));
    damage.kept = entries->isEmpty() ? tr("nothing") : tr("%1 pages").arg(entries->size());
    return damage;
}

QString damageWarningText(const QString &file, const FileDamage &damage)
{
    // The three values go in with one arg call, so a "%2" inside a file name is not replaced in
    // turn.
    QString text = tr("%1 reads damaged: %2. Kept: %3. It is not saved over unless you choose so.")
                       .arg(file, damage.reason, damage.kept);
    if (damage.reason == failedContainerDamage().reason) text = tr("This is illegal uiprj") + QLatin1Char('\n') + text;
    return text;
}

bool readPageFileQuietly(const QString &fileName, QStringList *entries, FileDamage *damage)
{
    entries->clear();
    *damage = FileDamage();
    QByteArray bytes;
    const bool read = readPageFileBytes(fileName, &bytes);
    // The bytes are read once and both checked and parsed from memory. A failed read takes the
    // plain branch, which returns false.
    switch (read ? checkProjectContainerBytes(supplierKey, bytes) : ContainerPlain) {
    // True means the file was opened; the entries stay empty.
    case ContainerBad: *damage = failedContainerDamage(); return true;
    // A right checksum does not end the matter: these lines are still examined for cut or short
    // ones below.
    case ContainerGood: *entries = readProjectContainerBytes(bytes); break;
    default:
        if (!read) return false;
        *entries = gatherPageEntries(splitProjectTextLines(decodeProjectText(bytes)));
        break;
    }
    *damage = pageEntriesDamage(entries);
    return true;
}

void reportDamagedFile(const QString &file, const FileDamage &damage, const QStringList &readLines, bool guard)
{
    const QString text = damageWarningText(file, damage);
    appendLog(text);
    // Must be asked before operator[], which inserts a mark for a new file.
    const bool known = damagedFiles.contains(markKey(file));
    DamagedFileMark &mark = damagedFiles[markKey(file)];
    if (!known) showBlueMessage(text, tr("Warning"));
    mark.reason = damage.reason;
    // An unguarded report keeps the mark, so the box is not shown again, and leaves an earlier
    // guard in force.
    if (!guard) return;
    mark.readLines = readLines;
    mark.guarded = true;
}

bool isMarkedDamaged(const QString &file)
{
    const auto it = damagedFiles.constFind(markKey(file));
    // A mark made without guard records a shown warning but does not hold back saves.
    return it != damagedFiles.constEnd() && it->guarded;
}

bool sameFile(const QString &a, const QString &b)
{
    return markKey(a) == markKey(b);
}

bool anyFileMarkedDamaged()
{
    for (const DamagedFileMark &mark : qAsConst(damagedFiles))
        if (mark.guarded) return true;
    return false;
}

void forgetDamagedFile(const QString &file)
{
    // With the mark gone, the next damaged read shows its box again.
    damagedFiles.remove(markKey(file));
}

void forgetDamagedFiles()
{
    damagedFiles.clear();
}

DamagedWrite damagedWriteOf(const QString &file, const QStringList &lines)
{
    const auto it = damagedFiles.constFind(markKey(file));
    if (it == damagedFiles.constEnd() || !it->guarded) return DamagedWrite::NotMarked;
    // The lines are compared by content, so an edit that was undone counts as unchanged.
    return lines == it->readLines ? DamagedWrite::Unchanged : DamagedWrite::WouldOverwrite;
}

bool mayWriteOver(const QString &file, const QStringList &lines, bool *kept)
{
    *kept = false;
    const DamagedWrite write = damagedWriteOf(file, lines);
    if (write == DamagedWrite::NotMarked) return true;
    const auto it = damagedFiles.find(markKey(file));
    const QString name = fileNameOf(file);
    if (write == DamagedWrite::Unchanged) {
        appendLog(tr("%1 reads damaged and nothing of it changed: it is kept as it is").arg(name));
        // kept stays false here, since no edit is left unwritten.
        return false;
    }
    const QString copy = file + QStringLiteral(".damaged");
    MessageBoxRequest request;
    request.title = tr("Warning");
    request.text = tr("%1 was read damaged: %2. Save over it? The damaged file is first copied to %3.")
                       .arg(name, it->reason, fileNameOf(copy));
    request.icon = QMessageBox::Warning;
    request.textFormat = Qt::PlainText;
    request.buttons = {{QMessageBox::Cancel, tr("Keep the file")}, {QMessageBox::Save, tr("Overwrite")}};
    // Enter and Escape both keep the file; overwriting takes a deliberate choice.
    request.defaultButton = QMessageBox::Cancel;
    request.escapeButton = QMessageBox::Cancel;
    if (prompts().messageBox(request) != QMessageBox::Save) {
        appendLog(tr("%1 is kept as it was: it is not saved").arg(name));
        *kept = true;
        return false;
    }
    QByteArray original;
    // The copy is made before the mark is dropped. If reading or copying fails, the mark remains
    // and the next save asks again.
    if (!readProjectFileBytes(file, &original) || writeNewFile(original, copy) != FileWriteOk) {
        showBlueMessage(tr("%1 could not be copied to %2: it is kept as it was").arg(name, fileNameOf(copy)),
                        tr("Warning"));
        *kept = true;
        return false;
    }
    appendLog(tr("%1 copied to %2").arg(name, fileNameOf(copy)));
    // From here on saves of this file go through without a question, until a new read marks it.
    damagedFiles.erase(it);
    return true;
}
