// The camera kind's own rules; what every kind shares is the conformance
// test's (tests/widgets/tst_kindconformance.cpp).
#include "flashbuild/buildstate.h"
#include "foundation/common/configcheck.h"
#include "foundation/edition.h"
#include "foundation/foundationstate.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "project/projectstate.h"
#include "support/filebytes.h"
#include "support/kindfixture.h"
#include "support/linefields.h"
#include "support/paracells.h"
#include "widgets/clocks/camera.h"
#include "widgets/slottables.h"

#include <QtTest>
#include <memory>

namespace {

// A new camera at (100, 50), 320 x 240, with nextWriteAddress 0x0010.
const QString newCameraLine = "camera_0:0xFFFF,0x0010,100,50,320,240,0,0,0,0,0,0,0,0,camera_0,ON;1;";

// Field numbers of the line.
enum Field {
    // Counting starts at the text before the colon, which is field 0, so 0xFFFF is field 1 and the
    // lock is field 17. Table rows 1 to 14 use the same numbers as these fields, but the name is
    // row 0 instead of 15, defaultState is row 15 instead of 16, and the lock has no row.
    ParameterAddr = 1,
    WriteAddr = 2,
    X = 3,
    W = 5,
    Direction = 7,
    System = 8,
    Contrast = 10,
    BlueMode = 14,
    Name = 15,
    DefaultState = 16,
    Lock = 17
};

// Starts from newCameraLine and replaces just the fields given, so a test names what it changes
// and the rest keeps known values.
QString lineWith(const QMap<int, QString> &fields)
{
    return lineWithFields(newCameraLine, fields);
}

} // namespace

// Qt Test runs init() and cleanup() around each test function, and around each row of a
// data-driven one, so no row sees the globals another has changed.
class TestCamera : public QObject {
    Q_OBJECT

    std::unique_ptr<KindFixture> fixture;

private slots:
    void init()
    {
        // The old fixture has to go before the new one is built. Assignment alone would construct
        // the new one first and run the old destructor after it.
        fixture.reset();
        fixture = std::make_unique<KindFixture>();
        cameraEditRecord = CameraRecord();
        // camera_New takes no geometry or address as arguments; it reads them from these globals.
        // The values match newCameraLine, so a new camera must write exactly that line.
        newWidgetRect = QRect(100, 50, 320, 240);
        nextWriteAddress = 0x0010;
        // With another chip each record build would add a problem line, and the tests that expect
        // an empty log would fail.
        chipPosition = cameraChipPosition;
    }
    // Runs after a failed test as well, so the chip, the edition and the image size that limits()
    // shrinks never reach the next case.
    void cleanup()
    {
        chipPosition = 0;
        fixture.reset();
        edition = Edition::Plantor;
        variableImageSize = variableImageBytes;
    }

    // --- New, Restore ----------------------------------------------------------

    void newCamera()
    {
        QCOMPARE(camera_New(fixture->canvas()), 1);
        QCOMPARE(camera_ToCfgLine(cameraEditRecord), newCameraLine);
        // The control word takes one word, so the next free address moves by one, from 0x0010 to
        // 0x0011.
        QCOMPARE(nextWriteAddress, 0x0011u);
        QCOMPARE(cameraWidgets[0]->text(), QString("camera_0"));
        QCOMPARE(cameraWidgets[0]->geometry(), QRect(100, 50, 320, 240));
    }

    void fourCameras()
    {
        for (int i = 0; i < 4; ++i) QCOMPARE(camera_New(fixture->canvas()), 1);
        QCOMPARE(cameraEditRecord.writeAddr, uint16_t(0x0013));
        QCOMPARE(camera_FreeSlot(), -1);
        // A refused fifth camera returns 0 and changes nothing: the edit record is still camera_3
        // at 0x0013, and the next address stays at 0x0014 (0x0010 plus four).
        QCOMPARE(camera_New(fixture->canvas()), 0);
        QCOMPARE(cameraEditRecord.objectName, QString("camera_3"));
        QCOMPARE(nextWriteAddress, 0x0014u);
    }

