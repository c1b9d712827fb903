#pragma once
// Double-byte code pages 936 (GBK) and 950 (Big5) over Qt's codecs.
// A character the target code page lacks becomes "?".

#include <QByteArray>

// Re-encodes the bytes before the first NUL from GBK to Big5 (or back) in
// place. The result is never longer than the input: a character that no
// longer fits is dropped with everything after it, so no character is cut.
void gb2312ToBig5(QByteArray &bytes);
void big5ToGb2312(QByteArray &bytes);

// Big5, one table for the Big5 texts and fonts: the editor writes a text for
// a Big5 font by it (the widgets' and static texts' bytes, the serial list),
// the emulator reads and writes Big5 variables by it, and the font maker
// places a Big5 font's glyphs by it. Each character by Qt's Big5 codec, from
// the text itself: a character that GBK lacks and Big5 has keeps its code.
// Up to the first NUL; a character Big5 lacks becomes "?".
QByteArray textToBig5(const QString &text);
// Big5 bytes up to the first NUL as text.
QString big5ToText(const QByteArray &bytes);
