// The image-digit number's own rules; what every kind shares is the
// conformance test's (tests/widgets/tst_kindconformance.cpp).
#include "flashbuild/buildstate.h"
#include "flashbuild/regions.h"
#include "foundation/common/binio.h"
#include "foundation/foundationstate.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "project/nextaddress.h"
#include "project/projectstate.h"
#include "support/filebytes.h"
#include "support/kindfixture.h"
#include "support/linefields.h"
#include "support/logcapture.h"
#include "support/paracells.h"
#include "support/pictureink.h"
#include "widgets/slottables.h"
#include "widgets/text/pngNumber.h"

#include <QtTest>
#include <memory>

namespace {

// The line pngNumber_New() must give once slots 0 to 2 are taken, hence the 3 in its head and
// name. The address and geometry repeat what init() sets and have to change with it. The alignment
// is stored as a word, and the two empty fields are the first and last picture.
const QString newLine = "pngNumber_3:0xFFFF,0x0010,2,40,60,50,30,4,0,short,Left,,,100,pngNumber_3,Disable,0xFFFF,1;";

// Field numbers of the line (1-based).
enum Field {
    // Up to field 14 these numbers are also the rows of the parameter table, because its row 0 is
    // the name. From there on they part: leadingZero is field 16 but row 15, and the link and the
    // lock have no row.
    ParameterAddr = 1,
    WriteAddr = 2,
    ByteLength = 3,
    X = 4,
    W = 6,
    IntegerDigit = 8,
    DecimalDigit = 9,
    DataType = 10,
    Alignment = 11,
    FirstIcon = 12,
    LastIcon = 13,
    DefaultNumber = 14,
    Name = 15,
    LeadingZero = 16,
    Link = 17,
    Lock = 18,
};

// The new widget's line with fields replaced, under another head.
QString lineWith(const QMap<int, QString> &fields, const QString &head = "pngNumber_3")
{
    // Only the head is exchanged. The name in field 15 stays pngNumber_3 unless it is replaced
    // too, so a line made for slot 7 still carries the old name.
    return lineWithFields(head + newLine.mid(newLine.indexOf(':')), fields);
}

// Besides returning the bytes, a build writes the start value and the parameter block to
// variableImage and range messages to compileErrorLog; several tests call it for these alone.
// count is what the builder returns and is left untouched when no pointer is given.
QByteArray recordOf(const QString &line, bool vice = false, int *count = nullptr)
{
    QByteArray record;
    RecordWriter out(record, 64);
    const int n = vice ? pngNumber_VicePageRecord(out, line) : pngNumber_FlashRecord(out, line);
    if (count) *count = n;
    return record;
}

// The picture of code c (the digits, 10 the point, 11 the minus): a colour
// of its own.
QRgb codeColour(int code)
{
    // Each of the 12 codes must have a colour no other has, since shownCodes() finds the code from
    // the colour. Code 3 is (60, 195, 90), and code 11 still fits a byte with red 220. From code
    // 13 on red would pass 255.
    return qRgb(20 * code, 255 - 20 * code, 90);
}

// The codes a preview shows at row 0, one letter a column: the code's
// number in base 36, '.' where nothing is drawn.
QString shownCodes(const QImage &image)
{
    QString row;
    for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, 0);
        QChar c('.');
        // A drawn pixel whose colour belongs to no code also stays '.', so a wrong picture shows
        // up as a gap in the comparison. Alpha is masked off because only the colour tells the
        // codes apart. In base 36 the point, 10, is 'a' and the minus, 11, is 'b'.
        if (qAlpha(p) != 0)
            for (int code = 0; code < 12; ++code)
                if ((p & 0xFFFFFF) == (codeColour(code) & 0xFFFFFF)) c = QString::number(code, 36).at(0);
        row += c;
    }
    return row;
}
// The same for columns of cell pixels each.
QString cells(const QString &codes, int cell = 10)
{
    // One letter stands for one picture's width: cells("b3") is ten times 'b' and ten times '3'.
    // Dots are widened in the same way.
    QString out;
    for (const QChar c : codes) out += QString(cell, c);
    return out;
}

QVector<uint8_t> codesOf(std::initializer_list<int> list)
{
    QVector<uint8_t> v;
    for (int c : list) v << uint8_t(c);
    return v;
}

} // namespace

// The tests follow the widget from its line through the record, the table and the preview to the
// built bytes. They work on shared globals: pngNumberEditRecord and paraModel for editing,
// pngNumberWidgets for the labels, variableImage and compileErrorLog for what a build leaves.
// Preview tests need writeRun() first, since the digits are picture files in the project's Icon
// folder; the code list and the records are worked out without any picture.
class TestPngNumber : public QObject {
    Q_OBJECT

    std::unique_ptr<KindFixture> fixture;
    // Stands in for a label in slots that must look occupied. As a member it outlives the test
    // that puts its address into the table.
    QLabel taken;

