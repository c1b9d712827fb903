/*
 * Turns the saved page files of a project into a C header of widget addresses. The export collects
 * the lines page by page, joins them as UTF-8 and writes them in one go under a name taken from
 * the project file. Each widget record is matched to its kind, which decides whether it gets a
 * define and supplies the name and address. The folder is put directly before the file names, so
 * it must end in "/".
 */
#include "exports/cheader.h"

#include "foundation/common/hextext.h"
#include "foundation/filewrite.h"
#include "foundation/log.h"
#include "foundation/messagebox.h"
#include "project/pagefile.h"
#include "widgets/kinds.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>

QString headerIdentifier(const QString &text)
{
    QString identifier;
    // Going by code points gives a character outside the 16-bit range one "_" instead of two:
    // "Temp 1" becomes "Temp_1".
    for (const uint c : text.toUcs4()) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        identifier += plain ? QChar(c) : QChar('_');
    }
    return identifier;
}

QStringList cHeaderLines(const QString &folder, const QStringList &pageNames, bool longForm)
{
    QStringList lines;
    for (int page = 0; page < pageNames.size(); ++page) {
        // The position in the page list, not part of the page's name, so reordering the pages
        // renames their defines.
        const QString index = toDecimalText(page);
        lines << QStringLiteral("//PAGE:") + index;
        const QStringList records =
            readProjectTextFile(folder + QStringLiteral("Plugin/") + pageNames[page] + QStringLiteral(".cfg"));
        for (const QString &record : records) {
            const WidgetKind *kind = landedKindOfName(record);
            HeaderDefine define;
            // The tests run left to right: the kind must exist before its members are read, and
            // define is used only after the role returned true.
            if (!kind || !kind->headerDefineHead || !kind->functions->headerDefine
                || !kind->functions->headerDefine(record, &define))
                continue;
            QString name = define.widgetName;
            if (longForm) name += QLatin1Char('_') + define.name;
            lines << QStringLiteral("#define  ") + QLatin1String(kind->headerDefineHead) + index + QLatin1Char('_')
                         + headerIdentifier(name) + QStringLiteral("         ") + toHexText(define.address, 4);
        }
    }
    return lines;
}

QString cHeaderFileName(const QString &folder)
{
    QStringList projects = QDir(folder).entryList({QStringLiteral("*.uiprj")}, QDir::Files);
    // Names equal but for case are ordered by a plain comparison, so the last one does not depend
    // on the order the folder was listed in.
    std::sort(projects.begin(), projects.end(), [](const QString &a, const QString &b) {
        const int folded = QString::compare(a, b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    const QString last = projects.isEmpty() ? QString() : projects.last();
    return QStringLiteral("UI_") + QString(last).replace(QStringLiteral(".uiprj"), QStringLiteral(".h"));
}

bool exportCHeaderFile(const QString &folder, const QStringList &pageNames, bool longForm, QStringList *failures)
{
    if (pageNames.isEmpty())
        showBlueMessage(QCoreApplication::translate("MainWindow", "There aren't any page to bin!"),
                        QCoreApplication::translate("MainWindow", "Warning"));
    QByteArray bytes;
    for (const QString &line : cHeaderLines(folder, pageNames, longForm)) bytes += line.toUtf8() + "\r\n";
    const QString path = folder + cHeaderFileName(folder);
    QString reason;
    if (writeNewFile(bytes, path, &reason) == FileWriteOk) return true;
    appendLog(QStringLiteral("Fail to create ") + path);
    if (failures) *failures << writeFailureLine(path, reason);
    return false;
}
