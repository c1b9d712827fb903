#pragma once
// The camera kind: the window of a page in which the module shows the
// picture of its video input, switched by its control variable (writeAddr:
// not 0 open, 0 closed), which the image starts at 1 for defaultState "ON"
// and at 0 otherwise. direction turns the picture; the seven bytes after it
// are settings of the module's video input, stored and compiled as they
// stand. On the canvas a camera is a plain label with its name.
//
// Line: camera_N:parameterAddr,writeAddr,X,Y,W,H,direction,system,channel,
//       contrast,bright,saturation,hue,blueMode,name,defaultState;lock;
// defaultState is followed by ";", not ",". The texts end at "," or ";".

#include "widgets/kindkit.h"

#include <QString>
#include <QStringList>
#include <cstdint>

struct CameraRecord : WidgetCommon {
    uint16_t parameterAddr = 0xFFFF; // word address of the parameter block; 0xFFFF none
    uint16_t writeAddr = 0;          // the control variable
    uint16_t direction = 0;          // 0 upright, 2 turned, 4 mirrored; 270 compiles as 250
    uint8_t system = 0;
    uint8_t channel = 0;
    uint8_t contrast = 0;
    uint8_t bright = 0;
    uint8_t saturation = 0;
    uint8_t hue = 0;
    uint8_t blueMode = 0;
    QString defaultState = QStringLiteral("ON"); // exactly "ON", else "OFF"
};

extern CameraRecord cameraEditRecord;
extern const WidgetKind cameraKind;
extern const KindKit<CameraRecord> cameraKit;

// clang-format off
// Lowest free slot of the 4; -1 when all are taken.
inline int camera_FreeSlot() { return cameraKit.freeSlot(); }
// A new camera below canvas from the new-widget rectangle, showing its name,
// "ON", its writeAddr from nextWriteAddress (which moves on by 1). 1, or 0
// when all 4 slots are taken.
inline int camera_New(QWidget *canvas) { return cameraKit.newWidget(canvas); }
inline QString camera_ToCfgLine(const CameraRecord &record) { return cameraKit.toCfgLine(record); }
// Never fails: defaultState other than exactly "ON" (empty too) reads
// "OFF"; the byte fields keep their low 8 bits; an empty parameterAddr is
// 0xFFFF, a writeAddr without "x" 0.
inline CameraRecord camera_FromCfgLine(const QString &line) { return cameraKit.fromCfgLine(line); }
inline void camera_CommitLine(const QString &name, QStringList &lines) { cameraKit.commitLine(name, lines); }
// A canvas label below canvas for the line, showing its name; "" when made,
// else "Error Camera index:" and the slot.
inline QString camera_Restore(const QString &line, QWidget *canvas) { return cameraKit.restore(line, canvas); }
// The 16 rows: name, parameterAddr, writeAddr, X, Y, W, H, direction,
// system, channel, contrast, bright, saturation, hue, blueMode,
// defaultState (ON, OFF).
inline void camera_FillParaTable(const CameraRecord &record) { cameraKit.fillParaTable(record); }
// clang-format on
// The table into cameraEditRecord through the line reader (a locked
// camera's geometry kept, the page clamp, the label moved, its text as it
// was), then the line committed into lines and the table filled again, so
// that it shows what was stored (a byte typed as 300 shows 44).
void camera_FromParaTable(QStandardItemModel &model, QStringList &lines);

// The 23-byte display record of the line (its rectangle turned with the
// screen), the control word at writeAddr (1 for "ON") and the 19-byte
// parameter block when parameterAddr is set; each that does not fit in the
// variable image is reported and left out. Returns 23.
int camera_FlashRecord(RecordWriter &out, const QString &line);

// The camera's row of DisplayWidget.csv: writeAddr, "2", parameterAddr, "18".
void camera_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &touchRows);
