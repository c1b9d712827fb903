// The variable adjuster's own rules; what every kind shares is the
// conformance test's (tests/widgets/tst_kindconformance.cpp).
#include "exports/variablelists.h"
#include "flashbuild/buildstate.h"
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
#include "widgets/touch-sliders/slider.h"
#include "widgets/touch-sliders/varAdj.h"

#include <QtTest>
#include <memory>

namespace {

// The base line for nearly all cases, and also exactly what a newly created adjuster must write.
// Changing it shifts the expected record bytes, table cells and exported rows below.
const QString newAdjusterLine =
    "varAdj_0:100,50,80,40,0x0012,1,0,100,uchar,+,Loop,Once,,,varAdj_0,Disable,Disable,0x0000,1;";

// Fields in line order (1-based), as lineWithFields takes them.
enum Field {
    // The part before the colon is not counted, so X is field 1. Up to Pressed (14) a field's
    // number equals its row in the parameter table; the table shows the name in row 0, so
    // ReportToHost is field 16 but row 15. Never pass these values where a row is wanted.
    X = 1,
    W = 3,
    WriteAddr = 5,
    // From here the numbers run on by themselves, from AdjStep at 6 to Lock at 19, so the order
    // must stay that of the line.
    AdjStep,
    MinValue,
    MaxValue,
    DataType,
    Gradation,
    Cyclical,
    LongPress,
    Unpressed,
    Pressed,
    Name,
    ReportToHost,
    HostControl,
    TriggerValue,
    Lock,
};

// The base line with the given fields replaced, keyed by Field; the head varAdj_0 stays as it is.
QString lineWith(const QMap<int, QString> &fields)
{
    return lineWithFields(newAdjusterLine, fields);
}

// Builds the record and checks the reported length against the bytes written. On a mismatch it
// returns a text in place of the record, so that a comparison with expected bytes fails.
QByteArray flashOf(const QString &line)
{
    int count = 0;
    const QByteArray record = writtenRecord(varAdj_FlashRecord, line, &count, 64);
    return count == record.size() ? record : QByteArray("count differs");
}

// The bytes of the record from offset on, as hex.
QString flashBytes(const QString &line, int offset, int count)
{
    // mid() stops at the end of the record, so a record that is too short gives fewer bytes and a
    // failed comparison, not a read past the end.
    return hexOf(flashOf(line).mid(offset, count));
}

// The line's record after the table was filled, the cells typed and read back.
VarAdjRecord readBack(const QString &line, const QMap<int, QString> &cells = {})
{
    // The order matters: the line sets the edit record, the record fills the table, the typed
    // cells overwrite it, and the read-back puts the result into the same global record, which is
    // returned as a copy.
    varAdjEditRecord = varAdj_FromCfgLine(line);
    varAdj_FillParaTable(varAdjEditRecord);
    // These keys are table rows, not Field values: row 9 is the data type, row 15 reportToHost.
    for (auto it = cells.constBegin(); it != cells.constEnd(); ++it) setParaCell(it.key(), it.value());
    varAdj_FromParaTable(*paraModel);
    return varAdjEditRecord;
}

} // namespace

// Most cases need no window: they pass a line through the adjuster's functions and compare text or
// bytes. The functions share varAdjEditRecord, paraModel and varAdjWidgets, so the fixture is
// rebuilt and the edit record reset around each case.
class TestVarAdj : public QObject {
    Q_OBJECT

    std::unique_ptr<KindFixture> fixture;

private slots:
    // varAdj_New() and readBack() leave their result in the global edit record; starting from a
    // default one keeps a case from passing on its predecessor's values.
    void init()
    {
        fixture = std::make_unique<KindFixture>();
        varAdjEditRecord = VarAdjRecord();
    }
    void cleanup() { fixture.reset(); }

    // --- Creation and lines ---------------------------------------------------