    // Pictures 0000..0011 of the run, each 10 x 20 in the colour of its code.
    void writeRun(int width = 10, int height = 20)
    {
        // The four digits in front of the name are the picture's number, by which a code finds its
        // picture: 0000 for the digit 0, 0010 for the point, 0011 for the minus.
        for (int code = 0; code < 12; ++code)
            fixture->writePicture(QString("%1_d.png").arg(code, 4, 10, QChar('0')), width, height, codeColour(code));
    }
    // Names the run that writeRun() makes. H is 30 while the pictures are 20 high, so a test can
    // tell whether a height came from the record or from the pictures.
    PngNumberRecord runRecord(const QString &number, int integers = 4, int decimals = 0)
    {
        PngNumberRecord r;
        r.firstIcon = "0000_d.png";
        r.lastIcon = "0011_d.png";
        r.defaultNumber = number;
        r.integerDigit = uint8_t(integers);
        r.decimalDigit = uint8_t(decimals);
        r.W = 60;
        r.H = 30;
        return r;
    }

private slots:
    // Runs before each test and each data row. The old fixture goes before the new one is built,
    // and the globals are set last, on top of whatever the new fixture leaves.
    void init()
    {
        fixture.reset();
        fixture = std::make_unique<KindFixture>();
        newWidgetRect = QRect(40, 60, 50, 30);
        nextWriteAddress = 0x0010;
        pngNumberEditRecord = PngNumberRecord();
    }
    void cleanup()
    {
        fixture.reset();
        // tableRows() switches the language. It is put back here rather than in the test, so it
        // also happens when a comparison there fails and returns early.
        languageIndex = 0;
    }

    // --- New, Restore ----------------------------------------------------------

    void newWidget()
    {
        // With three slots taken the next free one is 3, and the slot decides both the head and
        // the label's text.
        for (int slot = 0; slot < 3; ++slot) pngNumberWidgets[slot] = &taken;
        QCOMPARE(pngNumber_New(fixture->canvas()), 1);
        QCOMPARE(pngNumber_ToCfgLine(pngNumberEditRecord), newLine);
        QCOMPARE(nextWriteAddress, 0x0014u);
        QCOMPARE(pngNumberWidgets[3]->text(), QString("pngNumber_3"));
        QCOMPARE(pngNumberWidgets[3]->geometry(), QRect(40, 60, 50, 30));
        // Four words whatever the type it will get.
        QCOMPARE(pngNumber_New(fixture->canvas()), 1);
        QCOMPARE(pngNumberEditRecord.writeAddr, uint16_t(0x0014));
        QCOMPARE(nextWriteAddress, 0x0018u);
    }

    void fullTable()
    {
        // Without a free slot nothing may change: the call returns 0 and the next address stays,
        // so refused attempts use up no address room.
        for (auto &slot : pngNumberWidgets) slot = &taken;
        QCOMPARE(pngNumber_FreeSlot(), -1);
        QCOMPARE(pngNumber_New(fixture->canvas()), 0);
        QCOMPARE(nextWriteAddress, 0x0010u);
        for (auto &slot : pngNumberWidgets) slot = nullptr;
    }

    void restore()
    {
        writeRun();
        // Slot 600 lies beyond the table. The refusal has to come before a label is made, or an
        // orphan would stay on the canvas; the line after this one checks for that.
        QCOMPARE(pngNumber_Restore(lineWith({}, "pngNumber_600"), fixture->canvas()), QString("Error edit index:600"));
        QVERIFY(fixture->canvas()->findChildren<QLabel *>().isEmpty());

        // One picture named: the label shows its name at the record's geometry.
        QCOMPARE(pngNumber_Restore(lineWith({{FirstIcon, "0000_d.png"}}, "pngNumber_7"), fixture->canvas()), QString());
        QCOMPARE(pngNumberWidgets[7]->text(), QString("pngNumber_7"));
        QCOMPARE(pngNumberWidgets[7]->geometry(), QRect(40, 60, 50, 30));
        QVERIFY(pngNumberWidgets[7]->pixmap(Qt::ReturnByValue).isNull());

        // Both: the scaled preview, W x the digit height.
        zoomFactor = 1.2f;
        QCOMPARE(pngNumber_Restore(lineWith({{FirstIcon, "0000_d.png"}, {LastIcon, "0011_d.png"}}, "pngNumber_8"),
                                   fixture->canvas()),
                 QString());
        // The zoom applies to W and to the picture height: 50 x 1.2 = 60 and 20 x 1.2 = 24. The
        // record's H of 30 would have given 36.
        QCOMPARE(pngNumberWidgets[8]->size(), QSize(60, 24));
        QCOMPARE(pngNumberWidgets[8]->pixmap(Qt::ReturnByValue).size(), QSize(60, 24));
    }

    // --- Reader ---------------------------------------------------------------

