// Upkeep of the parameter table: the model back on its view, the rubber-band
// area's rows, and the page's neighbour, slide and report rows applied.
#include "foundation/common/hextext.h"
#include "foundation/log.h"
#include "foundation/messagebox.h"
#include "foundation/paratable.h"
#include "foundation/uilanguage.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/zoom.h"
#include "params/paraedit.h"
#include "project/pagerecord.h"
#include "project/pagerows.h"
#include "project/projectstate.h"

#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>

// A missing row and an empty cell read alike, so a caller cannot tell them apart:
// readPageRowsIntoRecord() takes a limit row the table lacks as 0.
QString paraCellText(int row)
{
    if (!paraModel || row < 0 || row >= paraModel->rowCount()) return QString();
    return paraModel->index(row, 1).data(Qt::DisplayRole).toString();
}

// The model owns the new item and deletes the one it replaces, so a pointer to a cell's former
// item must not be kept across this call.
void putParaCell(int row, const QString &text)
{
    if (paraModel && row >= 0 && row < paraModel->rowCount()) paraModel->setItem(row, 1, new QStandardItem(text));
}

// Ownership is compared by object name. With no current label the answer is false, whatever the
// table holds.
bool paraRowsAreCurrent()
{
    return currentWidgetLabel && paraRowsOwner == currentWidgetLabel->objectName();
}

namespace {

// The key text in column 0, used to name the row in a warning.
QString rowLabel(int row)
{
    if (!paraModel || row < 0 || row >= paraModel->rowCount()) return QString();
    return paraModel->index(row, 0).data(Qt::DisplayRole).toString();
}

// "", "0x" or "0X" alone (0), or "0x" with 1 to 4 hex digits.
bool readReturnValue(const QString &cell, uint16_t *value)
{
    // The nested optional groups let through "", "0x" and "0x1F", but not "1F" (no prefix) or
    // "0x12345" (five digits).
    static const QRegularExpression form(QStringLiteral("^(0[xX]([0-9A-Fa-f]{1,4})?)?$"));
    const QString text = cell.trimmed();
    // Refusal leaves *value untouched; the caller relies on this to put the old value back into
    // the cell.
    if (!form.match(text).hasMatch()) return false;
    *value = static_cast<uint16_t>(hexTextToInt(text) & 0xFFFF);
    return true;
}

// "" (0), or a text holding 1 to 4 digits: their value.
bool readSlideLimit(const QString &cell, int32_t *value)
{
    QString digits;
    // Other characters are skipped, so "12px" gives 12. Only ASCII digits count.
    for (const QChar c : cell)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    // The cell itself is tested, not the digits: an empty cell means 0, while a text without
    // digits, such as "abc", is refused below.
    if (cell.isEmpty()) {
        *value = 0;
        return true;
    }
    // Four digits at most keep the result within 0 to 9999, so toInt() cannot overflow; "12345" is
    // refused and *value stays as it was.
    if (digits.isEmpty() || digits.size() > 4) return false;
    *value = digits.toInt();
    return true;
}

QString refusedValueMessage(const QString &label, const QString &text, bool returnValue)
{
    if (languageIndex == 1)
        return label + QStringLiteral(" \"") + text + QStringLiteral("\": ")
               + (returnValue ? QStringLiteral("返回值须为 \"0x\" 加 1 到 4 位十六进制数字")
                              : QStringLiteral("须为 1 到 4 位数字"))
               + QStringLiteral("，保留原值。");
    return label + QStringLiteral(" \"") + text + QStringLiteral("\": ")
           + (returnValue ? QStringLiteral("a return value is \"0x\" and 1 to 4 hex digits")
                          : QStringLiteral("a limit is 1 to 4 digits"))
           + QStringLiteral("; the old value is kept.");
}

} // namespace

// A single click changes nothing; editing starts from the double-click slot.
void MainWindow::on_tableView_Para_clicked(const QModelIndex &) {}

// The widths are set after setModel() because the columns they size come from the model. A caller
// that wants a current row selects it after this call, as applyParaTableEdit() does.
void MainWindow::attachParaModel()
{
    QTableView *view = ui->tableView_Para;
    view->setModel(paraModel);
    view->viewport()->update();
    view->setColumnWidth(0, paraKeyColumnWidth);
    view->setColumnWidth(1, paraDataColumnWidth);
}

