/*
 * Tests the export of variable lists to TouchWidget.csv and DisplayWidget.csv, from the writing of
 * a file and of single rows up to the menu action of the main window. A page line is matched to a
 * widget kind by its prefix, and that kind's producer appends rows to the display list or the
 * touch list. For the export tests StandInRows puts simple producers into the kind registry, so
 * the expected cells follow from the numbers in the line. It takes them out again when it goes out
 * of scope, so it has to be alive while lines are exported.
 */
#include "exports/csvfiles.h"
#include "exports/variablelists.h"
#include "exports/variablerows.h"
#include "foundation/common/hextext.h"
#include "foundation/common/supplierkey.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/mainwindow.h"
#include "project/projectstate.h"
#include "support/projectfolder.h"
#include "support/scriptedprompts.h"
#include "support/testkind.h"
#include "widgets/kinds.h"

#include <QAction>
#include <QStandardItemModel>
#include <QtTest>

// QTest columns keep their values in a QVariant, so the enum needs this before addColumn and
// QFETCH can use it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(TouchRowForm)

namespace {

const QByteArray touchHeader = "PageID,WidgetName,Name    ,WriteAddr,Length,\n";
const QByteArray displayHeader = "PageID,WidgetName,Name    ,WriteAddr,Length,ParameterAddr,Length\n";

// Stand-in producers over the stand-in kind's line reader: a touch row of
// the address-and-length form, a display row of seven cells.
void standInTouchRows(int page, const QString &line, QStringList &, QStringList &touchRows)
{
    const TestKindRecord r = TestKind::recordOf(line);
    TouchRowFields f(r.objectName, QStringLiteral("T"));
    f.writeAddr = uint16_t(r.X);
    f.length = uint16_t(r.W);
    touchRows << touchListRow(TouchRowForm::AddressLength, page, f);
}

// With x 4096, y 0x2000 and w 20 the last four cells are 0x1000, 20, 0x2000 and 2: the length
// comes from w and stands between x and y. The unnamed fourth parameter is the touch list.
void standInDisplayRows(int page, const QString &line, QStringList &displayRows, QStringList &)
{
    const TestKindRecord r = TestKind::recordOf(line);
    displayRows << variableListRow(page, r.objectName, QStringLiteral("D"),
                                   {hexCell(uint16_t(r.X)), toDecimalText(r.W), hexCell(uint16_t(r.Y)), "2"});
}

// While alive, the prefix's row is a copy of the kind's own with the
// stand-in's roles and that producer.
class StandInRows {
public:
    using Rows = void (*)(int, const QString &, QStringList &, QStringList &);
    StandInRows(const QString &prefix, Rows rows) : row(*kindByPrefix(prefix)), roles(testKindFunctions)
    {
        roles.variableListRows = rows;
        // row points at roles in the same object, so the row of a copy would point back into the
        // first one: use this class only as a named local. Both are complete before replaceKindRow
        // puts the row in the registry.
        row.functions = &roles;
        previous = replaceKindRow(&row);
    }
    // This also runs when a failed QCOMPARE leaves a test early, so the kind's own row is back for
    // the next test.
    ~StandInRows() { replaceKindRow(previous); }

private:
    WidgetKind row;
    KindFunctions roles;
    const WidgetKind *previous;
};

// The producer the registry finds for a line; null: none.
bool hasRowsRole(const QString &line)
{
    const WidgetKind *kind = landedKindOfName(line);
    return kind && kind->functions->variableListRows;
}

// The order is x, y, w: line("keypad_0", 16, 0, 4) gives a touch row with address 0x0010 and
// length 4.
QString line(const QString &name, int x, int y = 0, int w = 0)
{
    return TestKind::lineOf(name, x, y, w);
}

} // namespace

