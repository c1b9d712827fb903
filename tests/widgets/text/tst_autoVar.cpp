// The automatic variable's own rules; what every kind shares is the
// conformance test's (tests/widgets/tst_kindconformance.cpp).
#include "catalog/propertylabels.h"
#include "flashbuild/buildstate.h"
#include "foundation/common/binio.h"
#include "foundation/foundationstate.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "project/projectstate.h"
#include "support/filebytes.h"
#include "support/kindfixture.h"
#include "support/linefields.h"
#include "support/paracells.h"
#include "widgets/slottables.h"
#include "widgets/text/autoVar.h"

#include <QtTest>
#include <memory>

namespace {

// Eight pairs of address and value make 16 fields. Each keeps its comma, so the name can follow
// directly in the line below.
const QString noPairs = QString("0xFFFF,").repeated(16);
// What autoVar_New must write for slot 3 after init(). The pairs take fields 19 to 34, which puts
// the name at 35 and the lock at 36.
const QString newAutoVarLine =
    "autoVar_3:0xFFFF,100,50,80,30,0x0012,0,0,1,2,1,1,0xFFFF,short,0,100,+,Disable," + noPairs + "autoVar_3,1;";

// Field numbers of the line (1-based).
enum Field {
    // Fields 1 to 34 share their numbers with the rows of the parameter table. The name is the
    // exception: field 35, but row 0.
    ParameterAddr = 1,
    X = 2,
    PresetAddr = 6,
    PresetValue = 7,
    LoopCode = 8,
    OnceCode = 9,
    StopCode = 10,
    Interval = 12,
    TargetAddr = 13,
    DataType = 14,
    MinValue = 15,
    MaxValue = 16,
    Gradation = 17,
    ReportToHost = 18,
    FirstPair = 19, // writeAddr0; its value is 20, writeAddr7 is 33
    Name = 35,
    Lock = 36,
};

// Rows of the parameter table.
enum Row {
    // Kept apart from Field although most numbers agree, so that a test says whether it edits a
    // table cell or a line.
    NameRow = 0,
    ParameterAddrRow = 1,
    XRow = 2,
    OnceCodeRow = 9,
    IntervalRow = 12,
    MinValueRow = 15,
    MaxValueRow = 16,
    FirstPairRow = 19,
};

// The head carries the slot and the object name. Changing it leaves the name field at autoVar_3,
// which lets a test tell which of the two a message or a label uses.
QString lineWith(const QMap<int, QString> &fields, const QString &head = "autoVar_3")
{
    return lineWithFields(head + newAutoVarLine.mid(newAutoVarLine.indexOf(':')), fields);
}

QString fieldOf(const QString &line, int field)
{
    // Cuts at the first colon, drops the closing semicolon and counts from 1. A field past the end
    // gives an empty string instead of an assertion, because value() is used and not at().
    QString body = line.section(':', 1);
    body.chop(1);
    return body.split(',').value(field - 1);
}

QByteArray recordOf(const QString &line, int *count = nullptr)
{
    // The writer fills this array while the record function runs, so it has to be declared before
    // the writer and is returned when the function is done.
    QByteArray record;
    RecordWriter out(record, 100);
    const int n = autoVar_FlashRecord(out, line);
    if (count) *count = n;
    return record;
}

} // namespace

// The tests drive the kind from three sides: line to record and back, record to table and back,
// and line to flash bytes. The edit record, table model, variable image and error log are globals
// shared with the kind's code, and the fixture is rebuilt for each data row.
class TestAutoVar : public QObject {
    Q_OBJECT

    std::unique_ptr<KindFixture> fixture;

    // Brings the edit record and the table into the same state, as if the widget had been
    // selected. The read-back tests need both, since they change one cell and expect the other
    // values to come back as they were.
    void select(const QString &line)
    {
        autoVarEditRecord = autoVar_FromCfgLine(line);
        autoVar_FillParaTable(autoVarEditRecord);
    }

private slots:
    void init()
    {
        fixture.reset();
        fixture = std::make_unique<KindFixture>();
        // These two globals are the source of 100,50,80,30 and 0x0012 in newAutoVarLine.
        newWidgetRect = QRect(100, 50, 80, 30);
        nextWriteAddress = 0x0012;
        autoVarEditRecord = AutoVarRecord();
    }
    void cleanup() { fixture.reset(); }

    // --- New, Restore ----------------------------------------------------------

