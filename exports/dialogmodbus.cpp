/*
 * Shows Modbus polling commands as editable table rows and carries them between command.list files
 * and the screen. Reading runs from readCommandListFile through showCommands and fillRow into the
 * cells; writing runs back through commandListLineOf, which the rows and the commands kept aside
 * share. Three flags steer the saves: modified leads to the question at closing, commandListLoaded
 * lets saveProjectCommandList write, and listUnread stops edits from setting commandListLoaded.
 * Filling the table from a list blocks its signals, because a changed cell otherwise reaches
 * markChanged and counts as an edit.
 */
#include "exports/dialogmodbusform.h"

#include "exports/commandlist.h"
#include "exports/exportstate.h"
#include "foundation/log.h"
#include "foundation/messagebox.h"
#include "foundation/prompts.h"
#include "project/projectstate.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextStream>
#include <QWheelEvent>

namespace {

// The dot in .QCheckBox limits the margin rule to QCheckBox itself; the indicator rules match
// subclasses too.
const char *const selectBoxStyle =
    "QCheckBox::indicator {width :  18px ;height :  18px ;}"
    "QCheckBox::indicator:unchecked {image:url(:/img/Icon48_48/Checkbox_point_uncheck.png);}"
    "QCheckBox::indicator:unchecked:hover {image:url(:/img/Icon48_48/Checkbox_point_uncheck.png);}"
    "QCheckBox::indicator:checked{image:url(:/img/Icon48_48/Checkbox_point_check.png);}"
    "QCheckBox::indicator:checked:hover{image:url(:/img/Icon48_48/Checkbox_point_check.png);}"
    ".QCheckBox{margin-left:7px;}";

const char *const scrollBarStyle =
    "QScrollBar:vertical{background:transparent;width:18px;margin-left:8px;}"
    "QScrollBar::handle:vertical{ background: #c0c0c0;width:10px;border-radius: 5px; min-height:91px; "
    "border-style:flat;}"
    "QScrollBar::handle:vertical::hover{ background: #c0c0c0;border-radius: 5px;width:10px; }"
    "QScrollBar::handle:vertical::pressed{ background: #c0c0c0;border-radius:5px;width:10px; }"
    "QScrollBar::sub-page:vertical {background: transparent; border-style:flat;}"
    "QScrollBar::add-page:vertical {background: transparent;border-style:flat;}"
    "QScrollBar::add-line:vertical{background: transparent;}"
    "QScrollBar::sub-line:vertical {background: transparent;}";

const char *const verticalHeaderStyle =
    "QHeaderView::section{border-top:0.5px solid #E5E5E5;border-left:0.5px solid #E5E5E5;border-right:0.5px solid "
    "#E5E5E5;border-bottom: 0.5px solid #E5E5E5;background-color:white;padding:4px;}"
    "QTableCornerButton::section{border-top:0px solid #E5E5E5;border-left:0px solid #E5E5E5;border-right:0.5px "
    "solid #E5E5E5;border-bottom: 0.5px solid #E5E5E5;background-color:white;}";

const char *const horizontalHeaderStyle =
    "QHeaderView::section{border-top:0.5px solid #E5E5E5;border-left:0.0px solid #E5E5E5;border-right:0.5px solid "
    "#E5E5E5;border-bottom: 0.5px solid #E5E5E5;background-color:white;padding:4px;font-size:10pt;}";

const char *const tableStyle =
    "QTableWidget{background: #ffffff;border-radius: 4px;border-left:0.5px solid #E5E5E5;}"
    "QTableWidget::Item{border:0px solid rgb(255,255,255);height:36px;background: #ffffff;border-bottom:1px solid "
    "#f3f3f3;}"
    "QTableWidget::Item::selected{color:#333333}";

// One width per column, in the order of the Column enum. The two zeros stand at ColumnItem and
// ColumnReserve and are what hides them; the last width gives way to the stretching of
// Description.
const int columnWidths[DialogModbus::columnCount] = {0, 80, 60, 60, 70, 70, 60, 70, 70, 60, 95, 0, 125};

// The table column of each command.list field, in file order.
const int fieldColumns[modbusFieldCount] = {
    DialogModbus::ColumnItem,      DialogModbus::ColumnAddress,  DialogModbus::ColumnFunction,
    DialogModbus::ColumnRegister,  DialogModbus::ColumnQuantity, DialogModbus::ColumnWriteAddr,
    DialogModbus::ColumnResponse,  DialogModbus::ColumnRepeat,   DialogModbus::ColumnOperation,
    DialogModbus::ColumnParameter, DialogModbus::ColumnReserve};

QString cellText(const QTableWidget *table, int row, int column)
{
    // A cell that never got an item reads as empty text, so callers need no null check of their
    // own.
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

// A command as the table writes it into command.list: its fields (an empty
// item 0xA5, an empty reserve 0x00), ";", "0" when selected or "1", ";",
// the description. Empty when another field is empty: the table drops such
// a command at every save.
template <class FieldText>
QString commandListLineOf(FieldText fieldText, bool selected, const QString &description)
{
    QStringList fields;
    for (int field = 0; field < modbusFieldCount; ++field) {
        // fieldText is any callable from a file position to a text, so a table row and a parsed
        // line go through the same rules and come out in the same form.
        QString text = fieldText(field);
        // The two defaults belong to the hidden columns, which a user cannot fill. With both empty
        // and the other nine filled, a line starts with 0xA5 and its last field is 0x00; an empty
        // Address gives no line at all.
        if (field == ModbusItem && text.isEmpty()) text = QStringLiteral("0xA5");
        if (field == ModbusReserve && text.isEmpty()) text = QStringLiteral("0x00");
        if (text.isEmpty()) return QString();
        fields << text;
    }
    return fields.join(QLatin1Char(',')) + QLatin1Char(';') + QLatin1Char(selected ? '0' : '1') + QLatin1Char(';')
           + description;
}

bool isTextColumn(int column)
{
    // The Select cell holds a check box widget and no item, so loops over texts must pass over it.
    return column != DialogModbus::ColumnSelect;
}

// The rows a message names one by one; the rest are counted.
constexpr int namedLeftOutRows = 10;

} // namespace

DialogModbus::DialogModbus(QWidget *parent) : QDialog(parent), ui(new Ui_DialogModbus)
{
    // A resource linked in from a static library may not register itself, so it is registered by
    // name here, before setupUi can ask for its images.
    Q_INIT_RESOURCE(dialogmodbus);
    modified = false;
    ui->setupUi(this);
    // Closing this window as the last visible one must not end the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    // The frames' style sheets before the table's rows: set afterwards they
    // would restyle every cell once more.
    ui->frame->setStyleSheet("background: #ffffff;border-radius: 4px;border:0.5px solid #E5E5E5;");
    ui->frame_4->setStyleSheet("background: #ffffff;border-radius: 4px;");
    ui->frame_2->setStyleSheet("background: #f1f1f1;border-radius: 4px;");
    ui->frame_3->setStyleSheet("background: #f1f1f1;border-radius: 4px;");

    setupTable();
    buildRowMenu();
    buildOperationMenu();
    buildFunctionMenu();

    ui->tableWidget->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->tableWidget, &QWidget::customContextMenuRequested, this, &DialogModbus::tableContexMenuRequested);