    // One word of the next free address, whatever the type.
    void newAdjuster()
    {
        newWidgetRect = QRect(100, 50, 80, 40);
        nextWriteAddress = 0x0012;
        QCOMPARE(varAdj_New(fixture->canvas()), 1);
        // The first free slot is 0, and it supplies both the head of the line and the default
        // name, which the label then shows as its text.
        QCOMPARE(varAdj_ToCfgLine(varAdjEditRecord), newAdjusterLine);
        QCOMPARE(nextWriteAddress, 0x0013u);
        QCOMPARE(varAdjWidgets[0]->text(), QString("varAdj_0"));
        QCOMPARE(varAdjWidgets[0]->geometry(), QRect(100, 50, 80, 40));
    }

    // A slot beyond the table, or a name without digits, creates nothing.
    void restoreBeyondTheTable_data()
    {
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("error");
        // 300 is read correctly but lies past the last slot. A head without digits gives 65535,
        // the largest 16-bit value, so it is refused by the same error as a number that is too
        // high.
        QTest::newRow("300") << "varAdj_300"
                             << "Error varAdj index:300";
        QTest::newRow("no digits") << "varAdj_x"
                                   << "Error varAdj index:65535";
    }
    void restoreBeyondTheTable()
    {
        QFETCH(QString, head);
        QFETCH(QString, error);
        // mid() starts at the colon, so only the head is exchanged and the fields stay valid; the
        // slot number is then the one reason to refuse the line.
        const QString line = head + newAdjusterLine.mid(newAdjusterLine.indexOf(':'));
        QCOMPARE(varAdj_Restore(line, fixture->canvas()), error);
        // All slots are looked at, since a wrong index could also have created the label somewhere
        // else.
        for (const auto &label : varAdjWidgets) QVERIFY(label.isNull());
    }

    // Restore shows the name, and the unpressed picture at the zoom while
    // one is named; the line keeps its own size.
    void restoreShowsNameOrPicture()
    {
        // At zoom 2 the named adjuster shows its line's 100,50,80,40 as 200,100,160,80. The
        // pictured one takes the 30 x 20 picture doubled, 60 x 40, and not its line's size.
        fixture->writePicture("0012_up.png", 30, 20);
        zoomFactor = 2.0f;
        QCOMPARE(varAdj_Restore(lineWith({{Name, "Up"}}), fixture->canvas()), QString());
        QCOMPARE(varAdjWidgets[0]->text(), QString("Up"));
        QCOMPARE(varAdjWidgets[0]->geometry(), QRect(200, 100, 160, 80));
        // The head varAdj_0 is 8 characters long, so mid(8) keeps everything from the colon on,
        // and the copy goes into slot 1 beside the first label.
        const QString pictured = "varAdj_1" + lineWith({{Unpressed, "0012_up.png"}}).mid(8);
        QCOMPARE(varAdj_Restore(pictured, fixture->canvas()), QString());
        QCOMPARE(varAdjWidgets[1]->size(), QSize(60, 40));
        QCOMPARE(varAdj_ToCfgLine(varAdj_FromCfgLine(pictured)), pictured);
    }

