#pragma once
// The bit icon kind: one of two Icon-folder pictures by one bit of a 16-bit
// variable: offStateIcon while bit bitIndex of the word at writeAddr is 0,
// onStateIcon while it is 1. A picture's number is the four digits its file
// name begins with (0xFFFF in a record when it has none). The kind writes no
// start value: the variable keeps what else sets it.
//
// Line: bitIcon_N:parameterAddr,writeAddr,bitIndex,X,Y,W,H,offStateIcon,
//       onStateIcon,overlap,name,pairingLink,lock;
// Fields from overlap on also end at ";".

#include "widgets/kindkit.h"

#include <QString>
#include <QStringList>
#include <cstdint>

struct BitIconRecord : WidgetCommon {
    uint16_t parameterAddr = 0xFFFF;             // word address of the parameter block; 0xFFFF none
    uint16_t writeAddr = 0;                      // the variable whose bit picks the picture
    uint8_t bitIndex = 0;                        // 0..15; the line keeps any low 8 bits
    QString offStateIcon;                        // Icon/ file shown while the bit is 0
    QString onStateIcon;                         // Icon/ file shown while the bit is 1
    QString overlap = QStringLiteral("Disable"); // "Enable": drawn as an overlay
    uint16_t pairingLink = 0xFFFF;               // set by the build's pairing pass; 0xFFFF none
};

extern BitIconRecord bitIconEditRecord;
extern const WidgetKind bitIconKind;
extern const KindKit<BitIconRecord> bitIconKit;

// Bytes of the flash and the vice-page record.
constexpr int bitIconFlashBytes = 19;

// clang-format off
// Lowest free slot of the 128; -1 when all are taken.
inline int bitIcon_FreeSlot() { return bitIconKit.freeSlot(); }
// A new bit icon below canvas from the new-widget rectangle, without
// pictures, writeAddr from nextWriteAddress (which moves on by 1); 1, or 0
// when no slot is free.
inline int bitIcon_New(QWidget *canvas) { return bitIconKit.newWidget(canvas); }
inline QString bitIcon_ToCfgLine(const BitIconRecord &record) { return bitIconKit.toCfgLine(record); }
// Never fails: bitIndex keeps the low 8 bits of its digits (300 reads 44).
inline BitIconRecord bitIcon_FromCfgLine(const QString &line) { return bitIconKit.fromCfgLine(line); }
inline void bitIcon_CommitLine(const QString &name, QStringList &lines) { bitIconKit.commitLine(name, lines); }
// A canvas label below canvas at the line's geometry, showing its off-state
// picture and taking its size; "" when made, else "Error edit index:" and
// the slot.
inline QString bitIcon_Restore(const QString &line, QWidget *canvas) { return bitIconKit.restore(line, canvas); }
// The 11 rows: name, parameterAddr, writeAddr, bitIndex ("bit0".."bit15"),
// X, Y, W, H, offStateIcon, onStateIcon, overlap.
inline void bitIcon_FillParaTable(const BitIconRecord &record) { bitIconKit.fillParaTable(record); }
// The table into bitIconEditRecord (pairingLink back to none): the bit is
// the number in row 3's text, and a text without digits or above 15 keeps
// the bit as it was. The dispatcher sizes it by its off-state picture,
// commits and refills.
inline void bitIcon_FromParaTable(QStandardItemModel &model) { bitIconKit.fromParaTable(model); }
// clang-format on

// The 19-byte flash record of the line's bit icon (W and H of the line for
// the rotation) and its 13-byte parameter block; limits go to
// compileErrorLog. Nothing is written at writeAddr.
int bitIcon_FlashRecord(RecordWriter &out, const QString &line);
// The same record with its pairingLink first, and the same block.
int bitIcon_VicePageRecord(RecordWriter &out, const QString &line);
// The bit icon's row of DisplayWidget.csv: writeAddr, "12", parameterAddr, "12".
void bitIcon_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &touchRows);
