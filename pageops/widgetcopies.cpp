/*
 * Supports the copying of widgets with the message for a full kind and with the copy's row in the
 * page's language table, which is rewritten from the source row or removed.
 */
#include "pageops/widgetcopies.h"

#include "foundation/messagebox.h"
#include "mainwindow/mainwindow.h"
#include "resources/languagetable.h"
#include "widgets/kinds.h"

#include <QStringList>

void showKindLimit(const WidgetKind &kind)
{
    if (kind.limitInInfoBox) showBlueInfo(QString::fromLatin1(kind.limitText));
    else showBlueMessage(MainWindow::tr(kind.limitText), MainWindow::tr("Warning"));
}

QString copiedLanguageRow(const QString &newName, const QString &row, CopyKind copy)
{
    const QStringList fields = row.split(QLatin1Char(','));
    if (fields.size() <= 3)
        return newName + (copy == CopyKind::Clone ? QStringLiteral(",,,\n") : QStringLiteral(",,\n"));
    // For the new name Text_2 the row "Text_1,10,8,Hi,Hallo" becomes "Text_2,,,Hi,Hallo"; commas
    // inside the texts survive the split and join.
    return newName + QStringLiteral(",,,") + fields.mid(3).join(QLatin1Char(',')) + QLatin1Char('\n');
}

void copyLanguageRow(bool multiLanguage, const QString &sourceName, const QString &sourceTable, const QString &newName,
                     const QString &table, CopyKind copy)
{
    if (!multiLanguage) {
        // Slot names are used again, so a row left under this name would otherwise give the copy
        // foreign texts.
        removeTableRow(newName, table);
        return;
    }
    const QString row = sourceTable.isEmpty() ? QString() : findWidgetRow(sourceName, sourceTable);
    // Without a source row the table is left untouched.
    if (row.isEmpty()) return;
    replaceTableRow(copiedLanguageRow(newName, row, copy), table);
}