class TestVariableLists : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        supplierKey = effectiveDefaultSupplierKey();
        // -1 stands for no open project, which menuAction relies on for its first trigger.
        currentPageIndex = -1;
    }

    void csvFiles()
    {
        ProjectFolder folder;
        const QString path = folder.path() + "list.csv";
        // Each text is cut at its null character, together with the line end behind it. The header
        // loses just "lost", but the second row shrinks to "2," and the third row follows on the
        // same line.
        QVERIFY(writeCsvFile(path, QString("a,b\n") + QChar(0) + "lost",
                             {"1,x\n", QString("2,") + QChar(0) + "y\n", "3,中\n"}));
        QCOMPARE(folder.fileBytes("list.csv"), QByteArray("a,b\n1,x\n2,3,\xE4\xB8\xAD\n"));
        QVERIFY(writeCsvFile(path, "h\n")); // anew: nothing of the old survives
        QCOMPARE(folder.fileBytes("list.csv"), QByteArray("h\n"));
        QStringList failures;
        QVERIFY(!writeCsvFile(folder.path() + "missing/list.csv", "h\n", {"x\n"}, &failures));
        // Neither the header nor the row can be written, yet the failure is reported once.
        QCOMPARE(failures.size(), 1);
        QVERIFY2(failures.first().startsWith("Fail to write " + folder.path() + "missing/list.csv: "),
                 qPrintable(failures.first()));
    }

    void touchRows_data()
    {
        // clang-format off
        QTest::addColumn<TouchRowForm>("form");
        QTest::addColumn<QString>("widgetName");
        QTest::addColumn<int>("writeAddr");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("pageGoto");
        QTest::addColumn<QString>("row");
        QTest::newRow("keypad") << TouchRowForm::AddressLength << "keypad_0" << 0x10 << 4 << 0 << ""
                                << "0,keypad_0,K,0x0010,4, , \n";
        QTest::newRow("enkeyB") << TouchRowForm::AddressLength << "enkeyB_1" << 0xA0 << 12 << 0 << ""
                                << "0,enkeyB_1,K,0x00A0,12, , \n";
        QTest::newRow("zero address and length") << TouchRowForm::AddressLength << "cnkeyB_0" << 0 << 0 << 0 << ""
                                                 << "0,cnkeyB_0,K,0x0000,0, , \n";
        QTest::newRow("kbkey") << TouchRowForm::KeyCode << "kbkey_0" << 0 << 0 << 0x0D << ""
                               << "0,kbkey_0,K, , ,0x000D, \n";
        // The button form leaves the last cell empty when there is no page to go to, where the
        // rows above put a blank.
        QTest::newRow("button, empty pageGoto") << TouchRowForm::Button << "button_0" << 0 << 0 << 1 << ""
                                                << "0,button_0,K, , ,0x0001,\n";
        QTest::newRow("button to a page") << TouchRowForm::Button << "button_2" << 0 << 0 << 0xFFFF << "Page0003"
                                          << "0,button_2,K, , ,0xFFFF,Page0003\n";
        // The length field is 9 but the row has 2, so this form does not take its length from the
        // field.
        QTest::newRow("slmenu") << TouchRowForm::SlideMenu << "slmenu_0" << 0x20 << 9 << 0 << ""
                                << "0,slmenu_0,K,0x0020,2, , \n";
        // clang-format on
    }
    void touchRows()
    {
        QFETCH(TouchRowForm, form);
        QFETCH(QString, widgetName);
        QFETCH(int, writeAddr);
        QFETCH(int, length);
        QFETCH(int, code);
        QFETCH(QString, pageGoto);
        QFETCH(QString, row);
        TouchRowFields f(widgetName, "K");
        f.writeAddr = uint16_t(writeAddr);
        f.length = uint16_t(length);
        f.code = uint16_t(code);
        f.pageGoto = pageGoto;
        QCOMPARE(touchListRow(form, 0, f), row);
    }

    void batVarRow()
    {
        TouchRowFields f("batVar_0", "B");
        f.slotAddr.fill(0xFFFF);
        f.slotValue.fill(0x0005);
        f.slotAddr[0] = 0x0100;
        f.slotValue[0] = 0x0001;
        const QString row = touchListRow(TouchRowForm::BatchVar, 3, f);
        QVERIFY(row.endsWith(", \n"));
        const QStringList cells = row.chopped(1).split(',');
        QCOMPARE(cells.size(), 20);
        QCOMPARE(cells.mid(0, 5), QStringList({"3", "batVar_0", "B", "0x0100", "0x0001"}));
        // Without its line end the row has 20 cells: the page and two names in 0 to 2, eight
        // address and value pairs in 3 to 18 and a blank in 19. Slot 0 is compared above, so the
        // loop starts at slot 1, with its address in cell 5 and its value in cell 6, and ends at
        // cells 17 and 18.
        for (int cell = 6; cell <= 18; cell += 2) {
            QCOMPARE(cells[cell - 1], QString("0xFFFF"));
            QCOMPARE(cells[cell], QString("0x0005"));
        }
        QCOMPARE(cells[19], QString(" "));
    }

    void commaInNameMovesCells()
    {
        TouchRowFields f("keypad_1", "a,b");
        f.writeAddr = 0x10;
        f.length = 2;
        // Names are written without quotes or escapes, so a comma in one adds a cell: this row
        // splits into eight cells, not seven, and the address moves from index 3 to 4.
        QCOMPARE(touchListRow(TouchRowForm::AddressLength, 1, f), QString("1,keypad_1,a,b,0x0010,2, , \n"));
    }

    void dispatch_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("hasRows");
        QTest::newRow("stand-in kind") << "keypad_0:1,2,3,4,1;" << true;
        QTest::newRow("page line") << "Page:0,1;" << false;
        QTest::newRow("popbox") << "popbox_0:1,2;" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("foreign") << "foo_1:1,2;" << false;
        QTest::newRow("landed slider") << "slider_0:1;" << true;
        QTest::newRow("landed number") << "number_0:1;" << true;
        QTest::newRow("landed camera") << "camera_0:1;" << true;
        QTest::newRow("landed encoder") << "encoder_0:1;" << true;
        QTest::newRow("landed needle") << "needle_0:1;" << true;
        QTest::newRow("case counts") << "Keypad_0:1;" << false;
        // clang-format on
    }
    void dispatch()
    {
        QFETCH(QString, text);
        QFETCH(bool, hasRows);
        StandInRows keypad("keypad", standInTouchRows);
        QCOMPARE(hasRowsRole(text), hasRows);
    }

    // The popbox's row says it has no rows: the registry test asks for none.
    void popboxDeclaresNoRows()
    {
        QVERIFY(!kindByPrefix("popbox")->hasVariableRows);
        QVERIFY(kindByPrefix("keypad")->hasVariableRows);
    }

    // Rows follow the page order and the line order; PageID is the position
    // in the page list; display and touch rows each go to their own list.
    void export_()
    {
        StandInRows keypad("keypad", standInTouchRows);
        StandInRows label("label", standInDisplayRows);
        LogCapture log;
        ProjectFolder folder;
        folder.writePage("Page0000", {"Page:0,white;", line("keypad_0", 16, 0, 4), "popbox_0:1,2,3;",
                                      line("label_2", 4096, 0x2000, 20), line("keypad_3", 0x40, 0, 1)});
        // Page0007 stands second in the list given to the export, so its row gets PageID 1, not 7.
        folder.writePage("Page0007", {"Page:7;", line("label_0", 1, 2, 3)});
        QVERIFY(exportVariableLists(folder.path(), {"Page0000", "Page0007"}));
        QCOMPARE(folder.fileBytes("TouchWidget.csv"),
                 touchHeader + "0,keypad_0,T,0x0010,4, , \n0,keypad_3,T,0x0040,1, , \n");
        QCOMPARE(folder.fileBytes("DisplayWidget.csv"),
                 displayHeader + "0,label_2,D,0x1000,20,0x2000,2\n1,label_0,D,0x0001,3,0x0002,2\n");
        QVERIFY(log.lines.isEmpty());

        // Twice in a row: the same files.
        const QByteArray touch = folder.fileBytes("TouchWidget.csv");
        QVERIFY(exportVariableLists(folder.path(), {"Page0000", "Page0007"}));
        QCOMPARE(folder.fileBytes("TouchWidget.csv"), touch);
    }

    // A page that cannot be read, or holds no widgets, adds nothing and
    // still counts for the positions after it.
    void unreadableAndEmptyPagesKeepPositions()
    {
        StandInRows keypad("keypad", standInTouchRows);
        LogCapture log;
        ProjectFolder folder;
        // A file that is there and cannot be read is named; Page0003 has none.
        QVERIFY(QDir().mkpath(folder.path() + "Plugin/Page0000.cfg"));
        folder.writePage("Page0001", {"Page:1;"});
        folder.writePage("Page0002", {"Page:2;", line("keypad_5", 5, 0, 2)});
        // Positions 0, 1 and 3 give no rows, yet keypad_5 keeps PageID 2. The log must hold
        // exactly one line, so the missing file of Page0003 is passed over in silence.
        QVERIFY(exportVariableLists(folder.path(), {"Page0000", "Page0001", "Page0002", "Page0003"}));
        QCOMPARE(folder.fileBytes("TouchWidget.csv"), touchHeader + "2,keypad_5,T,0x0005,2, , \n");
        QCOMPARE(folder.fileBytes("DisplayWidget.csv"), displayHeader);
        QCOMPARE(log.lines, QStringList{"Can't open this file: " + folder.path() + "Plugin/Page0000.cfg"});
    }

    void linesWithoutRows()
    {
        StandInRows keypad("keypad", standInTouchRows);
        QStringList display, touch;
        // encoder_0 has a producer, as dispatch shows, but it adds nothing for this line. The
        // PageID comes from the argument: the row says 4 although the page line says 0.
        appendVariableListRows(4, {"Page:0;", "", "garbage", "popbox_1:0;", "encoder_0:1;", line("keypad_1", 1, 0, 1)},
                               display, touch);
        QCOMPARE(touch, QStringList{"4,keypad_1,T,0x0001,1, , \n"});
        QVERIFY(display.isEmpty());
    }

    void noPages()
    {
        LogCapture log;
        ProjectFolder folder;
        folder.writeFile("TouchWidget.csv", "old\n");
        // An empty page list counts as success: the old file is replaced by the header alone, so
        // no stale rows remain, and a log line tells why.
        QVERIFY(exportVariableLists(folder.path(), {}));
        QCOMPARE(folder.fileBytes("TouchWidget.csv"), touchHeader);
        QCOMPARE(folder.fileBytes("DisplayWidget.csv"), displayHeader);
        QCOMPARE(log.lines, QStringList{"There aren't any variable to bin!"});
    }

    void unwritableListIsLogged()
    {
        LogCapture log;
        ProjectFolder folder;
        const QString missing = folder.path() + "gone/";
        // The folder is not made, so neither file can be created. Both messages are expected, so a
        // failure on the first list must not keep the second from being tried.
        QVERIFY(!exportVariableLists(missing, {"Page0000"}));
        QVERIFY(log.lines.contains("Fail to create " + missing + "TouchWidget.csv"));
        QVERIFY(log.lines.contains("Fail to create " + missing + "DisplayWidget.csv"));
    }

    void menuAction()
    {
        ScriptedPrompts scripted;
        StandInRows keypad("keypad", standInTouchRows);
        ProjectFolder folder;
        folder.writePage("Page0000", {"Page:0;", line("keypad_0", 16, 0, 4)});
        MainWindow w;
        LogCapture log;
        projectDir = folder.path();

        // No project: nothing at all.
        w.ui->actionExport_variable->trigger();
        QVERIFY(log.lines.isEmpty());
        QVERIFY(folder.fileBytes("TouchWidget.csv").isEmpty());

        currentPageIndex = 0;
        // setItem replaces the placeholder in row 0 and adds no row, so the name list holds just
        // this page.
        pageModel->setItem(0, 0, new QStandardItem("0000"));
        QCOMPARE(w.pageNameList(), QStringList{"Page0000"});
        w.ui->actionExport_variable->trigger();
        QCOMPARE(log.lines, QStringList{"CSV files are ready!"});
        QCOMPARE(folder.fileBytes("TouchWidget.csv"), touchHeader + "0,keypad_0,T,0x0010,4, , \n");

        // A list that cannot be written: its failure, not "ready".
        log.lines.clear();
        projectDir = folder.path() + "gone/";
        w.ui->actionExport_variable->trigger();
        QVERIFY(!log.lines.contains("CSV files are ready!"));
        QVERIFY(log.lines.contains("Fail to create " + projectDir + "TouchWidget.csv"));
        currentPageIndex = -1;
    }

    void placeholderRowIsNoPage()
    {
        ScriptedPrompts scripted;
        MainWindow w;
        // A new window has one row in the page model before a project is open, so the row count
        // alone does not tell whether there are pages; pageNameList has to leave that row out.
        QCOMPARE(pageModel->rowCount(), 1);
        QCOMPARE(w.pageNameList(), QStringList());
    }
};

QTEST_MAIN(TestVariableLists)
#include "tst_variablelists.moc"
