#pragma once
// The popbox kind: a touch rectangle that opens the page pageGoto as a
// pop-up over the screen with its corner at box_X, box_Y; on the module it
// shows unpressedIcon while not touched and pressedIcon while touched, may
// report returnValue, darken the screen behind the pop-up (dimming) and first
// put back the area of the pop-up shown before (clearLastPopupBox). Under
// host control the host opens it with hostControl_triggerValue instead.
// backgroundPage is only the editor's: the page the designer places the
// pop-up over. The kind takes no variable address.
//
// Line: popbox_N:X,Y,W,H,returnValue,unpressedIcon,pressedIcon,pageGoto,
//       box_X,box_Y,dimming,name,reportToHost,clearLastPopupBox,hostControl,
//       hostControl_triggerValue,backgroundPage,lock;
// The older edition has no lock field. Texts are written as they stand;
// fields from dimming on also end at ";".

#include "widgets/kindkit.h"

#include <QString>
#include <cstdint>

struct PopboxRecord : WidgetCommon {
    uint16_t returnValue = 0;
    uint16_t hostControl_triggerValue = 0;
    QString unpressedIcon, pressedIcon; // Icon/ file names
    QString pageGoto;                   // the pop-up page; its digits are the number
    int16_t box_X = 0, box_Y = 0;       // where it opens, signed and not held to the page
    QString dimming = QStringLiteral("Disable");
    QString reportToHost = QStringLiteral("Disable");
    QString clearLastPopupBox = QStringLiteral("Disable");
    QString hostControl = QStringLiteral("Disable");
    QString backgroundPage;
};

extern PopboxRecord popboxEditRecord;
extern const WidgetKind popboxKind;
extern const KindKit<PopboxRecord> popboxKit;

// Bytes of the pop-up box's touch record.
constexpr int popboxFlashBytes = 24;

// clang-format off
inline int popbox_FreeSlot() { return popboxKit.freeSlot(); }
// A new pop-up box below canvas from the new-widget rectangle; it takes no
// address (nextWriteAddress unchanged). 1, or 0 when all 64 slots are taken.
inline int popbox_New(QWidget *canvas) { return popboxKit.newWidget(canvas); }
inline QString popbox_ToCfgLine(const PopboxRecord &record) { return popboxKit.toCfgLine(record); }
// Never fails: dimming reads "dim" as "Enable" and "normal" as "Disable"
// (the older words), the switches anything but "Enable" as "Disable"; box_X
// and box_Y keep their "-".
inline PopboxRecord popbox_FromCfgLine(const QString &line) { return popboxKit.fromCfgLine(line); }
// The edited table into popboxEditRecord; a locked box keeps X, Y, W, H;
// box_X and box_Y are not held to the page. The dispatcher commits and
// refills.
inline void popbox_FromParaTable(QStandardItemModel &model) { popboxKit.fromParaTable(model); }
inline void popbox_CommitLine(const QString &name, QStringList &lines) { popboxKit.commitLine(name, lines); }
inline void popbox_FillParaTable(const PopboxRecord &record) { popboxKit.fillParaTable(record); }
// The canvas label, showing unpressedIcon at the zoom while one is named;
// "" or "Error PopBox index:" and the slot.
inline QString popbox_Restore(const QString &line, QWidget *canvas) { return popboxKit.restore(line, canvas); }
// clang-format on

// The 24-byte touch record of the line's box: x, y, x + w, y + h turned for
// screenRotation (0xFFFF and the trigger value first under host control),
// returnValue, the icon numbers, pageGoto's number, the corner of the pop-up
// page turned with the panel size and that page's size (pageBackgroundSize),
// and the flags (bit 0 dimming, bit 1 clearLastPopupBox).
int popbox_FlashRecord(RecordWriter &out, const QString &line);
