/*
 * Turns the rows of the page model into the page names that the build steps and the project check
 * join into file paths.
 */
#include "foundation/log.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/mainwindow.h"

#include <QStandardItemModel>

namespace {

bool allDigits(const QString &text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return !text.isEmpty();
}

} // namespace

QStringList MainWindow::pageNameList() const
{
    QStringList names;
    if (!pageModel) return names;
    for (int row = 0; row < pageModel->rowCount(); ++row) {
        const QString number = pageModel->index(row, 0).data(Qt::DisplayRole).toString();
        if (number.isEmpty()) continue;
        // The name goes into file paths: only a page number may.
        if (!allDigits(number)) {
            appendLog(QStringLiteral("Page list row ") + QString::number(row) + QStringLiteral(": \"") + number
                      + QStringLiteral("\" is no page number, passed over"));
            continue;
        }
        // Rows passed over leave no gap: rows "0", "" and "2" give Page0 and Page2, so Page2 sits
        // at index 1, not at its row.
        names << QStringLiteral("Page") + number;
    }
    return names;
}
