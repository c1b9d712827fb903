#pragma once
// The rProgress kind: the value of one variable (writeAddr) shown as an arc
// of a ring. Of the foreground picture, the sector from straight down
// clockwise to the value's angle shows over the background picture; the
// angle runs from startAngle at minValue to finalAngle at maxValue (whole
// degrees, 0 down, 90 left). The value may also be shown as a number at
// (promptNum_X, promptNum_Y) inside the widget: device-font digits
// ("FontNum", fontID, fontColor) or the Icon folder's pictures from
// firstIcon on ("IconNum": the digits 0..9, then the point).
//
// Its page-file line, after "rProgress_<slot>:": parameterAddr, writeAddr,
// X, Y, W, H, foreground, background, minValue, maxValue, defaultValue,
// startAngle, finalAngle, promptNum_X, promptNum_Y, integerDigit,
// decimalDigit, alignment, fontID, fontColor, firstIcon, lastIcon,
// digitDisplayMode, name, pairingLink, lock. The picture names, the mode and
// the name also end at ";".

#include "widgets/kindkit.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>

struct RProgressRecord : WidgetCommon {
    uint16_t parameterAddr = 0xFFFF; // word address of the parameter block; 0xFFFF none
    uint16_t writeAddr = 0;          // word address of the value
    QString foreground;              // Icon/ file of the ring the value reveals
    QString background;              // Icon/ file under it
    int16_t minValue = 0;            // no arc
    int16_t maxValue = 100;          // the whole arc
    int16_t defaultValue = 0;
    int16_t startAngle = 0;   // at most 359
    int16_t finalAngle = 359; // startAngle..360
    uint16_t promptNum_X = 0; // the number's anchor inside the widget
    uint16_t promptNum_Y = 0;
    uint8_t integerDigit = 3;
    uint8_t decimalDigit = 0;                   // the number is the value / 10^decimalDigit
    QString alignment = QStringLiteral("Left"); // the number starts at, is centred on, ends at promptNum_X
    int32_t fontID = 0;                         // FontBin file's two-digit id for "FontNum"
    uint32_t fontColor = 0x000000;
    QString firstIcon; // Icon/ file of the digit 0 for "IconNum"
    QString lastIcon;
    QString digitDisplayMode = QStringLiteral("NULL"); // "Null" (any other word too), "FontNum", "IconNum"
    uint16_t pairingLink = 0xFFFF;                     // set by the build's pairing pass; 0xFFFF none
};

// Bytes of the flash record.
constexpr int rProgressRecordBytes = 41;

extern RProgressRecord rProgressEditRecord;
extern const WidgetKind rProgressKind;
extern const KindKit<RProgressRecord> rProgressKit;

// clang-format off
// Lowest free slot of the 32; -1 when all are taken.
inline int rProgress_FreeSlot() { return rProgressKit.freeSlot(); }
// A new ring below canvas from the new-widget rectangle, writeAddr from
// nextWriteAddress (which moves on by 1), 0..100 from 0 over 0..359 degrees,
// the number's anchor at the middle, no number ("NULL"); 1, or 0 when every
// slot is taken. No picture is painted.
inline int rProgress_New(QWidget *canvas) { return rProgressKit.newWidget(canvas); }
inline QString rProgress_ToCfgLine(const RProgressRecord &record) { return rProgressKit.toCfgLine(record); }
// Never fails: maxValue below minValue becomes minValue + 1 (a minValue of
// 32767 is 32766 then), defaultValue is clamped into them; startAngle above
// 359 is 359, finalAngle above 360 is 360 and below startAngle startAngle +
// 1. An empty name stays empty.
inline RProgressRecord rProgress_FromCfgLine(const QString &line) { return rProgressKit.fromCfgLine(line); }
inline void rProgress_CommitLine(const QString &name, QStringList &lines) { rProgressKit.commitLine(name, lines); }
// A canvas label below canvas for the line at its geometry; with a picture
// named it shows the preview and takes its size (the line keeps its W, H).
// "" when made, else "Error RProg index:" and the slot.
inline QString rProgress_Restore(const QString &line, QWidget *canvas) { return rProgressKit.restore(line, canvas); }
// The 24 rows: name, parameterAddr, writeAddr, X, Y, W, H, foreground,
// background, minValue, maxValue, defaultValue, startAngle, finalAngle,
// promptNum_X, promptNum_Y, integerDigit, decimalDigit, alignment, the font
// file (the first of the id), fontColor, firstIcon, lastIcon,
// digitDisplayMode.
inline void rProgress_FillParaTable(const RProgressRecord &record) { rProgressKit.fillParaTable(record); }
// The table into rProgressEditRecord through the line reader (pairingLink
// back to none, the font file's id, 0 for no file); a locked ring keeps its
// geometry, the page clamp. The apply then takes W and H from the preview
// while a background is named, commits and refills.
inline void rProgress_FromParaTable(QStandardItemModel &model) { rProgressKit.fromParaTable(model); }
// clang-format on

// --- Pictures -----------------------------------------------------------------

// The angle up to which the preview reveals the ring, as the module draws it:
// startAngle + (finalAngle - startAngle) x (defaultValue - minValue) /
// (maxValue - minValue), truncated; startAngle when maxValue <= minValue.
int rProgress_ValueToAngleSpan(const RProgressRecord &record);
// The number's text: defaultValue ("IconNum": its magnitude, no sign) / 10^D
// with D = decimalDigit (at most gaugeDecimalLimit, widgets/ringgauge.h)
// decimals.
QString rProgress_NumberText(const RProgressRecord &record);
// The preview at design scale: the background's size (else the foreground's,
// else W x H), the background, the foreground erased outside the sector from
// straight down clockwise up to rProgress_ValueToAngleSpan (polygons from the
// whole-degree tangents), and the number placed by alignment.
QImage rProgress_Paint(const RProgressRecord &record, const QString &projectFolder);
// The adjustment dialog's base: the background with the foreground's
// bottom-left quarter over it; null without a background.
QImage rProgress_DialogPicture(const RProgressRecord &record, const QString &projectFolder);
// The number picture before it is placed: the text in the first font file of
// fontID ("FontNum") or the row of digit pictures ("IconNum"); null for no
// number, no font file, or a firstIcon that is not in the Icon folder.
QImage rProgress_DialogNumberPicture(const RProgressRecord &record, const QString &projectFolder = QString());

// --- Flash record and exports ---------------------------------------------------

// The 41-byte display record of the line's ring (its position and the
// number's anchor turned for screenRotation, the colour by colorDepth), its
// start value at writeAddr (none for 0xFFFF; one past the variable image is
// reported) and its 34-byte parameter block under the lead 0x22; problems go
// to compileErrorLog and 41 is returned whole.
int rProgress_FlashRecord(RecordWriter &out, const QString &line);
// The ring in the ring touch's row layout: "rtouch_<slot>:" writeAddr, X, Y,
// W, H, foreground, background, an empty field, 0, 0, the limits, the start,
// the angles, the number's fields, name, "Disable" twice, pairingLink, lock.
QString rProgress_VarControlLine(const RProgressRecord &record);
// The ring's row of DisplayWidget.csv: writeAddr, "2", parameterAddr, "34".
void rProgress_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows,
                                QStringList &touchRows);
