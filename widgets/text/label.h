#pragma once
// The label kind: a text drawn with one of the project's device fonts. A text
// label shows the text held in its variable (writeAddr, wordLength words); a
// static text (staticText 1) owns no variable, its text is fixed at design
// time and normally taken from a row of Constant_text.csv (Constant_Num).
// Static texts and text labels share the slot table labelWidgets.
//
// Its page-file line, after "label_<slot>:": writeAddr, wordLength, X, Y, W,
// H, fontWidth, fontHeight, fontID, encoding, alignment, backgroundColor,
// background_Color, fontColor, defaultText ("*Hex:"), parameterAddr, name,
// passwordMode, multiLanguage, staticText, Constant_Num, pairingLink, lock.

#include "widgets/kindkit.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>

struct LabelRecord : WidgetCommon {
    uint16_t parameterAddr = 0xFFFF; // word address of the parameter block; 0xFFFF none
    uint16_t writeAddr = 0;          // word address of the text's variable
    uint16_t wordLength = 20;        // that variable's length in words
    uint16_t fontWidth = 32;         // glyph size of the font
    uint16_t fontHeight = 32;
    uint8_t fontID = 0;          // two-digit id of the FontBin file
    uint8_t encoding = 0;        // encoding code 0..6 or 9 (5: none)
    uint8_t alignment = 0;       // index into alignmentNames
    uint8_t backgroundColor = 0; // 1: the area is filled with background_Color
    uint32_t background_Color = 0xD3D3D3;
    uint32_t fontColor = 0x000000;
    uint8_t multiLanguage = 0;                        // 1: one text per language in the page's language table
    QString defaultText;                              // the text the label starts with
    QString passwordMode = QStringLiteral("Disable"); // "Enable": shown as one "*" per character
    uint16_t pairingLink = 0xFFFF;                    // set by the compile's pairing pass; 0xFFFF none
    uint8_t staticText = 0;                           // 1 static text, 0 text label
    uint16_t Constant_Num = 0;                        // the static text's row in Constant_text.csv; 0 none
};

// Words a new text label takes from nextWriteAddress (a static text none).
constexpr int labelAddressWords = 20;
// Words the label's parameter block touches from parameterAddr on, for the
// next free write address (the longer of its display and vice blocks).
constexpr int labelParameterBlockWords = 14;

extern LabelRecord labelEditRecord;
extern const WidgetKind labelKind;
extern const KindKit<LabelRecord> labelKit;

// Lowest free slot of labelWidgets; -1 when all are taken.
inline int label_FreeSlot()
{
    return labelKit.freeSlot();
}
// A new label below canvas from the new-widget rectangle, a static text when
// staticText is 1; labelEditRecord holds it. 1, or 0 when no slot is free
// (then nothing changes). The line is not written: the creation dispatch
// commits it. A new static text (the newer edition) takes a constant
// number of its own (label_NewConstantNumber); the file is not written.
inline int label_New(QWidget *canvas, int staticText)
{
    return labelKit.newWidget(canvas, staticText);
}
// The line of a copy of the record; a text label's copy carries Constant_Num 0.
inline QString label_ToCfgLine(const LabelRecord &record)
{
    return labelKit.toCfgLine(record);
}
// The record of a label line. Never fails: encoding above 6 reads as 5,
// multiLanguage and staticText are 1 only when their low 8 bits are 1.
inline LabelRecord label_FromCfgLine(const QString &line)
{
    return labelKit.fromCfgLine(line);
}
// labelEditRecord's line in place of the widget's line in lines, or appended.
inline void label_CommitLine(const QString &name, QStringList &lines)
{
    labelKit.commitLine(name, lines);
}
// A canvas label below canvas for the line, with its preview; "" when it was
// made, else "Error label index:" and the slot (nothing made: the slot is
// out of range or taken). A W or H below 10 is shown as 25 (the line keeps it).
inline QString label_Restore(const QString &line, QWidget *canvas)
{
    return labelKit.restore(line, canvas);
}
// The preview at design scale, W x H, as the module lays the box out: the
// text (or its stars) in the first font file of fontID, wrapped at W; of its
// lines those that fit H whole, the block of them placed by alignment's
// vertical part and each line by its horizontal part, on the background.
// Nothing is drawn outside W x H, and H is left as it is. No font file, or
// a font taller than H: transparent, without the background.
QImage label_Paint(LabelRecord &record);

