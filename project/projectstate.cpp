#include "project/projectstate.h"

#include "foundation/common/supplierkey.h"

uint32_t supplierKey = defaultSupplierKey;
QStringList pageList;
QString projectDir;
int currentPageIndex = -1;
int flashBlockKB = 0;
int languageCount = 1;
