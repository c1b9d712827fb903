#pragma once
// The rtouch kind: a ring touch, a dial whose finger angle around the
// widget's centre sets the variable at writeAddr between minValue (at
// startAngle) and maxValue (at finalAngle). Angles are whole degrees from
// straight below the centre, clockwise on the screen (90 left, 180 up). On
// the module it shows the background picture, the foreground ring swept
// from straight down up to the value's angle, the slide button on the
// circle of radius slide_R at that angle and, optionally, the value as a
// number at (promptNum_x, promptNum_y) inside the widget: device-font
// digits ("FontNum", fontID, fontColor) or the Icon folder's pictures from
// firstIcon on ("IconNum"). A touch counts within touch_R of that circle.
//
// Its page-file line, after "rtouch_<slot>:": writeAddr, X, Y, W, H,
// foreground, background, slideButton, slide_R, touch_R, minValue,
// maxValue, defaultValue, startAngle, finalAngle, promptNum_x, promptNum_y,
// integerDigit, decimalDigit, alignment, fontID, fontColor, firstIcon,
// lastIcon, digitDisplayMode, name, reportToHost, touch, pairingLink, lock.
// Texts are written as they stand. The older edition's line ends with
// reportToHost; this edition reads it with touch 0.
//
// This edition's table has 15 rows; the pictures and the number display
// are set by the page file (an older edition's, the adjustment dialog) and
// kept by every table edit.

#include "widgets/kindkit.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>

struct RtouchRecord : WidgetCommon {
    uint16_t writeAddr = 0;   // word address of the value
    QString foreground;       // Icon/ file of the ring the value reveals
    QString background;       // Icon/ file under it; the preview takes its size
    QString slideButton;      // Icon/ file centred on the circle at the value's angle
    uint16_t slide_R = 50;    // the slide button's circle
    uint16_t touch_R = 50;    // half the touch band's width (the record keeps its low byte)
    int16_t minValue = 0;     // at startAngle
    int16_t maxValue = 100;   // at finalAngle
    int16_t defaultValue = 0; // the variable's start value; the preview shows it
    int16_t startAngle = 0;   // at most 359
    int16_t finalAngle = 359; // startAngle..360
    uint16_t promptNum_x = 0; // the number's anchor inside the widget
    uint16_t promptNum_y = 0; // (New: the middle)
    uint8_t integerDigit = 3;
    uint8_t decimalDigit = 0;                   // the number is the value / 10^decimalDigit
    QString alignment = QStringLiteral("Left"); // the number starts at, is centred on, ends at promptNum_x
    uint32_t fontID = 0; // FontBin file's two-digit id for "FontNum" (the record keeps its low byte)
    uint32_t fontColor = 0x000000;
    QString firstIcon; // Icon/ file of the digit 0 for "IconNum"
    QString lastIcon;
    QString digitDisplayMode = QStringLiteral("NULL"); // "Null" (any other word too), "FontNum", "IconNum"
    QString reportToHost = QStringLiteral("Disable");  // "Enable": the release reports the value
    uint8_t touch = 1;                                 // 0: drawn, but takes no touch
    uint16_t pairingLink = 0xFFFF;                     // set by the build's pairing pass; 0xFFFF none
};

// Bytes of the touch record.
constexpr int rtouchRecordBytes = 45;

extern RtouchRecord rtouchEditRecord;
extern const WidgetKind rtouchKind;
extern const KindKit<RtouchRecord> rtouchKit;

