/*
 * Puts together the names the manual may have and the folders it may lie in, then takes the first
 * combination that is a regular file. The list form of findHelpDocument runs the single-name form
 * once per name, and that one walks helpDocumentPlaces, which joins the name to
 * helpDocumentFolders.
 */
#include "mainwindow/helpdocument.h"

#include "foundation/common/programfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString helpDocumentName(bool olderEdition, int language)
{
    const QString lang = language == 1 ? QStringLiteral("CH") : QStringLiteral("EN");
    return olderEdition ? QStringLiteral("Tervain_%1_V2.20.pdf").arg(lang)
                        : QStringLiteral("Plantor_%1_V1.0.pdf").arg(lang);
}

QStringList helpDocumentNames(bool olderEdition, int language)
{
    QStringList names{helpDocumentName(olderEdition, language)};
    const QString chinese = helpDocumentName(olderEdition, 1);
    // For language 1 both names are equal and the list keeps one entry; otherwise it has two.
    // MainWindow picks its not-found message by this count.
    if (!names.contains(chinese)) names << chinese;
    return names;
}

QStringList helpDocumentFolders()
{
    QStringList folders{QDir::currentPath(), QCoreApplication::applicationDirPath(),
                        installedDataPath() + QStringLiteral("/manual")};
    // The current directory may be the program's own, which would be searched and reported twice.
    folders.removeDuplicates();
    return folders;
}

QStringList helpDocumentPlaces(const QString &name)
{
    QStringList places;
    for (const QString &folder : helpDocumentFolders()) places << folder + QLatin1Char('/') + name;
    return places;
}

QString findHelpDocument(const QString &name)
{
    for (const QString &place : helpDocumentPlaces(name))
        if (QFileInfo(place).isFile()) return place;
    return QString();
}

QString findHelpDocument(const QStringList &names)
{
    for (const QString &name : names) {
        const QString found = findHelpDocument(name);
        if (!found.isEmpty()) return found;
    }
    return QString();
}
