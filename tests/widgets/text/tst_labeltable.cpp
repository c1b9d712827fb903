/*
 * Exercises a label's property table in both directions: label_FillParaTable() shows a LabelRecord
 * as rows, and label_FromParaTable() turns the cells back into the global labelEditRecord and
 * places the label on the canvas. Read-back cases call select() first, change cells with
 * setParaCell(), read the table back and compare the record. Font files and Constant_text.csv are
 * written to a project folder beforehand, because read-back takes font data and constant texts
 * from there. Table, record, language, zoom and page size are shared globals that init() sets
 * anew.
 */
#include "foundation/edition.h"
#include "foundation/foundationstate.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "project/pagerecord.h"
#include "project/projectstate.h"
#include "support/fontbinwriter.h"
#include "support/linefields.h"
#include "support/paracells.h"
#include "support/projectfolder.h"
#include "support/scriptedprompts.h"
#include "widgets/kinds.h"
#include "widgets/slottables.h"
#include "widgets/text/label.h"

#include <QStandardItemModel>
#include <QtTest>
#include <memory>

namespace {

// Rows of the table by name.
enum Row {
    // The values are row indexes and must follow the order in which the table is filled.
    // ConstantNumRow, index 19, exists for static texts alone; the table of other labels ends at
    // MultiLanguageRow.
    NameRow,
    ParameterAddrRow,
    WriteAddrRow,
    WordLengthRow,
    XRow,
    YRow,
    WRow,
    HRow,
    FontWidthRow,
    FontHeightRow,
    FontIdRow,
    EncodingRow,
    AlignmentRow,
    BackgroundRow,
    BackgroundColourRow,
    FontColourRow,
    TextRow,
    PasswordRow,
    MultiLanguageRow,
    ConstantNumRow,
};

// Cases name its fields by bare number: 3 is X, 9 the font id, 10 the encoding, 11 the alignment,
// 12 the background switch, 14 the font colour, 15 the text, 17 the name, 20 the static flag, 21
// the constant number, 22 the pairing link and 23 the lock.
const QString newLabelLine = "label_0:0x0000,20,10,20,100,40,32,32,0,0,0,0,0xD3D3D3,0x000000,*Hex:6C6162656C5F30,"
                             "0xFFFF,label_0,Disable,0,0,0,0xFFFF,1;";

// The new label's line with fields (1-based line order) replaced.
QString lineWith(const QMap<int, QString> &fields)
{
    return lineWithFields(newLabelLine, fields);
}

// The tag decides the encoding that read-back takes from the file: below, GK leads to code 1 and
// BG to code 2.
FontBinFixture font(const QByteArray &tag, uint8_t w, uint8_t h)
{
    FontBinFixture f;
    f.tag = tag;
    f.width = w;
    f.height = h;
    return f;
}

} // namespace

// Each case gets a fresh canvas, project folder and model. The label functions find the last two
// through the globals projectDir and paraModel.
class TestLabelTable : public QObject {
    Q_OBJECT

    std::unique_ptr<QLabel> canvas;
    std::unique_ptr<ProjectFolder> project;
    std::unique_ptr<QStandardItemModel> model;

