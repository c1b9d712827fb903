#pragma once
// The batVar kind: a multi-variable button. A picture button that, when the
// touch ends, writes up to eight variables (each pair an address and the
// value written there; address 0xFFFF: the pair is empty), reports the pairs
// to the host and may switch pages. Under host control the host fires it
// with a trigger value instead of a touch. It takes no write address of its
// own and puts nothing into the variable image.
//
// Line: batVar_N:X,Y,W,H,unpressedIcon,pressedIcon,pageGoto,
//       writeAddr0,writeAddr_value0, ... writeAddr7,writeAddr_value7,
//       name,reportToHost,hostControl,hostControl_triggerValue,pairingLink,lock;
// Texts are written as they stand; fields from name on also end at ";".

#include "widgets/kindkit.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

constexpr int batVarWriteCount = 8;

struct BatVarRecord : WidgetCommon {
    uint16_t hostControl_triggerValue = 0;
    QString unpressedIcon; // Icon/ file shown while not pressed
    QString pressedIcon;   // Icon/ file shown while pressed
    QString pageGoto;      // page to switch to; its digits are the number; "" none
    std::array<uint16_t, batVarWriteCount> writeAddr{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                                                     0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}; // 0xFFFF: pair empty
    std::array<uint16_t, batVarWriteCount> writeAddr_value{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                                                           0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    QString reportToHost = QStringLiteral("Disable");
    QString hostControl = QStringLiteral("Disable");
    uint16_t pairingLink = 0xFFFF; // set by the build's pairing pass; 0xFFFF none
};

extern BatVarRecord batVarEditRecord;
extern const WidgetKind batVarKind;
extern const KindKit<BatVarRecord> batVarKit;

// Bytes of the button's touch record.
constexpr int batVarFlashBytes = 51;

// clang-format off
inline int batVar_FreeSlot() { return batVarKit.freeSlot(); }
// A new button from the new-widget rectangle, every pair empty; it takes no
// address (nextWriteAddress unchanged). 1, or 0 when all 128 slots are taken.
inline int batVar_New(QWidget *canvas) { return batVarKit.newWidget(canvas); }
inline QString batVar_ToCfgLine(const BatVarRecord &record) { return batVarKit.toCfgLine(record); }
// Never fails: an empty pair field is 0xFFFF, one without "x" 0x0000.
inline BatVarRecord batVar_FromCfgLine(const QString &line) { return batVarKit.fromCfgLine(line); }
// The edited table into batVarEditRecord, the pairing link back to none (the
// build's pairing pass gives it again); the dispatcher commits and refills.
inline void batVar_FromParaTable(QStandardItemModel &model) { batVarKit.fromParaTable(model); }
inline void batVar_CommitLine(const QString &name, QStringList &lines) { batVarKit.commitLine(name, lines); }
inline void batVar_FillParaTable(const BatVarRecord &record) { batVarKit.fillParaTable(record); }
// The canvas label, "" or "Error BatchVar index:" and the slot. With an
// unpressedIcon the label takes the picture's size (the line keeps W and H).
inline QString batVar_Restore(const QString &line, QWidget *canvas) { return batVarKit.restore(line, canvas); }
// clang-format on

// The 51-byte touch record of the line's button: empty pairs as they are.
int batVar_FlashRecord(RecordWriter &out, const QString &line);
// The button's row of the variable-control conversion: the kind's name
// "comboButton" in the widget name, the pairs replaced by 0x7014 and the
// list number variableControlListNumber (the name field keeps "batVar").
QString batVar_VarControlLine(const BatVarRecord &record);
// The address and value of each pair in use, in pair order, as "0x" and
// four hex digits.
QStringList batVar_ListWriteAddrs(const BatVarRecord &record);
// The button's row of TouchWidget.csv: all eight pairs, then a blank.
void batVar_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &touchRows);