void MainWindow::fillSelectAreaParaTable()
{
    if (!paraModel) return;
    paraModel->removeRows(0, paraModel->rowCount());
    // The rows belong to no object, so paraRowsAreCurrent() fails for a named label: a
    // double-click opens no editor on them, and the edit end does not apply them.
    setParaRowsOwner(QString());
    // Without a frame the null rectangle fills X, Y, W and H with 0.
    const QRect area = selectFrame ? canvasToDesign(selectFrame->geometry()) : QRect();
    const QStringList keys{"name", "X", "Y", "W", "H"};
    const QStringList values{QStringLiteral("Select area"), QString::number(area.x()), QString::number(area.y()),
                             QString::number(area.width()), QString::number(area.height())};
    // setItem() adds the rows as it goes, since the table was emptied above.
    for (int row = 0; row < keys.size(); ++row) {
        paraModel->setItem(row, 0, new QStandardItem(keys.at(row)));
        paraModel->setItem(row, 1, new QStandardItem(values.at(row)));
    }
    QTableView *view = ui->tableView_Para;
    view->setColumnWidth(0, paraKeyColumnWidth);
    view->setColumnWidth(1, paraDataColumnWidth);
    view->viewport()->update();
}

// Each check works cell by cell, so one refusal does not stop the other rows from being taken.
// applyPageTable() runs this twice, the second time through applyTableValue(); by then a refused
// cell holds the record's text again, not the typed one.
QStringList readPageRowsIntoRecord()
{
    PageRecord &page = currentPageRecord;
    QStringList warnings;

    const struct {
        int row;
        QString *text;
    } neighbours[] = {{pageRowLeftPage, &page.leftPage},
                      {pageRowRightPage, &page.rightPage},
                      {pageRowTopPage, &page.topPage},
                      {pageRowBottomPage, &page.bottomPage}};
    for (const auto &n : neighbours) {
        // The text is read before the cell can be rewritten; in the loops below the warning quotes
        // what was typed, not the restored value.
        const QString text = paraCellText(n.row);
        if (isSafeRecordName(text)) {
            *n.text = text;
        } else {
            putParaCell(n.row, *n.text);
            warnings << unsafeRecordNameMessage();
        }
    }

    const struct {
        int row;
        uint16_t *value;
    } returnValues[] = {{pageRowLeftReturnValue, &page.leftPage_returnValue},
                        {pageRowRightReturnValue, &page.rightPage_returnValue},
                        {pageRowTopReturnValue, &page.topPage_returnValue},
                        {pageRowBottomReturnValue, &page.bottomPage_returnValue}};
    for (const auto &r : returnValues) {
        const QString text = paraCellText(r.row);
        if (!readReturnValue(text, r.value)) {
            // *r.value still holds the old number here: with 0x0010 in the record, typing
            // "0x12345" brings 0x0010 back, written with four digits.
            putParaCell(r.row, toHexText(*r.value, 4));
            warnings << refusedValueMessage(rowLabel(r.row), text, true);
        }
    }

    page.slideEffect = paraCellText(pageRowSlideEffect);
    const struct {
        int row;
        int32_t *value;
    } limits[] = {{pageRowSlideAreaTopY, &page.slideAreaTopY}, {pageRowSlideAreaBottomY, &page.slideAreaBottomY}};
    for (const auto &l : limits) {
        const QString text = paraCellText(l.row);
        if (!readSlideLimit(text, l.value)) {
            putParaCell(l.row, QString::number(*l.value));
            warnings << refusedValueMessage(rowLabel(l.row), text, false);
        }
    }
    page.reportToHost = paraCellText(pageRowReportToHost);
    return warnings;
}

// Replaces or adds the one line of the page in lines. The rows are read into the record first,
// because the line is built from the record and would otherwise miss the latest edits.
void MainWindow::applyTableValue(const QString &name, QStringList &lines)
{
    QStringList warnings = readPageRowsIntoRecord();
    // The colon ends the name, so "Page:" does not match a line starting with "Page1:".
    const QString key = name + QLatin1Char(':');
    const QString line = pageRecordToPageLine();
    int found = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).startsWith(key)) {
            found = i;
            break;
        }
    }
    if (found >= 0) {
        appendLog(QStringLiteral("replace:") + line);
        lines[found] = line;
    } else {
        appendLog(QStringLiteral("append:") + line);
        // A list without such a line gets it at the front, ahead of the existing lines.
        lines.prepend(line);
    }

    warnings.removeDuplicates();
    // Shown last, when the line is already stored: a refused value does not hold back the accepted
    // ones.
    if (!warnings.isEmpty()) showBlueMessage(warnings.join(QLatin1Char('\n')), QStringLiteral("Warning"));
}
