/*
 * Moves the project's static texts between Constant_text.csv and a table widget whose cells are
 * the only working copy while the dialog is up. showLanguageColumns sets columnCount, and loading
 * and saving both stop at that column, so the count has to be set before loadConstantTextCsv runs.
 * Filling the table from a file or with defaults blocks its signals, so such a fill does not set
 * tableChanged; typing, adding, deleting and choosing do. OK, Cancel, Escape and the title bar all
 * end in closeEvent, which asks about saving only while tableChanged is still set.
 */
#include "resources/constanttextedit.h"

#include "foundation/colors.h"
#include "foundation/common/hextext.h"
#include "foundation/constanttext.h"
#include "foundation/filewrite.h"
#include "foundation/fontbin.h"
#include "foundation/foundationstate.h"
#include "foundation/messagebox.h"
#include "foundation/prompts.h"
#include "foundation/valuenames.h"
#include "project/projectstate.h"
#include "resources/constanttexteditform.h"
#include "resources/texttables.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QTableWidget>
#include <algorithm>

namespace {

// Every loop over data rows starts here, so file line i (from 0) stands at table row i + 2.
constexpr int headingRows = 2;
// The number column plus one language: 1 + 3.
constexpr int minimumColumns = 4;

enum class CellKind { Number, Text, Colour, Font };

// The kind repeats every three columns after column 0: column 4 gives (4 - 1) % 3 = 0, a text, 5 a
// colour and 6 a font. Save, load, clicks and new rows all rely on this one mapping, so a change
// of the column layout starts here.
CellKind kindOfColumn(int column)
{
    if (column < 1) return CellKind::Number;
    switch ((column - 1) % 3) {
    case 0: return CellKind::Text;
    case 1: return CellKind::Colour;
    default: return CellKind::Font;
    }
}

QStringList projectFonts()
{
    return listFontBinFiles(projectDir + QStringLiteral("FontBin/"));
}

// The id of a listed font ("0" for any other name), as fontIdOfFile gives it,
// over one listing of the folder.
QString fontIdAmong(const QStringList &fonts, const QString &name)
{
    // Membership is tested first, so the empty cell of a project without fonts, or the name of a
    // font since removed from the folder, is saved as "0".
    return fonts.contains(name) ? toDecimalText(leadingTwoDigitNumber(name)) : QStringLiteral("0");
}

// The first listed font whose id reads as the field; "" for none.
QString fontOfId(const QStringList &fonts, const QString &id)
{
    // The way back from fontIdAmong: the ids are compared as text, and where two files share a
    // number the first in the listing wins.
    for (const QString &font : fonts)
        if (toDecimalText(leadingTwoDigitNumber(font)) == id) return font;
    return QString();
}

} // namespace

Constanttextedit::Constanttextedit(QWidget *parent) : QDialog(parent), ui(new Ui::Constanttextedit)
{
    // setupUi also connects the on_<object>_<signal> slots by name. The buttons therefore have no
    // connect here, and one added by hand would run their slots twice.
    ui->setupUi(this);
    tableChanged = false;
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    // Built before the connects below and at full width, so a later showLanguageColumns only has
    // to hide and show columns.
    initTable(1, tableColumns);
    setWindowTitle(tr("Static Text Settings"));
    columnCount = tableColumns;
    connect(ui->tableWidget, &QTableWidget::cellClicked, this, &Constanttextedit::constant_Preview);
    connect(ui->tableWidget, &QTableWidget::cellDoubleClicked, this, &Constanttextedit::show_prodcut_sets);
    connect(ui->tableWidget, &QTableWidget::itemChanged, this, &Constanttextedit::onTableItemChanged);
}

Constanttextedit::~Constanttextedit()
{
    delete ui;
}

void Constanttextedit::setChineseTexts()
{
    ui->pushButton_ok->setText(QStringLiteral("确定"));
    ui->pushButton_Canncel->setText(QStringLiteral("取消"));
}

void Constanttextedit::setEnglishTexts()
{
    ui->pushButton_ok->setText(QStringLiteral("OK"));
    ui->pushButton_Canncel->setText(QStringLiteral("Cancel"));
}

void Constanttextedit::setTableStyle(QTableWidget *table, int columns, int rows)
{
    setTextTableStyle(table, columns, rows);
}

