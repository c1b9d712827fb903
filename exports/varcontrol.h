#pragma once
// The variable-control layout of a page file. A widget that writes several
// variables at once names the address 0x7014 and a list number in its line;
// the page's table Variablecontrol/PageNNNN.txt holds the numbered lists of
// address/value pairs. Each kind converts its own line (its varControlLine
// role) and gives its lists (varControlLists); a kind without the role, the
// page line and any other line stay as they stand.

#include "widgets/kinds.h"

#include <QString>
#include <QStringList>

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
