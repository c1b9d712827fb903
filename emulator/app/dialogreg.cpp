/*
 * Shows the engine's variables in a table and a panel, reads and writes them by hex address, and
 * previews the matching command. A table row and the panel both end in readEngineVariable or
 * writeEngineVariable, and a write is announced by variablesWritten. After a load, AddrInit puts
 * the system rows back, adds the rows found in the two CSV files, then fills in all values from
 * one published state. Reading, writing and refilling stop early while windowImageInvalid is 1.
 */
#include "emulator/app/dialogreg.h"

#include "emulator/app/appstate.h"
#include "emulator/engine/commandpreview.h"
#include "emulator/engine/typedaccess.h"
#include "emulator/engine/workthread.h"
#include "foundation/prompts.h"
#include "ui_dialogreg.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <memory>
#include <optional>

namespace {

const char *const panelStyle =
    "QLineEdit{background: #ffffff;border: 1px solid rgba(51,51,51,0.30);border-radius: 3px;}"
    "QPushButton{background: #ffffff;border: 1px solid #d9dfe7;border-radius: 3px;color: #333333;}"
    "QPushButton:hover{background: #e0eef9;border: 1px solid #54a4e1;border-radius: 3px;color: #333333;}"
    "QComboBox{background: #ffffff;border: 1px solid #d9dfe7;border-radius: 3px;color: #333333;}"
    "QComboBox:hover{background: #e0eef9;border: 1px solid #54a4e1;border-radius: 3px;color: #333333;}"
    "QComboBox::drop-down{border:none;}"
    "QComboBox::down-arrow{width: 10px;height: 10px;right:2px;image: url(:/Icon/ComboBox-downArrow.png)}"
    "QComboBox QAbstractItemView {background-color: #ffffff;}QFrame{background-color:#f0f0f0;}";

const char *const headerStyle =
    "QHeaderView::section{border-top:0px solid #E5E5E5;border-left:0px solid #E5E5E5;border-right:0.5px solid "
    "#E5E5E5;border-bottom: 0.5px solid #E5E5E5;background-color:white;padding:4px;}";

// The rows' combo boxes and buttons, styled from the table: a sheet of their
// own would cost each new row's widgets a style of their own.
const char *const rowWidgetStyle =
    "QComboBox, QComboBox *{background-color:rgb(255,255,255);}"
    "QPushButton{background: #ffffff;border: 1px solid #d9dfe7;border-radius: 3px;color: #333333;}"
    "QPushButton:hover{background: #e0eef9;border: 1px solid #54a4e1;border-radius: 3px;color: #333333;}";

// The position is used as the type code: a double click selects entry t for the types VarChar to
// VarLongLong, and panelType takes the index back as the type. The order must follow those
// constants.
const QStringList &numberFormats()
{
    static const QStringList items{"char", "short", "int", "uchar", "ushort", "uint", "longlong"};
    return items;
}

// Here too the position is the code, from TextGb2312 to TextUtf8, both for the panel's format box
// and for a row's encoding.
const QStringList &textFormats()
{
    static const QStringList items{"GB2312", "GBK", "BIG5", "Unicode", "UTF-8"};
    return items;
}

std::optional<QByteArray> fileBytes(const QString &path)
{
    QFile file(path);
    // nullopt means the file could not be opened. An empty file gives an empty array instead,
    // which readWidgetCsv accepts.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

bool imageFailedCheck()
{
    return windowImageInvalid == 1;
}

// How many pixels the box's text field, at the given width, lacks for a
// text of that advance; the label keeps a pixel off each side of the field.
int fieldShortfall(const QStyle *style, const QComboBox *box, int width, int advance)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    // initFrom copies the box's present size; the width under trial has to replace it before the
    // style is asked for the field.
    option.rect.setWidth(width);
    option.frame = box->hasFrame();
    option.subControls = QStyle::SC_All;
    const QRect field = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    // A text 60 wide in a field of 50 gives 60 + 2 - 50 = 12 pixels lacking. Zero or less means it
    // fits.
    return advance + 2 - field.width();
}

// A box of the panel as wide as the form makes it, or wider where its font
// needs more for the widest of the texts it shows (so that "Numerical" is
// never cut). The panel's style sheet places the arrow, but where it gives
// the box no padding the application's style draws the text, in that
// style's field: the box must hold the text in both.
void fitBoxToTexts(QComboBox *box, int formWidth, const QStringList &texts)
{
    // Applies the style sheet and its font first, as the measurements below depend on both.
    box->ensurePolished();
    int widest = 0;
    for (const QString &text : texts) widest = qMax(widest, box->fontMetrics().horizontalAdvance(text));
    int width = formWidth;
    // The second style is tried at the width the first one needed. From 80, a lack of 6 gives 86;
    // if the application's style still lacks 2 at 86, the box becomes 88. A surplus is never taken
    // off.
    for (const QStyle *style : {box->style(), QApplication::style()})
        width += qMax(0, fieldShortfall(style, box, width, widest));
    box->setFixedWidth(width);
}

} // namespace

