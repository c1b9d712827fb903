// The keypad kind's own rules; what every kind shares is the conformance
// test's (tests/widgets/tst_kindconformance.cpp).
#include "flashbuild/buildstate.h"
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
#include "widgets/touch-keys/keypad.h"

#include <QtTest>
#include <memory>

namespace {

// Tests the keypad's conversions between config line, KeypadRecord, parameter table and flash
// bytes, along with its editors, slots and export functions. Cases start from this line, the one a
// new keypad writes, with single fields replaced through lineWith, and compare the parsed record,
// the line written back or a few bytes of the flash record. The code under test works on globals
// such as keypadEditRecord, paraModel, pageList and the panel sizes, so a test sets those it
// depends on before it calls in. The parameter table has to be filled before it is read back.
const QString newKeypadLine = "keypad_0:0xFFFF,8,10,20,100,40,0,0,20,10,0,0,20,0,16,false,Left,Black,,short,,,0x000000,"
                              "keypad_0,Disable,,Disable,0x0000,1;";

// Fields in line order (1-based), as lineWithFields takes them.
enum Field {
    // An enumerator without a value counts on from the one before, so each run after a gap
    // restarts with its own number. KpadX is set to 7 because fields 5 and 6 have no name here,
    // and FontWidth to 15 because 13 and 14 have none.
    WriteAddr = 1,
    ByteLength,
    X,
    KpadX = 7,
    KpadY,
    InputX,
    InputY,
    InputMax,
    InputMin,
    FontWidth = 15,
    InputLimit,
    Alignment,
    CursorColor,
    FontID,
    DataType,
    PageID,
    SpareText,
    FontColor,
    Name,
    ReportToHost,
    BackgroundPage,
    HostControl,
    TriggerValue,
    Lock,
};

// The rest of the line stays that of a new keypad, so a case names just the fields it is about.
QString lineWith(const QMap<int, QString> &fields)
{
    return lineWithFields(newKeypadLine, fields);
}

// Ties the returned count to the bytes really written. On a mismatch the result is a 13-character
// text instead of a record, which fails the size and hex comparisons in the callers rather than
// passing a short record on.
QByteArray flashOf(const QString &line)
{
    QByteArray record;
    RecordWriter out(record, 64);
    const int count = keypad_FlashRecord(out, line);
    return count == record.size() ? record : QByteArray("count differs");
}

// The line's record after one read-back through the parameter table.
KeypadRecord readBack(const QString &line)
{
    // The record goes into keypadEditRecord first because the read-back updates that global:
    // fields without a table row, such as spareText, can only survive from there.
    keypadEditRecord = keypad_FromCfgLine(line);
    keypad_FillParaTable(keypadEditRecord);
    keypad_FromParaTable(*paraModel);
    return keypadEditRecord;
}

} // namespace

class TestKeypad : public QObject {
    Q_OBJECT