void Constanttextedit::setCellItem(QTableWidget *table, int row, int column, const QString &text, bool italic,
                                   bool bold, bool editable)
{
    setTextTableCell(table, row, column, text, italic, bold, editable);
}

QString Constanttextedit::cellText(int row, int column) const
{
    return textTableCell(ui->tableWidget, row, column);
}

// Used for the first build and again whenever loading finds nothing to show, so it must also undo
// what an earlier table left behind.
void Constanttextedit::initTable(int dataRows, int columns)
{
    QTableWidget *table = ui->tableWidget;
    // Without the blocker each default cell would fire itemChanged and mark an untouched table as
    // changed.
    const QSignalBlocker blocker(table);
    table->horizontalHeader()->hide();
    // Spans outlive a change of the cells, so the old ones go before the headings are merged
    // again.
    table->clearSpans();
    setTableStyle(table, columns, dataRows + headingRows);
    table->setColumnWidth(0, 100);
    table->setSpan(0, 0, 2, 1);
    setCellItem(table, 0, 0, tr("Constant Num"), false, false, false);
    // With 97 columns this makes (97 - 1) / 3 = 32 language groups; k = 1 starts at column 4 and
    // its heading covers columns 4 to 6.
    for (int k = 0; k < (columns - 1) / 3; ++k) {
        const int first = 1 + 3 * k;
        table->setSpan(0, first, 1, 3);
        setCellItem(table, 0, first, QStringLiteral("language") + QString::number(k), false, false, false);
        setCellItem(table, 1, first, tr("Text"), false, false, false);
        setCellItem(table, 1, first + 1, tr("Color"), false, false, false);
        setCellItem(table, 1, first + 2, tr("Font"), false, false, false);
    }
    // value(0) yields an empty string when the folder holds no font, where first() would need a
    // non-empty list.
    const QString firstFont = projectFonts().value(0);
    for (int row = headingRows; row < dataRows + headingRows; ++row) {
        for (int c = 1; c < columns; ++c) {
            const CellKind kind = kindOfColumn(c);
            const QString text = kind == CellKind::Text     ? QStringLiteral("Statictext_1")
                                 : kind == CellKind::Colour ? QStringLiteral("0X000000")
                                                            : firstFont;
            setCellItem(table, row, c, text, false, false, true);
        }
    }
    setCellItem(table, headingRows, 0, QStringLiteral("1"), false, false, false);
}

void Constanttextedit::showLanguageColumns(int columns)
{
    QTableWidget *table = ui->tableWidget;
    // Hiding goes by the old count, so it has to come before columnCount is replaced; otherwise
    // going from 10 columns to 4 would leave columns 4 to 9 on view.
    for (int c = 1; c < columnCount; ++c) table->hideColumn(c);
    // Past 97 columns a save would read cells the table does not have.
    columnCount = std::max(minimumColumns, std::min(columns, tableColumns));
    for (int c = 1; c < columnCount; ++c) {
        // Up to 7 columns (two languages) share the window's width. From three languages on the
        // sections are fixed, and only then does the 200 px width below take effect.
        table->horizontalHeader()->setSectionResizeMode(c,
                                                        columnCount <= 7 ? QHeaderView::Stretch : QHeaderView::Fixed);
        table->setColumnWidth(c, 200);
        table->showColumn(c);
    }
}

void Constanttextedit::on_pushButton_add_clicked()
{
    if (currentPageIndex < 0) return;
    QTableWidget *table = ui->tableWidget;
    // Above the highest row, wherever it stands, and above every number a
    // static text holds whose row Save All is yet to write.
    int highest = staticTextNumberTaken;
    for (int row = headingRows; row < table->rowCount(); ++row)
        highest = std::max(highest, constantTextDecimal(cellText(row, 0)));
    // With rows numbered 1, 2 and 7 and staticTextNumberTaken at 5 the new row gets 8; with 9
    // taken it gets 10.
    const int number = highest + 1;
    const QString numberText = QString::number(number);
    const QString firstFont = projectFonts().value(0);
    const int row = table->rowCount();
    table->insertRow(row);
    // All 97 columns are filled, not just the shown ones, so a language shown later already has
    // its default cells in this row. Only text cells can be typed in; colour and font are chosen
    // by double click.
    for (int c = 0; c < tableColumns; ++c) {
        switch (kindOfColumn(c)) {
        case CellKind::Number: setCellItem(table, row, c, numberText, false, false, false); break;
        case CellKind::Text:
            setCellItem(table, row, c, QStringLiteral("Statictext_") + numberText, false, false, true);
            break;
        case CellKind::Colour: setCellItem(table, row, c, QStringLiteral("0X000000"), false, false, false); break;
        case CellKind::Font: setCellItem(table, row, c, firstFont, false, false, false); break;
        }
    }
    tableChanged = true;
}