int cellComboIndex(QAbstractItemView *table, int row, int column)
{
    const QAbstractItemModel *model = table->model();
    // Only the type and encoding columns hold a choice. Another column, a table without a model
    // and a cell without a value all give -1, the index of a combo box with nothing selected.
    if (!model || column < DialogReg::TypeColumn || column > DialogReg::EncodeColumn) return -1;
    const QVariant choice = model->index(row, column).data(Qt::EditRole);
    return choice.isValid() ? choice.toInt() : -1;
}

void setCellComboIndex(QAbstractItemView *table, int row, int column, int index)
{
    // setData without a role uses Qt::EditRole, the role cellComboIndex reads. Without a model the
    // call does nothing.
    if (QAbstractItemModel *model = table->model()) model->setData(model->index(row, column), index);
}

DialogReg::DialogReg(QWidget *parent) : QDialog(parent), ui(new Ui::DialogReg)
{
    // Registers the resource file by hand, which Qt needs when resources are linked from a static
    // library. It comes before setupUi so that the form can already use them.
    Q_INIT_RESOURCE(mimaro);
    ui->setupUi(this);
    // The application may quit when its other windows are closed, even if this dialog is still
    // open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(tr("Emulation"));
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    ui->frame_2->setStyleSheet(QString::fromLatin1(panelStyle));
    // Connected before the box is filled: adding the first items moves the index to 0, and
    // OnSelectChanged then fills the format box.
    connect(ui->comboBox_VarType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DialogReg::OnSelectChanged);
    ui->comboBox_VarType->clear();
    ui->comboBox_VarType->addItems({QStringLiteral("Numerical"), QStringLiteral("String")});
    ui->comboBox_VarType->setCurrentIndex(0);
    // Has to follow the style sheet set above, which decides the space for the text in each box.
    fitPanelBoxes();

    // The texts are kept in systemRows because each load clears the table and builds these rows
    // again.
    for (const VariableRow &r : systemVariableRows())
        systemRows.append({r.page, r.widgetName, r.description, r.address});
    // fillTable reads both counts, so they are set before it is called.
    initialRowCount = 8;
    columnCount = 9;
    displayCsvPath.clear();
    fillTable();
    connect(table(), &QTableView::doubleClicked, this, &DialogReg::onItemDoubleClicked);
    setupContextMenu();
    table()->setContextMenuPolicy(Qt::CustomContextMenu);

    ui->lineEdit_VarAddr->clear();
    ui->lineEdit_2->clear();
    // With -1 OnSelectChanged returns early, so the number formats stay in the format box and only
    // its selection is cleared below.
    ui->comboBox_VarType->setCurrentIndex(-1);
    ui->comboBox_CodeType->setCurrentIndex(-1);
    table()->setInputMethodHints(Qt::ImhHiddenText);
}

DialogReg::~DialogReg()
{
    delete ui;
}

QTableView *DialogReg::table() const
{
    return ui->tableWidget;
}

void DialogReg::fitPanelBoxes()
{
    // Starts from typeBoxWidth and formatBoxWidth, not from the present widths, so repeated calls
    // from retranslate don't add up. The format box is measured for both lists and needs no new
    // width when the type changes.
    fitBoxToTexts(ui->comboBox_VarType, typeBoxWidth, {QStringLiteral("Numerical"), QStringLiteral("String")});
    fitBoxToTexts(ui->comboBox_CodeType, formatBoxWidth, numberFormats() + textFormats());
}

void DialogReg::retranslate()
{
    ui->retranslateUi(this);
    fitPanelBoxes();
    setWindowTitle(tr("Emulation"));
    // The action was made in code and isn't part of the form, so retranslateUi doesn't reach it.
    gotoPageAction->setText(tr("goto page"));
}

// --- The table ----------------------------------------------------------------

