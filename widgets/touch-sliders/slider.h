#pragma once
// The slider kind: a touch bar that sets the variable at writeAddr between
// minValue and maxValue. On the module it is drawn from up to three Icon
// pictures: the background at the widget's corner, the bar at (bar_X, bar_Y)
// and the slide button on the bar at the value's place; the touch area
// (relative to the widget) is where the finger moves it. The direction word
// says where the minimum lies.
//
// Line: slider_N:writeAddr,X,Y,W,H,touch_X,touch_Y,touch_W,touch_H,minValue,
//       maxValue,defaultValue,bar_X,bar_Y,barIcon,slideButton,background,
//       direction,name,reportToHost,lock;
// The older edition has no lock field. Texts are written as they stand; the
// limits and the texts after barIcon also end at ";".

#include "widgets/kindkit.h"

#include <QImage>
#include <QString>
#include <cstdint>

struct SliderRecord : WidgetCommon {
    uint16_t writeAddr = 0;                                      // the value's variable
    uint16_t touch_X = 5, touch_Y = 5, touch_W = 0, touch_H = 0; // relative to X, Y
    int16_t minValue = 0, maxValue = 100, defaultValue = 0;
    uint16_t bar_X = 0, bar_Y = 0;            // the bar picture's corner, relative to X, Y
    QString barIcon, slideButton, background; // Icon/ file names
    QString direction = QStringLiteral("L_to_R");
    QString reportToHost = QStringLiteral("Disable");
};

extern SliderRecord sliderEditRecord;
extern const WidgetKind sliderKind;
extern const KindKit<SliderRecord> sliderKit;

// Bytes of the slider's touch record.
constexpr int sliderFlashBytes = 32;

// clang-format off
inline int slider_FreeSlot() { return sliderKit.freeSlot(); }
// A new slider below canvas from the new-widget rectangle, taking one word of
// nextWriteAddress: touch area 5, 5, W - 10, H - 10 (at least 1 each),
// limits 0..100, default 0, "L_to_R". 1, or 0 when every slot is taken.
inline int slider_New(QWidget *canvas) { return sliderKit.newWidget(canvas); }
inline QString slider_ToCfgLine(const SliderRecord &record) { return sliderKit.toCfgLine(record); }
// Never fails. Limits: empty min 0, max 100, default 0; min 32767 reads as
// 32766; then max <= min becomes min + 1, and default is clamped into them.
inline SliderRecord slider_FromCfgLine(const QString &line) { return sliderKit.fromCfgLine(line); }
// The line with "Enable" and "0xFFFF" before the lock.
inline QString slider_VarControlLine(const SliderRecord &record) { return sliderKit.varControlLine(record); }
// The edited table into sliderEditRecord; a locked slider keeps X, Y, W, H.
// The dispatcher commits and refills.
inline void slider_FromParaTable(QStandardItemModel &model) { sliderKit.fromParaTable(model); }
inline void slider_CommitLine(const QString &name, QStringList &lines) { sliderKit.commitLine(name, lines); }
inline void slider_FillParaTable(const SliderRecord &record) { sliderKit.fillParaTable(record); }
// The canvas label of the line, with its preview while barIcon is set; ""
// or "Error Slider index:" and the slot.
inline QString slider_Restore(const QString &line, QWidget *canvas) { return sliderKit.restore(line, canvas); }
// clang-format on

// The 32-byte touch record of the line's slider, turned for screenRotation;
// defaultValue into the variable image at writeAddr when it fits there, else
// a compileErrorLog line. Returns the bytes written.
int slider_FlashRecord(RecordWriter &out, const QString &line);
// The slider's row of TouchWidget.csv: writeAddr, "2", " ", " ".
void slider_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &touchRows);

// Pictures at design scale. Every picture comes from projectFolder + "Icon/"
// by its bare name; one that cannot be read is left out.
// The preview: background size, else max(W, bar width) x max(H, bar height);
// bar and button by the value (the layout by the picture's shape); the touch
// area shaded.
QImage slider_Paint(const SliderRecord &record, const QString &projectFolder);
// The adjustment dialog's picture: background size, else W x H; unshaded.
QImage slider_DialogPicture(const SliderRecord &record, const QString &projectFolder);
// The background alone, on background size, else W x H.
QImage slider_DialogIconPicture(const SliderRecord &record, const QString &projectFolder);
