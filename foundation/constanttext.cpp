/*
 * Reads a comma-separated table of numbered texts and adds rows for numbers it does not hold yet.
 * Readers and writer share splitLines and decodeLines, so both see the same numbers. Decoding must
 * run from the first line to the last, as the codec that served one line is the first guess for
 * the next. The writer uses the decoded lines for their numbers alone and copies the raw bytes,
 * then hands the finished content to writeNewFile in one piece.
 */
#include "foundation/constanttext.h"

#include "foundation/common/hextext.h"
#include "foundation/filewrite.h"
#include "foundation/foundationstate.h"
#include "foundation/log.h"

#include <QFile>
#include <QMap>
#include <QSet>
#include <QTextCodec>
#include <QVector>
#include <algorithm>

int constantTextDecimal(const QString &field)
{
    // Text after the digits or a value beyond int makes the whole field 0: " 12 " gives 12, "12a"
    // and "99999999999" give 0. A minus sign is accepted, so callers must check the range
    // themselves.
    bool ok = false;
    const int value = field.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

namespace {

// Counts what the decoder could not read. The UTF-8 decoder counts for itself;
// the GBK decoder substitutes U+FFFD, a character GBK cannot encode.
int invalidSequences(QTextCodec *codec, bool isUtf8, const QByteArray &bytes)
{
    if (isUtf8) {
        QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
        codec->toUnicode(bytes.constData(), bytes.size(), &state);
        // remainingChars adds the bytes of a sequence cut off at the end of the input, which
        // invalidChars does not hold.
        return state.invalidChars + state.remainingChars;
    }
    return codec->toUnicode(bytes).count(QChar(QChar::ReplacementCharacter));
}

QString decodeLine(QTextCodec *codec, bool isUtf8, const QByteArray &bytes)
{
    if (isUtf8) {
        QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
        return codec->toUnicode(bytes.constData(), bytes.size(), &state);
    }
    return codec->toUnicode(bytes);
}

QString firstField(const QString &line)
{
    const int comma = line.indexOf(QLatin1Char(','));
    return comma < 0 ? line : line.left(comma);
}

// The table's size: the highest number, wherever its line stands.
int lastNumberOf(const QStringList &lines)
{
    // Starting at 0 keeps negative numbers out of the result: lines numbered 7, 2 and -3 give 7,
    // and no lines give 0.
    int highest = 0;
    for (const QString &line : lines) highest = std::max(highest, constantTextDecimal(firstField(line)));
    return highest;
}

// The file's lines as QFile::readLine gives them, each without its '\n'.
QList<QByteArray> splitLines(const QByteArray &bytes)
{
    // split gives at least one piece even for empty input, so last() is valid. An empty file ends
    // with no lines, "a\n" with one and "a\nb" with two.
    QList<QByteArray> lines = bytes.split('\n');
    if (lines.last().isEmpty()) lines.removeLast(); // after the last line end
    return lines;
}

QStringList decodeLines(const QList<QByteArray> &rawLines)
{
    QStringList lines;
    QTextCodec *utf8 = QTextCodec::codecForName("UTF-8");
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    // The choice carries over from line to line. A line that is plain ASCII fits both codecs and
    // so leaves it as it is.
    bool currentIsUtf8 = true;
    for (int i = 0; i < rawLines.size(); ++i) {
        // A row written after the last line adds its line end; a lone GBK
        // lead byte would then read otherwise than before.
        QByteArray bytes = rawLines.at(i) + '\n';
        // The mark must go before decoding: IgnoreHeader makes the decoder keep it as a character,
        // and the first line's number would then read as 0.
        if (i == 0 && bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
        QTextCodec *current = currentIsUtf8 ? utf8 : gbk;
        // The codec changes when the current one fails on the line, and the other is taken without
        // a test of its own. Without a GBK codec each line is read as UTF-8, whatever it holds.
        if (gbk && invalidSequences(current, currentIsUtf8, bytes) > 0) currentIsUtf8 = !currentIsUtf8;
        current = currentIsUtf8 ? utf8 : gbk;
        QString line = decodeLine(current, currentIsUtf8, bytes);
        line.remove(QLatin1Char('\r'));
        line.remove(QLatin1Char('\n'));
        lines << line;
    }
    return lines;
}

QList<int> numbersOf(const QStringList &lines)
{
    QList<int> result;
    // Blank and unnumbered lines give 0 instead of being dropped, so entry i belongs to line i;
    // writeMissingConstantTexts depends on that.
    for (const QString &line : lines) result << constantTextDecimal(firstField(line));
    return result;
}

} // namespace

QStringList readConstantTextLines(const QString &path)
{
    QStringList lines;
    readConstantTextLines(path, &lines);
    return lines;
}

bool readConstantTextLines(const QString &path, QStringList *result)
{
    result->clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    *result = decodeLines(splitLines(file.readAll()));
    return true;
}

QStringList readCsvFirstColumn(const QString &path)
{
    QStringList result;
    const QStringList lines = readConstantTextLines(path);
    for (const QString &line : lines) result << firstField(line);
    return result;
}

int constantTextLastNumber(const QString &path)
{
    return lastNumberOf(readConstantTextLines(path));
}

QList<int> readConstantTextNumbers(const QString &path)
{
    return numbersOf(readConstantTextLines(path));
}

QStringList readConstantTextRows(const QString &path)
{
    const QStringList lines = readConstantTextLines(path);
    const int languages = qBound(1, languageCount, 32);
    int count = lastNumberOf(lines);
    if (count <= 0) return {};
    if (count > maxConstantTexts) {
        appendLog(QStringLiteral("Constant text: last number %1 beyond %2, table cut at %2")
                      .arg(count)
                      .arg(maxConstantTexts));
        count = maxConstantTexts;
    }

    QStringList emptyRow;
    // One number and three fields per language, so 7 fields for two languages. A number without a
    // line in the file keeps this row and reads as "0" throughout.
    for (int i = 0; i < 3 * languages + 1; ++i) emptyRow << QStringLiteral("0");
    QVector<QStringList> rows(count, emptyRow);
    for (const QString &line : lines) {
        if (line.trimmed().isEmpty()) continue; // a blank line is no constant
        const QStringList fields = line.split(QLatin1Char(','));
        const int number = constantTextDecimal(fields.first());
        if (number < 1 || number > count) {
            appendLog(QStringLiteral("Constant text: line numbered %1 outside 1..%2 skipped").arg(number).arg(count));
            continue;
        }
        // The number and the first language's three fields must be there, because the fallback
        // below reads fields 1 to 3 without a check.
        if (fields.size() < 4) {
            appendLog(QStringLiteral("Constant text: line %1 has %2 fields, skipped").arg(number).arg(fields.size()));
            continue;
        }
        // When several lines carry the same number, the last one with enough fields wins.
        rows[number - 1] = fields;
    }

    QStringList result;
    result.reserve(4 * count * languages);
    for (int k = 0; k < languages; ++k) {
        for (const QStringList &row : qAsConst(rows)) {
            result << row.at(0);
            for (int j = 1; j <= 3; ++j) {
                const int field = 3 * k + j;
                // A field the row lacks is taken from the first language, each field on its own.
                // For k = 1 and j = 3 the field is 6; a row of six fields has its own text and
                // colour there but borrows the font from field 3.
                result << (field < row.size() ? row.at(field) : row.at(j));
            }
        }
    }
    return result;
}

namespace {

QByteArray rowBytes(const ConstantTextRow &row, int languages)
{
    // "0X", as the static text editor writes a colour it has not changed.
    const QString language = QLatin1Char(',') + textToHexField(row.text) + QStringLiteral(",0X")
                             + toHexDigits(row.colour & 0xFFFFFF, 6) + QLatin1Char(',') + QString::number(row.fontId);
    QString line = QString::number(row.number);
    // The same block is repeated for each language: number 7 with two languages becomes 7, then
    // text, colour and font twice.
    for (int k = 0; k < qBound(1, languages, 32); ++k) line += language;
    return line.toUtf8() + "\r\n";
}

} // namespace

bool writeMissingConstantTexts(const QString &path, const QVector<ConstantTextRow> &constants, int languages,
                               QList<int> *written)
{
    if (written) written->clear();
    QList<int> numbers; // of the file's lines, in order
    QList<QByteArray> lines;
    bool lastLineEnded = true;
    QFile file(path);
    if (file.exists()) {
        // A file that exists but cannot be opened must stop here; going on with no lines would
        // replace it by a fresh table.
        if (!file.open(QIODevice::ReadOnly)) return false;
        const QByteArray bytes = file.readAll();
        file.close();
        lines = splitLines(bytes);
        // The decoded text serves for the numbers alone. The raw lines stay in their own list, so
        // nothing is re-encoded on the way out.
        numbers = numbersOf(decodeLines(lines));
        lastLineEnded = bytes.endsWith('\n');
    }

    const QSet<int> present(numbers.cbegin(), numbers.cend());
    // The map's ascending key order is what lets the merge below run through the missing rows
    // once, without going back.
    QMap<int, ConstantTextRow> missing;
    for (const ConstantTextRow &row : constants)
        if (row.number >= 1 && row.number <= maxConstantTexts && !present.contains(row.number)
            && !missing.contains(row.number))
            missing.insert(row.number, row);
    if (missing.isEmpty()) return true;

    // An existing but empty file has no lines either and gets the mark too.
    QByteArray out = lines.isEmpty() ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    bool lineOpen = false; // the last line put has no line end (yet)
    auto next = missing.cbegin();
    const auto putRowsBelow = [&](int bound) {
        for (; next != missing.cend() && next.key() < bound; ++next) {
            if (lineOpen) out += "\r\n";
            lineOpen = false;
            out += rowBytes(*next, languages);
        }
    };
    for (int i = 0; i < lines.size(); ++i) {
        putRowsBelow(numbers.at(i));
        out += lines.at(i);
        // The last old line stays open if it had no line end. putRowsBelow closes it when a row
        // follows.
        lineOpen = i + 1 == lines.size() && !lastLineEnded;
        if (!lineOpen) out += '\n';
    }
    // The bound lies above the largest key allowed in the map, so this puts the rows that remain.
    putRowsBelow(maxConstantTexts + 1);
    if (writeNewFile(out, path) != FileWriteOk) return false;
    // Set after the write has succeeded, so on failure the caller's list stays empty.
    if (written) *written = missing.keys();
    return true;
}
