#pragma once
// The progress kind: the value of one variable (writeAddr) shown as the share
// (value - minValue) / (maxValue - minValue) of a bar picture (barIcon), cut in
// its direction, over a background picture; bar_X, bar_Y place the bar
// inside the widget. defaultValue is the variable's start value.
//
// Its page-file line, after "progress_<slot>:": parameterAddr, writeAddr, X,
// Y, W, H, bar_X, bar_Y, direction, barIcon, minValue, maxValue,
// defaultValue, background, name, lock. The limits and the start keep their
// minus sign; they and the fields after them also end at ";".

#include "widgets/kindkit.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>

struct ProgressRecord : WidgetCommon {
    uint16_t writeAddr = 0;          // word address of the value
    uint16_t parameterAddr = 0xFFFF; // word address of the parameter block; 0xFFFF none
    int16_t bar_X = 0, bar_Y = 0;    // the bar picture's corner inside the widget
    int16_t minValue = 0;            // an empty bar
    int16_t maxValue = 100;          // a full bar
    int16_t defaultValue = 0;
    QString direction = QStringLiteral("L_to_R"); // "L_to_R", "R_to_L", "U_to_D", "D_to_U"
    QString barIcon;                              // Icon/ file of the bar
    QString background;                           // Icon/ file under it
};

// Bytes of the flash record.
constexpr int progressRecordBytes = 24;

extern ProgressRecord progressEditRecord;
extern const WidgetKind progressKind;
extern const KindKit<ProgressRecord> progressKit;

// clang-format off
// Lowest free slot of the 32; -1 when all are taken.
inline int progress_FreeSlot() { return progressKit.freeSlot(); }
// A new bar below canvas from the new-widget rectangle, writeAddr from
// nextWriteAddress (which moves on by 1), 0..100 from 0, "L_to_R"; 1, or 0
// when every slot is taken.
inline int progress_New(QWidget *canvas) { return progressKit.newWidget(canvas); }
inline QString progress_ToCfgLine(const ProgressRecord &record) { return progressKit.toCfgLine(record); }
// Never fails: an empty maxValue reads as 100; minValue above maxValue
// swaps them, then defaultValue is clamped into them.
inline ProgressRecord progress_FromCfgLine(const QString &line) { return progressKit.fromCfgLine(line); }
inline void progress_CommitLine(const QString &name, QStringList &lines) { progressKit.commitLine(name, lines); }
// A canvas label below canvas for the line; with barIcon set it shows the
// preview and takes its size. "" when made, else "Error Progress index:" and
// the slot.
inline QString progress_Restore(const QString &line, QWidget *canvas) { return progressKit.restore(line, canvas); }
// The 15 rows: name, parameterAddr, writeAddr, X, Y, W, H, bar_X, bar_Y,
// direction, barIcon, minValue, maxValue, defaultValue, background.
inline void progress_FillParaTable(const ProgressRecord &record) { progressKit.fillParaTable(record); }
// The table into progressEditRecord through the line reader; a locked bar
// keeps its geometry, the page clamp. The apply then fits the widget to its
// preview while barIcon is set, commits and refills.
inline void progress_FromParaTable(QStandardItemModel &model) { progressKit.fromParaTable(model); }
// clang-format on

// --- Pictures -----------------------------------------------------------------

// The preview at design scale, always the full bar: the background's size
// (else the bar's, else W x H), the background at (0, 0) and the bar at
// (bar_X, bar_Y) on each axis where the preview is larger than the bar, else
// at 0. Pictures come from the Icon folder by their bare names; one that
// cannot be read is left out.
QImage progress_Paint(const ProgressRecord &record);
// The adjustment dialog's base: the background alone on its size, else a
// transparent W x H; the dialog places the bar over it.
QImage progress_DialogPicture(const ProgressRecord &record, const QString &projectFolder);

// --- Flash record and exports ---------------------------------------------------

// The 24-byte display record of the line's bar (positions only, turned for
// screenRotation; the bar's size from its picture, 20 x 20 without one), its
// start value at writeAddr (none for 0xFFFF; one past the variable image is
// reported) and its 19-byte parameter block; problems go to compileErrorLog
// and 24 is returned whole.
int progress_FlashRecord(RecordWriter &out, const QString &line);
// The bar in the slider's row layout: "slider_<slot>:" writeAddr, X, Y, W, H,
// four 0, the limits and the start, bar_X, bar_Y, barIcon, an empty field,
// background, direction, name, "Disable" twice, "0xFFFF", lock.
QString progress_VarControlLine(const ProgressRecord &record);
// The bar's row of DisplayWidget.csv: writeAddr, "2", parameterAddr, "19".
void progress_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &touchRows);
