// The scrolling text's own rules; what every kind shares is the conformance
// test's (tests/widgets/tst_kindconformance.cpp).
#include "catalog/propertylabels.h"
#include "flashbuild/buildstate.h"
#include "flashbuild/imagesink.h"
#include "flashbuild/regions.h"
#include "foundation/common/binio.h"
#include "foundation/common/hextext.h"
#include "foundation/fontbin.h"
#include "foundation/foundationstate.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "project/pagerecord.h"
#include "project/projectstate.h"
#include "support/filebytes.h"
#include "support/kindfixture.h"
#include "support/linefields.h"
#include "support/paracells.h"
#include "support/pictureink.h"
#include "support/scriptedprompts.h"
#include "widgets/slottables.h"
#include "widgets/text/textroll.h"

#include <QtTest>
#include <memory>

namespace {

// What textroll_New writes for the first widget. X to H come from the newWidgetRect that init()
// sets, and the hex digits are the bytes of "textroll_0", the default text. The hex form keeps a
// "," or ";" in the text from breaking the line.
const QString newTextrollLine = "textroll_0:0x0000,10,20,200,40,32,24,24,0,0,0x000000,0x0000FF,64,50,Left,Enable,"
                                "*Hex:74657874726F6C6C5F30,Disable,0xFFFF,textroll_0,0,1;";

// Field numbers of the line (1-based).
enum Field {
    // Counting starts after the first ":". Only the fields that the tests replace are listed, so
    // the numbers have gaps; Y, for example, is 3.
    WriteAddr = 1,
    X = 2,
    W = 4,
    WordLength = 6,
    FontWidth = 7,
    FontID = 9,
    Encoding = 10,
    FontColor = 11,
    BackgroundColor = 12,
    TrailingSpace = 13,
    Interval = 14,
    Alignment = 15,
    ScrollMode = 16,
    DefaultText = 17,
    Transparency = 18,
    ParameterAddr = 19,
    Name = 20,
    MultiLanguage = 21,
};

// Rows of the parameter table.
enum Row {
    // Row numbers start at 0 and follow the table's order, not the line's: parameterAddr is row 1
    // but field 19.
    NameRow = 0,
    XRow = 3,
    WRow = 5,
    FontWidthRow = 8,
    FontHeightRow = 9,
    FontIdRow = 10,
    EncodingRow = 11,
    IntervalRow = 15,
    DefaultTextRow = 18,
    MultiLanguageRow = 20,
};

// The new widget's line with fields replaced.
QString lineWith(const QMap<int, QString> &fields, const QString &head = "textroll_0")
{
    // Only the head before the first ":" changes; the Name field and the default text stay those
    // of textroll_0.
    return lineWithFields(head + newTextrollLine.mid(newTextrollLine.indexOf(':')), fields);
}

// Writes one record and returns its bytes. Text, parameter block and messages go to the globals
// variableImage and compileErrorLog, which the tests read afterwards.
QByteArray recordOf(const QString &line, int *count = nullptr)
{
    QByteArray record;
    RecordWriter out(record, 100);
    const int n = textroll_FlashRecord(out, line);
    if (count) *count = n;
    return record;
}

// The build's font table: ids 0..n-1, 24 x 24 of the given encodings.
void buildFonts(std::initializer_list<uint8_t> encodings)
{
    // The count decides which ids exist: with three fonts, id 3 is already outside the table,
    // which fontOutsideTheTable() uses.
    fontCount = uint8_t(encodings.size());
    int id = 0;
    for (uint8_t e : encodings) {
        fontWidths[id] = 24;
        fontHeights[id] = 24;
        // id is raised in this last assignment, after width and height have used it.
        fontEncodings[id++] = e;
    }
}

} // namespace

// Follows a scrolling text from its line through record, parameter table and preview to the flash
// bytes, the language region and the exports. The tests share global state, chiefly
// textrollEditRecord, paraModel, the font table, variableImage and compileErrorLog, which is set
// up afresh before each test and data row. Previews take their glyphs from font files in the
// fixture's project, while the flash record takes size and encoding from the build's font table.
class TestTextroll : public QObject {
    Q_OBJECT

    std::unique_ptr<KindFixture> fixture;

    // Makes the line the edited record and shows it in the table, as the read-back tests need. It
    // puts no widget on the canvas, so those tests look at the record only.
    void select(const QString &line)
    {
        textrollEditRecord = textroll_FromCfgLine(line);
        textroll_FillParaTable(textrollEditRecord);
    }

private slots:
    void init()
    {
        // Destroys an old fixture first; make_unique alone would build the new one while the old
        // one still exists.
        fixture.reset();
        fixture = std::make_unique<KindFixture>();
        newWidgetRect = QRect(10, 20, 200, 40);
        textrollEditRecord = TextrollRecord();
        // Three fonts of encoding 0, so id 0 of the new widget's line is found in the build's
        // table.
        buildFonts({0, 0, 0});
    }
    void cleanup() { fixture.reset(); }