    void reader_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("value");
        // Only the limits may be negative: X and the step lose their minus sign, while minValue
        // keeps it.
        QTest::newRow("X -10") << lineWith({{X, "-10"}}) << "X" << "10";
        QTest::newRow("step -3") << lineWith({{AdjStep, "-3"}}) << "adjStep" << "3";
        QTest::newRow("min -5") << lineWith({{MinValue, "-5"}}) << "minValue" << "-5";
        // A stray letter does not void the number: x7 is read as 7.
        QTest::newRow("max x7") << lineWith({{MaxValue, "x7"}}) << "maxValue" << "7";
        // The option words are matched by exact case, and anything but Enable is read as Disable.
        QTest::newRow("enable") << lineWith({{ReportToHost, "enable"}}) << "reportToHost" << "Disable";
        QTest::newRow("host Enable") << lineWith({{HostControl, "Enable"}}) << "hostControl" << "Enable";
        // An empty name falls back to the head of the line, so an adjuster is never without one.
        QTest::newRow("empty name") << lineWith({{Name, ""}}) << "name" << "varAdj_0";
        QTest::newRow("trigger empty") << lineWith({{TriggerValue, ""}}) << "trigger" << "0";
        // The trigger value is read as hex: 0x21 is 2 * 16 + 1 = 33.
        QTest::newRow("trigger 0x21") << lineWith({{TriggerValue, "0x21"}}) << "trigger" << "33";
        // Lock 0 is raised to 1, the unlocked state, and 2 (locked) is kept.
        QTest::newRow("lock 0") << lineWith({{Lock, "0"}}) << "lock" << "1";
        QTest::newRow("lock 2") << lineWith({{Lock, "2"}}) << "lock" << "2";
        // The older edition's line ends after the trigger value.
        QTest::newRow("older line") << newAdjusterLine.left(newAdjusterLine.lastIndexOf(',')) + ";" << "lock" << "1";
        // Another 6 characters, the length of 0x0000, are cut to put 0x21 in as the last field. It
        // must still read as 33 with the closing semicolon directly behind it.
        QTest::newRow("older trigger") << newAdjusterLine.left(newAdjusterLine.lastIndexOf(',') - 6) + "0x21;"
                                       << "trigger" << "33";
        // clang-format on
    }
    // Every member is compared as text, so one table serves numbers and words. A member name that
    // is not in the map gives an empty string, which no row expects, so a mistyped row fails.
    void reader()
    {
        QFETCH(QString, line);
        QFETCH(QString, member);
        QFETCH(QString, value);
        const VarAdjRecord r = varAdj_FromCfgLine(line);
        const QMap<QString, QString> values{{"X", QString::number(r.X)},
                                            {"adjStep", QString::number(r.adjStep)},
                                            {"minValue", QString::number(r.minValue)},
                                            {"maxValue", QString::number(r.maxValue)},
                                            {"reportToHost", r.reportToHost},
                                            {"hostControl", r.hostControl},
                                            {"name", r.name},
                                            {"trigger", QString::number(r.hostControl_triggerValue)},
                                            {"lock", QString::number(r.lock)}};
        QCOMPARE(values.value(member), value);
    }

    // Nearly every field differs from its default, so a field dropped or swapped by the reader or
    // writer shows up. The limits of +-32767 survive beside bit3: reading a line does not fit them
    // to the type, only the table's read-back does.
    void lineRoundTrip()
    {
        const QString line = "varAdj_7:1,2,3,4,0x7001,5,-32767,32767,bit3,-,Stop,Repeat,0001_a.png,0002_b.png,Fan,"
                             "Enable,Enable,0x00AB,2;";
        QCOMPARE(varAdj_ToCfgLine(varAdj_FromCfgLine(line)), line);
    }

    // --- The flash record -----------------------------------------------------

    void flashRecord()
    {
        // Words are stored low byte first. The area is held as its two corners, both inside it:
        // from 100,50 (64 00 32 00) to 179,89 (B3 00 59 00), that is 100 + 80 - 1 and 50 + 40 - 1.
        // The two pictures that are not named are stored as FF FF.
        QCOMPARE(hexOf(flashOf(newAdjusterLine)),
                 QString("03 80 18 64 00 32 00 B3 00 59 00 12 00 00 01 01 01 00 64 00 00 00 FF FF FF FF 00"));
    }

    // Each row changes one or two fields and looks only at the bytes they should reach. The offset
    // counts from the start of the record, from 0.
    void flashFields_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("bytes");
        // A negative limit is stored in 16-bit two's complement: -5 is 0xFFFB, written FB FF.
        QTest::newRow("min -5") << lineWith({{MinValue, "-5"}}) << 20 << "FB FF";
        // The record holds the maximum at 18 and the minimum at 20, the reverse of the line's
        // order.
        QTest::newRow("max before min") << lineWith({{MinValue, "7"}, {MaxValue, "9"}}) << 18 << "09 00 07 00";
        // With host control on, the first corner gives way to FF FF and the trigger value; the
        // second corner is still written as usual.
        QTest::newRow("host trigger") << lineWith({{HostControl, "Enable"}, {TriggerValue, "0x0021"}}) << 3
                                      << "FF FF 21 00 B3 00 59 00";
        // Reporting to the host adds 0x40 to the 0x80 that is there in any case, giving C0.
        QTest::newRow("Enable reports") << lineWith({{ReportToHost, "Enable"}}) << 1 << "C0";
        QTest::newRow("enable does not") << lineWith({{ReportToHost, "enable"}}) << 1 << "80";
        // The picture is stored by the number that starts its file name, 0012 being 0x0C.
        QTest::newRow("0012_up.png") << lineWith({{Unpressed, "0012_up.png"}}) << 22 << "0C 00";
        // The number needs its four digits: 12_up.png counts as no picture and gives FF FF.
        QTest::newRow("12_up.png") << lineWith({{Unpressed, "12_up.png"}}) << 22 << "FF FF";
        QTest::newRow("pressed 0003") << lineWith({{Pressed, "0003_down.png"}}) << 24 << "03 00";
        QTest::newRow("bit3") << lineWith({{DataType, "bit3"}}) << 13 << "43";
        QTest::newRow("longlong") << lineWith({{DataType, "longlong"}}) << 13 << "83";
        // Type names are matched by exact case too, so Short is unknown and falls back to code 01.
        QTest::newRow("unknown type") << lineWith({{DataType, "Short"}}) << 13 << "01";
        // Only a minus sign gives 00; any other word, even "down", counts as plus.
        QTest::newRow("minus subtracts") << lineWith({{Gradation, "-"}}) << 14 << "00";
        QTest::newRow("other word adds") << lineWith({{Gradation, "down"}}) << 14 << "01";
        QTest::newRow("Stop") << lineWith({{Cyclical, "Stop"}}) << 15 << "00";
        QTest::newRow("Repeat") << lineWith({{LongPress, "Repeat"}}) << 26 << "01";
        // Only the exact word Once gives 00, so a lower-case "once" is written as repeating.
        QTest::newRow("other press word") << lineWith({{LongPress, "once"}}) << 26 << "01";
        // The step takes two bytes: 300 is 0x012C, written 2C 01.
        QTest::newRow("step 300") << lineWith({{AdjStep, "300"}}) << 16 << "2C 01";
        // clang-format on
    }
    void flashFields()
    {
        QFETCH(QString, line);
        QFETCH(int, offset);
        QFETCH(QString, bytes);
        // n bytes print as 3n - 1 characters with their spaces, so (size + 1) / 3 gives the count
        // back: "FB FF" has 5 characters, and 6 / 3 = 2.
        QCOMPARE(flashBytes(line, offset, (bytes.size() + 1) / 3), bytes);
    }

    // The area turned for the screen: half a turn on 800 x 480.
    void flashTurned()
    {
        // The first corner becomes 800 - 100 - 80 = 620 and 480 - 50 - 40 = 390 (6C 02 86 01), the
        // second 620 + 79 = 699 and 390 + 39 = 429 (BB 02 AD 01). Host control replaces the first
        // corner after the turn as well, leaving the turned second one.
        screenRotation = 2;
        QCOMPARE(flashBytes(newAdjusterLine, 3, 8), QString("6C 02 86 01 BB 02 AD 01"));
        QCOMPARE(flashBytes(lineWith({{HostControl, "Enable"}, {TriggerValue, "0x0021"}}), 3, 8),
                 QString("FF FF 21 00 BB 02 AD 01"));
    }

    // The compile writes no initial value for the adjuster's variable.
    void noVariableValue()
    {
        // The record is built only for its side effects. The minimum of 5 makes sure that a value
        // written for the variable would show as something other than 0.
        flashOf(lineWith({{WriteAddr, "0x0010"}, {MinValue, "5"}}));
        QCOMPARE(variableImageWord(0x0010), uint16_t(0));
        QVERIFY(compileErrorLog.isEmpty());
    }

    // --- The parameter table --------------------------------------------------

    void table()
    {
        // The lock is part of the line but has no row, so 19 fields make 18 rows. The address and
        // the trigger value are shown as four-digit hex, the limits as signed decimals.
        varAdj_FillParaTable(varAdj_FromCfgLine(lineWith({{MinValue, "-7"}, {Name, "Fan"}})));
        QCOMPARE(paraModel->rowCount(), 18);
        QCOMPARE(columnTexts(*paraModel, 0),
                 QStringList({"name", "X", "Y", "W", "H", "writeAddr", "adjStep", "minValue", "maxValue", "dataType",
                              "gradation", "cyclicalCounting", "longPress", "unpressedIcon", "pressedIcon",
                              "reportToHost", "hostControl", "    _triggerValue"}));
        QCOMPARE(paraCell(0), QString("Fan"));
        QCOMPARE(paraCell(5), QString("0x0012"));
        QCOMPARE(paraCell(7), QString("-7"));
        QCOMPARE(paraCell(17), QString("0x0000"));
    }

    // The limits of the type after a read-back; only a limit beyond its end moves.
    void typeLimits_data()
    {
        // clang-format off
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("minValue");
        QTest::addColumn<int>("maxValue");
        QTest::addColumn<int>("adjStep");
        // The signed types stop at -127 and -32767, one short of what their storage could hold, so
        // both ends are equally far from 0.
        QTest::newRow("char") << "char" << "-200" << "300" << "2" << -127 << 127 << 2;
        QTest::newRow("uchar") << "uchar" << "-200" << "300" << "2" << 0 << 255 << 2;
        QTest::newRow("short") << "short" << "-40000" << "40000" << "2" << -32767 << 32767 << 2;
        QTest::newRow("ushort") << "ushort" << "-1" << "70000" << "2" << 0 << 65535 << 2;
        // The type int gets no wider range than ushort: the record has only two bytes for each
        // limit.
        QTest::newRow("int as ushort") << "int" << "-1" << "70000" << "2" << 0 << 65535 << 2;
        // A bit can only be 0 or 1, so the step is forced to 1 as well, whatever was typed.
        QTest::newRow("bit3") << "bit3" << "-5" << "9" << "4" << 0 << 1 << 1;
        QTest::newRow("inside stays") << "char" << "-5" << "5" << "2" << -5 << 5 << 2;
        // Each limit is checked against the type alone: a minimum of 50 above a maximum of 20 is
        // neither swapped nor corrected.
        QTest::newRow("min above max") << "uchar" << "50" << "20" << "2" << 50 << 20 << 2;
        QTest::newRow("step -3") << "uchar" << "0" << "100" << "-3" << 0 << 100 << 3;
        // clang-format on
    }
    void typeLimits()
    {
        QFETCH(QString, type);
        QFETCH(QString, min);
        QFETCH(QString, max);
        QFETCH(QString, step);
        QFETCH(int, minValue);
        QFETCH(int, maxValue);
        QFETCH(int, adjStep);
        // The cells are given by table row: 9 the type, 7 and 8 the limits, 6 the step. They are
        // all typed before the one read-back, so the limits are judged by the new type, not by
        // uchar.
        const VarAdjRecord r = readBack(newAdjusterLine, {{9, type}, {7, min}, {8, max}, {6, step}});
        QCOMPARE(r.minValue, minValue);
        QCOMPARE(r.maxValue, maxValue);
        QCOMPARE(int(r.adjStep), adjStep);
        // Split at commas, the head and X form section 0, so step, minimum and maximum are
        // sections 5 to 7. This checks that the fitted values reach the line and not just the
        // record.
        QCOMPARE(varAdj_ToCfgLine(r).section(',', 5, 7), QString("%1,%2,%3").arg(adjStep).arg(minValue).arg(maxValue));
    }

    // The bit types' limits are those of the record too.
    void bitTypeRecord()
    {
        // Only the type is typed, and the base line's maximum of 100 comes down to 1. From offset
        // 13 the bytes are type 43, plus, loop, then step 1, maximum 1 and minimum 0 as words.
        const VarAdjRecord r = readBack(newAdjusterLine, {{9, "bit3"}});
        QCOMPARE(flashBytes(varAdj_ToCfgLine(r), 13, 9), QString("43 01 01 01 00 01 00 00 00"));
    }

    void typedCells_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // An address or trigger typed without 0x is not taken as decimal: it becomes 0x0000, so 18
        // is neither 18 nor 0x18.
        QTest::newRow("address without x") << 5 << "18"
                                           << "0x0000";
        QTest::newRow("address 0x18") << 5 << "0x18"
                                      << "0x0018";
        QTest::newRow("name emptied") << 0 << ""
                                      << "varAdj_0";
        QTest::newRow("lower-case enable") << 15 << "enable"
                                           << "Disable";
        QTest::newRow("trigger 16") << 17 << "16"
                                    << "0x0000";
    }
    void typedCells()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        readBack(newAdjusterLine, {{row, typed}});
        // The table still shows the typed text after the read-back; filling it again from the
        // record shows what was really stored.
        varAdj_FillParaTable(varAdjEditRecord);
        QCOMPARE(paraCell(row), stored);
    }

    // A locked adjuster keeps its place and size whatever is typed.
    void lockedKeepsGeometry()
    {
        // Lock 2 holds back X and W (rows 1 and 3), but the step typed in row 6 is still taken:
        // the lock covers the geometry, not the other settings.
        const VarAdjRecord r = readBack(lineWith({{Lock, "2"}}), {{1, "300"}, {3, "7"}, {6, "5"}});
        QCOMPARE(QRect(r.X, r.Y, r.W, r.H), QRect(100, 50, 80, 40));
        QCOMPARE(int(r.adjStep), 5);
    }

    // Wider than the page: the page's width at X 0; sticking out: moved in.
    void keptOnThePage_data()
    {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("w");
        QTest::addColumn<QRect>("rect");
        // 900 is more than the page's 800, so the width is cut to 800 and X goes to 0. In the
        // second row 780 + 80 = 860 sticks out by 60, so only X moves, to 800 - 80 = 720.
        QTest::newRow("wider") << "100"
                               << "900" << QRect(0, 50, 800, 40);
        QTest::newRow("sticking out") << "780"
                                      << "80" << QRect(720, 50, 80, 40);
    }
    void keptOnThePage()
    {
        QFETCH(QString, x);
        QFETCH(QString, w);
        QFETCH(QRect, rect);
        // The label must exist before the read-back, because the read-back also moves the label in
        // the slot, and its geometry is compared with the record's below.
        varAdj_Restore(newAdjusterLine, fixture->canvas());
        const VarAdjRecord r = readBack(newAdjusterLine, {{1, x}, {3, w}});
        QCOMPARE(QRect(r.X, r.Y, r.W, r.H), rect);
        QCOMPARE(varAdjWidgets[0]->geometry(), rect);
    }

    // What a double-click opens, by row; the others are typed in place.
    void cellEditors()
    {
        varAdjEditRecord = varAdj_FromCfgLine(newAdjusterLine);
        // Returns a pointer that is null for a row typed in place, so each use has to check it
        // before reading the editor, menu or folder.
        const auto editorOf = varAdjKind.functions->cellEditor;
        const QMap<int, OptionMenu> menus{{9, OptionMenu::AdjustDataType}, {10, OptionMenu::PlusMinus},
                                          {11, OptionMenu::LoopStop},      {12, OptionMenu::OnceRepeat},
                                          {15, OptionMenu::EnableDisable}, {16, OptionMenu::EnableDisable}};
        for (auto it = menus.constBegin(); it != menus.constEnd(); ++it) {
            QVERIFY2(editorOf(it.key()), qPrintable(QString::number(it.key())));
            QCOMPARE(int(editorOf(it.key())->editor), int(CellEditor::Option));
            QCOMPARE(int(editorOf(it.key())->menu), int(it.value()));
        }
        for (int row : {13, 14}) {
            QCOMPARE(int(editorOf(row)->editor), int(CellEditor::NumberedImage));
            QCOMPARE(QString(editorOf(row)->folder), QString("Icon"));
        }
        // With the six menu rows and the two picture rows, these ten account for all 18 rows, so a
        // row added to the table needs an entry in one of the three lists.
        for (int row : {0, 1, 2, 3, 4, 5, 6, 7, 8, 17}) QVERIFY2(!editorOf(row), qPrintable(QString::number(row)));
    }

    // --- Roles ------------------------------------------------------------------

    void roles()
    {
        // The rest of the program reaches the adjuster through this table of functions, so the
        // roles are called through it here and not by their own names.
        const KindFunctions &f = *varAdjKind.functions;
        const QString line = lineWith({{WriteAddr, "0x0123"}, {Unpressed, "0001_a.png"}, {Pressed, "0002_b.png"}});
        const AddressSpans spans = f.addressSpans(line);
        QCOMPARE(spans.size(), 1);
        QCOMPARE(spans.first().address, uint16_t(0x0123));
        QCOMPARE(spans.first().words, 1u);
        const PictureUse use = f.pictureUse(line);
        QCOMPARE(use.singles, QStringList({"0001_a.png", "0002_b.png"}));
        QCOMPARE(use.formatCode, 16);
        HeaderDefine define;
        QVERIFY(f.headerDefine(line, &define));
        QCOMPARE(define.address, uint16_t(0x0123));
        QCOMPARE(QString(varAdjKind.headerDefineHead), QString("_VARADJ_PAGE"));
        // A role that the kind does not have is a null pointer; callers must test it before the
        // call, as the loop in exportsOfAPage() does.
        QVERIFY(!f.serialCommandRows);

        // A pasted copy takes the first address; the next free one is past it.
        varAdjEditRecord = varAdj_FromCfgLine(line);
        // The two paste functions work on the edit record and take no line, so the record has to
        // be loaded before they are called.
        QCOMPARE(f.pasteAddressWords(), 1);
        f.assignPasteAddresses(0x0040);
        QCOMPARE(varAdjEditRecord.writeAddr, uint16_t(0x0040));
    }

    // TouchWidget.csv: the type code ends the row.
    void variableListRow_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("row");
        // The leading 3 is the page number passed in, followed by the slot's name, the given name
        // and the address. The row carries its own line break, so rows can be written one after
        // another.
        QTest::newRow("int") << "int"
                             << "3,varAdj_0,Fan,0x0012,2, , ,0x82\n";
        QTest::newRow("short") << "short"
                               << "3,varAdj_0,Fan,0x0012,2, , ,0x81\n";
        QTest::newRow("uchar") << "uchar"
                               << "3,varAdj_0,Fan,0x0012,2, , ,0x00\n";
        QTest::newRow("bit3") << "bit3"
                              << "3,varAdj_0,Fan,0x0012,2, , ,0x43\n";
    }
    void variableListRow()
    {
        QFETCH(QString, type);
        QFETCH(QString, row);
        QStringList display, touch;
        varAdj_VariableListRows(3, lineWith({{DataType, type}, {Name, "Fan"}}), display, touch);
        // The row goes to the touch list only; the display list must stay untouched, as an
        // adjuster is an input.
        QCOMPARE(touch, QStringList{row});
        QVERIFY(display.isEmpty());
    }

    // A slider, an adjuster and a pop-up box: two TouchWidget rows in line
    // order, nothing for DisplayWidget.csv; only the slider sends a frame.
    void exportsOfAPage()
    {
        const QString slider = "slider_0:0x0010,100,50,200,40,5,5,190,30,0,100,0,0,0,,,,L_to_R,slider_0,Disable,1;";
        const QString popbox =
            "popbox_0:100,60,80,40,0x0000,,,,0,0,Disable,popbox_0,Disable,Disable,Disable,0x0000,,1;";
        const QStringList lines{"Page:Page0000;", slider, newAdjusterLine, popbox};
        QStringList display, touch;
        appendVariableListRows(0, lines, display, touch);
        // The page's own line and the pop-up box add no row. The slider's row has the same columns
        // as the adjuster's but ends without a type code.
        QCOMPARE(touch, QStringList({"0,slider_0,slider_0,0x0010,2, , \n", "0,varAdj_0,varAdj_0,0x0012,2, , ,0x00\n"}));
        QVERIFY(display.isEmpty());
        QStringList senders;
        for (const QString &line : lines) {
            const WidgetKind *kind = landedKindOfName(line);
            // Two things can be null here: the kind, for a line that belongs to no widget, and the
            // role, for a kind that sends nothing. A kind that has the role counts as a sender
            // only if it returns rows for this line.
            if (kind && kind->functions->serialCommandRows && !kind->functions->serialCommandRows(0, line).isEmpty())
                senders << kind->prefixText();
        }
        QCOMPARE(senders, QStringList{"slider"});
    }
};

// The labels and pictures need the application object that the generated main() creates. The moc
// output has to follow the class, as the class is declared in no header.
QTEST_MAIN(TestVarAdj)
#include "tst_varAdj.moc"