// --- Parameter table ------------------------------------------------------

// The record's rows into paraModel: name, parameterAddr, writeAddr,
// wordLength, X, Y, W, H, fontWidth, fontHeight, the last listed font file
// of fontID, encoding, alignment (Left beyond the nine), backgroundColor,
// background_Color, fontColor, defaultText decoded, passwordMode,
// multiLanguage, and for a static text Constant_Num.
inline void label_FillParaTable(const LabelRecord &record)
{
    labelKit.fillParaTable(record);
}
// The table into labelEditRecord, through the line reader: staticText is 1
// when the table holds 20 rows, the pairing link back to none, the lock
// kept. Then a locked label's geometry back, the clamp into the page, the
// font file's size and encoding (no file: the typed size, encoding 5), a
// static text's constant from Constant_text.csv while that file exists,
// and the canvas label placed. The apply dispatcher commits and refills.
inline void label_FromParaTable(QStandardItemModel &model)
{
    labelKit.fromParaTable(model);
}

// --- Flash records and the variable-control row --------------------------------

// Bytes of the flash record and of the vice-page record.
constexpr int labelFlashBytes = 34;
// The 34-byte display record of the line's label; the glyph size and
// encoding from the build's font table by fontID (none: 0, 0, 5 and a
// message). A text label's text goes to writeAddr in its font's encoding,
// cut to wordLength words on a character boundary; with a parameterAddr a
// block of record bytes 5..28 (24) follows at 2 x parameterAddr, for a
// static text too. Problems go to compileErrorLog; always 34.
int label_FlashRecord(RecordWriter &out, const QString &line);
// The same with the pairingLink first (34 bytes); its block is its bytes
// 7..32 (26).
int label_VicePageRecord(RecordWriter &out, const QString &line);
// The line with two fields "0" after alignment (25 fields).
inline QString label_VarControlLine(const LabelRecord &record)
{
    return labelKit.varControlLine(record);
}

// --- Exports ----------------------------------------------------------------

// A text label's row of DisplayWidget.csv: writeAddr, wordLength,
// parameterAddr, "24", encoding (8 cells). A static text adds none (in the
// older edition, which has no static texts, every label adds its row).
void label_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &touchRows);

// --- Static texts ---------------------------------------------------------

// One constant of Constant_text.csv in its first language.
struct ConstantTextInfo {
    QString text;
    uint8_t fontID = 0;
    uint32_t color = 0;  // 0xRRGGBB
    uint16_t number = 0; // the constant's number
    bool found = false;  // false: no row has the number (first row's values, or none)
    bool anyRow = false; // false: the file gave no row (an unreadable or empty file)
};

// The last row of projectDir + "Constant_text.csv" whose number field is
// exactly numberText; without one the first row's values (found false);
// without a readable file an empty text. Short rows read missing fields as
// empty or 0.
ConstantTextInfo label_ReadConstantTexts(const QString &numberText);
// Glyph size and encoding of the record's font id from its font file
// (readFontBinInfo); a font id without a readable file keeps the size and
// sets encoding 5.
void label_TakeFontInfo(LabelRecord &record);
// The number a new static text takes: one above the highest of
// staticTextNumberTaken and the table's rows, which it then raises
// staticTextNumberTaken to; 0 when none is left.
int label_NewConstantNumber();
// The constant applied to a static text's record: text, colour, font id and
// number, then label_TakeFontInfo.
void label_ApplyConstantText(LabelRecord &record, const ConstantTextInfo &constant);
// One entry of the constant-text region: the colour's 3 bytes (colorDepth
// form), the font number, the u16 little-endian byte count n, then the text:
// UTF-16 units high byte first for encodings 3, 6 and 9, else GBK bytes (Big5
// for 2). The text is cut on a character boundary so that n fits 16 bits.
QByteArray label_EncodeConstantText(const QString &text, uint32_t colour, uint8_t fontNumber, uint8_t encodingCode);
