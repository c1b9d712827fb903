/*
 * Turns an encoder's item text into a table of names and values, lets the user edit it, and sends
 * back text built from the cells. A request is split into key and item, a parser for the item's
 * mode reads the fields, and putRows writes them into listModel; New takes the same path from a
 * default item. Row numbers tie the parts together: the fill methods, ruleOf, the double-click
 * menus and OK count rows alike, so a moved row has to move in them together. Edits and menus take
 * the mode from the chooser, OK takes it from row 0.
 */
#include "params/dialoglist.h"

#include "catalog/propertylabels.h"
#include "flashbuild/flashrecord.h"
#include "foundation/common/hextext.h"
#include "foundation/formstyle.h"
#include "foundation/messagebox.h"
#include "foundation/uilanguage.h"
#include "params/choicemenu.h"
#include "params/paramstate.h"
#include "ui_dialoglist.h"
#include "widgets/touch-sliders/encoder.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardItemModel>
#include <algorithm>

namespace {

const char *const buttonFrameStyle =
    "QPushButton{background: #ffffff;border: 2px solid #d9dfe7;border-radius: 4px;color: #333333;}"
    "QPushButton:hover{background: #0090ff;border-radius: 4px;color: #fefefe;}"
    "QPushButton:disabled{background: #cccccc;color:#666666}QFrame{background: #ffffff;}";
// The selectors weigh the same, so the order decides: the QWidget background has to stay first, or
// it would paint over the white of the buttons and combo boxes.
const char *const sideColumnStyle =
    "QWidget{background:#F0F2F5;}"
    "QPushButton{background: #ffffff;border: 2px solid #d9dfe7;border-radius: 4px;color: #333333;}"
    "QPushButton:hover{background: #0090ff;border-radius: 4px;color: #fefefe;}"
    "QPushButton:disabled{background: #cccccc;color:#666666}"
    "QComboBox{background: #ffffff;border: 1px solid rgba(51,51,51,0.30);border-radius: 4px;}"
    "QComboBox::drop-down{border:none;}"
    "QComboBox::down-arrow{width: 21px;height: 11px;right:7px;image: url(:/img/Icon48_48/ComboBox-downArrow.png)}"
    "QComboBox QAbstractItemView {height: 150px;background-color: #ffffff;}";
const char *const scrollBarStyle =
    "QScrollBar:vertical{background:#FFFFFF;padding-top:5px;padding-bottom:5px;padding-left:3px;padding-right:3px;"
    "border-left:1px solid #d7d7d7;}"
    "QScrollBar::handle:vertical{background:#dbdbdb;border-radius:10px;min-height:80px;}"
    "QScrollBar::handle:vertical:hover{background:#d0d0d0;}"
    "QScrollBar::add-line:vertical{background:url(:/images/resource/images/checkout/down.png) center no-repeat;}"
    "QScrollBar::sub-line:vertical{background:url(:/images/resource/images/checkout/up.png) center no-repeat;}";

// The limits of the item fields the numbers go into.
constexpr int lowestMinimum = -32768;
// One below highestMaximum, so that minimum + 1 still is a valid lower bound when the maximum is
// clamped.
constexpr int highestMinimum = 32766;
constexpr int highestMaximum = 32767;
// The row labels give the unit as 50 ms: New's gap of 2 is 100 ms and its duration of 20 is one
// second.
constexpr int highestTime = 255;
constexpr int lowestStep = -32768, highestStep = 32767;
constexpr uint32_t highestWord = 0xFFFF;

// Mode 4: the rows of the double click's gap and the long press's duration,
// the first rows of the three blocks of address pairs, and each block's
// page and report rows.
constexpr int gapRow = 20, durationRow = 39;
// A block's end has to meet the next page row. With eight writes a block takes 2 * 8 = 16 rows, so
// the first covers rows 3 to 18 and the double click's page follows on 19; the second covers 22 to
// 37, with the long press's page on 38.
constexpr int pairBlocks[] = {3, 22, 41};
constexpr int pairRows = 2 * encoderWriteCount;
constexpr int mode4PageRows[] = {1, 19, 38};
constexpr int mode4ReportRows[] = {2, 21, 40};

// What a cell of a row must hold so that the item reads back as the table
// shows it, and builds so.
enum class CellRule {
    None,      // the read-only mode cell
    Hex,       // normalizeHexCell
    Limits,    // minValue and maxValue together
    Step,      // a signed 16-bit decimal
    Time,      // an unsigned 8-bit decimal
    Switch,    // "Enable" or "Disable"
    Loop,      // the same; empty as the table shows an empty loop (loopText)
    Gradation, // "+" or "-"
    Page,      // a page name as the menu gives it, or empty for none
};

bool holds(const int (&rows)[3], int row)
{
    return std::find(std::begin(rows), std::end(rows), row) != std::end(rows);
}

// Maps a table row to its rule by the row order the fill methods produce. A row outside the mode's
// layout gets None, which leaves the cell as it is.
CellRule ruleOf(int mode, int row)
{
    // Covers the mode cell in row 0 and also -1, the row of an invalid index when the view has no
    // current cell.
    if (row <= 0) return CellRule::None;
    switch (mode) {
    case 1:
        if (row == 1) return CellRule::Switch;
        return row == 2 ? CellRule::Page : CellRule::Hex;
    case 2:
    case 3:
        switch (row) {
        case 1: return CellRule::Switch;
        case 2: return CellRule::Hex;
        case 3:
        case 4: return CellRule::Limits;
        case 5: return CellRule::Step;
        // Mode 3 shares the layout of mode 2 up to the step in row 5 and has no rows 6 and 7.
        case 6: return mode == 2 ? CellRule::Gradation : CellRule::None;
        case 7: return mode == 2 ? CellRule::Loop : CellRule::None;
        default: return CellRule::None;
        }
    case 4:
        if (row == gapRow || row == durationRow) return CellRule::Time;
        if (holds(mode4PageRows, row)) return CellRule::Page;
        if (holds(mode4ReportRows, row)) return CellRule::Switch;
        // The first row of a block and the rows at even distances from it are addresses, the ones
        // between are values; both are 16-bit words, so one rule serves them.
        for (const int first : pairBlocks)
            if (row >= first && row < first + pairRows) return CellRule::Hex;
        return CellRule::None;
    default: return CellRule::None;
    }
}

// A word cell as the item's reader takes the field: up to its first "," or
// ";", blanks around it dropped.
QString fieldWord(const QString &text)
{
    // Cutting here keeps a typed separator from adding a field to the answer: "Enable,5" becomes
    // "Enable", and a text that starts with a comma becomes empty.
    const int end = text.indexOf(QRegularExpression(QStringLiteral("[,;]")));
    return (end < 0 ? text : text.left(end)).trimmed();
}

// "Enable" for that word in any case, else "Disable".
QString switchText(const QString &text)
{
    // Unknown words and an empty cell end as "Disable"; "ENABLE" is respelled as "Enable".
    return fieldWord(text).compare(QLatin1String("Enable"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Enable")
                                                                                      : QStringLiteral("Disable");
}

// The page the build takes from the text, named as the page menu names it.
QString pageText(const QString &text)
{
    // 0xFFFF is the number for no page and leaves the cell empty; page 3 is written as "Page0003".
    const uint16_t page = pageNumberOf(fieldWord(text));
    return page == 0xFFFF ? QString() : QStringLiteral("Page") + toZeroPaddedDecimal(page, 4);
}

QString label(int mode, const char *key)
{
    // The language is read at the time of the call, so rows already in the table keep the language
    // they were filled in.
    return controlModePropertyLabels(mode).label(QString::fromLatin1(key), languageIndex);
}

// The loop cell of a loop field: an empty one shows the label of "Disable"
// ("Disable" in English, empty in Chinese). The cell's rule gives an emptied
// cell the same text, so that the answer opens as it was sent.
QString loopText(const QString &loop)
{
    return loop.isEmpty() ? label(2, "Disable") : loop;
}

// A cell's decimal value; 0 when it is no number.
long long decimalOf(const QString &text)
{
    // Read as 64 bits so that a number too large for the field reaches the caller's clamp whole:
    // 70000 in a step cell becomes 32767 instead of wrapping. A text such as "12.5" is not an
    // integer and counts as 0.
    bool ok = false;
    const long long value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

QString hex4(uint16_t value)
{
    return hexValueText(value, 4);
}

using Rows = QList<QPair<QString, QString>>;

// Adds two rows per write, the address and then its value, which is the order the pairs have in
// the item text and the reason pairRows is twice encoderWriteCount. The index is appended to the
// address label alone.
void appendWrites(Rows &rows, int mode, const char *addressKey, const char *valueKey,
                  const EncoderWrite (&writes)[encoderWriteCount])
{
    for (int i = 0; i < encoderWriteCount; ++i) {
        rows.append({label(mode, addressKey) + QString::number(i), hex4(writes[i].address)});
        rows.append({label(mode, valueKey), hex4(writes[i].value)});
    }
}

// Builds the unset pairs of a new item, with a separator after the last pair too: two pairs give
// "0xFFFF,0xFFFF,0xFFFF,0xFFFF," or, with last set, the same text ending in ";". Text appended
// after a block therefore starts directly with the next field.
QString pairsText(int count, bool last)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("0xFFFF,0xFFFF") + (last && i == count - 1 ? QStringLiteral(";") : QStringLiteral(","));
    return text;
}

} // namespace

DialogList::DialogList(QWidget *parent) : AnsweringDialog(parent), ui(new Ui::DialogList)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint);
    // Closing this dialog must not count as closing the application's last window.
    setAttribute(Qt::WA_QuitOnClose, false);

