/*
 * Refills the two-column parameter table from a page record: the old rows are removed, then one
 * label and one value are appended per entry of a fixed array. The position in that array is what
 * ties a row to its PageParaRow value.
 */
#include "project/pagerows.h"

#include "catalog/propertylabels.h"
#include "foundation/common/hextext.h"
#include "foundation/paratable.h"
#include "foundation/uilanguage.h"

#include <QAbstractItemView>
#include <QStandardItemModel>
#include <QTableView>

// Without a model, only the view's edit triggers are set.
void fillPageParaTable(QStandardItemModel *paraModel, QTableView *view, PageRecord record)
{
    if (view) view->setEditTriggers(QAbstractItemView::DoubleClicked);
    if (!paraModel) return;
    paraModel->removeRows(0, paraModel->rowCount());
    // The parameter hides the global of the same name, hence the "::". Filling some other model
    // leaves the recorded owner of the rows alone.
    if (paraModel == ::paraModel) setParaRowsOwner(QStringLiteral("label_Show"));

    const auto hex = [](uint16_t v) { return toHexText(v, 4); };
    // Keep this in the order of PageParaRow. A surplus entry fails to compile, but a forgotten one
    // does not: the array would end in a null key with an empty value.
    const std::pair<const char *, QString> rows[pageRowCount] = {
        {"name", record.pageName},
        {"X", toDecimalText(record.X)},
        {"Y", toDecimalText(record.Y)},
        {"W", toDecimalText(record.W)},
        {"H", toDecimalText(record.H)},
        {"pageImage", record.pageImageName},
        {"pageColor", record.pageColorText},
        {"leftPage", record.leftPage},
        {"leftPage_returnValue", hex(record.leftPage_returnValue)},
        {"rightPage", record.rightPage},
        {"rightPage_returnValue", hex(record.rightPage_returnValue)},
        {"topPage", record.topPage},
        {"topPage_returnValue", hex(record.topPage_returnValue)},
        {"bottomPage", record.bottomPage},
        {"bottomPage_returnValue", hex(record.bottomPage_returnValue)},
        {"slideEffect", record.slideEffect},
        {"slideArea T-Y", toDecimalText(record.slideAreaTopY)},
        {"slideArea B-Y", toDecimalText(record.slideAreaBottomY)},
        {"reportToHost", record.reportToHost},
    };
    // Columns are only ever added, so a wider model keeps its extra ones.
    if (paraModel->columnCount() < 2) paraModel->setColumnCount(2);
    for (const auto &row : rows) {
        const QString label = pagePropertyLabels.label(QString::fromLatin1(row.first), static_cast<int>(languageIndex));
        paraModel->appendRow({new QStandardItem(label), new QStandardItem(row.second)});
    }

    if (view) {
        view->setColumnWidth(0, paraKeyColumnWidth);
        view->setColumnWidth(1, paraDataColumnWidth);
        view->viewport()->update();
    }
}
