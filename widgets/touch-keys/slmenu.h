#pragma once
// The slmenu kind: a slide menu. A window through which the user drags a
// strip of equal items (the foreground picture) along one axis over a fixed
// background; between the margins L1 (start) and L2 (end) of that axis lies
// the selection band, as long as one item. At the release the item in the
// band writes its value, minValue + its index x adjStep, into writeAddr. The
// looping directions wrap at the strip's end. The one touch kind with a
// variable of its own and an initial value (defaultValue) in the variable
// image.
//
// Line: slmenu_N:writeAddr,X,Y,W,H,L1,L2,direction,foreground,background,
//       minValue,maxValue,defaultValue,adjStep,name,reportToHost,lock;
// Texts are written as they stand; fields from minValue on also end at ";".

#include "widgets/kindkit.h"

#include <QString>
#include <QStringList>
#include <cstdint>

struct SlmenuRecord : WidgetCommon {
    uint16_t writeAddr = 0;
    uint16_t L1 = 30, L2 = 30; // margins at the start and the end of the axis, unrotated
    uint16_t minValue = 0;     // the first item's value
    uint16_t maxValue = 10;
    uint16_t adjStep = 1; // from one item to the next
    uint16_t defaultValue = 0;
    QString direction = QStringLiteral("Vertical"); // "Vertical", "Horizontal", "Vertical-Loop", "Horizontal-Loop"
    QString foreground;                             // Icon/ file: the strip of items
    QString background;                             // Icon/ file: the picture behind it
    QString reportToHost = QStringLiteral("Disable");
};

extern SlmenuRecord slmenuEditRecord;
extern const WidgetKind slmenuKind;
extern const KindKit<SlmenuRecord> slmenuKit;

// Bytes of the slide menu's touch record.
constexpr int slmenuFlashBytes = 28;
// Words a new slide menu takes from nextWriteAddress.
constexpr int slmenuAddressWords = 1;

// clang-format off
inline int slmenu_FreeSlot() { return slmenuKit.freeSlot(); }
// A new slide menu from the new-widget rectangle; writeAddr from
// nextWriteAddress, which moves on by 1. 1, or 0 when all 64 slots are
// taken (nextWriteAddress then unchanged).
inline int slmenu_New(QWidget *canvas) { return slmenuKit.newWidget(canvas); }
inline QString slmenu_ToCfgLine(const SlmenuRecord &record) { return slmenuKit.toCfgLine(record); }
// Never fails: L1 and L2 keep their minus sign (-5 is 65531); a maxValue
// below minValue becomes minValue + 1 (at most 65535), then defaultValue is
// pulled between the two.
inline SlmenuRecord slmenu_FromCfgLine(const QString &line) { return slmenuKit.fromCfgLine(line); }
// The edited table into slmenuEditRecord; the dispatcher commits and refills.
inline void slmenu_FromParaTable(QStandardItemModel &model) { slmenuKit.fromParaTable(model); }
inline void slmenu_CommitLine(const QString &name, QStringList &lines) { slmenuKit.commitLine(name, lines); }
inline void slmenu_FillParaTable(const SlmenuRecord &record) { slmenuKit.fillParaTable(record); }
// The canvas label at the line's geometry, with the composed picture when
// foreground is set; "" or "Error SlMenu index:" and the slot.
inline QString slmenu_Restore(const QString &line, QWidget *canvas) { return slmenuKit.restore(line, canvas); }
// clang-format on

// The 28-byte touch record of the line's slide menu: its write address
// before its area, x2 = x1 + w and y2 = y1 + h, the margins unrotated, the
// direction code by screenRotation. defaultValue goes into the variable
// image as the initial value, silently not when its word lies beyond it.
int slmenu_FlashRecord(RecordWriter &out, const QString &line);
// The window as the module first draws it, at design scale: position r
// along the axis (0 at the start margin's side) shows strip position
// (offset - L1 + r) modulo the background's length, offset the initial
// value's item times the band's length (0 without a band or a step); the
// foreground in the band between the margins, the background outside it (and
// in it when the foreground cannot be read). As wide across the axis as the
// background, as long along it as the menu; null without a readable
// background.
QImage slmenu_Paint(const SlmenuRecord &record);
// The slide menu's row of TouchWidget.csv: writeAddr, the length 2, blank, blank.
void slmenu_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &touchRows);