    listModel = new QStandardItemModel(0, 2, this);
    ui->tableView->setModel(listModel);
    ui->tableView->verticalHeader()->hide();
    listModel->setHorizontalHeaderLabels({QString(), QString()});
    ui->tableView->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section{background:#F0F2F5;}"));
    ui->tableView->setColumnWidth(0, nameColumnWidth);
    ui->tableView->setColumnWidth(1, dataColumnWidth);
    // An empty placeholder row until a request or New fills the table. With fewer than two rows
    // the table counts as cleared, so no cell rule runs on it.
    auto *first = new QStandardItem(QString());
    first->setTextAlignment(Qt::AlignCenter);
    listModel->setItem(0, 0, first);
    listModel->setItem(0, 1, new QStandardItem(QString()));

    ui->comboBox->clear();
    ui->comboBox->addItems(
        {QStringLiteral("Mode1"), QStringLiteral("Mode2"), QStringLiteral("Mode3"), QStringLiteral("Mode4")});
    ui->comboBox->setCurrentIndex(0);

    ui->frame->setStyleSheet(QString::fromLatin1(buttonFrameStyle));
    ui->widget->setStyleSheet(QStringLiteral("QWidget{background:#F0F2F5;}QTableView{background-color: #ffffff}"));
    setFormStyleSheet(ui->widget_2, QString::fromLatin1(sideColumnStyle));
    ui->tableView->verticalScrollBar()->setStyleSheet(QString::fromLatin1(scrollBarStyle));
    // The delegate commits the editor's text before it asks for the editor to close, so the slot
    // finds the typed text already in the model.
    connect(ui->tableView->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            &DialogList::Para_TabelView_Edit_End);
}

DialogList::~DialogList()
{
    // The table view is a child widget and is destroyed by the base class after this body. Without
    // the disconnect, an editor closing at that point could call the slot when ui is already
    // deleted.
    disconnect(ui->tableView->itemDelegate(), nullptr, this, nullptr);
    delete ui;
}

void DialogList::setChineseTexts()
{
    ui->pushButton_OK->setText(QStringLiteral("确定"));
    ui->pushButton_Cel->setText(QStringLiteral("取消"));
    ui->pushButton_New->setText(QStringLiteral("新建"));
    ui->pushButton_Clear->setText(QStringLiteral("清除"));
}

void DialogList::setEnglishTexts()
{
    ui->pushButton_OK->setText(QStringLiteral("OK"));
    ui->pushButton_Cel->setText(QStringLiteral("Cancel"));
    ui->pushButton_New->setText(QStringLiteral("New"));
    ui->pushButton_Clear->setText(QStringLiteral("Clean"));
}

// --- Menus --------------------------------------------------------------------

QString DialogList::chooseEnableDisable()
{
    return runChoiceMenu(QStringList{QStringLiteral("Enable"), QStringLiteral("Disable")});
}

QString DialogList::chooseGradation()
{
    return runChoiceMenu(QStringList{QStringLiteral("+"), QStringLiteral("-")});
}

QString DialogList::choosePageName()
{
    // The empty text means that nothing was chosen, and the double-click handler then leaves the
    // cell alone. Page numbers start at 0, so three pages are offered as Page0000 to Page0002.
    if (dialogListPageCount < 1) return QString();
    QStringList pages;
    for (int i = 0; i < dialogListPageCount; ++i) pages << QStringLiteral("Page") + toZeroPaddedDecimal(i, 4);
    return runChoiceMenu(pages, ChoiceMenuLook{0, true});
}

// Gives an address or value cell its fixed form. An empty cell becomes 0xFFFF, the same word New
// uses for an unset pair, while a text without the 0x prefix, or one toInt cannot read, becomes
// 0x0000. "0x12345" is a number but too large, and is held at 0xFFFF.
QString DialogList::normalizeHexCell(const QString &text)
{
    if (text.isEmpty()) return QStringLiteral("0xFFFF");
    if (!text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) return QStringLiteral("0x0000");
    bool ok = false;
    const int value = text.toInt(&ok, 16);
    // The item's words hold 16 bits: a longer value would be built cut.
    return hexValueText(ok ? std::min(uint32_t(value), highestWord) : 0u, 4);
}

// --- Tables -------------------------------------------------------------------

void DialogList::putRows(int mode, const Rows &rows)
{
    // clear() drops the header texts and the columns along with the rows, so both have to be set
    // again before rows are added. The model owns the items and deletes the old ones here.
    listModel->clear();
    listModel->setColumnCount(2);
    listModel->setHorizontalHeaderLabels({label(mode, "Parameter"), label(mode, "Data")});
    for (const auto &row : rows) listModel->appendRow({new QStandardItem(row.first), new QStandardItem(row.second)});
    // The mode comes from the chooser and New; typing it would make OK
    // send another mode's layout.
    if (QStandardItem *modeCell = listModel->item(0, 1)) modeCell->setFlags(modeCell->flags() & ~Qt::ItemIsEditable);
    // The columns were removed and made anew, so their widths have to be set again.
    attachModel();
}

void DialogList::attachModel()
{
    ui->tableView->setModel(listModel);
    ui->tableView->viewport()->update();
    ui->tableView->setColumnWidth(0, nameColumnWidth);
    ui->tableView->setColumnWidth(1, dataColumnWidth);
}

// The report switch is shown in row 1 although it stands last in the item text; OK moves it back
// to the end. The address pairs start at row 3.
void DialogList::fillMode1Table(const QString &item)
{
    const EncoderMode1Record r = encoder_ParseMode1Item(item);
    Rows rows{{label(1, "controlMode"), QString::number(r.controlMode)},
              {label(1, "reportToHost"), r.reportToHost},
              {label(1, "pageGoto"), r.pageGoto}};
    appendWrites(rows, 1, "writeAddr-", "writeAddr_value", r.writes);
    putRows(1, rows);
}

namespace {
// Rows 0 to 5 of modes 2 and 3.
template <class R>
Rows limitRows(int mode, const R &r)
{
    // Minimum and maximum have to land on rows 3 and 4 and the step on row 5, because
    // applyCellRule reads the limits by these fixed numbers.
    return Rows{{label(mode, "controlMode"), QString::number(r.controlMode)},
                {label(mode, "reportToHost"), r.reportToHost},
                {label(mode, "writeAddr"), hex4(r.writeAddr)},
                {label(mode, "minValue"), toDecimalText(r.minValue)},
                {label(mode, "maxValue"), toDecimalText(r.maxValue)},
                {label(mode, "adjStep"), toDecimalText(r.adjStep)}};
}
} // namespace

// Adds the gradation as row 6 and the loop as row 7, the two rows mode 3 lacks.
void DialogList::fillMode2Table(const QString &item)
{
    const EncoderMode2Record r = encoder_ParseMode2Item(item);
    Rows rows = limitRows(2, r);
    rows.append({label(2, "gradation"), r.gradation});
    rows.append({label(2, "loop"), loopText(r.loop)});
    putRows(2, rows);
}

void DialogList::fillMode3Table(const QString &item)
{
    putRows(3, limitRows(3, encoder_ParseMode3Item(item)));
}

// The three gestures follow one another as page, time, report and pairs, with no time for the
// single click. Here the reports stay in place instead of going last, so OK can join the cells in
// row order. An extra row would shift gapRow, durationRow and the block tables.
void DialogList::fillMode4Table(const QString &item)
{
    const EncoderMode4Record r = encoder_ParseMode4Item(item);
    Rows rows{{label(4, "controlMode"), QString::number(r.controlMode)},
              {label(4, "singleClickPageGoto"), r.singleClick.pageGoto},
              {label(4, "singleClickReport"), r.singleClick.report}};
    appendWrites(rows, 4, "singleClick_Addr", "singleClick_Addr_value", r.singleClick.writes);
    rows.append({label(4, "doubleClickPageGoto"), r.doubleClick.pageGoto});
    rows.append({label(4, "doubleClickTimeGap(50ms)"), QString::number(r.doubleClick.time)});
    rows.append({label(4, "doubleClickReport"), r.doubleClick.report});
    appendWrites(rows, 4, "doubleClick_Addr", "doubleClick_Addr_value", r.doubleClick.writes);
    rows.append({label(4, "longPressPageGoto"), r.longPress.pageGoto});
    rows.append({label(4, "longPressDuration(50ms)"), QString::number(r.longPress.time)});
    rows.append({label(4, "longPressReport"), r.longPress.report});
    appendWrites(rows, 4, "longPress_Addr", "longPress_Addr_value", r.longPress.writes);
    putRows(4, rows);
}

void DialogList::showNoModeMessage()
{
    showBlueMessage(tr("Please select the control mode before setting para"), tr("Message"));
    // Leaves no rows, so OK pressed now answers with the key and "NULL".
    listModel->clear();
}

// --- Request ------------------------------------------------------------------

void DialogList::List_Update_from_MainWindow(QString msgStr)
{
    // Requests for other widgets are dropped before expectAnswer, so they leave the state of this
    // dialog as it was.
    if (!msgStr.startsWith(QLatin1String("encoder"))) return;
    expectAnswer();
    // Splits at the first colon: "encoder1:3,0x1000,0,100,1,Disable" gives the key "encoder1",
    // which OK puts in front of its answer, and the item "3,0x1000,0,100,1,Disable". Without a
    // colon the whole text is the key and the item is empty.
    const int colon = msgStr.indexOf(QLatin1Char(':'));
    itemKey = colon < 0 ? msgStr : msgStr.left(colon);
    const QString item = colon < 0 ? QString() : msgStr.mid(colon + 1);
    const int mode = encoder_ItemMode(item);
    if (mode == 0) {
        showNoModeMessage();
        return;
    }
    // The chooser has to follow the item, since edits and double clicks take their mode from it:
    // index 0 is mode 1.
    ui->comboBox->setCurrentIndex(mode - 1);
    switch (mode) {
    case 1: fillMode1Table(item); break;
    case 2: fillMode2Table(item); break;
    case 3: fillMode3Table(item); break;
    case 4: fillMode4Table(item); break;
    }
}

QString DialogList::cell(int row) const
{
    // A row or cell that does not exist reads as empty text, which lets OK ask for row 0 of an
    // empty table.
    const QStandardItem *item = listModel->item(row, 1);
    return item ? item->text() : QString();
}

void DialogList::setCell(int row, const QString &text)
{
    // setItem would enlarge the model for a row past its end, and -1 arrives here when no cell is
    // current.
    if (row < 0 || row >= listModel->rowCount()) return;
    // The new item replaces the old one along with its flags and is editable. Row 0 must therefore
    // not be written this way: it has the rule None and no menu, which keeps the mode cell
    // read-only.
    listModel->setItem(row, 1, new QStandardItem(text));
}

void DialogList::applyCellRule(int mode, int row)
{
    if (listModel->rowCount() < 2) return; // a cleared table
    switch (ruleOf(mode, row)) {
    case CellRule::None: break;
    case CellRule::Hex: setCell(row, normalizeHexCell(cell(row))); break;
    // Handles both limits whichever of the two was edited, and keeps the maximum above the
    // minimum. A minimum of 200 with a maximum of 100 becomes 200 and 201; a minimum of 40000
    // becomes 32766, which leaves 32767 for the maximum.
    case CellRule::Limits: {
        const long long minimum = std::clamp<long long>(decimalOf(cell(3)), lowestMinimum, highestMinimum);
        const long long maximum = std::clamp<long long>(decimalOf(cell(4)), minimum + 1, highestMaximum);
        setCell(3, QString::number(minimum));
        setCell(4, QString::number(maximum));
        break;
    }
    case CellRule::Step:
        setCell(row, QString::number(std::clamp<long long>(decimalOf(cell(row)), lowestStep, highestStep)));
        break;
    case CellRule::Time:
        setCell(row, QString::number(std::clamp<long long>(decimalOf(cell(row)), 0, highestTime)));
        break;
    case CellRule::Switch: setCell(row, switchText(cell(row))); break;
    case CellRule::Loop: {
        const QString word = fieldWord(cell(row));
        setCell(row, word.isEmpty() ? loopText(word) : switchText(word));
        break;
    }
    case CellRule::Gradation:
        // An empty cell or another word counts as "-".
        setCell(row, fieldWord(cell(row)) == QLatin1String("+") ? QStringLiteral("+") : QStringLiteral("-"));
        break;
    case CellRule::Page: setCell(row, pageText(cell(row))); break;
    }
}

// Runs the rule of the current row in the chooser's mode. OK goes through the cells again, by the
// mode in row 0.
void DialogList::Para_TabelView_Edit_End()
{
    applyCellRule(ui->comboBox->currentIndex() + 1, ui->tableView->currentIndex().row());
}

// Offers a menu for the cells that take a fixed choice. The column is not looked at, so a double
// click on a name opens the same menu as one on its value.
void DialogList::on_tableView_doubleClicked(const QModelIndex &)
{
    const int r = ui->tableView->currentIndex().row();
    QString chosen;
    switch (ui->comboBox->currentIndex()) {
    case 0:
        if (r == 1) chosen = chooseEnableDisable();
        else if (r == 2) chosen = choosePageName();
        break;
    case 1:
        if (r == 1 || r == 7) chosen = chooseEnableDisable();
        else if (r == 6) chosen = chooseGradation();
        break;
    case 2:
        if (r == 1) chosen = chooseEnableDisable();
        break;
    case 3:
        // These rows repeat mode4PageRows and mode4ReportRows and have to change with them.
        if (r == 1 || r == 19 || r == 38) chosen = choosePageName();
        else if (r == 2 || r == 21 || r == 40) chosen = chooseEnableDisable();
        break;
    }
    // No menu for the row, or no choice made, leaves the cell as it is.
    if (!chosen.isEmpty()) setCell(r, chosen);
}

// --- Buttons ------------------------------------------------------------------

void DialogList::on_pushButton_New_clicked()
{
    // The defaults are written as item text and go through the parsers, so a new table gets the
    // same rows as a requested one.
    switch (ui->comboBox->currentIndex()) {
    case 0: fillMode1Table(QStringLiteral("1,,") + pairsText(encoderWriteCount, true)); break;
    // Field order of the text: mode, address, minimum, maximum, step, gradation, loop and, last,
    // the report.
    case 1: fillMode2Table(QStringLiteral("2,0xFFFF,0,100,1,+,Enable,Disable;")); break;
    case 2: fillMode3Table(QStringLiteral("3,0xFFFF,0,100,1,Disable;")); break;
    case 3:
        // The pairs already end in a comma, so the comma that opens ",2,Disable," closes an empty
        // page field before the gap of 2; the same holds for the duration of 20.
        fillMode4Table(QStringLiteral("4,,Disable,") + pairsText(encoderWriteCount, false)
                       + QStringLiteral(",2,Disable,") + pairsText(encoderWriteCount, false)
                       + QStringLiteral(",20,Disable,") + pairsText(encoderWriteCount, true));
        break;
    }
}

void DialogList::on_pushButton_Clear_clicked()
{
    listModel->clear();
    listModel->setColumnCount(2);
    listModel->setHorizontalHeaderLabels({QStringLiteral("Parameter"), QStringLiteral("Data")});
    // The single row keeps the count below two, which OK takes as a cleared table and answers with
    // "NULL". The text also is no number, so it reads as mode 0.
    auto *mode = new QStandardItem(QStringLiteral("NULL"));
    mode->setFlags(mode->flags() & ~Qt::ItemIsEditable);
    listModel->appendRow({new QStandardItem(QStringLiteral("controlMode")), mode});
    attachModel();
}

void DialogList::on_pushButton_OK_clicked()
{
    // An open cell editor commits and runs its rule before anything is read.
    ui->pushButton_OK->setFocus(Qt::OtherFocusReason);
    if (QWidget *editor = ui->tableView->indexWidget(ui->tableView->currentIndex())) {
        QAbstractItemDelegate *delegate = ui->tableView->itemDelegate();
        // The commit has to come first: closeEditor runs the cell's rule on what the model holds
        // at that moment.
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    const int n = listModel->rowCount();
    // Every cell by its field's rule in the table's own layout, whatever the
    // chooser says: the answer reads back as it is sent.
    const int mode = int(decimalOf(cell(0)));
    // The rule on row 3 already settles both limits, so row 4 is passed over in modes 2 and 3. In
    // modes 1 and 4 row 4 is a hex cell and still needs its own pass.
    for (int row = 1; row < n; ++row)
        if (row != 4 || ruleOf(mode, row) != CellRule::Limits) applyCellRule(mode, row);
    QString text = itemKey + QLatin1Char(':');
    if (n < 2) {
        text += QStringLiteral("NULL");
    } else if (mode == 4) {
        // Mode 4 has a report for each gesture in its own place, so the rows are joined as they
        // stand.
        QStringList cells;
        for (int row = 0; row < n; ++row) cells << cell(row);
        text += cells.join(QLatin1Char(','));
    } else {
        // The report switch, row 1, goes last.
        text += cell(0) + QLatin1Char(',');
        for (int row = 2; row < n; ++row) text += cell(row) + QLatin1Char(',');
        text += cell(1);
    }
    answerOnce(text);
    close();
}

void DialogList::on_pushButton_Cel_clicked()
{
    // Builds no answer from the cells; edits stay in the table until the next fill or clear.
    reject();
}

// The answer is emitted before the request to close the mask, so directly connected receivers have
// the text by the time the mask goes.
void DialogList::sendAnswer(const QString &text)
{
    emit List_Update_to_MainWindow(text);
    emit Background_mask_Close_Signal_list();
}
