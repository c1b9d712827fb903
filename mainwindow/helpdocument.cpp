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

QStringList helpDocumentPlaces(const QString &name)
{
    const QString program = QCoreApplication::applicationDirPath();
    QStringList places{QDir::currentPath() + QLatin1Char('/') + name, program + QLatin1Char('/') + name,
                       installedDataPath() + QStringLiteral("/manual/") + name};
    places.removeDuplicates();
    return places;
}

QString findHelpDocument(const QString &name)
{
    for (const QString &place : helpDocumentPlaces(name))
        if (QFileInfo(place).isFile()) return place;
    return QString();
}