// clang-format off
// Lowest free slot of the 32; -1 when all are taken.
inline int rtouch_FreeSlot() { return rtouchKit.freeSlot(); }
// A new ring touch below canvas from the new-widget rectangle, writeAddr
// from nextWriteAddress (which moves on by 1), 0..100 over 0..359 degrees,
// the number's anchor at the middle, no number ("NULL"), touch on; 1, or 0
// when every slot is taken. No picture is painted.
inline int rtouch_New(QWidget *canvas) { return rtouchKit.newWidget(canvas); }
inline QString rtouch_ToCfgLine(const RtouchRecord &record) { return rtouchKit.toCfgLine(record); }
// Never fails: maxValue below minValue becomes minValue + 1 (a minValue of
// 32767 is 32766 then), defaultValue is clamped into them; startAngle above
// 359 is 359, finalAngle above 360 is 360 and below startAngle startAngle +
// 1; a reportToHost other than "Enable" is "Disable"; a pairingLink without
// "x" is none, one above 0x7FFF (but 0xFFFF) 0x7FFF.
inline RtouchRecord rtouch_FromCfgLine(const QString &line) { return rtouchKit.fromCfgLine(line); }
inline void rtouch_CommitLine(const QString &name, QStringList &lines) { rtouchKit.commitLine(name, lines); }
// A canvas label below canvas for the line at its geometry; with a
// foreground or background named it shows the preview and takes its size
// (the line keeps its W, H). "" when made, else "Error RTouch index:" and
// the slot.
inline QString rtouch_Restore(const QString &line, QWidget *canvas) { return rtouchKit.restore(line, canvas); }
// The 15 rows: name, writeAddr, X, Y, W, H, slide_R, touch_R, minValue,
// maxValue, defaultValue, startAngle, finalAngle, reportToHost and touch
// ("Enable" or "Disable"). The older edition's 27: name to H, the three
// pictures, slide_R to finalAngle, the number display's nine and
// reportToHost.
inline void rtouch_FillParaTable(const RtouchRecord &record) { rtouchKit.fillParaTable(record); }
// The table into rtouchEditRecord through the line reader: touch 1 only for
// the text "Enable"; the fields without a row as the editing record holds
// them, pairingLink back to none; a locked ring keeps its geometry, the page
// clamp. The apply then takes W and H from the preview while a picture is
// named, commits and refills.
inline void rtouch_FromParaTable(QStandardItemModel &model) { rtouchKit.fromParaTable(model); }
// clang-format on

// The line with touch written "Enable" (not 0) or "Disable".
QString rtouch_VarControlLine(const RtouchRecord &record);

// --- Pictures -----------------------------------------------------------------

// The angle of defaultValue: startAngle + (defaultValue - minValue) x
// (finalAngle - startAngle) / (maxValue - minValue), truncated; 0 when
// finalAngle is not above startAngle or maxValue not above minValue.
int rtouch_ValueToAngle(const RtouchRecord &record);
// The preview at design scale for defaultValue: the background's size (else
// the foreground's, else W x H), the background, the foreground swept up to
// rtouch_ValueToAngle, the slide button where the module puts it at that
// angle: slide_R from the foreground's centre index (W / 2 - 1 across and
// down for an even foreground width W, (W - 1) / 2 for an odd one; (0, 0)
// without a foreground), less half the button, truncated at the end; and
// the number placed by alignment.
QImage rtouch_Paint(const RtouchRecord &record, const QString &projectFolder);
// The adjustment dialog's base: the background's size (else the
// foreground's), the background with the foreground's bottom-left quarter
// over it; null without either.
QImage rtouch_DialogPicture(const RtouchRecord &record, const QString &projectFolder);
// The number picture before it is placed (the text in the first font file
// of fontID, or the row of digit pictures); a blank 10 x 10 picture for no
// number.
QImage rtouch_DialogNumberPicture(const RtouchRecord &record);

// --- Flash record and exports ---------------------------------------------------

// The 45-byte touch record of the line's ring (its corner and the number's
// anchor turned for screenRotation, the colour by colorDepth, picture
// numbers from the file names); defaultValue into the variable image at
// writeAddr when the word lies in it, else nothing, and no message. Returns
// 45.
int rtouch_FlashRecord(RecordWriter &out, const QString &line);
// The ring's row of TouchWidget.csv: writeAddr, "2", " ", " ".
void rtouch_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &touchRows);
