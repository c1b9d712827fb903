#include "emulator/app/dialogreg.h"

#include "emulator/app/appstate.h"
#include "emulator/engine/commandpreview.h"
#include "emulator/engine/typedaccess.h"
#include "emulator/engine/workthread.h"
#include "foundation/prompts.h"
#include "ui_dialogreg.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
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

const QStringList &numberFormats()
{
    static const QStringList items{"char", "short", "int", "uchar", "ushort", "uint", "longlong"};
    return items;
}

const QStringList &textFormats()
{
    static const QStringList items{"GB2312", "GBK", "BIG5", "Unicode", "UTF-8"};
    return items;
}

std::optional<QByteArray> fileBytes(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

bool imageFailedCheck()
{
    return windowImageInvalid == 1;
}

} // namespace

int cellComboIndex(QTableWidget *table, int row, int column)
{
    const auto *combo = qobject_cast<QComboBox *>(table->cellWidget(row, column));
    return combo ? combo->currentIndex() : -1;
}

void setCellComboIndex(QTableWidget *table, int row, int column, int index)
{
    if (auto *combo = qobject_cast<QComboBox *>(table->cellWidget(row, column))) combo->setCurrentIndex(index);
}

DialogReg::DialogReg(QWidget *parent) : QDialog(parent), ui(new Ui::DialogReg)
{
    Q_INIT_RESOURCE(mimaro);
    ui->setupUi(this);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(tr("Emulation"));
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    ui->frame_2->setStyleSheet(QString::fromLatin1(panelStyle));
    connect(ui->comboBox_VarType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DialogReg::OnSelectChanged);
    ui->comboBox_VarType->clear();
    ui->comboBox_VarType->addItems({QStringLiteral("Numerical"), QStringLiteral("String")});
    ui->comboBox_VarType->setCurrentIndex(0);

    for (const VariableRow &r : systemVariableRows())
        systemRows.append({r.page, r.widgetName, r.description, r.address});
    initialRowCount = 8;
    columnCount = 9;
    displayCsvPath.clear();
    fillTable();
    connect(table(), &QTableWidget::itemDoubleClicked, this, &DialogReg::onItemDoubleClicked);
    setupContextMenu();
    table()->setContextMenuPolicy(Qt::CustomContextMenu);

    ui->lineEdit_VarAddr->clear();
    ui->lineEdit_2->clear();
    ui->comboBox_VarType->setCurrentIndex(-1);
    ui->comboBox_CodeType->setCurrentIndex(-1);
    table()->setInputMethodHints(Qt::ImhHiddenText);
}

DialogReg::~DialogReg()
{
    delete ui;
}

QTableWidget *DialogReg::table() const
{
    return ui->tableWidget;
}

void DialogReg::retranslate()
{
    ui->retranslateUi(this);
    setWindowTitle(tr("Emulation"));
    gotoPageAction->setText(tr("goto page"));
}

// --- The table ----------------------------------------------------------------

void DialogReg::setupTableView(QTableWidget *t, int columns, int rows)
{
    t->setColumnCount(columns);
    t->setRowCount(rows);
    t->verticalHeader()->hide();
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
}

void DialogReg::fillTable()
{
    QTableWidget *t = table();
    setupTableView(t, columnCount, initialRowCount);
    QFont headerFont = t->horizontalHeader()->font();
    headerFont.setBold(true);
    t->horizontalHeader()->setFont(headerFont);
    typeItems = numberFormats() + QStringList{QStringLiteral("String")};
    encodeItems = textFormats();

    t->setHorizontalHeaderLabels(
        {"Page", "WidgetName", "Description", "Var_Addr", "Data", "DataType", "Encode", "Read", "Write"});
    const int widths[] = {65, 120, 140, 80, 150, 90, 90, 60, 60};
    for (int c = 0; c < columnCount && c < 9; ++c) {
        t->setColumnWidth(c, widths[c]);
        t->horizontalHeader()->setSectionResizeMode(c, c == DataColumn ? QHeaderView::Stretch : QHeaderView::Fixed);
    }
    t->setColumnHidden(TypeColumn, true);
    t->setColumnHidden(EncodeColumn, true);
    t->verticalHeader()->setDefaultSectionSize(35);
    t->setFont(QFont(QStringLiteral("Arial"), 9));
    t->setWordWrap(false);
    t->setStyleSheet(QString::fromLatin1(rowWidgetStyle));
    for (int i = 0; i < systemRows.size(); ++i) addRow(systemRows[i], i, VarShort, TextGb2312);
}

