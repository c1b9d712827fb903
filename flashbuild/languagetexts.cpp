/*
 * Turns rows of the language tables into texts and the texts into the bytes a widget's variable
 * holds. readCsvLines gives the rows, splitLanguageTexts decodes the hex fields of one, and
 * languageVariableText encodes a text and fits it to its word count. Text behind a zero character
 * is dropped when splitting and when encoding.
 */
#include "flashbuild/languagetexts.h"

#include "flashbuild/flashrecord.h"
#include "flashbuild/regionfiles.h"
#include "foundation/common/hextext.h"
#include "foundation/textrender.h"
#include "project/projecttext.h"

QStringList splitLanguageTexts(const QString &row)
{
    const QByteArray bytes = row.toUtf8();
    const int nul = bytes.indexOf('\0');
    const QList<QByteArray> fields = (nul >= 0 ? bytes.left(nul) : bytes).split(',');
    QStringList texts;
    for (int i = 3; i < fields.size(); ++i) {
        if (!fields.at(i).isEmpty()) texts << hexFieldToText(QString::fromUtf8(fields.at(i)));
        letBuildEventsRunNowAndThen();
    }
    return texts;
}

namespace {

QString beforeZero(const QString &text)
{
    const int nul = text.indexOf(QChar(0));
    return nul >= 0 ? text.left(nul) : text;
}

} // namespace

QByteArray encodeLanguageText(const QString &text, uint8_t code)
{
    const QString whole = beforeZero(text);
    return isUtf16Encoding(code) ? utf16BigEndianBytes(whole, whole.size()) : codePageBytes(whole, code);
}

QByteArray languageVariableText(const QString &text, uint8_t code, int words)
{
    if (words <= 0) return QByteArray();
    const QByteArray encoded = encodeLanguageText(text, code);
    // Six one-byte characters in 3 words: n is the smaller of 8 and 6, so the text is cut to the 4
    // bytes of 2 words and two zeros follow. Two such characters in 4 words give n = 4, not 8.
    const int n = qMin(encoded.size() + 2, 2 * words);
    // Room for the text before the two zero bytes, cut on a character.
    QByteArray bytes = encoded.size() + 2 <= n ? encoded : variableTextBytes(beforeZero(text), code, words - 1);
    bytes.append(QByteArray(n - bytes.size(), '\0'));
    return bytes;
}

QStringList readCsvLines(const QString &path)
{
    QByteArray bytes;
    if (!readProjectFileBytes(path, &bytes)) return {};
    return splitProjectTextLines(decodeProjectText(bytes));
}
