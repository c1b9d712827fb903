// The widget list beside the canvas; its rebuild takes a design snapshot.
#include "mainwindow/mainwindow.h"

#include "catalog/propertylabels.h"
#include "foundation/common/hextext.h"
#include "foundation/log.h"
#include "mainwindow/editorstate.h"
#include "project/projectstate.h"
#include "widgets/kinds.h"

#include "foundation/tableview.h"
#include <QPair>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QVector>
#include <algorithm>

namespace {

using WidgetRow = QPair<QString, QString>;

// The rows from before to rows in place, where at most a few in one stretch
// differ (the rest as they were); false, nothing changed, otherwise.
bool updateRowsInPlace(QStandardItemModel &model, const QVector<WidgetRow> &rows)
{
    // Bounds the changed stretch on both sides; a longer one is left to the caller's full rebuild.
    constexpr int fewRows = 32;
    const int before = model.rowCount();
    // An empty model or one without the two columns has nothing to update in place.
    if (model.columnCount() != 2 || before == 0) return false;
    auto rowAt = [&model](int row) {
        const QStandardItem *widget = model.item(row, 0), *name = model.item(row, 1);
        return WidgetRow(widget ? widget->text() : QString(), name ? name->text() : QString());
    };
    int head = 0;
    while (head < before && head < rows.size() && rowAt(head) == rows.at(head)) ++head;
    // The tail may not count rows the head already matched. Old rows A, A and new row A give a
    // head of 1 and a tail of 0, so one row is removed.
    int tail = 0;
    while (tail < before - head && tail < rows.size() - head
           && rowAt(before - 1 - tail) == rows.at(rows.size() - 1 - tail))
        ++tail;
    // One row inserted at index 4 of a list of 10 gives head 4, tail 6, an old middle of 0 and a
    // new middle of 1.
    const int oldMiddle = before - head - tail, newMiddle = rows.size() - head - tail;
    if (oldMiddle > fewRows || newMiddle > fewRows) return false;
    const int common = std::min(oldMiddle, newMiddle);
    // Rows present on both sides are overwritten first; what remains is either a surplus to remove
    // or new rows to insert, not both. setItem takes ownership of the new item and deletes the one
    // it replaces.
    for (int i = head; i < head + common; ++i) {
        model.setItem(i, 0, new QStandardItem(rows.at(i).first));
        model.setItem(i, 1, new QStandardItem(rows.at(i).second));
    }
    if (oldMiddle > common) model.removeRows(head + common, oldMiddle - common);
    for (int i = head + common; i < head + newMiddle; ++i)
        model.insertRow(i, {new QStandardItem(rows.at(i).first), new QStandardItem(rows.at(i).second)});
    return true;
}

} // namespace

// Builds the page's row and one row per line of a known kind, brings the model to these rows, and
// then takes a snapshot unless skipNextSnapshot is 1. Callers that merely show a page set that
// flag first.
void MainWindow::fillWidgetList(const QStringList &lines)
{
    // The page's row comes first and is there even when lines is empty; entry number 3 shows as
    // "Page0003".
    QVector<WidgetRow> rows{
        {QStringLiteral("Page"), QStringLiteral("Page") + toZeroPaddedDecimal(currentPageRecord.pageEntryNumber, 4)}};
    for (const QString &line : lines) {
        const WidgetKind *kind = kindOfName(line);
        if (!kind || !kind->functions || !kind->functions->lineHead) continue;
        const WidgetCommon head = kind->functions->lineHead(line);
        rows.append({head.objectName, head.name});
    }
    const QString widgetHeader = widgetListHeaderLabels.label(QStringLiteral("Widget"), languageIndex);
    const QString nameHeader = widgetListHeaderLabels.label(QStringLiteral("Name"), languageIndex);
    // A list that changed in a few rows (an edit, a design step) is changed
    // there; the view then starts afresh as after a new list.
    if (ui->tableView_Wdg->model() == widgetModel && updateRowsInPlace(*widgetModel, rows)) {
        ui->tableView_Wdg->reset();
        ui->tableView_Wdg->verticalScrollBar()->setValue(0);
        ui->tableView_Wdg->horizontalScrollBar()->setValue(0);
        // Written when the text differs, as after a language change, so that an unchanged header
        // raises no change signal.
        if (widgetModel->headerData(0, Qt::Horizontal) != widgetHeader)
            widgetModel->setHeaderData(0, Qt::Horizontal, widgetHeader);
        if (widgetModel->headerData(1, Qt::Horizontal) != nameHeader)
            widgetModel->setHeaderData(1, Qt::Horizontal, nameHeader);
    } else {
        widgetModel->clear();
        // clear() drops the columns too, and setHeaderData fails for a column that does not exist,
        // so the count is set before the texts.
        widgetModel->setColumnCount(2);
        widgetModel->setHeaderData(0, Qt::Horizontal, widgetHeader);
        widgetModel->setHeaderData(1, Qt::Horizontal, nameHeader);
        for (const WidgetRow &row : qAsConst(rows))
            widgetModel->appendRow({new QStandardItem(row.first), new QStandardItem(row.second)});
    }
    ui->tableView_Wdg->setModel(widgetModel);
    ui->tableView_Wdg->viewport()->update();
    // Widths come after the model work, since a cleared model takes the header's sections and
    // their widths with it.
    ui->tableView_Wdg->setColumnWidth(0, widgetColumnWidth);
    ui->tableView_Wdg->setColumnWidth(1, widgetNameColumnWidth);
    // The flag covers a single rebuild: a caller that fills the list twice has to set it again, as
    // loadPageFile does after removing entries.
    if (skipNextSnapshot == 1) {
        skipNextSnapshot = 0;
        return;
    }
    savePageSnapshot(currentPageIndex);
}