    std::unique_ptr<KindFixture> fixture;

private slots:
    void init()
    {
        // A fresh fixture and a default edit record for each test keep one case's slots and edits
        // out of the next. Design and panel size are set equal, so places reach the flash record
        // unscaled.
        fixture = std::make_unique<KindFixture>();
        keypadEditRecord = KeypadRecord();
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

    // A new keypad takes no address; its first read-back sizes the variable.
    void newKeypad()
    {
        // Differs from the 0xFFFF the new keypad holds, so an address taken by mistake would show
        // both in the line and in the counter.
        nextWriteAddress = 0x0123;
        QCOMPARE(keypad_New(fixture->canvas()), 1);
        QCOMPARE(keypad_ToCfgLine(keypadEditRecord), newKeypadLine);
        QCOMPARE(nextWriteAddress, 0x0123u);
        QCOMPARE(keypadWidgets[0]->text(), QString("keypad_0"));
        // The new line stores 8 bytes; the read-back replaces that with the 2 bytes of a short.
        QCOMPARE(int(readBack(newKeypadLine).byteLength), 2);
        // The area is stored with its last pixel included, low byte first: 10 + 100 - 1 = 109 is
        // 6D 00 and 20 + 40 - 1 = 59 is 3B 00. The empty fontID and pageID come out as FF and FF
        // FF.
        QCOMPARE(hexOf(flashOf(newKeypadLine)), QString("02 80 27 0A 00 14 00 6D 00 3B 00 FF FF 81 14 00 00 00 00 00 "
                                                        "14 00 0A 00 FF 10 00 FF FF 00 00 00 00 00 00 00 00 00 00 00 "
                                                        "00 00"));
    }

    void reader_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("value");
        // A negative place loses its sign instead of being clamped to 0.
        QTest::newRow("X -5") << lineWith({{X, "-5"}}) << "X" << "5";
        // An empty name falls back to the object name in front of the colon.
        QTest::newRow("empty name") << lineWith({{Name, ""}}) << "name" << "keypad_0";
        // The words are matched with their case, so "enable" counts as Disable.
        QTest::newRow("enable") << lineWith({{ReportToHost, "enable"}}) << "reportToHost" << "Disable";
        QTest::newRow("host Enable") << lineWith({{HostControl, "Enable"}}) << "hostControl" << "Enable";
        QTest::newRow("lock 0") << lineWith({{Lock, "0"}}) << "lock" << "1";
        // Cuts the line at its last comma, which drops the lock field altogether; it reads as 1,
        // just like the invalid 0 above.
        QTest::newRow("lock missing") << newKeypadLine.left(newKeypadLine.lastIndexOf(',')) + ";" << "lock" << "1";
        // A maximum below the minimum is moved to minimum + 1, here 10 + 1 = 11. Equal limits stay
        // as they are, as the 0 and 0 of the new line do.
        QTest::newRow("max below min") << lineWith({{InputMax, "5"}, {InputMin, "10"}}) << "input_Max" << "11";
        QTest::newRow("min kept") << lineWith({{InputMax, "5"}, {InputMin, "10"}}) << "input_Min" << "10";
        // Minimum + 1 would overflow a 32-bit int here, so the maximum stops at the minimum
        // itself.
        QTest::newRow("max at the top") << lineWith({{InputMin, "2147483647"}}) << "input_Max" << "2147483647";
        QTest::newRow("negative min") << lineWith({{InputMin, "-100"}}) << "input_Min" << "-100";
        // The reader renames the type, so the record and each line written from it carry
        // "longlong".
        QTest::newRow("long") << lineWith({{DataType, "long"}}) << "dataType" << "longlong";
        QTest::newRow("trigger empty") << lineWith({{TriggerValue, ""}}) << "trigger" << "0";
        // clang-format on
    }
    void reader()
    {
        QFETCH(QString, line);
        QFETCH(QString, member);
        QFETCH(QString, value);
        const KeypadRecord r = keypad_FromCfgLine(line);
        // Every value is compared as text, so one data table can serve numbers and words alike. A
        // member missing from this map yields an empty string and fails the comparison.
        const QMap<QString, QString> values{{"X", QString::number(r.X)},
                                            {"name", r.name},
                                            {"reportToHost", r.reportToHost},
                                            {"hostControl", r.hostControl},
                                            {"lock", QString::number(r.lock)},
                                            {"input_Max", QString::number(r.input_Max)},
                                            {"input_Min", QString::number(r.input_Min)},
                                            {"dataType", r.dataType},
                                            {"trigger", QString::number(r.hostControl_triggerValue)}};
        QCOMPARE(values.value(member), value);
    }

    void lineRoundTrip()
    {
        // Every field differs from the new keypad's, so a field dropped or swapped on the way
        // shows up. The limits -1 and -9 are in order, which keeps the reader from correcting
        // them.
        const QString line = "keypad_9:0x0040,4,1,2,3,4,5,6,7,8,-1,-9,3,2,12,true,Right,White,03_Font.bin,int,Page0002,"
                             "spare,0x12AB34,Price,Enable,Page0001,Enable,0x0031,2;";
        QCOMPARE(keypad_ToCfgLine(keypad_FromCfgLine(line)), line);
    }

