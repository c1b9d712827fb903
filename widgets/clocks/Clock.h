#pragma once
// The analog clock kind: the module's clock as a face with an hour, a minute
// and a second hand (long end L, tail S, width W, colour each) and a centre
// picture from the Icon folder. The face is what the page shows under it;
// background is a picture the preview draws behind the hands. The clock
// takes no variable: writeAddr and writeLength are only listed in the
// exports.
//
// Its page-file line, after "Clock_<slot>:": writeAddr, writeLength, X, Y,
// W, H, hourHand_L, hourHand_S, hourHand_W, hourHandColor, minuteHand_L,
// minuteHand_S, minuteHand_W, minuteHandColor, secondHand_L, secondHand_S,
// secondHand_W, secondHandColor, background, spareText, centerIcon,
// parameterAddr, name, lock. The first 19 end only at ","; the rest at ","
// or ";". Colours are 0xRRGGBB, hand sizes keep their low 8 bits.

#include "widgets/kindkit.h"

#include <QImage>
#include <QLine>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>

struct ClockRecord : WidgetCommon {
    uint16_t parameterAddr = 0xFFFF; // word address of the parameter block; 0xFFFF none
    uint16_t writeAddr = 0xFFFF;     // listed in the exports; the clock never uses it
    uint16_t writeLength = 0;        // words at writeAddr, listed with it
    uint8_t hourHand_L = 40, hourHand_S = 15, hourHand_W = 10;
    uint32_t hourHandColor = 0xB49600;
    uint8_t minuteHand_L = 50, minuteHand_S = 15, minuteHand_W = 6;
    uint32_t minuteHandColor = 0xB4FF00;
    uint8_t secondHand_L = 65, secondHand_S = 20, secondHand_W = 3;
    uint32_t secondHandColor = 0x00B400;
    QString background; // Icon/ picture behind the hands in the preview; no row
    QString centerIcon; // Icon/ picture on the face's centre
    QString spareText;  // carried through the line unchanged
};

// Bytes of the flash record and of its parameter block (lead byte included).
constexpr int clockRecordBytes = 31;
constexpr int clockBlockBytes = 27;

extern ClockRecord ClockEditRecord;
extern const WidgetKind ClockKind;
extern const KindKit<ClockRecord> ClockKit;

// clang-format off
// Lowest free slot of the 8; -1 when all are taken.
inline int Clock_FreeSlot() { return ClockKit.freeSlot(); }
// A new clock below canvas showing its name; nextWriteAddress is left as it
// is. 1, or 0 when no slot is free.
inline int Clock_New(QWidget *canvas) { return ClockKit.newWidget(canvas); }
inline QString Clock_ToCfgLine(const ClockRecord &record) { return ClockKit.toCfgLine(record); }
// Never fails: a colour without "x" reads 0, an empty parameterAddr 0xFFFF.
inline ClockRecord Clock_FromCfgLine(const QString &line) { return ClockKit.fromCfgLine(line); }
inline void Clock_CommitLine(const QString &name, QStringList &lines) { ClockKit.commitLine(name, lines); }
// A canvas label below canvas for the line, showing its preview; "" when
// made, else "Error edit index:" and the slot.
inline QString Clock_Restore(const QString &line, QWidget *canvas) { return ClockKit.restore(line, canvas); }
// The 19 rows: name, parameterAddr, X, Y, W, H, the three sizes and the
// colour of the hour, the minute and the second hand, centerIcon.
inline void Clock_FillParaTable(const ClockRecord &record) { ClockKit.fillParaTable(record); }
// The table into ClockEditRecord through the line reader; writeAddr,
// writeLength, background and spareText kept from the record, a locked
// clock's geometry kept, the page clamp. The apply dispatcher paints,
// commits and refills.
inline void Clock_FromParaTable(QStandardItemModel &model) { ClockKit.fromParaTable(model); }
// clang-format on

// --- Preview ------------------------------------------------------------------

// One hand of the preview: the two round ends (squares of side W - 1 at
// their corners), the bar between them drawn with a pen W wide.
struct ClockPreviewHand {
    QRect firstEnd, secondEnd;
    QLine bar;
    int width = 0;
    uint32_t colour = 0;
};
// The hands of the preview on a face of that size, hour (to 12), minute (to
// 9) and second (to 6), in drawing order, about the face's centre.
QVector<ClockPreviewHand> Clock_PreviewHands(const ClockRecord &record, const QSize &face);
// The preview at design scale: transparent, as large as the background
// picture (else W x H), the background, the fixed hands and the centre
// picture over them, centred on the background; without one, on the W x W
// square the module draws at the widget's corner, cut to it. Pictures are
// read from projectFolder + "Icon/" by their bare names; one that cannot be
// read is left out. Null for a face of width or height 0.
QImage Clock_Paint(const ClockRecord &record, const QString &projectFolder);

// --- Flash record and exports ---------------------------------------------------

// The 31-byte display record: the face's corner and the rotated width as its
// one size, the hands with their colours in the project's colour form, the
// centre picture's number. A parameterAddr other than 0xFFFF also gets the
// 27-byte block (26 and record bytes 5..30); one past the variable image is
// reported to compileErrorLog. 31 in every case.
int Clock_FlashRecord(RecordWriter &out, const QString &line);
// The clock's row of DisplayWidget.csv: writeAddr, writeLength,
// parameterAddr and "26".
void Clock_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &touchRows);
