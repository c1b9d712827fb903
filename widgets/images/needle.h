#pragma once
// The needle kind: a gauge pointer turned about a pivot over a background
// picture to the angle its variable (writeAddr) holds, in whole degrees (0
// straight down, growing clockwise: 90 left, 180 up) between startAngle and
// finalAngle. The needle is two filled halves ("2Ddrawing", "2Dsmooth"), a
// bar with round ends ("Line"), or the picture needleIcon ("PNGdrawing"),
// whose turned frames the build renders for "Animation" and "Icon". It may
// also show a number (showNumber) drawn with the Icon folder's pictures from
// showNumber_firstIcon on: the digits 0..9, then the point and the minus.
//
// Its page-file line, after "needle_<slot>:": parameterAddr, writeAddr, X,
// Y, W, H, background, pivot_X, pivot_Y, startAngle, finalAngle, step,
// defaultValue, swing, pivotIcon, needleType, needle_W, needle_L1,
// needle_C1, needle_L2, needle_C2, needleIcon, showNumber,
// showNumber_numberAddr, showNumber_defaultNumber, showNumber_dataType,
// showNumber_promptNum_X, showNumber_promptNum_Y, showNumber_firstIcon,
// showNumber_lastIcon, showNumber_alignment, showNumber_leadingZero,
// showNumber_integerDigit, showNumber_decimalDigit, name, lock. Numbers keep
// their digits only (a minus is dropped); texts end at "," alone, the name
// and the lock also at ";".

#include "flashbuild/buildstate.h"
#include "flashbuild/needleframes.h"
#include "widgets/kindkit.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>

struct NeedleRecord : WidgetCommon {
    uint16_t parameterAddr = 0xFFFF; // word address of the parameter block; 0xFFFF none
    uint16_t writeAddr = 0;          // word address of the angle
    QString background;              // Icon/ file under the needle
    uint16_t pivot_X = 0;            // the pivot inside the widget
    uint16_t pivot_Y = 0;
    uint16_t startAngle = 0; // at most 359
    uint16_t finalAngle = 180;
    uint16_t step = 5; // degrees per swing step and per frame; never 0
    int16_t defaultValue = 90;
    QString swing = QStringLiteral("Disable"); // "Enable": the needle moves in steps
    QString pivotIcon;                         // Icon/ file centred on the pivot
    QString needleType = QStringLiteral("2D"); // any text that names no type reads as "2Ddrawing"
    uint16_t needle_W = 0;
    uint16_t needle_L1 = 0; // from the tip to the pivot
    uint32_t needle_C1 = 0x969696;
    uint16_t needle_L2 = 0; // the tail behind the pivot
    uint32_t needle_C2 = 0xB4B4B4;
    QString needleIcon; // Icon/ file of the needle pointing up, its pivot needle_L1 below its top
    QString showNumber = QStringLiteral("Disable");
    uint16_t showNumber_numberAddr = 0xFFFF; // 0xFFFF none
    QString showNumber_defaultNumber = QStringLiteral("0");
    QString showNumber_dataType = QStringLiteral("short");
    uint16_t showNumber_promptNum_X = 0; // the number's anchor inside the widget
    uint16_t showNumber_promptNum_Y = 0;
    QString showNumber_firstIcon;
    QString showNumber_lastIcon;
    QString showNumber_alignment = QStringLiteral("Left"); // "Middle", "Right"; any other text is Left
    QString showNumber_leadingZero = QStringLiteral("Disable");
    uint8_t showNumber_integerDigit = 3;
    uint8_t showNumber_decimalDigit = 0;
};

// Bytes of the flash record.
constexpr int needleRecordBytes = 64;
// The most integer and decimal digits a number shows together; the decimals
// are kept first.
constexpr int needleDigitLimit = 20;

extern NeedleRecord needleEditRecord;
extern const WidgetKind needleKind;
extern const KindKit<NeedleRecord> needleKit;

