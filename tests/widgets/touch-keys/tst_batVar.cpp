// The multi-variable button's own rules; what every kind shares is the
// conformance test's (tests/widgets/tst_kindconformance.cpp).
#include "exports/exportstate.h"
#include "exports/varcontrol.h"
#include "exports/variablelists.h"
#include "flashbuild/flashrecord.h"
#include "foundation/foundationstate.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "project/projectstate.h"
#include "support/filebytes.h"
#include "support/kindfixture.h"
#include "support/linefields.h"
#include "support/paracells.h"
#include "widgets/slottables.h"
#include "widgets/touch-keys/batVar.h"

#include <QtTest>
#include <memory>

namespace {

// Eight pairs of address and value, all unset. The trailing comma lets the string be spliced in
// directly before the name field.
const QString sixteenEmpty = "0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,"
                             "0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,";
// The line of a freshly placed button. The four commas after the height enclose three empty
// fields: the two pictures and the page.
const QString newLine = "batVar_0:10,20,100,40,,,," + sixteenEmpty + "batVar_0,Disable,Disable,0x0000,0xFFFF,1;";

// Fields in line order (1-based), as lineWithFields takes them.
enum Field {
    X = 1,
    Unpressed = 5,
    Pressed,
    PageGoto,
    Address0,
    Value0,
    // Pair n has its address at Address0 + 2 * n and its value one further, so pair 3 sits at 14
    // and 15. The eight pairs fill fields 8 to 23, which puts Name at 24.
    Address3 = Address0 + 6,
    Value3,
    Name = 24,
    ReportToHost,
    HostControl,
    TriggerValue,
    Pairing,
    Lock,
};

// Fields not named keep their newLine values, so each test row spells out only what it is about.
QString lineWith(const QMap<int, QString> &fields)
{
    return lineWithFields(newLine, fields);
}

// The byte count reported by the writer must match the bytes it wrote. On a mismatch the caller
// gets a 13-byte text in place of the 51-byte record, so its size or content comparison fails.
QByteArray flashOf(const QString &line)
{
    int count = 0;
    const QByteArray record = writtenRecord(batVar_FlashRecord, line, &count);
    return count == record.size() ? record : QByteArray("count differs");
}

} // namespace

// Each test gets a fresh fixture, but batVarEditRecord, batVarWidgets, paraModel and the address
// and list counters are globals. batVar_New and batVar_FromParaTable leave their result in
// batVarEditRecord, and that is where the tests read it.
class TestBatVar : public QObject {
    Q_OBJECT

    std::unique_ptr<KindFixture> fixture;

private slots:
    // The list number goes back to 1 because varControlLine and conversion expect 0x0001 as the
    // first number in their output.
    void init()
    {
        fixture = std::make_unique<KindFixture>();
        batVarEditRecord = BatVarRecord();
        variableControlListNumber = 1;
    }
    void cleanup() { fixture.reset(); }

    void newButton()
    {
        newWidgetRect = QRect(10, 20, 100, 40);
        // Bare labels are enough to make slots 0 and 1 count as taken, so the new button gets slot
        // 2. The 1 that batVar_New returns is therefore not the slot. The canvas is the labels'
        // parent and deletes them.
        for (int slot : {0, 1}) batVarWidgets[slot] = new QLabel(fixture->canvas());
        nextWriteAddress = 0x0123;
        QCOMPARE(batVar_New(fixture->canvas()), 1);
        // Placing a button leaves the next address alone, since its pairs start out unset.
        QCOMPARE(nextWriteAddress, 0x0123u);
        QCOMPARE(batVar_ToCfgLine(batVarEditRecord),
                 "batVar_2:10,20,100,40,,,," + sixteenEmpty + "batVar_2,Disable,Disable,0x0000,0xFFFF,1;");
        QCOMPARE(batVarWidgets[2]->text(), QString("batVar_2"));
        const QByteArray record = flashOf(newLine);
        QCOMPARE(record.size(), batVarFlashBytes);
        // From byte 3 on come the corners as little-endian words, right and bottom inclusive: 10,
        // 20, then 10 + 100 - 1 = 109 (6D) and 20 + 40 - 1 = 59 (3B).
        QCOMPARE(hexOf(record.left(11)), QString("0B 80 30 0A 00 14 00 6D 00 3B 00"));
        // Unset fields are all FF: two pictures and the page take 6 bytes, eight pairs take 32 and
        // the pairing link 2, together 40.
        QCOMPARE(record.mid(11), QByteArray(40, char(0xFF)));
    }

