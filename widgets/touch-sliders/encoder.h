#pragma once
// The encoder kind: a rotary encoder with a push button. It holds 16
// control-mode items (one per parameter-table row 6 to 21, "NULL" the empty
// one); on the module turning moves the selection over the items that are
// not empty, writing its index to writeAddr, and pressing runs the selected
// item. The widget has no picture and no rectangle on the module: X, Y, W, H
// are the canvas's only. On the canvas it is a plain label with its name.
//
// Its page-file line, after "encoder_<slot>:": writeAddr, X, Y, W, H, name
// (each ended by ","; the name also by ";"), the 16 items each ended by ";"
// (an item holds ","), then the lock (the older edition has none). Texts are
// written as they stand.
//
// An item's text: its mode digit 1 to 4, a separator, then its fields, each
// ended by ",", ";" or the end of the text:
//   1: pageGoto, eight address and value pairs, reportToHost
//   2: writeAddr, minValue, maxValue, adjStep, gradation, loop, reportToHost
//   3: writeAddr, minValue, maxValue, adjStep, reportToHost
//   4: for the single click: page, report, eight pairs; for the double click:
//      page, time gap, report, eight pairs; for the long press: page,
//      duration, report, eight pairs (times in 50 ms units)
// Addresses and values are hex after their "x" (hexTextToInt); a missing or
// empty address is 0xFFFF (no write), a missing value 0, "0x0000" stays 0.
// Limits and steps keep their digits and "-" and read as decimal in 16
// bits; the two times keep their digits, in 8 bits. Page and switch fields
// are texts; the report switches of modes 1 to 3 read "Enable" only when
// exact. Each field is read up to 1,023 bytes.

#include "widgets/kindkit.h"

#include <QString>
#include <QStringList>
#include <cstdint>

// --- Control-mode items -------------------------------------------------------

// One variable written: its address (0xFFFF none) and the value.
struct EncoderWrite {
    uint16_t address = 0xFFFF;
    uint16_t value = 0;
};
constexpr int encoderWriteCount = 8;
// Items of one encoder.
constexpr int encoderItemCount = 16;

// Mode 1: go to a page and write up to eight variables.
struct EncoderMode1Record {
    int controlMode = 1;
    QString pageGoto;
    EncoderWrite writes[encoderWriteCount];
    QString reportToHost = QStringLiteral("Disable"); // "Enable" only on an exact match
};
// Mode 2: step a variable between limits, with a direction and a loop switch.
struct EncoderMode2Record {
    int controlMode = 2;
    uint16_t writeAddr = 0xFFFF;
    int16_t minValue = 0, maxValue = 0, adjStep = 0;
    QString gradation; // "+" or "-", as written
    QString loop;      // as written
    QString reportToHost = QStringLiteral("Disable");
};
// Mode 3: step a variable between limits.
struct EncoderMode3Record {
    int controlMode = 3;
    uint16_t writeAddr = 0xFFFF;
    int16_t minValue = 0, maxValue = 0, adjStep = 0;
    QString reportToHost = QStringLiteral("Disable");
};
// Mode 4: a single click, a double click within a time gap and a long press
// of a duration (both in 50 ms units), each with a page, a report switch
// (as written) and eight writes.
struct EncoderClick {
    QString pageGoto;
    uint8_t time = 0; // the double click's gap, the long press's duration; none for the single click
    QString report = QStringLiteral("Disable");
    EncoderWrite writes[encoderWriteCount];
};
struct EncoderMode4Record {
    int controlMode = 4;
    EncoderClick singleClick, doubleClick, longPress;
};

// 0 for "NULL" and for a text of at most four UTF-8 bytes; else the mode
// digit 1 to 4 when the text begins with it, 0 for any other first character.
int encoder_ItemMode(const QString &item);
// The readers of the four modes. A text whose first character is not a digit
// 0 to 4 gives the defaults with controlMode 0; with "0" the fields are read
// and controlMode is 0.
// Fields: pageGoto, eight address and value pairs, reportToHost.
EncoderMode1Record encoder_ParseMode1Item(const QString &item);
// Fields: writeAddr, minValue, maxValue, adjStep (16-bit signed), gradation, loop, reportToHost.
EncoderMode2Record encoder_ParseMode2Item(const QString &item);
// Fields: writeAddr, minValue, maxValue, adjStep, reportToHost.
EncoderMode3Record encoder_ParseMode3Item(const QString &item);
// Fields: single click page, report, eight pairs; double click page, time
// gap (8 bits), report, eight pairs; long press page, duration, report,
// eight pairs.
EncoderMode4Record encoder_ParseMode4Item(const QString &item);

