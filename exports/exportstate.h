#pragma once
// Process-wide state of the exports and the Modbus command table.

// 1 while the Modbus command table differs from the project's command.list:
// set by a load and by every change of the table, cleared when the automatic
// save has written the file and when a project's own list is taken in.
extern int commandListLoaded;

// The number of the next write list of the Variablecontrol export: 1 at the
// start of each page, one more after each widget whose list was written; a
// gif with more than one end-of-run write names its list by it.
extern int writeListIndex;
