#pragma once
// The textroll kind: a scrolling text. One line of text in one of the
// project's device fonts runs right to left through the widget's rectangle,
// a pixel a step every interval x 10 ms, and starts again trailingSpace
// pixels after its end; with scrollMode "Disable" it stands, placed by its
// alignment. The text lives in the widget's variable (writeAddr, wordLength
// words), so the host can replace it; with multiLanguage 1 it has one text a
// language in the page's language table.
//
// Its page-file line, after "textroll_<slot>:": writeAddr, X, Y, W, H,
// wordLength, fontWidth, fontHeight, fontID, encoding, fontColor,
// backgroundColor, trailingSpace, interval, alignment, scrollMode,
// defaultText ("*Hex:"), transparency, parameterAddr, name, multiLanguage,
// lock. The fields from alignment on end at "," or ";".

#include "widgets/kindkit.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>

struct TextrollRecord : WidgetCommon {
    uint16_t parameterAddr = 0xFFFF; // word address of the parameter block; 0xFFFF none
    uint16_t writeAddr = 0;          // word address of the text's variable
    uint16_t wordLength = 32;        // that variable's length in words
    uint8_t fontWidth = 24;          // glyph size of the font file
    uint8_t fontHeight = 24;
    uint8_t fontID = 0;   // two-digit id of the FontBin file
    uint8_t encoding = 0; // the font file's encoding code 0..6 (5: none)
    uint32_t fontColor = 0x000000;
    uint32_t backgroundColor = 0x0000FF;
    uint16_t trailingSpace = 64;                      // pixels after the text's end before it comes again; at most W
    uint16_t interval = 50;                           // 10 ms ticks between two one-pixel steps; at most 255
    uint8_t multiLanguage = 0;                        // 1: one text per language in the page's language table
    QString alignment = QStringLiteral("Left");       // "Left", "Middle", "Right": a standing text's place
    QString scrollMode = QStringLiteral("Enable");    // "Enable": the text scrolls
    QString transparency = QStringLiteral("Disable"); // "Enable": no background is drawn
    QString defaultText;                              // the text it starts with
};

// Words a new scrolling text takes from nextWriteAddress.
constexpr int textrollAddressWords = 32;

extern TextrollRecord textrollEditRecord;
extern const WidgetKind textrollKind;
extern const KindKit<TextrollRecord> textrollKit;

// Lowest free slot of the 32; -1 when all are taken.
inline int textroll_FreeSlot()
{
    return textrollKit.freeSlot();
}
// A new scrolling text below canvas showing its name, its text the name,
// writeAddr from nextWriteAddress (which moves on by 32); 1, or 0 when no
// slot is free.
inline int textroll_New(QWidget *canvas)
{
    return textrollKit.newWidget(canvas);
}
inline QString textroll_ToCfgLine(const TextrollRecord &record)
{
    return textrollKit.toCfgLine(record);
}
// Never fails: trailingSpace and interval are read as whole signed numbers
// (anything else 0), then trailingSpace above W (unsigned) is W and
// interval above 255 is 255; encoding above 6 reads 5; multiLanguage is 1
// only when its low 8 bits are 1.
inline TextrollRecord textroll_FromCfgLine(const QString &line)
{
    return textrollKit.fromCfgLine(line);
}
inline void textroll_CommitLine(const QString &name, QStringList &lines)
{
    textrollKit.commitLine(name, lines);
}
// A canvas label below canvas for the line, showing its text under its
// preview; "" when made, else "Error Textroll index:" and the slot.
inline QString textroll_Restore(const QString &line, QWidget *canvas)
{
    return textrollKit.restore(line, canvas);
}
// The 21 rows: name, parameterAddr, writeAddr, X, Y, W, H, wordLength,
// fontWidth, fontHeight, the font file, encoding, fontColor,
// backgroundColor, trailingSpace, interval, alignment, scrollMode,
// defaultText decoded, transparency, multiLanguage.
inline void textroll_FillParaTable(const TextrollRecord &record)
{
    textrollKit.fillParaTable(record);
}
// The table into textrollEditRecord through the line reader; a locked
// widget's geometry kept, the page clamp, then the font file's size and
// encoding (no file: the typed size, encoding 5). The apply dispatcher
// paints, commits and refills.
inline void textroll_FromParaTable(QStandardItemModel &model)
{
    textrollKit.fromParaTable(model);
}

// The preview at design scale, W x H, as the module's first window shows
// it: the background colour (unless transparency is "Enable"), the text in
// the first font file of fontID on one row (never wrapped, cut at W), at the
// module's text row (H - 1 - glyph height) / 2 and not at all when that row
// reaches below H; from x 0 while it scrolls (scrollMode "Enable", or text
// and trailingSpace wider than W), else placed by alignment.
// No font file: transparent, without the background.
QImage textroll_Paint(const TextrollRecord &record);

// --- Flash record -------------------------------------------------------------

// The 33-byte display record of the line's scrolling text; glyph size and
// encoding from the build's font table by fontID (none: 0, 0, 5 and a
// message). The text goes to writeAddr in that encoding, cut to wordLength
// words on a character boundary (with a message); with a parameterAddr its
// 29-byte block follows at 2 x parameterAddr. Problems go to
// compileErrorLog; always 33.
int textroll_FlashRecord(RecordWriter &out, const QString &line);

// --- Exports ----------------------------------------------------------------

// Its row of DisplayWidget.csv: writeAddr, wordLength, parameterAddr, "28",
// encoding (8 cells).
void textroll_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &touchRows);
