#pragma once
// Process-wide state of the exports and the Modbus command table.

#include "exports/serialcommand.h"

#include <QList>

// 1 while the Modbus command table differs from the project's command.list:
// set by a load and by every change of the table, cleared when the automatic
// save has written the file and when a project's own list is taken in.
extern int commandListLoaded;

// The serial command list's records in row order; every export empties it
// first, the older edition's workbook export after writing it.
extern QList<SerialCommandRecord> serialCommandRecords;

// True while the variable-control conversion runs: the settings file then
// stores the supplier version "V1.00".
extern bool variableControlConversionActive;
// The number of the next list of the page being converted, 1 at each page.
extern int variableControlListNumber;
