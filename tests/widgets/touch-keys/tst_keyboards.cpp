// The English and the Chinese keyboard kinds' own rules; what every kind
// shares is the conformance test's (tests/widgets/tst_kindconformance.cpp).
#include "flashbuild/flashrecord.h"
#include "foundation/foundationstate.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "project/pagelist.h"
#include "project/pagerecord.h"
#include "project/projectstate.h"
#include "support/filebytes.h"
#include "support/kindfixture.h"
#include "support/linefields.h"
#include "support/mediafixtures.h"
#include "support/paracells.h"
#include "widgets/slottables.h"
#include "widgets/touch-keys/cnkeyB.h"
#include "widgets/touch-keys/enkeyB.h"

#include <QtTest>
#include <memory>

namespace {

// The line New gives for a 200 x 120 rectangle at (100, 50): 24 comma-separated fields after the
// head, with the empty ones standing for no font, no keyboard page and no background page. Many
// tests start from it and change a field or two, so a change here moves their expected values too.
const QString newEnLine =
    "enkeyB_0:0xFFFF,16,100,50,200,120,,16,16,White,0x000000,0,0,,0,0,New,normal,enkeyB_0,Disable,,Disable,0x0000,1;";
// The same for the Chinese kind, 32 fields. The eight extra ones are the pinyin font with its two
// sizes (10 to 12), the hint colour (17) and the two hint points (18 to 21); field 26 is the
// spacing, where the English line has its display format.
const QString newCnLine = "cnkeyB_0:0xFFFF,16,100,50,200,120,,16,16,,16,16,White,0x000000,0,0,0x000000,10,24,10,48,"
                          ",0,0,New,3,cnkeyB_0,Disable,,Disable,0x0000,1;";

// Fields in line order (1-based), as lineWithFields takes them; the two
// kinds' numbers of one field.
struct Fields {
    // entryX and keyboardX stand for the X of a point. The tests reach the entry point's Y as
    // entryX + 1, so the two coordinates must stay neighbours in the line.
    int x, fontID, fontWidth, fontHeight, cursorColor, fontColor, entryX, pageID, keyboardX, keyboardY, inputMode, name,
        reportToHost, hostControl, trigger, lock;
};
// The two kinds agree up to field 9. From there the Chinese numbers run 3 ahead (cursor colour 10
// and 13) because of the pinyin font, and 8 ahead from the page on (14 and 22) because of the hint
// colour and points.
constexpr Fields enFields{3, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 19, 20, 22, 23, 24};
// Up to the name these numbers are also the parameter table's rows. The table shows the name in
// row 0, so the fields behind it sit one row higher than their number: reportToHost is field 28
// and row 27.
constexpr Fields cnFields{3, 7, 8, 9, 13, 14, 15, 22, 23, 24, 25, 27, 28, 30, 31, 32};
// The record's offsets of the same fields.
struct Offsets {
    // Zero-based byte positions, unlike the one-based field numbers above. entryBox and keyboard
    // mark the start of four bytes, X then Y, low byte first.
    int inputMode, fontID, cursorColor, fontColor, entryBox, pageID, keyboard;
};
// The English record ends with the display format at byte 33, right behind the four keyboard bytes
// at 29 to 32.
constexpr Offsets enOffsets{15, 16, 19, 20, 23, 27, 29};
// The pinyin font's three bytes (19 to 21) push the cursor colour from 19 to 22. The hint colour
// (30 to 32), the two hint points (33 to 40) and the spacing (41) then push the page from 27 to
// 42.
constexpr Offsets cnOffsets{15, 16, 22, 23, 26, 42, 44};

// Travels through the data tables as int, which QFETCH takes without a metatype being registered
// for the enum.
enum Kind { En, Cn };

const Fields &fieldsOf(int kind)
{
    return kind == En ? enFields : cnFields;
}
const Offsets &offsetsOf(int kind)
{
    return kind == En ? enOffsets : cnOffsets;
}
QString newLineOf(int kind)
{
    return kind == En ? newEnLine : newCnLine;
}

// The New line of the kind with some fields replaced, keyed by the one-based numbers in Fields.
// The head stays prefix_0, so a test that needs another slot replaces that part itself.
QString lineWith(int kind, const QMap<int, QString> &fields)
{
    return lineWithFields(newLineOf(kind), fields);
}

// The record bytes the kind writes for a line. The count the kind reports must equal the bytes it
// wrote; if not, the marker text comes back instead and fails whatever comparison the caller
// makes.
QByteArray flashOf(int kind, const QString &line)
{
    int count = 0;
    const QByteArray record = writtenRecord(kind == En ? enkeyB_FlashRecord : cnkeyB_FlashRecord, line, &count);
    return count == record.size() ? record : QByteArray("count differs");
}

// The fields of a line after its head, without the final ";".
QStringList lineFieldsOf(const QString &line)
{
    // The cut is at the first colon, the one that ends the head. The resulting list is zero-based,
    // so field n of Fields is found at n - 1.
    QString body = line.mid(line.indexOf(':') + 1);
    body.chop(1);
    return body.split(',');
}

// The kind's row with its prefix, widgets and function table. Tests that go through it run the
// same code for both kinds without naming either kind's functions.
const WidgetKind &kindRow(int kind)
{
    return kind == En ? enkeyBKind : cnkeyBKind;
}

void addKinds()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("enkeyB") << int(En);
    QTest::newRow("cnkeyB") << int(Cn);
}

