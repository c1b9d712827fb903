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

// Bytes of the button's touch record.
constexpr int buttonFlashBytes = 21;

int button_FreeSlot();
int button_New(QWidget *canvas);
QString button_ToCfgLine(const ButtonRecord &record);
ButtonRecord button_FromCfgLine(const QString &line);
// The 21-byte touch record of the line's button.
int button_FlashRecord(RecordWriter &out, const QString &line);
// The edited table into buttonEditRecord (pairing link back to none); the
// dispatcher commits and refills.
void button_FromParaTable(QStandardItemModel &model);
void button_CommitLine(const QString &name, QStringList &lines);
void button_FillParaTable(const ButtonRecord &record);
QString button_Restore(const QString &line, QWidget *canvas);
// The unpressed picture at design scale (null without one, or for a name
// that is not a bare file name). It gives the record its size, a locked
// button's too; a missing or unreadable file gives the 20 x 20 placeholder.
QImage button_Paint(ButtonRecord &record);
// The button's one row of TouchWidget.csv.
void button_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &touchRows);