void DialogReg::addRow(const QStringList &texts, int row, int type, int encoding)
{
    QTableWidget *t = table();
    if (row >= t->rowCount()) t->setRowCount(row + 1);
    for (int c = PageColumn; c <= AddressColumn; ++c)
        setTextCell(t, row, c, texts.value(c), QFont::StyleNormal, false, false);
    auto *data = new QTableWidgetItem;
    data->setTextAlignment(Qt::AlignCenter);
    t->setItem(row, DataColumn, data);
    // A row that is there already keeps its combo boxes and buttons: every
    // load shows the system rows again, and new widgets would cost each
    // load the table's style once more.
    if (auto *combo = qobject_cast<QComboBox *>(t->cellWidget(row, TypeColumn))) combo->setCurrentIndex(type);
    else addComboCell(t, row, TypeColumn, typeItems, type);
    if (auto *combo = qobject_cast<QComboBox *>(t->cellWidget(row, EncodeColumn))) combo->setCurrentIndex(encoding);
    else addComboCell(t, row, EncodeColumn, encodeItems, encoding);
    if (!t->cellWidget(row, ReadColumn)) addRowButtons(t, row, ReadColumn);
}

void DialogReg::addVariableRow(const VariableRow &r, int index)
{
    addRow({r.page, r.widgetName, r.description, r.address}, index, r.type, r.encoding);
}

void DialogReg::setTextCell(QTableWidget *t, int row, int column, const QString &text, QFont::Style style, bool bold,
                            bool editable)
{
    auto *item = new QTableWidgetItem(text);
    QFont font;
    font.setStyle(style);
    font.setWeight(bold ? 75 : 50);
    item->setFont(font);
    if (!editable) item->setFlags(Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignCenter);
    t->setItem(row, column, item);
    const QString sheet = QString::fromLatin1(headerStyle);
    if (t->horizontalHeader()->styleSheet() != sheet) t->horizontalHeader()->setStyleSheet(sheet);
}

void DialogReg::addComboCell(QTableWidget *t, int row, int column, const QStringList &items, int index)
{
    auto *combo = new QComboBox;
    combo->setFrame(false);
    makeListCombo(combo, items);
    combo->setCurrentIndex(index);
    t->setCellWidget(row, column, combo);
}

void DialogReg::makeListCombo(QComboBox *combo, const QStringList &items)
{
    // The combo box's own model and pop-up, made when it first opens: a row
    // costs no list widget of its own.
    combo->addItems(items);
    for (int i = 0; i < items.size(); ++i) combo->setItemData(i, int(Qt::AlignCenter), Qt::TextAlignmentRole);
    combo->setEditable(true);
    auto *shown = new QLineEdit;
    shown->setReadOnly(true);
    shown->setAlignment(Qt::AlignCenter);
    combo->setLineEdit(shown);
}

void DialogReg::addRowButtons(QTableWidget *t, int row, int column)
{
    auto *read = new QPushButton;
    read->setIcon(QIcon(QStringLiteral(":/Icon/read.png")));
    auto *write = new QPushButton;
    write->setIcon(QIcon(QStringLiteral(":/Icon/write.png")));
    for (QPushButton *b : {read, write}) b->setAutoDefault(false);
    connect(write, &QPushButton::clicked, this, &DialogReg::tableWidget_writeVar);
    connect(read, &QPushButton::clicked, this, &DialogReg::tableWidget_readVar);
    t->setCellWidget(row, column, read);
    t->setCellWidget(row, column + 1, write);
}