// Keyboard page 1 of the page list shows a picture of that size; page 0 is a colour page.
void keyboardPageOf(KindFixture &fixture, int width, int height)
{
    PageRecord keyboard;
    keyboard.pageImageName = "0001_kb.png";
    pageList = QStringList{buildPageListEntry(0, PageRecord()), buildPageListEntry(1, keyboard)};
    // The page entry carries just the picture's name, so the size reaches the code through this
    // file. The turned points are worked out from it, as in 480 - 10 = 470.
    fixture.project().writeFile("Picture/0001_kb.png", pngFileBytes(width, height, Qt::gray));
}

} // namespace

// The kinds work on shared globals: an edit record per kind, the page list, the parameter table,
// the language, the colour depth and the rotation. init() gives a fresh fixture and known records
// and sizes, and a test then sets the globals it cares about before it calls the function under
// test, since those functions read them while they run.
class TestKeyboards : public QObject {
    Q_OBJECT

    std::unique_ptr<KindFixture> fixture;

    void newAt(int kind)
    {
        // New takes its geometry from this global, so it has to be set before the call. These four
        // numbers are the ones in newEnLine and newCnLine.
        newWidgetRect = QRect(100, 50, 200, 120);
        QCOMPARE(kind == En ? enkeyB_New(fixture->canvas()) : cnkeyB_New(fixture->canvas()), 1);
    }

private slots:
    void init()
    {
        fixture = std::make_unique<KindFixture>();
        enkeyBEditRecord = EnkeyBRecord();
        cnkeyBEditRecord = CnkeyBRecord();
        // The design and the panel have the same size, so the coordinates in the records equal
        // those in the lines. The turned places are also computed from the 800 x 480 panel.
        designWidth = 800;
        designHeight = 480;
        panelWidth = 800;
        panelHeight = 480;
        pageList.clear();
    }
    void cleanup()
    {
        fixture.reset();
        pageList.clear();
    }

    // New takes no address and sets the font colour, whatever the last
    // keyboard edited held.
    void newKeyboard()
    {
        // A colour left over from an earlier keyboard. The expected line has 0x000000, so a New
        // that merely kept the edit record's colour would fail here.
        enkeyBEditRecord.fontColor = 0x123456;
        nextWriteAddress = 0x0123;
        newAt(En);
        QCOMPARE(enkeyB_ToCfgLine(enkeyBEditRecord), newEnLine);
        QCOMPARE(enkeyBWidgets[0]->text(), QString("enkeyB_0"));
        // The edges are inclusive: right is 100 + 200 - 1 = 299 (2B 01) and bottom 50 + 120 - 1 =
        // 169 (A9 00). The third byte counts what follows it, 1F = 31 of the 34 bytes. A missing
        // font is FF and a missing page FF FF.
        QCOMPARE(hexOf(flashOf(En, newEnLine)), QString("09 80 1F 64 00 32 00 2B 01 A9 00 FF FF 10 00 00 FF 10 10 01 "
                                                        "00 00 00 00 00 00 00 FF FF 00 00 00 00 00"));
        cnkeyBEditRecord.fontColor = 0x123456;
        newAt(Cn);
        QCOMPARE(cnkeyB_ToCfgLine(cnkeyBEditRecord), newCnLine);
        // Here the third byte is 2D = 45 of 48 bytes. The default hint points show as 0A 00 18 00
        // for (10, 24) and 0A 00 30 00 for (10, 48), followed by the spacing 03.
        QCOMPARE(hexOf(flashOf(Cn, newCnLine)), QString("0A 80 2D 64 00 32 00 2B 01 A9 00 FF FF 10 00 00 FF 10 10 FF "
                                                        "10 10 01 00 00 00 00 00 00 00 00 00 00 0A 00 18 00 0A 00 30 "
                                                        "00 03 FF FF 00 00 00 00"));
        // Checked after both kinds were made: the lines hold 0xFFFF as their address and the
        // running address has not moved.
        QCOMPARE(nextWriteAddress, 0x0123u);
    }