    // Typed text and menu choices both arrive through this signal. The check boxes are widgets
    // rather than items, so makeSelectCell connects each of them separately.
    connect(ui->tableWidget, &QTableWidget::itemChanged, this, &DialogModbus::onTableItemChanged);

    ui->tableWidget->setInputMethodHints(Qt::ImhHiddenText);
    ui->tableWidget->horizontalHeader()->setHighlightSections(false);
    ui->tableWidget->horizontalHeader()->setSortIndicatorShown(false);

    // This flag lives outside the dialog: 1 means the table still has to be written to the
    // project's file, 0 that the automatic save has nothing to do.
    commandListLoaded = 0;
}

DialogModbus::~DialogModbus()
{
    // Only the Ui object itself needs deleting; the menus are children of the dialog and go with
    // it.
    delete ui;
}

// --- Table ------------------------------------------------------------------

void DialogModbus::styleTable(int columns, int rows)
{
    QTableWidget *table = ui->tableWidget;
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(36);
    // A style sheet set again restyles every cell: only a changed one is set.
    const auto style = [](QWidget *widget, const QString &sheet) {
        if (widget->styleSheet() != sheet) widget->setStyleSheet(sheet);
    };
    style(table->verticalScrollBar(), scrollBarStyle);
    style(table->verticalHeader(), verticalHeaderStyle);
    style(table->horizontalHeader(), horizontalHeaderStyle);
    style(table, tableStyle);
    table->setColumnCount(columns);
    table->setRowCount(rows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
}

void DialogModbus::setupTable()
{
    QTableWidget *table = ui->tableWidget;
    // Without the blocker each new empty cell would count as an edit, and a freshly emptied table
    // would ask to be saved.
    const QSignalBlocker blocker(table);
    table->clearContents();
    // Commands kept from the previous list must go with its rows, or writeCommandLines would
    // append them to the next list.
    keptCommandLines.clear();
    styleTable(columnCount, initialRows);
    setColumnHeadings();
    QHeaderView *header = table->horizontalHeader();
    for (int column = 0; column < columnCount; ++column) {
        table->setColumnWidth(column, columnWidths[column]);
        // Description takes the width the fixed columns leave over.
        header->setSectionResizeMode(column, column == ColumnDescription ? QHeaderView::Stretch : QHeaderView::Fixed);
    }
    for (int row = 0; row < initialRows; ++row) fillEmptyRow(row);
}

void DialogModbus::setColumnHeadings()
{
    // Labels are assigned by position, so they must follow the Column enum: WriteAddr stands
    // before Quantity here, the reverse of the file. leftOutRows takes its cell names from these
    // headings, so its messages follow the language as well.
    ui->tableWidget->setHorizontalHeaderLabels({tr("Item"), tr("Select"), tr("Address"), tr("Function"), tr("Register"),
                                                tr("WriteAddr"), tr("Quantity"), tr("Operation"), tr("Parameter"),
                                                tr("Repeat"), tr("Response(ms)"), tr("Reserve"), tr("Description")});
}

// The table is made once, before the editor installs its language: it
// follows each switch, as the editor's other windows do.
void DialogModbus::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The headings are set in code and not by the form, so they need their own call after the
        // form's texts.
        ui->retranslateUi(this);
        setColumnHeadings();
    }
    QDialog::changeEvent(event);
}

