// The number kind's own rules; what every kind shares is the conformance
// test's (tests/widgets/tst_kindconformance.cpp).
#include "catalog/propertylabels.h"
#include "flashbuild/buildstate.h"
#include "foundation/common/binio.h"
#include "foundation/fontbin.h"
#include "foundation/foundationstate.h"
#include "foundation/paratable.h"
#include "foundation/textrender.h"
#include "mainwindow/editorstate.h"
#include "project/projectstate.h"
#include "support/filebytes.h"
#include "support/kindfixture.h"
#include "support/paracells.h"
#include "support/pictureink.h"
#include "widgets/slottables.h"
#include "widgets/text/number.h"

#include <QtTest>
#include <memory>

namespace {

// The line number_New() must give in a fresh fixture, and the base from which lineWith() makes the
// others. The write address 0x0010 and the geometry 10,20,80,30 come from init(), so a change
// there has to be made here too. The 16th of its 22 fields, the unit, is empty but still holds its
// place between two commas.
const QString newNumberLine =
    "number_0:0x0010,2,10,20,80,30,32,0,0,0,4,0,short,0,0x000000,,0,0xFFFF,number_0,Disable,0xFFFF,1;";

// The new number's line with fields (1-based, line order) replaced.
QString lineWith(const QMap<int, QString> &fields, const QString &head = "number_0")
{
    // The body is the text between the colon and the closing semicolon. split() keeps empty parts,
    // so the empty unit still counts as field 16 and the later numbers stay right. Keys count from
    // 1 and are lowered by one for the list: {X, "100"} replaces parts[2]. A key outside 1 to 22
    // would index past the list, and a comma inside a value would shift the fields behind it.
    QString body = newNumberLine.mid(newNumberLine.indexOf(':') + 1);
    body.chop(1);
    QStringList parts = body.split(',');
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) parts[it.key() - 1] = it.value();
    return head + ":" + parts.join(',') + ";";
}

// Building a record has side effects besides the returned bytes: the start value and the parameter
// block go to variableImage and range messages to compileErrorLog. Some tests therefore call this
// and drop the result. count receives the builder's own return value, so that it can be held
// against the bytes really written.
QByteArray recordOf(const QString &line, bool vice = false, int *count = nullptr)
{
    QByteArray record;
    RecordWriter out(record, 300);
    const int n = vice ? number_VicePageRecord(out, line) : number_FlashRecord(out, line);
    if (count) *count = n;
    return record;
}

// Sets just the fields that decide the preview's digits. The others keep the defaults of
// NumberRecord, so a test that paints must still give fontID and W itself.
NumberRecord previewRecord(const QString &number, int integers, int decimals, const QString &type = "short")
{
    NumberRecord r;
    r.defaultNumber = number;
    r.integerDigit = uint8_t(integers);
    r.decimalDigit = uint8_t(decimals);
    r.dataType = type;
    return r;
}

// Field numbers of the line.
enum Field {
    // These count the fields of the line from 1 and must not be used as rows of the parameter
    // table, which counts from 0 in another order: dataType is field 13 here but row 14 there. The
    // gaps at 4, 7 and 19 are Y, fontWidth and name, which no test replaces by number.
    WriteAddr = 1,
    ByteLength = 2,
    X = 3,
    W = 5,
    H = 6,
    FontID = 8,
    Encoding = 9,
    Alignment = 10,
    IntegerDigit = 11,
    DecimalDigit = 12,
    DataType = 13,
    UnitLength = 14,
    FontColor = 15,
    Unit = 16,
    DefaultNumber = 17,
    ParameterAddr = 18,
    LeadingZero = 20,
    Link = 21,
};

} // namespace

// Each test drives the number functions through shared globals: numberEditRecord is the record
// being edited, paraModel the table it is shown in, numberWidgets the labels by slot,
// variableImage and compileErrorLog what a record build leaves behind. Table tests follow one
// path: read a line into the record, fill the table, change cells, read the table back and look at
// numberEditRecord. The fixture is made anew for each test and each data row, so a test can count
// on an empty slot table and log.
class TestNumber : public QObject {
    Q_OBJECT

    std::unique_ptr<KindFixture> fixture;

private slots:
    // QtTest calls this before each test function and again for each data row. make_unique()
    // builds its object before the assignment destroys the old one, so the reset in front keeps
    // two fixtures from being alive together. The globals are set after the fixture exists, so its
    // construction cannot overwrite them.
    void init()
    {
        fixture.reset();
        fixture = std::make_unique<KindFixture>();
        newWidgetRect = QRect(10, 20, 80, 30);
        nextWriteAddress = 0x0010;
        numberEditRecord = NumberRecord();
    }
    void cleanup() { fixture.reset(); }