// An item's part of the variable-control row, ended by ";". Mode 1 turns
// into a single-click item whose writes are list listNumber of the page's
// table ("0x7014" and the number); mode 2 into a stepping item, mode 3 into
// an adjusting one; mode 4 keeps its three actions, each naming its list
// (listNumbers[n]; -1: none, "0xFFFF,0xFFFF").
QString encoder_Mode1ItemExportText(const EncoderMode1Record &item, int listNumber);
QString encoder_Mode2ItemExportText(const EncoderMode2Record &item);
QString encoder_Mode3ItemExportText(const EncoderMode3Record &item);
QString encoder_Mode4ItemExportText(const EncoderMode4Record &item, const int (&listNumbers)[3]);
// The pairs in use (address not 0xFFFF) of one block, each as its address
// and its value in hex, each followed by ","; "" when none is.
QString encoder_Mode1AddrList(const EncoderMode1Record &item);
QString encoder_LongPressAddrList(const EncoderMode4Record &item);

// --- The widget ---------------------------------------------------------------

// Sixteen empty items.
QStringList encoderNullItems();

struct EncoderRecord : WidgetCommon {
    uint16_t writeAddr = 0; // the selected item's index
    QStringList items = encoderNullItems();
};

extern EncoderRecord encoderEditRecord;
extern const WidgetKind encoderKind;
extern const KindKit<EncoderRecord> encoderKit;

// clang-format off
// Lowest free slot of the 8; -1 when all are taken.
inline int encoder_FreeSlot() { return encoderKit.freeSlot(); }
// A new encoder below canvas showing its name, 16 "NULL" items, writeAddr
// from nextWriteAddress (which moves on by 1); 1, or 0 when no slot is free.
inline int encoder_New(QWidget *canvas) { return encoderKit.newWidget(canvas); }
// The line; the record's own list is first filled with "NULL" to 16 items,
// and only the first 16 are written.
inline QString encoder_ToCfgLine(EncoderRecord &record)
{
    while (record.items.size() < encoderItemCount) record.items.append(QStringLiteral("NULL"));
    return encoderKit.toCfgLine(record);
}
// Never fails: an item of at most four UTF-8 bytes (an empty one too) reads
// "NULL"; a lock "0" or none reads 1.
inline EncoderRecord encoder_FromCfgLine(const QString &line) { return encoderKit.fromCfgLine(line); }
inline void encoder_CommitLine(const QString &name, QStringList &lines) { encoderKit.commitLine(name, lines); }
// A canvas label below canvas for the line, showing its name; "" when made,
// else "Error Encoder index:" and the slot.
inline QString encoder_Restore(const QString &line, QWidget *canvas) { return encoderKit.restore(line, canvas); }
// The 22 rows: name, writeAddr, X, Y, W, H, item0 to item15.
inline void encoder_FillParaTable(const EncoderRecord &record) { encoderKit.fillParaTable(record); }
// clang-format on
// The table into encoderEditRecord through the line reader: a locked
// encoder keeps X, Y, W, H; the page clamp; the label moved, its text kept;
// then the line committed into lines and the table filled again. A name
// with "," or ";", or an item with ";", is refused (its value kept).
void encoder_FromParaTable(QStandardItemModel &model, QStringList &lines);

// The display record of the line: code 14, no parameter block, the length
// of the rest at byte 4, writeAddr, then the sub-record of every item of
// mode 1 to 4 in list order (36, 12, 10 or 106 bytes). Returns its length.
int encoder_FlashRecord(RecordWriter &out, const QString &line);

// The variable-control conversion. The address lines, one per list the
// conversion makes of the record's writes, in item order: every item of
// mode 1 (19 fields), its pairs in use ("" for none); every action of an
// item of mode 4 (57 fields) that has pairs in use. The record is padded to
// 16 items first.
QStringList encoder_VarControlAddrLines(EncoderRecord &record);
// The converted line: writeAddr, X, Y, W, H, name, the converted items
// (chosen by their field count: 19, 8, 6, 57; others none), the lock. The
// lists of the address lines are numbered from firstListNumber on, in their
// order, and each item or action names its own.
QString encoder_VarControlLine(EncoderRecord &record, int firstListNumber);

// The encoder's rows of TouchWidget.csv (a display kind, yet listed there):
// eight per item of mode 1 (its pairs, unused ones too) or mode 4 (its long
// press's pairs), one per item of mode 2 or 3 (its writeAddr). The
// encoder's own writeAddr gives none.
void encoder_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &touchRows);