    // --- New, Restore ----------------------------------------------------------

    void newTextroll()
    {
        QCOMPARE(textroll_New(fixture->canvas()), 1);
        QCOMPARE(textroll_ToCfgLine(textrollEditRecord), newTextrollLine);
        // Counted from 0, the address in newTextrollLine: the first widget takes its wordLength of
        // 32 words, so the second one starts at 32.
        QCOMPARE(nextWriteAddress, 32u);
        QCOMPARE(textrollWidgets[0]->text(), QString("textroll_0"));
        QCOMPARE(textroll_New(fixture->canvas()), 1);
        QCOMPARE(textrollEditRecord.writeAddr, uint16_t(32));
        // The default text carries the number of the slot, so it differs from the first widget's.
        QCOMPARE(textrollEditRecord.defaultText, QString("textroll_1"));
    }

    void restore()
    {
        // The slot is taken from the head of the line; 32 is past the last one, and an error text
        // comes back instead of a widget.
        QCOMPARE(textroll_Restore(lineWith({}, "textroll_32"), fixture->canvas()), QString("Error Textroll index:32"));
        QCOMPARE(textroll_Restore(lineWith({{DefaultText, textToHexField("Hi")}}, "textroll_5"), fixture->canvas()),
                 QString());
        // No font file: the label shows the transparent preview of its size.
        QCOMPARE(textrollWidgets[5]->geometry(), QRect(10, 20, 200, 40));
        QCOMPARE(textrollWidgets[5]->pixmap(Qt::ReturnByValue).size(), QSize(200, 40));
    }

    // --- Reader ---------------------------------------------------------------

