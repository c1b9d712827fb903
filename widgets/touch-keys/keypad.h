#pragma once
// The keypad kind: a touch field through which a number is typed into the
// variable at writeAddr. A touch (or, under host control, the host's
// trigger value) opens the keyboard page pageID at kpad_X, kpad_Y of the
// screen; the typed digits show at input_X, input_Y of that page in the
// keypad's font, colour and alignment, and Enter writes the number scaled by
// 10^decimalDigit in dataType. backgroundPage is the page the designer
// places the keyboard over; spareText is only carried.
//
// Line: keypad_N:writeAddr,byteLength,X,Y,W,H,kpad_X,kpad_Y,input_X,input_Y,
//       input_Max,input_Min,integerDigit,decimalDigit,fontWidth,inputLimit,
//       alignment,cursorColor,fontID,dataType,pageID,spareText,fontColor,name,
//       reportToHost,backgroundPage,hostControl,hostControl_triggerValue,lock;
// Texts are written as they stand; fields from spareText on also end at ";".

#include "widgets/keyboardfields.h"
#include "widgets/kindkit.h"

#include <QString>
#include <QStringList>
#include <cstdint>

struct KeypadRecord : WidgetCommon {
    uint16_t writeAddr = 0xFFFF; // 0xFFFF: none
    uint16_t byteLength = 8;     // the variable's bytes, from dataType after a read-back
    uint16_t kpad_X = 0, kpad_Y = 0;
    uint16_t input_X = 20, input_Y = 10; // on the keyboard page
    uint16_t hostControl_triggerValue = 0;
    int32_t input_Max = 0, input_Min = 0;
    uint32_t fontColor = 0x000000;
    uint8_t integerDigit = 20, decimalDigit = 0;
    uint8_t fontWidth = 16;
    QString inputLimit = QStringLiteral("false"); // "true": the limits hold
    QString alignment = QStringLiteral("Left");   // "Left", "Middle", "Right"
    QString cursorColor = QStringLiteral("Black");
    QString fontID; // the font file; its two leading digits are the font number
    QString dataType = QStringLiteral("short");
    QString pageID; // the keyboard page
    QString spareText;
    QString reportToHost = QStringLiteral("Disable");
    QString backgroundPage;
    QString hostControl = QStringLiteral("Disable");
};

extern KeypadRecord keypadEditRecord;
extern const WidgetKind keypadKind;
extern const KindKit<KeypadRecord> keypadKit;

// Bytes of the keypad's touch record.
constexpr int keypadFlashBytes = 42;

// clang-format off
inline int keypad_FreeSlot() { return keypadKit.freeSlot(); }
// A new keypad below canvas from the new-widget rectangle; it takes no
// address (writeAddr 0xFFFF, nextWriteAddress unchanged). 1, or 0 when all
// 128 slots are taken.
inline int keypad_New(QWidget *canvas) { return keypadKit.newWidget(canvas); }
inline QString keypad_ToCfgLine(const KeypadRecord &record) { return keypadKit.toCfgLine(record); }
// Never fails: "long" reads as "longlong"; input_Max below input_Min becomes
// input_Min + 1 (at most 2147483647).
inline KeypadRecord keypad_FromCfgLine(const QString &line) { return keypadKit.fromCfgLine(line); }
// The edited table into keypadEditRecord (spareText kept); a locked keypad
// keeps X, Y, W, H; then fontWidth from the font file of fontID (none: as
// typed) and byteLength from dataType. The dispatcher commits and refills.
inline void keypad_FromParaTable(QStandardItemModel &model) { keypadKit.fromParaTable(model); }
inline void keypad_CommitLine(const QString &name, QStringList &lines) { keypadKit.commitLine(name, lines); }
inline void keypad_FillParaTable(const KeypadRecord &record) { keypadKit.fillParaTable(record); }
// The canvas label showing the keypad's name; "" or "Error keypad index:" and the slot.
inline QString keypad_Restore(const QString &line, QWidget *canvas) { return keypadKit.restore(line, canvas); }
// clang-format on

// 0 for exactly "Black", 1 for any other text (cursorColourByte).
inline uint8_t keypad_CompareBlack(const QString &text)
{
    return cursorColourByte(text);
}
// The line with cursorColor read as a decimal number in "0x" and six hex
// digits (a colour name gives 0x000000) and a field "Enable" after it.
inline QString keypad_VarControlLine(const KeypadRecord &record)
{
    return keypadKit.varControlLine(record);
}
// The 42-byte touch record of the line's keypad: the field turned for
// screenRotation, the keyboard page's place turned with the panel size, the
// input point turned with the keyboard page's size (pageBackgroundSize),
// the colour by colorDepth. No range checks.
int keypad_FlashRecord(RecordWriter &out, const QString &line);
// The keypad's row of TouchWidget.csv: writeAddr, byteLength, blank, blank.
inline void keypad_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows,
                                    QStringList &touchRows)
{
    keyboardVariableRows<keypadKit, &KeypadRecord::byteLength>(pagePosition, line, displayRows, touchRows);
}
