#pragma once
// The curve kind: a trend curve, the recent samples of one of twelve data
// channels drawn as a line lineWidth pixels thick across the rectangle,
// x_Spacing pixels between samples, newest at the right ("R-L") or at the
// left ("L-R"). maxData - minData sample units span the height; the sample
// y_ReferenceLine_referenceValue lies y_ReferenceLine pixels below the top.
// Bound to no variable: the samples come from the channel.
//
// Line: curve_N:parameterAddr,X,Y,W,H,y_ReferenceLine,
//       y_ReferenceLine_referenceValue,scale,lineColor,channel,x_Spacing,
//       lineWidth,name,direction,maxData,minData,lock;
// The fields up to lineWidth end at "," only. scale is carried, never used:
// every build computes it again.

#include "widgets/kindkit.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

struct CurveRecord : WidgetCommon {
    uint16_t parameterAddr = 0xFFFF; // word address of the parameter block; 0xFFFF none
    uint16_t y_ReferenceLine = 0;    // pixels below the top edge
    uint16_t y_ReferenceLine_referenceValue = 0;
    uint16_t scale = 256;                      // as the line holds it
    uint32_t lineColor = 0x00B400;             // 0xRRGGBB
    uint8_t channel = 0;                       // 0..11
    uint8_t x_Spacing = 1;                     // pixels between two samples
    uint8_t lineWidth = 1;                     // pixels
    QString direction = QStringLiteral("R-L"); // or "L-R"
    QString maxData = QStringLiteral("256");   // decimal digits
    QString minData = QStringLiteral("0");     // decimal digits, never above maxData
};

// The channels a curve can show.
constexpr int curveChannelCount = 12;

extern CurveRecord curveEditRecord;
extern const WidgetKind curveKind;
extern const KindKit<CurveRecord> curveKit;

// clang-format off
// Lowest free slot of the 12; -1 when all are taken.
inline int curve_FreeSlot() { return curveKit.freeSlot(); }
// A new curve below canvas from the new-widget rectangle, the reference line
// and its value at H / 2; nextWriteAddress untouched. 1, or 0 when all 12
// slots are taken.
inline int curve_New(QWidget *canvas) { return curveKit.newWidget(canvas); }
inline QString curve_ToCfgLine(const CurveRecord &record) { return curveKit.toCfgLine(record); }
// Never fails: channel, x_Spacing and lineWidth keep their low 8 bits; a
// direction other than "L-R" reads "R-L"; maxData and minData keep their
// digits ("256" and "0" without any), minData "0" when above maxData.
inline CurveRecord curve_FromCfgLine(const QString &line) { return curveKit.fromCfgLine(line); }
inline void curve_CommitLine(const QString &name, QStringList &lines) { curveKit.commitLine(name, lines); }
// A canvas label below canvas for the line, showing its reference line;
// "" when made, else "Error edit index:" and the slot.
inline QString curve_Restore(const QString &line, QWidget *canvas) { return curveKit.restore(line, canvas); }
// The 15 rows: name, parameterAddr, X, Y, W, H, y_ReferenceLine, its
// reference value, lineColor, channel, x_Spacing(Pixels), lineWidth,
// direction, maxData, minData. scale has none.
inline void curve_FillParaTable(const CurveRecord &record) { curveKit.fillParaTable(record); }
// clang-format on
// The table into curveEditRecord (scale and lock as the record holds them;
// a channel typed beyond 11 keeps the one before), a locked widget's
// geometry kept, the page clamp, the label moved; then the line committed
// into lines and the table filled again.
void curve_FromParaTable(QStandardItemModel &model, QStringList &lines);

// The preview, W x H and transparent: the reference line dashed in red,
// 3 pixels drawn and 4 left out, when it lies inside the picture.
QImage curve_Paint(const CurveRecord &record);

// The module's scale of a height over the range: H x 2560 / (maxData -
// minData), a tenth of that rounded up only past .5, at most 0xFFFF; none
// when the two are equal.
std::optional<uint16_t> curve_Scale(int height, const QString &maxData, const QString &minData);

// The 25-byte display record of the line's curve and its parameter block.
// Problems (equal range ends, where the line's own scale is written; a
// channel above 11, written & 0x7F; a block beyond the variable image) go to
// compileErrorLog; the record is always whole. 25.
int curve_FlashRecord(RecordWriter &out, const QString &line);

// The curve's row of DisplayWidget.csv: no variable, parameterAddr and 20.
void curve_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &touchRows);