    // --- The parameter table ----------------------------------------------------

    void table()
    {
        keypad_FillParaTable(keypad_FromCfgLine(lineWith({{SpareText, "kept"}, {InputMin, "-7"}})));
        // The line's 29 fields less spareText and lock, which have no row.
        QCOMPARE(paraModel->rowCount(), 27);
        // Up to pageID the row number equals the field number. Leaving out spareText moves
        // fontColor from field 23 to row 22, and the name's absence at this point moves
        // reportToHost from field 25 to row 23.
        QCOMPARE(columnTexts(*paraModel, 0).mid(20, 7),
                 QStringList({"dataType", "pageID", "fontColor", "reportToHost", "backgroundPage", "hostControl",
                              "    _triggerValue"}));
        QCOMPARE(paraCell(12), QString("-7"));
        QCOMPARE(paraCell(22), QString("0x000000"));
    }

    // The read-back keeps spareText and the stored texts, and derives the
    // variable's bytes from its type.
    void readBackDerives_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("code");
        // Starts as "long" but is already "longlong" when the read-back sizes it, which gives 8
        // bytes.
        QTest::newRow("long") << "long" << 8 << 0x83;
        QTest::newRow("uchar") << "uchar" << 1 << 0x00;
        QTest::newRow("int") << "int" << 4 << 0x82;
        QTest::newRow("char_H8") << "char_H8" << 2 << 0x84;
        QTest::newRow("ushort") << "ushort" << 2 << 0x01;
    }
    void readBackDerives()
    {
        QFETCH(QString, type);
        QFETCH(int, bytes);
        QFETCH(int, code);
        const KeypadRecord r = readBack(lineWith({{DataType, type}, {SpareText, "kept"}}));
        QCOMPARE(int(r.byteLength), bytes);
        QCOMPARE(r.spareText, QString("kept"));
        // Byte 13 of the record holds the type code. The cast through uint8_t matters because char
        // may be signed, and 0x83 would then compare as -125.
        QCOMPARE(int(uint8_t(flashOf(keypad_ToCfgLine(r)).at(13))), code);
    }

    // fontWidth from fontID's file; without one it stays as typed.
    void readBackFontWidth_data()
    {
        QTest::addColumn<QString>("fontID");
        QTest::addColumn<int>("width");
        // The file's width of 24 replaces the typed 13. The other two rows find no file to ask and
        // keep 13.
        QTest::newRow("its file") << "05_Font.bin" << 24;
        QTest::newRow("no such file") << "06_Font.bin" << 13;
        QTest::newRow("none") << "" << 13;
    }
    void readBackFontWidth()
    {
        QFETCH(QString, fontID);
        QFETCH(int, width);
        FontBinFixture font;
        font.width = 24;
        font.height = 30;
        fixture->writeFont("05_Font.bin", font);
        QCOMPARE(int(readBack(lineWith({{FontID, fontID}, {FontWidth, "13"}})).fontWidth), width);
    }

    void lockedReadBackKeepsGeometry()
    {
        // With lock 2 the edit of X in row 3 is dropped and X stays 10, while kpad_X in row 7
        // still takes the new 44: the lock holds the keypad's own place, not the keyboard's.
        keypadEditRecord = keypad_FromCfgLine(lineWith({{Lock, "2"}}));
        keypad_FillParaTable(keypadEditRecord);
        setParaCell(3, "300");
        setParaCell(7, "44");
        keypad_FromParaTable(*paraModel);
        QCOMPARE(int(keypadEditRecord.X), 10);
        QCOMPARE(int(keypadEditRecord.kpad_X), 44);
    }

    // What a double-click opens, by row; the others are typed in place.
    void cellEditors()
    {
        keypadEditRecord = keypad_FromCfgLine(newKeypadLine);
        const auto editorOf = keypadKind.functions->cellEditor;
        // The two kpad cells share mode 1 and are adjusted over the page that the line's
        // backgroundPage names.
        for (int row : {7, 8}) {
            QCOMPARE(int(editorOf(row)->editor), int(CellEditor::Adjustment));
            QCOMPARE(editorOf(row)->adjustMode, 1);
            QCOMPARE(int(editorOf(row)->background), int(AdjustBackground::NamedPage));
            QCOMPARE(QString(editorOf(row)->pageKey), QString("backgroundPage"));
        }
        // The input cells use mode 2 and keep the background that is already there, so no page is
        // looked up for them.
        for (int row : {9, 10}) {
            QCOMPARE(editorOf(row)->adjustMode, 2);
            QCOMPARE(int(editorOf(row)->background), int(AdjustBackground::Kept));
        }
        const QMap<int, OptionMenu> menus{{16, OptionMenu::TrueFalse},     {17, OptionMenu::LeftRight},
                                          {18, OptionMenu::BlackWhite},    {20, OptionMenu::DataType},
                                          {23, OptionMenu::EnableDisable}, {25, OptionMenu::EnableDisable}};
        for (auto it = menus.constBegin(); it != menus.constEnd(); ++it) {
            QCOMPARE(int(editorOf(it.key())->editor), int(CellEditor::Option));
            QCOMPARE(int(editorOf(it.key())->menu), int(it.value()));
        }
        QCOMPARE(int(editorOf(19)->editor), int(CellEditor::Font));
        QCOMPARE(int(editorOf(21)->editor), int(CellEditor::Page));
        QCOMPARE(int(editorOf(24)->editor), int(CellEditor::Page));
        QCOMPARE(int(editorOf(22)->editor), int(CellEditor::ColorHex));
        QCOMPARE(QString(editorOf(22)->title), QString("Select Clock Color"));
        // A row typed in place has no editor entry at all, so the result must be tested before it
        // is dereferenced. Together with the rows checked above, these cover all 27.
        for (int row : {0, 1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 26})
            QVERIFY2(!editorOf(row), qPrintable(QString::number(row)));
        QCOMPARE(keypadKind.adjustmentRowCount, 2);
    }

    // --- The flash record ---------------------------------------------------------

    void flashRecord_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("bytes");
        // Reporting sets bit 0x40 in byte 1, turning the 80 of the new keypad into C0.
        QTest::newRow("reports") << lineWith({{ReportToHost, "Enable"}}) << 0 << 1 << "C0";
        // Under host control the start corner gives way to FF FF and the trigger value, while the
        // end corner 109, 59 stays in its place.
        QTest::newRow("host control") << lineWith({{HostControl, "Enable"}, {TriggerValue, "0x0012"}}) << 0 << 3
                                      << "FF FF 12 00 6D 00 3B 00";
        QTest::newRow("write address") << lineWith({{WriteAddr, "0x1234"}}) << 0 << 11 << "34 12";
        // Red is 0xF800 in RGB565, stored low byte first, and a zero fills the third byte so that
        // the record keeps its length. At depth 1 the same colour takes all three bytes in the
        // order blue, green, red.
        QTest::newRow("red, RGB565") << lineWith({{FontColor, "0xFF0000"}}) << 0 << 39 << "00 F8 00";
        QTest::newRow("red, RGB888") << lineWith({{FontColor, "0xFF0000"}}) << 1 << 39 << "00 00 FF";
        QTest::newRow("Black") << lineWith({{CursorColor, "Black"}}) << 0 << 26 << "00";
        QTest::newRow("White") << lineWith({{CursorColor, "White"}}) << 0 << 26 << "01";
        // Only the exact word "Black" gives 00; any other spelling counts like White.
        QTest::newRow("black") << lineWith({{CursorColor, "black"}}) << 0 << 26 << "01";
        QTest::newRow("Middle") << lineWith({{Alignment, "Middle"}}) << 0 << 38 << "01";
        QTest::newRow("Right") << lineWith({{Alignment, "Right"}}) << 0 << 38 << "02";
        // An unknown alignment word falls back to 00, the value of Left.
        QTest::newRow("right") << lineWith({{Alignment, "right"}}) << 0 << 38 << "00";
        // The flag is followed by two signed 32-bit limits, low byte first: 1000 is 0x3E8, and
        // -100 is 0xFFFFFF9C in two's complement.
        QTest::newRow("limits") << lineWith({{InputLimit, "true"}, {InputMax, "1000"}, {InputMin, "-100"}}) << 0 << 29
                                << "01 E8 03 00 00 9C FF FF FF";
        // The flag too needs the exact word, here "true" in lower case.
        QTest::newRow("limit True") << lineWith({{InputLimit, "True"}}) << 0 << 29 << "00";
        // Font and page are stored as the numbers in their names, with the font width 16 (10 00)
        // between them.
        QTest::newRow("page 12, font 3") << lineWith({{PageID, "Page0012"}, {FontID, "03_Font.bin"}}) << 0 << 24
                                         << "03 10 00 0C 00";
        QTest::newRow("place") << lineWith({{KpadX, "30"}, {KpadY, "40"}}) << 0 << 16 << "1E 00 28 00";
        // clang-format on
    }
    void flashRecord()
    {
        QFETCH(QString, line);
        QFETCH(int, depth);
        QFETCH(int, offset);
        QFETCH(QString, bytes);
        colorDepth = depth;
        const QByteArray record = flashOf(line);
        QCOMPARE(record.size(), keypadFlashBytes);
        // Each byte takes two digits and a space, the last one no space, so 8 bytes are 23
        // characters and (23 + 1) / 3 gives 8 again.
        QCOMPARE(hexOf(record.mid(offset, (bytes.size() + 1) / 3)), bytes);
    }

    // The keyboard's place turns with the panel and the keyboard page's
    // size; the input point with that page's size, its sides swapped except
    // at a half turn.
    void turnedPlaces_data()
    {
        QTest::addColumn<int>("rotation");
        QTest::addColumn<QString>("bytes");
        QTest::newRow("none") << 0 << "0A 00 14 00 1E 00 28 00";
        QTest::newRow("half turn") << 2 << "4E 02 68 01 AA 00 3C 00"; // (800-10-200, 480-20-100); (200-30, 100-40)
        QTest::newRow("quarter") << 1 << "A8 02 0A 00 3C 00 1E 00";   // (800-20-100, 10); (100-40, 30)
    }
    void turnedPlaces()
    {
        QFETCH(int, rotation);
        QFETCH(QString, bytes);
        PageRecord keyboard;
        keyboard.pageImageName = "0001_kb.png";
        // The keyboard page sits at index 1 to match the "Page0001" in the line; the empty page
        // before it only holds index 0.
        pageList = QStringList{buildPageListEntry(0, PageRecord()), buildPageListEntry(1, keyboard)};
        // The turn needs the keyboard page's size, and this picture supplies it: the 200 and 100
        // in the expected sums are its width and height.
        fixture->project().writeFile("Picture/0001_kb.png", pngFileBytes(200, 100, Qt::gray));
        screenRotation = uint8_t(rotation);
        const QString line =
            lineWith({{PageID, "Page0001"}, {KpadX, "10"}, {KpadY, "20"}, {InputX, "30"}, {InputY, "40"}});
        // Bytes 16 to 23 are four 16-bit words: the keyboard's x and y, then the input point's x
        // and y.
        QCOMPARE(hexOf(flashOf(line).mid(16, 8)), bytes);
    }

    // --- Variable control, slots, exports -------------------------------------------

    void varControlLine_data()
    {
        // clang-format off
        QTest::addColumn<QString>("cursor");
        QTest::addColumn<QString>("field");
        // The cursor colour is read as a number for this line, so either colour word ends up as 0.
        QTest::newRow("Black") << "Black" << "0x000000";
        QTest::newRow("White") << "White" << "0x000000";
        QTest::newRow("decimal") << "255" << "0x0000FF";
        // clang-format on
    }
    void varControlLine()
    {
        QFETCH(QString, cursor);
        QFETCH(QString, field);
        const QString line = lineWith({{CursorColor, cursor}});
        // Builds the expected line from three pieces: all that precedes the cursor colour, the hex
        // colour with an added "Enable", and the rest. The 6 is the length of ",Black", so the
        // rest begins with its own comma.
        const QString expected = newKeypadLine.left(newKeypadLine.indexOf(",Black,")) + "," + field + ",Enable"
                                 + newKeypadLine.mid(newKeypadLine.indexOf(",Black,") + 6);
        QCOMPARE(keypad_VarControlLine(keypad_FromCfgLine(line)), expected);
        QCOMPARE(keypadKind.functions->varControlLine(line), expected);
    }

    void slotTable()
    {
        // The colon in the pattern limits the change to the object name and leaves the equal text
        // in the name field alone. Index 128 is the first one refused.
        QCOMPARE(keypad_Restore(lineWith({}).replace("keypad_0:", "keypad_128:"), fixture->canvas()),
                 QString("Error keypad index:128"));
        const QString named = lineWith({{Name, "Price"}}).replace("keypad_0:", "keypad_127:");
        QCOMPARE(keypad_Restore(named, fixture->canvas()), QString());
        QCOMPARE(keypadWidgets[127]->text(), QString("Price"));
        // Slot 127 is taken by the restore above, so one keypad less than the capacity still fits.
        // New has to fill the gaps below it, and after that reports 0.
        for (int slot = 0; slot < keypadCapacity - 1; ++slot) QCOMPARE(keypad_New(fixture->canvas()), 1);
        QCOMPARE(keypad_FreeSlot(), -1);
        QCOMPARE(keypad_New(fixture->canvas()), 0);
    }

    void addressesAndExports()
    {
        const QString line = lineWith({{WriteAddr, "0x0010"}, {ByteLength, "4"}});
        QStringList display, touch;
        keypad_VariableListRows(3, line, display, touch);
        QVERIFY(display.isEmpty());
        QCOMPARE(touch, QStringList{"3,keypad_0,keypad_0,0x0010,4, , \n"});
        const KindFunctions &f = *keypadKind.functions;
        const AddressSpans spans = f.addressSpans(line);
        QCOMPARE(spans.size(), 1);
        QCOMPARE(spans.at(0).address, uint16_t(0x0010));
        QCOMPARE(spans.at(0).words, 4u);
        // The paste functions take no line; they work on keypadEditRecord, so it has to be loaded
        // before they are called.
        keypadEditRecord = keypad_FromCfgLine(line);
        QCOMPARE(f.pasteAddressWords(), 4);
        f.assignPasteAddresses(0x0100);
        QCOMPARE(keypadEditRecord.writeAddr, uint16_t(0x0100));
        HeaderDefine define;
        QVERIFY(f.headerDefine(line, &define));
        QCOMPARE(define.address, uint16_t(0x0010));
        // The kind leaves this entry empty, so callers have to test the pointer before they use
        // it.
        QVERIFY(!f.serialCommandRows);
        QCOMPARE(f.fontUse(lineWith({{FontID, "03_Font.bin"}})).ids, QList<int>{3});
        // A keypad without a font still reports one id, -1, rather than an empty list.
        QCOMPARE(f.fontUse(newKeypadLine).ids, QList<int>{-1});
    }

    void compareBlack()
    {
        // The result follows strcmp: 0 means equal, so it must not be read as a truth value. The
        // same 0 and 1 stand in byte 26 of the flash record.
        QCOMPARE(int(keypad_CompareBlack("Black")), 0);
        QCOMPARE(int(keypad_CompareBlack("BLACK")), 1);
        QCOMPARE(int(keypad_CompareBlack("")), 1);
    }
};

QTEST_MAIN(TestKeypad)
#include "tst_keypad.moc"