    // --- New, Restore ----------------------------------------------------------

    void newNumber()
    {
        // The first free slot, 0, gives the object its name, and the rectangle and address set in
        // init() reappear in the line.
        QCOMPARE(number_New(fixture->canvas()), 1);
        QCOMPARE(number_ToCfgLine(numberEditRecord), newNumberLine);
        // A new number moves the next address on by four words, 0x0010 to 0x0014, although its
        // short fills just one. The room is enough for the widest type, the 8 bytes of longlong,
        // if the type is changed later.
        QCOMPARE(nextWriteAddress, 0x0014u);
        // The fresh label reads 100 while the record's defaultNumber is 0, so the label's first
        // text must not be taken for the record's value.
        QCOMPARE(numberWidgets[0]->text(), QString("100"));
        QCOMPARE(number_New(fixture->canvas()), 1);
        QCOMPARE(numberEditRecord.writeAddr, uint16_t(0x0014));
        QCOMPARE(numberEditRecord.objectName, QString("number_1"));
        QCOMPARE(nextWriteAddress, 0x0018u);
    }

    // With no free slot number_New() returns 0 and must leave the next address alone, or each
    // refused attempt would use up four words.
    void fullTable()
    {
        QLabel taken;
        for (auto &slot : numberWidgets) slot = &taken;
        QCOMPARE(number_FreeSlot(), -1);
        QCOMPARE(number_New(fixture->canvas()), 0);
        QCOMPARE(nextWriteAddress, 0x0010u);
        // The slots point at a label on this function's stack, so they are emptied before it goes
        // out of scope.
        for (auto &slot : numberWidgets) slot = nullptr;
    }

    void restore()
    {
        // The slot comes from the digits of the head. A slot beyond the table returns the error
        // text, while success returns an empty string.
        QCOMPARE(number_Restore(lineWith({}, "number_600"), fixture->canvas()), QString("Error Number index:600"));
        QCOMPARE(number_Restore(lineWith({{DefaultNumber, "-12.5"}}, "number_7"), fixture->canvas()), QString());
        // No font file: the label shows the transparent preview of its size.
        QCOMPARE(numberWidgets[7]->geometry(), QRect(10, 20, 80, 30));
        QCOMPARE(numberWidgets[7]->pixmap(Qt::ReturnByValue).size(), QSize(80, 30));
    }

    // --- Reader ---------------------------------------------------------------

