#pragma once
// The enkeyB kind: an English keyboard. A touch on its field (or, under host
// control, the host's trigger value) opens the keyboard page pageID at
// keyboard_X, keyboard_Y of the screen; the keys of that page type a line of
// text into the text variable at writeAddr (wordLength words, two characters
// a word), shown at entryBox_X, entryBox_Y of the keyboard page in fontID's
// font and fontColor, as typed or as stars ("Star"), starting empty ("New")
// or from the stored text. backgroundPage is the page the designer places
// the keyboard over.
//
// Line: enkeyB_N:writeAddr,wordLength,X,Y,W,H,fontID,fontWidth,fontHeight,
//       cursorColor,fontColor,entryBox_X,entryBox_Y,pageID,keyboard_X,
//       keyboard_Y,inputMode,displayFormat,name,reportToHost,backgroundPage,
//       hostControl,hostControl_triggerValue,lock;
// Texts are written as they stand; fields from inputMode on also end at ";".

#include "widgets/keyboardfields.h"
#include "widgets/kindkit.h"

#include <QString>
#include <QStringList>
#include <cstdint>

struct EnkeyBRecord : WidgetCommon {
    uint16_t writeAddr = 0xFFFF; // 0xFFFF: none
    uint16_t wordLength = 16;
    uint16_t hostControl_triggerValue = 0;
    QString inputMode = QStringLiteral("New"); // "New", or "Modify": start from the stored text
    QString fontID;                            // the font file; its two leading digits are the font number
    uint8_t fontWidth = 16, fontHeight = 16;   // from the font file after a read-back
    QString cursorColor = QStringLiteral("White");
    uint32_t fontColor = 0x000000;
    uint16_t entryBox_X = 0, entryBox_Y = 0;          // on the keyboard page
    QString pageID;                                   // the keyboard page
    uint16_t keyboard_X = 0, keyboard_Y = 0;          // where it opens on the screen
    QString displayFormat = QStringLiteral("normal"); // only "Star" masks the text
    QString reportToHost = QStringLiteral("Disable");
    QString backgroundPage;
    QString hostControl = QStringLiteral("Disable");
};

extern EnkeyBRecord enkeyBEditRecord;
extern const WidgetKind enkeyBKind;
extern const KindKit<EnkeyBRecord> enkeyBKit;

// Bytes of the keyboard's touch record.
constexpr int enkeyBFlashBytes = 34;

// clang-format off
inline int enkeyB_FreeSlot() { return enkeyBKit.freeSlot(); }
// A new keyboard below canvas from the new-widget rectangle, font colour
// 0x000000; it takes no address (writeAddr 0xFFFF, nextWriteAddress
// unchanged). 1, or 0 when all 128 slots are taken.
inline int enkeyB_New(QWidget *canvas) { return enkeyBKit.newWidget(canvas); }
inline QString enkeyB_ToCfgLine(const EnkeyBRecord &record) { return enkeyBKit.toCfgLine(record); }
inline EnkeyBRecord enkeyB_FromCfgLine(const QString &line) { return enkeyBKit.fromCfgLine(line); }
// The edited table into enkeyBEditRecord; a locked keyboard keeps X, Y, W,
// H; then fontWidth and fontHeight from the font file of fontID (none: as
// they were). The dispatcher commits and refills.
inline void enkeyB_FromParaTable(QStandardItemModel &model) { enkeyBKit.fromParaTable(model); }
inline void enkeyB_CommitLine(const QString &name, QStringList &lines) { enkeyBKit.commitLine(name, lines); }
inline void enkeyB_FillParaTable(const EnkeyBRecord &record) { enkeyBKit.fillParaTable(record); }
// The canvas label showing the keyboard's name; "" or "Error EN_KB index:" and the slot.
inline QString enkeyB_Restore(const QString &line, QWidget *canvas) { return enkeyBKit.restore(line, canvas); }
// clang-format on

// The line with cursorColor read as a decimal number in "0x" and six hex
// digits (a colour name gives 0x000000) and a field "Enable" after it.
inline QString enkeyB_VarControlLine(const EnkeyBRecord &record)
{
    return enkeyBKit.varControlLine(record);
}
// The 34-byte touch record of the line's keyboard: the field turned for
// screenRotation, the keyboard page's place turned with the panel size, the
// entry box turned with the keyboard page's size (pageBackgroundSize), the
// colour by colorDepth. No range checks.
int enkeyB_FlashRecord(RecordWriter &out, const QString &line);
// The keyboard's row of TouchWidget.csv: writeAddr, wordLength, blank, blank.
inline void enkeyB_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows,
                                    QStringList &touchRows)
{
    keyboardVariableRows<enkeyBKit, &EnkeyBRecord::wordLength>(pagePosition, line, displayRows, touchRows);
}
