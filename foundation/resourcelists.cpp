/*
 * Lists files under a folder by wildcard, as paths relative to that folder, and indexes such lists
 * by leading number. The listing functions share one recursive walk that sorts every directory by
 * name, so the order does not depend on the file system. That order matters to the number index,
 * where the first name wins.
 */
#include "foundation/resourcelists.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QVector>

#include <algorithm>

namespace {

// Names differing in case alone are ordered by a second, case-sensitive comparison; without it
// they would tie, and std::sort leaves ties in no fixed order.
bool lessByName(const QFileInfo &a, const QFileInfo &b)
{
    const int c = a.fileName().compare(b.fileName(), Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a.fileName() < b.fileName();
}

// Depth first, with a subfolder's files placed where its name sorts: "a/z.bmp" comes before
// "b.bmp". Leaving out symbolic links keeps a link to a parent folder from recursing endlessly.
void walk(const QString &dirPath, const QString &prefix, const QVector<QRegularExpression> &patterns, bool subfolders,
          QStringList &out)
{
    QFileInfoList entries =
        QDir(dirPath).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::NoSort);
    std::sort(entries.begin(), entries.end(), lessByName);
    for (const QFileInfo &entry : qAsConst(entries)) {
        const QString name = entry.fileName();
        if (entry.isDir()) {
            if (subfolders) walk(entry.filePath(), prefix + name + QLatin1Char('/'), patterns, subfolders, out);
            continue;
        }
        // Patterns see the bare file name, without the prefix.
        const bool matches = std::any_of(patterns.begin(), patterns.end(),
                                         [&](const QRegularExpression &re) { return re.match(name).hasMatch(); });
        if (matches) out << prefix + name;
    }
}

QStringList withTextAfterFirst(const QStringList &names, const QString &text)
{
    QStringList kept;
    for (const QString &name : names) {
        // The search starts at index 1: "1_img.bin" stays, "img.bin" goes. Subfolder names in the
        // path count too.
        if (name.indexOf(text, 1, Qt::CaseSensitive) >= 1) kept << name;
    }
    return kept;
}

} // namespace

QStringList listMatchingFiles(const QString &folder, const QStringList &patterns, bool subfolders)
{
    QVector<QRegularExpression> res;
    for (const QString &p : patterns) {
        res << QRegularExpression(QRegularExpression::wildcardToRegularExpression(p),
                                  QRegularExpression::CaseInsensitiveOption);
    }
    QStringList out;
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) walk(folder, QString(), res, subfolders, out);
    return out;
}

QStringList listJpgBmpFiles(const QString &folder)
{
    return listMatchingFiles(folder, {"*.jpeg", "*.jpg", "*.bmp"}, true);
}

QStringList listImageFiles(const QString &folder)
{
    return listMatchingFiles(folder, {"*.jpeg", "*.jpg", "*.bmp", "*.png"}, false);
}

QStringList listGifFiles(const QString &folder)
{
    return listMatchingFiles(folder, {"*.gif"}, true);
}

QStringList listImgBinFiles(const QString &folder)
{
    return withTextAfterFirst(listMatchingFiles(folder, {"*.bin"}, true), QStringLiteral("img"));
}

QStringList listWavBinFiles(const QString &folder)
{
    return withTextAfterFirst(listMatchingFiles(folder, {"*.bin"}, true), QStringLiteral("Wav"));
}

QHash<int, QString> firstFileOfNumbers(const QStringList &names)
{
    QHash<int, QString> files;
    for (const QString &name : names) {
        int digits = 0;
        while (digits < name.size() && name[digits].isDigit() && digits < 6) ++digits;
        // Counting stops at six, enough to turn away longer runs: "123456.bin" is skipped.
        if (digits < 4 || digits > 5) continue;
        const int id = name.left(digits).toInt();
        // A five-digit run with a leading zero is refused, so "01234" cannot claim 1234; the
        // four-digit "0012" does give 12.
        if (digits == 5 && id < 10000) continue;
        if (!files.contains(id)) files.insert(id, name);
    }
    return files;
}
