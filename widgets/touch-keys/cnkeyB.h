#pragma once
// The cnkeyB kind: a Chinese keyboard. As the English keyboard (enkeyB.h),
// with a pinyin input: the letters typed show at pinyinHint_X, pinyinHint_Y
// of the keyboard page in pinyinFontID's font, the Chinese characters they
// spell at hanziHint_X, hanziHint_Y, both in hintColor, textSpacing pixels
// apart; the typed text shows in fontID's font. Both fonts are GBK fonts.
// It has no display format.
//
// Line: cnkeyB_N:writeAddr,wordLength,X,Y,W,H,fontID,fontWidth,fontHeight,
//       pinyinFontID,pinyinFontWidth,pinyinFontHeight,cursorColor,fontColor,
//       entryBox_X,entryBox_Y,hintColor,pinyinHint_X,pinyinHint_Y,hanziHint_X,
//       hanziHint_Y,pageID,keyboard_X,keyboard_Y,inputMode,textSpacing,name,
//       reportToHost,backgroundPage,hostControl,hostControl_triggerValue,lock;
// Texts are written as they stand; fields from inputMode on also end at ";".
// Rows 7 to 21 and 23 to 26 of the table carry fixed Chinese labels in both
// languages.

#include "widgets/keyboardfields.h"
#include "widgets/kindkit.h"

#include <QString>
#include <QStringList>
#include <cstdint>

struct CnkeyBRecord : WidgetCommon {
    uint16_t writeAddr = 0xFFFF; // 0xFFFF: none
    uint16_t wordLength = 16;
    QString inputMode = QStringLiteral("New"); // "New", or "Modify": start from the stored text
    QString fontID;                            // the typed text's font file
    uint8_t fontWidth = 16, fontHeight = 16;   // from the font files after a read-back
    QString pinyinFontID;                      // the letters' and candidates' font file
    uint8_t pinyinFontWidth = 16, pinyinFontHeight = 16;
    QString cursorColor = QStringLiteral("White");
    uint32_t fontColor = 0x000000;
    uint16_t entryBox_X = 0, entryBox_Y = 0; // on the keyboard page, as the hints
    uint32_t hintColor = 0x000000;
    uint16_t pinyinHint_X = 10, pinyinHint_Y = 24;
    uint16_t hanziHint_X = 10, hanziHint_Y = 48;
    uint16_t textSpacing = 3;
    uint16_t hostControl_triggerValue = 0;
    QString pageID;                          // the keyboard page
    uint16_t keyboard_X = 0, keyboard_Y = 0; // where it opens on the screen
    QString reportToHost = QStringLiteral("Disable");
    QString backgroundPage;
    QString hostControl = QStringLiteral("Disable");
};

extern CnkeyBRecord cnkeyBEditRecord;
extern const WidgetKind cnkeyBKind;
extern const KindKit<CnkeyBRecord> cnkeyBKit;

// Bytes of the keyboard's touch record.
constexpr int cnkeyBFlashBytes = 48;

// clang-format off
inline int cnkeyB_FreeSlot() { return cnkeyBKit.freeSlot(); }
// A new keyboard below canvas from the new-widget rectangle, font colour
// 0x000000; it takes no address (writeAddr 0xFFFF, nextWriteAddress
// unchanged). 1, or 0 when all 128 slots are taken.
inline int cnkeyB_New(QWidget *canvas) { return cnkeyBKit.newWidget(canvas); }
inline QString cnkeyB_ToCfgLine(const CnkeyBRecord &record) { return cnkeyBKit.toCfgLine(record); }
inline CnkeyBRecord cnkeyB_FromCfgLine(const QString &line) { return cnkeyBKit.fromCfgLine(line); }
// The edited table into cnkeyBEditRecord; a locked keyboard keeps X, Y, W,
// H; then the glyph sizes of both fonts from their files (a font without a
// file: as they were). The dispatcher commits and refills.
inline void cnkeyB_FromParaTable(QStandardItemModel &model) { cnkeyBKit.fromParaTable(model); }
inline void cnkeyB_CommitLine(const QString &name, QStringList &lines) { cnkeyBKit.commitLine(name, lines); }
inline void cnkeyB_FillParaTable(const CnkeyBRecord &record) { cnkeyBKit.fillParaTable(record); }
// The canvas label showing the keyboard's name; "" or "Error CN_KB index:" and the slot.
inline QString cnkeyB_Restore(const QString &line, QWidget *canvas) { return cnkeyBKit.restore(line, canvas); }
// clang-format on

// The line with cursorColor read as a decimal number in "0x" and six hex
// digits (a colour name gives 0x000000) and a field "Enable" after it.
inline QString cnkeyB_VarControlLine(const CnkeyBRecord &record)
{
    return cnkeyBKit.varControlLine(record);
}
// The 48-byte touch record of the line's keyboard: the field turned for
// screenRotation, the keyboard page's place turned with the panel size, the
// three points on it turned with its size (pageBackgroundSize), the colours
// by colorDepth. No range checks.
int cnkeyB_FlashRecord(RecordWriter &out, const QString &line);
// The keyboard's row of TouchWidget.csv: writeAddr, wordLength, blank, blank.
inline void cnkeyB_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows,
                                    QStringList &touchRows)
{
    keyboardVariableRows<cnkeyBKit, &CnkeyBRecord::wordLength>(pagePosition, line, displayRows, touchRows);
}
