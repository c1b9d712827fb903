#pragma once
// The button kind: a touch area with a picture while not pressed and one
// while pressed. When it fires, the module may switch pages and report a
// return value to the host; under host control the host fires it with a
// trigger value instead of a touch.
//
// Line: button_N:X,Y,W,H,returnValue,unpressedIcon,pressedIcon,pageGoto,name,
//       reportToHost,hostControl,hostControl_triggerValue,pairingLink,lock;
// Texts are written as they stand; fields from pageGoto on also end at ";".

#include "widgets/kindkit.h"

#include <QString>
#include <cstdint>

struct ButtonRecord : WidgetCommon {
    uint16_t returnValue = 0x0020;
    uint16_t hostControl_triggerValue = 0;
    QString unpressedIcon; // Icon/ file shown while not pressed
    QString pressedIcon;   // Icon/ file shown while pressed
    QString pageGoto;      // page to switch to; its digits are the number; "" none
    QString reportToHost = QStringLiteral("Disable");
    QString hostControl = QStringLiteral("Disable");
    uint16_t pairingLink = 0xFFFF; // set by the build's pairing pass; 0xFFFF none
};

extern ButtonRecord buttonEditRecord;
extern const WidgetKind buttonKind;
extern const KindKit<ButtonRecord> buttonKit;

// Bytes of the button's touch record.
constexpr int buttonFlashBytes = 21;

// clang-format off
inline int button_FreeSlot() { return buttonKit.freeSlot(); }
inline int button_New(QWidget *canvas) { return buttonKit.newWidget(canvas); }
inline QString button_ToCfgLine(const ButtonRecord &record) { return buttonKit.toCfgLine(record); }
inline ButtonRecord button_FromCfgLine(const QString &line) { return buttonKit.fromCfgLine(line); }
// The edited table into buttonEditRecord (pairing link back to none); the
// dispatcher commits and refills.
inline void button_FromParaTable(QStandardItemModel &model) { buttonKit.fromParaTable(model); }
inline void button_CommitLine(const QString &name, QStringList &lines) { buttonKit.commitLine(name, lines); }
inline void button_FillParaTable(const ButtonRecord &record) { buttonKit.fillParaTable(record); }
inline QString button_Restore(const QString &line, QWidget *canvas) { return buttonKit.restore(line, canvas); }
// clang-format on

// The 21-byte touch record of the line's button.
int button_FlashRecord(RecordWriter &out, const QString &line);
// The unpressed picture at design scale (null without one, or for a name
// that is not a bare file name). It gives the record its size, a locked
// button's too; a missing or unreadable file gives the 20 x 20 placeholder.
QImage button_Paint(ButtonRecord &record);
// The button's one row of TouchWidget.csv.
void button_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &touchRows);
