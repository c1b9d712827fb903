// The bit icon's own rules; what every kind shares is the conformance test's
// (tests/widgets/tst_kindconformance.cpp).
#include "flashbuild/buildstate.h"
#include "flashbuild/regions.h"
#include "foundation/common/binio.h"
#include "foundation/foundationstate.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "project/projectstate.h"
#include "support/filebytes.h"
#include "support/kindfixture.h"
#include "support/linefields.h"
#include "support/logcapture.h"
#include "support/paracells.h"
#include "widgets/celleditors.h"
#include "widgets/images/bitIcon.h"
#include "widgets/slottables.h"

#include <QtTest>
#include <memory>

namespace {

// Checks an icon that shows one of two pictures for a bit of a variable, from its text line to its
// table rows, flash bytes and exports. Tests change fields of the line a new widget gets and
// compare the result after reading, editing or building. Building has two outputs: the returned
// record and, when parameterAddr is set, a block written into the shared variableImage. The edit
// record, the widget slots and the address counter are globals too, so init sets them to known
// values before each test and cleanup empties the slots.
const QString newLine = "bitIcon_0:0xFFFF,0x0011,0,10,20,32,32,,,Disable,bitIcon_0,0xFFFF,1;";

// Field numbers of the line (1-based).
enum Field {
    ParameterAddr = 1,
    WriteAddr = 2,
    BitIndex = 3,
    X = 4,
    W = 6,
    OffState = 8,
    OnState = 9,
    Overlap = 10,
    Name = 11,
    Link = 12,
    Lock = 13,
};

// Table rows in order, counted from 0, unlike the line's fields. Link and lock have no row, so the
// user can't edit them here.
enum Row { NameRow, ParameterAddrRow, WriteAddrRow, BitRow, XRow, YRow, WRow, HRow, OffRow, OnRow, OverlapRow };

// Only the id before the colon comes from head. The name field stays bitIcon_0 unless Name is
// given, so "bitIcon_4" alone yields a widget in slot 4 still named bitIcon_0.
QString lineWith(const QMap<int, QString> &fields, const QString &head = "bitIcon_0")
{
    return lineWithFields(head + newLine.mid(newLine.indexOf(':')), fields);
}

// Builds the record for an ordinary page or, with vice, for a vice page. Both may also write to
// variableImage and compileErrorLog, so some tests call this for those effects and drop the
// result.
QByteArray recordOf(const QString &line, bool vice = false, int *count = nullptr)
{
    QByteArray record;
    RecordWriter out(record, 64);
    const int n = vice ? bitIcon_VicePageRecord(out, line) : bitIcon_FlashRecord(out, line);
    if (count) *count = n;
    return record;
}

} // namespace

// The _data slots run before init and so without a fixture. That is why restore and iconCheck
// create their pictures and pages in the test body.
class TestBitIcon : public QObject {
    Q_OBJECT

    std::unique_ptr<KindFixture> fixture;
    // Stands in every slot to make the table look full without creating widgets. It is a member,
    // not a heap object, so nothing may delete it through a slot.
    QLabel taken;

private slots:
    void init()
    {
        fixture.reset();
        fixture = std::make_unique<KindFixture>();
        // The rectangle and the address are the ones newLine spells out. Change them together.
        newWidgetRect = QRect(10, 20, 32, 32);
        nextWriteAddress = 0x0011;
        bitIconEditRecord = BitIconRecord();
    }
    void cleanup()
    {
        fixture.reset();
        // newWidget leaves pointers to taken in all slots. Left there, they would make the next
        // bitIcon_New find no free slot.
        for (auto &slot : bitIconWidgets) slot = nullptr;
    }

    // --- New, Restore -------------------------------------------------------------

    void newWidget()
    {
        QCOMPARE(bitIcon_New(fixture->canvas()), 1);
        QCOMPARE(bitIcon_ToCfgLine(bitIconEditRecord), newLine);
        // One widget uses one word, so the counter moves from 0x0011 to 0x0012. The refused call
        // below must not use up another.
        QCOMPARE(nextWriteAddress, 0x0012u);
        QCOMPARE(bitIconWidgets[0]->text(), QString("bitIcon_0"));
        for (auto &slot : bitIconWidgets) slot = &taken;
        QCOMPARE(bitIcon_New(fixture->canvas()), 0);
        QCOMPARE(nextWriteAddress, 0x0012u);
    }