    void reader_data()
    {
        // clang-format off
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        for (int kind : {int(En), int(Cn)}) {
            const Fields &f = fieldsOf(kind);
            const char *k = kind == En ? "enkeyB " : "cnkeyB ";
            // A negative X loses its sign instead of becoming 0.
            QTest::newRow(qPrintable(k + QString("X -5"))) << kind << f.x << "-5" << "5";
            // An empty name falls back to the object name from the head of the line.
            QTest::newRow(qPrintable(k + QString("empty name"))) << kind << f.name << "" << kindRow(kind).prefixText() + "_0";
            // The word is matched with its case: "enable" reads as Disable, while "Enable" in the
            // next row is kept.
            QTest::newRow(qPrintable(k + QString("enable"))) << kind << f.hostControl << "enable" << "Disable";
            QTest::newRow(qPrintable(k + QString("Enable"))) << kind << f.reportToHost << "Enable" << "Enable";
            QTest::newRow(qPrintable(k + QString("lock 0"))) << kind << f.lock << "0" << "1";
            // A trigger is read as hexadecimal text with its 0x. A plain "31" gives 0, where
            // "0x0031" in the host control test gives 31 00.
            QTest::newRow(qPrintable(k + QString("trigger 31"))) << kind << f.trigger << "31" << "0";
            QTest::newRow(qPrintable(k + QString("trigger empty"))) << kind << f.trigger << "" << "0";
        }
        // clang-format on
    }
    void reader()
    {
        QFETCH(int, kind);
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, value);
        const QString line = lineWith(kind, {{field, text}});
        // The field as the line writes it again.
        const QString written =
            kind == En ? enkeyB_ToCfgLine(enkeyB_FromCfgLine(line)) : cnkeyB_ToCfgLine(cnkeyB_FromCfgLine(line));
        QString expected = value;
        // The writer gives the trigger as four hex digits, so the plain "0" of the data rows is
        // replaced by the form the line has.
        if (field == fieldsOf(kind).trigger) expected = "0x0000";
        QCOMPARE(lineFieldsOf(written).value(field - 1), expected);
    }

    void lineRoundTrip_data()
    {
        QTest::addColumn<QString>("line");
        // Neighbouring numbers differ (5, 6, then 7, 8), so a reader or writer that swapped two of
        // them would not get the same line back.
        QTest::newRow("enkeyB") << "enkeyB_9:0x0040,4,1,2,3,4,05_Font.bin,8,16,Black,0x12AB34,5,6,Page0002,7,8,Modify,"
                                   "Star,Login,Enable,Page0001,Enable,0x0031,2;";
        QTest::newRow("cnkeyB") << "cnkeyB_9:0x0040,4,1,2,3,4,05_Font.bin,8,16,06_Font.bin,12,24,Black,0x12AB34,5,6,"
                                   "0x00FF00,7,8,9,10,Page0002,11,12,Modify,5,Name,Enable,Page0001,Enable,0x0031,2;";
    }
    void lineRoundTrip()
    {
        QFETCH(QString, line);
        const QString again = line.startsWith("enkeyB") ? enkeyB_ToCfgLine(enkeyB_FromCfgLine(line))
                                                        : cnkeyB_ToCfgLine(cnkeyB_FromCfgLine(line));
        QCOMPARE(again, line);
    }

    // --- The parameter table ----------------------------------------------------

    void enTable()
    {
        enkeyB_FillParaTable(enkeyB_FromCfgLine(newEnLine));
        // The 24 fields without the lock, which has no row; the trigger is the last one, row 22.
        QCOMPARE(paraModel->rowCount(), 23);
        QCOMPARE(columnTexts(*paraModel, 0).mid(14, 9),
                 QStringList({"pageID", "keyboard_X", "keyboard_Y", "inputMode", "displayFormat", "reportToHost",
                              "backgroundPage", "hostControl", "    _triggerValue"}));
        QCOMPARE(paraCell(11), QString("0x000000"));
    }

    // Rows 7 to 21 and 23 to 26 keep their Chinese labels in the English interface.
    void cnTable_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 0;
        QTest::newRow("Chinese") << 1;
    }
    void cnTable()
    {
        QFETCH(int, language);
        // The labels are written while the table is filled, so the language has to be set first.
        languageIndex = language;
        cnkeyB_FillParaTable(cnkeyB_FromCfgLine(newCnLine));
        QCOMPARE(paraModel->rowCount(), 31);
        const QStringList labels = columnTexts(*paraModel, 0);
        QCOMPARE(labels.mid(7, 15),
                 QStringList({"显示文本字库", "文字宽度", "文字高度", "拼音文本字库", "拼音字母宽度", "拼音字母高度",
                              "光标颜色", "输入文字颜色", "输入文字坐标X", "输入文字坐标Y", "提示文字颜色",
                              "拼音提示坐标X", "拼音提示坐标Y", "汉字提示坐标X", "汉字提示坐标Y"}));
        QCOMPARE(labels.mid(23, 4), QStringList({"键盘坐标X", "键盘坐标Y", "显示模式", "文字间距pixel"}));
        // Rows 22 and 30 do follow the language, which shows that the setting took effect while
        // the labels around them stayed Chinese.
        QCOMPARE(labels.at(22), language == 0 ? QString("pageID") : QString("键盘页ID"));
        QCOMPARE(labels.at(30), language == 0 ? QString("    _triggerValue") : QString("    _键码触发值"));
        QCOMPARE(paraCell(17), QString("0x000000"));
        QCOMPARE(paraCell(26), QString("3"));
    }

    // The read-back takes the glyph sizes from the font files; a font
    // without a file keeps what the table showed.
    void readBackFontSizes_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("its file") << "05_Font16.bin" << 8 << 16;
        QTest::newRow("no such file") << "06_Font.bin" << 13 << 14;
        QTest::newRow("none") << "" << 13 << 14;
    }
    void readBackFontSizes()
    {
        QFETCH(QString, font);
        QFETCH(int, width);
        QFETCH(int, height);
        FontBinFixture file;
        // 8 x 16 differs from the 13 and 14 typed into the cells below and from the 16 x 16 of the
        // New line, so the result tells which source the sizes came from.
        file.width = 8;
        file.height = 16;
        fixture->writeFont("05_Font16.bin", file);

        enkeyBEditRecord = enkeyB_FromCfgLine(newEnLine);
        enkeyB_FillParaTable(enkeyBEditRecord);
        setParaCell(7, font);
        setParaCell(8, "13");
        setParaCell(9, "14");
        enkeyB_FromParaTable(*paraModel);
        QCOMPARE(int(enkeyBEditRecord.fontWidth), width);
        QCOMPARE(int(enkeyBEditRecord.fontHeight), height);

        // Both fonts of the Chinese keyboard.
        cnkeyBEditRecord = cnkeyB_FromCfgLine(newCnLine);
        cnkeyB_FillParaTable(cnkeyBEditRecord);
        setParaCell(7, font);
        setParaCell(10, font);
        // Rows 8 and 9 are the text font's width and height, rows 11 and 12 the pinyin font's.
        for (int row : {8, 11}) setParaCell(row, "13");
        for (int row : {9, 12}) setParaCell(row, "14");
        cnkeyB_FromParaTable(*paraModel);
        QCOMPARE(int(cnkeyBEditRecord.fontWidth), width);
        QCOMPARE(int(cnkeyBEditRecord.fontHeight), height);
        QCOMPARE(int(cnkeyBEditRecord.pinyinFontWidth), width);
        QCOMPARE(int(cnkeyBEditRecord.pinyinFontHeight), height);
    }

    // A new name goes into the line; the label shows it after a restore.
    void renamedKeyboardKeepsItsLabel()
    {
        // New creates the label in slot 0. The read-back changes the record's name but leaves that
        // label's text alone.
        newAt(En);
        enkeyB_FillParaTable(enkeyBEditRecord);
        setParaCell(0, "Login");
        enkeyB_FromParaTable(*paraModel);
        QCOMPARE(enkeyBEditRecord.name, QString("Login"));
        QCOMPARE(enkeyBWidgets[0]->text(), QString("enkeyB_0"));
    }

    void lockedReadBackKeepsGeometry_data() { addKinds(); }
    void lockedReadBackKeepsGeometry()
    {
        QFETCH(int, kind);
        const KindFunctions &f = *kindRow(kind).functions;
        // Lock 2 is the state in which the read-back ignores the typed geometry. The keyboard's
        // own place is not part of it: X stays 100 although 300 was typed, while keyboard X
        // becomes 44.
        f.loadEditRecord(lineWith(kind, {{fieldsOf(kind).lock, "2"}}));
        f.fillParaTable();
        setParaCell(3, "300");
        setParaCell(kind == En ? 15 : 23, "44");
        f.fromParaTable(*paraModel);
        const QString line = f.editRecordLine();
        QCOMPARE(lineFieldsOf(line).value(2), QString("100"));
        QCOMPARE(lineFieldsOf(line).value(fieldsOf(kind).keyboardX - 1), QString("44"));
    }

    // What a double-click opens, by row; the others are typed in place.
    void enCellEditors()
    {
        enkeyBEditRecord = enkeyB_FromCfgLine(newEnLine);
        // Gives the editor entry for a row, or null for a row that is typed in place.
        const auto editorOf = enkeyBKind.functions->cellEditor;
        for (int row : {15, 16}) {
            QCOMPARE(int(editorOf(row)->editor), int(CellEditor::Adjustment));
            QCOMPARE(editorOf(row)->adjustMode, 1);
            QCOMPARE(int(editorOf(row)->background), int(AdjustBackground::NamedPage));
            QCOMPARE(QString(editorOf(row)->pageKey), QString("backgroundPage"));
        }
        // The entry point lies on the keyboard page, so its dialog keeps the background already
        // rendered instead of drawing the page named in backgroundPage.
        for (int row : {12, 13}) {
            QCOMPARE(editorOf(row)->adjustMode, 2);
            QCOMPARE(int(editorOf(row)->background), int(AdjustBackground::Kept));
        }
        const QMap<int, OptionMenu> menus{{10, OptionMenu::BlackWhite},
                                          {17, OptionMenu::NewModify},
                                          {18, OptionMenu::NormalStar},
                                          {19, OptionMenu::EnableDisable},
                                          {21, OptionMenu::EnableDisable}};
        for (auto it = menus.constBegin(); it != menus.constEnd(); ++it) {
            QCOMPARE(int(editorOf(it.key())->editor), int(CellEditor::Option));
            QCOMPARE(int(editorOf(it.key())->menu), int(it.value()));
        }
        QCOMPARE(int(editorOf(7)->editor), int(CellEditor::Font));
        QVERIFY(!editorOf(7)->gbkFontOnly);
        QCOMPARE(int(editorOf(14)->editor), int(CellEditor::Page));
        QCOMPARE(int(editorOf(20)->editor), int(CellEditor::Page));
        QCOMPARE(int(editorOf(11)->editor), int(CellEditor::ColorHex));
        QCOMPARE(QString(editorOf(11)->title), QString("Select Clock Color"));
        // With the rows checked above, these ten complete the 23 of the table, so a row that gains
        // or loses an editor is noticed.
        for (int row : {0, 1, 2, 3, 4, 5, 6, 8, 9, 22}) QVERIFY2(!editorOf(row), qPrintable(QString::number(row)));
        // Equals the number of adjustment modes the rows use: 1 for the keyboard's place and 2 for
        // the entry point.
        QCOMPARE(enkeyBKind.adjustmentRowCount, 2);
    }

    void cnCellEditors()
    {
        cnkeyBEditRecord = cnkeyB_FromCfgLine(newCnLine);
        const auto editorOf = cnkeyBKind.functions->cellEditor;
        // Row to adjustment mode, two rows (X and Y) per place: 2 is the typed text, 3 the pinyin
        // hint, 4 the Chinese character hint and 1 the keyboard itself.
        const QMap<int, int> modes{{15, 2}, {16, 2}, {18, 3}, {19, 3}, {20, 4}, {21, 4}, {23, 1}, {24, 1}};
        for (auto it = modes.constBegin(); it != modes.constEnd(); ++it) {
            QCOMPARE(int(editorOf(it.key())->editor), int(CellEditor::Adjustment));
            QCOMPARE(editorOf(it.key())->adjustMode, it.value());
            QCOMPARE(int(editorOf(it.key())->background),
                     int(it.value() == 1 ? AdjustBackground::NamedPage : AdjustBackground::Kept));
        }
        for (int row : {7, 10}) {
            QCOMPARE(int(editorOf(row)->editor), int(CellEditor::Font));
            // Both fonts of this keyboard must be GBK, unlike the English one's.
            QVERIFY(editorOf(row)->gbkFontOnly);
        }
        const QMap<int, OptionMenu> menus{{13, OptionMenu::BlackWhite},
                                          {25, OptionMenu::NewModify},
                                          {27, OptionMenu::EnableDisable},
                                          {29, OptionMenu::EnableDisable}};
        for (auto it = menus.constBegin(); it != menus.constEnd(); ++it)
            QCOMPARE(int(editorOf(it.key())->menu), int(it.value()));
        for (int row : {14, 17}) QCOMPARE(QString(editorOf(row)->title), QString("Select Clock Color"));
        for (int row : {22, 28}) QCOMPARE(int(editorOf(row)->editor), int(CellEditor::Page));
        // Together with the rows above this covers the 31 rows of the table, 13 of them typed in
        // place.
        for (int row : {0, 1, 2, 3, 4, 5, 6, 8, 9, 11, 12, 26, 30})
            QVERIFY2(!editorOf(row), qPrintable(QString::number(row)));
        QCOMPARE(cnkeyBKind.adjustmentRowCount, 4);
    }

    // --- The flash records ---------------------------------------------------------

    void flashRecord_data()
    {
        // clang-format off
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("bytes");
        for (int kind : {int(En), int(Cn)}) {
            const Fields &f = fieldsOf(kind);
            const Offsets &o = offsetsOf(kind);
            const QString k = kind == En ? "enkeyB " : "cnkeyB ";
            QTest::newRow(qPrintable(k + "Page0003")) << kind << f.pageID << "Page0003" << 0 << o.pageID << "03 00";
            // Reporting to the host adds bit 0x40 to the second byte: 80 becomes C0.
            QTest::newRow(qPrintable(k + "reports")) << kind << f.reportToHost << "Enable" << 0 << 1 << "C0";
            // A colour takes three bytes at either depth. In RGB565 red is 0xF800, written low
            // byte first with a zero behind it; in RGB888 the bytes run blue, green, red.
            QTest::newRow(qPrintable(k + "red, RGB565")) << kind << f.fontColor << "0xFF0000" << 0 << o.fontColor << "00 F8 00";
            QTest::newRow(qPrintable(k + "red, RGB888")) << kind << f.fontColor << "0xFF0000" << 1 << o.fontColor << "00 00 FF";
            QTest::newRow(qPrintable(k + "Modify")) << kind << f.inputMode << "Modify" << 0 << o.inputMode << "01";
            // Just the exact "New" gives 00, so "new" is written like Modify. The cursor colour
            // works the same way: "Black" gives 00 and "black" counts as White, 01.
            QTest::newRow(qPrintable(k + "new")) << kind << f.inputMode << "new" << 0 << o.inputMode << "01";
            QTest::newRow(qPrintable(k + "Black")) << kind << f.cursorColor << "Black" << 0 << o.cursorColor << "00";
            QTest::newRow(qPrintable(k + "black")) << kind << f.cursorColor << "black" << 0 << o.cursorColor << "01";
            // The font number is taken from two leading digits. "3_ascii.bin" has one, so it is
            // written as FF like no font at all, while "05_ascii16.bin" gives 05.
            QTest::newRow(qPrintable(k + "one digit")) << kind << f.fontID << "3_ascii.bin" << 0 << o.fontID << "FF";
            QTest::newRow(qPrintable(k + "NoFont1")) << kind << f.fontID << "NoFont1" << 0 << o.fontID << "FF";
            QTest::newRow(qPrintable(k + "font 5")) << kind << f.fontID << "05_ascii16.bin" << 0 << o.fontID << "05";
        }
        QTest::newRow("Star") << int(En) << 18 << "Star" << 0 << 33 << "01";
        QTest::newRow("star") << int(En) << 18 << "star" << 0 << 33 << "00";
        QTest::newRow("pinyin font 6") << int(Cn) << 10 << "06_Font.bin" << 0 << 19 << "06";
        QTest::newRow("hint colour") << int(Cn) << 17 << "0xFF0000" << 0 << 30 << "00 F8 00";
        // The spacing has a single byte, so 261 = 256 + 5 keeps its low part, 05.
        QTest::newRow("spacing") << int(Cn) << 26 << "261" << 0 << 41 << "05";
        // clang-format on
    }
    void flashRecord()
    {
        QFETCH(int, kind);
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(int, depth);
        QFETCH(int, offset);
        QFETCH(QString, bytes);
        // The colour bytes are formed when the record is written, so the depth has to be set
        // before flashOf.
        colorDepth = depth;
        const QByteArray record = flashOf(kind, lineWith(kind, {{field, text}}));
        QCOMPARE(record.size(), kind == En ? enkeyBFlashBytes : cnkeyBFlashBytes);
        // The expected text has two digits per byte with a space between, so "00 F8 00" is 8
        // characters and (8 + 1) / 3 = 3 bytes are compared.
        QCOMPARE(hexOf(record.mid(offset, (bytes.size() + 1) / 3)), bytes);
    }

    // Under host control the field's left and top are 0xFFFF and the
    // trigger; the right and bottom edges stay.
    void hostControl_data() { addKinds(); }
    void hostControl()
    {
        QFETCH(int, kind);
        const Fields &f = fieldsOf(kind);
        const QString line = lineWith(kind, {{f.hostControl, "Enable"}, {f.trigger, "0x0031"}});
        // Starts at byte 3, behind the count byte, and takes left, top, right and bottom as four
        // words, low byte first.
        QCOMPARE(hexOf(flashOf(kind, line).mid(3, 8)), QString("FF FF 31 00 2B 01 A9 00"));
    }

    // Points on the keyboard page turn with its size (480 x 272), its place
    // with the panel's (800 x 480).
    void turnedPoints_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("place");
        for (int kind : {int(En), int(Cn)}) {
            const QString k = kind == En ? "enkeyB " : "cnkeyB ";
            QTest::newRow(qPrintable(k + "none")) << kind << 0 << "0A 00 14 00"
                                                  << "64 00 32 00";
            // A point turns as a point, 480 - 10 = 470 and 272 - 20 = 252. The place is a corner,
            // so the keyboard's size comes off as well: 800 - 100 - 480 = 220 and 480 - 50 - 272 =
            // 158.
            QTest::newRow(qPrintable(k + "half turn")) << kind << 2 << "D6 01 FC 00"
                                                       << "DC 00 9E 00"; // (470, 252); (220, 158)
            // The entry becomes (272 - 20, 10). For the place the keyboard's height lies along the
            // panel's 800: 800 - 50 - 272 = 478, and the old X of 100 becomes the Y.
            QTest::newRow(qPrintable(k + "quarter")) << kind << 1 << "FC 00 0A 00"
                                                     << "DE 01 64 00"; // (252, 10); (478, 100)
            // The entry becomes (20, 480 - 10). The place's Y is 480 - 100 - 480 = -100, which is
            // written as a signed word, 9C FF, and not clamped to 0.
            QTest::newRow(qPrintable(k + "three quarters")) << kind << 3 << "14 00 D6 01"
                                                            << "32 00 9C FF"; // (20, 470); (50, -100)
        }
    }
    void turnedPoints()
    {
        QFETCH(int, kind);
        QFETCH(int, rotation);
        QFETCH(QString, entry);
        QFETCH(QString, place);
        keyboardPageOf(*fixture, 480, 272);
        screenRotation = uint8_t(rotation);
        const Fields &f = fieldsOf(kind);
        const QString line = lineWith(kind, {{f.pageID, "Page0001"},
                                             {f.entryX, "10"},
                                             {f.entryX + 1, "20"},
                                             {f.keyboardX, "100"},
                                             {f.keyboardY, "50"}});
        const QByteArray record = flashOf(kind, line);
        QCOMPARE(hexOf(record.mid(offsetsOf(kind).entryBox, 4)), entry);
        QCOMPARE(hexOf(record.mid(offsetsOf(kind).keyboard, 4)), place);
    }

    // The Chinese keyboard's hints turn as its entry box does.
    void turnedHints()
    {
        keyboardPageOf(*fixture, 480, 272);
        screenRotation = 2;
        // Field 22 is the page. The hints keep their New values (10, 24) and (10, 48), so 272 - 24
        // = 248 and 272 - 48 = 224 are their turned Y.
        const QByteArray record = flashOf(Cn, lineWith(Cn, {{22, "Page0001"}}));
        QCOMPARE(hexOf(record.mid(33, 8)), QString("D6 01 F8 00 D6 01 E0 00")); // (470, 248), (470, 224)
    }

    // --- Variable control, slots, exports -------------------------------------------

    void varControlLine_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("fields");
        // One field more than the line itself has, for the Enable put in behind the cursor colour.
        QTest::newRow("enkeyB") << int(En) << 25;
        QTest::newRow("cnkeyB") << int(Cn) << 33;
    }
    void varControlLine()
    {
        QFETCH(int, kind);
        QFETCH(int, fields);
        const QString line = newLineOf(kind);
        const QString expected = QString(line).replace(",White,", ",0x000000,Enable,");
        QCOMPARE(kindRow(kind).functions->varControlLine(line), expected);
        QCOMPARE(lineFieldsOf(expected).size(), fields);
        // A cursor colour given as a plain number is read as decimal and written in hex, 255 as
        // 0x0000FF.
        const QString decimal = lineWith(kind, {{fieldsOf(kind).cursorColor, "255"}});
        QVERIFY(kindRow(kind).functions->varControlLine(decimal).contains(",0x0000FF,Enable,"));
    }

    void slotTable_data() { addKinds(); }
    void slotTable()
    {
        QFETCH(int, kind);
        const KindFunctions &f = *kindRow(kind).functions;
        const QString prefix = kindRow(kind).prefixText();
        const QString error = kind == En ? "Error EN_KB index:128" : "Error CN_KB index:128";
        // The colon in the replaced text limits the change to the head; the name field also reads
        // prefix_0 but is followed by a comma. Index 128 is the first one past the 128 slots, and
        // restore returns the error text instead of placing a widget.
        QCOMPARE(f.restore(QString(newLineOf(kind)).replace(prefix + "_0:", prefix + "_128:"), fixture->canvas()),
                 error);
        const QString named =
            lineWith(kind, {{fieldsOf(kind).name, "Login"}}).replace(prefix + "_0:", prefix + "_127:");
        // An empty string means the restore worked. The last slot, 127, is now taken and its label
        // shows the name from the line.
        QCOMPARE(f.restore(named, fixture->canvas()), QString());
        QCOMPARE(kindRow(kind).widgets[127]->text(), QString("Login"));
        // The 127 slots left, 0 to 126, are filled one by one. After that freeSlot gives -1 and
        // New returns 0 instead of 1.
        for (int slot = 0; slot < 127; ++slot) QCOMPARE(f.newWidget(fixture->canvas(), QVariant()), 1);
        QCOMPARE(f.freeSlot(), -1);
        QCOMPARE(f.newWidget(fixture->canvas(), QVariant()), 0);
    }

    // The text's words count for the next free address; the TouchWidget row
    // names them; a pasted keyboard keeps its variable.
    void addressesAndExports_data() { addKinds(); }
    void addressesAndExports()
    {
        QFETCH(int, kind);
        const QString line = lineWith(kind, {{1, "0x0010"}, {2, "16"}});
        const KindFunctions &f = *kindRow(kind).functions;
        QStringList display, touch;
        f.variableListRows(3, line, display, touch);
        QVERIFY(display.isEmpty());
        const QString prefix = kindRow(kind).prefixText();
        // The leading 3 is the number handed in above. Object name and name are both prefix_0
        // here, then come the address and the word count, two blank columns and the line end.
        QCOMPARE(touch, QStringList{"3," + prefix + "_0," + prefix + "_0,0x0010,16, , \n"});
        const AddressSpans spans = f.addressSpans(line);
        QCOMPARE(spans.size(), 1);
        QCOMPARE(spans.at(0).address, uint16_t(0x0010));
        QCOMPARE(spans.at(0).words, 16u);
        QVERIFY(!f.pasteAddressWords);
        HeaderDefine define;
        QVERIFY(f.headerDefine(line, &define));
        QCOMPARE(define.address, uint16_t(0x0010));
        QVERIFY(!f.serialCommandRows);
        // Field 10 is the cursor colour in the English line but the pinyin font in the Chinese
        // one, so the same position yields a second font id for just the Chinese kind.
        const QList<int> fonts = kind == En ? QList<int>{3} : QList<int>{3, 4};
        QCOMPARE(f.fontUse(lineWith(kind, {{7, "03_Font.bin"}, {10, kind == En ? "Black" : "04_Font.bin"}})).ids,
                 fonts);
    }
};

QTEST_MAIN(TestKeyboards)
#include "tst_keyboards.moc"
