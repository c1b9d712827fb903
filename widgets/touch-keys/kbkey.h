#pragma once
// The kbkey kind: one key of a keyboard page. A numeric keypad or a
// keyboard opens that page and acts on the key's code when it is touched;
// a key that names a press page shows that page's picture under its
// rectangle while it is held. The key has no variable of its own.
//
// Line: kbkey_N:X,Y,W,H,keyCode,pressPage,name,reportToHost,lock;
// Texts are written as they stand; fields from pressPage on also end at ";".

#include "widgets/kindkit.h"

#include <QString>
#include <QStringList>
#include <cstdint>

struct KbkeyRecord : WidgetCommon {
    uint16_t keyCode = 0x0020; // a blank
    QString pressPage;         // the page of the key's pressed look; its digits are the number; "" none
    QString reportToHost = QStringLiteral("Disable");
};

extern KbkeyRecord kbkeyEditRecord;
extern const WidgetKind kbkeyKind;
extern const KindKit<KbkeyRecord> kbkeyKit;

// Bytes of the key's touch record.
constexpr int kbkeyFlashBytes = 15;

// clang-format off
inline int kbkey_FreeSlot() { return kbkeyKit.freeSlot(); }
// A new key below canvas from the new-widget rectangle: code 0x0020, no
// press page; 1, or 0 when all 200 slots are taken.
inline int kbkey_New(QWidget *canvas) { return kbkeyKit.newWidget(canvas); }
inline QString kbkey_ToCfgLine(const KbkeyRecord &record) { return kbkeyKit.toCfgLine(record); }
inline KbkeyRecord kbkey_FromCfgLine(const QString &line) { return kbkeyKit.fromCfgLine(line); }
// The edited table into kbkeyEditRecord; reportToHost has no row and keeps
// the stored value. The dispatcher commits and refills.
inline void kbkey_FromParaTable(QStandardItemModel &model) { kbkeyKit.fromParaTable(model); }
inline void kbkey_CommitLine(const QString &name, QStringList &lines) { kbkeyKit.commitLine(name, lines); }
inline void kbkey_FillParaTable(const KbkeyRecord &record) { kbkeyKit.fillParaTable(record); }
// The canvas label showing the key's name; "" or "Error KBKey index:" and the slot.
inline QString kbkey_Restore(const QString &line, QWidget *canvas) { return kbkeyKit.restore(line, canvas); }
// clang-format on

// The 15-byte touch record of the line's key: its rectangle (relative to
// its keyboard page) turned for screenRotation, the code and the press
// page's number (0xFFFF none).
int kbkey_FlashRecord(RecordWriter &out, const QString &line);
// The key's row of TouchWidget.csv: blank, blank, keyCode, blank.
void kbkey_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &touchRows);
