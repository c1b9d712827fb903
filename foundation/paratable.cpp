#include "foundation/paratable.h"

QStandardItemModel *paraModel = nullptr;
int paraKeyColumnWidth = 130, paraDataColumnWidth = 120;
