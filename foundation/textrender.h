#pragma once
// One-line text pictures drawn with a font-bin font, measured exactly as
// the module measures them (the widget previews place and align them).

#include "foundation/fontbin.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <QVector>
#include <cstdint>

// The text on one line from the top left, in colour (0x00RRGGBB), on a
// transparent ARGB picture of the font's glyph height. A missing, short
// (under 105 bytes) or empty-height font gives a null picture; a file
// without a font tag, or a code-page text without any character, a 16 x 16
// transparent one.
QImage renderTextImage(const QString &text, const QString &fontFilePath, uint32_t colour);
// The same with the font file's bytes (a font not written yet).
QImage renderTextImageOfFont(const QString &text, const QByteArray &fontFile, uint32_t colour);

// The text, up to its first NUL, in GBK bytes (codec named "GBK"; the locale
// codec is not touched), or for FontBig5 in Big5 bytes by textToBig5
// (platform/codepage.h: the font maker's table; "?" for what Big5 lacks).
// maxBytes >= 0 keeps at most that many bytes, cut on a character boundary.
QByteArray codePageBytes(const QString &text, uint8_t encoding, int maxBytes = -1);
// Those bytes as the module's code-page units: single bytes 0x01..0x7F and
// lead/trail pairs (lead 0x81..0xFE); other bytes are skipped.
QVector<uint16_t> codePageUnits(const QString &text, uint8_t encoding);

// The text drawn with a system font into the record's cell (glyph width x
// glyph height), cut to its used width + 2.
QImage renderSystemFontText(const FontBinRecord &record, const QFont &font, const QString &text);

// The font a system-font descriptor ("GT", "TF") names.
QFont systemFontOfDescriptor(const QByteArray &file);

// Columns from the first to the last holding a pixel that is not black;
// at least 1.
int trimmedGlyphWidth(const QImage &picture);