    // The digits at the start of the name give the font id: 05_Font_a.bin belongs to id 5.
    void writeFont(const QString &name, const FontBinFixture &f)
    {
        project->writeFile("FontBin/" + name, fontBinFileBytes(f));
    }
    // The line into the editing record, its canvas label restored, the table filled.
    void select(const QString &line)
    {
        // An empty string from label_Restore() means success. A QCOMPARE that fails inside a
        // helper leaves the helper but not the case, so further failures may follow from this one.
        QCOMPARE(label_Restore(line, canvas.get()), QString());
        // The record has to be set before the read-back, since values without a row, such as the
        // lock, cannot come from the table.
        labelEditRecord = label_FromCfgLine(line);
        label_FillParaTable(labelEditRecord);
    }

private slots:
    void init()
    {
        edition = Edition::Plantor;
        // Index 0 gives the English row names and 1 the Chinese ones.
        languageIndex = 0;
        zoomFactor = 1.0f;
        currentPageRecord = PageRecord();
        // Read-back keeps a label inside this 800 x 480 page; readBackClampsAndPlaces() depends on
        // both numbers.
        currentPageRecord.W = 800;
        currentPageRecord.H = 480;
        labelEditRecord = LabelRecord();
        // Clears the slots so that a case does not meet a label pointer left by the one before it.
        for (auto &slot : labelWidgets) slot = nullptr;
        canvas.reset(new QLabel);
        project.reset(new ProjectFolder);
        projectDir = project->path();
        model.reset(new QStandardItemModel);
        paraModel = model.get();
    }
    void cleanup()
    {
        // The global is cleared before the model goes, so that it does not point at a deleted one.
        paraModel = nullptr;
        model.reset();
        canvas.reset();
        projectDir.clear();
        languageIndex = 0;
    }

    // --- Fill -------------------------------------------------------------

    void fillTextLabel()
    {
        // The project has no font files, so the fontID cell is empty although the record holds id
        // 0, while width and height still show the stored 32. Static flag 0 leaves the constant
        // number out, which makes 19 rows.
        label_FillParaTable(label_FromCfgLine(newLabelLine));
        QCOMPARE(columnTexts(*paraModel, 0),
                 (QStringList{"name", "parameterAddr", "writeAddr", "wordLength", "X", "Y", "W", "H", "fontWidth",
                              "fontHeight", "fontID", "encoding", "alignment", "backgroundColor", "    _color",
                              "fontColor", "defaultText", "passwordMode", "multiLanguage"}));
        QCOMPARE(columnTexts(*paraModel, 1),
                 (QStringList{"label_0", "0xFFFF", "0x0000", "20", "10", "20", "100", "40", "32", "32", "", "GB2312",
                              "Left", "Disable", "0xD3D3D3", "0x000000", "label_0", "Disable", "Disable"}));
        QCOMPARE(paraModel->horizontalHeaderItem(0)->text(), QString("Parameter"));
        QCOMPARE(paraModel->horizontalHeaderItem(1)->text(), QString("Data"));
    }

    // Static flag 1 in field 20 adds the twentieth row, which takes its value from field 21.
    void fillStaticText()
    {
        label_FillParaTable(label_FromCfgLine(lineWith({{20, "1"}, {21, "7"}})));
        QCOMPARE(paraModel->rowCount(), 20);
        QCOMPARE(paraModel->item(ConstantNumRow, 0)->text(), QString("Constant_Num"));
        QCOMPARE(paraCell(ConstantNumRow), QString("7"));
    }

    // The static flag is set here to get the constant number's row, so that its Chinese name is
    // covered too. The four spaces in front of the colour row's name belong to it in both
    // languages.
    void fillChinese()
    {
        languageIndex = 1;
        label_FillParaTable(label_FromCfgLine(lineWith({{20, "1"}})));
        const QStringList labels = columnTexts(*paraModel, 0);
        QCOMPARE(labels.at(NameRow), QString::fromUtf8("控件名称"));
        QCOMPARE(labels.at(ParameterAddrRow), QString::fromUtf8("参数地址"));
        QCOMPARE(labels.at(BackgroundColourRow), QString::fromUtf8("    _颜色"));
        QCOMPARE(labels.at(ConstantNumRow), QString::fromUtf8("固定变量编号"));
        QCOMPARE(paraModel->horizontalHeaderItem(0)->text(), QString::fromUtf8("参数"));
        QCOMPARE(paraModel->horizontalHeaderItem(1)->text(), QString::fromUtf8("数据"));
    }