    // The off-state picture sizes the label; a name that is not bare is a
    // missing picture (the placeholder), and nothing outside Icon/ is read.
    void restore_data()
    {
        QTest::addColumn<QString>("offState");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("picture");
        // Without a picture the size comes from the line, 32 x 32. With one, the picture's own
        // size wins, and the 20 x 20 rows show the placeholder's size.
        QTest::newRow("none") << "" << QSize(32, 32) << false;
        QTest::newRow("off state") << "0007_off.png" << QSize(48, 24) << true;
        QTest::newRow("missing") << "0009_gone.png" << QSize(20, 20) << true;
        QTest::newRow("not bare") << "../Icon/0007_off.png" << QSize(20, 20) << true;
    }
    void restore()
    {
        QFETCH(QString, offState);
        QFETCH(QSize, size);
        QFETCH(bool, picture);
        fixture->writePicture("0007_off.png", 48, 24);
        // This on-state picture exists and has a size of its own, so a label sized from the wrong
        // picture would fail the comparison.
        fixture->writePicture("0008_on.png", 16, 16);
        QCOMPARE(
            bitIcon_Restore(lineWith({{OffState, offState}, {OnState, "0008_on.png"}}, "bitIcon_4"), fixture->canvas()),
            QString());
        QCOMPARE(bitIconWidgets[4]->size(), size);
        QCOMPARE(!bitIconWidgets[4]->pixmap(Qt::ReturnByValue).isNull(), picture);
        QCOMPARE(bitIcon_Restore(lineWith({}, "bitIcon_128"), fixture->canvas()), QString("Error edit index:128"));
    }

    // --- Reader -------------------------------------------------------------------