void DialogModbus::fillEmptyRow(int row)
{
    // The tick box comes from makeSelectCell, and the loop below then gives the other twelve
    // columns an empty item each, which the context menu needs to find under the mouse.
    makeSelectCell(ui->tableWidget, row, ColumnSelect, false);
    for (int column = 0; column < columnCount; ++column)
        if (isTextColumn(column))
            makeTableItem(ui->tableWidget, row, column, QString(), QFont::StyleNormal, false,
                          column != ColumnOperation);
}

void DialogModbus::makeTableItem(QTableWidget *table, int row, int column, const QString &text, QFont::Style style,
                                 bool bold, bool editable)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QFont font = QApplication::font();
    font.setStyle(style);
    font.setWeight(bold ? 75 : 50);
    item->setFont(font);
    // Enabled alone means neither selectable nor editable by hand, while setText from the code
    // still works. The Operation column relies on this: its value changes through its menu only.
    if (!editable) item->setFlags(Qt::ItemIsEnabled);
    table->setItem(row, column, item);
}

void DialogModbus::makeSelectCell(QTableWidget *table, int row, int column, bool checked)
{
    // A row that has its box keeps it: only the state is set, as quietly as
    // a new box takes it (a new cell for every row made loading slow).
    if (QWidget *existing = table->cellWidget(row, column))
        if (auto *box = existing->findChild<QCheckBox *>()) {
            // The box is already connected to onCheckBoxItemChanged, so without the blocker
            // loading a list would count as an edit.
            const QSignalBlocker quiet(box);
            box->setChecked(checked);
            return;
        }
    auto *cell = new QWidget;
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *box = new QCheckBox;
    box->setStyleSheet(selectBoxStyle);
    box->setChecked(checked);
    layout->addWidget(box);
    layout->setAlignment(box, Qt::AlignCenter);
    // Connected after the state is set, so the starting state of a new box is not taken for a
    // click.
    connect(box, &QCheckBox::stateChanged, this, &DialogModbus::onCheckBoxItemChanged);
    table->setCellWidget(row, column, cell);
}