void Constanttextedit::on_pushButton_del_clicked()
{
    // Headings and the first data row stay, so the table keeps one.
    QTableWidget *table = ui->tableWidget;
    const int row = table->currentRow();
    // currentRow is -1 when nothing is selected, which the first test also covers. Row 3 is the
    // first that can go. The other rows keep their numbers, since a number is a stored cell and
    // does not follow from the position.
    if (row <= headingRows || row >= table->rowCount()) return;
    table->removeRow(row);
    tableChanged = true;
}

void Constanttextedit::constant_Preview(int row, int col)
{
    // Only a text cell has its own colour and font directly to its right: a click on column 4
    // reads the colour from 5 and the font from 6.
    if (row < headingRows || kindOfColumn(col) != CellKind::Text) return;
    emit Preview_to_MainWindow(cellText(row, col), hexTextToInt(cellText(row, col + 1)),
                               constantTextDecimal(fontIdOfFile(cellText(row, col + 2))),
                               constantTextDecimal(cellText(row, 0)));
}

void Constanttextedit::show_prodcut_sets(int row, int col)
{
    if (row < headingRows) return;
    QString chosen;
    switch (kindOfColumn(col)) {
    case CellKind::Colour: {
        // The dialog opens on the cell's present colour. An invalid result leaves chosen empty,
        // and the cell is then not touched.
        const QColor colour = prompts().chooseColor(rgb888ToColor(uint32_t(hexTextToInt(cellText(row, col)))), this,
                                                    tr("Select Label Color"));
        if (colour.isValid()) chosen = toHexText(colorToRgb888(colour), 6);
        break;
    }
    case CellKind::Font: chosen = showFontMenu(); break;
    // Numbers cannot be changed here, and texts are edited in the cell itself.
    default: return;
    }
    if (chosen.isEmpty()) return;
    setCellItem(ui->tableWidget, row, col, chosen, false, false, false);
    tableChanged = true;
}

void Constanttextedit::onTableItemChanged(QTableWidgetItem *)
{
    tableChanged = true;
}

QString Constanttextedit::showFontMenu()
{
    const QStringList fonts = projectFonts();
    QMenu menu(this);
    if (fonts.isEmpty()) {
        // Placeholders: whatever is chosen, the cell stays.
        addMenuItem(menu, QStringLiteral("NoFont1"), QString());
        addMenuItem(menu, QStringLiteral("NoFont2"), QString());
        prompts().execMenu(menu, QCursor::pos());
        return QString();
    }
    for (const QString &font : fonts) addMenuItem(menu, font, font);
    const QAction *chosen = prompts().execMenu(menu, QCursor::pos());
    // The name travels as the action's data, so a dismissed menu and a placeholder both come back
    // as the empty string the caller takes for no choice.
    return chosen ? chosen->data().toString() : QString();
}

bool Constanttextedit::saveConstantTextCsv(const QString &path)
{
    // The folder is listed once for the whole save rather than once per font cell.
    const QStringList fonts = projectFonts();
    QByteArray bytes("\xEF\xBB\xBF");
    for (int row = headingRows; row < ui->tableWidget->rowCount(); ++row) {
        QString line = cellText(row, 0);
        // Stops at columnCount, so the cells of hidden languages do not reach the file. With one
        // language a row reads "1,*Hex:41,0X000000,0" for the text "A" without a listed font.
        for (int c = 1; c < columnCount; ++c) {
            const QString text = cellText(row, c);
            line += QLatin1Char(',');
            switch (kindOfColumn(c)) {
            // Hex keeps a comma or line break typed in the text from splitting the row when the
            // file is read back.
            case CellKind::Text: line += textToHexField(text); break;
            case CellKind::Font: line += fontIdAmong(fonts, text); break;
            default: line += text; break;
            }
        }
        bytes += line.toUtf8() + "\r\n";
    }
    if (writeNewFile(bytes, path) != FileWriteOk) {
        showBlueInfo(tr("Save the file failed"));
        return false;
    }
    return true;
}