    void reader_data()
    {
        // clang-format off
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        // The gap is held to the widget's width, 200 in this line.
        QTest::newRow("gap wider than W") << int(TrailingSpace) << "500" << "200";
        // A negative gap counts as too wide and becomes W; it does not lose its sign as X does in
        // "minus lost".
        QTest::newRow("negative gap") << int(TrailingSpace) << "-5" << "200";
        QTest::newRow("gap 0") << int(TrailingSpace) << "0" << "0";
        QTest::newRow("interval 300") << int(Interval) << "300" << "255";
        // Negative values end at the upper limit of 255 too, the same as values that are too
        // large.
        QTest::newRow("interval -5") << int(Interval) << "-5" << "255";
        // The text must be a number as a whole: "5a" gives 0 and not the 5 in front.
        QTest::newRow("interval 5a") << int(Interval) << "5a" << "0";
        QTest::newRow("interval empty") << int(Interval) << "" << "0";
        // 6 is the highest encoding that is kept; 7 becomes 5, the one that serialCommand_data()
        // calls "none".
        QTest::newRow("encoding 7") << int(Encoding) << "7" << "5";
        QTest::newRow("encoding 6") << int(Encoding) << "6" << "6";
        QTest::newRow("minus lost") << int(X) << "-5" << "5";
        QTest::newRow("multiLanguage 1") << int(MultiLanguage) << "1" << "1";
        // The low 8 bits are compared with 1: 257 - 256 = 1 switches it on, while 2 in the next
        // row counts as off.
        QTest::newRow("multiLanguage 257") << int(MultiLanguage) << "257" << "1";
        QTest::newRow("multiLanguage 2") << int(MultiLanguage) << "2" << "0";
        QTest::newRow("empty parameterAddr") << int(ParameterAddr) << "" << "0xFFFF";
        // An address of 0 is a real address and stays; only the empty field becomes 0xFFFF.
        QTest::newRow("parameterAddr 0") << int(ParameterAddr) << "0x0000" << "0x0000";
        QTest::newRow("empty name") << int(Name) << "" << "textroll_0";
        // Text without the "*Hex:" mark is taken as it stands and written back in hex form.
        QTest::newRow("plain text") << int(DefaultText) << "abc" << "*Hex:616263";
        // The reader does not check the word. The lower-case form survives in the line but is
        // placed like "Left", as previewPlacement() shows.
        QTest::newRow("words kept") << int(Alignment) << "right" << "right";
        // clang-format on
    }
    void reader()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, written);
        // Compares the whole line, so a correction that also touched a neighbouring field would
        // fail here.
        QCOMPARE(textroll_ToCfgLine(textroll_FromCfgLine(lineWith({{field, text}}))), lineWith({{field, written}}));
    }

    void lineEndingAfterTheName()
    {
        // The line stops after the name, without multiLanguage and lock. They are read as 0 and 1,
        // the values of a new widget, while the slot still comes from the head.
        const TextrollRecord r = textroll_FromCfgLine(
            "textroll_2:0x0000,10,20,200,40,32,24,24,0,0,0x000000,0x0000FF,64,50,Left,Enable,*Hex:41,Disable,"
            "0xFFFF,Run");
        QCOMPARE(r.name, QString("Run"));
        QCOMPARE(r.multiLanguage, uint8_t(0));
        QCOMPARE(r.lock, uint16_t(1));
        QCOMPARE(r.slot, uint16_t(2));
        QCOMPARE(r.defaultText, QString("A"));
    }

    // --- Parameter table ----------------------------------------------------------

    void tableRows()
    {
        // The separators show that the table holds the plain text; the hex form exists in the line
        // only.
        select(lineWith({{MultiLanguage, "1"}, {DefaultText, textToHexField("a,b;c")}}));
        QCOMPARE(paraModel->rowCount(), 21);
        QCOMPARE(columnTexts(*paraModel, 0), QStringList({"name",
                                                          "parameterAddr",
                                                          "writeAddr",
                                                          "X",
                                                          "Y",
                                                          "W",
                                                          "H",
                                                          "wordLength",
                                                          "fontWidth",
                                                          "fontHeight",
                                                          "fontID",
                                                          "encoding",
                                                          "fontColor",
                                                          "backgroundColor",
                                                          "trailingSpace",
                                                          "interval(10ms)",
                                                          "alignment",
                                                          "scrollMode",
                                                          "defaultText",
                                                          "transparency",
                                                          "multiLanguage"}));
        // The fontID cell is empty because no font file with id 0 exists in the project; the
        // encoding is shown by name from the record.
        QCOMPARE(columnTexts(*paraModel, 1),
                 QStringList({"textroll_0", "0xFFFF", "0x0000", "10",     "20",     "200",      "40",
                              "32",         "24",     "24",     "",       "GB2312", "0x000000", "0x0000FF",
                              "64",         "50",     "Left",   "Enable", "a,b;c",  "Disable",  "Enable"}));
        languageIndex = 1;
        // Labels are set while filling, so the table must be filled again for the other language.
        textroll_FillParaTable(textrollEditRecord);
        QCOMPARE(paraModel->item(IntervalRow, 0)->text(), QString("间隔(10ms)"));
        QCOMPARE(paraModel->item(MultiLanguageRow, 0)->text(), QString("多国语言"));
        languageIndex = 0;
    }

    void readBack_data()
    {
        // clang-format off
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("written");
        QTest::newRow("multiLanguage Enable") << int(MultiLanguageRow) << "Enable" << int(MultiLanguage) << "1";
        // The word is compared exactly, including its capital letter; anything else switches the
        // languages off.
        QTest::newRow("multiLanguage enable") << int(MultiLanguageRow) << "enable" << int(MultiLanguage) << "0";
        QTest::newRow("interval 1000") << int(IntervalRow) << "1000" << int(Interval) << "255";
        QTest::newRow("a text with separators") << int(DefaultTextRow) << "x,y;z" << int(DefaultText)
                                                << textToHexField("x,y;z");
        // Held to the width of the 800-pixel screen.
        QTest::newRow("W of 900") << int(WRow) << "900" << int(W) << "800";
        // X is limited so that the widget stays on the screen: 800 - 200 = 600.
        QTest::newRow("X of 700") << int(XRow) << "700" << int(X) << "600";
        // clang-format on
    }
    void readBack()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(int, field);
        QFETCH(QString, written);
        select(newTextrollLine);
        setParaCell(row, typed);
        textroll_FromParaTable(*paraModel);
        // section(':', 1) returns everything behind the first ":", including the one in "*Hex:".
        // Splitting at "," is sound because the text is in hex, so its own commas do not count.
        // The fields are numbered from 1 and the list from 0.
        const QStringList fields = textroll_ToCfgLine(textrollEditRecord).section(':', 1).split(',');
        QCOMPARE(fields.at(field - 1), written);
    }

    // The font file decides size and encoding; a name of no file is font 0,
    // and a font id without a file keeps the typed size, without an encoding.
    void fontFromTheFile()
    {
        FontBinFixture gb = solidAsciiFont(12, 20);
        gb.tag = "GB";
        fixture->writeFont("07_Font.bin", gb);
        select(newTextrollLine);
        // The typed BIG5 and 99 contradict the file on purpose; both must lose against what the
        // file says.
        setParaCell(FontIdRow, "07_Font.bin");
        setParaCell(EncodingRow, "BIG5");
        setParaCell(FontWidthRow, "99");
        textroll_FromParaTable(*paraModel);
        // The id is the number at the start of the file name.
        QCOMPARE(textrollEditRecord.fontID, uint8_t(7));
        QCOMPARE(QSize(textrollEditRecord.fontWidth, textrollEditRecord.fontHeight), QSize(8, 20));
        QCOMPARE(textrollEditRecord.encoding, uint8_t(FontGb2312));

        // Filling again shows the file name for id 7, now that the file exists.
        textroll_FillParaTable(textrollEditRecord);
        QCOMPARE(paraCell(FontIdRow), QString("07_Font.bin"));
        // No file of this name has been written, so the id falls back to 0. Font 0 has no file
        // either, which is why the typed 30 x 31 stays and the encoding becomes FontNone.
        setParaCell(FontIdRow, "11_Font.bin");
        setParaCell(FontWidthRow, "30");
        setParaCell(FontHeightRow, "31");
        textroll_FromParaTable(*paraModel);
        QCOMPARE(textrollEditRecord.fontID, uint8_t(0));
        QCOMPARE(QSize(textrollEditRecord.fontWidth, textrollEditRecord.fontHeight), QSize(30, 31));
        QCOMPARE(textrollEditRecord.encoding, uint8_t(FontNone));
    }

    void refusedName()
    {
        ScriptedPrompts prompts;
        select(lineWith({{Name, "Run"}}));
        // The ";" would end the line early. Only the name is refused; the X typed in the same pass
        // must still be taken.
        setParaCell(NameRow, "a;b");
        setParaCell(XRow, "30");
        textroll_FromParaTable(*paraModel);
        QCOMPARE(textrollEditRecord.name, QString("Run"));
        QCOMPARE(textrollEditRecord.X, int16_t(30));
        QCOMPARE(prompts.messages.size(), 1);
    }

    // What a double-click opens, by row; the others are typed in place.
    void cellEditors()
    {
        select(newTextrollLine);
        // The function returns a pointer to the editor's description, or null for a row that is
        // typed in place.
        const auto editorOf = textrollKind.functions->cellEditor;
        QCOMPARE(int(editorOf(FontIdRow)->editor), int(CellEditor::Font));
        // The two colour rows, fontColor and backgroundColor.
        for (int row : {12, 13}) {
            QCOMPARE(int(editorOf(row)->editor), int(CellEditor::ColorHex));
            QCOMPARE(QString(editorOf(row)->title), QString("Select TextRoll Color"));
        }
        QCOMPARE(int(editorOf(16)->editor), int(CellEditor::Alignment));
        QCOMPARE(editorOf(16)->count, 3);
        // scrollMode, transparency and multiLanguage, the rows that hold Enable or Disable.
        for (int row : {17, 19, 20}) QCOMPARE(int(editorOf(row)->menu), int(OptionMenu::EnableDisable));
        // Row 21 is one past the last row and must give null like the rows typed in place.
        for (int row : {0, 1, 2, 7, 8, 11, 14, 15, int(DefaultTextRow), 21})
            QVERIFY2(!editorOf(row), qPrintable(QString::number(row)));
        // The text goes to the language editor while the widget has languages.
        select(lineWith({{MultiLanguage, "1"}}));
        // The same row gave null above. The function gets only the row number, so the answer
        // depends on what select() loaded before the call.
        QCOMPARE(int(editorOf(DefaultTextRow)->editor), int(CellEditor::LanguageText));
    }

    // --- Preview ------------------------------------------------------------------

    void previewPlacement_data()
    {
        // clang-format off
        QTest::addColumn<QString>("alignment");
        QTest::addColumn<QString>("scrolling");
        QTest::addColumn<int>("trailingSpace");
        // First column with ink, so 40 means forty empty columns before the text.
        QTest::addColumn<int>("x");
        // "ABCDEF": 60 wide (8 wide glyphs, advance 10) in a widget 100 wide
        QTest::newRow("Left") << "Left" << "Disable" << 0 << 0;
        // (100 - 60) / 2 = 20.
        QTest::newRow("Middle") << "Middle" << "Disable" << 0 << 20;
        QTest::newRow("Right") << "Right" << "Disable" << 0 << 40;
        // The word is compared exactly, so the lower-case form is placed at the left.
        QTest::newRow("another word") << "right" << "Disable" << 0 << 0;
        // A scrolling text starts at the left edge whatever its alignment.
        QTest::newRow("Right, scrolling") << "Right" << "Enable" << 0 << 0;
        QTest::newRow("Middle, scrolling") << "Middle" << "Enable" << 0 << 0;
        // the module scrolls a text whose gap after it passes the widget
        QTest::newRow("Right, text and gap as wide") << "Right" << "Disable" << 40 << 40;
        // 60 + 41 = 101 passes the width of 100, so the text is placed as a scrolling one although
        // scrollMode is off. In the row above, 60 + 40 just fits and Right still holds.
        QTest::newRow("Right, text and gap wider") << "Right" << "Disable" << 41 << 0;
        // clang-format on
    }
    void previewPlacement()
    {
        QFETCH(QString, alignment);
        QFETCH(QString, scrolling);
        QFETCH(int, trailingSpace);
        QFETCH(int, x);
        fixture->writeFont("07_Font.bin", solidAsciiFont(8, 16));
        TextrollRecord r = textroll_FromCfgLine(newTextrollLine);
        r.fontID = 7;
        r.W = 100;
        r.H = 30;
        r.defaultText = "ABCDEF";
        r.alignment = alignment;
        r.scrollMode = scrolling;
        r.trailingSpace = uint16_t(trailingSpace);
        // Leaves everything but the glyphs transparent, so that inkRow and isWhollyTransparent can
        // tell text from background.
        r.transparency = "Enable";
        const QImage image = textroll_Paint(r);
        QCOMPARE(image.size(), QSize(100, 30));
        // the module's text row: (30 - 1 - 16) / 2
        const QString row = QString(x, '.') + QString("########..").repeated(6);
        // The row begins at 6, as 6.5 is rounded down, and its 16 lines end at 21. Both are
        // checked, and the areas above and below must be empty.
        QCOMPARE(inkRow(image, 6), row.leftJustified(100, '.'));
        QCOMPARE(inkRow(image, 21), row.leftJustified(100, '.'));
        QVERIFY(isWhollyTransparent(image.copy(0, 0, 100, 6)));
        QVERIFY(isWhollyTransparent(image.copy(0, 22, 100, 8)));
    }

    // One row as the module's strip holds it, never wrapped: a text wider
    // than the widget is cut at its right edge.
    void previewIsOneRow()
    {
        fixture->writeFont("07_Font.bin", solidAsciiFont(8, 16));
        TextrollRecord r = textroll_FromCfgLine(newTextrollLine);
        r.fontID = 7;
        r.W = 95;
        r.H = 40;
        r.defaultText = "ABCDEFGHIJKL";
        r.transparency = "Enable";
        const QImage image = textroll_Paint(r);
        QCOMPARE(image.size(), QSize(95, 40));
        // Each letter takes 10 columns, so 95 hold nine of the twelve letters and five columns of
        // the tenth. The first row is (40 - 1 - 16) / 2 = 11.
        QCOMPARE(inkRow(image, 11), (QString("########..").repeated(9) + "#####"));
        QVERIFY(isWhollyTransparent(image.copy(0, 0, 95, 11)));
        QVERIFY(isWhollyTransparent(image.copy(0, 27, 95, 13)));
    }

    // A font about as tall as the widget: the module's row may begin above
    // the top (cut there); one that reaches below the bottom is not drawn.
    void previewOfATallFont_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("firstInkRow"); // -1: nothing drawn
        // The row starts at (16 - 1 - 16) / 2 = -1 / 2, which integer division cuts to 0, so the
        // font fits exactly.
        QTest::newRow("as tall") << 16 << 0;
        // (15 - 1 - 16) / 2 = -1: the first glyph line is lost above the top, and the last one
        // falls on row 14, the widget's last.
        QTest::newRow("one less") << 15 << 0;
        // -3 / 2 is cut to -1, so the glyphs would reach row 14 while the widget ends at row 13;
        // nothing is drawn.
        QTest::newRow("two less") << 14 << -1;
    }
    void previewOfATallFont()
    {
        QFETCH(int, height);
        QFETCH(int, firstInkRow);
        FontBinFixture font = solidAsciiFont(8, 16);
        fixture->writeFont("07_Font.bin", font);
        TextrollRecord r = textroll_FromCfgLine(newTextrollLine);
        r.fontID = 7;
        r.W = 100;
        r.H = int16_t(height);
        r.defaultText = "A";
        r.transparency = "Enable";
        const QImage image = textroll_Paint(r);
        QCOMPARE(image.size(), QSize(100, height));
        if (firstInkRow < 0) {
            QVERIFY(isWhollyTransparent(image));
            return;
        }
        QCOMPARE(inkRow(image, firstInkRow).left(10), QString("########.."));
        // The last row has ink as well, so the text is cut at the top only.
        QCOMPARE(inkRow(image, height - 1).left(10), QString("########.."));
    }

    void previewBackground()
    {
        TextrollRecord r = textroll_FromCfgLine(newTextrollLine);
        r.fontID = 7;
        // Without the font file the whole picture is transparent, although the line has
        // transparency on Disable and a blue background.
        QVERIFY(isWhollyTransparent(textroll_Paint(r)));
        fixture->writeFont("07_Font.bin", solidAsciiFont(10, 16));
        // Painted from the same record as before: the new file alone brings the background,
        // 0x0000FF, at the corner where no text stands.
        QImage image = textroll_Paint(r);
        QCOMPARE(image.size(), QSize(200, 40));
        QCOMPARE(image.pixelColor(199, 0), QColor(0, 0, 255));
        QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
        r.transparency = "Enable";
        image = textroll_Paint(r);
        // Only the alpha value matters here; with transparency on, the background colour is not
        // drawn.
        QCOMPARE(image.pixelColor(199, 0).alpha(), 0);
    }

    // --- Flash record ---------------------------------------------------------------

    void newTextrollRecord()
    {
        int count = 0;
        // A filler other than zero shows where the text ends in the image.
        variableImage.fill(char(0xEE));
        const QByteArray flash = recordOf(newTextrollLine, &count);
        QCOMPARE(count, 33);
        // The window is stored by its corners, low byte first: 0A 00 and 14 00 are X 10 and Y 20,
        // D1 00 is 10 + 200 - 1 = 209 and 3B 00 is 20 + 40 - 1 = 59. Then follow the 32 words,
        // font id 0 and its size of 24 x 24 (18 18).
        QCOMPARE(hexOf(flash), QString("09 00 FF FF 1C 00 00 0A 00 14 00 D1 00 3B 00 20 00 00 18 18 00 00 01 00 00 00 "
                                       "32 1F 00 00 40 00 01"));
        // Ten bytes of text and then the filler: unlike the QR code's content, this text gets no
        // closing zero byte.
        QCOMPARE(variableImage.mid(0, 11), QByteArray("textroll_0\xEE"));
        QCOMPARE(compileErrorLog, QString());
    }

    void fontOutsideTheTable()
    {
        const QByteArray flash = recordOf(lineWith({{FontID, "3"}}, "textroll_4"));
        // The id 3 is still written, but with size 0 x 0 and encoding 5, because the build's table
        // ends at id 2. The message carries the widget's own name.
        QCOMPARE(hexOf(flash.mid(17, 4)), QString("03 00 00 05"));
        QCOMPARE(compileErrorLog, QString("textroll_4: fontlib id is more than max value\n"));
    }

    void textInTheImage_data()
    {
        // clang-format off
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("words");
        QTest::addColumn<QString>("bytes"); // from byte 32 on, 6 bytes
        QTest::addColumn<QString>("log");
        const QString cut = "textroll_0: text is longer than wordLength\n";
        // Each unit is written high byte first, unlike the numbers in the record.
        QTest::newRow("Unicode") << 3 << "AB" << 32 << "00 41 00 42 EE EE" << "";
        QTest::newRow("GB2312") << 0 << "AB" << 32 << "41 42 EE EE EE EE" << "";
        QTest::newRow("unicode widths") << 6 << "A" << 32 << "00 41 EE EE EE EE" << "";
        // An empty text leaves the image as it was.
        QTest::newRow("empty") << 0 << "" << 32 << "EE EE EE EE EE EE" << "";
        // Two words are four bytes, so four letters remain and the cut is logged.
        QTest::newRow("cut to its words") << 0 << "ABCDEF" << 2 << "41 42 43 44 EE EE" << cut;
        QTest::newRow("no GBK pair split") << 1 << QString::fromUtf8("AB中") << 1 << "41 42 EE EE EE EE" << cut;
        QTest::newRow("GBK pair kept") << 1 << QString::fromUtf8("中A") << 1 << "D6 D0 EE EE EE EE" << cut;
        // The emoji is a surrogate pair of four bytes. Behind the "A" only two bytes are left, and
        // half a pair would be no character, so the text ends after the "A".
        QTest::newRow("no surrogate split") << 3 << QString::fromUtf8("A\U0001F600") << 2 << "00 41 EE EE EE EE" << cut;
        QTest::newRow("Big5") << 2 << QString::fromUtf8("中") << 32 << "A4 A4 EE EE EE EE" << "";
        // clang-format on
    }
    void textInTheImage()
    {
        QFETCH(int, encoding);
        QFETCH(QString, text);
        QFETCH(int, words);
        QFETCH(QString, bytes);
        QFETCH(QString, log);
        // Font 0 gets the encoding under test while the line's own encoding field stays 0, so the
        // bytes follow the build's font table and not the line.
        buildFonts({uint8_t(encoding)});
        variableImage.fill(char(0xEE));
        // Word address 0x0010 is byte 32, where the comparison below begins.
        recordOf(lineWith(
            {{WriteAddr, "0x0010"}, {DefaultText, textToHexField(text)}, {WordLength, QString::number(words)}}));
        QCOMPARE(hexOf(variableImage.mid(32, 6)), bytes);
        QCOMPARE(compileErrorLog, log);
    }

    void textBeyondTheImage()
    {
        int count = 0;
        // 0x7FFC is byte 65528, so 8 bytes are left for the 10 of "textroll_0". The text is
        // dropped as a whole, not cut, and the record keeps its 33 bytes.
        recordOf(lineWith({{WriteAddr, "0x7FFC"}}, "textroll_1"), &count);
        QCOMPARE(count, 33);
        QCOMPARE(compileErrorLog, QString("textroll_1:  more than Max value\n"));
        QCOMPARE(variableImage, QByteArray(variableImageBytes, '\0'));
    }

    void colourAndSwitches()
    {
        // scrollMode is in lower case on purpose: it counts as off, so the second byte compared
        // below is 00, where the new widget's record has 01.
        const QString line = lineWith({{FontColor, "0xFF0000"},
                                       {BackgroundColor, "0x00FF00"},
                                       {Transparency, "Enable"},
                                       {ScrollMode, "enable"},
                                       {Alignment, "Middle"},
                                       {Interval, "7"}});
        QByteArray flash = recordOf(line);
        // Red 0xFF0000 becomes the 16-bit colour 0xF800, stored as 00 F8, and green 0x00FF00
        // becomes 0x07E0, stored as E0 07. The 07 between them is the interval, and 40 00 is the
        // gap of 64.
        QCOMPARE(hexOf(flash.mid(21, 12)), QString("01 00 00 F8 00 07 E0 07 00 40 00 00"));
        colorDepth = 1;
        flash = recordOf(line);
        // With colorDepth 1 each colour takes three bytes, lowest first, so red 0xFF0000 is
        // written as 00 00 FF. In 16 bits the third byte is 00, which is why the record's length
        // does not change.
        QCOMPARE(hexOf(flash.mid(23, 3)), QString("00 00 FF"));
        QCOMPARE(hexOf(flash.mid(27, 3)), QString("00 FF 00"));
    }

    void rotatedWindow()
    {
        // Turning swaps width and height. X becomes 480 - 20 - 40 = 420 (A4 01) and its end 420 +
        // 40 - 1 = 459 (CB 01); Y takes the old X, 10, and ends at 209 (D1 00).
        screenRotation = 1;
        rotatePanelWidth = 480;
        rotatePanelHeight = 800;
        // (10, 20, 200 x 40) stands at (480 - 20 - 40, 10), 40 x 200.
        QCOMPARE(hexOf(recordOf(newTextrollLine).mid(7, 8)), QString("A4 01 0A 00 CB 01 D1 00"));
    }

    void parameterBlock()
    {
        // The block is a length byte and 28 record bytes. 0x7FF1 * 2 = 65506 and 65506 + 29 =
        // 65535, which still fits in the 65536 bytes.
        const QByteArray flash = recordOf(lineWith({{ParameterAddr, "0x7FF1"}}));
        QCOMPARE(compileErrorLog, QString());
        QCOMPARE(uint8_t(variableImage.at(0xFFE2)), uint8_t(28));
        // The block repeats the record from byte 5 to its end, so a field added to one must appear
        // in both.
        QCOMPARE(variableImage.mid(0xFFE3, 28), flash.mid(5, 28));
        QCOMPARE(hexOf(flash.mid(2, 2)), QString("F1 7F"));

        recordOf(lineWith({{ParameterAddr, "0x7FF2"}}, "textroll_3"));
        QCOMPARE(compileErrorLog, QString("textroll_3: Textroll parameterAddr + datas are more than Max value\n"));
        // One word further the block would end at 65537 and is refused. This byte still belongs to
        // the block written before; a new block would have put its length byte, 28, here.
        QCOMPARE(uint8_t(variableImage.at(0xFFE4)), uint8_t(flash.at(6)));
    }

    // --- Languages, addresses and exports ------------------------------------------------

    // A multi-language widget's row of the page's language table gives its
    // records in the region, in its font's encoding.
    void languageRegion()
    {
        const ProjectFolder &folder = fixture->project();
        // Font 0 is GB2312 and font 1 Unicode, so the bytes of the record show which font's
        // encoding was used.
        buildFonts({0, FontUnicode});
        folder.writePage("Page0000", {"Page:x;", lineWith({{MultiLanguage, "1"}, {WriteAddr, "0x0040"}}, "textroll_3"),
                                      lineWith({{FontID, "1"}, {WriteAddr, "0x0050"}}, "textroll_4")});
        // Each row has the widget, its address, its word length and one text per language.
        // textroll_4 has a row too, although the widget has no languages.
        folder.writeFile("MultiLanguage/Page0000.csv",
                         QString("textroll_3,0x0040,32,%1,%2\ntextroll_4,0x0050,32,%1,%2\n")
                             .arg(textToHexField("a"), textToHexField("B"))
                             .toUtf8());
        RegionBuffer out;
        buildMultiLanguageRegion(0x1000, {"Page0000"}, 2, out);
        const QByteArray bin = folder.fileBytes("MultiLanguage/MultiLanguage.bin");
        QCOMPARE(getLE32(reinterpret_cast<const uint8_t *>(bin.constData()) + 4), 7u);
        // 40 00 is the address 0x0040, 03 00 the number of bytes that follow, and 42 00 00 the "B"
        // of the second language in one-byte form. No record for textroll_4 at 0x0050 stands
        // behind it.
        QCOMPARE(bin.right(7).toHex(), QByteArray("40000300420000"));
        QVERIFY(textrollKind.languageRows);
        const LanguageTextUse use = textrollKind.functions->languageTextUse(lineWith({{MultiLanguage, "1"}}));
        QVERIFY(use.multiLanguage);
        QCOMPARE(use.wordLength, uint16_t(32));
        QCOMPARE(textrollKind.functions->defaultText.read(newTextrollLine), QString("textroll_0"));
        // Replacing the text goes through the hex form, so the "," in it does not shift the fields
        // behind.
        QCOMPARE(textrollKind.functions->defaultText.replace(newTextrollLine, "x,y"),
                 lineWith({{DefaultText, textToHexField("x,y")}}));
    }

    void addressesAndPaste()
    {
        const KindFunctions &f = *textrollKind.functions;
        // The 29 bytes of the parameter block are rounded up to 15 words; the text takes its
        // wordLength of 10.
        const AddressSpans spans = f.addressSpans(lineWith({{ParameterAddr, "0x0200"}, {WordLength, "10"}}));
        QCOMPARE(spans.size(), 2);
        QCOMPARE(spans.at(0).address, uint16_t(0x0200));
        QCOMPARE(spans.at(0).words, 15u); // the 29-byte block
        QCOMPARE(spans.at(1).address, uint16_t(0x0000));
        QCOMPARE(spans.at(1).words, 10u);

        // The paste functions get no line, so they work on the edited record, which must be loaded
        // first.
        textrollEditRecord = textroll_FromCfgLine(lineWith({{ParameterAddr, "0x0200"}, {WordLength, "10"}}));
        QCOMPARE(f.pasteAddressWords(), 10);
        f.assignPasteAddresses(0x0042);
        QCOMPARE(textrollEditRecord.writeAddr, uint16_t(0x0042));
        // A paste moves the text to the new address but keeps the parameter address.
        QCOMPARE(textrollEditRecord.parameterAddr, uint16_t(0x0200));
        QCOMPARE(f.fontUse(lineWith({{FontID, "7"}})).ids, QList<int>{7});
    }

    void exports()
    {
        const QString line = lineWith({{WriteAddr, "0x0140"}, {Encoding, "6"}});
        QStringList display, touch;
        textroll_VariableListRows(2, line, display, touch);
        // Behind the address stand the word length, the parameter address, 28 as the block's
        // length without its length byte, and the encoding from the line.
        QCOMPARE(display, QStringList{"2,textroll_0,textroll_0,0x0140,32,0xFFFF,28,6\n"});
        QVERIFY(touch.isEmpty());
        HeaderDefine define;
        QVERIFY(textrollKind.functions->headerDefine(line, &define));
        QCOMPARE(define.address, uint16_t(0x0140));
        QCOMPARE(QString(textrollKind.headerDefineHead), QString("_TEXTROLL_PAGE"));
    }

    // The serial command sends the text in the bytes the build writes.
    void serialCommand_data()
    {
        // clang-format off
        QTest::addColumn<int>("encoding");
        // The expected typeIndex. Encodings can share one: Ascii goes as GB2312, "none" as GBK,
        // and 6 as Unicode.
        QTest::addColumn<int>("mode");
        QTest::newRow("GB2312") << 0 << 0;
        QTest::newRow("GBK") << 1 << 1;
        QTest::newRow("BIG5") << 2 << 4;
        QTest::newRow("Unicode") << 3 << 2;
        QTest::newRow("Ascii") << 4 << 0;
        QTest::newRow("none") << 5 << 1;
        QTest::newRow("unicode") << 6 << 2;
        // clang-format on
    }
    void serialCommand()
    {
        QFETCH(int, encoding);
        QFETCH(int, mode);
        // The Name field differs from the head, so the checks below can tell the user's name from
        // the widget's.
        const SerialCommandCalls calls = textrollKind.functions->serialCommandRows(
            2, lineWith({{WriteAddr, "0x0140"}, {Encoding, QString::number(encoding)}, {Name, "Run"}}));
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].page, QString("Page2"));
        QCOMPARE(calls[0].name, QString("Run"));
        QCOMPARE(calls[0].widgetName, QString("textroll_0"));
        // The address is given as four hex digits without "0x".
        QCOMPARE(calls[0].addr, QString("0140"));
        QCOMPARE(calls[0].value, QString("textroll_0"));
        QCOMPARE(calls[0].valueKind, 0);
        QCOMPARE(calls[0].typeIndex, mode);
    }
};

// Starts a QApplication, which widgets and pixmaps need, and runs the private slots above, with
// init() and cleanup() around each data row.
QTEST_MAIN(TestTextroll)
#include "tst_textroll.moc"
