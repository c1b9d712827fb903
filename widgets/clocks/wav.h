#pragma once
// The wav kind: the sound a page plays when it is entered, once or in a
// loop. wavID names a file of the project's WavBin folder (on chip position
// 5 an mp3 of the emulator's Music folder); the four digits it begins with
// are the sound's number, as the build numbers the sound table. On the
// canvas it is a plain label with its name; it has no picture, no preview
// and no variable.
//
// Its page-file line, after "wav_<slot>:": parameterAddr, X, Y, W, H, wavID,
// repeat, name, lock (the older edition has no lock). The texts are written
// as they stand and end at "," or ";".

#include "widgets/kindkit.h"

#include <QString>
#include <QStringList>
#include <cstdint>

struct WavRecord : WidgetCommon {
    // Passed on to the flash record; every read-back makes it 0xFFFF.
    uint16_t parameterAddr = 0xFFFF;
    QString wavID;                              // bare file name in WavBin
    QString repeat = QStringLiteral("Disable"); // exactly "Enable" loops
};

extern WavRecord wavEditRecord;
extern const WidgetKind wavKind;
extern const KindKit<WavRecord> wavKit;

// Lowest free slot of the 32; -1 when all are taken.
inline int wav_FreeSlot()
{
    return wavKit.freeSlot();
}
// A new sound below canvas showing its name, played once; 1, or 0 when no
// slot is free. It takes no write address.
inline int wav_New(QWidget *canvas)
{
    return wavKit.newWidget(canvas);
}
inline QString wav_ToCfgLine(const WavRecord &record)
{
    return wavKit.toCfgLine(record);
}
// Never fails: repeat "true" reads "Enable" and "false" "Disable" (exactly;
// any other text stays as it is); an empty parameterAddr is 0xFFFF, one
// without "x" 0.
inline WavRecord wav_FromCfgLine(const QString &line)
{
    return wavKit.fromCfgLine(line);
}
inline void wav_CommitLine(const QString &name, QStringList &lines)
{
    wavKit.commitLine(name, lines);
}
// A canvas label below canvas for the line, showing its name; "" when made,
// else "Error edit index:" and the slot.
inline QString wav_Restore(const QString &line, QWidget *canvas)
{
    return wavKit.restore(line, canvas);
}
// The 7 rows: name, X, Y, W, H, wavID (a file of WavBin), repeat (Enable,
// Disable).
inline void wav_FillParaTable(const WavRecord &record)
{
    wavKit.fillParaTable(record);
}
// The table into wavEditRecord through the line reader, parameterAddr
// 0xFFFF; a locked widget's geometry kept, then the page clamp. The apply
// dispatcher commits and refills.
inline void wav_FromParaTable(QStandardItemModel &model)
{
    wavKit.fromParaTable(model);
}

// The 7-byte display record of the line: its sound word is the number wavID
// begins with + 1 (0 for a name without four leading digits), with bit 15
// for a repeat of exactly "Enable". Nothing goes into the variable image.
int wav_FlashRecord(RecordWriter &out, const QString &line);

// The sound's row of DisplayWidget.csv: no variable, parameterAddr, "2".
void wav_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &touchRows);
