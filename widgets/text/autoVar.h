#pragma once
// The autoVar kind: an automatic variable, a widget without a picture. On
// the module it steps its target variable (targetAddr, dataType) by
// stepValue every interval x 10 ms between minValue and maxValue, up or
// down by gradation, while its control variable (presetAddr) holds loopCode
// (round and round) or onceCode (once to the end, then stopCode into the
// control variable, the target reported to the host under reportToHost, and
// the eight write pairs written). The limits are decimal texts; a limit
// typed with a point keeps its digits (12.5 is 125).
//
// Its page-file line, after "autoVar_<slot>:": parameterAddr, X, Y, W, H,
// presetAddr, presetAddr_value, loopCode, onceCode, stopCode, stepValue,
// interval, targetAddr, dataType, minValue, maxValue, gradation,
// reportToHost, the eight pairs writeAddr, writeAddr_value, name, lock.
// Only name and lock end at "," or ";".

#include "widgets/kindkit.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

constexpr int autoVarWriteCount = 8;

struct AutoVarRecord : WidgetCommon {
    uint16_t parameterAddr = 0xFFFF; // word address of the parameter block; 0xFFFF none
    uint16_t presetAddr = 0;         // the control variable
    uint16_t presetAddr_value = 0;   // its start value
    uint16_t loopCode = 0;           // control values: step round and round,
    uint16_t onceCode = 1;           // step once to the end,
    uint16_t stopCode = 2;           // and what a once run leaves in the control variable
    uint16_t stepValue = 1;
    uint16_t interval = 1;        // 10 ms ticks between steps; never 0
    uint16_t targetAddr = 0xFFFF; // the variable that steps
    QString dataType = QStringLiteral("short");
    QString minValue = QStringLiteral("0"); // decimal digits, an optional leading "-"
    QString maxValue = QStringLiteral("100");
    QString gradation = QStringLiteral("+"); // "-" counts down
    QString reportToHost = QStringLiteral("Disable");
    std::array<uint16_t, autoVarWriteCount> writeAddr{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                                                      0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}; // 0xFFFF none
    std::array<uint16_t, autoVarWriteCount> writeAddr_value{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                                                            0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
};

// Words a new automatic variable takes from nextWriteAddress (its control variable).
constexpr int autoVarAddressWords = 1;

extern AutoVarRecord autoVarEditRecord;
extern const WidgetKind autoVarKind;
extern const KindKit<AutoVarRecord> autoVarKit;

// Lowest free slot of the 64; -1 when all are taken.
inline int autoVar_FreeSlot()
{
    return autoVarKit.freeSlot();
}
// A new automatic variable below canvas showing its name, presetAddr from
// nextWriteAddress (which moves on by 1); 1, or 0 when no slot is free.
inline int autoVar_New(QWidget *canvas)
{
    return autoVarKit.newWidget(canvas);
}
inline QString autoVar_ToCfgLine(const AutoVarRecord &record)
{
    return autoVarKit.toCfgLine(record);
}
// Never fails: the three codes are made to differ (onceCode past loopCode,
// then stopCode past both), interval 0 is 1, the limits keep their digits
// and a leading "-" and maxValue is minValue + 1 when below it; an empty
// name stays empty.
inline AutoVarRecord autoVar_FromCfgLine(const QString &line)
{
    return autoVarKit.fromCfgLine(line);
}
inline void autoVar_CommitLine(const QString &name, QStringList &lines)
{
    autoVarKit.commitLine(name, lines);
}
// A canvas label below canvas for the line, showing its name (and nothing
// else); "" when made, else "Error AutoVar index:" and the slot.
inline QString autoVar_Restore(const QString &line, QWidget *canvas)
{
    return autoVarKit.restore(line, canvas);
}
// The 35 rows: name, the line's fields 1 to 18, the eight pairs.
inline void autoVar_FillParaTable(const AutoVarRecord &record)
{
    autoVarKit.fillParaTable(record);
}
// The table into autoVarEditRecord through the line reader; a locked
// widget's geometry kept, the page clamp, the canvas label placed (its text
// stays: the name shows from the next restore).
inline void autoVar_FromParaTable(QStandardItemModel &model)
{
    autoVarKit.fromParaTable(model);
}

// --- Flash record -------------------------------------------------------------

// A limit as the record holds it: its decimal text as a signed 64-bit
// number, 0 when it is none.
int64_t autoVar_LimitValue(const QString &limit);
// The 70-byte display record of the line's automatic variable; the control
// variable's start value at presetAddr, then with a parameterAddr the
// 66-byte block at 2 x parameterAddr (which wins where both meet).
// Problems go to compileErrorLog; always 70.
int autoVar_FlashRecord(RecordWriter &out, const QString &line);

// --- Exports ----------------------------------------------------------------

// Its row of DisplayWidget.csv: presetAddr, "2", parameterAddr, "65" (7 cells).
void autoVar_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &touchRows);