void DialogReg::setupTableView(QTableView *t)
{
    t->setModel(rows);
    auto *cells = new VariableTableDelegate(t);
    // The view doesn't take ownership of a delegate; being created with t as its parent is what
    // gets it deleted.
    t->setItemDelegate(cells);
    // A row's buttons act on their own row, whichever row is current.
    connect(cells, &VariableTableDelegate::buttonClicked, this, [this](int row, int column) {
        // A button outside ReadColumn counts as the write button, so a further button column would
        // need its own case here.
        if (column == ReadColumn) readRow(row);
        else writeRow(row);
    });
    t->verticalHeader()->hide();
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The drawn buttons light up under the pointer.
    t->viewport()->setAttribute(Qt::WA_Hover);
}

QVector<VariableTableModel::Row> DialogReg::systemTableRows() const
{
    QVector<VariableTableModel::Row> out;
    // value() gives an empty text where a list is too short, so an incomplete system row shows
    // blank cells. Every system row is read as a short, and its data stays empty until the values
    // are fetched.
    for (const QStringList &texts : systemRows)
        out.append({texts.value(0), texts.value(1), texts.value(2), texts.value(3), QString(), VarShort, TextGb2312});
    return out;
}

void DialogReg::fillTable()
{
    QTableView *t = table();
    // "String" comes after the seven number formats, at position 7. These lists supply the choices
    // of the two hidden columns.
    typeItems = numberFormats() + QStringList{QStringLiteral("String")};
    encodeItems = textFormats();
    // The model is created here and the other methods use it without a check, so this must run
    // before any row is read, written or refreshed.
    rows = new VariableTableModel(typeItems, encodeItems, this);
    // The table is made with this many empty rows; the system rows follow.
    QVector<VariableTableModel::Row> empty(initialRowCount);
    rows->setRows(empty);
    setupTableView(t);
    QFont headerFont = t->horizontalHeader()->font();
    headerFont.setBold(true);
    t->horizontalHeader()->setFont(headerFont);

    const int widths[] = {65, 120, 140, 80, 150, 90, 90, 60, 60};
    // Bounded by the nine widths as well as by columnCount, so a larger columnCount would leave
    // the extra columns at their default width and not read past the array.
    for (int c = 0; c < columnCount && c < 9; ++c) {
        t->setColumnWidth(c, widths[c]);
        // The Data column takes the space the others leave, whatever its entry in widths says.
        t->horizontalHeader()->setSectionResizeMode(c, c == DataColumn ? QHeaderView::Stretch : QHeaderView::Fixed);
    }
    // Hidden but still in use: the two columns carry each row's type and encoding, which
    // cellComboIndex can read and setCellComboIndex can change.
    t->setColumnHidden(TypeColumn, true);
    t->setColumnHidden(EncodeColumn, true);
    t->verticalHeader()->setDefaultSectionSize(35);
    t->setFont(QFont(QStringLiteral("Arial"), 9));
    t->setWordWrap(false);
    t->setStyleSheet(QString::fromLatin1(rowWidgetStyle));
    t->horizontalHeader()->setStyleSheet(QString::fromLatin1(headerStyle));
    // Rows are addressed from 0 up, not from initialRowCount.
    for (int i = 0; i < systemRows.size(); ++i) addRow(systemRows[i], i, VarShort, TextGb2312);
}

void DialogReg::addRow(const QStringList &texts, int row, int type, int encoding)
{
    // The texts are picked by column number, so the list must be in column order up to the
    // address. The data text always starts empty.
    rows->setRow(row, {texts.value(PageColumn), texts.value(WidgetColumn), texts.value(DescriptionColumn),
                       texts.value(AddressColumn), QString(), type, encoding});
}

void DialogReg::OnSelectChanged()
{
    QStringList items;
    switch (ui->comboBox_VarType->currentIndex()) {
    case 0: items = numberFormats(); break;
    case 1: items = textFormats(); break;
    // Nothing selected: the formats already in the box are kept.
    default: return;
    }
    ui->comboBox_CodeType->clear();
    // Adding to the emptied box selects its first entry, "char" or "GB2312". Code that wants
    // another format has to set the type first and the format after it.
    ui->comboBox_CodeType->addItems(items);
}

void DialogReg::onItemDoubleClicked(const QModelIndex &index)
{
    // The choice and button cells hold no text item: a double click there is none.
    if (!index.isValid() || index.column() > DataColumn) return;
    // Only the address cell copies its row into the panel. A double click on another text cell
    // just clears the preview.
    if (index.column() == AddressColumn) {
        const int r = index.row();
        ui->lineEdit_VarAddr->setText(rows->row(r).address);
        ui->lineEdit_2->setText(rows->row(r).data);
        const int t = rows->row(r).type;
        const int e = rows->row(r).encoding;
        if (t >= VarChar && t <= VarLongLong) {
            // The type goes first, since a change of type refills the format box and would undo a
            // format chosen earlier.
            ui->comboBox_VarType->setCurrentIndex(0);
            ui->comboBox_CodeType->setCurrentIndex(t);
        } else if (t == VarString && e >= TextGb2312 && e <= TextUtf8) {
            ui->comboBox_VarType->setCurrentIndex(1);
            ui->comboBox_CodeType->setCurrentIndex(e);
        }
    }
    // The preview belongs to an earlier read or write and may no longer match the panel.
    ui->lineEdit->clear();
}

