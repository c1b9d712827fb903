/*
 * Defines the shared table state; naming an owner counts as a new fill, even when the name
 * repeats.
 */
#include "foundation/paratable.h"

QStandardItemModel *paraModel = nullptr;
int paraKeyColumnWidth = 130, paraDataColumnWidth = 120;
QString paraRowsOwner;
int paraRowsFill = 0;

void setParaRowsOwner(const QString &objectName)
{
    paraRowsOwner = objectName;
    ++paraRowsFill;
}