    void reader_data()
    {
        // clang-format off
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        // Each row gives one field's text and what the writer must return for it. The default
        // number is filtered character by character: others are dropped, a minus counts once and
        // only in front, and a second point ends the number, so "--1.5.7" becomes -1.5. With no
        // digit at all the field is left empty rather than set to 0.
        QTest::newRow("number among letters") << int(DefaultNumber) << "abc-12.5x" << "-12.5";
        QTest::newRow("second point") << int(DefaultNumber) << "1.2.3" << "1.2";
        QTest::newRow("late minus") << int(DefaultNumber) << "1-2" << "12";
        QTest::newRow("two minus signs, two points") << int(DefaultNumber) << "--1.5.7" << "-1.5";
        QTest::newRow("letters only") << int(DefaultNumber) << "abc" << "";
        QTest::newRow("link above 0x7FFF") << int(Link) << "0x9000" << "0x7FFF";
        QTest::newRow("link 3") << int(Link) << "0x0003" << "0x0003";
        QTest::newRow("link without x") << int(Link) << "12" << "0xFFFF";
        QTest::newRow("empty link") << int(Link) << "" << "0xFFFF";
        // A lock of 0 is read as 1, while 2, the locked state, is kept.
        QTest::newRow("lock 0") << int(Lock) << "0" << "1";
        QTest::newRow("lock 2") << int(Lock) << "2" << "2";
        QTest::newRow("leadingZero lower case") << int(LeadingZero) << "enable" << "Disable";
        QTest::newRow("leadingZero") << int(LeadingZero) << "Enable" << "Enable";
        QTest::newRow("long") << int(DataType) << "long" << "longlong";
        QTest::newRow("int") << int(DataType) << "int" << "int";
        QTest::newRow("minus lost") << int(X) << "-5" << "5";
        QTest::newRow("empty parameterAddr") << int(ParameterAddr) << "" << "0xFFFF";
        // Without 0x the address is read as 0x0000, a real address, while the empty text of the
        // row above gives 0xFFFF. The link treats both cases as 0xFFFF.
        QTest::newRow("parameterAddr without x") << int(ParameterAddr) << "FFFF" << "0x0000";
        // An empty name is filled with the object name from the head.
        QTest::newRow("empty name") << int(Name) << "" << "pngNumber_3";
        // clang-format on
    }
    void reader()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, written);
        // The whole written line is compared, so a field that is corrected must not disturb the
        // others.
        QCOMPARE(pngNumber_ToCfgLine(pngNumber_FromCfgLine(lineWith({{field, text}}))), lineWith({{field, written}}));
    }

    // The text after a second point is skipped up to the field's end; the
    // next field is read from its own place.
    void defaultNumberKeepsLaterFields()
    {
        // The name directly follows the number. If the reader did not skip ".7" up to the comma,
        // the name and the fields behind it would be read one place too early.
        const PngNumberRecord r = pngNumber_FromCfgLine(lineWith({{DefaultNumber, "--1.5.7"}, {Name, "Speed"}}));
        QCOMPARE(r.defaultNumber, QString("-1.5"));
        QCOMPARE(r.name, QString("Speed"));
        QCOMPARE(r.leadingZero, QString("Disable"));
    }

    // --- Parameter table ----------------------------------------------------------

    void tableRows()
    {
        pngNumber_FillParaTable(pngNumber_FromCfgLine(newLine));
        // 18 fields give 16 rows, as the link and the lock are left out.
        QCOMPARE(paraModel->rowCount(), 16);
        QCOMPARE(columnTexts(*paraModel, 0),
                 QStringList({"name", "parameterAddr", "writeAddr", "byteLength", "X", "Y", "W", "H", "integerDigit",
                              "decimalDigit", "dataType", "alignment", "firstIcon", "lastIcon", "defaultNumber",
                              "leadingZero"}));
        QCOMPARE(columnTexts(*paraModel, 1), QStringList({"pngNumber_3", "0xFFFF", "0x0010", "2", "40", "60", "50",
                                                          "30", "4", "0", "short", "Left", "", "", "100", "Disable"}));
        languageIndex = 1;
        // The labels and the column titles are picked while the table is filled, so the new
        // language shows only after another fill.
        pngNumber_FillParaTable(pngNumber_FromCfgLine(newLine));
        QCOMPARE(paraModel->item(12, 0)->text(), QString("首张图片"));
        QCOMPARE(paraModel->horizontalHeaderItem(0)->text(), QString("参数"));
        QCOMPARE(paraModel->horizontalHeaderItem(1)->text(), QString("数据"));
    }

    void pageClamp_data()
    {
        // clang-format off
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("w");
        QTest::addColumn<int>("shownX");
        QTest::addColumn<int>("shownW");
        // A widget wider than the 240 of the page is first cut to the page and then has to start
        // at 0. One that fits but sticks out is moved, not cut: 200 + 100 passes 240, so X becomes
        // 240 - 100 = 140.
        QTest::newRow("wider than the page") << "100" << "300" << 0 << 240;
        QTest::newRow("over the right edge") << "200" << "100" << 140 << 100;
        // clang-format on
    }
    void pageClamp()
    {
        QFETCH(QString, x);
        QFETCH(QString, w);
        QFETCH(int, shownX);
        QFETCH(int, shownW);
        // The limit is taken from the current page's record, so it has to be set before the table
        // is read back.
        currentPageRecord.W = 240;
        pngNumberEditRecord = pngNumber_FromCfgLine(newLine);
        pngNumber_FillParaTable(pngNumberEditRecord);
        setParaCell(4, x);
        setParaCell(6, w);
        pngNumber_FromParaTable(*paraModel);
        QCOMPARE(int(pngNumberEditRecord.X), shownX);
        QCOMPARE(int(pngNumberEditRecord.W), shownW);
    }

    // byteLength follows dataType only through the table; the edit clears the
    // pairing; a locked widget keeps its place.
    void readBack_data()
    {
        // clang-format off
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("bytes");
        QTest::newRow("uint") << "uint" << 4;
        QTest::newRow("char_H8") << "char_H8" << 2;
        QTest::newRow("longlong") << "longlong" << 8;
        QTest::newRow("char") << "char" << 1;
        QTest::newRow("unknown") << "word" << 2;
        // clang-format on
    }
    void readBack()
    {
        QFETCH(QString, type);
        QFETCH(int, bytes);
        // Lock 2 holds the place: the 3 typed for X is ignored and 40 stays, where pageClamp()
        // with lock 1 does move the widget. The typed length 7 loses to the one derived from the
        // type, and an unknown type counts as 2 bytes.
        pngNumberEditRecord = pngNumber_FromCfgLine(lineWith({{Link, "0x0005"}, {Lock, "2"}}));
        pngNumber_FillParaTable(pngNumberEditRecord);
        setParaCell(10, type);
        setParaCell(3, "7");
        setParaCell(4, "3");
        pngNumber_FromParaTable(*paraModel);
        QCOMPARE(int(pngNumberEditRecord.byteLength), bytes);
        QCOMPARE(pngNumberEditRecord.pairingLink, uint16_t(0xFFFF));
        QCOMPARE(int(pngNumberEditRecord.X), 40);
        // A stored length stays as it is outside the table.
        QCOMPARE(pngNumber_FromCfgLine(lineWith({{DataType, type}})).byteLength, uint16_t(2));
    }

    void cellEditors()
    {
        pngNumberEditRecord = pngNumber_FromCfgLine(newLine);
        const auto editorOf = pngNumberKind.functions->cellEditor;
        QCOMPARE(int(editorOf(10)->menu), int(OptionMenu::DataType));
        QCOMPARE(int(editorOf(11)->editor), int(CellEditor::Alignment));
        QCOMPARE(editorOf(11)->count, 3);
        // The two picture rows are a pair. Each names the other's key, so that the editor of one
        // end can reach the value of the other.
        QCOMPARE(int(editorOf(12)->editor), int(CellEditor::NumberedImage));
        QCOMPARE(int(editorOf(12)->end), int(IconEnd::First));
        QCOMPARE(QString(editorOf(12)->otherEndKey), QString("lastIcon"));
        QCOMPARE(QString(editorOf(12)->folder), QString("Icon"));
        QCOMPARE(int(editorOf(13)->end), int(IconEnd::Last));
        QCOMPARE(QString(editorOf(13)->otherEndKey), QString("firstIcon"));
        QCOMPARE(int(editorOf(15)->menu), int(OptionMenu::EnableDisable));
        // Row 16 is one past the table's last row and must give null like the rows typed in place.
        for (int row : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 16})
            QVERIFY2(!editorOf(row), qPrintable(QString::number(row)));
    }

    void varControlLine()
    {
        // Two more 0xFFFF fields stand between the link and the lock than in the stored line,
        // which makes 20 fields instead of 18.
        QCOMPARE(pngNumber_VarControlLine(pngNumber_FromCfgLine(newLine)),
                 QString("pngNumber_3:0xFFFF,0x0010,2,40,60,50,30,4,0,short,Left,,,100,pngNumber_3,Disable,0xFFFF,"
                         "0xFFFF,0xFFFF,1;"));
    }

    // --- Preview ------------------------------------------------------------------

    void previewCodes_data()
    {
        // clang-format off
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("integers");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("zeros");
        QTest::addColumn<QVector<uint8_t>>("codes");
        // The digits come from the number times 10 to the decimals. Places above integerDigit are
        // cut from the left, so 12345 with 4 is 2345, and surplus decimals from the right, so 7.25
        // with 1 is 7.2 without rounding. Even with no integer places or no number at all one 0 is
        // shown.
        QTest::newRow("100") << "100" << 4 << 0 << "Disable" << codesOf({1, 0, 0});
        QTest::newRow("100 zeros") << "100" << 4 << 0 << "Enable" << codesOf({0, 1, 0, 0});
        QTest::newRow("cut to 4") << "12345" << 4 << 0 << "Disable" << codesOf({2, 3, 4, 5});
        QTest::newRow("-3.5") << "-3.5" << 2 << 1 << "Disable" << codesOf({11, 3, 10, 5});
        QTest::newRow("0") << "0" << 4 << 0 << "Disable" << codesOf({0});
        QTest::newRow("no integer places") << "42" << 0 << 0 << "Enable" << codesOf({0});
        // The minus is taken from the text here, since the value 0 has no sign of its own. In the
        // last row it is the other way round: the text has none, but the wrapped value -10 is
        // negative and gives minus, 1, point, 0.
        QTest::newRow("minus zero") << "-0.0" << 2 << 1 << "Disable" << codesOf({11, 0, 10, 0});
        QTest::newRow("7.25 to 1") << "7.25" << 2 << 1 << "Disable" << codesOf({7, 10, 2});
        QTest::newRow("7.5 to 3") << "7.5" << 2 << 3 << "Disable" << codesOf({7, 10, 5, 0, 0});
        QTest::newRow("no number") << "" << 2 << 0 << "Disable" << codesOf({0});
        // 10^20 does not fit 64 bits: nothing is cut, the higher places are 0.
        QTest::newRow("20 places") << "-9223372036854775807" << 20 << 0 << "Disable"
                                   << codesOf({11, 9, 2, 2, 3, 3, 7, 2, 0, 3, 6, 8, 5, 4, 7, 7, 5, 8, 0, 7});
        QTest::newRow("19 places") << "9223372036854775807" << 19 << 0 << "Disable"
                                   << codesOf({9, 2, 2, 3, 3, 7, 2, 0, 3, 6, 8, 5, 4, 7, 7, 5, 8, 0, 7});
        // 10 x the largest value wraps to -10.
        QTest::newRow("wrapped") << "9223372036854775807" << 19 << 1 << "Disable" << codesOf({11, 1, 10, 0});
        // clang-format on
    }
    void previewCodes()
    {
        QFETCH(QString, number);
        QFETCH(int, integers);
        QFETCH(int, decimals);
        QFETCH(QString, zeros);
        QFETCH(QVector<uint8_t>, codes);
        PngNumberRecord r = runRecord(number, integers, decimals);
        r.leadingZero = zeros;
        // No pictures are written for this test, so the list of codes must not depend on the files
        // being there.
        QCOMPARE(pngNumber_PreviewCodes(r), codes);
    }

    void previewStrip_data()
    {
        // clang-format off
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("integers");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("zeros");
        QTest::addColumn<QString>("alignment");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("shown");
        QTest::newRow("100") << "100" << 4 << 0 << "Disable" << "Left" << 60 << cells("100...");
        QTest::newRow("100 zeros") << "100" << 4 << 0 << "Enable" << "Left" << 60 << cells("0100..");
        QTest::newRow("-3.5") << "-3.5" << 2 << 1 << "Disable" << "Left" << 60 << cells("b3a5..");
        // Six pictures take 60 of the 100 columns; the rest of 40 is halved for Middle, which
        // leaves two cells on each side. In the next row the rest is 15 - 10 = 5, and the half is
        // rounded down to 2 columns on the left and 3 on the right.
        QTest::newRow("Middle") << "123456" << 6 << 0 << "Disable" << "Middle" << 100 << cells("..123456..");
        QTest::newRow("Middle of an odd rest") << "1" << 4 << 0 << "Disable" << "Middle" << 15 << ".." + cells("1") + "...";
        QTest::newRow("Right") << "123456" << 6 << 0 << "Disable" << "Right" << 100 << cells("....123456");
        // The alignment word is compared by case, so "right" is drawn as Left.
        QTest::newRow("other word") << "3456" << 4 << 0 << "Disable" << "right" << 100 << cells("3456......");
        // Eight codes need 80 columns and W is 50. Right would start at -30, but the start is held
        // at 0, so the tail is cut and the minus stays visible. The number kind drawn with a font
        // differs here and cuts the front.
        QTest::newRow("wider than W") << "-12345.5" << 6 << 1 << "Disable" << "Right" << 50 << cells("b1234");
        // clang-format on
    }
    void previewStrip()
    {
        QFETCH(QString, number);
        QFETCH(int, integers);
        QFETCH(int, decimals);
        QFETCH(QString, zeros);
        QFETCH(QString, alignment);
        QFETCH(int, width);
        QFETCH(QString, shown);
        writeRun();
        PngNumberRecord r = runRecord(number, integers, decimals);
        r.leadingZero = zeros;
        r.alignment = alignment;
        r.W = int16_t(width);
        const QImage image = pngNumber_Paint(r);
        QCOMPARE(image.size(), QSize(width, 20));
        QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(shownCodes(image), shown);
        // The image takes the height of the pictures, 20, but the record keeps its own 30:
        // painting does not write H back.
        QCOMPARE(r.H, int16_t(30));
    }

    // The picture of a code is the one whose number is firstIcon's + the
    // code, as on the module: another picture between them in the listing
    // moves nothing, and a missing number shows nothing and takes no room.
    void picturesByNumber()
    {
        writeRun();
        // A lookup by position in the folder's listing would be off by one from code 5 on because
        // of this file. It is white, which is no code's colour, so it would read as dots if it
        // were drawn.
        fixture->writePicture("0004b_other.png", 10, 20, qRgb(255, 255, 255));
        QFile::remove(projectDir + "Icon/0006_d.png");
        PngNumberRecord r = runRecord("4567");
        r.W = 40;
        // With 0006 gone the 7 moves up to the third cell, and the width that is left over stays
        // empty at the end.
        QCOMPARE(shownCodes(pngNumber_Paint(r)), cells("457."));
    }

    void previewFallbacks_data()
    {
        // clang-format off
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QSize>("size");
        // In these rows no usable run is found, so there is no picture height and the image falls
        // back to the record's 60 x 30.
        QTest::newRow("first picture not in the folder") << "0020_x.png" << "0031_x.png" << QSize(60, 30);
        QTest::newRow("last not above the first") << "0000_d.png" << "0000_d.png" << QSize(60, 30);
        QTest::newRow("name outside the folder") << "../Icon/0000_d.png" << "0011_d.png" << QSize(60, 30);
        QTest::newRow("first without a number") << "plain.png" << "0011_d.png" << QSize(60, 30);
        // clang-format on
    }
    void previewFallbacks()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QSize, size);
        writeRun();
        // This picture does exist, so the row that names it fails for its missing number and not
        // for a missing file.
        fixture->writePicture("plain.png", 10, 20);
        PngNumberRecord r = runRecord("100");
        r.firstIcon = first;
        r.lastIcon = last;
        const QImage image = pngNumber_Paint(r);
        QCOMPARE(image.size(), size);
        QVERIFY(isWhollyTransparent(image));
    }

    // A run without its point and minus pictures draws neither and gives them no room.
    void runWithoutSigns()
    {
        writeRun();
        QFile::remove(projectDir + "Icon/0010_d.png");
        QFile::remove(projectDir + "Icon/0011_d.png");
        // The codes are minus, 3, point, 5. With the two sign pictures removed the digits close
        // up, and the preview no longer shows the sign or the point.
        PngNumberRecord r = runRecord("-3.5", 2, 1);
        QCOMPARE(shownCodes(pngNumber_Paint(r)), cells("35....").left(60));
    }

    // Hundreds of places draw (cut at the preview's side limit).
    void manyDigits()
    {
        writeRun();
        PngNumberRecord r = runRecord("-1.5", 200, 200);
        r.leadingZero = "Enable";
        r.W = 5000;
        // The minus, 200 integer places, the point and 200 decimals: 1 + 200 + 1 + 200 = 402.
        QCOMPARE(pngNumber_PreviewCodes(r).size(), 402);
        const QImage image = pngNumber_Paint(r);
        QCOMPARE(image.height(), 20);
        // Only the first three pictures are compared, as the right end depends on where the limit
        // cuts.
        QCOMPARE(shownCodes(image).left(30), cells("b00"));
    }

    void loaderRefusesPaths()
    {
        writeRun();
        QCOMPARE(pngNumber_LoadIcon("0003_d.png").size(), QSize(10, 20));
        // Both this name and the full path below lead to a picture that exists, so the null image
        // comes from refusing a path and not from a missing file.
        QVERIFY(pngNumber_LoadIcon("../Icon/0003_d.png").isNull());
        QVERIFY(pngNumber_LoadIcon(projectDir + "Icon/0003_d.png").isNull());
        QVERIFY(RTC_LoadIconImage("0099_none.png").isNull());
    }

    // --- Records --------------------------------------------------------------------

    void newWidgetRecord()
    {
        int count = 0;
        variableImage.fill(char(0xEE));
        const QByteArray flash = recordOf(newLine, false, &count);
        QCOMPARE(count, 21);
        // Low byte first: the first two bytes, then parameterAddr, the length byte 0x10 = 16, and
        // 14 bytes from writeAddr to the last picture, with x 28 00 and y 3C 00 among them, then
        // the link: 5 + 14 + 2 = 21. The two empty picture names are written as FF FF each.
        QCOMPARE(hexOf(flash), QString("04 00 FF FF 10 10 00 81 28 00 3C 00 04 00 00 FF FF FF FF FF FF"));
        // The default number 100 is 0x64 and goes to the image high byte first, unlike the record.
        // Word address 0x0010 is byte 0x20.
        QCOMPARE(hexOf(variableImage.mid(0x20, 2)), QString("00 64"));
        // No parameter block.
        QCOMPARE(variableImage.count(char(0xEE)), variableImage.size() - 2);
        QCOMPARE(compileErrorLog, QString());
    }

    void pairedRecords()
    {
        const QString line = lineWith({{Link, "0x0003"}, {FirstIcon, "0005_a.png"}, {LastIcon, "0016_a.png"}});
        int count = 0;
        const QByteArray flash = recordOf(line, false, &count);
        // The picture ids come from the digits in the names, 5 and 16 = 0x10; no such files exist
        // in this test, so the build does not need them.
        QCOMPARE(hexOf(flash.mid(15)), QString("05 00 10 00 03 00"));
        const QByteArray vice = recordOf(line, true, &count);
        QCOMPARE(count, 21);
        QCOMPARE(vice.size(), 21);
        QCOMPARE(hexOf(vice.left(7)), QString("03 00 04 00 FF FF 10"));
        // The vice record is the flash record with the link moved from the end to the front: the
        // other 19 bytes are the same.
        QCOMPARE(vice.mid(2), flash.left(19));
    }

    void startValue_data()
    {
        // clang-format off
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("bytes"); // 8 bytes from 2 x writeAddr on
        // The start value is the number with the point moved by the decimals, high byte first:
        // 12.5 with 2 is 1250 = 0x04E2. Surplus decimals are cut, so 3.14159 gives 314 = 0x013A,
        // and a bare point as in "7." counts as no decimals, giving 70 = 0x46.
        QTest::newRow("12.5 with 2") << "short" << "12.5" << 2 << "04 E2 EE EE EE EE EE EE";
        QTest::newRow("3.14159 with 2") << "short" << "3.14159" << 2 << "01 3A EE EE EE EE EE EE";
        QTest::newRow("-0.5 with 1") << "short" << "-0.5" << 1 << "FF FB EE EE EE EE EE EE";
        QTest::newRow("-1.25 with 2") << "int" << "-1.25" << 2 << "FF FF FF 83 EE EE EE EE";
        QTest::newRow("7. with 1") << "ushort" << "7." << 1 << "00 46 EE EE EE EE EE EE";
        QTest::newRow(".5") << "short" << ".5" << 0 << "00 00 EE EE EE EE EE EE";
        // 4660 is 0x1234 and a one-byte type keeps only 34. uchar_H8 writes the first byte of the
        // word and uchar the second, leaving the other one to whatever shares the word.
        QTest::newRow("uchar_H8") << "uchar_H8" << "4660" << 0 << "34 EE EE EE EE EE EE EE";
        QTest::newRow("uchar") << "uchar" << "4660" << 0 << "EE 34 EE EE EE EE EE EE";
        QTest::newRow("longlong") << "longlong" << "-2" << 0 << "FF FF FF FF FF FF FF FE";
        // This type is written in 8 bytes like longlong.
        QTest::newRow("bit3") << "bit3" << "258" << 0 << "00 00 00 00 00 00 01 02";
        // The product wraps as 64-bit arithmetic does.
        QTest::newRow("wrapping") << "longlong" << "9223372036854775807" << 1 << "FF FF FF FF FF FF FF F6";
        // clang-format on
    }
    void startValue()
    {
        QFETCH(QString, type);
        QFETCH(QString, number);
        QFETCH(int, decimals);
        QFETCH(QString, bytes);
        // The EE filling makes the bytes the build did not touch visible, so each row also checks
        // how wide the value is.
        variableImage.fill(char(0xEE));
        recordOf(lineWith({{DataType, type},
                           {DefaultNumber, number},
                           {DecimalDigit, QString::number(decimals)},
                           {WriteAddr, "0x0100"}}));
        QCOMPARE(hexOf(variableImage.mid(0x200, 8)), bytes);
        QCOMPARE(compileErrorLog, QString());
    }

    void startValueOutside_data()
    {
        // clang-format off
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("message");
        // Each value would end past the image's 0x10000 bytes: an int at 0x7FFF covers 0xFFFE to
        // 0x10001, a longlong at 0x7FFD reaches 0x10001 too. The wording depends on the width: the
        // 2 and 4 byte types have their own text, with two spaces, and it is compared exactly.
        QTest::newRow("uchar") << "uchar" << "0x8000" << ": write address is more than Max value";
        QTest::newRow("short") << "short" << "0x8000" << ":  more than Max value";
        QTest::newRow("int") << "int" << "0x7FFF" << ":  more than Max value";
        QTest::newRow("longlong") << "longlong" << "0x7FFD" << ": write address is more than Max value";
        // clang-format on
    }
    void startValueOutside()
    {
        QFETCH(QString, type);
        QFETCH(QString, address);
        QFETCH(QString, message);
        int count = 0;
        recordOf(lineWith({{DataType, type}, {WriteAddr, address}, {ParameterAddr, "0x0100"}}), false, &count);
        QCOMPARE(count, 21);
        QCOMPARE(compileErrorLog, "pngNumber_3" + message + "\n");
        // The block is written all the same.
        QCOMPARE(uint8_t(variableImage.at(0x200)), uint8_t(14));
    }

    void anchor_data()
    {
        // clang-format off
        QTest::addColumn<QString>("alignment");
        QTest::addColumn<int>("x");
        // The stored x is the point the digits are aligned to: X for Left, X + W / 2 for Middle, X
        // + W for Right. With X 10 and W 31 that is 10, 25 with the half dropped, and 41.
        QTest::newRow("Left") << "Left" << 10;
        QTest::newRow("Middle") << "Middle" << 25;
        QTest::newRow("Right") << "Right" << 41;
        QTest::newRow("other word") << "T-Middle" << 10;
        // clang-format on
    }
    void anchor()
    {
        QFETCH(QString, alignment);
        QFETCH(int, x);
        const QByteArray flash = recordOf(lineWith({{Alignment, alignment}, {X, "10"}, {W, "31"}}));
        QCOMPARE(int(getLE16(reinterpret_cast<const uint8_t *>(flash.constData()) + 8)), x);
        // The word becomes a code in the low bits of byte 14. The mask removes the top bit, which
        // belongs to leadingZero.
        QCOMPARE(int(uint8_t(flash.at(14)) & 0x7F), alignment == "Middle" ? 1 : alignment == "Right" ? 2 : 0);
    }

    void rotatedAnchorAndFlags()
    {
        screenRotation = 1;
        rotatePanelWidth = 480;
        rotatePanelHeight = 800;
        const QByteArray flash = recordOf(lineWith({{X, "100"}, {LeadingZero, "Enable"}, {Alignment, "Right"}}));
        // The alignment is applied before the rotation: X + W = 150 first, then (x, y) becomes
        // (480 - y, x), which gives 420 = 0x01A4 and 150 = 0x96. The other order would shift the
        // wrong axis.
        QCOMPARE(hexOf(flash.mid(8, 4)), QString("A4 01 96 00")); // (480 - 60, 150)
        QCOMPARE(uint8_t(flash.at(14)), uint8_t(0x82));
    }

    void parameterBlock()
    {
        // One word below the limit: the block ends on the image's last byte but one.
        const QByteArray flash = recordOf(lineWith({{ParameterAddr, "0x7FF8"}}));
        QCOMPARE(compileErrorLog, QString());
        QCOMPARE(uint8_t(variableImage.at(0xFFF0)), uint8_t(14));
        // Behind the count byte the block repeats the flash record's bytes 5 to 18, so a change of
        // the record's layout changes the block as well.
        QCOMPARE(variableImage.mid(0xFFF1, 14), flash.mid(5, 14));
        QCOMPARE(uint8_t(variableImage.at(0xFFFF)), uint8_t(0));

        // Bytes of the first block also lie at 0xFFF2, so the image is cleared before the refused
        // build is checked there.
        variableImage.fill('\0');
        int count = 0;
        recordOf(lineWith({{ParameterAddr, "0x7FF9"}}), false, &count);
        QCOMPARE(count, 21);
        // 0x7FF9 is byte 0xFFF2, and 15 bytes from there pass the end by one. The block is dropped
        // as a whole, while the record still counts 21 bytes.
        QCOMPARE(compileErrorLog, QString("pngNumber_3: PngNumber parameterAddr + datas are more than Max value\n"));
        QCOMPARE(uint8_t(variableImage.at(0xFFF2)), uint8_t(0));
    }

    // --- Build inputs, addresses and exports ------------------------------------------

    void pictureCheck()
    {
        fixture->project().writePage("Page0000", {"Page:x;"});
        fixture->project().writePage(
            "Page0001", {"Page:x;", lineWith({{FirstIcon, "0002_a.png"}, {LastIcon, "0006_a.png"}}, "pngNumber_2")});
        // The array has one byte for each picture id, so six bytes cover 0 to 5 and the run's last
        // picture, 6, is out of range.
        QByteArray usage(6, '\0');
        {
            // The capture lives in its own block, so it has ended before the second check runs.
            LogCapture log;
            checkIconReferences(usage, {"Page0000", "Page0001"});
            QCOMPARE(log.lines, QStringList{"Page1: pngNumber_2:, lastImage is over the max Icon's id"});
        }
        QByteArray wider(7, '\0');
        checkIconReferences(wider, {"Page0000", "Page0001"});
        // One byte more brings id 6 into range, and the whole run from 2 to 6 is marked, not just
        // its two named ends.
        QCOMPARE(hexOf(wider), QString("00 00 90 90 90 90 90"));
    }

    void addressesAndPaste()
    {
        const KindFunctions &f = *pngNumberKind.functions;
        const AddressSpans spans = f.addressSpans(lineWith({{ParameterAddr, "0x0020"}, {WriteAddr, "0x0040"}}));
        QCOMPARE(spans.size(), 2);
        // The 15-byte block is rounded up to 8 words. The value's span is four words whatever the
        // type, so the next free address is 0x0040 + 4 = 0x0044.
        QCOMPARE(spans.at(0).words, 8u);
        QCOMPARE(spans.at(1).words, 4u);
        QCOMPARE(nextFreeAddress(spans).address, 0x0044u);

        pngNumberEditRecord = pngNumber_FromCfgLine(lineWith({{DataType, "int"}, {ParameterAddr, "0x0200"}}));
        // Pasting asks for the words the type needs, two for an int, and not the four of the span.
        // It moves writeAddr only; parameterAddr is left as copied.
        QCOMPARE(f.pasteAddressWords(), 2);
        f.assignPasteAddresses(0x0042);
        QCOMPARE(pngNumberEditRecord.writeAddr, uint16_t(0x0042));
        QCOMPARE(pngNumberEditRecord.parameterAddr, uint16_t(0x0200));
    }

    void exports()
    {
        const QString line = lineWith({{DataType, "uchar_H8"}, {WriteAddr, "0x0118"}, {Name, "Speed"}}, "pngNumber_1");
        QStringList display, touch;
        pngNumber_VariableListRows(2, line, display, touch);
        // The length column shows the stored 2 although uchar_H8 needs one byte, because reading a
        // line does not derive byteLength from the type.
        QCOMPARE(display, QStringList{"2,pngNumber_1,Speed,0x0118,2,0xFFFF,14,0x04\n"});
        QVERIFY(touch.isEmpty());
        HeaderDefine define;
        QVERIFY(pngNumberKind.functions->headerDefine(line, &define));
        QCOMPARE(define.address, uint16_t(0x0118));
        // The define takes the object name from the head, not the display name Speed.
        QCOMPARE(define.widgetName, QString("pngNumber_1"));
        QCOMPARE(QString(pngNumberKind.headerDefineHead), QString("_PNGNUMBER_PAGE"));
    }
};

QTEST_MAIN(TestPngNumber)
#include "tst_pngNumber.moc"
