#include "project/projectstate.h"

#include "foundation/common/supplierkey.h"

uint32_t supplierKey = defaultSupplierKey;
QStringList pageList;
QString projectDir;
int currentPageIndex = -1;
int flashBlockKB = 0;
int languageCount = 1;

uint8_t chipPosition = 0;
int icTypeIndex = 0;
uint8_t screenRotation = 0;
int panelWidth = 0;
int panelHeight = 0;
int designWidth = 0;
int designHeight = 0;
uint8_t rgb888Interface = 0;
int colorDepth = 0;
uint8_t padRowsToFour = 0;
uint8_t useRgb8565 = 0;
QDateTime compileDateTime;

// The page open on the canvas.
PageRecord currentPageRecord;

ConfigBlock configBlock{};
int newProjectInSettings = 0;
int skipResolutionQuestion = 0;
