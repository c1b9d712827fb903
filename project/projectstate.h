#pragma once
// Process-wide state of the project model.

#include "foundation/foundationstate.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

// Key of the open project; decides plain or container form of its files.
extern uint32_t supplierKey;
// Page-list entries of the open project, one per page in page order.
extern QStringList pageList;
// Number of the page on the canvas; -1 while no project is open.
extern int currentPageIndex;

// Display settings derived by the configuration-block builder; they describe
// the project as it was when the block was last built (the ones the
// foundation reads are declared in foundation/foundationstate.h).
extern int icTypeIndex; // live index of the chip combo box
extern int designWidth; // canvas size after rotation
extern int designHeight;
extern int colorDepth; // 0 RGB565, 1 RGB888
// Time stamp the configuration block carries (invalid until set).
extern QDateTime compileDateTime;

// The page open on the canvas (page record, page rows, page list entry).
#include "project/pagerecord.h"
extern PageRecord currentPageRecord;

// Settings dialog and configuration block.
#include <array>
// The 256-byte configuration block of the flash image (image bytes 128..383).
using ConfigBlock = std::array<uint8_t, 256>;
extern ConfigBlock configBlock;
// 1 from showing the settings dialog for a new project until it is created.
extern int newProjectInSettings;
// 1 while the settings dialog's next close must not ask about the resolution.
extern int skipResolutionQuestion;

// Per page number the design the page stands at: 0 its .cfg, 1..50 the
// snapshot .cfb<n>. All 0 when a project opens.
constexpr int snapshotCursorCount = 10240;
extern uint8_t snapshotCursor[snapshotCursorCount];
// 1 while the designs of the last abnormal exit are being restored: page
// switches load the file backup.txt names. Set by the open's restore choice,
// cleared by "Save All".
extern int restoreFromBackup;
// The page number of a page whose file could not be read: its empty lines are
// no design, so the saves must not write them over its .cfg. -1: none.
extern int unreadPageNumber;
// Files of the open project that read damaged (project/damagedfiles.h), by
// path: why, what the project holds of each as read, and whether the saves
// must ask before writing over it.
#include <QMap>
struct DamagedFileMark {
    QString reason;
    QStringList readLines;
    bool guarded = false;
};
extern QMap<QString, DamagedFileMark> damagedFiles;

// --- Saving and auto-save ---
// The open project's file (*.uiprj); empty while none is named.
extern QString projectFilePath;
// Above 0 while an operation with modal boxes (open, new, close, save, the
// build) or the auto-save itself runs: the auto-save then does nothing
// (AutoSaveHold, project/autosave.h).
extern int autoSaveHoldCount;

// --- Variable addresses ---
// The next free variable word address for new widgets (set from the saved
// pages when a project opens or is created, and by the write-address
// dialog). A new widget takes its low 16 bits and moves it on by its kind's
// span, without a wrap test.
extern uint32_t nextWriteAddress;
// The highest constant number a static text of the open project holds: from
// its saved pages when it opens or is made, raised by each new static text.
// A new static text takes the number after it and after the static text
// table's highest, so that no two take one; Save All writes its row.
extern int staticTextNumberTaken;

// --- Opening and creating a project ---
// The path chosen for the new project while its settings dialog is open.
extern QString newProjectPath;
