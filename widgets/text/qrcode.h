#pragma once
// The QR code kind: the text of one variable (writeAddr, byteLength) shown as
// a QR symbol in a white square of size50Pixels x 50 design pixels. content
// is the variable's start text, always UTF-8; the preview is the very
// picture the module draws (foundation/common/qrsymbol.h).
//
// Its page-file line, after "qrcode_<slot>:": parameterAddr, reserved,
// writeAddr, byteLength, X, Y, W, H, size(50pixels), content, name, lock.
// The first four end only at ","; the rest at "," or ";".

#include "widgets/kindkit.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>

struct QrcodeRecord : WidgetCommon {
    uint16_t parameterAddr = 0xFFFF; // word address of the parameter block; 0xFFFF none
    uint16_t reserved = 2;           // carried through the line, never used
    uint16_t writeAddr = 0;          // word address of the text variable
    uint16_t byteLength = 200;       // that variable's length in bytes
    uint8_t size50Pixels = 2;        // the square's side in units of 50 pixels (the key "size(50pixels)")
    QString content;                 // the variable's start text
};

// Words a new QR code takes from nextWriteAddress (its 200-byte text).
constexpr int qrcodeAddressWords = 100;
// The largest size50Pixels a line keeps.
constexpr int qrcodeLargestSize = 50;
// Bytes of the flash record.
constexpr int qrcodeFlashBytes = 14;

extern QrcodeRecord qrcodeEditRecord;
extern const WidgetKind qrcodeKind;
extern const KindKit<QrcodeRecord> qrcodeKit;

// clang-format off
// Lowest free slot of the 16; -1 when all are taken.
inline int qrcode_FreeSlot() { return qrcodeKit.freeSlot(); }
// A new QR code below canvas at the drawn corner, 100 x 100 (size 2) with a
// web address as its content and its symbol shown; writeAddr from
// nextWriteAddress (which moves on by 100). 1, or 0 when no slot is free.
inline int qrcode_New(QWidget *canvas) { return qrcodeKit.newWidget(canvas); }
inline QString qrcode_ToCfgLine(const QrcodeRecord &record) { return qrcodeKit.toCfgLine(record); }
// Never fails: size(50pixels) keeps its low 8 bits, at most 50 (0 stays 0).
inline QrcodeRecord qrcode_FromCfgLine(const QString &line) { return qrcodeKit.fromCfgLine(line); }
inline void qrcode_CommitLine(const QString &name, QStringList &lines) { qrcodeKit.commitLine(name, lines); }
// A canvas label below canvas at the line's geometry, showing its symbol when
// content is set and its name otherwise; "" when made, else "Error edit
// index:" and the slot. Every preview of the kind (restore, canvas, page
// picture) draws the square at size(50pixels) x 50, whatever the line's W and
// H say, so no line asks for more than 2,500 x 2,500. A size of 0 draws
// 50 x 50, but nothing in the page picture, as on the module.
inline QString qrcode_Restore(const QString &line, QWidget *canvas) { return qrcodeKit.restore(line, canvas); }
// The 10 rows: name, parameterAddr, writeAddr, byteLength, X, Y, W, H,
// size(50pixels), content.
inline void qrcode_FillParaTable(const QrcodeRecord &record) { qrcodeKit.fillParaTable(record); }
// The table into qrcodeEditRecord through the line reader (reserved kept): a
// locked widget keeps X and Y, the page clamp with the W and H before the
// size is applied; then size 0 becomes 1 and W = H = size x 50, whatever the
// table said. The apply dispatcher paints, commits and refills.
inline void qrcode_FromParaTable(QStandardItemModel &model) { qrcodeKit.fromParaTable(model); }
// clang-format on

// The symbol of the text at width x height (RGB888, white around it): the
// shared routine of the editor and the emulator.
QImage qrcode_Paint(const QString &text, int width, int height);

// The 14-byte display record of the line's QR code; its text into the
// variable image at 2 x writeAddr (at most byteLength - 1 UTF-8 bytes, cut on
// a character, then a zero byte) and its 10-byte parameter block at
// 2 x parameterAddr. Problems go to compileErrorLog; the record is whole.
int qrcode_FlashRecord(RecordWriter &out, const QString &line);
// The QR code's row of DisplayWidget.csv: writeAddr, byteLength,
// parameterAddr, "9".
void qrcode_VariableListRows(int pagePosition, const QString &line, QStringList &displayRows, QStringList &touchRows);
