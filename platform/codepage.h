#pragma once
// Code page 950 (Big5) over Qt's codec.

#include <QByteArray>

// Big5, one table for the Big5 texts and fonts: the editor writes a text for
// a Big5 font by it (the widgets' and static texts' bytes, the serial list),
// the emulator reads and writes Big5 variables by it, and the font maker
// places a Big5 font's glyphs by it. Each character by Qt's Big5 codec, from
// the text itself: a character that GBK lacks and Big5 has keeps its code.
// Up to the first NUL; a character Big5 lacks becomes "?".
QByteArray textToBig5(const QString &text);
// Big5 bytes up to the first NUL as text.
QString big5ToText(const QByteArray &bytes);
