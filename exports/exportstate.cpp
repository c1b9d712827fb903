/*
 * Defines the export state shared across the program, with its starting values.
 */
#include "exports/exportstate.h"

int commandListLoaded = 0;
QList<SerialCommandRecord> serialCommandRecords;
bool variableControlConversionActive = false;
int variableControlListNumber = 1;
