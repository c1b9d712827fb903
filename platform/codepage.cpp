/*
 * Converts between text and Big5 bytes; both ways stop at the first NUL and give an empty result
 * when Qt has no Big5 codec.
 */
#include "platform/codepage.h"

#include <QString>
#include <QTextCodec>

QByteArray textToBig5(const QString &text)
{
    QByteArray out;
    QTextCodec *big5 = QTextCodec::codecForName("Big5");
    if (!big5) return out;
    const int nul = text.indexOf(QChar(0));
    const int end = nul >= 0 ? nul : text.size();
    out.reserve(2 * end);
    for (int i = 0; i < end;) {
        // A surrogate pair goes to the codec whole, so a character outside the codec's table
        // becomes one "?" and not two.
        const int units = text.at(i).isHighSurrogate() && i + 1 < end && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        // A fresh state keeps one character's failure from marking the next.
        QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
        const QByteArray one = big5->fromUnicode(text.constData() + i, units, &state);
        const bool lacks = state.invalidChars > 0 || state.remainingChars > 0 || one.isEmpty();
        out += lacks ? QByteArrayLiteral("?") : one;
        i += units;
    }
    return out;
}

QString big5ToText(const QByteArray &bytes)
{
    QTextCodec *big5 = QTextCodec::codecForName("Big5");
    if (!big5) return QString();
    const int nul = bytes.indexOf('\0');
    return big5->toUnicode(nul >= 0 ? bytes.left(nul) : bytes);
}
