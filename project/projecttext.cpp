/*
 * Turns the bytes of the project's text files into strings and lines, and text back into bytes.
 * Decoding tests the bytes as UTF-8 first and falls back to GBK, while writing knows only UTF-8,
 * so text decoded from GBK changes its encoding when it is written here.
 */
#include "project/projecttext.h"

#include "foundation/fileutil.h"
#include "foundation/filewrite.h"

#include <QFile>
#include <QTextCodec>

namespace {

const QByteArray utf8Bom("\xEF\xBB\xBF");

QByteArray withoutBom(const QByteArray &bytes)
{
    return bytes.startsWith(utf8Bom) ? bytes.mid(utf8Bom.size()) : bytes;
}

} // namespace

QString projectTextCodecName(const QByteArray &bytes)
{
    const QByteArray body = withoutBom(bytes);
    QTextCodec *utf8 = QTextCodec::codecForName("UTF-8");
    QTextCodec::ConverterState state;
    utf8->toUnicode(body.constData(), body.size(), &state);
    // One invalid sequence anywhere makes the whole file GBK; pure ASCII has none and counts as
    // UTF-8.
    return state.invalidChars > 0 ? QStringLiteral("GBK") : QStringLiteral("UTF-8");
}

QString decodeProjectText(const QByteArray &bytes, QString *codecName)
{
    const QString name = projectTextCodecName(bytes);
    if (codecName) *codecName = name;
    const QByteArray body = withoutBom(bytes);
    QTextCodec *codec = QTextCodec::codecForName(name.toLatin1());
    // The UTF-8 codec would take a second mark for one more header; keep it as text.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    return codec->toUnicode(body.constData(), body.size(), &state);
}

QStringList splitProjectTextLines(const QString &text)
{
    QStringList lines;
    if (text.isEmpty()) return lines;
    lines = text.split(QLatin1Char('\n'));
    // The split leaves an empty piece after a closing line end: "a\r\nb\n" gives "a\r", "b" and
    // "", and becomes "a", "b".
    if (text.endsWith(QLatin1Char('\n'))) lines.removeLast();
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    return lines;
}

bool readProjectFileBytes(const QString &fileName, QByteArray *bytes)
{
    return !fileName.isEmpty() && readFileInto(*bytes, fileName) >= 0;
}

int writeProjectTextFile(const QString &fileName, const QString &text, bool withBom, QString *reason)
{
    if (fileName.isEmpty()) return FileWriteOpenFailed;
    return writeNewFile(projectTextBytes(text, withBom), fileName, reason);
}

QByteArray projectTextBytes(const QString &text, bool withBom)
{
    QByteArray bytes = text.toUtf8();
    if (withBom) bytes.prepend(utf8Bom);
    return bytes;
}

bool readSimplifiedLines(const QString &fileName, QStringList *lines)
{
    QFile file(fileName);
    if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    // Cleared only after the file is open, so a failed open leaves the caller's list as it was.
    lines->clear();
    bool first = true;
    while (!file.atEnd()) {
        QByteArray raw = file.readLine();
        const int zero = raw.indexOf('\0');
        if (zero >= 0) raw.truncate(zero);
        // The mark is no white space, so simplified() would leave it in front of the first line's
        // text.
        if (first && raw.startsWith(utf8Bom)) raw.remove(0, utf8Bom.size());
        first = false;
        *lines << QString::fromUtf8(raw).simplified();
    }
    return true;
}