    void newAutoVar()
    {
        QLabel taken;
        // Occupies slots 0 to 2 with a dummy label, so that the search for a free slot ends at 3
        // and the number shows in the name.
        for (int slot = 0; slot < 3; ++slot) autoVarWidgets[slot] = &taken;
        QCOMPARE(autoVar_New(fixture->canvas()), 1);
        // The dummy lives on this function's stack, so its address must not stay in the global
        // slots.
        for (int slot = 0; slot < 3; ++slot) autoVarWidgets[slot] = nullptr;
        QCOMPARE(autoVar_ToCfgLine(autoVarEditRecord), newAutoVarLine);
        // A new control variable uses one word, so the next address moves on by one.
        QCOMPARE(nextWriteAddress, 0x0013u);
        QCOMPARE(autoVarWidgets[3]->text(), QString("autoVar_3"));
        QCOMPARE(autoVarWidgets[3]->geometry(), QRect(100, 50, 80, 30));
    }

    void restore()
    {
        // A slot number that is out of range gives a message with that number; an empty string is
        // success.
        QCOMPARE(autoVar_Restore(lineWith({}, "autoVar_64"), fixture->canvas()), QString("Error AutoVar index:64"));
        QCOMPARE(autoVar_Restore(lineWith({{Name, "Fan"}}, "autoVar_5"), fixture->canvas()), QString());
        // The label shows the name field, not the object name in the head, and it is plain text
        // without a pixmap.
        QCOMPARE(autoVarWidgets[5]->text(), QString("Fan"));
        QVERIFY(autoVarWidgets[5]->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(autoVar_Restore(lineWith({{Name, ""}}, "autoVar_6"), fixture->canvas()), QString());
        // An empty name stays empty on the canvas too; the object name is not put in its place.
        QCOMPARE(autoVarWidgets[6]->text(), QString());
    }

    // --- Reader ---------------------------------------------------------------

    // (loop, once, stop) as typed and as read.
    void codes_data()
    {
        // clang-format off
        QTest::addColumn<QString>("typed");
        // The three codes have to differ. A once code equal to the loop code becomes loop + 1. A
        // stop code equal to either of the others becomes once + 1, and one more if that is the
        // loop code.
        QTest::addColumn<QString>("read");
        // Once moves to 6 first, and stop is then placed after the moved value, at 7.
        QTest::newRow("all equal") << "5,5,5" << "5,6,7";
        // Stop goes to once + 1 = 8, not to the nearer free value 6.
        QTest::newRow("stop is loop") << "5,7,5" << "5,7,8";
        QTest::newRow("stop is once") << "5,6,6" << "5,6,7";
        QTest::newRow("stop is loop, then once") << "5,6,5" << "5,6,7";
        // Stop equals once, so it tries 4 + 1 = 5. That is the loop code, so it goes on to 6.
        QTest::newRow("both one below loop") << "5,4,4" << "5,4,6";
        // The codes are 16 bits wide: 65535 + 1 wraps to 0, which is the loop code here, and the
        // result is 1.
        QTest::newRow("wrap") << "0,65535,65535" << "0,65535,1";
        QTest::newRow("apart") << "0,1,2" << "0,1,2";
        // clang-format on
    }
    void codes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, read);
        const QStringList t = typed.split(','), r = read.split(',');
        // Reads the line and writes it again, so the changed codes are seen as they would be
        // saved.
        const QString line =
            autoVar_ToCfgLine(autoVar_FromCfgLine(lineWith({{LoopCode, t[0]}, {OnceCode, t[1]}, {StopCode, t[2]}})));
        QCOMPARE(QStringList({fieldOf(line, LoopCode), fieldOf(line, OnceCode), fieldOf(line, StopCode)}), r);
    }

    void reader_data()
    {
        // clang-format off
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        // An interval of 0 is not kept; 1 is the least.
        QTest::newRow("interval 0") << int(Interval) << "0" << "1";
        // A limit is kept as text and loses whatever is not a digit, the point included, so 12.5
        // becomes 125 and not 12.
        QTest::newRow("limit 12.5") << int(MaxValue) << "12.5" << "125";
        // Since it is text, the zero in front survives as well.
        QTest::newRow("limit -0.25") << int(MinValue) << "-0.25" << "-025";
        // A minus counts just when it stands before the first digit. Here it comes after the 1 and
        // is dropped; in the next row a letter stands before it, and it is kept.
        QTest::newRow("late minus") << int(MaxValue) << "1-2" << "12";
        QTest::newRow("letters") << int(MinValue) << "a-5" << "-5";
        // Filled but without 0x gives 0x0000, while the empty field in the next row gives 0xFFFF.
        // For parameterAddr, two rows further down, empty gives 0x0000 as well.
        QTest::newRow("pair without x") << int(FirstPair) << "1234" << "0x0000";
        QTest::newRow("empty pair") << int(FirstPair + 1) << "" << "0xFFFF";
        QTest::newRow("pair 0x71FF") << int(FirstPair + 14) << "0x71FF" << "0x71FF";
        QTest::newRow("empty parameterAddr") << int(ParameterAddr) << "" << "0x0000";
        QTest::newRow("target without x") << int(TargetAddr) << "12" << "0x0000";
        QTest::newRow("minus lost") << int(X) << "-4" << "4";
        QTest::newRow("empty name") << int(Name) << "" << "";
        // The lock reads as 1 whatever the line says.
        QTest::newRow("lock 0") << int(Lock) << "0" << "1";
        // Unknown words are not corrected in the record. They are judged when the flash record is
        // written; see fields_data().
        QTest::newRow("texts kept") << int(Gradation) << "up" << "up";
        QTest::newRow("data type kept") << int(DataType) << "word" << "word";
        // clang-format on
    }
    void reader()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, written);
        // Compares the complete line, so the row also fails if correcting one field disturbs
        // another.
        QCOMPARE(autoVar_ToCfgLine(autoVar_FromCfgLine(lineWith({{field, text}}))), lineWith({{field, written}}));
    }

    void limitsInOrder_data()
    {
        // clang-format off
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<QString>("readMaximum");
        // A maximum below the minimum becomes minimum + 1.
        QTest::newRow("10 and 3") << "10" << "3" << "11";
        // The order is judged after the points are dropped: 1.5 counts as 15, which is above 10,
        // so the maximum becomes 16.
        QTest::newRow("1.5 and 10") << "1.5" << "10" << "16";
        QTest::newRow("equal") << "7" << "7" << "7";
        QTest::newRow("-5 and -9") << "-5" << "-9" << "-4";
        // A text too large for 32 bits is compared as 0. That is above -1, so the order is
        // accepted and the long text stays as it was.
        QTest::newRow("beyond 32 bits counts 0") << "-1" << "99999999999" << "99999999999";
        // clang-format on
    }
    void limitsInOrder()
    {
        QFETCH(QString, minimum);
        QFETCH(QString, maximum);
        QFETCH(QString, readMaximum);
        const AutoVarRecord r = autoVar_FromCfgLine(lineWith({{MinValue, minimum}, {MaxValue, maximum}}));
        QCOMPARE(r.maxValue, readMaximum);
    }

    void lineEndingEarly()
    {
        // Neither the closing semicolon nor fields 8 to 36 are there. The last field present is
        // still read whole, as 5.
        const AutoVarRecord r = autoVar_FromCfgLine("autoVar_2:0xFFFF,1,2,3,4,0x0010,5");
        QCOMPARE(r.presetAddr_value, uint16_t(5));
        // An absent field goes through the same rules as an empty or bad one: the interval is
        // lifted to 1, a pair reads 0xFFFF and the lock is 1. The slot comes from the head.
        QCOMPARE(r.interval, uint16_t(1));
        QCOMPARE(r.writeAddr[7], uint16_t(0xFFFF));
        QCOMPARE(r.name, QString());
        QCOMPARE(r.lock, uint16_t(1));
        QCOMPARE(r.slot, uint16_t(2));
    }

    // --- Parameter table ----------------------------------------------------------

    void tableRows()
    {
        select(lineWith({{FirstPair + 14, "0x7000"}, {FirstPair + 15, "0x0003"}}));
        // 19 single rows and 16 for the eight pairs.
        QCOMPARE(paraModel->rowCount(), 35);
        QStringList labels{"name",
                           "parameterAddr",
                           "X",
                           "Y",
                           "W",
                           "H",
                           "presetAddr",
                           "    _value",
                           "loopCode",
                           "onceCode",
                           "stopCode",
                           "stepValue",
                           "interval(10ms)",
                           "targetAddr",
                           "    dataType",
                           "minValue",
                           "maxValue",
                           "gradation",
                           "reportToHost"};
        // The value rows share one label, so the label cannot identify them; code has to go by the
        // row number.
        for (int k = 0; k < 8; ++k) labels << "writeAddr" + QString::number(k) << "    _value";
        QCOMPARE(columnTexts(*paraModel, 0), labels);
        QStringList values{"autoVar_3", "0xFFFF", "100", "50",     "80",    "30", "0x0012", "0", "0",      "1",
                           "2",         "1",      "1",   "0xFFFF", "short", "0",  "100",    "+", "Disable"};
        // Seven untouched pairs, and then the eighth with its own values, which shows that the
        // last pair lands in the last two rows.
        for (int k = 0; k < 7; ++k)
            values << "0xFFFF"
                   << "0xFFFF";
        values << "0x7000"
               << "0x0003";
        QCOMPARE(columnTexts(*paraModel, 1), values);
        // The labels are chosen while the table is filled, so a change of language shows after the
        // next fill.
        languageIndex = 1;
        autoVar_FillParaTable(autoVarEditRecord);
        QCOMPARE(paraModel->item(FirstPairRow, 0)->text(), QString("操作变量地址0"));
        // Row 33 is 19 + 2 x 7, the address of the last pair, and row 34 is its value.
        QCOMPARE(paraModel->item(33, 0)->text(), QString("操作变量地址7"));
        QCOMPARE(paraModel->item(34, 0)->text(), QString("    _赋值"));
        QCOMPARE(paraModel->item(7, 0)->text(), QString("    _初始化值"));
        languageIndex = 0;
    }

    void readBack_data()
    {
        // clang-format off
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("written");
        QTest::newRow("limit 12.5") << int(MinValueRow) << "12.5" << int(MinValue) << "125";
        // Typing -10 below the minimum 0 gives 0 + 1.
        QTest::newRow("max below min") << int(MaxValueRow) << "-10" << int(MaxValue) << "1";
        // The loop code is 0 in this line, so the once code moves to 1. Stop is 2 and does not
        // have to move.
        QTest::newRow("once is loop") << int(OnceCodeRow) << "0" << int(OnceCode) << "1";
        QTest::newRow("interval 0") << int(IntervalRow) << "0" << int(Interval) << "1";
        // An odd offset from the first pair row is a value, here that of writeAddr1.
        QTest::newRow("cleared pair") << int(FirstPairRow + 3) << "" << int(FirstPair + 3) << "0xFFFF";
        QTest::newRow("cleared parameterAddr") << int(ParameterAddrRow) << "" << int(ParameterAddr) << "0x0000";
        QTest::newRow("address without x") << int(FirstPairRow) << "1234" << int(FirstPair) << "0x0000";
        // The table holds the widget inside the screen's width: 800 - 80 = 720.
        QTest::newRow("X 790 of W 80") << int(XRow) << "790" << int(X) << "720";
        // clang-format on
    }
    void readBack()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(int, field);
        QFETCH(QString, written);
        select(newAutoVarLine);
        setParaCell(row, typed);
        // Takes its input from the model and leaves the result in the global edit record, which is
        // then read through its line.
        autoVar_FromParaTable(*paraModel);
        QCOMPARE(fieldOf(autoVar_ToCfgLine(autoVarEditRecord), field), written);
    }

    // The label keeps the text it was made with.
    void renameKeepsTheCanvasText()
    {
        // Puts a label into slot 3 first, as the rename has to have a canvas widget it could
        // change.
        QCOMPARE(autoVar_Restore(newAutoVarLine, fixture->canvas()), QString());
        select(newAutoVarLine);
        setParaCell(NameRow, "Fan");
        autoVar_FromParaTable(*paraModel);
        QCOMPARE(autoVarEditRecord.name, QString("Fan"));
        // Checked after the record, to show that the rename did arrive there and that the label
        // alone was left as it was.
        QCOMPARE(autoVarWidgets[3]->text(), QString("autoVar_3"));
    }

    void cellEditors()
    {
        select(newAutoVarLine);
        const auto editorOf = autoVarKind.functions->cellEditor;
        QCOMPARE(int(editorOf(14)->menu), int(OptionMenu::DataType));
        QCOMPARE(int(editorOf(17)->menu), int(OptionMenu::PlusMinus));
        QCOMPARE(int(editorOf(18)->menu), int(OptionMenu::EnableDisable));
        // The condition leaves out rows 14, 17 and 18, the ones with a menu tested above. The rest
        // have no editor.
        for (int row = 0; row < 35; ++row)
            if (row < 14 || row > 18 || row == 15 || row == 16)
                QVERIFY2(!editorOf(row), qPrintable(QString::number(row)));
    }

    // --- Flash record ---------------------------------------------------------------

    void newAutoVarRecord()
    {
        int count = 0;
        const QByteArray flash = recordOf(newAutoVarLine, &count);
        // Byte 4, 0x41, equals the 65 bytes that follow it: 5 + 65 = 70.
        QCOMPARE(count, 70);
        // Addresses and codes are stored low byte first, so 0x0012 is 12 00. The limits take eight
        // bytes each, at 16 and 24, high byte first, so 100 ends in 64. The eight pairs are the 32
        // bytes from offset 36.
        QCOMPARE(hexOf(flash), "11 00 FF FF 41 FF FF 81 12 00 00 00 01 00 02 00 " + QString("00 ").repeated(8)
                                   + "00 00 00 00 00 00 00 64 01 00 01 00 " + QString("FF ").repeated(32) + "01 00");
        QCOMPARE(compileErrorLog, QString());
    }

    void fields_data()
    {
        // clang-format off
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("bytes");
        // The sign is extended through all eight bytes.
        QTest::newRow("min -1") << int(MinValue) << "-1" << 16 << "FF FF FF FF FF FF FF FF";
        QTest::newRow("max 12.5") << int(MaxValue) << "12.5" << 24 << "00 00 00 00 00 00 00 7D";
        // A number that does not fit 64 bits is written as 0, although the record and the line
        // keep its text.
        QTest::newRow("max beyond 64 bits") << int(MaxValue) << "99999999999999999999" << 24 << "00 00 00 00 00 00 00 00";
        QTest::newRow("int") << int(DataType) << "int" << 7 << "82";
        // A short is written as 81 and an int as 82; a word that is not known gives 01.
        QTest::newRow("unknown type") << int(DataType) << "word" << 7 << "01";
        // Just the minus counts down. Another text, such as the x in the next row, is written like
        // the plus.
        QTest::newRow("counting down") << int(Gradation) << "-" << 68 << "00";
        QTest::newRow("another direction") << int(Gradation) << "x" << 68 << "01";
        QTest::newRow("report") << int(ReportToHost) << "Enable" << 69 << "01";
        // Enable is matched with its case, so other spellings leave the report off.
        QTest::newRow("report lower case") << int(ReportToHost) << "enable" << 69 << "00";
        QTest::newRow("target") << int(TargetAddr) << "0x0234" << 5 << "34 02";
        // Each pair takes four bytes, so pair 7 starts at 36 + 7 x 4 = 64, with the address ahead
        // of the value.
        QTest::newRow("pair 7") << int(FirstPair + 14) << "0x7000" << 64 << "00 70 FF FF";
        // clang-format on
    }
    void fields()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(int, offset);
        QFETCH(QString, bytes);
        const QByteArray flash = recordOf(lineWith({{field, text}}));
        // A byte is two digits and a space, except for the last, which has no space: "34 02" has 5
        // characters, and (5 + 1) / 3 = 2 bytes.
        QCOMPARE(hexOf(flash.mid(offset, (bytes.size() + 1) / 3)), bytes);
    }

    void presetValueAndBlock()
    {
        // A pattern other than zero makes the bytes next to the written word visible, so writing
        // too much would show.
        variableImage.fill(char(0xEE));
        recordOf(lineWith({{PresetValue, "4660"}}));
        // The word 0x0012 is at byte 0x24. 4660 is 0x1234 and is stored high byte first, unlike
        // the words of the flash record.
        QCOMPARE(hexOf(variableImage.mid(0x23, 4)), QString("EE 12 34 EE"));

        // The block is written after the preset value and wins.
        const QByteArray flash = recordOf(lineWith({{ParameterAddr, "0x0011"}, {PresetValue, "4660"}}));
        // Word 0x0011 is byte 0x22, which holds the lead byte 65. The data runs from 0x23 and so
        // covers the control variable at 0x24; the match with the record shows that the preset
        // value was overwritten.
        QCOMPARE(uint8_t(variableImage.at(0x22)), uint8_t(65));
        QCOMPARE(variableImage.mid(0x23, 65), flash.mid(5, 65));
        QCOMPARE(compileErrorLog, QString());
    }

    void blockAtTheEnd()
    {
        // The block takes 1 + 65 = 66 bytes, or 33 words. 0x7FDF is byte 65470, and 65470 + 66 =
        // 65536 ends exactly with the image. One word later it does not fit.
        const QByteArray flash = recordOf(lineWith({{ParameterAddr, "0x7FDF"}}));
        QCOMPARE(compileErrorLog, QString());
        QCOMPARE(uint8_t(variableImage.at(65470)), uint8_t(65));
        QCOMPARE(variableImage.mid(65471, 65), flash.mid(5, 65));
        int count = 0;
        recordOf(lineWith({{ParameterAddr, "0x7FE0"}}, "autoVar_9"), &count);
        // The record is complete although its block was refused, so the error does not shift what
        // follows in the flash data.
        QCOMPARE(count, 70);
        QCOMPARE(compileErrorLog, QString("autoVar_9: autoVar parameterAddr + datas are more than Max value\n"));
    }

    // A control variable beyond the image is reported, unless there is none.
    void controlVariableBeyondTheImage()
    {
        // 0xFFFF stands for no control variable, so the preset value 7 is dropped without a
        // message.
        recordOf(lineWith({{PresetAddr, "0xFFFF"}, {PresetValue, "7"}}));
        QCOMPARE(compileErrorLog, QString());
        QCOMPARE(variableImage, QByteArray(variableImageBytes, '\0'));
        // The image ends with word 0x7FFF, so this is the first address outside it. The message
        // names the object in the head, as the name field still says autoVar_3.
        recordOf(lineWith({{PresetAddr, "0x8000"}, {PresetValue, "7"}}, "autoVar_2"));
        QCOMPARE(compileErrorLog, QString("autoVar_2: write address is more than Max value\n"));
        QCOMPARE(variableImage, QByteArray(variableImageBytes, '\0'));
    }

    // --- Addresses and exports -------------------------------------------------------

    void addresses()
    {
        const KindFunctions &f = *autoVarKind.functions;
        const AddressSpans spans = f.addressSpans(lineWith({{ParameterAddr, "0x0200"}}));
        QCOMPARE(spans.size(), 2);
        QCOMPARE(spans.at(0).address, uint16_t(0x0200));
        // The 66 bytes of the block are 33 words. The control variable is the other span, with one
        // word.
        QCOMPARE(spans.at(0).words, 33u);
        QCOMPARE(spans.at(1).address, uint16_t(0x0012));
        QCOMPARE(spans.at(1).words, 1u);
        // A paste keeps every address.
        QVERIFY(!f.pasteAddressWords && !f.assignPasteAddresses);
        // These functions are optional and null here. A caller has to test the pointer before
        // using it.
        QVERIFY(!f.fontUse && !f.languageTextUse);
    }

    void exports()
    {
        const QString line =
            lineWith({{PresetAddr, "0x0120"}, {PresetValue, "40000"}, {Name, "autoVar_1"}}, "autoVar_1");
        QStringList display, touch;
        autoVar_VariableListRows(2, line, display, touch);
        // The address columns are the control variable's and the parameter block's. The last one,
        // 65, is the size of the block without its lead byte.
        QCOMPARE(display, QStringList{"2,autoVar_1,autoVar_1,0x0120,2,0xFFFF,65\n"});
        QVERIFY(touch.isEmpty());
        HeaderDefine define;
        // The function fills the structure through the pointer and says by its result whether the
        // kind has a define for this line; the address is the control variable's.
        QVERIFY(autoVarKind.functions->headerDefine(line, &define));
        QCOMPARE(define.address, uint16_t(0x0120));
        QCOMPARE(QString(autoVarKind.headerDefineHead), QString("_AUTOVAR_PAGE"));

        const SerialCommandCalls calls = autoVarKind.functions->serialCommandRows(2, line);
        QCOMPARE(calls.size(), 1);
        // Four hex digits without the 0x of the line.
        QCOMPARE(calls[0].addr, QString("0120"));
        QCOMPARE(calls[0].value, QString("40000"));
        QCOMPARE(calls[0].valueKind, 1);
        QCOMPARE(calls[0].typeIndex, 4); // unsigned: 40000 is no short
    }
};

QTEST_MAIN(TestAutoVar)
#include "tst_autoVar.moc"