    void fillShownValues_data()
    {
        // clang-format off
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("shown");
        // Nine alignments have names, codes 0 to 8. A higher code such as 12 shows as Left, the
        // name of code 0.
        QTest::newRow("alignment beyond the nine") << 11 << "12" << int(AlignmentRow) << "Left";
        QTest::newRow("alignment B-Right") << 11 << "8" << int(AlignmentRow) << "B-Right";
        QTest::newRow("encoding unicode") << 10 << "6" << int(EncodingRow) << "unicode";
        QTest::newRow("encoding none") << 10 << "5" << int(EncodingRow) << "None";
        // This switch is stored as 0 or 1 and shown as a word. The password mode is already a word
        // in the line and is shown unchanged.
        QTest::newRow("background on") << 12 << "1" << int(BackgroundRow) << "Enable";
        QTest::newRow("multi-language on") << 19 << "1" << int(MultiLanguageRow) << "Enable";
        // E4 B8 AD is 中 in UTF-8 and 41 is the letter A; the cell shows the decoded text, not the
        // stored hex.
        QTest::newRow("text decoded") << 15 << "*Hex:E4B8AD41" << int(TextRow) << QString::fromUtf8("中A");
        QTest::newRow("password as stored") << 18 << "Enable" << int(PasswordRow) << "Enable";
        QTest::newRow("parameter address") << 16 << "0x0100" << int(ParameterAddrRow) << "0x0100";
        // clang-format on
    }
    void fillShownValues()
    {
        QFETCH(int, field);
        QFETCH(QString, value);
        QFETCH(int, row);
        QFETCH(QString, shown);
        label_FillParaTable(label_FromCfgLine(lineWith({{field, value}})));
        QCOMPARE(paraCell(row), shown);
    }

    void fillShowsTheLastFontFileOfTheId()
    {
        writeFont("05_Font_a.bin", font("GB", 8, 16));
        writeFont("05_Font_b.bin", font("GB", 8, 16));
        label_FillParaTable(label_FromCfgLine(lineWith({{9, "5"}})));
        // This file is the last one both by name and by time of writing, so the case does not tell
        // which of the two decides.
        QCOMPARE(paraCell(FontIdRow), QString("05_Font_b.bin"));
    }

    // --- Read-back ----------------------------------------------------------