void DialogReg::OnSelectChanged()
{
    QStringList items;
    switch (ui->comboBox_VarType->currentIndex()) {
    case 0: items = numberFormats(); break;
    case 1: items = textFormats(); break;
    default: return;
    }
    ui->comboBox_CodeType->clear();
    ui->comboBox_CodeType->addItems(items);
}

void DialogReg::onItemDoubleClicked(QTableWidgetItem *item)
{
    if (item && item->column() == AddressColumn) {
        const int r = item->row();
        ui->lineEdit_VarAddr->setText(item->text());
        const QTableWidgetItem *data = table()->item(r, DataColumn);
        ui->lineEdit_2->setText(data ? data->text() : QString());
        const int t = cellComboIndex(table(), r, TypeColumn);
        const int e = cellComboIndex(table(), r, EncodeColumn);
        if (t >= VarChar && t <= VarLongLong) {
            ui->comboBox_VarType->setCurrentIndex(0);
            ui->comboBox_CodeType->setCurrentIndex(t);
        } else if (t == VarString && e >= TextGb2312 && e <= TextUtf8) {
            ui->comboBox_VarType->setCurrentIndex(1);
            ui->comboBox_CodeType->setCurrentIndex(e);
        }
    }
    ui->lineEdit->clear();
}

void DialogReg::setupContextMenu()
{
    popMenu = new QMenu(this);
    gotoPageAction = new QAction(tr("goto page"), this);
    gotoPageAction->setData(QStringLiteral("goto page"));
    popMenu->addAction(gotoPageAction);
    connect(gotoPageAction, &QAction::triggered, this, &DialogReg::RightClick);
    connect(table(), &QTableWidget::customContextMenuRequested, this, &DialogReg::sltShowPopMenu);
}

void DialogReg::sltShowPopMenu(const QPoint &pos)
{
    QTableWidgetItem *item = table()->itemAt(pos);
    if (!item || item->column() != PageColumn || item->text() == QLatin1String("-")) return;
    // The page acted on is the one under the pointer.
    table()->setCurrentItem(item);
    gotoPageTaken = false;
    QAction *chosen = prompts().execMenu(*popMenu, QCursor::pos());
    if (chosen == gotoPageAction && !gotoPageTaken) RightClick();
}

// --- Refresh after a load -----------------------------------------------------------

void DialogReg::AddrInit()
{
    ui->lineEdit_VarAddr->clear();
    ui->lineEdit_2->clear();
    QTableWidget *t = table();
    // The image's rows go; the system rows are shown afresh.
    t->setRowCount(systemRows.size());
    for (int i = 0; i < systemRows.size(); ++i) addRow(systemRows[i], i, VarShort, TextGb2312);
    if (imageFailedCheck()) return;
    readPageVariable();
    readWidgetCsv(displayCsvPath);
    tableWidget_initialize();
}

void DialogReg::readWidgetCsv(const QString &displayPath)
{
    const std::optional<QByteArray> touch = fileBytes(touchCsvPath);
    if (!touch) return;
    const std::optional<QByteArray> display = fileBytes(displayPath);
    if (!display) return;
    const QVector<VariableRow> rows = widgetVariableRows(display, touch);
    QTableWidget *t = table();
    const int first = systemRows.size();
    t->setRowCount(first);
    t->setRowCount(first + rows.size());
    for (int i = 0; i < first; ++i) addRow(systemRows[i], i, VarShort, TextGb2312);
    for (int i = 0; i < rows.size(); ++i) addVariableRow(rows[i], first + i);
}

void DialogReg::tableWidget_initialize()
{
    if (imageFailedCheck()) return;
    readPageVariable();
    const auto state = std::make_unique<PublishedState>(publishedEngineState());
    QTableWidget *t = table();
    for (int i = 0; i < t->rowCount(); ++i) {
        const QTableWidgetItem *address = t->item(i, AddressColumn);
        const QString text = variableToText(state->variables, parseHexAddress(address ? address->text() : QString()),
                                            cellComboIndex(t, i, TypeColumn), cellComboIndex(t, i, EncodeColumn));
        setTextCell(t, i, DataColumn, text, QFont::StyleNormal, false, true);
    }
}