void DialogReg::setupContextMenu()
{
    popMenu = new QMenu(this);
    gotoPageAction = new QAction(tr("goto page"), this);
    gotoPageAction->setData(QStringLiteral("goto page"));
    popMenu->addAction(gotoPageAction);
    // RightClick runs from this signal; sltShowPopMenu calls it directly only if the signal did
    // not come.
    connect(gotoPageAction, &QAction::triggered, this, &DialogReg::RightClick);
    connect(table(), &QTableView::customContextMenuRequested, this, &DialogReg::sltShowPopMenu);
}

void DialogReg::sltShowPopMenu(const QPoint &pos)
{
    const QModelIndex index = table()->indexAt(pos);
    // The menu opens on the page column only, and not where the page is given as "-". The validity
    // test comes first because row() needs a real row number.
    if (!index.isValid() || index.column() != PageColumn || rows->row(index.row()).page == QLatin1String("-")) return;
    // The page acted on is the one under the pointer.
    table()->setCurrentIndex(index);
    // Cleared for each menu and set by RightClick. If execMenu returns the action without having
    // triggered it, the flag is still false and the next lines do the jump; if it was triggered,
    // they don't do it a second time.
    gotoPageTaken = false;
    QAction *chosen = prompts().execMenu(*popMenu, QCursor::pos());
    if (chosen == gotoPageAction && !gotoPageTaken) RightClick();
}

// --- Refresh after a load -----------------------------------------------------------

void DialogReg::AddrInit()
{
    ui->lineEdit_VarAddr->clear();
    ui->lineEdit_2->clear();
    // The image's rows go; the system rows are shown afresh.
    rows->setRows(systemTableRows());
    // With a failed image the table shows the system rows alone, without values.
    if (imageFailedCheck()) return;
    readPageVariable();
    // Before tableWidget_initialize, which fetches values for the rows that are in the model at
    // that time.
    readWidgetCsv(displayCsvPath);
    tableWidget_initialize();
}

void DialogReg::readWidgetCsv(const QString &displayPath)
{
    const std::optional<QByteArray> touch = fileBytes(touchCsvPath);
    // Both files are needed. If either can't be opened, the model is left untouched, which after
    // AddrInit means just the system rows.
    if (!touch) return;
    const std::optional<QByteArray> display = fileBytes(displayPath);
    if (!display) return;
    // The whole list is built anew and set in one step, so calling this again doesn't add the
    // widget rows twice.
    QVector<VariableTableModel::Row> all = systemTableRows();
    const QVector<VariableRow> widgetRows = widgetVariableRows(display, touch);
    all.reserve(all.size() + widgetRows.size());
    for (const VariableRow &r : widgetRows)
        all.append({r.page, r.widgetName, r.description, r.address, QString(), r.type, r.encoding});
    rows->setRows(std::move(all));
}

void DialogReg::tableWidget_initialize()
{
    if (imageFailedCheck()) return;
    readPageVariable();
    // A single copy of the published state serves all rows, so their values belong together even
    // while the engine goes on working. It is held on the heap and freed on return.
    const auto state = std::make_unique<PublishedState>(publishedEngineState());
    QStringList texts;
    texts.reserve(rows->rowCount());
    for (int i = 0; i < rows->rowCount(); ++i) {
        const VariableTableModel::Row &r = rows->row(i);
        // Each row adds exactly one text, in row order, because setDataTexts receives the list
        // without row numbers.
        texts << variableToText(state->variables, parseHexAddress(r.address), r.type, r.encoding);
    }
    rows->setDataTexts(texts);
}

// --- Reading and writing ------------------------------------------------------------

namespace {

// The panel's choice as a data type and an encoding.
QPair<int, int> panelType(const QComboBox *kind, const QComboBox *format)
{
    // For a string the format box holds the encoding; for a number it holds the type, and
    // TextGb2312 only fills the second place. With no format chosen, the index passed on is -1.
    if (kind->currentIndex() == 1) return {VarString, format->currentIndex()};
    return {format->currentIndex(), TextGb2312};
}

} // namespace

