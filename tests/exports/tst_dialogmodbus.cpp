/*
 * Tests the dialog that edits command.list, a table of Modbus commands with cell menus, a tick box
 * per row, loading, saving and a save that runs without asking for a file. Cases drive it through
 * its widgets and methods, answer its prompts through ScriptedPrompts and compare rows as text and
 * files as bytes. Two change marks run through them: d.modified decides whether closing asks, and
 * the global commandListLoaded decides whether the automatic save writes. The cases share one
 * temporary directory, which init() empties while it resets the globals.
 */
#include "exports/dialogmodbusform.h"
#include "exports/exportstate.h"
#include "foundation/messagebox.h"
#include "project/projectstate.h"
#include "support/commandlistfixture.h"
#include "support/cputime.h"
#include "support/filebytes.h"
#include "support/logcapture.h"
#include "support/scriptedprompts.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTranslator>
#include <QWheelEvent>
#include <QtTest>
#include <time.h>

// Test data columns travel in a QVariant, so the button type used by closePrompt_data() has to be
// declared as a metatype.
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

namespace {

using C = DialogModbus;

// Table columns of the command.list fields, in file order.
const int fileOrderColumns[] = {C::ColumnItem,      C::ColumnAddress,   C::ColumnFunction, C::ColumnRegister,
                                C::ColumnQuantity,  C::ColumnWriteAddr, C::ColumnResponse, C::ColumnRepeat,
                                C::ColumnOperation, C::ColumnParameter, C::ColumnReserve};

QTableWidget *tableOf(DialogModbus &d)
{
    return d.ui->tableWidget;
}

// The box is a child of the widget placed in the cell, not the cell widget itself. A null result
// means the row has no box, which cases use as a check.
QCheckBox *selectBox(DialogModbus &d, int row)
{
    QWidget *cell = tableOf(d)->cellWidget(row, C::ColumnSelect);
    return cell ? cell->findChild<QCheckBox *>() : nullptr;
}

// A missing item reads the same as an empty one, so cases that care whether the item exists ask
// the table directly.
QString cell(DialogModbus &d, int row, int column)
{
    const QTableWidgetItem *item = tableOf(d)->item(row, column);
    return item ? item->text() : QString();
}

// "select|eleven fields in file order|description" of a row.
QString rowInFileOrder(DialogModbus &d, int row)
{
    QStringList fields;
    for (int column : fileOrderColumns) fields << cell(d, row, column);
    const QCheckBox *box = selectBox(d, row);
    // The select text is inverted: a ticked box gives 0 and an unticked one 1, as in the file. A
    // row without a box reads as 1 too.
    return QString(box && box->isChecked() ? "0" : "1") + '|' + fields.join(',') + '|'
           + cell(d, row, C::ColumnDescription);
}

// An unticked row: eleven empty fields and an empty description.
const QString emptyRow = "1|,,,,,,,,,,|";

QStringList snapshot(DialogModbus &d)
{
    QStringList rows;
    for (int row = 0; row < tableOf(d)->rowCount(); ++row) rows << rowInFileOrder(d, row);
    return rows;
}

// Rows told apart by their texts; every even row ticked.
void fillDistinctRows(DialogModbus &d, int count)
{
    for (int row = 0; row < count; ++row) {
        QStringList fields;
        // Row 4, field 7 becomes 0x47. Row 1, field 10 and row 11, field 0 both become 0x110, so
        // the description is what surely tells two rows apart.
        for (int f = 0; f < 11; ++f) fields << QString("0x%1%2").arg(row).arg(f);
        // A fill beyond the last row makes the table grow, and it leaves the change marks alone,
        // so cases can start from a filled but unmodified table.
        d.fillRow(fields, row, row % 2 == 0 ? "0" : "1", QString("row %1").arg(row));
    }
}

void show(DialogModbus &d)
{
    d.show();
    // A failure here returns from this helper alone; the calling case runs on with the failure
    // recorded.
    QVERIFY(QTest::qWaitForWindowExposed(&d));
}

// A right-click on the cell, as the table reports it.
void requestMenu(DialogModbus &d, int row, int column)
{
    QTableWidget *table = tableOf(d);
    // An item view reports the menu position in viewport coordinates, so the middle of the cell is
    // worked out from the viewport positions of its column and row.
    const QPoint pos(table->columnViewportPosition(column) + table->columnWidth(column) / 2,
                     table->rowViewportPosition(row) + table->rowHeight(row) / 2);
    emit table->customContextMenuRequested(pos);
}

void turnWheel(DialogModbus &d, const QPoint &global)
{
    // One notch downwards. The event goes straight to the dialog, whichever widget lies at that
    // point, so the dialog itself has to tell from the position whether the pointer is over the
    // table.
    QWheelEvent event(d.mapFromGlobal(global), global, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&d, &event);
}

// The nine cells a written row needs, with the texts A, F, R, ... of a command.
void fillCommandCells(DialogModbus &d, int row)
{
    // Item, Reserve and Description are left out because a row counts as complete without them.
    // The two fields are then written as 0xA5 and 0x00.
    const QList<QPair<int, QString>> cells{
        {C::ColumnAddress, "0x01"},     {C::ColumnFunction, "0x03"},   {C::ColumnRegister, "0x0010"},
        {C::ColumnWriteAddr, "0x0100"}, {C::ColumnQuantity, "0x0002"}, {C::ColumnOperation, "0x01"},
        {C::ColumnParameter, "0x0007"}, {C::ColumnRepeat, "0x05"},     {C::ColumnResponse, "0x03E8"}};
    // These edits reach the dialog like typing and set both change marks; a case that needs a
    // clean start has to reset them afterwards.
    for (const auto &c : cells) tableOf(d)->item(row, c.first)->setText(c.second);
}
// In file order, which is not the order of the table: quantity 0x0002 stands before write address
// 0x0100, and response 0x03E8 before repeat 0x05.
const QString filledCommand = "0x01,0x03,0x0010,0x0002,0x0100,0x03E8,0x05,0x01,0x0007";
// The headings of those nine cells, as a message names them.
const char *const allNine =
    "Address, Function, Register, WriteAddr, Quantity, Operation, Parameter, Repeat, Response(ms)";

} // namespace

class TestDialogModbus : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.path() + "/" + name; }