bool DialogModbus::isRowSelected(QTableWidget *table, int row, int column) const
{
    const QWidget *cell = table->cellWidget(row, column);
    // A row without a box, such as one just inserted and not yet filled, counts as not selected.
    const QCheckBox *box = cell ? cell->findChild<QCheckBox *>() : nullptr;
    return box && box->isChecked();
}

bool DialogModbus::insertEmptyRow(int row)
{
    QTableWidget *table = ui->tableWidget;
    // A row equal to the row count is allowed and appends: a table of 20 rows takes 0 to 20. At
    // 512 rows nothing is inserted.
    if (row < 0 || row > table->rowCount() || table->rowCount() >= maxInsertedRows) return false;
    const QSignalBlocker blocker(table);
    // The table is not marked as changed: an empty row has no Address, so it yields no line and
    // the saved text stays the same.
    table->insertRow(row);
    fillEmptyRow(row);
    return true;
}

void DialogModbus::copyRow(int from, int to)
{
    QTableWidget *table = ui->tableWidget;
    for (int column = 0; column < columnCount; ++column)
        if (isTextColumn(column))
            makeTableItem(table, to, column, cellText(table, from, column), QFont::StyleNormal, false,
                          column != ColumnOperation);
    makeSelectCell(table, to, ColumnSelect, isRowSelected(table, from, ColumnSelect));
}

void DialogModbus::cloneRow(int row)
{
    // In a full table nothing is cloned and the table is not marked as changed.
    if (!insertEmptyRow(row + 1)) return;
    // The copied cells arrive as changes of the table.
    copyRow(row, row + 1);
    markChanged();
}

void DialogModbus::moveRowUp(int row)
{
    if (row == 0) {
        showMessage(QStringLiteral("Has reached the top!"));
        return;
    }
    QTableWidget *table = ui->tableWidget;
    {
        // The row is copied and its original removed. Moving row 3 inserts at 2, which pushes the
        // original to 4; 4 is copied to 2 and removed, and the old row 2 ends at 3. The insert
        // goes past insertEmptyRow and its limit, so a full table can move rows too, holding 513
        // for a moment.
        const QSignalBlocker blocker(table);
        table->insertRow(row - 1);
        copyRow(row + 1, row - 1);
        table->removeRow(row + 1);
    }
    // The signals were blocked during the move, so the change has to be reported by hand.
    markChanged();
}

void DialogModbus::moveRowDown(int row)
{
    QTableWidget *table = ui->tableWidget;
    if (row == table->rowCount() - 1) {
        showMessage(QStringLiteral("Has reached the bottom!"));
        return;
    }
    {
        // Here the original stays in place until the end: moving row 3 inserts at 5, copies 3 to 5
        // and removes 3, so the copy ends at 4 and the old row 4 at 3.
        const QSignalBlocker blocker(table);
        table->insertRow(row + 2);
        copyRow(row, row + 2);
        table->removeRow(row);
    }
    markChanged();
}

void DialogModbus::showMessage(const QString &text)
{
    MessageBoxRequest request;
    request.title = tr("Message");
    request.text = text;
    // Plain text keeps Qt from reading a message as rich text when it happens to contain tags.
    request.textFormat = Qt::PlainText;
    request.icon = QMessageBox::Information;
    request.buttons = {{QMessageBox::Ok, QString()}};
    request.escapeButton = QMessageBox::Ok;
    request.parent = this;
    prompts().messageBox(request);
}

void DialogModbus::markChanged()
{
    modified = true;
    // While listUnread is set, an edit leads to the question at closing but does not let
    // saveProjectCommandList write over a file whose commands the table never showed.
    if (!listUnread) commandListLoaded = 1;
}

void DialogModbus::onTableItemChanged(QTableWidgetItem *)
{
    markChanged();
}

void DialogModbus::onCheckBoxItemChanged(int)
{
    markChanged();
}

// --- Menus ------------------------------------------------------------------

