#pragma once
// The variable-control layout of a page file. A widget that writes several
// variables at once names the address 0x7014 and a list number in its line;
// the page's table Variablecontrol/PageNNNN.txt holds the numbered lists of
// address/value pairs. Each kind converts its own line (its varControlLine
// role) and gives its lists (varControlLists); a kind without the role, the
// page line and any other line stay as they stand.

#include "project/widgetline.h"
#include "widgets/kinds.h"

#include <QString>
#include <QStringList>
#include <cstdint>

// One line of the table: the number, the pairs' byte length (4 per pair),
// then each pair's address and value as "0x" and four hex digits, joined by
// ",": "1,8,0x1000,0x0001,0x1001,0x0002".
QString variableControlEntry(int number, const AddressValuePairs &pairs);

struct VariableControlPage {
    QStringList lines; // the converted page file, in the order of the page's lines
    QStringList table; // the page's table, in list-number order
    QStringList notes; // for the log: widgets given another slot
};
// One page's lines converted; variableControlListNumber starts at 1 and
// ends past the page's last list. A widget renamed into another kind
// (rProgress into rtouch) whose new name is on the page already takes the
// lowest slot of that kind the page leaves free.
VariableControlPage convertVariableControlPage(const QStringList &lines);

// The lines, each ended by CR LF, as UTF-8 without a byte-order mark,
// through a save file. A file that cannot be written shows "Message" /
// "Save the file failed" and keeps the old file; false then.
bool writeVariableControlFile(const QString &path, const QStringList &lines);

// --- End writes: the pairs a widget writes when it ends (a timer, a GIF) ---
//
// count (address, value) pairs; a pair is in use when its address is not
// 0xFFFF.

// Each pair in use as two texts, "0x" and four hex digits of its address and
// of its value, each followed by ",".
QStringList endWriteTexts(const uint16_t *addresses, const uint16_t *values, int count);
// The row's end writes: with two pairs or more in use "0x7014" and
// variableControlListNumber, which names the list the conversion makes of
// them (endWriteLists); else the one pair in use, wherever it stands, or
// pair 0 when none is. Each as a field of the line.
void addEndWrites(LineWriter &line, const uint16_t *addresses, const uint16_t *values, int count);
// The pairs in use in order: one list, numbered when it holds two or more.
VarControlLists endWriteLists(const uint16_t *addresses, const uint16_t *values, int count);
