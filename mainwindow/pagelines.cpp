/*
 * Finds, replaces, removes and reorders entries of the shared list pageLines, and hands reads and
 * writes of a kind's editing record to the functions registered for that kind. Each registry
 * lookup tests the kind, its function table and the one function needed before calling it, so a
 * kind may leave a function unset. Only the reordering sets pageModified; the other functions here
 * leave it alone.
 */
#include "mainwindow/pagelines.h"

#include "foundation/edition.h"
#include "foundation/log.h"
#include "mainwindow/editorstate.h"
#include "widgets/kinds.h"

#include <QAbstractItemModel>
#include <QVector>

namespace {

QString lineKey(const QString &name)
{
    return name + QLatin1Char(':');
}

} // namespace

QString widgetLineByName(const QString &name)
{
    if (name.isEmpty()) return QString();
    const WidgetKind *kind = kindOfName(name);
    if (!kind || !kind->functions || !kind->functions->editRecordLine) return QString();
    return kind->functions->editRecordLine();
}

void commitWidgetLine(const QString &name, QStringList &lines)
{
    const WidgetKind *kind = kindOfName(name);
    if (!kind || !kind->functions || !kind->functions->commitLine) return;
    kind->functions->commitLine(name, lines);
}

void replaceWidgetLine(const QString &name, const QString &line)
{
    const int index = widgetLineIndex(pageLines, name);
    // A name without a line gives a negative index and changes nothing.
    if (index >= 0) pageLines[index] = line;
}

void removeWidgetLine(const QString &line)
{
    for (int i = 0; i < pageLines.size(); ++i) {
        if (pageLines.at(i).startsWith(line)) {
            pageLines.removeAt(i);
            return;
        }
    }
}

bool isWidgetLocked(const QString &name)
{
    if (isOlderEdition()) return false;
    if (name.isEmpty() || name == QLatin1String("label_Show")) return false;
    const WidgetKind *kind = kindOfName(name);
    if (!kind || !kind->functions || !kind->functions->editHead) return false;
    return kind->functions->editHead().lock == 2;
}

void reorderPageLines(const QAbstractItemModel &widgetList)
{
    // Marks go by index, so two lines with the same key are told apart. With lines A:, B:, C: and
    // rows C, A the result is C:, A:, B:, and B is logged.
    QVector<bool> taken(pageLines.size(), false);
    QStringList reordered;
    for (int row = 0; row < widgetList.rowCount(); ++row) {
        const QString key = lineKey(widgetList.index(row, 0).data(Qt::DisplayRole).toString());
        for (int i = 0; i < pageLines.size(); ++i) {
            if (!taken.at(i) && pageLines.at(i).startsWith(key)) {
                taken[i] = true;
                reordered.append(pageLines.at(i));
                break;
            }
        }
    }
    for (int i = 0; i < pageLines.size(); ++i) {
        if (taken.at(i)) continue;
        reordered.append(pageLines.at(i));
        const QString line = pageLines.at(i);
        // Without a colon indexOf gives -1, and left(-1) returns the whole line, which is then
        // logged complete.
        appendLog(QStringLiteral("Kept a line without a widget-list row: ")
                  + line.left(line.indexOf(QLatin1Char(':'))));
    }
    pageLines = reordered;
    pageModified = 1;
}
