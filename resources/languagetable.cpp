#include "resources/languagetable.h"

#include "foundation/common/hextext.h"
#include "project/projecttext.h"
#include "widgets/kinds.h"
#include <algorithm>

#include <QFile>
#include <QSaveFile>
#include <QSet>

namespace {

QString rowName(const QString &row)
{
    const int comma = row.indexOf(QLatin1Char(','));
    return comma < 0 ? row : row.left(comma);
}

// UTF-8 without a mark, each line ended by "\n"; the old file stays whole on failure.
void writeTableLines(const QString &tablePath, const QStringList &lines)
{
    QSaveFile file(tablePath);
    if (!file.open(QIODevice::WriteOnly)) return;
    QByteArray bytes;
    for (const QString &line : lines) bytes += line.toUtf8() + '\n';
    file.write(bytes);
    file.commit();
}

} // namespace

QString languageTablePath(const QString &projectDir, int pageNumber)
{
    return projectDir + QStringLiteral("MultiLanguage/Page") + toZeroPaddedDecimal(pageNumber, 4)
           + QStringLiteral(".csv");
}

QStringList readTableLines(const QString &tablePath)
{
    QByteArray bytes;
    if (!readProjectFileBytes(tablePath, &bytes)) return {};
    QStringList kept;
    QSet<QString> names;
    for (const QString &line : splitProjectTextLines(decodeProjectText(bytes))) {
        if (line.isEmpty()) continue;
        const QString name = rowName(line);
        if (!keepsLanguageRows(name)) continue;
        if (names.contains(name)) continue;
        names.insert(name);
        kept << line;
    }
    return kept;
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

void replaceTableRow(const QString &givenRow, const QString &tablePath)
{
    // The row is written with one line end, whether it brings its own or not.
    QString row = givenRow;
    while (row.endsWith(QLatin1Char('\n')) || row.endsWith(QLatin1Char('\r'))) row.chop(1);
    const QString key = rowName(row);
    QStringList lines = readTableLines(tablePath);
    bool replaced = false;
    for (QString &line : lines)
        if (rowName(line) == key) {
            line = row;
            replaced = true;
        }
    if (!replaced) lines << row;
    writeTableLines(tablePath, lines);
}

void copyPageTable(const QString &sourcePath, const QString &destinationPath)
{
    if (!QFile::exists(sourcePath)) return;
    writeTableLines(destinationPath, readTableLines(sourcePath));
}