    void readBackFields_data()
    {
        // clang-format off
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("written");
        QTest::newRow("minus sign lost") << int(XRow) << "-10" << 3 << "10";
        // A colour needs 0x in front: FF0000 without it comes out as 0x000000, while 0xff0000 is
        // accepted and written back in capitals.
        QTest::newRow("colour without x") << int(FontColourRow) << "FF0000" << 14 << "0x000000";
        QTest::newRow("colour in lower case") << int(FontColourRow) << "0xff0000" << 14 << "0xFF0000";
        QTest::newRow("background switch") << int(BackgroundRow) << "Enable" << 12 << "1";
        // Words must match in upper and lower case. Here enable gives 0, and in the same way left
        // is not a known alignment below and gives 0, the code of Left.
        QTest::newRow("background other word") << int(BackgroundRow) << "enable" << 12 << "0";
        QTest::newRow("alignment") << int(AlignmentRow) << "T-Right" << 11 << "5";
        QTest::newRow("alignment unknown") << int(AlignmentRow) << "left" << 11 << "0";
        QTest::newRow("text to hex") << int(TextRow) << "AB" << 15 << "*Hex:4142";
        // The comma turns into 2C inside the hex, so it cannot act as a field separator when the
        // line is split.
        QTest::newRow("text with a comma") << int(TextRow) << "a,b" << 15 << "*Hex:612C62";
        QTest::newRow("no parameter address") << int(ParameterAddrRow) << "" << 16 << "0xFFFF";
        QTest::newRow("name") << int(NameRow) << "Title" << 17 << "Title";
        QTest::newRow("password other word") << int(PasswordRow) << "yes" << 18 << "Disable";
        QTest::newRow("multi-language") << int(MultiLanguageRow) << "Enable" << 19 << "1";
        // clang-format on
    }
    void readBackFields()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(int, field);
        QFETCH(QString, written);
        select(newLabelLine);
        setParaCell(row, typed);
        label_FromParaTable(*paraModel);
        // Section 1 drops the name up to the first colon but keeps the later colon of *Hex:, and
        // chopped(1) removes the closing semicolon. Fields are numbered from 1 and the list from
        // 0, hence field - 1.
        const QStringList fields = label_ToCfgLine(labelEditRecord).section(':', 1).chopped(1).split(',');
        QCOMPARE(fields.value(field - 1), written);
    }

    // Whatever is typed in the encoding row, the font file's code stays.
    void readBackEncodingIsTheFontFiles_data()
    {
        // clang-format off
        QTest::addColumn<QString>("typed");
        QTest::newRow("gbk") << "gbk";
        QTest::newRow("GBK") << "GBK";
        QTest::newRow("Unicode") << "Unicode";
        QTest::newRow("unknown") << "Latin1";
        // clang-format on
    }
    void readBackEncodingIsTheFontFiles()
    {
        QFETCH(QString, typed);
        // The file sets encoding 2 through its tag BG and a size of 12 x 24. Both the typed
        // encoding and the typed width 40 must give way to it.
        writeFont("03_Font.bin", font("BG", 12, 24));
        select(lineWith({{9, "3"}}));
        QCOMPARE(paraCell(FontIdRow), QString("03_Font.bin"));
        setParaCell(EncodingRow, typed);
        setParaCell(FontWidthRow, "40");
        label_FromParaTable(*paraModel);
        const LabelRecord &r = labelEditRecord;
        QCOMPARE(r.fontID, uint8_t(3));
        QCOMPARE(r.encoding, uint8_t(2));
        QCOMPARE(QSize(r.fontWidth, r.fontHeight), QSize(12, 24));
    }

    void readBackWithoutFontFiles()
    {
        // The record holds id 4 and encoding 1, but there is no such file, so the cell starts
        // empty. Typing a file name does not change that: the id becomes 0 and the encoding 5,
        // although GBK was typed. Of the font cells, width and height alone are taken.
        select(lineWith({{9, "4"}, {10, "1"}}));
        QCOMPARE(paraCell(FontIdRow), QString());
        setParaCell(FontIdRow, "04_Font.bin");
        setParaCell(FontWidthRow, "12");
        setParaCell(FontHeightRow, "14");
        setParaCell(EncodingRow, "GBK");
        label_FromParaTable(*paraModel);
        const LabelRecord &r = labelEditRecord;
        QCOMPARE(r.fontID, uint8_t(0));
        QCOMPARE(r.encoding, uint8_t(5));
        QCOMPARE(QSize(r.fontWidth, r.fontHeight), QSize(12, 14));
    }

    // Reading the table back resets the link to 0xFFFF, which means unpaired, even when no cell
    // was edited. Link 3 is lost this way.
    void readBackClearsThePairing()
    {
        select(lineWith({{22, "0x0003"}}));
        label_FromParaTable(*paraModel);
        QCOMPARE(labelEditRecord.pairingLink, uint16_t(0xFFFF));
        QCOMPARE(labelEditRecord.staticText, uint8_t(0));
    }

    // Lock 2 in field 23 holds the label in place: the typed X 300 and W 50 are ignored and the
    // record keeps its old rectangle. Filling again then replaces the typed 300 in the cell with
    // 10.
    void lockedLabelKeepsItsGeometry()
    {
        select(lineWith({{23, "2"}}));
        setParaCell(XRow, "300");
        setParaCell(WRow, "50");
        label_FromParaTable(*paraModel);
        QCOMPARE(QRect(labelEditRecord.X, labelEditRecord.Y, labelEditRecord.W, labelEditRecord.H),
                 QRect(10, 20, 100, 40));
        QCOMPARE(labelEditRecord.lock, uint16_t(2));
        label_FillParaTable(labelEditRecord);
        QCOMPARE(paraCell(XRow), QString("10"));
    }

    // Width 900 is cut to the page's 800, which leaves no room for X 50, so X becomes 0. Y 470
    // with height 40 would end at 510, so it moves up to 440. The record keeps page units, and the
    // label on the canvas gets them times 1.5: 660, 1200 and 60.
    void readBackClampsAndPlaces()
    {
        zoomFactor = 1.5f;
        select(newLabelLine);
        setParaCell(XRow, "50");
        setParaCell(WRow, "900");
        setParaCell(YRow, "470");
        label_FromParaTable(*paraModel);
        const LabelRecord &r = labelEditRecord;
        QCOMPARE(QRect(r.X, r.Y, r.W, r.H), QRect(0, 440, 800, 40));
        QCOMPARE(labelWidgets[0]->geometry(), QRect(0, 660, 1200, 60));
    }

    // The name stands in the line as plain text, so a comma in it would be read as a field
    // separator. Only the name is refused: Title stays, while the X typed in the same pass is
    // taken.
    void refusedName()
    {
        // Has to exist before the read-back, so that the message shown there is collected here.
        ScriptedPrompts prompts;
        select(lineWith({{17, "Title"}}));
        setParaCell(NameRow, "a,b");
        setParaCell(XRow, "30");
        label_FromParaTable(*paraModel);
        QCOMPARE(labelEditRecord.name, QString("Title"));
        QCOMPARE(labelEditRecord.X, int16_t(30));
        QCOMPARE(prompts.messages.size(), 1);
        // The prompt carries the message in HTML-escaped form, so the expected text is escaped
        // before the search.
        QVERIFY(prompts.messages.first().text.contains(unsafeRecordNameMessage().toHtmlEscaped()));
    }

    // --- Static texts ---------------------------------------------------------

    void staticTextTakesItsConstant()
    {
        writeFont("03_Font.bin", font("GK", 16, 16));
        // The columns are number, text in hex, colour and font id. The texts are One, Start and
        // End, so row 2 is Start in red with font 3.
        project->writeFile("Constant_text.csv", "1,*Hex:4F6E65,0X00FF00,1\n2,*Hex:5374617274,0XFF0000,3\n"
                                                "3,*Hex:456E64,0X0000FF,2\n");
        select(lineWith({{20, "1"}, {21, "1"}}));
        // Number 2 selects row 2, whose text and colour replace those typed in the same pass. Its
        // font id 3 leads to 03_Font.bin, which gives encoding 1 and size 16 x 16.
        setParaCell(ConstantNumRow, "2");
        setParaCell(TextRow, "Other");
        setParaCell(FontColourRow, "0x123456");
        label_FromParaTable(*paraModel);
        const LabelRecord &r = labelEditRecord;
        QCOMPARE(r.staticText, uint8_t(1));
        QCOMPARE(r.defaultText, QString("Start"));
        QCOMPARE(r.fontColor, uint32_t(0xFF0000));
        QCOMPARE(r.fontID, uint8_t(3));
        QCOMPARE(r.Constant_Num, uint16_t(2));
        QCOMPARE(QSize(r.fontWidth, r.fontHeight), QSize(16, 16));
        QCOMPARE(r.encoding, uint8_t(1));
        // a number without a row takes the first row
        label_FillParaTable(labelEditRecord);
        // The record holds number 2 by now, so 9 is a changed number without a row and falls back
        // to row 1. A number the label already had is treated differently, as
        // ownNumberAwaitingItsRow() shows.
        setParaCell(ConstantNumRow, "9");
        label_FromParaTable(*paraModel);
        QCOMPARE(labelEditRecord.defaultText, QString("One"));
        QCOMPARE(labelEditRecord.Constant_Num, uint16_t(1));
    }

    // A static text whose own number has no row yet (a new one, whose row
    // Save All writes) keeps its text, colour and number through an edit;
    // the first row's would take its number from it.
    void ownNumberAwaitingItsRow()
    {
        project->writeFile("Constant_text.csv", "1,*Hex:4F6E65,0X00FF00,1\n2,*Hex:5374617274,0XFF0000,3\n");
        // Hex 4E6577 is New. The record already holds number 3 and the file ends at 2; taking row
        // 1 instead would turn the label into One, in green, with number 1.
        select(lineWith({{14, "0x123456"}, {15, "*Hex:4E6577"}, {20, "1"}, {21, "3"}}));
        setParaCell(XRow, "30");
        label_FromParaTable(*paraModel);
        const LabelRecord &r = labelEditRecord;
        QCOMPARE(r.X, int16_t(30));
        QCOMPARE(r.defaultText, QString("New"));
        QCOMPARE(r.fontColor, uint32_t(0x123456));
        QCOMPARE(r.Constant_Num, uint16_t(3));
    }

    void staticTextWithoutTable_data()
    {
        // clang-format off
        QTest::addColumn<bool>("emptyFile");
        QTest::newRow("no file") << false;
        QTest::newRow("a file without rows") << true;
        // clang-format on
    }
    // Without rows there is no first row to fall back to, so the typed number, text and colour are
    // kept and the label remains a static text. A missing file and an empty one have the same
    // result.
    void staticTextWithoutTable()
    {
        QFETCH(bool, emptyFile);
        if (emptyFile) project->writeFile("Constant_text.csv", QByteArray());
        select(lineWith({{20, "1"}}));
        setParaCell(ConstantNumRow, "5");
        setParaCell(TextRow, "Typed");
        setParaCell(FontColourRow, "0x00FF00");
        label_FromParaTable(*paraModel);
        const LabelRecord &r = labelEditRecord;
        QCOMPARE(r.staticText, uint8_t(1));
        QCOMPARE(r.Constant_Num, uint16_t(5));
        QCOMPARE(r.defaultText, QString("Typed"));
        QCOMPARE(r.fontColor, uint32_t(0x00FF00));
    }

    // The table's length says whether the label is a static text.
    void staticFlagFromTheTableLength()
    {
        select(lineWith({{20, "1"}, {21, "4"}}));
        // Without its twentieth row the table is as long as a text label's. The static flag 1 in
        // the record does not outweigh that, and the constant number drops from 4 to 0.
        paraModel->removeRow(ConstantNumRow);
        label_FromParaTable(*paraModel);
        QCOMPARE(labelEditRecord.staticText, uint8_t(0));
        QCOMPARE(labelEditRecord.Constant_Num, uint16_t(0));
    }

    // --- Variable-control row and registry -------------------------------------

    void varControlLine()
    {
        // This row has 25 values where the project line has 23: two zeros follow the alignment.
        // Background thus moves from 12th to 14th place and the constant number from 21st to 23rd,
        // which is index 22.
        LabelRecord r = label_FromCfgLine(lineWith({{11, "2"}, {12, "1"}, {21, "7"}}));
        const QString row = label_VarControlLine(r);
        const QStringList fields = row.section(':', 1).chopped(1).split(',');
        QCOMPARE(fields.size(), 25);
        QCOMPARE(fields.mid(10, 5), (QStringList{"2", "0", "0", "1", "0xD3D3D3"}));
        QCOMPARE(fields.at(22), QString("0")); // a text label carries no constant number
        // With static flag 1 the same number 7 is kept. The registry function takes the project
        // line itself, where the direct call takes a parsed record.
        QCOMPARE(labelKind.functions->varControlLine(lineWith({{11, "2"}, {20, "1"}, {21, "7"}})),
                 QString("label_0:0x0000,20,10,20,100,40,32,32,0,0,2,0,0,0,0xD3D3D3,0x000000,*Hex:6C6162656C5F30,"
                         "0xFFFF,label_0,Disable,0,1,7,0xFFFF,1;"));
    }

    // The five pointers are checked before one is called. X 33 then shows that the registered
    // read-back works on the same labelEditRecord as the direct call.
    void registryRoles()
    {
        const KindFunctions *f = labelKind.functions;
        QVERIFY(f->flashRecord && f->vicePageRecord && f->varControlLine && f->fromParaTable && f->fillParaTable);
        select(newLabelLine);
        setParaCell(XRow, "33");
        f->fromParaTable(*paraModel);
        QCOMPARE(labelEditRecord.X, int16_t(33));
    }
};

// Supplies main() with the application object that the QLabel widgets need. The moc code follows
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestLabelTable)
#include "tst_labeltable.moc"
