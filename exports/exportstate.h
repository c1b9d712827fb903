#pragma once
// Process-wide state of the exports and the Modbus command table.

// 1 while the Modbus command table differs from the project's command.list:
// set by a load and by every change of the table, cleared when the automatic
// save has written the file and when a project's own list is taken in.
extern int commandListLoaded;