void DialogModbus::buildRowMenu()
{
    rowMenu = new QMenu(this);
    // The actions are kept in members because SlotMenuClicked tells them apart by pointer.
    actionInsert = addMenuItem(*rowMenu, QStringLiteral("insert"), QStringLiteral("insert"));
    actionClone = addMenuItem(*rowMenu, QStringLiteral("clone"), QStringLiteral("clone"));
    actionUp = addMenuItem(*rowMenu, QStringLiteral("up"), QStringLiteral("up"));
    actionDown = addMenuItem(*rowMenu, QStringLiteral("down"), QStringLiteral("down"));
    actionDelete = addMenuItem(*rowMenu, QStringLiteral("delete"), QStringLiteral("delete"));
}

void DialogModbus::buildOperationMenu()
{
    operationMenu = new QMenu(this);
    // writeMenuChoice takes the cell's new text from the action's data, so the code has to be
    // stored there.
    for (const char *code : {"0x00", "0x01", "0x02", "0x03"})
        operationActions << addMenuItem(*operationMenu, QString::fromLatin1(code), QString::fromLatin1(code));
}

void DialogModbus::buildFunctionMenu()
{
    // The eight codes are the ones isAcceptedModbusFunction takes: 1 to 6, 0x0F for 15 and 0x10
    // for 16. Function cells can also be typed into, so other codes can still reach the file.
    functionMenu = new QMenu(this);
    // Read holding and input registers, write one and several registers,
    // read coils and discrete inputs, write one and several coils.
    for (const char *code : {"0x03", "0x04", "0x06", "0x10", "0x01", "0x02", "0x05", "0x0F"})
        functionActions << addMenuItem(*functionMenu, QString::fromLatin1(code), QString::fromLatin1(code));
}

void DialogModbus::tableContexMenuRequested(const QPoint &pos)
{
    QTableWidget *table = ui->tableWidget;
    const int column = table->columnAt(pos.x());
    // The clicked item is remembered for the slots below, which get only the chosen action. Beside
    // the rows and over Select there is no item, and no menu opens.
    menuItem = table->itemAt(pos);
    if (!menuItem || column == ColumnSelect) return;
    if (column == ColumnFunction) {
        // The menu runs to its end before the slot is called, and the slot gets the chosen action
        // directly. Leaving the menu without a choice is for the slot to ignore.
        SlotFunctionMenuClicked(prompts().execMenu(*functionMenu, QCursor::pos()));
    } else if (column == ColumnOperation) {
        SlotOperationMenuClicked(prompts().execMenu(*operationMenu, QCursor::pos()));
    } else {
        SlotMenuClicked(prompts().execMenu(*rowMenu, QCursor::pos()));
    }
}

void DialogModbus::SlotMenuClicked(QAction *act)
{
    QTableWidget *table = ui->tableWidget;
    if (!act || !menuItem) return;
    // The row number is taken before anything moves, since the item may be deleted by the action
    // that follows.
    const int row = table->row(menuItem);
    // Every action but insert replaces or removes the clicked item.
    menuItem = nullptr;
    // The table answers -1 for an item it does not hold.
    if (row < 0) return;
    if (act == actionDelete) {
        // The menus open only over an existing item, so a table without rows would offer no way to
        // insert one from there.
        if (table->rowCount() == 1) {
            showMessage(QStringLiteral("Keep at least one line!"));
            return;
        }
        table->removeRow(row);
        // Removing a row does not arrive as an item change, so it is reported here.
        markChanged();
    } else if (act == actionClone) {
        cloneRow(row);
    } else if (act == actionInsert) {
        // The new row takes the place of the clicked one, which moves down by one.
        insertEmptyRow(row);
    } else if (act == actionUp) {
        moveRowUp(row);
    } else if (act == actionDown) {
        moveRowDown(row);
    }
}

void DialogModbus::writeMenuChoice(QAction *act)
{
    // The item's text changes only when the choice differs, and only then
    // does the table report a change.
    if (act && menuItem) menuItem->setText(act->data().toString());
}

void DialogModbus::SlotOperationMenuClicked(QAction *act)
{
    // A null action is never in the list, so a dismissed menu leaves the cell as it is.
    if (operationActions.contains(act)) writeMenuChoice(act);
}

