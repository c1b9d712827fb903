#pragma once
// The image-digit number kind: the value of one variable (writeAddr,
// dataType) drawn with the designer's own pictures of a numbered run in the
// Icon folder: picture firstIcon's number + d shows the digit d, + 10 the
// point, + 11 the minus sign. integerDigit and decimalDigit fix the places,
// leadingZero the zeros in front; defaultNumber is the start value, scaled by
// 10^decimalDigit.
//
// Its page-file line, after "pngNumber_<slot>:": parameterAddr, writeAddr,
// byteLength, X, Y, W, H, integerDigit, decimalDigit, dataType, alignment,
// firstIcon, lastIcon, defaultNumber, name, leadingZero, pairingLink, lock.
// The first nine end only at ","; the rest at "," or ";".

#include "widgets/kindkit.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>

struct PngNumberRecord : WidgetCommon {
    uint16_t parameterAddr = 0xFFFF; // word address of the parameter block; 0xFFFF none
    uint16_t writeAddr = 0;          // word address of the variable shown
    uint16_t byteLength = 2;         // that variable's bytes, from dataType by the table's read-back
    uint8_t integerDigit = 4;
    uint8_t decimalDigit = 0;
    QString dataType = QStringLiteral("short");
    QString alignment = QStringLiteral("Left"); // "Left", "Middle" or "Right"; any other text is Left
    QString firstIcon;                          // Icon/ file of the digit 0
    QString lastIcon;                           // Icon/ file of the run's last picture
    QString defaultNumber = QStringLiteral("100");
    QString leadingZero = QStringLiteral("Disable");
    uint16_t pairingLink = 0xFFFF; // set by the build's pairing pass; 0xFFFF none
};

// Words a new widget takes from nextWriteAddress, whatever its type.
constexpr int pngNumberAddressWords = 4;
// Bytes of the flash and of the vice-page record.
constexpr int pngNumberRecordBytes = 21;

extern PngNumberRecord pngNumberEditRecord;
extern const WidgetKind pngNumberKind;
extern const KindKit<PngNumberRecord> pngNumberKit;

// clang-format off
// Lowest free slot of the 512; -1 when all are taken.
inline int pngNumber_FreeSlot() { return pngNumberKit.freeSlot(); }
// A new widget below canvas showing its name (it has no pictures yet),
// writeAddr from nextWriteAddress (which moves on by 4); 1, or 0 when no
// slot is free.
inline int pngNumber_New(QWidget *canvas) { return pngNumberKit.newWidget(canvas); }
inline QString pngNumber_ToCfgLine(const PngNumberRecord &record) { return pngNumberKit.toCfgLine(record); }
// Never fails: dataType "long" reads as "longlong"; defaultNumber keeps its
// digits, its first "." and a leading "-" (a second "." ends it).
inline PngNumberRecord pngNumber_FromCfgLine(const QString &line) { return pngNumberKit.fromCfgLine(line); }
inline void pngNumber_CommitLine(const QString &name, QStringList &lines) { pngNumberKit.commitLine(name, lines); }
// A canvas label below canvas for the line at its geometry, showing its name;
// with both pictures set it shows the preview and takes its size. "" when
// made, else "Error edit index:" and the slot.
inline QString pngNumber_Restore(const QString &line, QWidget *canvas) { return pngNumberKit.restore(line, canvas); }
// The 16 rows: name, parameterAddr, writeAddr, byteLength, X, Y, W, H,
// integerDigit, decimalDigit, dataType, alignment, firstIcon, lastIcon,
// defaultNumber, leadingZero.
inline void pngNumber_FillParaTable(const PngNumberRecord &record) { pngNumberKit.fillParaTable(record); }
// The table into pngNumberEditRecord through the line reader (pairingLink
// back to none); a locked widget's geometry kept, the page clamp, byteLength
// from dataType. The apply then fits the widget to its preview (the row's
// apply rule: W kept, H the digit height, the framed preview on the label),
// commits and refills.
inline void pngNumber_FromParaTable(QStandardItemModel &model) { pngNumberKit.fromParaTable(model); }
// The line with two fields "0xFFFF" after leadingZero.
inline QString pngNumber_VarControlLine(const PngNumberRecord &record) { return pngNumberKit.varControlLine(record); }
// clang-format on

// --- Preview ------------------------------------------------------------------

// A picture of the project's Icon folder by its bare file name (Qt's reader,
// then the editor's bitmap reader); null for any other name and a file that
// neither reads. One loader under the two names the digit kinds use.
QImage pngNumber_LoadIcon(const QString &fileName);
inline QImage RTC_LoadIconImage(const QString &fileName)
{
    return pngNumber_LoadIcon(fileName);
}

// The picture codes the preview draws for defaultNumber, in order: 11 (the
// minus) for a negative value, the integer digits (the value cut to
// integerDigit places, leading zeros dropped unless leadingZero is "Enable",
// a single 0 for none), then 10 (the point) and decimalDigit digits.
QVector<uint8_t> pngNumber_PreviewCodes(const PngNumberRecord &record);
// The preview at design scale, W x the digit height (firstIcon's height):
// each code's picture is the Icon-folder file whose number is firstIcon's +
// the code (none: nothing drawn, no room taken), side by side in a strip as
// wide as the digits counted at firstIcon's width plus the point and minus
// pictures, placed by alignment (a strip wider than W at 0, cut). A
// firstIcon that is no file of the folder or a lastIcon not above it:
// transparent W x H. A firstIcon that cannot be read: null.
QImage pngNumber_Paint(const PngNumberRecord &record);

// --- Flash records ---------------------------------------------------------------

// The 21-byte display record of the line's widget, its start value at
// writeAddr by the data type and its 14-byte parameter block (record bytes
// 5..18) into the variable image; problems go to compileErrorLog and 21 is
// returned whole.
int pngNumber_FlashRecord(RecordWriter &out, const QString &line);
// The same record with its pairingLink first, the same value and block.
int pngNumber_VicePageRecord(RecordWriter &out, const QString &line);

// --- Exports ------------------------------------------------------------------

// The widget's row of DisplayWidget.csv: writeAddr, byteLength,
// parameterAddr, "14" and the data type's code.
void pngNumber_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows,
                                QStringList &touchRows);
