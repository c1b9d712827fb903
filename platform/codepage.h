#pragma once
// Double-byte code pages 936 (GBK) and 950 (Big5) over Qt's codecs.
// A character the target code page lacks becomes "?".

#include <QByteArray>

// Re-encodes the bytes before the first NUL from GBK to Big5 (or back) in
// place. The result is never longer than the input: a character that no
// longer fits is dropped with everything after it, so no character is cut.
void gb2312ToBig5(QByteArray &bytes);
void big5ToGb2312(QByteArray &bytes);