void DialogModbus::SlotFunctionMenuClicked(QAction *act)
{
    if (functionActions.contains(act)) writeMenuChoice(act);
}

// --- Events -----------------------------------------------------------------

void DialogModbus::wheelEvent(QWheelEvent *event)
{
    // Reaches the dialog only when the table could not scroll.
    QTableWidget *table = ui->tableWidget;
    // The event carries screen coordinates that may lie over any part of the dialog; mapped into
    // the table, they tell whether the wheel turned above it.
    const QPoint at = table->mapFromGlobal(event->globalPosition().toPoint());
    const QScrollBar *bar = table->verticalScrollBar();
    // Turning the wheel at the bottom adds one empty row per event until insertEmptyRow refuses at
    // 512. A table short enough to show all its rows has both values at 0 and grows as well.
    if (table->rect().contains(at) && bar->value() == bar->maximum()) insertEmptyRow(table->rowCount());
    QDialog::wheelEvent(event);
}

void DialogModbus::keyPressEvent(QKeyEvent *event)
{
    // QDialog would answer Escape with reject(), which hides the window without a close event and
    // so without the question about saving.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void DialogModbus::closeEvent(QCloseEvent *event)
{
    // The window closes whatever the answer is and however the save turns out.
    askToSaveOnClose();
    event->accept();
}

void DialogModbus::askToSaveOnClose()
{
    if (modified) {
        MessageBoxRequest request;
        request.title = tr("Quit");
        request.text = tr("Do you need to save command.list?");
        request.textFormat = Qt::PlainText;
        request.icon = QMessageBox::Question;
        request.buttons = {{QMessageBox::Yes, QString()}, {QMessageBox::No, QString()}};
        request.defaultButton = QMessageBox::No;
        request.escapeButton = QMessageBox::No;
        request.parent = this;
        if (prompts().messageBox(request) == QMessageBox::Yes) saveProjectCommandList(LeftOutReport::Box);
    }
    // Cleared after either answer, so the same edits are not asked about twice. After No the rows
    // stay in the table and commandListLoaded keeps its value.
    modified = false;
}

// --- Project hand-over ------------------------------------------------------

void DialogModbus::leaveProject()
{
    // Closing comes first because closeEvent may save the rows, and setupTable throws them away.
    close();
    setupTable();
    modified = false;
    // Left at 1, this would let the next automatic save write the emptied table into whichever
    // project is open by then.
    commandListLoaded = 0;
    listUnread = true;
}

void DialogModbus::loadProjectCommandList()
{
    QList<ModbusCommandLine> commands;
    const QString path = projectCommandListPath();
    // A missing file and an unreadable one must be told apart: both show the empty table, but only
    // the unreadable one holds commands that a later save could destroy.
    const bool there = !path.isEmpty() && QFileInfo::exists(path);
    const bool read = there && readCommandListFile(path, &commands);
    showCommands(read ? commands : QList<ModbusCommandLine>());
    modified = false;
    commandListLoaded = 0;
    // Set after the table is filled, and only for a file that exists. With no file, edits may
    // create one through the automatic save.
    listUnread = there && !read;
    if (there && !read) appendLog(path + QStringLiteral(" could not be read: the table does not replace it"));
}

// --- command.list -----------------------------------------------------------

void DialogModbus::on_pushButton_LoadCommand_clicked()
{
    const QString path =
        prompts().openFileName(this, tr("Select command txt files"), projectDir, QStringLiteral("file(*.list)"));
    // A cancelled choice leaves table and flags as they were.
    if (path.isEmpty()) return;
    QList<ModbusCommandLine> commands;
    // The file is read completely before the table is touched, so a failed read keeps the rows on
    // screen.
    if (!readCommandListFile(path, &commands)) {
        showBlueMessage(tr("Fail to open this file"), tr("Message"));
        return;
    }
    showCommands(commands);
    listUnread = false;
    // The list may come from anywhere, so the project's own command.list has to be written at the
    // next automatic save for the build to see these commands.
    commandListLoaded = 1;
}

void DialogModbus::showCommands(const QList<ModbusCommandLine> &commands)
{
    setupTable();
    // A file of 600 commands shows the first 512 as rows 0 to 511 and passes the other 88 to the
    // loop for keptCommandLines.
    const int rows = qMin(int(commands.size()), int(maxInsertedRows));
    {
        // All rows at once: appending one by one moves every cell each time.
        const QSignalBlocker blocker(ui->tableWidget);
        // The row count only grows here: three commands fill the first three of the 20 empty rows.
        if (rows > ui->tableWidget->rowCount()) ui->tableWidget->setRowCount(rows);
    }
    for (int row = 0; row < rows; ++row)
        fillRow(commands.at(row).fields, row, commands.at(row).selectText, commands.at(row).description);
    // The build compiles no more than the table shows; the rest go back
    // into every saved file as the table writes its own rows, so that a
    // command that moves into the table at the next load is saved alike and
    // a command the table would drop is dropped at the first save already.
    for (int i = rows; i < commands.size(); ++i) {
        // Taken by reference because the lambda below reads the fields from it; both last only for
        // this pass of the loop.
        const ModbusCommandLine &command = commands.at(i);
        const QString line = commandListLineOf([&command](int field) { return command.field(field); },
                                               command.selected(), command.description);
        // An empty line means the command lacks one of its nine required fields.
        if (!line.isEmpty()) keptCommandLines << line;
    }
    if (!keptCommandLines.isEmpty())
        appendLog(QStringLiteral("Command.list: ") + QString::number(keptCommandLines.size())
                  + QStringLiteral(" commands after the first 512 are kept aside and saved after them"));
}

void DialogModbus::fillRow(const QStringList &fields, int row, const QString &selectText, const QString &description)
{
    QTableWidget *table = ui->tableWidget;
    const QSignalBlocker blocker(table);
    // showCommands has already made room for its rows, so this matters only for a caller that goes
    // past the end.
    if (row >= table->rowCount()) table->setRowCount(row + 1);
    for (int field = 0; field < modbusFieldCount; ++field) {
        const int column = fieldColumns[field];
        // File order becomes table order here: field 4, the quantity, goes to column 6, and field
        // 5, the write address, to column 5. A short line leaves its last cells empty, and fields
        // past the eleventh are dropped.
        makeTableItem(table, row, column, field < fields.size() ? fields.at(field) : QString(), QFont::StyleNormal,
                      false, column != ColumnOperation);
    }
    makeTableItem(table, row, ColumnDescription, description, QFont::StyleNormal, false, true);
    makeSelectCell(table, row, ColumnSelect, selectText == QLatin1String("0"));
}

void DialogModbus::writeCommandLines(QTextStream &stream) const
{
    QTableWidget *table = ui->tableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QString line =
            commandListLineOf([table, row](int field) { return cellText(table, row, fieldColumns[field]); },
                              isRowSelected(table, row, ColumnSelect), cellText(table, row, ColumnDescription));
        if (!line.isEmpty()) stream << line << '\n';
    }
    // The kept commands follow the rows because they came after them in the loaded file; the order
    // of the list survives a load and a save.
    for (const QString &line : keptCommandLines) stream << line << '\n';
}