void DialogReg::showPreview(bool write, const QString &addressText, const QString &data)
{
    // The switch says "no CRC" while the argument is true for the opposite: noCrcFlag 0 passes
    // true.
    ui->lineEdit->setText(commandPreviewText(commandHeaderHex, noCrcFlag == 0, write, addressText, data));
}

void DialogReg::readPageVariable()
{
    // Shows the variable at 0x7000, the same address RightClick writes to change the page.
    ui->lineEdit_VarAddr->setText(QStringLiteral("0x7000"));
    ui->comboBox_VarType->setCurrentIndex(0);
    // Set after the type, whose change would put the format back to its first entry.
    ui->comboBox_CodeType->setCurrentIndex(VarShort);
    ui->lineEdit_2->setText(readEngineVariable(parseHexAddress(QStringLiteral("0x7000")), VarShort, TextGb2312));
}

void DialogReg::on_pushButton_VarRead_clicked()
{
    if (imageFailedCheck()) return;
    const QString addressText = ui->lineEdit_VarAddr->text();
    // The panel's own choice decides how the value is read, even if the address was copied from a
    // row of another type.
    const auto type = panelType(ui->comboBox_VarType, ui->comboBox_CodeType);
    const QString value = readEngineVariable(parseHexAddress(addressText), type.first, type.second);
    ui->lineEdit_2->setText(value);
    // The preview is built from the value just read and from the address text as typed, not from
    // its parsed number.
    showPreview(false, addressText, readPreviewData(value, type.first, type.second));
}

void DialogReg::on_pushButton_VarWrite_clicked()
{
    if (imageFailedCheck()) return;
    const QString addressText = ui->lineEdit_VarAddr->text();
    const auto type = panelType(ui->comboBox_VarType, ui->comboBox_CodeType);
    // The last argument is false for the panel and true in writeRow; the text may therefore be
    // judged differently in the two places.
    const WriteData w = writeDataOf(ui->lineEdit_2->text(), type.first, type.second, false);
    // When writeDataOf declines the text, nothing is written, no signal is sent and the old
    // preview stays.
    if (!w.writes) return;
    writeEngineVariable(parseHexAddress(addressText), w.text, type.first, type.second);
    emit variablesWritten();
    showPreview(true, addressText, w.previewData);
}

void DialogReg::tableWidget_readVar()
{
    // Without a current cell row() is -1, which readRow turns away.
    readRow(table()->currentIndex().row());
}

void DialogReg::tableWidget_writeVar()
{
    writeRow(table()->currentIndex().row());
}

void DialogReg::readRow(int row)
{
    if (imageFailedCheck()) return;
    // Also guards against a row number from before a reload that made the table shorter.
    if (row < 0 || row >= rows->rowCount()) return;
    const VariableTableModel::Row &r = rows->row(row);
    const QString address = r.address;
    // Uses the type and encoding stored in the row, not the panel's selection.
    const QString value = readEngineVariable(parseHexAddress(address), r.type, r.encoding);
    // Only the Data cell changes; the panel's value field keeps what it had.
    rows->setData(rows->index(row, DataColumn), value);
    showPreview(false, address, readPreviewData(value, r.type, r.encoding));
}

void DialogReg::writeRow(int row)
{
    if (imageFailedCheck()) return;
    if (row < 0 || row >= rows->rowCount()) return;
    const VariableTableModel::Row &r = rows->row(row);
    // Takes the text now in the row's Data cell, so an edit there has to be in the model before
    // the button acts.
    const WriteData w = writeDataOf(r.data, r.type, r.encoding, true);
    if (!w.writes) return;
    writeEngineVariable(parseHexAddress(r.address), w.text, r.type, r.encoding);
    // Sent only once writeEngineVariable has been called, and never for a text that was declined
    // above.
    emit variablesWritten();
    showPreview(true, r.address, w.previewData);
}

void DialogReg::RightClick()
{
    // Set before the early return, so that a triggered action counts as handled even when there is
    // no usable cell.
    gotoPageTaken = true;
    // The choice and button cells hold no text.
    const QModelIndex index = table()->currentIndex();
    if (!index.isValid() || index.column() > DataColumn) return;
    // The text of the current cell is written as a short: on a page cell showing "3", the text "3"
    // goes to 0x7000. sltShowPopMenu makes the clicked page cell current beforehand.
    writeEngineVariable(0x7000, index.data().toString(), VarShort, TextGb2312);
    emit variablesWritten();
}