// --- Reading and writing ------------------------------------------------------------

namespace {

// The panel's choice as a data type and an encoding.
QPair<int, int> panelType(const QComboBox *kind, const QComboBox *format)
{
    if (kind->currentIndex() == 1) return {VarString, format->currentIndex()};
    return {format->currentIndex(), TextGb2312};
}

} // namespace

void DialogReg::showPreview(bool write, const QString &addressText, const QString &data)
{
    ui->lineEdit->setText(commandPreviewText(commandHeaderHex, noCrcFlag == 0, write, addressText, data));
}

void DialogReg::readPageVariable()
{
    ui->lineEdit_VarAddr->setText(QStringLiteral("0x7000"));
    ui->comboBox_VarType->setCurrentIndex(0);
    ui->comboBox_CodeType->setCurrentIndex(VarShort);
    ui->lineEdit_2->setText(readEngineVariable(parseHexAddress(QStringLiteral("0x7000")), VarShort, TextGb2312));
}

void DialogReg::on_pushButton_VarRead_clicked()
{
    if (imageFailedCheck()) return;
    const QString addressText = ui->lineEdit_VarAddr->text();
    const auto type = panelType(ui->comboBox_VarType, ui->comboBox_CodeType);
    const QString value = readEngineVariable(parseHexAddress(addressText), type.first, type.second);
    ui->lineEdit_2->setText(value);
    showPreview(false, addressText, readPreviewData(value, type.first, type.second));
}

void DialogReg::on_pushButton_VarWrite_clicked()
{
    if (imageFailedCheck()) return;
    const QString addressText = ui->lineEdit_VarAddr->text();
    const auto type = panelType(ui->comboBox_VarType, ui->comboBox_CodeType);
    const WriteData w = writeDataOf(ui->lineEdit_2->text(), type.first, type.second, false);
    if (!w.writes) return;
    writeEngineVariable(parseHexAddress(addressText), w.text, type.first, type.second);
    showPreview(true, addressText, w.previewData);
}

int DialogReg::senderRow(int column) const
{
    const QObject *button = sender();
    const QTableWidget *t = table();
    if (button)
        for (int r = 0; r < t->rowCount(); ++r)
            if (t->cellWidget(r, column) == button) return r;
    return t->currentRow();
}

void DialogReg::tableWidget_readVar()
{
    readRow(senderRow(ReadColumn));
}

void DialogReg::tableWidget_writeVar()
{
    writeRow(senderRow(WriteColumn));
}

void DialogReg::readRow(int row)
{
    if (imageFailedCheck()) return;
    QTableWidget *t = table();
    const QTableWidgetItem *address = row >= 0 ? t->item(row, AddressColumn) : nullptr;
    if (!address) return;
    const int type = cellComboIndex(t, row, TypeColumn);
    const int encoding = cellComboIndex(t, row, EncodeColumn);
    const QString value = readEngineVariable(parseHexAddress(address->text()), type, encoding);
    setTextCell(t, row, DataColumn, value, QFont::StyleNormal, false, true);
    showPreview(false, address->text(), readPreviewData(value, type, encoding));
}

void DialogReg::writeRow(int row)
{
    if (imageFailedCheck()) return;
    QTableWidget *t = table();
    const QTableWidgetItem *address = row >= 0 ? t->item(row, AddressColumn) : nullptr;
    const QTableWidgetItem *data = row >= 0 ? t->item(row, DataColumn) : nullptr;
    if (!address || !data) return;
    const int type = cellComboIndex(t, row, TypeColumn);
    const int encoding = cellComboIndex(t, row, EncodeColumn);
    const WriteData w = writeDataOf(data->text(), type, encoding, true);
    if (!w.writes) return;
    writeEngineVariable(parseHexAddress(address->text()), w.text, type, encoding);
    showPreview(true, address->text(), w.previewData);
}

void DialogReg::RightClick()
{
    gotoPageTaken = true;
    const QTableWidgetItem *item = table()->currentItem();
    if (!item) return;
    writeEngineVariable(0x7000, item->text(), VarShort, TextGb2312);
}