void Constanttextedit::loadConstantTextCsv(const QString &path)
{
    if (currentPageIndex < 0) {
        initTable(1, tableColumns);
        return;
    }
    QTableWidget *table = ui->tableWidget;
    {
        const QSignalBlocker blocker(table);
        // Runs from the last row but one downwards, so a removal does not shift the rows still to
        // be visited. The last row survives and ends up at row 2, where the first file line
        // overwrites it.
        for (int row = table->rowCount() - 2; row >= headingRows; --row) table->removeRow(row);
    }
    QStringList lines;
    // A new project has no table yet: that is an empty table, not a fault.
    if (!QFileInfo::exists(path)) {
        initTable(1, tableColumns);
        return;
    }
    if (!readConstantTextLines(path, &lines)) {
        initTable(1, tableColumns);
        showBlueMessage(tr("Read fail,please check the path!"), tr("Warning"));
        return;
    }
    // Blank lines go before the rows are counted, so they neither make empty rows nor leave gaps
    // in the numbering of table rows.
    lines.removeAll(QString());
    if (lines.isEmpty()) {
        // Else the row left from the former table would stand for the file.
        initTable(1, tableColumns);
        return;
    }
    const QStringList fonts = projectFonts();
    for (int i = 0; i < lines.size(); ++i)
        addRowFromFields(lines.at(i).split(QLatin1Char(',')), headingRows + i, fonts);
}

void Constanttextedit::addRowFromFields(const QStringList &fields, int row, const QStringList &fonts)
{
    QTableWidget *table = ui->tableWidget;
    const QSignalBlocker blocker(table);
    if (row == table->rowCount()) table->insertRow(row);
    for (int c = 0; c < columnCount; ++c) {
        // value(c) gives an empty string past the end of a short line, so missing fields become
        // empty cells; fields from columnCount on are ignored.
        const QString field = fields.value(c);
        switch (kindOfColumn(c)) {
        case CellKind::Number: setCellItem(table, row, c, field, false, false, false); break;
        case CellKind::Text: setCellItem(table, row, c, hexFieldToText(field), false, false, true); break;
        case CellKind::Colour: setCellItem(table, row, c, field, false, false, false); break;
        case CellKind::Font:
            // A missing field must not be looked up as an id, so it gives an empty cell directly.
            setCellItem(table, row, c, c < fields.size() ? fontOfId(fonts, field) : QString(), false, false, false);
            break;
        }
    }
}

void Constanttextedit::on_pushButton_ok_clicked()
{
    if (currentPageIndex < 0) return;
    emit ConstanttextEditor_close();
    saveConstantTextCsv(projectDir + QStringLiteral("Constant_text.csv"));
    emit Update_to_MainWindow(QString());
    // Cleared before close(), or closeEvent would ask about saving once more.
    tableChanged = false;
    close();
}

void Constanttextedit::on_pushButton_Canncel_clicked()
{
    if (currentPageIndex < 0) return;
    emit ConstanttextEditor_close();
    emit Update_to_MainWindow(QString());
    // Clearing the flag is what discards the edits: closeEvent then neither asks nor writes. The
    // cells themselves stay until the next load.
    tableChanged = false;
    close();
}

void Constanttextedit::reject()
{
    close();
}

void Constanttextedit::closeEvent(QCloseEvent *event)
{
    // Without a project the dialog just hides: no signals, no question, no file written.
    if (currentPageIndex >= 0) {
        emit ConstanttextEditor_close();
        if (tableChanged && askToSave(this, tr("Quit"), tr("Do you need to save ?")))
            saveConstantTextCsv(projectDir + QStringLiteral("Constant_text.csv"));
        tableChanged = false;
        emit Update_to_MainWindow(QString());
    }
    // Hides the dialog with its result; reject() itself would come back here.
    QDialog::reject();
    event->accept();
}
