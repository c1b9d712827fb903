#pragma once
// The digital clock kind: the module's clock as a row of pictures of one
// numbered set of the Icon folder, beginning with firstIcon: picture f + k
// (f the number of firstIcon) is glyph k, the digits 0-9, 10 the time
// separator, 11 the year's, 12 the month's, 13 the day's, 14-20 Sunday to
// Saturday. displayFormat is one of the twelve date and time formats
// (rtcFormatIndex); any other text compiles as the first. The clock takes no
// variable; parameterLength is carried through the line unused.
//
// Its page-file line, after "RTC_<slot>:": parameterAddr, parameterLength,
// X, Y, W, H, firstIcon, lastIcon, displayFormat, name, pairingLink, lock
// (the older edition ends with name). The first eight end only at ",", the
// rest at "," or ";".

#include "widgets/kindkit.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>

struct RTCRecord : WidgetCommon {
    uint16_t parameterAddr = 0xFFFF; // word address of the parameter block; 0xFFFF none
    uint16_t parameterLength = 2;    // carried unchanged, not compiled
    QString firstIcon;               // Icon/ file of glyph 0 (the digit 0)
    QString lastIcon;                // Icon/ file that closes the set
    QString displayFormat = QStringLiteral("YY/MM/DD HH:MM:SS");
    uint16_t pairingLink = 0xFFFF; // set by the build's pairing pass; 0xFFFF none
};

// Bytes of the flash and of the vice-page record.
constexpr int rtcRecordBytes = 16;

extern RTCRecord RTCEditRecord;
extern const WidgetKind RTCKind;
extern const KindKit<RTCRecord> RTCKit;

// clang-format off
// Lowest free slot of the 16; -1 when all are taken.
inline int RTC_FreeSlot() { return RTCKit.freeSlot(); }
// A new clock below canvas showing the date and time now in the first
// format's pattern; nextWriteAddress is left as it is. 1, or 0 when no slot
// is free.
inline int RTC_New(QWidget *canvas) { return RTCKit.newWidget(canvas); }
inline QString RTC_ToCfgLine(const RTCRecord &record) { return RTCKit.toCfgLine(record); }
// Never fails: a pairingLink above 0x7FFF (but 0xFFFF) reads 0x7FFF, one
// without "x" 0xFFFF.
inline RTCRecord RTC_FromCfgLine(const QString &line) { return RTCKit.fromCfgLine(line); }
inline void RTC_CommitLine(const QString &name, QStringList &lines) { RTCKit.commitLine(name, lines); }
// A canvas label below canvas for the line, showing the date and time in
// its format, or its preview (at its own size) when both pictures are set;
// "" when made, else "Error edit index:" and the slot.
inline QString RTC_Restore(const QString &line, QWidget *canvas) { return RTCKit.restore(line, canvas); }
// The 9 rows: name, parameterAddr, X, Y, W, H, firstIcon, lastIcon,
// displayFormat.
inline void RTC_FillParaTable(const RTCRecord &record) { RTCKit.fillParaTable(record); }
// The table into RTCEditRecord through the line reader (parameterLength
// kept, pairingLink back to none); a locked clock's geometry kept, the page
// clamp, the label's date and time in the new format. The apply dispatcher
// commits, refills and redraws the preview.
inline void RTC_FromParaTable(QStandardItemModel &model) { RTCKit.fromParaTable(model); }
// clang-format on

// --- Canvas text and preview -----------------------------------------------------

// The date and time at `at` in the canvas pattern of the format code:
// "yyyy/MM/dd hh:mm:ss", "yyyy/MM/dd", "yyyy/MM", "MM/dd", "hh:mm:ss",
// "hh:mm", "mm:ss", "ddd" (the weekday's short name in the system's locale)
// for 0 to 7, those of 0 to 3 for 8 to 11, that of 0 for any other code.
QString RTC_DateTimeText(int formatCode, const QDateTime &at);
// The same for the local time now.
QString RTC_MakeDateTimePattern(int formatCode);

// The preview at `at`: the glyphs of the format drawn side by side from the
// set's pictures, taken by their places in the Icon folder's listing counted
// from firstIcon (digits as wide as glyph 0, the height glyph 0's), the
// date and the time 20 pixels apart as the module draws them; "Week"
// draws the weekday's picture alone, found among places 11..20 by its
// number. A firstIcon that is no file of the folder, and (but for "Week") a
// lastIcon numbered no more than 10 above it: a transparent 20 x 20.
QImage RTC_PaintAt(const RTCRecord &record, const QDateTime &at);
// The same for the local time now.
QImage RTC_Paint(const RTCRecord &record);

// --- Flash records and exports ----------------------------------------------------

// The 16-byte display record (14 bytes, length byte 9, in the older
// edition): the corner on the module's screen, the numbers of both pictures,
// the format's code and pairingLink. A parameterAddr other than 0xFFFF also
// gets its 10-byte block (9 and record bytes 5..13); one past the variable
// image is reported to compileErrorLog. The record's size in every case.
int RTC_FlashRecord(RecordWriter &out, const QString &line);
// The same record with its pairingLink first (length byte 11 kept) and the
// same block.
int RTC_VicePageRecord(RecordWriter &out, const QString &line);
// The clock's row of DisplayWidget.csv: no variable, parameterAddr and "9".
void RTC_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &touchRows);