private slots:
    void init()
    {
        // The dialog joins folder and file name without adding a separator, so an open project's
        // folder ends in a slash.
        projectDir = dir.path() + "/";
        currentPageIndex = 0;
        commandListLoaded = 0;
        // Some cases leave a folder named command.list behind, so the whole tree goes. That takes
        // the directory itself as well, which is why it is made again.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
    }

    void form()
    {
        DialogModbus d;
        QTableWidget *table = tableOf(d);
        QCOMPARE(d.objectName(), QString("DialogModbus"));
        QCOMPARE(d.windowTitle(), QString("Modbus"));
        QCOMPARE(d.minimumSize(), QSize(960, 600));
        QCOMPARE(d.maximumSize(), QSize(16777215, 16777215));
        // With the attribute set, closing this dialog as the last visible window could end the
        // application.
        QVERIFY(!d.testAttribute(Qt::WA_QuitOnClose));
        QVERIFY(d.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(d.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(d.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(d.windowFlags() & Qt::WindowContextHelpButtonHint));
        QCOMPARE(d.ui->label->text(), QString("Controller"));
        QCOMPARE(d.ui->label_2->text(), QString("Serivox"));
        for (QPushButton *b : {d.ui->pushButton_LoadCommand, d.ui->pushButton_SaveCommand}) {
            QVERIFY(b->text().isEmpty());
            QVERIFY(!b->icon().availableSizes().isEmpty()); // its picture is built in
            QCOMPARE(b->iconSize(), QSize(20, 20));
        }

        QCOMPARE(table->columnCount(), 13);
        QStringList headers;
        for (int c = 0; c < table->columnCount(); ++c) headers << table->horizontalHeaderItem(c)->text();
        QCOMPARE(headers, QStringList({"Item", "Select", "Address", "Function", "Register", "WriteAddr", "Quantity",
                                       "Operation", "Parameter", "Repeat", "Response(ms)", "Reserve", "Description"}));
        // Item and Reserve have width 0: the user does not see them, but their texts are still
        // loaded and saved. The twelve widths leave out Description, which takes the remaining
        // space.
        const QList<int> widths{0, 80, 60, 60, 70, 70, 60, 70, 70, 60, 95, 0};
        for (int c = 0; c < widths.size(); ++c) {
            QCOMPARE(table->columnWidth(c), widths.at(c));
            QCOMPARE(table->horizontalHeader()->sectionResizeMode(c), QHeaderView::Fixed);
        }
        QCOMPARE(table->horizontalHeader()->sectionResizeMode(12), QHeaderView::Stretch);
        QVERIFY(!table->horizontalHeader()->isSortIndicatorShown());
        QVERIFY(!table->horizontalHeader()->highlightSections());
        QVERIFY(table->verticalHeader()->isHidden());
        QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectItems);
        QCOMPARE(table->contextMenuPolicy(), Qt::CustomContextMenu);

        QCOMPARE(table->rowCount(), 20);
        for (int row = 0; row < 20; ++row) {
            QCOMPARE(table->rowHeight(row), 36);
            // Select holds a cell widget and no item, so code that walks over all columns must
            // expect a null item here.
            QVERIFY(!table->item(row, C::ColumnSelect));
            QVERIFY(selectBox(d, row) && !selectBox(d, row)->isChecked());
            // Enabled but not editable: the value of this cell is picked from its menu, not typed.
            QCOMPARE(table->item(row, C::ColumnOperation)->flags(), Qt::ItemFlags(Qt::ItemIsEnabled));
            // Every column but Select (1) and Operation (7), which the lines above check.
            for (int c : {0, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12}) {
                QVERIFY(table->item(row, c)->flags() & Qt::ItemIsEditable);
                QCOMPARE(table->item(row, c)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
                // 50 is the normal weight on the Qt 5 scale.
                QCOMPARE(table->item(row, c)->font().weight(), 50);
            }
            QCOMPARE(rowInFileOrder(d, row), emptyRow);
        }
        // Filling the new table with empty rows must not count as a change, or closing an
        // untouched dialog would ask to save.
        QVERIFY(!d.modified);
        QCOMPARE(commandListLoaded, 0);

        // The button strip and the caption keep their widths in a wide window.
        show(d);
        d.resize(1500, 700);
        // The window system may apply the new size later, so the width is polled before the fixed
        // parts are measured.
        QTRY_COMPARE(d.ui->frame_3->width() > 600, true);
        QCOMPARE(d.ui->frame->width(), 77);
        QCOMPARE(d.ui->frame_2->width(), 184);
    }

    // Made before the editor installs its language, the table still follows
    // each switch.
    void textsFollowTheLanguage()
    {
        QTranslator chinese;
        if (!chinese.load(QCoreApplication::applicationDirPath() + "/../../bin/Translate_CN.qm"))
            QSKIP("the translations are not built");
        DialogModbus d;
        QTableWidget *table = tableOf(d);
        QCoreApplication::installTranslator(&chinese);
        // Widgets get the language change as a posted event. Without this call the texts would
        // stay as they were until the event loop ran.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(d.ui->label->text(), QString::fromUtf8("控制器"));
        QCOMPARE(table->horizontalHeaderItem(C::ColumnSelect)->text(), QString::fromUtf8("选择"));
        QCOMPARE(table->horizontalHeaderItem(C::ColumnQuantity)->text(), QString::fromUtf8("数量"));
        QCoreApplication::removeTranslator(&chinese);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(d.ui->label->text(), QString("Controller"));
        QCOMPARE(table->horizontalHeaderItem(C::ColumnSelect)->text(), QString("Select"));
        // Renewing the headings must not disturb the fixed column widths.
        QCOMPARE(table->columnWidth(C::ColumnSelect), 80);
    }

    // The rows left out are named in the language shown, headings included.
    void rowsLeftOutInChinese()
    {
        QTranslator chinese;
        if (!chinese.load(QCoreApplication::applicationDirPath() + "/../../bin/Translate_CN.qm"))
            QSKIP("the translations are not built");
        ScriptedPrompts prompts;
        DialogModbus d;
        QCoreApplication::installTranslator(&chinese);
        QCoreApplication::sendPostedEvents();
        fillCommandCells(d, 0);
        // This was the one complete row, so the message needs both of its parts: that nothing was
        // saved, and which row and cell were the reason.
        tableOf(d)->item(0, C::ColumnOperation)->setText(QString());
        d.on_pushButton_SaveCommand_clicked();
        // The message was recorded when it was shown, so the language can be switched back before
        // the checks, where a failure would leave the function early.
        QCoreApplication::removeTranslator(&chinese);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().text,
                 blueMessageText(QString::fromUtf8("未保存：没有一行是完整的命令\n第 1 行未保存：操作为空")));
    }

    void escapeKeepsItOpenAndClosingHides()
    {
        DialogModbus d;
        show(d);
        // A plain QDialog hides on Escape; this one has to stay open.
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(d.isVisible());
        // Index 20 is one past the initial rows, so the table grows to 21. The fill sets no change
        // mark, so the close below asks nothing.
        d.fillRow(sampleCommandFields(), 20, "0", "kept");
        d.close();
        QVERIFY(d.isHidden());
        QCOMPARE(tableOf(d)->rowCount(), 21);
        // Closing hides the dialog and does not discard its table, so the row is still there for
        // the next opening.
        QCOMPARE(cell(d, 20, C::ColumnDescription), QString("kept"));
    }

    void cellMenus_data()
    {
        // clang-format off
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("entries");
        const QStringList rowMenu{"insert", "clone", "up", "down", "delete"};
        QTest::newRow("Function") << int(C::ColumnFunction)
                                  << QStringList{"0x03", "0x04", "0x06", "0x10", "0x01", "0x02", "0x05", "0x0F"};
        QTest::newRow("Operation") << int(C::ColumnOperation) << QStringList{"0x00", "0x01", "0x02", "0x03"};
        // An empty list stands for no menu at all, which differs from a menu that is shown and
        // dismissed.
        QTest::newRow("Select") << int(C::ColumnSelect) << QStringList();
        QTest::newRow("Address") << int(C::ColumnAddress) << rowMenu;
        QTest::newRow("Response") << int(C::ColumnResponse) << rowMenu;
        QTest::newRow("Description") << int(C::ColumnDescription) << rowMenu;
        // clang-format on
    }
    void cellMenus()
    {
        QFETCH(int, column);
        QFETCH(QStringList, entries);
        ScriptedPrompts prompts;
        DialogModbus d;
        show(d);
        requestMenu(d, 3, column);
        if (entries.isEmpty()) {
            QVERIFY(prompts.menusShown.isEmpty());
        } else {
            QCOMPARE(prompts.menusShown.size(), 1);
            QCOMPARE(prompts.menusShown.first(), entries);
        }
        // No answer is queued, so the menu counts as dismissed; merely opening it must not alter a
        // cell or set a mark.
        QCOMPARE(snapshot(d), QStringList(QVector<QString>(20, emptyRow).toList()));
        QVERIFY(!d.modified);
    }

    void menuChoice_data()
    {
        // clang-format off
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("changed");
        QTest::newRow("function chosen") << int(C::ColumnFunction) << "" << QVariant("0x10") << "0x10" << true;
        QTest::newRow("function typed over") << int(C::ColumnFunction) << "3" << QVariant("0x0F") << "0x0F" << true;
        // Picking the value the cell already holds is no change, so neither mark is set.
        QTest::newRow("function held") << int(C::ColumnFunction) << "0x03" << QVariant("0x03") << "0x03" << false;
        QTest::newRow("operation chosen") << int(C::ColumnOperation) << "0x00" << QVariant("0x02") << "0x02" << true;
        QTest::newRow("operation held") << int(C::ColumnOperation) << "0x01" << QVariant("0x01") << "0x01" << false;
        QTest::newRow("dismissed") << int(C::ColumnOperation) << "0x01" << QVariant() << "0x01" << false;
        // clang-format on
    }
    void menuChoice()
    {
        QFETCH(int, column);
        QFETCH(QString, held);
        QFETCH(QVariant, answer);
        QFETCH(QString, expected);
        QFETCH(bool, changed);
        ScriptedPrompts prompts;
        // An invalid QVariant stands for a dismissed menu, so nothing is queued for it.
        if (answer.isValid()) prompts.menuAnswers << answer;
        DialogModbus d;
        show(d);
        {
            // The starting text must not count as a change. The inner block ends the blocking
            // before the menu opens, so the choice itself is reported.
            const QSignalBlocker blocker(tableOf(d));
            tableOf(d)->item(2, column)->setText(held);
        }
        requestMenu(d, 2, column);
        QCOMPARE(cell(d, 2, column), expected);
        QCOMPARE(d.modified, changed);
        QCOMPARE(commandListLoaded, changed ? 1 : 0);
        QCOMPARE(tableOf(d)->rowCount(), 20);
    }

    void rowMenuRefusals_data()
    {
        // clang-format off
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("message");
        QTest::newRow("delete the only row") << "delete" << 1 << 0 << "Keep at least one line!";
        QTest::newRow("first row up") << "up" << 20 << 0 << "Has reached the top!";
        QTest::newRow("last row down") << "down" << 20 << 19 << "Has reached the bottom!";
        QTest::newRow("last of 25 down") << "down" << 25 << 24 << "Has reached the bottom!";
        // clang-format on
    }
    void rowMenuRefusals()
    {
        QFETCH(QString, action);
        QFETCH(int, rows);
        QFETCH(int, row);
        QFETCH(QString, message);
        ScriptedPrompts prompts;
        prompts.menuAnswers << action;
        DialogModbus d;
        fillDistinctRows(d, rows);
        // A fill can make the table longer but not shorter, so the case with a single row has to
        // cut the initial 20 down here.
        tableOf(d)->setRowCount(rows);
        show(d);
        const QStringList before = snapshot(d);
        requestMenu(d, row, C::ColumnAddress);
        QCOMPARE(prompts.messages.size(), 1);
        const MessageBoxRequest &box = prompts.messages.first();
        QCOMPARE(box.title, QString("Message"));
        QCOMPARE(box.text, message);
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.parent, &d);
        QCOMPARE(box.buttons.size(), 1);
        QCOMPARE(box.buttons.first().first, QMessageBox::Ok);
        // A refused action leaves the table as it was and sets no mark, so it causes neither a
        // question at the close nor a write.
        QCOMPARE(snapshot(d), before);
        QVERIFY(!d.modified);
        QCOMPARE(commandListLoaded, 0);
    }

    void rowMenuActions_data()
    {
        // clang-format off
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("changes");
        // An empty row is not saved, so inserting one does not change the list and sets no mark.
        QTest::newRow("insert") << "insert" << false;
        QTest::newRow("clone") << "clone" << true;
        QTest::newRow("up") << "up" << true;
        QTest::newRow("down") << "down" << true;
        QTest::newRow("delete") << "delete" << true;
        // clang-format on
    }
    void rowMenuActions()
    {
        QFETCH(QString, action);
        QFETCH(bool, changes);
        ScriptedPrompts prompts;
        prompts.menuAnswers << action;
        DialogModbus d;
        fillDistinctRows(d, 20);
        show(d);
        QStringList expected = snapshot(d);
        // The menu is opened on index 4. Insert puts the empty row at 4 and moves the old one to
        // 5, clone puts the copy at 5, up swaps 3 and 4, and down swaps 4 and 5.
        if (action == "insert") expected.insert(4, emptyRow);
        if (action == "clone") expected.insert(5, expected.at(4));
        if (action == "up") expected.swapItemsAt(3, 4);
        if (action == "down") expected.swapItemsAt(4, 5);
        if (action == "delete") expected.removeAt(4);

        requestMenu(d, 4, C::ColumnRegister);
        QCOMPARE(snapshot(d), expected);
        QVERIFY(prompts.messages.isEmpty());
        // Cells and boxes of moved or copied rows are whole again.
        for (int row = 0; row < tableOf(d)->rowCount(); ++row) {
            QVERIFY(selectBox(d, row));
            QCOMPARE(tableOf(d)->item(row, C::ColumnOperation)->flags(), Qt::ItemFlags(Qt::ItemIsEnabled));
            QVERIFY(tableOf(d)->item(row, C::ColumnDescription)->flags() & Qt::ItemIsEditable);
        }
        QCOMPARE(d.modified, changes);
        QCOMPARE(commandListLoaded, changes ? 1 : 0);
    }

    void selectBoxOfMovedRowStillReports()
    {
        DialogModbus d;
        fillDistinctRows(d, 20);
        d.moveRowDown(4);
        // The move has set both marks itself. They are cleared so that the checks below see the
        // effect of the tick alone.
        d.modified = false;
        commandListLoaded = 0;
        // The box that belongs to row 4 is now at 5. It is toggled and not set to a fixed state,
        // because setting the state it already has would emit no signal.
        selectBox(d, 5)->setChecked(!selectBox(d, 5)->isChecked());
        QVERIFY(d.modified);
        QCOMPARE(commandListLoaded, 1);
    }

    void insertionStopsAt512Rows()
    {
        DialogModbus d;
        tableOf(d)->setRowCount(0);
        // Of the 600 attempts the first 512 add a row and the other 88 are refused.
        for (int i = 0; i < 600; ++i) d.insertEmptyRow(tableOf(d)->rowCount());
        QCOMPARE(tableOf(d)->rowCount(), 512);
        QVERIFY(!d.insertEmptyRow(3));
        // A clone needs a free row as well. At the limit it has to leave both the table and the
        // marks alone.
        d.cloneRow(3);
        QCOMPARE(tableOf(d)->rowCount(), 512);
        QVERIFY(!d.modified);
        QCOMPARE(commandListLoaded, 0);
        // The table reports changes again afterwards.
        tableOf(d)->item(0, C::ColumnAddress)->setText("0x01");
        // Guards the refused paths: if one of them returned with the table's signals still
        // blocked, later edits would go unnoticed.
        QVERIFY(d.modified);
    }

    void wheelAtTheEndAddsRows()
    {
        DialogModbus d;
        show(d);
        QTableWidget *table = tableOf(d);
        QScrollBar *bar = table->verticalScrollBar();
        const QPoint overTable = table->mapToGlobal(table->rect().center());
        const QPoint overButtons = d.ui->frame->mapToGlobal(d.ui->frame->rect().center());

        // The scroll range is known once the layout has run. With a maximum of 0, the top would
        // also be the end and the next check would mean nothing.
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(0);
        turnWheel(d, overTable);
        QCOMPARE(table->rowCount(), 20);

        bar->setValue(bar->maximum());
        // The bar is at its end, but the pointer is over the button strip, so no row may be added.
        turnWheel(d, overButtons);
        QCOMPARE(table->rowCount(), 20);
        turnWheel(d, overTable);
        QCOMPARE(table->rowCount(), 21);
        QCOMPARE(rowInFileOrder(d, 20), emptyRow);
        QVERIFY(selectBox(d, 20));
        QVERIFY(!d.modified);

        // Up to 512 rows and no further.
        while (table->rowCount() < 511) d.insertEmptyRow(table->rowCount());
        // At 511 rows there is room for one more: the first turn adds it and the other two meet
        // the limit. The end of the bar is read again each time because the range grows with the
        // table.
        for (int turn = 0; turn < 3; ++turn) {
            QTRY_VERIFY(bar->maximum() > 0);
            bar->setValue(bar->maximum());
            turnWheel(d, overTable);
        }
        QCOMPARE(table->rowCount(), 512);
    }

    void changesMarkTheTable_data()
    {
        // clang-format off
        QTest::addColumn<QString>("change");
        QTest::newRow("typing") << "typing";
        QTest::newRow("ticking") << "ticking";
        QTest::newRow("unticking") << "unticking";
        // clang-format on
    }
    void changesMarkTheTable()
    {
        QFETCH(QString, change);
        DialogModbus d;
        // Row 0 starts ticked for the unticking case, while row 1 keeps its unticked box for the
        // ticking case.
        d.fillRow(sampleCommandFields(), 0, "0", QString());
        QVERIFY(!d.modified);
        if (change == "typing") tableOf(d)->item(0, C::ColumnRegister)->setText("0x0004");
        if (change == "ticking") selectBox(d, 1)->click();
        if (change == "unticking") selectBox(d, 0)->click();
        QVERIFY(d.modified);
        QCOMPARE(commandListLoaded, 1);
    }

    // A row with an empty command cell is not written, and the message
    // names it; with nothing to write no file is asked for or written.
    void writer_data()
    {
        // clang-format off
        QTest::addColumn<int>("emptied");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("line");
        // No cell is emptied for -1. The empty Item and Reserve are written as 0xA5 and 0x00, the
        // ticked box as 0, and the line ends in a bare LF.
        QTest::newRow("complete") << -1 << "" << "0xA5," + filledCommand + ",0x00;0;\n";
        const QList<QPair<int, const char *>> nine{
            {C::ColumnAddress, "Address"},     {C::ColumnFunction, "Function"}, {C::ColumnRegister, "Register"},
            {C::ColumnWriteAddr, "WriteAddr"}, {C::ColumnQuantity, "Quantity"}, {C::ColumnOperation, "Operation"},
            {C::ColumnParameter, "Parameter"}, {C::ColumnRepeat, "Repeat"},     {C::ColumnResponse, "Response(ms)"}};
        // Each required cell is emptied on its own, and its heading serves as the name of the data
        // row and as the text expected in the message.
        for (const auto &c : nine) QTest::newRow(c.second) << c.first << c.second << QString();
        // clang-format on
    }
    void writer()
    {
        QFETCH(int, emptied);
        QFETCH(QString, heading);
        QFETCH(QString, line);
        ScriptedPrompts prompts;
        // An answer is queued for the refused rows too, so the empty caption list further down
        // proves that no file dialog was opened.
        prompts.fileAnswers << path("out.list");
        DialogModbus d;
        fillCommandCells(d, 3);
        selectBox(d, 3)->setChecked(true);
        if (emptied >= 0) tableOf(d)->item(3, emptied)->setText(QString());
        d.on_pushButton_SaveCommand_clicked();
        QCOMPARE(prompts.messages.size(), 1);
        if (line.isEmpty()) {
            QVERIFY(prompts.fileCaptions.isEmpty());
            QVERIFY(!QFileInfo::exists(path("out.list")));
            // Messages count rows from 1, so index 3 is named as row 4.
            QCOMPARE(prompts.messages.first().text,
                     blueMessageText("Nothing saved: no row holds a complete command\nRow 4 not saved: " + heading
                                     + " is empty"));
            // Nothing reached a file, so the mark stays and closing will still ask.
            QVERIFY(d.modified);
            return;
        }
        QCOMPARE(prompts.fileCaptions, QStringList{"Save command txt files"});
        QCOMPARE(readFileBytes(path("out.list")), line.toUtf8());
        QCOMPARE(prompts.messages.first().text, blueMessageText("Save successfully"));
        QVERIFY(!d.modified);
    }

    // The rows left out are named with every empty cell that keeps them
    // out; empty rows are none. Past ten rows the rest are counted.
    void savedWithRowsLeftOut_data()
    {
        QTest::addColumn<int>("typed"); // rows with only a description, from row 9 on
        QTest::addColumn<QString>("tail");
        QTest::newRow("three rows") << 0 << "";
        // Rows 3, 6 and 7 and the nine rows with a description make twelve left out. Ten are named
        // and two are counted.
        QTest::newRow("twelve rows") << 9 << "\n2 more rows not saved";
    }
    void savedWithRowsLeftOut()
    {
        QFETCH(int, typed);
        QFETCH(QString, tail);
        ScriptedPrompts prompts;
        prompts.fileAnswers << path("out.list");
        DialogModbus d;
        fillCommandCells(d, 0);
        fillCommandCells(d, 2);
        tableOf(d)->item(2, C::ColumnOperation)->setText(QString());
        fillCommandCells(d, 5);
        tableOf(d)->item(5, C::ColumnRegister)->setText(QString());
        tableOf(d)->item(5, C::ColumnOperation)->setText(QString());
        selectBox(d, 6)->setChecked(true); // ticked, nothing typed
        for (int row = 8; row < 8 + typed; ++row) tableOf(d)->item(row, C::ColumnDescription)->setText("half");
        d.on_pushButton_SaveCommand_clicked();
        // The first row alone is complete. Its box is not ticked, hence the 1 in the select field.
        QCOMPARE(readFileBytes(path("out.list")), QString("0xA5," + filledCommand + ",0x00;1;\n").toUtf8());
        // Row 7 holds nothing but a tick and is still named: a ticked row is not an empty one.
        // Several missing cells are listed in table order and take "are" where a single one takes
        // "is".
        QString named = "Save successfully\nRow 3 not saved: Operation is empty\nRow 6 not saved: Register, "
                        "Operation are empty\nRow 7 not saved: "
                        + QString(allNine) + " are empty";
        // Three rows are named already, so seven more fit. With nine described rows the loop runs
        // from index 8 to 14, which are rows 9 to 15.
        for (int row = 8; row < qMin(8 + typed, 15); ++row)
            named += "\nRow " + QString::number(row + 1) + " not saved: " + allNine + " are empty";
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().text, blueMessageText(named + tail));
    }

    void writerKeepsTextsAsTheyStand()
    {
        ScriptedPrompts prompts;
        prompts.fileAnswers << path("out.list");
        DialogModbus d;
        fillCommandCells(d, 0);
        tableOf(d)->item(0, C::ColumnItem)->setText("0x11");
        tableOf(d)->item(0, C::ColumnReserve)->setText("0x22");
        tableOf(d)->item(0, C::ColumnDescription)->setText(QString::fromUtf8("温度;a,b"));
        fillCommandCells(d, 7);
        selectBox(d, 7)->setChecked(true);
        d.on_pushButton_SaveCommand_clicked();
        // The empty rows between 0 and 7 leave no trace, so the two commands follow each other in
        // the file. Item and Reserve texts that were typed replace the defaults 0xA5 and 0x00.
        const QByteArray expected = QString("0x11," + filledCommand + ",0x22;1;" + QString::fromUtf8("温度;a,b")
                                            + "\n0xA5," + filledCommand + ",0x00;0;\n")
                                        .toUtf8();
        QCOMPARE(readFileBytes(path("out.list")), expected);

        // Read back: the description is cut at its ";".
        prompts.fileAnswers << path("out.list");
        d.on_pushButton_LoadCommand_clicked();
        // The description was written whole, but its own semicolon ends it on reading. The second
        // command comes back as row 1, not 7, with its defaults now standing as text.
        QCOMPARE(rowInFileOrder(d, 0), "1|0x11," + filledCommand + ",0x22|" + QString::fromUtf8("温度"));
        QCOMPARE(rowInFileOrder(d, 1), "0|0xA5," + filledCommand + ",0x00|");
        QCOMPARE(rowInFileOrder(d, 2), emptyRow);
    }

    // A table of empty rows has nothing to save: no file is asked for, none
    // written, and the close still asks.
    void emptyTableSavesNothing()
    {
        ScriptedPrompts prompts;
        prompts.fileAnswers << path("empty.list");
        DialogModbus d;
        // Set by hand, since an untouched table carries no mark and the last check needs one that
        // could be lost.
        d.modified = true;
        d.on_pushButton_SaveCommand_clicked();
        QVERIFY(prompts.fileCaptions.isEmpty());
        QVERIFY(!QFileInfo::exists(path("empty.list")));
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().title, QString("Message"));
        QCOMPARE(prompts.messages.first().text, blueMessageText("There are nothing to save"));
        QVERIFY(d.modified);
    }

    void saveButtonWithoutAWrite_data()
    {
        // clang-format off
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("message");
        // An empty answer is a cancelled file dialog: no message and no file.
        QTest::newRow("cancelled") << "" << 20 << "";
        QTest::newRow("cannot write") << "folder" << 20 << "Fail to open this file";
        // The check for something to save comes before the file dialog, so this case expects no
        // caption although an answer is queued.
        QTest::newRow("no rows") << "x.list" << 0 << "There are nothing to save";
        // clang-format on
    }
    void saveButtonWithoutAWrite()
    {
        QFETCH(QString, answer);
        QFETCH(int, rows);
        QFETCH(QString, message);
        QDir(dir.path()).mkdir("folder");
        ScriptedPrompts prompts;
        prompts.fileAnswers << (answer.isEmpty() ? QString() : path(answer));
        DialogModbus d;
        fillCommandCells(d, 0);
        tableOf(d)->setRowCount(rows);
        d.on_pushButton_SaveCommand_clicked();
        QCOMPARE(prompts.fileCaptions.size(), rows == 0 ? 0 : 1);
        QCOMPARE(prompts.messages.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) QCOMPARE(prompts.messages.first().text, blueMessageText(message));
        // With an empty answer the path is the temporary folder itself, and in the second case a
        // folder too, so the check asks for a file and not for mere existence.
        QVERIFY(!QFileInfo(path(answer)).isFile());
        // Nothing was saved, so the close still asks.
        QVERIFY(d.modified);
        d.close();
        QCOMPARE(prompts.messages.last().title, QString("Quit"));
    }

    void loader_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<QStringList>("rows");
        const QString sample = commandListLine(sampleCommandFields(), "0", "d");
        const QString sampleRow = "0|" + sampleCommandFields().join(',') + "|d";
        auto withSelect = [&](const QString &select) {
            return commandListBytes({commandListLine(sampleCommandFields(), select, "d")});
        };
        // A line without a semicolon is passed over and takes up no row, so the sample lands in
        // row 0.
        QTest::newRow("line without ;") << commandListBytes({"0xA5,0x01,0x03", sample}) << 20
                                        << QStringList{sampleRow, emptyRow};
        QTest::newRow("blank line") << commandListBytes({"", sample, ""}) << 20 << QStringList{sampleRow, emptyRow};
        // With a single semicolon the row is expected to load ticked and without a description,
        // although a 1 in the select place of the full form unticks it.
        QTest::newRow("one ;") << commandListBytes({sampleCommandFields().join(',') + ";1"}) << 20
                               << QStringList{"0|" + sampleCommandFields().join(',') + "|"};
        QTest::newRow("select 0") << withSelect("0") << 20 << QStringList{sampleRow};
        QTest::newRow("select 1") << withSelect("1") << 20 << QStringList{"1" + sampleRow.mid(1)};
        // Empty, x and 00 load as unticked, like 1; of the select texts tried here just the exact
        // 0 ticks the box.
        QTest::newRow("select empty") << withSelect("") << 20 << QStringList{"1" + sampleRow.mid(1)};
        QTest::newRow("select x") << withSelect("x") << 20 << QStringList{"1" + sampleRow.mid(1)};
        QTest::newRow("select 00") << withSelect("00") << 20 << QStringList{"1" + sampleRow.mid(1)};
        QTest::newRow("description cut at ;") << commandListBytes({sample + ";more"}) << 20 << QStringList{sampleRow};
        // Two of the eleven fields are given; the other nine stay empty and the row is still
        // taken.
        QTest::newRow("few fields") << commandListBytes({"0x01,0x02;0;x"}) << 20
                                    << QStringList{"0|0x01,0x02,,,,,,,,,|x"};
        // Thirteen parts meet eleven fields: the first eleven are taken in order, and 11 and 12
        // are dropped.
        QTest::newRow("comma shifts fields") << commandListBytes({"0xA5,1,2,3,4,5,6,7,8,9,10,11,12;0;"}) << 20
                                             << QStringList{"0|0xA5,1,2,3,4,5,6,7,8,9,10|"};
        // Left in place, the mark would become part of the first field.
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF") + commandListBytes({sample}) << 20
                                         << QStringList{sampleRow};
        // The CR must go with the line end, or it would stay at the end of each description.
        QTest::newRow("CR LF") << commandListBytes({sample, sample}, "\r\n") << 20
                               << QStringList{sampleRow, sampleRow, emptyRow};
        QTextCodec *gbk = QTextCodec::codecForName("GBK");
        const QString chinese = QString::fromUtf8("温度传感器");
        // These bytes are not valid UTF-8, so the loader has to recognise that and read the text
        // as GBK.
        QTest::newRow("GBK") << gbk->fromUnicode(commandListLine(sampleCommandFields(), "0", chinese) + "\r\n") << 20
                             << QStringList{"0|" + sampleCommandFields().join(',') + "|" + chinese};
        // Marks of tools that saved the file again are no text, also before GBK.
        QTest::newRow("marks before GBK")
            << "\xEF\xBB\xBF\xEF\xBB\xBF" + gbk->fromUnicode(commandListLine(sampleCommandFields(), "0", chinese) + "\r\n")
            << 20 << QStringList{"0|" + sampleCommandFields().join(',') + "|" + chinese};
        QTest::newRow("empty file") << QByteArray() << 20 << QStringList{emptyRow};
        QStringList many;
        QStringList manyRows;
        for (int i = 0; i < 25; ++i) {
            many << commandListLine(sampleCommandFields(), "1", QString::number(i));
            manyRows << "1|" + sampleCommandFields().join(',') + "|" + QString::number(i);
        }
        // The table has at least 20 rows and grows with a longer list; the next case shows three
        // lines filled up with 17 empty rows.
        QTest::newRow("25 lines") << commandListBytes(many) << 25 << manyRows;
        QTest::newRow("3 lines") << commandListBytes(many.mid(0, 3)) << 20
                                 << QStringList(manyRows.mid(0, 3) + QVector<QString>(17, emptyRow).toList());
        // clang-format on
    }
    void loader()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, rowCount);
        QFETCH(QStringList, rows);
        QVERIFY(writeFileBytes(path("in.list"), bytes));
        ScriptedPrompts prompts;
        prompts.fileAnswers << path("in.list");
        DialogModbus d;
        fillDistinctRows(d, 30); // the old table goes
        d.on_pushButton_LoadCommand_clicked();
        QCOMPARE(prompts.fileCaptions, QStringList{"Select command txt files"});
        QVERIFY(prompts.messages.isEmpty());
        QCOMPARE(tableOf(d)->rowCount(), rowCount);
        QCOMPARE(snapshot(d).mid(0, rows.size()), rows);
        for (int row = 0; row < rowCount; ++row)
            QCOMPARE(tableOf(d)->item(row, C::ColumnOperation)->flags(), Qt::ItemFlags(Qt::ItemIsEnabled));
        QVERIFY(!d.modified);
        // The loaded list need not be the project's own, so the global mark is set for the
        // automatic save to write it, while d.modified is clear because the user has typed nothing
        // since.
        QCOMPARE(commandListLoaded, 1);
    }

    void loadKeepsFlagAndTableWhenNothingIsRead_data()
    {
        // clang-format off
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("cancelled") << ""
                                   << "";
        QTest::newRow("missing file") << "missing.list"
                                      << "Fail to open this file";
        // clang-format on
    }
    void loadKeepsFlagAndTableWhenNothingIsRead()
    {
        QFETCH(QString, answer);
        QFETCH(QString, message);
        ScriptedPrompts prompts;
        prompts.fileAnswers << (answer.isEmpty() ? QString() : path(answer));
        DialogModbus d;
        // 22 rows and not 20, so a table that was reset to its usual size would be noticed.
        fillDistinctRows(d, 22);
        d.modified = true;
        const QStringList before = snapshot(d);
        d.on_pushButton_LoadCommand_clicked();
        QCOMPARE(snapshot(d), before);
        QCOMPARE(prompts.messages.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) QCOMPARE(prompts.messages.first().text, blueMessageText(message));
        QCOMPARE(commandListLoaded, 0);
        QVERIFY(d.modified);
    }

    void automaticSave_data()
    {
        // clang-format off
        QTest::addColumn<int>("loaded");
        QTest::addColumn<bool>("projectOpen");
        QTest::addColumn<bool>("written");
        // The mark 0 says that the table matches the file, so nothing is written, although
        // d.modified is set.
        QTest::newRow("table as the file") << 0 << true << false;
        QTest::newRow("table changed") << 1 << true << true;
        QTest::newRow("no project") << 1 << false << false;
        // clang-format on
    }
    void automaticSave()
    {
        QFETCH(int, loaded);
        QFETCH(bool, projectOpen);
        QFETCH(bool, written);
        ScriptedPrompts prompts;
        // The old text has its own content and CR LF ends, so a rewrite of whatever kind would
        // show in the bytes.
        const QByteArray old = commandListBytes({"old;0;"}, "\r\n");
        QVERIFY(writeFileBytes(path("command.list"), old));
        DialogModbus d;
        fillCommandCells(d, 0);
        d.modified = true;
        // Set after the cells are filled, because filling them puts the mark at 1.
        commandListLoaded = loaded;
        // Without a project, projectDir is a folder path without "/".
        if (!projectOpen) projectDir = dir.path();
        d.SaveCommandList_automatic();
        QCOMPARE(readFileBytes(path("command.list")),
                 written ? QString("0xA5," + filledCommand + ",0x00;1;\n").toUtf8() : old);
        // Without the slash, folder and file name would run together and the file would land
        // beside the temporary directory. This checks that it did not.
        QVERIFY(!QFileInfo::exists(dir.path() + "command.list"));
        // A write brings table and file into agreement and clears the global mark. Without a write
        // the mark keeps its value.
        QCOMPARE(commandListLoaded, written ? 0 : loaded);
        QVERIFY(prompts.messages.isEmpty());
        // The automatic save leaves the dialog's own mark alone, so closing would still ask.
        QVERIFY(d.modified);
    }

    // The build's save names the rows it leaves out in the log; rows that
    // are all left out keep the project's file, and the next build tries
    // again.
    void automaticSaveLeavingRowsOut_data()
    {
        QTest::addColumn<bool>("complete");
        QTest::newRow("one row written") << true;
        QTest::newRow("no row written") << false;
    }
    void automaticSaveLeavingRowsOut()
    {
        QFETCH(bool, complete);
        ScriptedPrompts prompts;
        const QByteArray old = commandListBytes({"old;0;"}, "\r\n");
        QVERIFY(writeFileBytes(path("command.list"), old));
        DialogModbus d;
        if (complete) fillCommandCells(d, 0);
        fillCommandCells(d, 1);
        tableOf(d)->item(1, C::ColumnParameter)->setText(QString());
        commandListLoaded = 1;
        LogCapture log;
        d.SaveCommandList_automatic();
        QStringList lines{"command.list: Row 2 not saved: Parameter is empty"};
        // The general line comes first, then the rows; each is a log line of its own with the
        // file's name in front.
        if (!complete) lines.prepend("command.list: Nothing saved: no row holds a complete command");
        QCOMPARE(log.lines, lines);
        QVERIFY(prompts.messages.isEmpty());
        QCOMPARE(readFileBytes(path("command.list")),
                 complete ? QString("0xA5," + filledCommand + ",0x00;1;\n").toUtf8() : old);
        // With nothing written the mark stays at 1, which is what makes the next build try again.
        QCOMPARE(commandListLoaded, complete ? 0 : 1);
    }

    // Yes at the close names the rows left out in a message.
    void closePromptNamesRowsLeftOut()
    {
        ScriptedPrompts prompts;
        prompts.messageAnswers << QMessageBox::Yes;
        DialogModbus d;
        show(d);
        // One filled cell makes the row count as started, so the other eight required cells are
        // named in the message.
        tableOf(d)->item(0, C::ColumnAddress)->setText("0x01");
        QVERIFY(d.modified);
        d.close();
        // The first message is the question, the second the result of the save it started.
        QCOMPARE(prompts.messages.size(), 2);
        QCOMPARE(prompts.messages.at(1).text,
                 blueMessageText("Nothing saved: no row holds a complete command\nRow 1 not saved: Function, "
                                 "Register, WriteAddr, Quantity, Operation, Parameter, Repeat, Response(ms) are "
                                 "empty"));
        QVERIFY(!QFileInfo::exists(path("command.list")));
    }

    void automaticSaveFailureTriesAgain()
    {
        ScriptedPrompts prompts;
        QDir(dir.path()).mkdir("command.list"); // cannot become a file
        DialogModbus d;
        commandListLoaded = 1;
        // The table is empty here, yet the automatic save goes as far as opening the file, where
        // the save button would stop with a message that there is nothing to save.
        d.SaveCommandList_automatic();
        // A file that cannot be opened is reported in a message box, unlike rows left out, which
        // go to the log.
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().title, QString("Message"));
        QCOMPARE(prompts.messages.first().text, blueMessageText("Fail to open this file"));
        QCOMPARE(commandListLoaded, 1);
    }

    void closePrompt_data()
    {
        // clang-format off
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("written");
        QTest::newRow("unchanged") << false << QMessageBox::Yes << false << false;
        QTest::newRow("changed, yes") << true << QMessageBox::Yes << true << true;
        QTest::newRow("changed, no") << true << QMessageBox::No << true << false;
        // NoButton marks the case in which no answer is queued, so the prompt ends through its
        // escape button and counts as No.
        QTest::newRow("changed, escape") << true << QMessageBox::NoButton << true << false;
        // clang-format on
    }
    void closePrompt()
    {
        QFETCH(bool, modified);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, asked);
        QFETCH(bool, written);
        ScriptedPrompts prompts;
        if (answer != QMessageBox::NoButton) prompts.messageAnswers << answer;
        DialogModbus d;
        show(d);
        fillCommandCells(d, 0);
        // Filling the cells has set both marks, so they are set again here; otherwise the
        // unchanged case would be asked as well.
        d.modified = modified;
        commandListLoaded = modified ? 1 : 0;
        d.close();
        QVERIFY(d.isHidden());
        QCOMPARE(prompts.messages.size(), asked ? 1 : 0);
        if (asked) {
            const MessageBoxRequest &q = prompts.messages.first();
            QCOMPARE(q.title, QString("Quit"));
            QCOMPARE(q.text, QString("Do you need to save command.list?"));
            QCOMPARE(q.icon, QMessageBox::Question);
            QCOMPARE(q.parent, &d);
            QCOMPARE(q.buttons.size(), 2);
            QCOMPARE(q.buttons.at(0).first, QMessageBox::Yes);
            QCOMPARE(q.buttons.at(1).first, QMessageBox::No);
            // Enter and Escape both lead to No, so the project's file is written after a
            // deliberate Yes.
            QCOMPARE(q.defaultButton, QMessageBox::No);
            QCOMPARE(q.escapeButton, QMessageBox::No);
        }
        QCOMPARE(QFileInfo::exists(path("command.list")), written);
        // The mark is cleared after No as well, so the same edits do not bring up the question at
        // the next close.
        QVERIFY(!d.modified);
    }

    // A long list opens at once: the table holds as many commands as the
    // build compiles, every save writes the rest back behind them.
    void longListKeepsItsTail()
    {
        QStringList lines;
        for (int i = 0; i < 20000; ++i) {
            QStringList fields = sampleCommandFields();
            // Addresses run from 0x00 to 0xFF and start over; 10 becomes A and is padded to 0x0A.
            // With the numbered descriptions, a lost or swapped line shows up in the comparison.
            fields[1] = "0x" + QString::number(i % 256, 16).toUpper().rightJustified(2, '0');
            lines << commandListLine(fields, i % 3 ? "0" : "1", QString("d%1").arg(i));
        }
        QVERIFY(writeFileBytes(path("command.list"), commandListBytes(lines)));
        DialogModbus d;
        LogCapture log;
        const qint64 started = threadCpuMs();
        d.loadProjectCommandList();
        const qint64 took = threadCpuMs() - started;
        QCOMPARE(tableOf(d)->rowCount(), 512);
        QCOMPARE(cell(d, 511, C::ColumnDescription), QString("d511"));
        // 20000 lines less the 512 in the table leave 19488 kept as text, the number named in the
        // log.
        QCOMPARE(d.keptCommandLines.size(), 20000 - 512);
        QCOMPARE(log.lines, QStringList{"Command.list: 19488 commands after the first 512 are kept aside and saved "
                                        "after them"});
        // Well under a second of the thread's own time unsanitized (the
        // sanitizers slow it several times); other tests running beside it
        // do not count.
        QVERIFY2(took < 4000, qPrintable(QString::number(took) + " ms"));
        // The kept lines come on top of a full table, so inserting is refused as at any 512 rows.
        QVERIFY(!d.insertEmptyRow(0));

        tableOf(d)->item(0, C::ColumnDescription)->setText("edited");
        QCOMPARE(commandListLoaded, 1);
        d.SaveCommandList_automatic();
        // Sections 0 and 1 are the fields and the select text, so just the description d0 is
        // exchanged for the edited one.
        lines[0] = lines[0].section(';', 0, 1) + ";edited";
        // The whole file is compared: the edit in place, the other rows unchanged and the kept
        // lines behind them in their old order.
        QCOMPARE(readFileBytes(path("command.list")), commandListBytes(lines));

        // Save as writes them too; a load of a short list forgets them.
        ScriptedPrompts prompts;
        // The answers are used in turn, the first by the save and the second by the load.
        prompts.fileAnswers << path("copy.list") << path("short.list");
        d.on_pushButton_SaveCommand_clicked();
        QCOMPARE(readFileBytes(path("copy.list")), commandListBytes(lines));
        QVERIFY(writeFileBytes(path("short.list"), commandListBytes(lines.mid(0, 3))));
        d.on_pushButton_LoadCommand_clicked();
        // Lines kept from the long list would otherwise be written behind the short one at the
        // next save.
        QVERIFY(d.keptCommandLines.isEmpty());
        QCOMPARE(tableOf(d)->rowCount(), 20);
    }

    // Read, write, read and write again: the second write equals the first.
    void saveCycleWritesTheSameFile_data()
    {
        QTest::addColumn<QByteArray>("input");
        QStringList lines;
        // 515 lines fill the table and leave three, indices 512 to 514, to be kept aside.
        for (int i = 0; i < 515; ++i) {
            QStringList fields = sampleCommandFields();
            fields[1] = "0x" + QString::number(i % 256, 16).toUpper().rightJustified(2, '0');
            lines << commandListLine(fields, "0", QString("d%1").arg(i));
        }
        QStringList incomplete = lines;
        QStringList missing = sampleCommandFields();
        // Field 3 in file order is the register, one of the cells a command cannot do without.
        missing[3] = QString();
        incomplete[5] = commandListLine(missing, "0", "in the table");
        incomplete[512] = commandListLine(missing, "0", "past the table");
        // A kept command in a form of its own: another select text, an empty item.
        QStringList own = sampleCommandFields();
        own[0] = QString();
        incomplete[513] = commandListLine(own, "7", "own form");
        QTest::newRow("incomplete past the 512th") << commandListBytes(incomplete);
        const QStringList three = lines.mid(0, 3);
        QTest::newRow("two CR line ends") << commandListBytes(three, "\r\r\n");
        QTest::newRow("two byte-order marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF") + commandListBytes(three);
        // Asking for 600 of 515 lines yields all of them, so this case also has lines past the
        // table.
        QTest::newRow("two of both") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF")
                                            + commandListBytes(lines.mid(0, 600), "\r\r\n");
    }
    void saveCycleWritesTheSameFile()
    {
        QFETCH(QByteArray, input);
        QVERIFY(writeFileBytes(path("command.list"), input));
        DialogModbus d;
        LogCapture log;
        QByteArray writes[3];
        for (QByteArray &written : writes) {
            d.loadProjectCommandList();
            // Nothing is edited between load and save, so the mark is set by hand to make the save
            // write.
            commandListLoaded = 1;
            d.SaveCommandList_automatic();
            written = readFileBytes(path("command.list"));
        }
        // The first write may tidy the input, so the rounds are compared with that write and not
        // with the input.
        QCOMPARE(writes[1], writes[0]);
        QCOMPARE(writes[2], writes[0]);
        // Whatever the input had, the file is written with bare LF ends and without a byte-order
        // mark.
        QVERIFY(!writes[0].contains('\r'));
        QVERIFY(!writes[0].startsWith("\xEF\xBB\xBF"));
        QVERIFY(!writes[0].contains("past the table"));
        QVERIFY(!writes[0].contains("in the table"));
    }

    // A list that is there but cannot be read is never written over by the
    // table that stands in for it.
    void unreadableProjectListIsNotReplaced()
    {
        // A folder in the file's place exists but cannot be read as a list, which is not the same
        // as a project without one.
        QDir(dir.path()).mkdir("command.list");
        DialogModbus d;
        LogCapture log;
        d.loadProjectCommandList();
        QCOMPARE(log.lines, QStringList{path("command.list") + " could not be read: the table does not replace it"});
        fillCommandCells(d, 0);
        QVERIFY(d.modified);
        // An edit would otherwise set this mark too. Here it stays 0, so the automatic save passes
        // the table over, while d.modified still records the edit.
        QCOMPARE(commandListLoaded, 0);
        d.SaveCommandList_automatic();
        QVERIFY(QFileInfo(path("command.list")).isDir());

        // A load of a list the user picks makes the table a list again.
        QVERIFY(writeFileBytes(path("other.list"), commandListBytes({commandListLine(sampleCommandFields())})));
        ScriptedPrompts prompts;
        prompts.fileAnswers << path("other.list");
        d.on_pushButton_LoadCommand_clicked();
        QCOMPARE(commandListLoaded, 1);
    }
};

// Supplies the main function with the application object the widgets need. The generated file is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestDialogModbus)
#include "tst_dialogmodbus.moc"