    void reader_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("written");
        // 300 - 256 = 44. The reader cuts to eight bits but doesn't limit the bit to 0..15, so 20
        // stays as it is.
        QTest::newRow("bit 300: low 8 bits") << lineWith({{BitIndex, "300"}}) << lineWith({{BitIndex, "44"}});
        QTest::newRow("bit 20 kept") << lineWith({{BitIndex, "20"}}) << lineWith({{BitIndex, "20"}});
        // Unlike a sound's repeat, overlap isn't kept as text: what isn't exactly "Enable" here is
        // written back as "Disable".
        QTest::newRow("overlap lower case") << lineWith({{Overlap, "enable"}}) << newLine;
        QTest::newRow("overlap") << lineWith({{Overlap, "Enable"}}) << lineWith({{Overlap, "Enable"}});
        // Links above 0x7FFF are cut to it, except 0xFFFF, which newLine carries through
        // unchanged.
        QTest::newRow("link above 0x7FFF") << lineWith({{Link, "0x9000"}}) << lineWith({{Link, "0x7FFF"}});
        QTest::newRow("empty name") << lineWith({{Name, ""}}) << newLine;
        // Up to onStateIcon a ";" is part of the field.
        QTest::newRow("picture with ;") << lineWith({{OnState, "a;b"}}) << lineWith({{OnState, "a;b"}});
        // A line that ends at the name gets link 0xFFFF and lock 1, the values of a new widget.
        QTest::newRow("older line") << "bitIcon_0:0xFFFF,0x0011,0,10,20,32,32,,,Disable,bitIcon_0;" << newLine;
        QTest::newRow("minus lost") << lineWith({{X, "-8"}}) << lineWith({{X, "8"}});
        // clang-format on
    }
    void reader()
    {
        QFETCH(QString, line);
        QFETCH(QString, written);
        QCOMPARE(bitIcon_ToCfgLine(bitIcon_FromCfgLine(line)), written);
    }

    // --- Parameter table ----------------------------------------------------------

    void tableRows()
    {
        // The bit is stored as a number but shown with a prefix, so 12 appears as "bit12".
        bitIcon_FillParaTable(bitIcon_FromCfgLine(lineWith({{BitIndex, "12"}, {OffState, "0007_off.png"}})));
        QCOMPARE(columnTexts(*paraModel, 0), QStringList({"name", "parameterAddr", "writeAddr", "bitIndex", "X", "Y",
                                                          "W", "H", "offStateIcon", "onStateIcon", "overlap"}));
        QCOMPARE(columnTexts(*paraModel, 1), QStringList({"bitIcon_0", "0xFFFF", "0x0011", "bit12", "10", "20", "32",
                                                          "32", "0007_off.png", "", "Disable"}));

        // The rows' editors: the bit menu, the Icon pictures without an order check, Enable/Disable.
        const KindFunctions &f = *bitIconKind.functions;
        bitIconEditRecord = bitIcon_FromCfgLine(newLine);
        QCOMPARE(f.cellEditor(BitRow)->editor, CellEditor::Option);
        QCOMPARE(f.cellEditor(BitRow)->menu, OptionMenu::BitIndex);
        for (int row : {OffRow, OnRow}) {
            QCOMPARE(f.cellEditor(row)->editor, CellEditor::NumberedImage);
            QCOMPARE(QString(f.cellEditor(row)->folder), QString("Icon"));
            QCOMPARE(f.cellEditor(row)->end, IconEnd::None);
        }
        QCOMPARE(f.cellEditor(OverlapRow)->menu, OptionMenu::EnableDisable);
        QVERIFY(!f.cellEditor(XRow));
    }

    // Row 3 names the bit; a text that names none of 0..15 keeps the bit.
    void bitRow_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("bit");
        QTest::newRow("bit12") << "bit12" << 12;
        QTest::newRow("bit0") << "bit0" << 0;
        QTest::newRow("plain number") << "15" << 15;
        QTest::newRow("no digits") << "bit" << 5;
        QTest::newRow("above 15") << "bit16" << 5;
        // The table is stricter than the reader: 300 isn't cut to 44 but refused, and bit 5 stays.
        QTest::newRow("300") << "300" << 5;
    }
    void bitRow()
    {
        QFETCH(QString, typed);
        QFETCH(int, bit);
        // The record needs a bit and a link that differ from the defaults, so that keeping the one
        // and dropping the other can both be seen.
        bitIconEditRecord = bitIcon_FromCfgLine(lineWith({{BitIndex, "5"}, {Link, "0x0003"}}));
        bitIcon_FillParaTable(bitIconEditRecord);
        QCOMPARE(paraCell(BitRow), QString("bit5"));
        setParaCell(BitRow, typed);
        bitIcon_FromParaTable(*paraModel);
        QCOMPARE(int(bitIconEditRecord.bitIndex), bit);
        // The read-back doesn't keep the loaded link 0x0003. It sets 0xFFFF, whatever was typed in
        // the bit row.
        QCOMPARE(bitIconEditRecord.pairingLink, uint16_t(0xFFFF));
    }

    // --- Records ---------------------------------------------------------------

    void flashRecord()
    {
        int count = 0;
        const QString line = lineWith({{ParameterAddr, "0x0100"},
                                       {BitIndex, "12"},
                                       {OffState, "0007_off.png"},
                                       {OnState, "0008_on.png"},
                                       {Overlap, "Enable"},
                                       {Link, "0x0003"}});
        // Write address 0x0011 counts words, so its variable lies at byte 0x22. The mark there
        // shows if the build touches it.
        variableImage[0x22] = char(0x5A);
        const QByteArray flash = recordOf(line, false, &count);
        QCOMPARE(count, bitIconFlashBytes);
        // Words are little-endian. Byte 4 is the block length 14 with 0x80 added for overlap,
        // giving 8E; then come write address, X, Y, the bit, the two picture numbers and a spare
        // byte. The link 0x0003 ends the record.
        QCOMPARE(hexOf(flash), QString("0F 00 00 01 8E 11 00 0A 00 14 00 0C 07 00 08 00 00 03 00"));
        // The block: the length byte with its overlap bit, bytes 5..16; no link.
        QCOMPARE(hexOf(variableImage.mid(0x200, 14)), QString("8E 11 00 0A 00 14 00 0C 07 00 08 00 00 00"));
        // The variable is never written.
        QCOMPARE(hexOf(variableImage.mid(0x22, 2)), QString("5A 00"));

        // Clears the first block, so the comparison below proves that the vice page record writes
        // its own.
        variableImage.fill('\0');
        const QByteArray vice = recordOf(line, true, &count);
        QCOMPARE(count, bitIconFlashBytes);
        // On a vice page the link moves to the front and the rest keeps its order, so the length
        // is the same 19 bytes.
        QCOMPARE(hexOf(vice), QString("03 00 0F 00 00 01 8E 11 00 0A 00 14 00 0C 07 00 08 00 00"));
        QCOMPARE(hexOf(variableImage.mid(0x200, 14)), QString("8E 11 00 0A 00 14 00 0C 07 00 08 00 00 00"));
        QCOMPARE(compileErrorLog, QString());

        // Names without four digits give no number.
        QCOMPARE(hexOf(recordOf(lineWith({{OffState, "off.png"}})).mid(12, 4)), QString("FF FF FF FF"));
    }

    void blockLimit()
    {
        int count = 0;
        // The block takes 13 bytes from twice the address: 2 * 0x7FF9 = 65522, so it ends at byte
        // 65534, inside the last word 0x7FFF.
        recordOf(lineWith({{ParameterAddr, "0x7FF9"}}), false, &count);
        QCOMPARE(count, bitIconFlashBytes);
        QCOMPARE(compileErrorLog, QString());
        QCOMPARE(uint8_t(variableImage.at(2 * 0x7FF9)), uint8_t(14));
        QCOMPARE(uint8_t(variableImage.at(65533)), uint8_t(0xFF)); // onStateIcon's high byte, before the spare
        // One word higher, the block starts at 65524 and would end at 65536, one byte too far. The
        // build logs this but still returns a record of full length.
        recordOf(lineWith({{ParameterAddr, "0x7FFA"}}), true, &count);
        QCOMPARE(count, bitIconFlashBytes);
        QCOMPARE(compileErrorLog, QString("bitIcon_0: bitIcon parameterAddr + datas are more than Max value\n"));
    }

    // The build's icon check: the off-state picture is required, the on-state one is not.
    void iconCheck_data()
    {
        QTest::addColumn<QString>("offState");
        QTest::addColumn<QString>("onState");
        QTest::addColumn<QByteArray>("marks");
        QTest::addColumn<QStringList>("messages");
        // The length is passed because the marks contain zero bytes, where a plain string would
        // end. The position in the array is the picture number, so 1 and 3 are marked.
        QTest::newRow("both") << "0001_off.png"
                              << "0003_on.png" << QByteArray("\x00\x90\x00\x90", 4) << QStringList();
        // Without the off-state picture the widget is reported and nothing is marked, not even the
        // on-state picture 3.
        QTest::newRow("no off state") << ""
                                      << "0003_on.png" << QByteArray(4, '\0')
                                      << QStringList{
                                             "Page0: bitIcon_2:, the Icon's firstImage or lastImage is missing"};
        QTest::newRow("no on state") << "0001_off.png"
                                     << "" << QByteArray("\x00\x90\x00\x00", 4) << QStringList();
    }
    void iconCheck()
    {
        QFETCH(QString, offState);
        QFETCH(QString, onState);
        QFETCH(QByteArray, marks);
        QFETCH(QStringList, messages);
        fixture->project().writePage("Page0000",
                                     {"Page:x;", lineWith({{OffState, offState}, {OnState, onState}}, "bitIcon_2")});
        QByteArray usage(4, '\0');
        // The capture must be in place before the check runs, or its messages would be missed.
        LogCapture log;
        checkIconReferences(usage, {"Page0000"});
        QCOMPARE(usage, marks);
        QCOMPARE(log.lines, messages);
    }

    // --- Addresses and exports ---------------------------------------------------

    void addressesAndExports()
    {
        const KindFunctions &f = *bitIconKind.functions;
        const QString line = lineWith({{ParameterAddr, "0x0300"}, {WriteAddr, "0x0030"}, {Name, "b"}}, "bitIcon_1");
        const AddressSpans spans = f.addressSpans(line);
        QCOMPARE(spans.size(), 2);
        QCOMPARE(spans.at(0).address, uint16_t(0x0300));
        // An odd byte count is rounded up to whole words, so the last half word is reserved too.
        QCOMPARE(spans.at(0).words, 7u); // 13 block bytes
        QCOMPARE(spans.at(1).address, uint16_t(0x0030));
        QCOMPARE(spans.at(1).words, 1u);

        // assignPasteAddresses takes only an address and changes bitIconEditRecord, so the widget
        // has to be loaded there first.
        bitIconEditRecord = bitIcon_FromCfgLine(line);
        QCOMPARE(f.pasteAddressWords(), 1);
        f.assignPasteAddresses(0x0042);
        QCOMPARE(bitIconEditRecord.writeAddr, uint16_t(0x0042));

        QStringList display, touch;
        bitIcon_VariableListRows(0, lineWith({{WriteAddr, "0x0030"}, {Name, "b"}}, "bitIcon_1"), display, touch);
        // This line leaves parameterAddr at 0xFFFF, and the row lists it all the same, after the
        // write address.
        QCOMPARE(display, QStringList{"0,bitIcon_1,b,0x0030,12,0xFFFF,12\n"});
        QVERIFY(touch.isEmpty());
        QVERIFY(!f.serialCommandRows);
        QVERIFY(!bitIconKind.hasSerialCommandRows);

        HeaderDefine define;
        QVERIFY(f.headerDefine(line, &define));
        // The define uses the variable's address, 0x0030, not the parameter block's 0x0300.
        QCOMPARE(define.address, uint16_t(0x0030));
        QCOMPARE(QString(bitIconKind.headerDefineHead), QString("_BITICON_PAGE"));

        const PictureUse use = f.pictureUse(lineWith({{OffState, "0007_off.png"}, {OnState, "0008_on.png"}}));
        // The two pictures are listed one by one. They needn't have neighbouring numbers, so no
        // range is reported.
        QCOMPARE(use.singles, QStringList({"0007_off.png", "0008_on.png"}));
        QVERIFY(!use.hasRange);
        QCOMPARE(use.formatCode, 16);
        // Only the link field may change; the given 4 is written as four hex digits.
        QCOMPARE(f.withPairingLink(newLine, 4), lineWith({{Link, "0x0004"}}));
    }
};

// The application object is created before the test object. This order matters because the member
// taken is a QLabel, and a widget can't be built without a QApplication.
QTEST_MAIN(TestBitIcon)
#include "tst_bitIcon.moc"