    // Each row changes a few fields and names the offset and the hex bytes expected there.
    void flashRecord_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("bytes");
        // Reporting turns byte 1 from 80 into C0. The next row shows that only the exact spelling
        // "Enable" does so.
        QTest::newRow("reports") << lineWith({{ReportToHost, "Enable"}}) << 1 << "C0";
        QTest::newRow("reports, lower case") << lineWith({{ReportToHost, "enable"}}) << 1 << "80";
        // Under host control the left and top words give way to FFFF and the trigger value, while
        // right and bottom stay as they were.
        QTest::newRow("host control") << lineWith({{HostControl, "Enable"}, {TriggerValue, "0x0005"}}) << 3
                                      << "FF FF 05 00 6D 00 3B 00";
        // The leading digits are read as decimal, so 0012 becomes 0C and not 12. Without digits
        // the word stays FFFF.
        QTest::newRow("unpressed 0012") << lineWith({{Unpressed, "0012_on.png"}}) << 11 << "0C 00";
        QTest::newRow("unpressed without digits") << lineWith({{Unpressed, "on.png"}}) << 11 << "FF FF";
        QTest::newRow("pressed 0007") << lineWith({{Pressed, "0007_off.png"}}) << 13 << "07 00";
        QTest::newRow("page 3") << lineWith({{PageGoto, "Page0003"}}) << 15 << "03 00";
        QTest::newRow("pair 0") << lineWith({{Address0, "0x1000"}, {Value0, "0x0001"}}) << 17 << "00 10 01 00";
        // A pair takes 4 bytes from offset 17 on, so pair 3 starts at 17 + 3 * 4 = 29 and the
        // pairing link follows the eighth pair at 49.
        QTest::newRow("pair 3") << lineWith({{Address3, "0x7000"}, {Value3, "0x0002"}}) << 29 << "00 70 02 00";
        QTest::newRow("pairing") << lineWith({{Pairing, "0x0004"}}) << 49 << "04 00";
        // clang-format on
    }
    void flashRecord()
    {
        QFETCH(QString, line);
        QFETCH(int, offset);
        QFETCH(QString, bytes);
        const QByteArray record = flashOf(line);
        QCOMPARE(record.size(), batVarFlashBytes);
        // Turns the length of the hex text into a byte count: "0C 00" has 5 characters, and (5 +
        // 1) / 3 = 2.
        QCOMPARE(hexOf(record.mid(offset, (bytes.size() + 1) / 3)), bytes);
    }

    // Mostly malformed input. The fallback differs by field, so a shared parser with one default
    // would break some of these rows.
    void reader_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("value");
        // Text without the 0x prefix reads as address 0, whereas an empty field reads as the unset
        // value 65535.
        QTest::newRow("pair without x") << lineWith({{Address0, "1000"}}) << "address0" << "0";
        QTest::newRow("pair empty") << lineWith({{Address0, ""}}) << "address0" << "65535";
        QTest::newRow("value empty") << lineWith({{Value0, ""}}) << "value0" << "65535";
        QTest::newRow("pair") << lineWith({{Address3, "0x1A2B"}}) << "address3" << "6699";
        // 0x9000 is 36864 and is capped at 32767. 0xFFFF escapes the cap because it stands for no
        // link, and here text without the prefix gives that value too, unlike an address.
        QTest::newRow("pairing 0x9000") << lineWith({{Pairing, "0x9000"}}) << "pairing" << "32767";
        QTest::newRow("pairing 0xFFFF") << lineWith({{Pairing, "0xFFFF"}}) << "pairing" << "65535";
        QTest::newRow("pairing without x") << lineWith({{Pairing, "123"}}) << "pairing" << "65535";
        QTest::newRow("trigger empty") << lineWith({{TriggerValue, ""}}) << "trigger" << "0";
        QTest::newRow("host lower case") << lineWith({{HostControl, "enable"}}) << "hostControl" << "Disable";
        QTest::newRow("empty name") << lineWith({{Name, ""}}) << "name" << "batVar_0";
        // The line ends after seven fields, so the pairs and the lock must come from the defaults
        // and not from reading past the end.
        QTest::newRow("short line: pairs") << "batVar_4:1,2,3,4,a,b,c;" << "address3" << "65535";
        QTest::newRow("short line: lock") << "batVar_4:1,2,3,4,a,b,c;" << "lock" << "1";
        // clang-format on
    }
    void reader()
    {
        QFETCH(QString, line);
        QFETCH(QString, member);
        QFETCH(QString, value);
        const BatVarRecord r = batVar_FromCfgLine(line);
        // Everything is compared as text, so one data table can cover numbers and strings. A
        // misspelt member name yields an empty string and fails the comparison.
        const QMap<QString, QString> values{{"address0", QString::number(r.writeAddr[0])},
                                            {"value0", QString::number(r.writeAddr_value[0])},
                                            {"address3", QString::number(r.writeAddr[3])},
                                            {"pairing", QString::number(r.pairingLink)},
                                            {"trigger", QString::number(r.hostControl_triggerValue)},
                                            {"hostControl", r.hostControl},
                                            {"name", r.name},
                                            {"pageGoto", r.pageGoto},
                                            {"lock", QString::number(r.lock)}};
        QCOMPARE(values.value(member), value);
    }

    // The values are already in the writer's form, four upper-case hex digits after 0x. Only then
    // can the line come back character for character.
    void lineRoundTrip()
    {
        const QString line = lineWith({{Unpressed, "0001_a.png"},
                                       {Pressed, "0002_b.png"},
                                       {PageGoto, "Page0003"},
                                       {Address0, "0x1000"},
                                       {Value0, "0x0007"},
                                       {Address3, "0x700B"},
                                       {Value3, "0x000A"},
                                       {Name, "Start"},
                                       {ReportToHost, "Enable"},
                                       {HostControl, "Enable"},
                                       {TriggerValue, "0x0042"},
                                       {Pairing, "0x0003"},
                                       {Lock, "2"}});
        QCOMPARE(batVar_ToCfgLine(batVar_FromCfgLine(line)), line);
    }

    // The pairs interleaved, address before value; the address rows
    // numbered, the value rows all alike.
    void table()
    {
        batVar_FillParaTable(batVar_FromCfgLine(lineWith({{Address0, "0x0100"}, {Value3, "0x0009"}})));
        // Five rows for name and geometry, three for pictures and page, sixteen for the pairs and
        // three for the host make 27.
        QCOMPARE(paraModel->rowCount(), 27);
        const QStringList labels = columnTexts(*paraModel, 0);
        QCOMPARE(labels.mid(0, 10), (QStringList{"name", "X", "Y", "W", "H", "unpressedIcon", "pressedIcon", "pageGoto",
                                                 "writeAddr0", "    _value"}));
        QCOMPARE(labels.at(22), QString("writeAddr7"));
        QCOMPARE(labels.at(23), QString("    _value"));
        QCOMPARE(labels.mid(24), (QStringList{"reportToHost", "hostControl", "    _triggerValue"}));
        const QStringList cells = columnTexts(*paraModel, 1);
        // Rows 1 to 23 match the line's field numbers, so Address0 is row 8 and Value3 row 15. The
        // name moves from field 24 to row 0, which shifts the host rows down by one.
        QCOMPARE(cells.at(8), QString("0x0100"));
        QCOMPARE(cells.at(9), QString("0xFFFF"));
        QCOMPARE(cells.at(15), QString("0x0009"));
        QCOMPARE(cells.at(26), QString("0x0000"));
    }

    // Every apply clears the pairing link; an emptied address cell empties
    // its pair.
    void readBack()
    {
        // batVar_FromParaTable takes only the table and updates the global edit record, so that
        // record must hold the button before the table is filled and edited.
        batVarEditRecord = batVar_FromCfgLine(lineWith({{Pairing, "0x0005"}, {Address0, "0x0100"}}));
        batVar_FillParaTable(batVarEditRecord);
        setParaCell(8, "");
        setParaCell(14, "0x0200");
        setParaCell(15, "0x0003");
        batVar_FromParaTable(*paraModel);
        const BatVarRecord &r = batVarEditRecord;
        QCOMPARE(r.pairingLink, uint16_t(0xFFFF));
        QCOMPARE(r.writeAddr[0], uint16_t(0xFFFF));
        QCOMPARE(r.writeAddr[3], uint16_t(0x0200));
        QCOMPARE(r.writeAddr_value[3], uint16_t(0x0003));
        // The cleared link has to reach the flash record as well, where it is the last word, at
        // offset 49.
        QCOMPARE(hexOf(flashOf(batVar_ToCfgLine(r)).mid(49)), QString("FF FF"));
    }

    // The button is rewritten as a comboButton line that carries 0x7014 and the current list
    // number, here 1. Its own name, host fields, pairing link and lock return unchanged at the
    // end.
    void varControlLine()
    {
        newWidgetRect = QRect(10, 20, 100, 40);
        QCOMPARE(batVar_New(fixture->canvas()), 1);
        QCOMPARE(batVar_VarControlLine(batVarEditRecord),
                 QString("comboButton_0:10,20,100,40,,,Enable,Disable,Disable,0x0,,0x7014,0x0001,0x0,10,,0xFFFF,"
                         "0xFFFF,0x0,10,,0xFFFF,0xFFFF,batVar_0,Disable,Disable,0x0000,0xFFFF,1;"));
    }

    // The conversion numbers a list for a button with one pair or more; the
    // line names the number either way.
    void conversion()
    {
        const QString two = lineWith({{Address0, "0x1000"}, {Value0, "0x0001"}, {Address3, "0x1001"}});
        // replace changes every occurrence, so the prefix and the name field stay the same as each
        // other.
        const QString none = QString(newLine).replace("batVar_0", "batVar_1");
        const QString one = lineWith({{Address3, "0x2000"}, {Value3, "0x0005"}}).replace("batVar_0", "batVar_2");
        const VariableControlPage page = convertVariableControlPage({"Page:Page0000;", two, none, one});
        // A table row holds the list number, the byte length at 4 bytes a pair, and then the pairs
        // that are set. The missing value of 0x1001 is written as 0xFFFF.
        QCOMPARE(page.table, (QStringList{"1,8,0x1000,0x0001,0x1001,0xFFFF", "2,4,0x2000,0x0005"}));
        QCOMPARE(page.lines.size(), 4);
        QVERIFY(page.lines.at(1).startsWith("comboButton_0:10,20,100,40,,,Enable,Disable,Disable,0x0,,0x7014,0x0001,"));
        // The button without pairs names list 2 but doesn't use it up, so the next button gets
        // number 2 as well.
        QVERIFY(page.lines.at(2).startsWith("comboButton_1:") && page.lines.at(2).contains(",0x7014,0x0002,"));
        QVERIFY(page.lines.at(3).contains(",0x7014,0x0002,"));
        QVERIFY(page.lines.at(3).contains(",batVar_2,Disable,"));
    }

    void listWriteAddrs()
    {
        const BatVarRecord r = batVar_FromCfgLine(
            lineWith({{Address0, "0x0010"}, {Value0, "0x0001"}, {Address3, "0x7000"}, {Value3, "0x0002"}}));
        // Values are listed along with their addresses, in pair order, and unset pairs are left
        // out.
        QCOMPARE(batVar_ListWriteAddrs(r), (QStringList{"0x0010", "0x0001", "0x7000", "0x0002"}));
        QVERIFY(batVar_ListWriteAddrs(batVar_FromCfgLine(newLine)).isEmpty());
    }

    // An error text means that the line was refused; otherwise labelSize is the size the label
    // should have on the canvas.
    void restore_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QSize>("labelSize");
        QTest::newRow("slot 128") << QString(newLine).replace("batVar_0", "batVar_128")
                                  << "Error BatchVar index:128" << QSize();
        QTest::newRow("picture 80 x 30") << lineWith({{Unpressed, "0012_on.png"}}) << "" << QSize(80, 30);
        // A missing picture gives a 20 x 20 label, whereas a name that leads out of the folder
        // leaves the label at the line's own 100 x 40.
        QTest::newRow("missing picture") << lineWith({{Unpressed, "0013_gone.png"}}) << "" << QSize(20, 20);
        QTest::newRow("outside the folder") << lineWith({{Unpressed, "../0012_on.png"}}) << "" << QSize(100, 40);
        QTest::newRow("no picture") << newLine << "" << QSize(100, 40);
        // clang-format on
    }
    void restore()
    {
        QFETCH(QString, line);
        QFETCH(QString, error);
        QFETCH(QSize, labelSize);
        fixture->writePicture("0012_on.png", 80, 30);
        QCOMPARE(batVar_Restore(line, fixture->canvas()), error);
        // A refused line has no label to look at.
        if (!error.isEmpty()) return;
        QCOMPARE(batVarWidgets[0]->size(), labelSize);
        QCOMPARE(batVarWidgets[0]->geometry().topLeft(), QPoint(10, 20));
        // The line keeps its own size.
        QCOMPARE(QSize(batVar_FromCfgLine(line).W, batVar_FromCfgLine(line).H), QSize(100, 40));
    }

    // The row starts with the page number, the object name and the given name. Unlike
    // listWriteAddrs it keeps all sixteen positions, so the value 0x0005 appears even though its
    // address is unset.
    void variableListRow()
    {
        QStringList display, touch;
        appendVariableListRows(
            2, {"Page:x;", lineWith({{Address0, "0x0100"}, {Value0, "0x0001"}, {Value3, "0x0005"}, {Name, "Go"}})},
            display, touch);
        QCOMPARE(touch, QStringList{"2,batVar_0,Go,0x0100,0x0001,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0x0005,"
                                    "0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF, \n"});
        QVERIFY(display.isEmpty());
    }

    // Each pair's variable counts one word; the kind takes no address of its own.
    void addressSpans()
    {
        const KindFunctions &f = *kindByPrefix("batVar")->functions;
        const AddressSpans spans = f.addressSpans(lineWith({{Address0, "0x0100"}, {Address3, "0x0300"}}));
        // Unset pairs keep their place with address 0xFFFF, so a span's index is its pair number.
        QCOMPARE(spans.size(), batVarWriteCount);
        QCOMPARE(spans.at(0).address, uint16_t(0x0100));
        QCOMPARE(spans.at(3).address, uint16_t(0x0300));
        QCOMPARE(spans.at(3).words, 1u);
        QCOMPARE(spans.at(7).address, uint16_t(0xFFFF));
        QVERIFY(!f.pasteAddressWords);
        QVERIFY(!f.headerDefine);
    }
};

// Supplies main. The .moc include has to follow the class it was generated from.
QTEST_MAIN(TestBatVar)
#include "tst_batVar.moc"