QString DialogModbus::commandListText() const
{
    QString text;
    QTextStream stream(&text);
    writeCommandLines(stream);
    stream.flush();
    return text;
}

QStringList DialogModbus::leftOutRows() const
{
    QTableWidget *table = ui->tableWidget;
    QStringList reasons;
    int uncounted = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        // A row of empty cells, unticked, is no command anyone typed.
        bool typed = isRowSelected(table, row, ColumnSelect);
        // Any text counts, even a description alone, and so does text in the hidden columns. The
        // search stops at the first hit.
        for (int column = 0; column < columnCount && !typed; ++column)
            typed = isTextColumn(column) && !cellText(table, row, column).isEmpty();
        if (!typed) continue;
        // The nine cells a written row needs stand from Address to Response(ms).
        QStringList empty;
        // Columns 2 to 10 are the cells for which commandListLineOf has no default. The two must
        // stay in step, or a row would vanish from the file without being named.
        for (int column = ColumnAddress; column <= ColumnResponse; ++column)
            if (cellText(table, row, column).isEmpty()) empty << table->horizontalHeaderItem(column)->text();
        if (empty.isEmpty()) continue;
        // With 13 incomplete rows, ten are named and the last line says that 3 more were not
        // saved.
        if (reasons.size() == namedLeftOutRows) {
            ++uncounted;
            continue;
        }
        const QString reason =
            empty.size() == 1 ? tr("Row %1 not saved: %2 is empty") : tr("Row %1 not saved: %2 are empty");
        // Rows are counted from 1 in the message, as the user sees them.
        reasons << reason.arg(row + 1).arg(empty.join(QStringLiteral(", ")));
    }
    if (uncounted > 0) reasons << tr("%1 more rows not saved").arg(uncounted);
    return reasons;
}

