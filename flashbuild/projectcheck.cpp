/*
 * Checks the names in a project's resource folders and the position of page widgets, and words the
 * findings as report text. A folder's index selects its rule, whose patterns make the listing and
 * whose id length the naming and repeat checks need; the entry functions then turn each hit into a
 * line. Widgets go another way: their lines are read through the kind registry and held against
 * the page's rectangle.
 */
#include "flashbuild/projectcheck.h"

#include "foundation/fileutil.h"
#include "foundation/resourcelists.h"
#include "project/projectsettings.h"
#include "widgets/kinds.h"

const ResourceFolderRule &resourceFolderRule(int index)
{
    static const ResourceFolderRule rules[resourceFolderCount] = {
        {"FontBin", 2, {"*.bin"}, "FontBin Folder"},
        {"Gif", 4, {"*.gif"}, "Gif Folder"},
        {"Icon", 4, {"*.png", "*.bmp", "*.jpg"}, "Icon Folder"},
        {"Picture", 4, {"*.png", "*.bmp", "*.jpg"}, "Picture Folder"},
        {"Video", 4, {"*.mp3"}, "Video Folder"},
        {"WavBin", 4, {"*.bin"}, "WavBin Folder"},
    };
    // An index out of range is clamped: -1 gives the FontBin rule and 9 the WavBin rule.
    return rules[qBound(0, index, resourceFolderCount - 1)];
}

QStringList listResourceFolder(const QString &folderPath, int index)
{
    return listMatchingFiles(folderPath, resourceFolderRule(index).patterns, false);
}

bool isCorrectResourceName(const QString &name, int idLength)
{
    // Ensures there is a character after the id to look at. With an id length of 4, "0012_a.png"
    // and "0012.png" pass, "00x2_a.png" fails on its number and "0012.a.png" on its second dot.
    if (idLength < 0 || name.size() <= idLength) return false;
    const QChar after = name.at(idLength);
    if (after == QLatin1Char('_')) {
        bool number = false;
        name.left(idLength).toInt(&number, 10);
        return number;
    }
    return after == QLatin1Char('.') && name.count(QLatin1Char('.')) == 1;
}

QStringList misnamedFiles(const QStringList &listing, int idLength)
{
    QStringList misnamed;
    for (const QString &name : listing)
        if (!isCorrectResourceName(name, idLength)) misnamed << name;
    return misnamed;
}

QVector<RepeatedId> repeatedFileIds(const QStringList &listing, int idLength)
{
    QVector<RepeatedId> repeated;
    QStringList seen;
    for (const QString &name : listing) {
        const QString id = name.left(idLength);
        // The id stays in seen, so of three files with one id the second and the third are both
        // listed.
        if (seen.contains(id, Qt::CaseSensitive)) repeated.append({id, name});
        else seen << id;
    }
    return repeated;
}

QString resourceFolderHeading(int index)
{
    return QLatin1String(resourceFolderRule(index).label) + QStringLiteral(":\n");
}

QString misnamedEntry(const QString &folderPath, const QString &file)
{
    return QLatin1Char('"') + folderPath + QLatin1Char('/') + file + QStringLiteral("\"\n");
}

QString repeatedEntry(const QString &folderPath, const QString &file)
{
    return QLatin1Char('"') + folderPath + QLatin1Char('/') + file + QStringLiteral("\" File name is repeated!\n");
}

QSize checkedPageSize(const QString &xSize, const QString &ySize, int rotationIndex)
{
    const int x = settingsFieldNumber(xSize);
    const int y = settingsFieldNumber(ySize);
    // A quarter turn swaps the sides: 800 by 480 at index 1 is checked as 480 by 800.
    return rotationIndex == 1 || rotationIndex == 3 ? QSize(y, x) : QSize(x, y);
}

QString outOfPageLines(int page, const QStringList &lines, const QSize &pageSize)
{
    QString found;
    for (const QString &line : lines) {
        // No prefix begins another, so the registry's order finds each
        // line's kind as any order of the kind words would.
        const WidgetKind *kind = landedKindOfName(line);
        // A kind without a lineHead role has no position to test, so its lines are passed over.
        if (!kind || !kind->functions->lineHead || line.startsWith(QLatin1String("video"))) continue;
        const WidgetCommon head = kind->functions->lineHead(line);
        if (!notInsideRect(0, 0, pageSize.width(), pageSize.height(), head.X, head.Y, head.W, head.H)) continue;
        found += QStringLiteral("Page") + QString::number(page) + QStringLiteral(",widget_Name:") + head.objectName
                 + QStringLiteral(", X:") + QString::number(head.X) + QStringLiteral(" Y:") + QString::number(head.Y)
                 + QLatin1Char('\n');
    }
    return found;
}
