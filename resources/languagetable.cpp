/*
 * Keeps a page's language texts in a CSV file with one row per text widget, where the part before
 * the first comma is the row's key. Single changes read the whole table, alter the lines in memory
 * and write the table back. readTableLines yields cleaned rows with unique names, whereas
 * readTableRecords joins continuation lines to the record before them. saveTableFile merges a full
 * set of new rows with the former rows they don't name.
 */
#include "resources/languagetable.h"

#include "foundation/common/hextext.h"
#include "foundation/common/savefile.h"
#include "project/projecttext.h"
#include "widgets/kinds.h"
#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

// "a,b,c" gives "a". A line without a comma is its own name, so callers can pass either a row or a
// bare name.
QString rowName(const QString &row)
{
    const int comma = row.indexOf(QLatin1Char(','));
    return comma < 0 ? row : row.left(comma);
}

const QByteArray lineEnd("\r\n");

QByteArray tableBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) bytes += line.toUtf8() + lineEnd;
    return bytes;
}

// The old file stays whole on failure.
bool writeTableBytes(const QString &tablePath, const QByteArray &bytes)
{
    return saveFileBytes(tablePath, bytes);
}

// UTF-8 without a mark.
void writeTableLines(const QString &tablePath, const QStringList &lines)
{
    writeTableBytes(tablePath, tableBytes(lines));
}

// The decoded lines of the file; false when it cannot be read.
bool readDecodedLines(const QString &tablePath, QStringList *lines)
{
    QByteArray bytes;
    if (!readProjectFileBytes(tablePath, &bytes)) return false;
    *lines = splitProjectTextLines(decodeProjectText(bytes));
    return true;
}

QStringList keptTableLines(const QStringList &lines)
{
    QStringList kept;
    QSet<QString> names;
    for (const QString &line : lines) {
        if (line.isEmpty()) continue;
        const QString name = rowName(line);
        if (!isTextWidgetName(name)) continue;
        // The first of several rows with one name wins. Since the editing functions write back
        // what passed this filter, blank lines, foreign lines and later duplicates vanish from the
        // file at the next change.
        if (names.contains(name)) continue;
        names.insert(name);
        kept << line;
    }
    return kept;
}

} // namespace

QString languageTablePath(const QString &projectDir, int pageNumber)
{
    return projectDir + QStringLiteral("MultiLanguage/Page") + toZeroPaddedDecimal(pageNumber, 4)
           + QStringLiteral(".csv");
}

bool isTextWidgetName(const QString &text)
{
    return keepsLanguageRows(text);
}

QStringList readTableLines(const QString &tablePath)
{
    QStringList lines;
    // An unreadable file gives the same empty list as a table without rows; saveTableFile needs
    // the difference and therefore calls readDecodedLines itself.
    if (!readDecodedLines(tablePath, &lines)) return {};
    return keptTableLines(lines);
}

QStringList readTableRecords(const QString &tablePath)
{
    QStringList lines;
    QStringList records;
    if (!readDecodedLines(tablePath, &lines)) return records;
    // Lines before the first record line gather into a record that starts
    // empty; the file's first line is not among them.
    QString leading;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (isTextWidgetName(line)) records << line;
        else if (!records.isEmpty()) records.last() += line;
        else if (i > 0) leading += line;
    }
    if (!leading.isEmpty()) records.prepend(leading);
    return records;
}

QString findWidgetRow(const QString &widgetName, const QString &tablePath)
{
    for (const QString &line : readTableLines(tablePath))
        if (rowName(line) == widgetName) return line;
    return {};
}

void removeTableRow(const QString &rowOrName, const QString &tablePath)
{
    const QString key = rowName(rowOrName);
    QStringList lines = readTableLines(tablePath);
    lines.erase(std::remove_if(lines.begin(), lines.end(), [&](const QString &line) { return rowName(line) == key; }),
                lines.end());
    writeTableLines(tablePath, lines);
}

void replaceTableRows(const QStringList &givenRows, const QString &tablePath)
{
    // All rows go in with one read and one write. A known name keeps its place and a new one goes
    // to the end; if two given rows share a name, the later replaces the earlier.
    QStringList lines = readTableLines(tablePath);
    for (QString row : givenRows) {
        // The row is written with one line end, whether it brings its own or not.
        while (row.endsWith(QLatin1Char('\n')) || row.endsWith(QLatin1Char('\r'))) row.chop(1);
        const QString key = rowName(row);
        bool replaced = false;
        for (QString &line : lines)
            if (rowName(line) == key) {
                line = row;
                replaced = true;
            }
        if (!replaced) lines << row;
    }
    writeTableLines(tablePath, lines);
}

void replaceTableRow(const QString &row, const QString &tablePath)
{
    replaceTableRows({row}, tablePath);
}

void copyPageTable(const QString &sourcePath, const QString &destinationPath)
{
    // Without a source the destination stays untouched; otherwise it is replaced as a whole, not
    // merged.
    if (!QFile::exists(sourcePath)) return;
    writeTableLines(destinationPath, readTableLines(sourcePath));
}

QByteArray composeSavedTable(const QStringList &rows, const QStringList &formerLines)
{
    // The new rows come first, in the order given. Rows "b,2" with former lines "a,1" and "b,1"
    // give "b,2" and then "a,1". Unlike writeTableLines, this puts a UTF-8 byte-order mark in
    // front.
    QSet<QString> written;
    for (const QString &row : rows) written.insert(rowName(row));
    QStringList kept;
    for (const QString &line : formerLines)
        if (!written.contains(rowName(line))) kept << line;
    return QByteArray("\xEF\xBB\xBF") + tableBytes(rows) + tableBytes(kept);
}

bool saveTableFile(const QString &tablePath, const QStringList &rows)
{
    QStringList former;
    if (QFileInfo::exists(tablePath)) {
        QStringList lines;
        // Stops before anything is written: going on with an empty list would drop the former rows
        // that the new ones don't name. A file that doesn't exist yet simply has no former rows.
        if (!readDecodedLines(tablePath, &lines)) return false;
        former = keptTableLines(lines);
    }
    QDir().mkpath(QFileInfo(tablePath).absolutePath());
    return writeTableBytes(tablePath, composeSavedTable(rows, former));
}