// clang-format off
// Lowest free slot of the 16; -1 when all are taken.
inline int needle_FreeSlot() { return needleKit.freeSlot(); }
// A new needle below canvas from the new-widget rectangle: writeAddr from
// nextWriteAddress (which moves on by 1), the pivot at (W / 2, 3 H / 4),
// needle_W W / 10, needle_L1 4 / 5 of the pivot's height, needle_L2 3 H / 20;
// 1, or 0 when every slot is taken.
inline int needle_New(QWidget *canvas) { return needleKit.newWidget(canvas); }
inline QString needle_ToCfgLine(const NeedleRecord &record) { return needleKit.toCfgLine(record); }
// Never fails, clamping in this order: startAngle above 359 is 359;
// finalAngle below startAngle is startAngle + 1, then above 360 is 360; step
// 0 is 1; with finalAngle above startAngle, defaultValue is held into them
// (equal angles keep it); needle_L1 above largestPanelSide (no screen shows
// a longer needle, and the build turns a canvas of 2 x needle_L1 rows) is
// largestPanelSide. showNumber_leadingZero other than "Enable" is
// "Disable"; an empty showNumber_numberAddr is 0xFFFF (none).
inline NeedleRecord needle_FromCfgLine(const QString &line) { return needleKit.fromCfgLine(line); }
inline void needle_CommitLine(const QString &name, QStringList &lines) { needleKit.commitLine(name, lines); }
// A canvas label below canvas for the line with its preview at the preview's
// size (the line keeps its W, H); "" always: a slot of 16 or above makes
// nothing.
inline QString needle_Restore(const QString &line, QWidget *canvas) { return needleKit.restore(line, canvas); }
// The 35 rows: name, then the line's fields 1 to 34 in order. A data type
// "longlong", "char_H8" or "uchar_H8" shows as "short".
inline void needle_FillParaTable(const NeedleRecord &record) { needleKit.fillParaTable(record); }
// The table into needleEditRecord through the line reader (its clamps); a
// locked needle keeps its geometry, the page clamp. The apply then takes W
// and H from the preview (the background's size when one is set), commits
// and refills.
inline void needle_FromParaTable(QStandardItemModel &model) { needleKit.fromParaTable(model); }
// clang-format on

// The same animation (sameNeedleAnimation): equal angles, step and picture.
inline bool needle_AnimationEquals(const NeedleAnimation &a, const NeedleAnimation &b)
{
    return sameNeedleAnimation(a, b);
}

// --- Pictures -----------------------------------------------------------------

// The angle the preview shows: defaultValue held into startAngle..finalAngle.
int needle_PreviewAngle(const NeedleRecord &record);
// The preview at design scale: the background's size (else W x H), the
// background, the number (showNumber "Enable") placed by its alignment at
// its anchor, the needle (by needleType; its part below 2 x needle_L1 cut)
// turned to needle_PreviewAngle about the pivot, a dashed cross through the
// pivot and the pivot picture centred on it. Null for no background and W or
// H at 0.
QImage needle_Paint(const NeedleRecord &record, const QString &projectFolder);
// The number picture: the pictures of the codes of showNumber_defaultNumber
// (digitPictureCodes, with at most needleDigitLimit digits), code c the Icon
// folder listing's entry after showNumber_firstIcon's by c, as wide as the
// digits at the first picture's width plus the point's and the minus's
// pictures; a transparent 20 x 15 picture when firstIcon is not in the
// listing or its number is not below lastIcon's.
QImage needle_NumberPicture(const NeedleRecord &record, const QString &projectFolder = QString());
// The adjustment dialog's picture: the background alone; null without one.
QImage needle_DialogPicture(const NeedleRecord &record, const QString &projectFolder);

// --- Flash record and exports ---------------------------------------------------

// The 64-byte display record of the line's needle: its rectangle, pivot and
// number anchor turned for screenRotation, the colours by colorDepth, the
// frames of its animation entry (0xFFFF without one), the start angle at
// writeAddr (none outside the image, silently), the number (by its data
// type's width: 2 bytes for char, uchar, short and ushort, 4 for the others)
// at showNumber_numberAddr unless that is 0xFFFF, and the 60-byte parameter
// block; problems go to compileErrorLog and 64 is returned whole.
int needle_FlashRecord(RecordWriter &out, const QString &line);
// The needle's row of DisplayWidget.csv: writeAddr, "2", parameterAddr, "59",
// showNumber_numberAddr and its length ("4" for a 4-byte type, else "2").
void needle_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &touchRows);
