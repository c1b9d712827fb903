/*
 * Defines the one copy of each project-wide variable, with the value it holds until other code
 * sets it.
 */
#include "project/projectstate.h"

#include "foundation/common/supplierkey.h"

uint32_t supplierKey = defaultSupplierKey;
QStringList pageList;
int currentPageIndex = -1;
uint32_t nextWriteAddress = 0;
int staticTextNumberTaken = 0;

int icTypeIndex = 0;
int designWidth = 0;
int designHeight = 0;
int colorDepth = 0;
QDateTime compileDateTime;

// The page open on the canvas.
PageRecord currentPageRecord;

ConfigBlock configBlock{};
int newProjectInSettings = 0;
int skipResolutionQuestion = 0;

// A byte per page is enough, since the cursor runs only from 0 to 50.
uint8_t snapshotCursor[snapshotCursorCount] = {};
int restoreFromBackup = 0;
int unreadPageNumber = -1;
QMap<QString, DamagedFileMark> damagedFiles;

QString projectFilePath;
int autoSaveHoldCount = 0;

QString newProjectPath;
