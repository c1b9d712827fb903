/*
 * Converts a page's lines for variable control and collects the address and value lists they refer
 * to. Each line passes through the functions of its widget kind, and a line with several end
 * writes then carries a list number in place of a single address and value. That number comes from
 * the shared variableControlListNumber, so the table entry and the line must be made before it
 * moves on. Once all lines are converted, clashing widget names are resolved.
 */
#include "exports/varcontrol.h"

#include "exports/exportstate.h"
#include "foundation/common/hextext.h"
#include "foundation/filewrite.h"
#include "foundation/messagebox.h"

#include <QSet>

namespace {

QString headOf(const QString &line)
{
    // Without a colon indexOf gives -1, and left(-1) returns the whole line.
    return line.left(line.indexOf(QLatin1Char(':')));
}

// The converted lines whose widget took another kind's name that the page
// holds already get the lowest slot of that kind left free. The names the
// page keeps, and those the other renamed widgets take, come first.
void giveFreeNames(const QStringList &original, QStringList &converted, QStringList &notes)
{
    // Taken from the original lines, so the old name of a renamed widget also counts as used and
    // its slot is not given out again.
    QSet<QString> names;
    for (const QString &line : original)
        if (kindOfName(line)) names.insert(headOf(line));
    QList<int> taken;
    // Both lists are matched by index, so the conversion must give one line for each input line.
    // If two widgets turn into the same new name, the first keeps it and the second goes into
    // taken.
    for (int i = 0; i < converted.size(); ++i) {
        const QString newName = headOf(converted.at(i));
        if (newName == headOf(original.at(i)) || !kindOfName(newName)) continue;
        if (names.contains(newName)) taken << i;
        else names.insert(newName);
    }
    for (int i : taken) {
        const QString newName = headOf(converted.at(i));
        const WidgetKind *kind = kindOfName(newName);
        const QString oldName = headOf(original.at(i));
        int slot = 0;
        // Slots are tried upwards from 0: with slots 0, 1 and 3 in use the widget gets 2.
        while (slot < kind->capacity && names.contains(kind->prefixText() + QLatin1Char('_') + QString::number(slot)))
            ++slot;
        // With every slot in use the line keeps the clashing name, and the note is the sole sign
        // of it.
        if (slot == kind->capacity) {
            notes << oldName + QStringLiteral(" becomes ") + newName
                         + QStringLiteral(", which is on the page already: no ") + kind->prefixText()
                         + QStringLiteral(" slot is free");
            continue;
        }
        const QString free = kind->prefixText() + QLatin1Char('_') + QString::number(slot);
        // Recorded at once, so the next widget in taken cannot get the same slot.
        names.insert(free);
        notes << oldName + QStringLiteral(" becomes ") + free + QStringLiteral(": ") + newName
                     + QStringLiteral(" is on the page already");
        // Swaps the name alone; the colon and the fields behind it stay as converted.
        converted[i] = free + converted.at(i).mid(newName.size());
    }
}

// The line's lists into the table by their rule, and the converted line
// made when the rule says.
QString convertedWithLists(const KindFunctions &f, const QString &line, QStringList &table)
{
    const VarControlLists lists = f.varControlLists(line);
    if (lists.rule == VarControlListRule::EveryList) {
        // Here the number has already moved past all of the line's lists when the line itself is
        // made.
        for (const AddressValuePairs &pairs : lists.lists)
            table << variableControlEntry(variableControlListNumber++, pairs);
        return f.varControlLine(line);
    }
    const int least = lists.rule == VarControlListRule::TwoPairsOrMore ? 2 : 1;
    // An empty result gives an empty pair list, which is below either minimum and so makes no
    // entry.
    const AddressValuePairs pairs = lists.lists.value(0);
    const bool numbered = pairs.size() >= least;
    if (numbered) table << variableControlEntry(variableControlListNumber, pairs);
    // Made before the number advances, because addEndWrites puts the current number into the line,
    // and it must equal the one just entered in the table.
    const QString converted = f.varControlLine(line);
    if (numbered) ++variableControlListNumber;
    return converted;
}

} // namespace

QString variableControlEntry(int number, const AddressValuePairs &pairs)
{
    // The second field is the size in bytes, two for an address and two for a value. List 3 with 5
    // at 0x1000 and 6 at 0x1001 gives "3,8,0x1000,0x0005,0x1001,0x0006".
    QStringList fields{QString::number(number), QString::number(4 * pairs.size())};
    for (const AddressValuePair &pair : pairs) fields << toHexText(pair.address, 4) << toHexText(pair.value, 4);
    return fields.join(QLatin1Char(','));
}

VariableControlPage convertVariableControlPage(const QStringList &lines)
{
    VariableControlPage page;
    variableControlListNumber = 1;
    for (const QString &line : lines) {
        const WidgetKind *kind = kindOfName(line);
        const KindFunctions *f = kind ? kind->functions : nullptr;
        // Passed through unchanged but still added, which keeps the line positions equal to the
        // input's.
        if (!f || !f->varControlLine) {
            page.lines << line;
            continue;
        }
        // Kinds that ask for it are converted from their line as rewriteLine gives it, not from
        // the stored text.
        const QString source = f->varControlRereads && f->rewriteLine ? f->rewriteLine(line, nullptr) : line;
        page.lines << (f->varControlLists ? convertedWithLists(*f, source, page.table) : f->varControlLine(source));
    }
    // Needs the complete page, since a later line may hold the name an earlier one has taken.
    giveFreeNames(lines, page.lines, page.notes);
    return page;
}

QStringList endWriteTexts(const uint16_t *addresses, const uint16_t *values, int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i) {
        // 0xFFFF marks an unused address, so neither it nor its value is written.
        if (addresses[i] == 0xFFFF) continue;
        texts << toHexText(addresses[i], 4) + QLatin1Char(',') << toHexText(values[i], 4) + QLatin1Char(',');
    }
    return texts;
}

void addEndWrites(LineWriter &line, const uint16_t *addresses, const uint16_t *values, int count)
{
    if (count <= 0) return;
    int inUse = 0, first = -1;
    for (int i = 0; i < count; ++i) {
        if (addresses[i] == 0xFFFF) continue;
        ++inUse;
        if (first < 0) first = i;
    }
    // Two or more writes do not fit the line's single pair, so it writes the list number to 0x7014
    // instead: list 3 gives 0x7014 and 0x0003.
    if (inUse > 1) {
        line.add(QStringLiteral("0x7014")).add(toHexText(uint32_t(variableControlListNumber), 4));
        return;
    }
    // With no address in use the first pair is written as it stands, so the line keeps its two
    // fields.
    const int k = first < 0 ? 0 : first;
    line.add(toHexText(addresses[k], 4)).add(toHexText(values[k], 4));
}

VarControlLists endWriteLists(const uint16_t *addresses, const uint16_t *values, int count)
{
    AddressValuePairs pairs;
    for (int i = 0; i < count; ++i)
        if (addresses[i] != 0xFFFF) pairs.append({addresses[i], values[i]});
    // The rule has to match the test in addEndWrites: two used addresses make both a table entry
    // and a reference to it, while one makes neither. If they differed, a line could name a list
    // the table does not hold.
    return VarControlLists{VarControlListRule::TwoPairsOrMore, {pairs}};
}

bool writeVariableControlFile(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    // Each line, the last one included, ends in CR LF, and an empty table gives an empty file.
    for (const QString &line : lines) bytes += line.toUtf8() + "\r\n";
    if (writeNewFile(bytes, path) == FileWriteOk) return true;
    showBlueInfo(QStringLiteral("Save the file failed"));
    return false;
}
