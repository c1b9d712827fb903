#pragma once
// The gif kind: the frames of one GIF of the project's Gif folder played in
// a rectangle, steered by one control variable (WriteAddr): startCode loops,
// playOnceCode plays once (then stopCode and the eight end-of-run writes),
// stopCode holds the picture, 0xFFFF hides it. defaultStatus ("Run", "Stop",
// "Disappear", "RunOnce") chooses the variable's start. The GIF's number is
// the four digits its file name begins with. The editor shows its first
// frame only.
//
// Line: gif_N:parameterAddr,parameterLength,WriteAddr,byteLength,X,Y,W,H,
//       startCode,stopCode,playAtStart,interval,gifName,dataFormat,
//       defaultStatus,name,playOnceCode,writeAddr0,writeAddr_value0,...
//       writeAddr7,writeAddr_value7,effects,pairingLink,lock;
// gifName ends at "," only; dataFormat, defaultStatus, name, playOnceCode and
// the fields from effects on also end at ";".

#include "widgets/kindkit.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

constexpr int gifWriteCount = 8;

struct GifRecord : WidgetCommon {
    uint16_t parameterAddr = 0xFFFF; // word address of the parameter block; 0xFFFF none
    uint16_t parameterLength = 2;    // carried through the line, never used
    uint16_t WriteAddr = 0;          // the control variable
    uint16_t byteLength = 2;         // its length: the variable list's Length, its words for the next address
    std::array<uint16_t, gifWriteCount> writeAddr{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                                                  0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}; // 0xFFFF: no write
    std::array<uint16_t, gifWriteCount> writeAddr_value{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    uint16_t startCode = 10;
    uint16_t stopCode = 100;
    // 0..65535 once read (the reader's -1 stands for an empty field).
    int32_t playOnceCode = 11;
    uint8_t playAtStart = 0; // 1: a run after a stop starts again at frame 0
    uint8_t interval = 5;    // 10 ms ticks per frame
    QString gifName;         // bare file name in the Gif folder
    QString dataFormat;      // pixel format name of the frames (imageFormatCode)
    QString defaultStatus = QStringLiteral("Run");
    QString effects = QStringLiteral("Disable"); // "Enable": drawn as an overlay
    uint16_t pairingLink = 0xFFFF;               // set by the build's pairing pass; 0xFFFF none
};

extern GifRecord gifEditRecord;
extern const WidgetKind gifKind;
extern const KindKit<GifRecord> gifKit;

constexpr int gifFlashBytes = 60;

// clang-format off
inline int gif_FreeSlot() { return gifKit.freeSlot(); }
// A new gif below canvas from the new-widget rectangle, WriteAddr from
// nextWriteAddress (which moves on by 1); 1, or 0 when all 32 slots are taken.
inline int gif_New(QWidget *canvas) { return gifKit.newWidget(canvas); }
inline QString gif_ToCfgLine(const GifRecord &record) { return gifKit.toCfgLine(record); }
// Never fails. The codes are made distinct: startCode 65535 reads 65534; a
// stopCode equal to startCode reads one more, then 65535 reads 0; an empty
// playOnceCode is startCode + 1 (+ 2 past stopCode, stopCode + 1 at 65535),
// one equal to a code moves past it; defaultStatus other than "Run", "Stop"
// and "RunOnce" reads "Disappear"; interval and playAtStart keep their low
// byte.
inline GifRecord gif_FromCfgLine(const QString &line) { return gifKit.fromCfgLine(line); }
// The edited table into gifEditRecord: byteLength 2, pairingLink none,
// effects "Disable" while the chip has no effects row; logs "gifImage: " and
// the name. The dispatcher then sizes the widget to the first frame.
inline void gif_FromParaTable(QStandardItemModel &model) { gifKit.fromParaTable(model); }
inline void gif_CommitLine(const QString &name, QStringList &lines) { gifKit.commitLine(name, lines); }
// 32 rows, 31 on the chips without effects (icTypeIndex 6, 7 and 8).
inline void gif_FillParaTable(const GifRecord &record) { gifKit.fillParaTable(record); }
// A canvas label below canvas for the line, showing the first frame when it
// reads; "" when made, else "Error gif index:" and the slot.
inline QString gif_Restore(const QString &line, QWidget *canvas) { return gifKit.restore(line, canvas); }
// clang-format on

// The first frame of the GIF file; a null image when it is no GIF whose
// screen the limits allow, or does not decode.
QImage gif_LoadFirstFrame(const QString &path);
// The first frame of the record's gifName in the project's Gif folder; null
// for an empty name, one that is not a bare name, or a file that does not read.
QImage gif_FirstFrame(const GifRecord &record);
// The control variable's start by defaultStatus: startCode, stopCode,
// playOnceCode, or for "Disappear" (and any other word) the half of startCode
// + stopCode, moved up past every code and 0xFFFF.
uint16_t gif_InitialValue(const GifRecord &record);
// The 60-byte flash record of the line's gif, the control variable's start
// and its 54-byte parameter block into variableImage; problems go to
// compileErrorLog and the record stays whole.
int gif_FlashRecord(RecordWriter &out, const QString &line);
// Two texts "0x....," per set write (address, then value), in index order.
QStringList gif_WriteAddrList(const GifRecord &record);
// The Variablecontrol row: the line up to playOnceCode, "200", the one set
// write pair (index 0's when none) or "0x7014" and variableControlListNumber
// when more are set, the pairingLink and the lock; no effects.
QString gif_VarControlLine(const GifRecord &record);
// The gif's row of DisplayWidget.csv: WriteAddr, byteLength, parameterAddr, "53".
void gif_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &touchRows);