    // The label shows the name; a slot beyond the four makes nothing.
    void restore_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("error");
        QTest::newRow("camera_4") << "camera_4:0xFFFF,0x0010,1,2,3,4,0,0,0,0,0,0,0,0,Door,ON;1;"
                                  << "Error Camera index:4";
        // The slot is judged by the name alone, so a line without any fields gives the same error
        // as a full one.
        QTest::newRow("camera_7") << "camera_7:;"
                                  << "Error Camera index:7";
        // A name without digits is reported as 65535, which is -1 in 16 unsigned bits, and is
        // refused like a slot that is too high.
        QTest::newRow("no digits") << "camera_:;"
                                   << "Error Camera index:65535";
    }
    void restore()
    {
        QFETCH(QString, line);
        QFETCH(QString, error);
        QCOMPARE(camera_Restore(line, fixture->canvas()), error);
        for (int slot = 0; slot < 4; ++slot) QVERIFY(cameraWidgets[slot].isNull());
        // The good line follows on the same canvas, to show that a refusal leaves nothing behind
        // that blocks the last slot. An empty string means success.
        QCOMPARE(camera_Restore("camera_3:0xFFFF,0x0010,10,20,30,40,0,0,0,0,0,0,0,0,Door,ON;1;", fixture->canvas()),
                 QString());
        QCOMPARE(cameraWidgets[3]->text(), QString("Door"));
        QCOMPARE(cameraWidgets[3]->geometry(), QRect(10, 20, 30, 40));
    }

    // --- Reader ---------------------------------------------------------------

    void reader_data()
    {
        // clang-format off
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        // What the writer gives back once the reader has taken in "text". Only one field differs
        // per row, so comparing whole lines also proves that the neighbours did not move.
        QTest::addColumn<QString>("written");
        QTest::newRow("OFF") << int(DefaultState) << "OFF" << "OFF";
        // The state is compared exactly, capitals included: anything but "ON", even an empty
        // field, is stored as OFF.
        QTest::newRow("on") << int(DefaultState) << "on" << "OFF";
        QTest::newRow("On") << int(DefaultState) << "On" << "OFF";
        QTest::newRow("empty state") << int(DefaultState) << "" << "OFF";
        // Contrast is held in one byte, so 300 wraps to 300 - 256 = 44 and is not held at 255.
        QTest::newRow("byte 300") << int(Contrast) << "300" << "44";
        // Characters that are not digits are dropped before the number is read, so "a5" gives 5.
        // The minus sign in the next row goes the same way, and -20 becomes 20.
        QTest::newRow("byte a5") << int(BlueMode) << "a5" << "5";
        QTest::newRow("minus lost") << int(X) << "-20" << "20";
        // The direction is not cut to a byte in the line, unlike contrast; that happens only in
        // the flash record.
        QTest::newRow("direction 270") << int(Direction) << "270" << "270";
        // An address needs its "0x" form: plain "100" is read as 0 and not as decimal 100. An
        // empty parameterAddr is different and gives 0xFFFF.
        QTest::newRow("writeAddr without x") << int(WriteAddr) << "100" << "0x0000";
        QTest::newRow("empty parameterAddr") << int(ParameterAddr) << "" << "0xFFFF";
        QTest::newRow("parameterAddr") << int(ParameterAddr) << "0x0200" << "0x0200";
        QTest::newRow("empty name") << int(Name) << "" << "camera_0";
        // A lock of 0 is raised to 1, the value a new camera has, while 2 is kept.
        QTest::newRow("lock 0") << int(Lock) << "0" << "1";
        QTest::newRow("locked") << int(Lock) << "2" << "2";
        // clang-format on
    }
    void reader()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, written);
        QCOMPARE(camera_ToCfgLine(camera_FromCfgLine(lineWith({{field, text}}))), lineWith({{field, written}}));
    }

    // "," before the lock (the table's read-back writes it so) reads alike;
    // a line cut short takes the defaults; a ";" in the name ends it, and
    // what follows is the state.
    void otherForms()
    {
        const CameraRecord comma = camera_FromCfgLine("camera_1:0xFFFF,0x0020,1,2,3,4,0,0,0,0,0,0,0,0,Door,ON,2;");
        QCOMPARE(comma.defaultState, QString("ON"));
        QCOMPARE(comma.lock, uint16_t(2));
        // This line ends after Y, so the name falls back to the text before the colon, the state
        // to OFF and the lock to 1.
        const CameraRecord cut = camera_FromCfgLine("camera_2:0xFFFF,0x0020,1,2");
        QCOMPARE(cut.name, QString("camera_2"));
        QCOMPARE(cut.defaultState, QString("OFF"));
        QCOMPARE(cut.lock, uint16_t(1));
        const CameraRecord split = camera_FromCfgLine("camera_0:0xFFFF,0x0020,1,2,3,4,0,0,0,0,0,0,0,0,Do;ON,OFF;1;");
        QCOMPARE(split.name, QString("Do"));
        QCOMPARE(split.defaultState, QString("ON"));
    }

    // --- Parameter table ----------------------------------------------------------

    void tableRows()
    {
        // A contrast of 7 is unlike every other value in the line, so a row that slipped by one
        // would show.
        camera_FillParaTable(camera_FromCfgLine(lineWith({{Contrast, "7"}})));
        QCOMPARE(columnTexts(*paraModel, 0),
                 QStringList({"name", "parameterAddr", "writeAddr", "X", "Y", "W", "H", "direction", "system",
                              "channel", "contrast", "bright", "saturation", "hue", "blueMode", "defaultState"}));
        QCOMPARE(columnTexts(*paraModel, 1), QStringList({"camera_0", "0xFFFF", "0x0010", "100", "50", "320", "240",
                                                          "0", "0", "0", "7", "0", "0", "0", "0", "ON"}));
    }

    // The read-back commits the line and fills the table again with what was
    // stored; the label keeps its text until the page is loaded again.
    void readBack()
    {
        // The camera is really made here, not just read from a line, because the end of the test
        // looks at the label in slot 0.
        QCOMPARE(camera_New(fixture->canvas()), 1);
        // The page line in front must survive, and the camera's line must be replaced in its
        // place, not added a second time.
        QStringList lines{"Page:x;", camera_ToCfgLine(cameraEditRecord)};
        camera_FillParaTable(cameraEditRecord);
        // Each edit is changed on its way into the line: 300 wraps to 44, "on" becomes OFF and -7
        // loses its sign. The new name goes into field 15, while camera_0 before the colon stays,
        // since it names the slot.
        setParaCell(10, "300");
        setParaCell(0, "Door");
        setParaCell(15, "on");
        setParaCell(3, "-7");
        camera_FromParaTable(*paraModel, lines);
        const QString stored = "camera_0:0xFFFF,0x0010,7,50,320,240,0,0,0,44,0,0,0,0,Door,OFF;1;";
        QCOMPARE(lines, QStringList({"Page:x;", stored}));
        QCOMPARE(paraCell(10), QString("44"));
        QCOMPARE(paraCell(15), QString("OFF"));
        QCOMPARE(cameraWidgets[0]->text(), QString("camera_0"));
        // Unlike the text, the label's position follows at once: X is 7, as stored.
        QCOMPARE(cameraWidgets[0]->geometry(), QRect(7, 50, 320, 240));
    }

    void lockedKeepsItsGeometry()
    {
        cameraEditRecord = camera_FromCfgLine(lineWith({{Lock, "2"}}));
        // The list starts empty, so this also shows that the read-back adds the line when the list
        // has none for the camera.
        QStringList lines;
        camera_FillParaTable(cameraEditRecord);
        setParaCell(3, "300");
        setParaCell(5, "10");
        // Lock 2 holds back only the geometry: the edits to X and W are dropped, but contrast 9 is
        // stored.
        setParaCell(10, "9");
        camera_FromParaTable(*paraModel, lines);
        QCOMPARE(lines, QStringList{"camera_0:0xFFFF,0x0010,100,50,320,240,0,0,0,9,0,0,0,0,camera_0,ON;2;"});
    }

    // Wider than the 800-pixel page: cut to it, at X 0.
    void keptOnThePage()
    {
        cameraEditRecord = camera_FromCfgLine(newCameraLine);
        QStringList lines;
        camera_FillParaTable(cameraEditRecord);
        setParaCell(5, "900");
        camera_FromParaTable(*paraModel, lines);
        QCOMPARE(cameraEditRecord.W, int16_t(800));
        // X was 100, and 100 + 800 would pass the right edge, so X has to move as well once the
        // width is cut.
        QCOMPARE(cameraEditRecord.X, int16_t(0));
    }

    // Only defaultState opens something: the ON/OFF menu.
    void cellEditors()
    {
        cameraEditRecord = camera_FromCfgLine(newCameraLine);
        const auto editorOf = cameraKind.functions->cellEditor;
        QVERIFY(editorOf(15));
        QCOMPARE(int(editorOf(15)->editor), int(CellEditor::Option));
        QCOMPARE(int(editorOf(15)->menu), int(OptionMenu::OnOff));
        // The row number is passed as the message, because a bare failure inside the loop would
        // not tell which row opened an editor.
        for (int row = 0; row < 15; ++row) QVERIFY2(!editorOf(row), qPrintable(QString::number(row)));
    }

    // --- Record ---------------------------------------------------------------------

    void flashRecord_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        // Words are stored low byte first. The corners are inclusive: X 100 and W 320 give 100 +
        // 320 - 1 = 419, or 0x01A3, written A3 01; Y 50 and H 240 give 289, or 0x0121, written 21
        // 01.
        QTest::addColumn<QString>("bytes");
        // The start value expected in the variable image at the control word's address: 1 for ON,
        // 0 for OFF.
        QTest::addColumn<uint16_t>("word");
        const QString settings = "00 00 00 00 00 00 00";
        QTest::newRow("new camera") << newCameraLine
                                    << "20 00 FF FF 12 10 00 64 00 32 00 A3 01 21 01 00 " + settings << uint16_t(1);
        QTest::newRow("OFF") << lineWith({{DefaultState, "OFF"}})
                             << "20 00 FF FF 12 10 00 64 00 32 00 A3 01 21 01 00 " + settings << uint16_t(0);
        // 270 is a case of its own: it is written as FA, which is 250, and not as its low byte 0E.
        // Other values keep their low byte, so 300 gives 2C, which is 300 - 256 = 44.
        QTest::newRow("direction 270") << lineWith({{Direction, "270"}})
                                       << "20 00 FF FF 12 10 00 64 00 32 00 A3 01 21 01 FA " + settings << uint16_t(1);
        QTest::newRow("direction 300") << lineWith({{Direction, "300"}})
                                       << "20 00 FF FF 12 10 00 64 00 32 00 A3 01 21 01 2C " + settings << uint16_t(1);
        QTest::newRow("direction 4") << lineWith({{Direction, "4"}})
                                     << "20 00 FF FF 12 10 00 64 00 32 00 A3 01 21 01 04 " + settings << uint16_t(1);
        // Three different values in seven bytes fix the order, which is that of the line: system,
        // channel, contrast, bright, saturation, hue, blueMode.
        QTest::newRow("settings") << lineWith({{System, "1"}, {Contrast, "3"}, {BlueMode, "7"}})
                                  << "20 00 FF FF 12 10 00 64 00 32 00 A3 01 21 01 00 01 00 03 00 00 00 07"
                                  << uint16_t(1);
        // clang-format on
    }
    void flashRecord()
    {
        QFETCH(QString, line);
        QFETCH(QString, bytes);
        QFETCH(uint16_t, word);
        // Without this fill the OFF row could pass on a zero that was there before; now the 0 must
        // have been written.
        variableImage.fill(char(0xEE));
        int count = 0;
        QCOMPARE(hexOf(writtenRecord(camera_FlashRecord, line, &count)), bytes);
        // Four bytes come before the length byte, then the length byte itself and the 18 bytes it
        // counts: 4 + 1 + 18 = 23.
        QCOMPARE(count, 23);
        QCOMPARE(variableImageWord(0x0010), word);
        QCOMPARE(compileErrorLog, QString());
    }

    // A camera on a chip that shows none builds with a problem line.
    void chipWithoutCamera_data()
    {
        QTest::addColumn<int>("chip");
        QTest::addColumn<QString>("problem");
        QTest::newRow("VX-950") << int(cameraChipPosition) << "";
        QTest::newRow("VX-530") << 10 << "camera_0: the chip VX-530 shows no camera; only VX-950 does\n";
        QTest::newRow("VX-970") << int(mediaFileChipPosition)
                                << "camera_0: the chip VX-970 shows no camera; only VX-950 does\n";
    }
    void chipWithoutCamera()
    {
        QFETCH(int, chip);
        QFETCH(QString, problem);
        chipPosition = uint8_t(chip);
        startCompileErrorLog();
        // The returned bytes are ignored here; only the log and the problem count matter.
        writtenRecord(camera_FlashRecord, newCameraLine);
        QCOMPARE(compileErrorLog, problem);
        QCOMPARE(compileProblemCount, problem.isEmpty() ? 0 : 1);
    }

    // The block is the record from its length byte on.
    void parameterBlock()
    {
        const QByteArray record = writtenRecord(camera_FlashRecord, lineWith({{ParameterAddr, "0x0200"}}));
        // Addresses count 16-bit words and the image counts bytes, so 0x0200 lands at byte 0x400.
        // The first 4 of the 23 record bytes are left out, which leaves 19.
        QCOMPARE(variableImage.mid(0x400, 19), record.mid(4, 19));
        QCOMPARE(uint8_t(variableImage.at(0x400)), uint8_t(18));
        QCOMPARE(compileErrorLog, QString());
    }

    // The last control word and block that fit, and the first that do not,
    // with and without the Modbus master's smaller image.
    void limits_data()
    {
        // clang-format off
        QTest::addColumn<int>("imageSize");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("log");
        const QString noWord = "camera_0: write address is more than Max value\n";
        const QString noBlock = "camera_0: camera parameterAddr + datas are more than Max value\n";
        // 65536 bytes hold 0x8000 words, so 0x7FFF is the last address for a single word.
        QTest::newRow("word 0x7FFF") << 65536 << int(WriteAddr) << "0x7FFF" << "";
        QTest::newRow("word 0x8000") << 65536 << int(WriteAddr) << "0x8000" << noWord;
        // The 19 bytes need 10 words. From 0x7FF6 they end exactly at 0x8000; from 0x7FF7 the last
        // byte would fall outside the image.
        QTest::newRow("block 0x7FF6") << 65536 << int(ParameterAddr) << "0x7FF6" << "";
        QTest::newRow("block 0x7FF7") << 65536 << int(ParameterAddr) << "0x7FF7" << noBlock;
        // 49152 bytes hold 0x6000 words, so both limits move down by 0x2000 and the same sums
        // apply.
        QTest::newRow("Modbus word 0x5FFF") << 49152 << int(WriteAddr) << "0x5FFF" << "";
        QTest::newRow("Modbus word 0x6000") << 49152 << int(WriteAddr) << "0x6000" << noWord;
        QTest::newRow("Modbus block 0x5FF6") << 49152 << int(ParameterAddr) << "0x5FF6" << "";
        QTest::newRow("Modbus block 0x5FF7") << 49152 << int(ParameterAddr) << "0x5FF7" << noBlock;
        // clang-format on
    }
    void limits()
    {
        QFETCH(int, imageSize);
        QFETCH(int, field);
        QFETCH(QString, address);
        QFETCH(QString, log);
        variableImageSize = imageSize;
        int count = 0;
        const QByteArray record = writtenRecord(camera_FlashRecord, lineWith({{field, address}}), &count);
        // A refused address only adds a line to the log; the record still comes out whole, at 23
        // bytes.
        QCOMPARE(count, 23);
        QCOMPARE(record.size(), 23);
        QCOMPARE(compileErrorLog, log);
        // Takes the digits after "0x" as hex and doubles them, turning the word address into a
        // byte offset.
        const int at = 2 * int(address.mid(2).toUInt(nullptr, 16));
        if (log.isEmpty() && field == ParameterAddr) QCOMPARE(variableImage.mid(at, 19), record.mid(4, 19));
        if (log.isEmpty() && field == WriteAddr) QCOMPARE(variableImageWord(at / 2), uint16_t(1));
    }

    // --- Exports ---------------------------------------------------------------------

    void exports()
    {
        const QString line = lineWith({{Name, "Door"}, {ParameterAddr, "0x0120"}, {WriteAddr, "0x0042"}});
        QStringList display, touch;
        camera_VariableListRows(2, line, display, touch);
        QCOMPARE(display, QStringList{"2,camera_0,Door,0x0042,2,0x0120,18\n"});
        QVERIFY(touch.isEmpty());
        const KindFunctions &f = *cameraKind.functions;
        // A camera has neither of these two functions, and missingRoles must not count them as
        // missing. Code that goes through the function table has to test them before calling.
        QVERIFY(!f.headerDefine);
        QVERIFY(!f.varControlLine);
        QVERIFY(missingRoles(cameraKind).isEmpty());
        const AddressSpans spans = f.addressSpans(line);
        QCOMPARE(spans.size(), 2);
        QCOMPARE(spans[0].address, uint16_t(0x0042));
        QCOMPARE(spans[0].words, 1u);
        QCOMPARE(spans[1].address, uint16_t(0x0120));
        // The block's 19 bytes are rounded up to 10 whole words; the control word's span comes
        // first and is one word long.
        QCOMPARE(spans[1].words, 10u);
    }

    // The one serial frame: the control word's start value, "1" for exactly
    // "ON", as a short.
    void serialCommandRow_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("value");
        QTest::newRow("ON") << "ON"
                            << "1";
        QTest::newRow("OFF") << "OFF"
                             << "0";
        QTest::newRow("on") << "on"
                            << "0";
    }
    void serialCommandRow()
    {
        QFETCH(QString, state);
        QFETCH(QString, value);
        // The page number 3 becomes "Page3", the address loses its "0x", and the name and
        // widgetName come from different places: field 15 and the text before the colon.
        const SerialCommandCalls calls = cameraKind.functions->serialCommandRows(
            3, lineWith({{Name, "Door"}, {WriteAddr, "0x0042"}, {DefaultState, state}}));
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].page, QString("Page3"));
        QCOMPARE(calls[0].name, QString("Door"));
        QCOMPARE(calls[0].widgetName, QString("camera_0"));
        QCOMPARE(calls[0].addr, QString("0042"));
        QCOMPARE(calls[0].value, value);
        QCOMPARE(calls[0].valueKind, 1);
        QCOMPARE(calls[0].typeIndex, 1);
    }
};

// The class with Q_OBJECT is declared in this .cpp file, so its meta-object code has to be
// included below, or the program would not link.
QTEST_MAIN(TestCamera)
#include "tst_camera.moc"
