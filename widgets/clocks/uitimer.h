#pragma once
// The timer kind: a count of seconds in a variable (countAddr) shown with a
// run of digit pictures of the Icon folder (firstIcon the digit 0, + 10 the
// colon) as hours, minutes and seconds or as the seconds alone. On the
// module it counts up to the preset variable ("+") or down to zero while its
// control variable is 1, and at the end writes up to eight variables and
// may report them; "Enable" in globalCounting keeps it counting on other
// pages.
//
// Its page-file line, after "uitimer_<slot>:": parameterAddr, X, Y, W, H,
// presetAddr, presetValue, countAddr, countValue, controlAddr, controlValue,
// firstIcon, lastIcon, displayFormat, countMode, globalCounting,
// reportToHost, name, the eight (writeAddr, writeValue) pairs, lock (not in
// the older edition). The texts are written as they stand; from
// displayFormat on a ";" ends a field too. Empty pair fields and an empty
// parameterAddr read as 0xFFFF.

#include "widgets/kindkit.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

constexpr int uitimerWriteCount = 8;

struct UitimerRecord : WidgetCommon {
    uint16_t parameterAddr = 0xFFFF; // word address of the parameter block; 0xFFFF none
    uint16_t presetAddr = 0;         // the end of an upward count, in seconds
    uint16_t presetValue = 120;      // start values of the three variables
    uint16_t countAddr = 0;
    uint16_t countValue = 0;
    uint16_t controlAddr = 0; // 0 pause, 1 start, 2 cancel (hidden), 3 shown paused
    uint16_t controlValue = 1;
    QString firstIcon; // Icon/ file of the digit 0
    QString lastIcon;  // Icon/ file of the run's last picture
    QString displayFormat = QStringLiteral("MM:SS");
    QString countMode = QStringLiteral("+"); // "+" up to the preset, anything else down to zero
    QString globalCounting = QStringLiteral("Disable");
    QString reportToHost = QStringLiteral("Disable");
    // Written when a count ends; 0xFFFF: no write.
    std::array<uint16_t, uitimerWriteCount> writeAddr{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    std::array<uint16_t, uitimerWriteCount> writeValue{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
};

// Words a new timer takes from nextWriteAddress: preset, count, control.
constexpr int uitimerAddressWords = 3;
// Bytes of the flash record.
constexpr int uitimerRecordBytes = 53;

extern UitimerRecord uitimerEditRecord;
extern const WidgetKind uitimerKind;
extern const KindKit<UitimerRecord> uitimerKit;

// clang-format off
// Lowest free slot of the 8; -1 when all are taken.
inline int uitimer_FreeSlot() { return uitimerKit.freeSlot(); }
// A new timer below canvas showing its name (it has no pictures yet):
// presetAddr, countAddr and controlAddr from nextWriteAddress (which moves
// on by 3), preset 120, count 0, control 1; 1, or 0 when no slot is free.
inline int uitimer_New(QWidget *canvas) { return uitimerKit.newWidget(canvas); }
inline QString uitimer_ToCfgLine(const UitimerRecord &record) { return uitimerKit.toCfgLine(record); }
// Never fails: no value is checked, texts stay as written.
inline UitimerRecord uitimer_FromCfgLine(const QString &line) { return uitimerKit.fromCfgLine(line); }
inline void uitimer_CommitLine(const QString &name, QStringList &lines) { uitimerKit.commitLine(name, lines); }
// A canvas label below canvas for the line at its geometry, showing its
// name; with both pictures set it shows the preview and takes its size.
// "" when made, else "Error edit index:" and the slot.
inline QString uitimer_Restore(const QString &line, QWidget *canvas) { return uitimerKit.restore(line, canvas); }
// The 34 rows: name, parameterAddr, X, Y, W, H, presetAddr, its value,
// countAddr, its value, controlAddr, its value as its control text
// (uitimer_FormatControlCode), firstIcon, lastIcon, displayFormat,
// countMode, globalCounting, reportToHost, then writeAddr0 and its value
// ... writeAddr7 and its value.
inline void uitimer_FillParaTable(const UitimerRecord &record) { uitimerKit.fillParaTable(record); }
// The table into uitimerEditRecord through the line reader (the control
// text by uitimer_ParseControlCode); a locked timer's geometry kept, the
// page clamp. With both pictures set the apply then takes the preview's
// size as W and H, commits and refills.
inline void uitimer_FromParaTable(QStandardItemModel &model) { uitimerKit.fromParaTable(model); }
// clang-format on

// The text of a control value: "0:Pause the timer", "1:Start the timer",
// "2:Cancel the timer", and "3:Show timer at pause state" for 3 and above.
QString uitimer_FormatControlCode(unsigned value);
// 0, 1 or 2 for a text that begins with "0:", "1:" or "2:"; else 3.
int uitimer_ParseControlCode(const QString &text);

// --- Preview ------------------------------------------------------------------

// A picture of the project's Icon folder by its bare file name (Qt's reader,
// then the editor's bitmap reader); null for any other name and a file that
// neither reads.
QImage uitimer_LoadIconImage(const QString &fileName);
// countValue in displayFormat at the pictures' own size (design pixels):
// digit d is the picture at place d after firstIcon's in the Icon folder's
// listing, the colon at place 10 (a place past the listing draws nothing
// and takes no room). 6w + 2c wide for "HH:MM:SS", 4w + c for "HH:MM" and
// "MM:SS" (the hours dropped), n x w for "SS" with n the digits of
// presetValue (0 for 0), as high as the digit 0; w, h the digit 0's size,
// c the colon's width. A firstIcon outside the folder or format "NULL" (any
// unknown word): transparent W x H; a lastIcon numbered less than 9 above
// firstIcon: transparent 20 x 20.
QImage uitimer_Paint(const UitimerRecord &record);

// --- Flash record ---------------------------------------------------------------

// The 53-byte display record of the line's timer; the three start values
// into the variable image (each only where its word lies inside it) and the
// 49-byte parameter block (the length byte and the payload) at
// parameterAddr, which a block reaching past the image leaves out with
// ": UITimer parameterAddr + datas are more than Max value" in
// compileErrorLog. 53 always.
int uitimer_FlashRecord(RecordWriter &out, const QString &line);

// --- Exports ------------------------------------------------------------------

// Each pair in use (writeAddr not 0xFFFF) as two texts, "0x" and four hex
// digits of its address and of its value, each followed by ",".
QStringList uitimer_ListWriteAddrs(const UitimerRecord &record);
// The variable-control row: the line up to the name, then the end writes
// (the one pair in use, pair 0's when none, or "0x7014" and the list number
// the conversion gives its pairs when two or more are), then the lock.
QString uitimer_VarControlLine(const UitimerRecord &record);
// The row of DisplayWidget.csv: countAddr, 2, parameterAddr, 48, then
// presetAddr, 2, controlAddr, 2.
void uitimer_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &touchRows);
