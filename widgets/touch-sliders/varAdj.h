#pragma once
// The varAdj kind: a touch button tied to the variable at writeAddr. Each
// adjustment adds adjStep ("+") or subtracts it ("-"), within minValue and
// maxValue, wrapping to the other limit ("Loop") or stopping there; "Repeat"
// repeats it while held. A bit type ("bit0" .. "bit15") toggles that bit.
// unpressedIcon shows while released, pressedIcon while pressed; under host
// control the host triggers it with hostControl_triggerValue instead.
//
// Line: varAdj_N:X,Y,W,H,writeAddr,adjStep,minValue,maxValue,dataType,
//       gradation,cyclicalCounting,longPress,unpressedIcon,pressedIcon,name,
//       reportToHost,hostControl,hostControl_triggerValue,lock;
// The older edition has no lock field. Texts are written as they stand;
// fields from pressedIcon on also end at ";".

#include "widgets/kindkit.h"

#include <QString>
#include <cstdint>

struct VarAdjRecord : WidgetCommon {
    uint16_t writeAddr = 0;
    uint16_t adjStep = 1; // unsigned: gradation gives the direction
    uint16_t hostControl_triggerValue = 0;
    int32_t minValue = 0, maxValue = 100;
    QString unpressedIcon, pressedIcon; // Icon/ file names
    QString dataType = QStringLiteral("uchar");
    QString gradation = QStringLiteral("+");
    QString cyclicalCounting = QStringLiteral("Loop");
    QString longPress = QStringLiteral("Once");
    QString reportToHost = QStringLiteral("Disable");
    QString hostControl = QStringLiteral("Disable");
};

extern VarAdjRecord varAdjEditRecord;
extern const WidgetKind varAdjKind;
extern const KindKit<VarAdjRecord> varAdjKit;

// Bytes of the variable adjuster's touch record.
constexpr int varAdjFlashBytes = 27;

// clang-format off
inline int varAdj_FreeSlot() { return varAdjKit.freeSlot(); }
// A new adjuster below canvas from the new-widget rectangle, taking one word
// of nextWriteAddress whatever its type: step 1, limits 0..100, "uchar", "+",
// "Loop", "Once". 1, or 0 when all 256 slots are taken.
inline int varAdj_New(QWidget *canvas) { return varAdjKit.newWidget(canvas); }
inline QString varAdj_ToCfgLine(const VarAdjRecord &record) { return varAdjKit.toCfgLine(record); }
// Never fails: X, Y, W, H and adjStep keep their digits only (a "-" is
// lost), the limits their digits and "-".
inline VarAdjRecord varAdj_FromCfgLine(const QString &line) { return varAdjKit.fromCfgLine(line); }
// The edited table into varAdjEditRecord; a locked adjuster keeps X, Y, W, H.
// Then the limits of the type: a bit type 0..1 with step 1; "uchar" 0..255,
// "char" -127..127, "short" -32767..32767, any other 0..65535; only a limit
// beyond its end moves (a minimum above the maximum stays). The dispatcher
// commits and refills.
inline void varAdj_FromParaTable(QStandardItemModel &model) { varAdjKit.fromParaTable(model); }
inline void varAdj_CommitLine(const QString &name, QStringList &lines) { varAdjKit.commitLine(name, lines); }
inline void varAdj_FillParaTable(const VarAdjRecord &record) { varAdjKit.fillParaTable(record); }
// The canvas label showing name, or unpressedIcon at the zoom while one is
// named (the record keeps W, H); "" or "Error varAdj index:" and the slot.
inline QString varAdj_Restore(const QString &line, QWidget *canvas) { return varAdjKit.restore(line, canvas); }
// clang-format on

// The 27-byte touch record of the line's adjuster: the area turned for
// screenRotation (0xFFFF and the trigger value first under host control),
// writeAddr, the type code, direction, wrap, step, maximum then minimum (low
// 16 bits), the two icon numbers and the repeat flag. No variable value.
int varAdj_FlashRecord(RecordWriter &out, const QString &line);
// The adjuster's row of TouchWidget.csv: writeAddr, "2", " ", " ", and the
// type code in two hex digits.
void varAdj_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &touchRows);
