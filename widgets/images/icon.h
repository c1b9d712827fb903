#pragma once
// The icon kind: one picture out of a numbered run of Icon-folder pictures,
// chosen by the value of one variable. A value v with minDisplayID <= v <=
// maxDisplayID shows picture number (firstIcon's number + v - minDisplayID);
// any other value shows none. A picture's number is the four digits its file
// name begins with (0xFFFF in a record when it has none).
//
// Line: icon_N:parameterAddr,parameterLength,writeAddr,byteLength,X,Y,W,H,
//       firstIcon,lastIcon,dataFormat,defaultDisplayID,minDisplayID,
//       maxDisplayID,name,overlap,pairingLink,lock;
// Fields from dataFormat on also end at ";".

#include "widgets/kindkit.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

struct IconRecord : WidgetCommon {
    uint16_t parameterAddr = 0xFFFF;             // word address of the parameter block; 0xFFFF none
    uint16_t parameterLength = 2;                // carried through the line, never used
    uint16_t writeAddr = 0;                      // the variable that picks the picture
    uint16_t byteLength = 2;                     // that variable's length in bytes
    uint16_t minDisplayID = 0;                   // the value that shows firstIcon
    uint16_t maxDisplayID = 0;                   // the highest value that shows a picture
    QString firstIcon;                           // Icon/ file of the first picture
    QString lastIcon;                            // Icon/ file of the last picture
    QString dataFormat;                          // pixel format name of the pictures
    QString defaultDisplayID;                    // the variable's start: a number, or a picture's file name
    QString overlap = QStringLiteral("Disable"); // "Enable": drawn as an overlay
    uint16_t pairingLink = 0xFFFF;               // set by the build's pairing pass; 0xFFFF none
};

extern IconRecord iconEditRecord;
extern const WidgetKind iconKind;
extern const KindKit<IconRecord> iconKit;

// Bytes of the flash and the vice-page record.
constexpr int iconFlashBytes = 21;

// clang-format off
inline int icon_FreeSlot() { return iconKit.freeSlot(); }
// A new icon below canvas from the new-widget rectangle, writeAddr from
// nextWriteAddress (which moves on by 1); 1, or 0 when all 128 slots are taken.
inline int icon_New(QWidget *canvas) { return iconKit.newWidget(canvas); }
inline QString icon_ToCfgLine(const IconRecord &record) { return iconKit.toCfgLine(record); }
// Never fails: a minDisplayID of 65535 reads as 65534, then a maxDisplayID
// below minDisplayID as minDisplayID + 1.
inline IconRecord icon_FromCfgLine(const QString &line) { return iconKit.fromCfgLine(line); }
// The edited table into iconEditRecord (pairingLink back to none); the
// dispatcher commits and refills.
inline void icon_FromParaTable(QStandardItemModel &model) { iconKit.fromParaTable(model); }
inline void icon_CommitLine(const QString &name, QStringList &lines) { iconKit.commitLine(name, lines); }
inline void icon_FillParaTable(const IconRecord &record) { iconKit.fillParaTable(record); }
// A canvas label below canvas for the line, sized by its first picture;
// "" when made, else "Error edit index:" and the slot.
inline QString icon_Restore(const QString &line, QWidget *canvas) { return iconKit.restore(line, canvas); }
// clang-format on

// The value defaultDisplayID stands for, low 16 bits: none when it is empty;
// for a file name ("." not its first character) maxDisplayID + 1 when its
// number lies outside firstIcon..lastIcon, else minDisplayID + (its number -
// firstIcon's); for any other text its decimal value, 0 when it is none.
std::optional<uint16_t> icon_InitialValue(const IconRecord &record);
// The record's first picture at design scale: null for an empty firstIcon,
// the 20 x 20 placeholder for one that is not a readable bare file name of
// the Icon folder.
QImage icon_FirstPicture(const IconRecord &record);
// The 21-byte flash record of the line's icon, its initial value and its
// 15-byte parameter block into variableImage; limits go to compileErrorLog.
// The position is rotated with the first picture's size when there is one.
int icon_FlashRecord(RecordWriter &out, const QString &line);
// The same record with its pairingLink first, the same value and block.
int icon_VicePageRecord(RecordWriter &out, const QString &line);
// The line of the record with dataFormat kept only when it is "jpg",
// "aRGB4444", "aRGB4444_zip" or "aRGB8888".
QString icon_VarControlLine(const IconRecord &record);
// The icon's row of DisplayWidget.csv: writeAddr, byteLength, parameterAddr, "14".
void icon_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &touchRows);
