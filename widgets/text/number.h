#pragma once
// The number kind: the value of one variable (writeAddr, dataType) as decimal
// digits in one of the project's device fonts, with fixed integer and
// decimal digits, optional leading zeros and a unit text after the digits.
// defaultNumber is the variable's start value, scaled by 10^decimalDigit.
//
// Its page-file line, after "number_<slot>:": writeAddr, byteLength, X, Y, W,
// H, fontWidth, fontID, encoding, alignment, integerDigit, decimalDigit,
// dataType, unitSymbol_length, fontColor, unitSymbol, defaultNumber,
// parameterAddr, name, leadingZero, pairingLink, lock. The first 16 end only
// at ","; the rest at "," or ";".

#include "widgets/kindkit.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>

struct NumberRecord : WidgetCommon {
    uint16_t parameterAddr = 0xFFFF; // word address of the parameter block; 0xFFFF none
    uint16_t writeAddr = 0;          // word address of the variable shown
    uint16_t byteLength = 2;         // that variable's bytes, from dataType
    uint16_t fontWidth = 32;         // glyph width of the font file
    uint8_t fontID = 0;              // two-digit id of the FontBin file
    uint8_t encoding = 0;            // the font file's encoding code (5: none)
    uint8_t alignment = 0;           // 0 Left, 1 Middle, 2 Right
    uint8_t integerDigit = 4;
    uint8_t decimalDigit = 0;
    uint8_t unitSymbol_length = 0; // characters of unitSymbol shown and stored
    uint32_t fontColor = 0x000000;
    QString dataType = QStringLiteral("short");
    QString unitSymbol;
    QString defaultNumber = QStringLiteral("0"); // decimal, an optional "-" and "."
    QString leadingZero = QStringLiteral("Disable");
    uint16_t pairingLink = 0xFFFF; // set by the build's pairing pass; 0xFFFF none
};

// Words a new number takes from nextWriteAddress.
constexpr int numberAddressWords = 4;
// The longest unit the flash record's length byte (n + 18) can carry.
constexpr int numberUnitLimit = 237;

extern NumberRecord numberEditRecord;
extern const WidgetKind numberKind;
extern const KindKit<NumberRecord> numberKit;

// Lowest free slot of the 512; -1 when all are taken.
inline int number_FreeSlot()
{
    return numberKit.freeSlot();
}
// A new number below canvas showing "100", writeAddr from nextWriteAddress
// (which moves on by 4); 1, or 0 when no slot is free.
inline int number_New(QWidget *canvas)
{
    return numberKit.newWidget(canvas);
}
inline QString number_ToCfgLine(const NumberRecord &record)
{
    return numberKit.toCfgLine(record);
}
// Never fails: encoding above 6 reads as 5, dataType "long" as "longlong";
// defaultNumber keeps its digits, its first "." and a leading "-" (a second
// "." ends it).
inline NumberRecord number_FromCfgLine(const QString &line)
{
    return numberKit.fromCfgLine(line);
}
inline void number_CommitLine(const QString &name, QStringList &lines)
{
    numberKit.commitLine(name, lines);
}
// A canvas label below canvas for the line, showing defaultNumber under its
// preview; "" when made, else "Error Number index:" and the slot.
inline QString number_Restore(const QString &line, QWidget *canvas)
{
    return numberKit.restore(line, canvas);
}
// The 20 rows: name, parameterAddr, writeAddr, byteLength, X, Y, W, H,
// fontWidth, the font file, encoding, alignment (Left beyond Right),
// integerDigit, decimalDigit, dataType, unitSymbol, unitSymbol_length,
// fontColor, defaultNumber, leadingZero.
inline void number_FillParaTable(const NumberRecord &record)
{
    numberKit.fillParaTable(record);
}
// The table into numberEditRecord through the line reader (pairingLink back
// to none); a locked widget's geometry kept, the page clamp, fontWidth and
// encoding from the font file (no file: encoding 5), byteLength from
// dataType. The apply dispatcher paints, commits and refills.
inline void number_FromParaTable(QStandardItemModel &model)
{
    numberKit.fromParaTable(model);
}

// --- Preview ----------------------------------------------------------------

// The digits the preview shows for defaultNumber: its integer digits cut to
// the type's budget, padded with zeros under leadingZero, and exactly
// decimalDigit fraction digits. No sign.
QString number_FormatPreviewText(const NumberRecord &record);
// The preview at design scale, W x H: the text and the unit placed by
// alignment, in the first font file of fontID. H becomes the font's glyph
// height (a file of more than 104 bytes). No font file: transparent.
QImage number_Paint(NumberRecord &record);

// --- Flash records and the variable-control row --------------------------------

// The start value of the variable: defaultNumber as a fixed-point number
// with decimalDigit digits (a fraction cut or padded), in 64 bits.
int64_t number_InitialValue(const QString &defaultNumber, int decimalDigit);
// The 23 + n-byte display record of the line's number (n the unit's length,
// at most numberUnitLimit), its start value at writeAddr by the data type's
// width and its parameter block (record bytes 5..20 + n) into the variable
// image. Problems go to compileErrorLog; the record is always whole.
int number_FlashRecord(RecordWriter &out, const QString &line);
// The same record with its pairingLink first, the same value and block.
int number_VicePageRecord(RecordWriter &out, const QString &line);
// The line with two fields "0xFFFF" after leadingZero.
inline QString number_VarControlLine(const NumberRecord &record)
{
    return numberKit.varControlLine(record);
}

// --- Exports ----------------------------------------------------------------

// The number's row of DisplayWidget.csv: writeAddr, byteLength,
// parameterAddr, 16 + unitSymbol_length and the data type's code.
void number_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &touchRows);