    void reader_data()
    {
        // clang-format off
        QTest::addColumn<int>("field");
        // Each row replaces one field by text and names what the writer must give back for it. The
        // hex fields differ in what they make of a text without 0x: the link becomes 0xFFFF, that
        // is no link, but writeAddr becomes 0x0000. An empty parameterAddr is 0xFFFF.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("encoding 9") << int(Encoding) << "9" << "5";
        QTest::newRow("encoding 6") << int(Encoding) << "6" << "6";
        QTest::newRow("link above 0x7FFF") << int(Link) << "0x9000" << "0x7FFF";
        QTest::newRow("link 3") << int(Link) << "0x0003" << "0x0003";
        QTest::newRow("empty link") << int(Link) << "" << "0xFFFF";
        QTest::newRow("link without x") << int(Link) << "12" << "0xFFFF";
        QTest::newRow("leadingZero lower case") << int(LeadingZero) << "enable" << "Disable";
        QTest::newRow("leadingZero") << int(LeadingZero) << "Enable" << "Enable";
        QTest::newRow("minus lost") << int(X) << "-5" << "5";
        QTest::newRow("long") << int(DataType) << "long" << "longlong";
        QTest::newRow("number kept") << int(DefaultNumber) << "-12.50" << "-12.50";
        // A minus counts only in front of the digits: in "1-2" it is dropped and the digits close
        // up to 12. A second point ends the number instead, so "1.2.3" gives 1.2 and not 1.23.
        QTest::newRow("late minus") << int(DefaultNumber) << "1-2" << "12";
        QTest::newRow("second point") << int(DefaultNumber) << "1.2.3" << "1.2";
        QTest::newRow("other characters") << int(DefaultNumber) << "a1 b2" << "12";
        QTest::newRow("hex without x") << int(WriteAddr) << "10" << "0x0000";
        QTest::newRow("empty parameterAddr") << int(ParameterAddr) << "" << "0xFFFF";
        // clang-format on
    }
    void reader()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, written);
        // Reading and writing again shows the reader's corrections in the line's own form. The
        // whole line is compared, so a correction that disturbs a neighbouring field fails as
        // well.
        const QString line = number_ToCfgLine(number_FromCfgLine(lineWith({{field, text}})));
        QCOMPARE(line, lineWith({{field, written}}));
    }

    // The fields after a cut "1.2.3" are still read from their own places.
    void defaultNumberKeepsLaterFields()
    {
        // parameterAddr directly follows defaultNumber. A reader that stops at the second point
        // must still move on to the comma, or the rest ".3" would be taken for the address and
        // 0x0200 would slip one field further.
        const NumberRecord r = number_FromCfgLine(lineWith({{DefaultNumber, "1.2.3"}, {ParameterAddr, "0x0200"}}));
        QCOMPARE(r.defaultNumber, QString("1.2"));
        QCOMPARE(r.parameterAddr, uint16_t(0x0200));
    }

    // This line ends after field 19, the name, without even a semicolon. The fields it lacks take
    // their defaults: leadingZero Disable, no link, and lock 1. The slot does not depend on the
    // fields, as it is read from the head.
    void shortLine()
    {
        const NumberRecord r =
            number_FromCfgLine("number_2:0x0010,2,10,20,80,30,32,0,0,0,4,0,short,0,0x000000,,0,0xFFFF,Speed");
        QCOMPARE(r.name, QString("Speed"));
        QCOMPARE(r.leadingZero, QString("Disable"));
        QCOMPARE(r.pairingLink, uint16_t(0xFFFF));
        QCOMPARE(r.lock, uint16_t(1));
        QCOMPARE(r.slot, uint16_t(2));
    }

    // --- Parameter table ----------------------------------------------------------

    void tableRows()
    {
        // Alignment 5 is no known code and is shown as Left. The font cell stays empty because the
        // fixture has no font file for id 0.
        NumberRecord r = number_FromCfgLine(lineWith({{Alignment, "5"}, {Unit, "mm"}, {UnitLength, "2"}}));
        number_FillParaTable(r);
        // The line has 22 fields but the table 20 rows: the pairing link and the lock are not
        // shown.
        QCOMPARE(paraModel->rowCount(), 20);
        QCOMPARE(columnTexts(*paraModel, 0), QStringList({"name",
                                                          "parameterAddr",
                                                          "writeAddr",
                                                          "byteLength",
                                                          "X",
                                                          "Y",
                                                          "W",
                                                          "H",
                                                          "fontWidth",
                                                          "fontID",
                                                          "encoding",
                                                          "alignment",
                                                          "integerDigit",
                                                          "decimalDigit",
                                                          "dataType",
                                                          "unitSymbol",
                                                          "    _length",
                                                          "fontColor",
                                                          "defaultNumber",
                                                          "leadingZero"}));
        QCOMPARE(columnTexts(*paraModel, 1),
                 QStringList({"number_0", "0xFFFF", "0x0010", "2", "10",    "20", "80", "30",       "32", "",
                              "GB2312",   "Left",   "4",      "0", "short", "mm", "2",  "0x000000", "0",  "Disable"}));
        // Labels are chosen when the table is filled, so it has to be filled again after the
        // language changes. Row 16 is the unit's length.
        languageIndex = 1;
        number_FillParaTable(r);
        QCOMPARE(paraModel->item(16, 0)->text(), QString("单位字符长度"));
        // The language is shared by the tests and init() does not assign it, so it is put back
        // here.
        languageIndex = 0;
    }

    void byteLengthFollowsDataType_data()
    {
        // clang-format off
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("bytes");
        // Bytes by type name. The _H8 form of char takes 2 bytes where plain uchar takes 1, and a
        // name that is not known counts as 2, the width of a short.
        QTest::newRow("int") << "int" << 4;
        QTest::newRow("uint") << "uint" << 4;
        QTest::newRow("longlong") << "longlong" << 8;
        QTest::newRow("char_H8") << "char_H8" << 2;
        QTest::newRow("uchar") << "uchar" << 1;
        QTest::newRow("unknown") << "word" << 2;
        // clang-format on
    }
    void byteLengthFollowsDataType()
    {
        QFETCH(QString, type);
        QFETCH(int, bytes);
        // The edit path needs both the record and the table filled from it, since
        // number_FromParaTable() updates numberEditRecord and returns nothing used here. Row 14 is
        // the type and row 3 the length; the typed 7 must lose to the length derived from the
        // type. An unknown type such as "word" still keeps its text in the record.
        numberEditRecord = number_FromCfgLine(newNumberLine);
        number_FillParaTable(numberEditRecord);
        setParaCell(14, type);
        setParaCell(3, "7");
        number_FromParaTable(*paraModel);
        QCOMPARE(int(numberEditRecord.byteLength), bytes);
        QCOMPARE(numberEditRecord.dataType, type);
    }

    // The font's width and encoding come from its file whatever the table
    // says; a name of no file is font 0.
    void fontFromTheFile()
    {
        // The id 7 is read from the leading digits of the file name 07_Font.bin. The typed width
        // 99 and the typed encoding GBK are both overruled by what the file holds.
        fixture->writeFont("07_Font.bin", solidAsciiFont(12, 24));
        numberEditRecord = number_FromCfgLine(newNumberLine);
        number_FillParaTable(numberEditRecord);
        setParaCell(9, "07_Font.bin");
        setParaCell(8, "99");
        setParaCell(10, "GBK");
        number_FromParaTable(*paraModel);
        QCOMPARE(numberEditRecord.fontID, uint8_t(7));
        QCOMPARE(numberEditRecord.fontWidth, uint16_t(8));
        QCOMPARE(numberEditRecord.encoding, uint8_t(FontAscii));

        // Filling again turns id 7 back into the file's name, which is the form the font cell is
        // read in.
        number_FillParaTable(numberEditRecord);
        QCOMPARE(paraCell(9), QString("07_Font.bin"));
        // With no file to ask, the encoding becomes FontNone, but the typed width 20 is kept,
        // unlike the 99 above.
        setParaCell(9, "NoFont1");
        setParaCell(8, "20");
        number_FromParaTable(*paraModel);
        QCOMPARE(numberEditRecord.fontID, uint8_t(0));
        QCOMPARE(numberEditRecord.encoding, uint8_t(FontNone));
        QCOMPARE(numberEditRecord.fontWidth, uint16_t(20));
    }

    // Showing a number's parameters takes the font file's width and encoding
    // as the read-back does; its height stays as the line keeps it.
    void shownNumberTakesItsFontFile()
    {
        fixture->writeFont("07_Font.bin", solidAsciiFont(12, 24));
        numberEditRecord = number_FromCfgLine(lineWith({{FontID, "7"}, {H, "40"}, {Encoding, "1"}}));
        // The hook is a function pointer, so it is checked before the call. It works on
        // numberEditRecord in place. The height stays 40 although the font is 24 high; it is
        // painting that changes H, as previewHeight() shows.
        QVERIFY(numberKind.functions->editFontFromFile);
        numberKind.functions->editFontFromFile();
        QCOMPARE(numberEditRecord.fontWidth, uint16_t(8));
        QCOMPARE(numberEditRecord.encoding, uint8_t(FontAscii));
        QCOMPARE(numberEditRecord.H, int16_t(40));
    }

    void alignmentWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        // Words are matched whole and by case: "right" and "T-Middle" both fall back to 0, which
        // is Left.
        QTest::newRow("Middle") << "Middle" << 1;
        QTest::newRow("Right") << "Right" << 2;
        QTest::newRow("T-Middle") << "T-Middle" << 0;
        QTest::newRow("lower case") << "right" << 0;
    }
    void alignmentWords()
    {
        QFETCH(QString, text);
        QFETCH(int, alignment);
        numberEditRecord = number_FromCfgLine(newNumberLine);
        number_FillParaTable(numberEditRecord);
        setParaCell(11, text);
        number_FromParaTable(*paraModel);
        QCOMPARE(int(numberEditRecord.alignment), alignment);
    }

    // What a double-click opens, by row; the others are typed in place.
    void cellEditors()
    {
        numberEditRecord = number_FromCfgLine(newNumberLine);
        // The function takes a table row, not a field number, and returns a null pointer for a row
        // without an editor of its own.
        const auto editorOf = numberKind.functions->cellEditor;
        QCOMPARE(int(editorOf(9)->editor), int(CellEditor::Font));
        QCOMPARE(int(editorOf(11)->editor), int(CellEditor::Alignment));
        QCOMPARE(editorOf(11)->count, 3);
        QCOMPARE(int(editorOf(14)->menu), int(OptionMenu::DataType));
        QCOMPARE(int(editorOf(17)->editor), int(CellEditor::ColorHex));
        QCOMPARE(QString(editorOf(17)->title), QString("Select Number Color"));
        QCOMPARE(int(editorOf(19)->menu), int(OptionMenu::EnableDisable));
        // Row 20 is one past the last of the 20 rows and must also give null rather than read
        // beyond the editors.
        for (int row : {0, 1, 2, 3, 8, 10, 12, 13, 15, 16, 18, 20})
            QVERIFY2(!editorOf(row), qPrintable(QString::number(row)));
    }

    // --- Preview ------------------------------------------------------------------

    void previewText_data()
    {
        // clang-format off
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("integers");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("zeros");
        QTest::addColumn<QString>("text");
        // Digits are cut from the left and decimals from the right. "123" with 2 integer places
        // leaves 23, the low digits, and 3.14159 with 3 decimals leaves 3.141, cut and not
        // rounded. Missing decimals are filled with zeros whatever leadingZero says, so 12.5 with
        // 2 decimals is 12.50; leadingZero fills only the integer side, to 0012.50.
        QTest::newRow("123") << "123" << 4 << 0 << "short" << "Disable" << "123";
        QTest::newRow("123 zeros") << "123" << 4 << 0 << "short" << "Enable" << "0123";
        QTest::newRow("12.5") << "12.5" << 4 << 2 << "short" << "Disable" << "12.50";
        QTest::newRow("12.5 zeros") << "12.5" << 4 << 2 << "short" << "Enable" << "0012.50";
        QTest::newRow("cut to 2") << "123" << 2 << 0 << "short" << "Disable" << "23";
        QTest::newRow("pi") << "3.14159" << 1 << 3 << "short" << "Disable" << "3.141";
        QTest::newRow("no sign") << "-7" << 3 << 1 << "short" << "Disable" << "7.0";
        // The one-byte types have three digits in total. With uchar and no decimals 123456 leaves
        // 456. With char and one decimal, that decimal uses up one of the three, so only two
        // integer digits remain and 123 becomes 23.0, although integerDigit allows 3.
        QTest::newRow("uchar budget") << "123456" << 4 << 0 << "uchar" << "Disable" << "456";
        QTest::newRow("char 3 and 1") << "123" << 3 << 1 << "char" << "Disable" << "23.0";
        QTest::newRow("no point") << "12.5" << 4 << 0 << "short" << "Disable" << "12";
        QTest::newRow("zeros 5") << "0" << 5 << 0 << "short" << "Enable" << "00000";
        QTest::newRow("zero") << "0" << 5 << 0 << "short" << "Disable" << "0";
        // A point at the very start is skipped and the 5 becomes the integer part. The value
        // written to the image is worked out differently: number_InitialValue() gives 0 for the
        // same text.
        QTest::newRow("leading point") << ".5" << 2 << 1 << "short" << "Disable" << "5.0";
        // The decimals themselves are never cut in this row: the seven zeros are drawn and the 9
        // in front of them stays.
        QTest::newRow("decimals beyond the budget") << "9" << 2 << 7 << "short" << "Disable" << "9.0000000";
        // clang-format on
    }
    void previewText()
    {
        QFETCH(QString, number);
        QFETCH(int, integers);
        QFETCH(int, decimals);
        QFETCH(QString, type);
        QFETCH(QString, zeros);
        QFETCH(QString, text);
        NumberRecord r = previewRecord(number, integers, decimals, type);
        r.leadingZero = zeros;
        QCOMPARE(number_FormatPreviewText(r), text);
    }

    // The preview is as high as the font's glyphs; a font file of the bare
    // header keeps H and draws nothing; no font file: transparent W x H.
    void previewHeight()
    {
        // The record asks for font 7 before any such file exists. The same r goes through the
        // three paints in this order because the last one changes it.
        NumberRecord r = number_FromCfgLine(lineWith({{FontID, "7"}}));
        QImage image = number_Paint(r);
        QCOMPARE(image.size(), QSize(80, 30));
        QVERIFY(isWhollyTransparent(image));

        // The 104 bytes kept are the header alone, so the file is found but has no glyph to take a
        // height from.
        fixture->project().writeFile("FontBin/07_Font.bin", fontBinFileBytes(solidAsciiFont(8, 24)).left(104));
        image = number_Paint(r);
        QCOMPARE(image.size(), QSize(80, 30));
        QVERIFY(isWhollyTransparent(image));
        QCOMPARE(r.H, int16_t(30));

        // number_Paint() takes the record by reference and writes the glyph height back: H goes
        // from 30 to 24, and the image follows it. A caller that needs the stored height must keep
        // a copy.
        fixture->writeFont("07_Font.bin", solidAsciiFont(8, 24));
        image = number_Paint(r);
        QCOMPARE(image.size(), QSize(80, 24));
        QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(r.H, int16_t(24));
    }

    void previewPlacement_data()
    {
        // clang-format off
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("x");
        // "100" is 30 x 16 (advance 10)
        QTest::newRow("Left") << 0 << 80 << 0;
        QTest::newRow("Middle") << 1 << 80 << 25;
        QTest::newRow("Right") << 2 << 80 << 50;
        QTest::newRow("Middle, wider than W") << 1 << 20 << 0;
        QTest::newRow("Right, wider than W") << 2 << 20 << -10;
        QTest::newRow("beyond Right") << 3 << 80 << 0;
        // clang-format on
    }
    void previewPlacement()
    {
        QFETCH(int, alignment);
        QFETCH(int, width);
        QFETCH(int, x);
        fixture->writeFont("07_Font.bin", solidAsciiFont(8, 16));
        NumberRecord r = previewRecord("100", 4, 0);
        r.fontID = 7;
        r.W = int16_t(width);
        r.alignment = uint8_t(alignment);
        const QImage image = number_Paint(r);
        // Builds the expected pixel row. A solid glyph is 8 inked columns and 2 empty ones, three
        // times for "100". A positive x puts empty columns in front, a negative one drops columns
        // from the start: x = -10 removes just the first digit. leftJustified() then pads or cuts
        // to the image's width. Row 8 lies inside the 16-high glyphs.
        const QString expected = QString("########..").repeated(3);
        const QString row = QString(std::max(0, x), '.') + expected.mid(std::max(0, -x));
        QCOMPARE(inkRow(image, 8), row.leftJustified(width, '.', true));
    }

    void previewUnit()
    {
        FontBinFixture font = solidAsciiFont(8, 16);
        // With the digits' glyphs removed, "1" draws nothing but still takes its 10 columns. Any
        // ink therefore belongs to the unit, which starts at column 10.
        font.ascii.clear();
        font.ascii['m'] = fixtureGlyph(font, 0xFF); // only the unit has pixels
        fixture->writeFont("07_Font.bin", font);
        NumberRecord r = previewRecord("1", 1, 0);
        r.fontID = 7;
        r.W = 60;
        r.unitSymbol = "mmm";
        // The length decides, not the text: two of the three letters are drawn, at columns 10 and
        // 20, and with length 0 none at all.
        r.unitSymbol_length = 2;
        QCOMPARE(inkRow(number_Paint(r), 8).left(32), QString("..........########..########...."));
        r.unitSymbol_length = 0;
        QVERIFY(isWhollyTransparent(number_Paint(r)));
    }

    // --- Records --------------------------------------------------------------------

    void newNumberRecord()
    {
        int count = 0;
        const QByteArray flash = recordOf(newNumberLine, false, &count);
        QCOMPARE(count, 23);
        // Numbers lie low byte first. After the first two bytes come parameterAddr, the length
        // byte 0x12 = 18, then 16 bytes that start with writeAddr 10 00, x 0A 00 and y 14 00 and
        // end with the unit's length, and last the pairing link FF FF: 2 + 2 + 1 + 16 + 2 = 23.
        QCOMPARE(hexOf(flash), QString("02 00 FF FF 12 10 00 0A 00 14 00 00 00 00 00 20 00 04 00 81 00 FF FF"));
        const QByteArray vice = recordOf(newNumberLine, true, &count);
        QCOMPARE(count, 23);
        // The vice page's record holds the same fields with the link moved to the front, so its 16
        // common bytes start at 7 instead of 5 and the total stays 23.
        QCOMPARE(vice.mid(7), flash.mid(5, 16));
        QCOMPARE(hexOf(vice.left(7)), QString("FF FF 02 00 FF FF 12"));
    }

    void unitInTheRecord()
    {
        int count = 0;
        // One byte is written for each character of the unit: the degree sign fits as B0 and the
        // euro sign does not, so it becomes 3F, a question mark. Three characters raise the count
        // to 26 and the length byte to 18 + 3 = 21, and they stand between the unit's length at
        // byte 20 and the link.
        const QByteArray flash =
            recordOf(lineWith({{Unit, QString::fromUtf8("m°€")}, {UnitLength, "3"}, {Link, "0x0004"}}), false, &count);
        QCOMPARE(count, 26);
        QCOMPARE(uint8_t(flash.at(4)), uint8_t(21));
        QCOMPARE(uint8_t(flash.at(20)), uint8_t(3));
        QCOMPARE(hexOf(flash.mid(21)), QString("6D B0 3F 04 00"));
        // A unit shorter than its length is filled with zero bytes.
        QCOMPARE(hexOf(recordOf(lineWith({{Unit, "m"}, {UnitLength, "2"}})).mid(21)), QString("6D 00 FF FF"));
    }

    // The length byte holds n + 18: a longer unit is cut, with the range message.
    void unitBeyondTheLengthByte()
    {
        int count = 0;
        const QByteArray flash = recordOf(lineWith({{Unit, QString(240, 'u')}, {UnitLength, "240"}}), false, &count);
        // A byte holds at most 255, which leaves 255 - 18 = 237 characters of the 240. The record
        // must still agree with itself after the cut: the count, the size and the length byte are
        // all those of the shorter unit.
        QCOMPARE(count, 23 + numberUnitLimit);
        QCOMPARE(flash.size(), count);
        QCOMPARE(uint8_t(flash.at(4)), uint8_t(255));
        QCOMPARE(compileErrorLog, QString("number_0: number unitSymbol_length is more than Max value\n"));
    }

    void anchor_data()
    {
        // clang-format off
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("x");
        // The record stores the point the text is aligned to, not the left edge: X for Left, X + W
        // / 2 for Middle, X + W for Right. With X 100 and W 51 that is 100, 125 (the half is
        // dropped) and 151. An unknown code is taken as Left.
        QTest::newRow("Left") << 0 << 100;
        QTest::newRow("Middle") << 1 << 125;
        QTest::newRow("Right") << 2 << 151;
        QTest::newRow("another code") << 5 << 100;
        // clang-format on
    }
    void anchor()
    {
        QFETCH(int, alignment);
        QFETCH(int, x);
        const QByteArray flash = recordOf(lineWith({{Alignment, QString::number(alignment)}, {X, "100"}, {W, "51"}}));
        // The anchor's x stands at byte 7 and its y at byte 9. Alignment moves only x; y stays 20.
        QCOMPARE(int(getLE16(reinterpret_cast<const uint8_t *>(flash.constData()) + 7)), x);
        QCOMPARE(int(getLE16(reinterpret_cast<const uint8_t *>(flash.constData()) + 9)), 20);
    }

    void rotatedAnchor()
    {
        // With this rotation the point (x, y) becomes (panel width - y, x), so (100, 20) is stored
        // as (460, 100), and 460 is 0x01CC.
        screenRotation = 1;
        rotatePanelWidth = 480;
        rotatePanelHeight = 800;
        const QByteArray flash = recordOf(lineWith({{X, "100"}}));
        QCOMPARE(hexOf(flash.mid(7, 4)), QString("CC 01 64 00")); // (480 - 20, 100)
    }

    void colourAndFlags()
    {
        const QString line = lineWith({{FontColor, "0xFF0000"}, {LeadingZero, "Enable"}, {Alignment, "2"}});
        // Red is stored as 16-bit F800, low byte first, and the third byte is 0. With colorDepth 1
        // the three bytes are blue, green and red instead. The depth is looked up at build time,
        // so the same line gives both results.
        QCOMPARE(hexOf(recordOf(line).mid(11, 3)), QString("00 F8 00"));
        // Byte 16 packs two things: the top bit for leading zeros and the alignment code below it,
        // here 0x80 + 2.
        QCOMPARE(uint8_t(recordOf(line).at(16)), uint8_t(0x82));
        colorDepth = 1;
        QCOMPARE(hexOf(recordOf(line).mid(11, 3)), QString("00 00 FF"));
    }

    void initialValue_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<qint64>("value");
        // The value is the number with the point moved right by the decimals: 12.5 with 2 is 1250
        // and 7 is 700. Surplus decimals are cut, so 3.14159 gives 314. A text that begins with
        // the point gives 0, but with a minus before the point the decimals count, so "-.5" with 1
        // is -5.
        QTest::newRow("12.5") << "12.5" << 2 << qint64(1250);
        QTest::newRow("-0.5") << "-0.5" << 2 << qint64(-50);
        QTest::newRow("3.14159") << "3.14159" << 2 << qint64(314);
        QTest::newRow("7") << "7" << 2 << qint64(700);
        QTest::newRow(".5") << ".5" << 2 << qint64(0);
        QTest::newRow("minus alone") << "-.5" << 1 << qint64(-5);
        QTest::newRow("empty") << "" << 0 << qint64(0);
        QTest::newRow("-1") << "-1" << 0 << qint64(-1);
        // clang-format on
    }
    void initialValue()
    {
        QFETCH(QString, text);
        QFETCH(int, decimals);
        QFETCH(qint64, value);
        QCOMPARE(qint64(number_InitialValue(text, decimals)), value);
    }

    // The start value by the type's width, most significant byte first.
    void startValueInTheImage_data()
    {
        // clang-format off
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("bytes"); // from 2 x writeAddr on, 8 bytes
        // One-byte types share a word. 300 is 0x012C and only 2C is kept: uchar_H8 puts it in the
        // first byte of the word, uchar in the second, and the other byte must stay as it was.
        QTest::newRow("short -1") << "short" << "-1" << "FF FF EE EE EE EE EE EE";
        QTest::newRow("uchar_H8 300") << "uchar_H8" << "300" << "2C EE EE EE EE EE EE EE";
        QTest::newRow("uchar 300") << "uchar" << "300" << "EE 2C EE EE EE EE EE EE";
        QTest::newRow("int") << "int" << "-2" << "FF FF FF FE EE EE EE EE";
        QTest::newRow("longlong") << "longlong" << "258" << "00 00 00 00 00 00 01 02";
        // clang-format on
    }
    void startValueInTheImage()
    {
        QFETCH(QString, type);
        QFETCH(QString, number);
        QFETCH(QString, bytes);
        // Filling the image with EE first shows which bytes the build touched and which it left.
        // Addresses count 16-bit words, so 0x0100 is byte 0x200.
        variableImage.fill(char(0xEE));
        recordOf(lineWith({{DataType, type}, {DefaultNumber, number}, {WriteAddr, "0x0100"}}));
        QCOMPARE(hexOf(variableImage.mid(0x200, 8)), bytes);
        QCOMPARE(compileErrorLog, QString());
    }

    void rangeMessages()
    {
        int count = 0;
        // An int at the last word, 0x7FFF, would need bytes 65,534 to 65,537, past the 65,536 of
        // the image. Nothing is written, not even the half that fits, but the record itself is
        // still complete.
        recordOf(lineWith({{DataType, "int"}, {WriteAddr, "0x7FFF"}}, "number_3"), false, &count);
        QCOMPARE(count, 23);
        QCOMPARE(compileErrorLog, QString("number_3: write address is more than Max value\n"));
        QCOMPARE(variableImage, QByteArray(variableImageBytes, '\0'));
        compileErrorLog.clear();

        // The block fits: 17 bytes from 65,504 on.
        const QByteArray flash = recordOf(lineWith({{ParameterAddr, "0x7FF0"}}));
        QCOMPARE(compileErrorLog, QString());
        // The block's first byte counts the 16 that follow, and these are the flash record's bytes
        // from 5 on, so the two must change together.
        QCOMPARE(uint8_t(variableImage.at(65504)), uint8_t(16));
        QCOMPARE(variableImage.mid(65505, 16), flash.mid(5, 16));

        // 0x7FF8 is byte 65,520, and 17 bytes from there end one past the image. The vice record
        // makes the same check.
        recordOf(lineWith({{ParameterAddr, "0x7FF8"}}), true);
        QCOMPARE(compileErrorLog, QString("number_0: number parameterAddr + datas are more than Max value\n"));
    }

    void varControlLine()
    {
        // This form has two more 0xFFFF fields than the stored line, between the link and the
        // lock, so field numbers after 21 do not carry over.
        QCOMPARE(number_VarControlLine(number_FromCfgLine(newNumberLine)),
                 QString("number_0:0x0010,2,10,20,80,30,32,0,0,0,4,0,short,0,0x000000,,0,0xFFFF,number_0,Disable,"
                         "0xFFFF,0xFFFF,0xFFFF,1;"));
    }

    // --- Addresses and exports ---------------------------------------------------------

    void addressSpansAndPaste()
    {
        const KindFunctions &f = *numberKind.functions;
        const AddressSpans spans = f.addressSpans(lineWith({{ParameterAddr, "0x0200"}, {UnitLength, "3"}}));
        QCOMPARE(spans.size(), 2);
        QCOMPARE(spans.at(0).address, uint16_t(0x0200));
        QCOMPARE(spans.at(0).words, 11u); // 8 + n; its 20-byte block touches 10 words
        QCOMPARE(spans.at(1).address, uint16_t(0x0010));
        QCOMPARE(spans.at(1).words, 4u);
        // Without a unit 8 + n would be 8 words, one byte short of the 17-byte block, so the span
        // is 9. The first span is given even though parameterAddr is 0xFFFF here.
        QCOMPARE(f.addressSpans(newNumberLine).at(0).words, 9u); // the 17-byte block

        numberEditRecord = number_FromCfgLine(lineWith({{DataType, "int"}, {ParameterAddr, "0x0200"}}));
        // Pasting goes by the type, two words for an int, where the span above reserves four for
        // any type shown here. Only writeAddr moves; the parameter block's address stays with the
        // copied number.
        QCOMPARE(f.pasteAddressWords(), 2);
        f.assignPasteAddresses(0x0042);
        QCOMPARE(numberEditRecord.writeAddr, uint16_t(0x0042));
        QCOMPARE(numberEditRecord.parameterAddr, uint16_t(0x0200));
        QCOMPARE(f.fontUse(lineWith({{FontID, "7"}})).ids, QList<int>{7});
    }

    void exports()
    {
        const QString line =
            lineWith({{Unit, "mm"}, {UnitLength, "2"}, {ParameterAddr, "0x0300"}, {WriteAddr, "0x0114"}});
        QStringList display, touch;
        number_VariableListRows(2, line, display, touch);
        // The 18 is 16 + the unit's two characters, as in the block's count byte. A number takes
        // no touch, so it adds nothing to the second list.
        QCOMPARE(display, QStringList{"2,number_0,number_0,0x0114,2,0x0300,18,0x81\n"});
        QVERIFY(touch.isEmpty());
        HeaderDefine define;
        QVERIFY(numberKind.functions->headerDefine(line, &define));
        QCOMPARE(define.address, uint16_t(0x0114));
        QCOMPARE(QString(numberKind.headerDefineHead), QString("_NUMBER_PAGE"));
    }
};

QTEST_MAIN(TestNumber)
#include "tst_number.moc"