void DialogModbus::on_pushButton_SaveCommand_clicked()
{
    // A table that holds no command writes no file: an empty one would say
    // "saved" over every command the file held.
    const QString text = commandListText();
    const QStringList leftOut = leftOutRows();
    // Nothing to save means neither a complete command, kept ones included, nor a row with
    // anything typed in it.
    if (ui->tableWidget->rowCount() == 0 || (text.isEmpty() && leftOut.isEmpty())) {
        showBlueMessage(tr("There are nothing to save"), tr("Message"));
        return;
    }
    // Here something was typed but no command is complete, so the reasons are shown in place of a
    // file dialog.
    if (text.isEmpty()) {
        showBlueMessage(nothingSavedLines(leftOut).join('\n'), tr("Message"));
        return;
    }
    // A cancelled or failed save leaves the changes to be asked about.
    if (saveCommandListAs(text, leftOut)) modified = false;
}

bool DialogModbus::saveCommandListAs(const QString &text, const QStringList &leftOut)
{
    const QString path =
        prompts().saveFileName(this, tr("Save command txt files"), projectDir, QStringLiteral("file(*.list)"));
    // Cancelling counts as not saved, so the caller keeps modified set.
    if (path.isEmpty()) return false;
    if (!writeCommandListFile(path, text, false)) {
        showBlueMessage(tr("Fail to open this file"), tr("Message"));
        return false;
    }
    // Saving to another path leaves the unread project file protected from the automatic save.
    // commandListLoaded is not cleared here, so a pending automatic save stays pending.
    if (path == projectCommandListPath()) listUnread = false;
    showBlueMessage((QStringList(tr("Save successfully")) + leftOut).join('\n'), tr("Message"));
    return true;
}

QStringList DialogModbus::nothingSavedLines(const QStringList &leftOut)
{
    return QStringList(tr("Nothing saved: no row holds a complete command")) + leftOut;
}

void DialogModbus::SaveCommandList_automatic()
{
    saveProjectCommandList(LeftOutReport::Log);
}

bool DialogModbus::saveProjectCommandList(LeftOutReport report)
{
    // Without an open project there is no file of its own to write.
    const QString path = projectCommandListPath();
    // The close question comes through here too, so a Yes writes only while the table is marked as
    // differing from the project's file.
    if (path.isEmpty() || commandListLoaded == 0) return false;
    const QString text = commandListText();
    QStringList leftOut = leftOutRows();
    // Rows that are all left out keep the file's commands: the next save
    // tries again. A table emptied of every command is written empty.
    const bool nothing = text.isEmpty() && !leftOut.isEmpty();
    // The general reason goes in front of the rows, and the list then takes the same way out as
    // the one of a partly saved table.
    if (nothing) leftOut = nothingSavedLines(leftOut);
    if (!leftOut.isEmpty() && report == LeftOutReport::Box) {
        showBlueMessage(leftOut.join('\n'), tr("Message"));
    } else {
        // A build's save names the rows in the log, so it does not stop for a message box about
        // them.
        for (const QString &line : qAsConst(leftOut)) appendLog(QStringLiteral("command.list: ") + line);
    }
    // commandListLoaded stays at 1 here and after a failed write, which is what makes the next
    // save try again.
    if (nothing) return false;
    if (!writeCommandListFile(path, text, false)) {
        showBlueMessage(tr("Fail to open this file"), tr("Message"));
        return false;
    }
    // Cleared only once the file is written. The table and the project's file now agree, so
    // listUnread ends too and later edits can mark the table again.
    commandListLoaded = 0;
    listUnread = false;
    return true;
}
