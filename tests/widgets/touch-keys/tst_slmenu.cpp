// The slide menu's own rules; what every kind shares is the conformance
// test's (tests/widgets/tst_kindconformance.cpp).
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
#include "widgets/touch-keys/slmenu.h"

#include <QPixmap>
#include <QtTest>
#include <memory>

namespace {

// Tests the slide menu's conversions between config line, SlmenuRecord, parameter table and flash
// bytes, its preview picture, and its slots and address functions. Cases vary single fields of
// this line through lineWith and then compare a parsed member, some record bytes or some pixels.
// Writing a flash record also stores the initial value in the shared variableImage, so the tests
// look at that buffer as well as at the returned bytes. The panel rotation and slmenuEditRecord
// are shared globals too, set before the calls that depend on them.
const QString exampleLine = "slmenu_0:0x0005,10,20,100,40,30,30,Vertical,,,0,10,0,1,slmenu_0,Disable,1;";

// Fields in line order (1-based), as lineWithFields takes them.
enum Field {
    // The enumerators run on without a gap, so a field added to the line must be added here at the
    // same position or all later names shift.
    WriteAddr = 1,
    X,
    Y,
    W,
    H,
    L1,
    L2,
    Direction,
    Foreground,
    Background,
    MinValue,
    MaxValue,
    DefaultValue,
    AdjStep,
    Name,
    ReportToHost,
    Lock,
};

// Only the named fields change, so the defaults above apply to the rest: limits 0 and 10, step 1,
// margins of 30.
QString lineWith(const QMap<int, QString> &fields)
{
    return lineWithFields(exampleLine, fields);
}

// Returns a text instead of the record when the reported count and the written size disagree, so
// the comparison in the caller fails.
QByteArray flashOf(const QString &line)
{
    int count = 0;
    const QByteArray record = writtenRecord(slmenu_FlashRecord, line, &count);
    return count == record.size() ? record : QByteArray("count differs");
}

} // namespace

class TestSlmenu : public QObject {
    Q_OBJECT

    std::unique_ptr<KindFixture> fixture;

private slots:
    void init()
    {
        // The fixture is rebuilt for every test and the edit record set back to its defaults, so
        // no slot or edit carries over.
        fixture = std::make_unique<KindFixture>();
        slmenuEditRecord = SlmenuRecord();
    }
    void cleanup() { fixture.reset(); }

    void newMenuTakesAnAddress()
    {
        nextWriteAddress = 0x0100;
        QCOMPARE(slmenu_New(fixture->canvas()), 1);
        QCOMPARE(slmenuEditRecord.writeAddr, uint16_t(0x0100));
        // One menu uses one word, so the counter moves from 0x0100 to 0x0101.
        QCOMPARE(nextWriteAddress, 0x0101u);
        QCOMPARE(slmenu_ToCfgLine(slmenuEditRecord),
                 QString("slmenu_0:0x0100,10,20,100,40,30,30,Vertical,,,0,10,0,1,slmenu_0,Disable,1;"));
        // Plain labels are enough to make the slots count as taken; the canvas is their parent and
        // deletes them.
        for (int slot = 1; slot < slmenuCapacity; ++slot) slmenuWidgets[slot] = new QLabel(fixture->canvas());
        QCOMPARE(slmenu_New(fixture->canvas()), 0);
        // A refused menu must not use up an address, so the counter stands where the first menu
        // left it.
        QCOMPARE(nextWriteAddress, 0x0101u);
    }

    void exampleRecord()
    {
        // Word 5, the menu's address, lies at bytes 10 and 11. Filling it with FF first makes the
        // 0 read below prove that the initial value was written.
        variableImage[10] = char(0xFF);
        variableImage[11] = char(0xFF);
        // Here the end corner is one past the area: 10 + 100 = 110 is 6E 00 and 20 + 40 = 60 is 3C
        // 00. Each empty picture is stored as FF FF.
        QCOMPARE(hexOf(flashOf(exampleLine)), QString("06 80 19 05 00 0A 00 14 00 6E 00 3C 00 1E 00 1E 00 80 FF FF FF "
                                                      "FF 00 00 0A 00 01 00"));
        QCOMPARE(variableImageWord(5), uint16_t(0));
        QVERIFY(compileErrorLog.isEmpty());
    }

    void flashRecord_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("bytes");
        // Byte 17 combines two bits: 0x80 for a menu that does not loop and 0x01 for horizontal. A
        // quarter turn flips the low bit and a half turn leaves it.
        QTest::newRow("Vertical") << exampleLine << 0 << 17 << "80";
        QTest::newRow("Vertical at 90") << exampleLine << 1 << 17 << "81";
        QTest::newRow("Vertical at 180") << exampleLine << 2 << 17 << "80";
        QTest::newRow("Vertical-Loop") << lineWith({{Direction, "Vertical-Loop"}}) << 0 << 17 << "00";
        // At 270 degrees the axis changes as it does at 90, so 00 becomes 01.
        QTest::newRow("Vertical-Loop at 270") << lineWith({{Direction, "Vertical-Loop"}}) << 3 << 17 << "01";
        QTest::newRow("Horizontal-Loop") << lineWith({{Direction, "Horizontal-Loop"}}) << 0 << 17 << "01";
        QTest::newRow("Horizontal-Loop at 90") << lineWith({{Direction, "Horizontal-Loop"}}) << 1 << 17 << "00";
        QTest::newRow("Horizontal") << lineWith({{Direction, "Horizontal"}}) << 0 << 17 << "81";
        // Words are compared with their case, and whatever is not recognised counts as Horizontal
        // without a loop: 81, or 80 once a quarter turn has flipped the axis.
        QTest::newRow("any other word") << lineWith({{Direction, "vertical"}}) << 0 << 17 << "81";
        QTest::newRow("any other at 90") << lineWith({{Direction, ""}}) << 1 << 17 << "80";
        // The margins as they stand, the area one past its end, turned.
        QTest::newRow("turned area") << lineWith({{L1, "5"}, {L2, "7"}}) << 1 << 5 << "A4 01 0A 00 CC 01 6E 00 05 00 07 00";
        QTest::newRow("reports") << lineWith({{ReportToHost, "Enable"}}) << 0 << 1 << "C0";
        // A picture is stored as the number its file name begins with, as a 16-bit word with the
        // low byte first.
        QTest::newRow("pictures") << lineWith({{Foreground, "0003_f.png"}, {Background, "0012_b.png"}}) << 0 << 18
                                  << "03 00 0C 00";
        // clang-format on
    }
    void flashRecord()
    {
        QFETCH(QString, line);
        QFETCH(int, rotation);
        QFETCH(int, offset);
        QFETCH(QString, bytes);
        screenRotation = uint8_t(rotation);
        // Quarter turns swap the panel's sides, and both must be set to match the rotation before
        // the record is written. In the turned area x runs from 480 - 20 - 40 = 420 (A4 01) to 480
        // - 20 = 460 (CC 01), and y from 10 to 110.
        const bool quarter = rotation % 2 == 1;
        rotatePanelWidth = quarter ? 480 : 800;
        rotatePanelHeight = quarter ? 800 : 480;
        const QByteArray record = flashOf(line);
        QCOMPARE(record.size(), slmenuFlashBytes);
        QCOMPARE(hexOf(record.mid(offset, (bytes.size() + 1) / 3)), bytes);
    }

    // The initial value's word beyond the variable image is left out silently.
    void initialValueBeyondTheImage()
    {
        // 65536 bytes hold the words 0 to 0x7FFF. The size is kept in a variable of its own and
        // has to change together with the buffer.
        variableImage = QByteArray(65536, '\0');
        variableImageSize = 65536;
        // Word 0x8000 would start at byte 65536, just past the end. The record must still come out
        // complete, with the image unchanged and no entry in the log.
        const QString line = lineWith({{WriteAddr, "0x8000"}, {DefaultValue, "7"}, {MinValue, "0"}});
        QCOMPARE(flashOf(line).size(), slmenuFlashBytes);
        QCOMPARE(variableImage, QByteArray(65536, '\0'));
        QVERIFY(compileErrorLog.isEmpty());
        // The last word that fits: 0x7FFF covers bytes 65534 and 65535.
        QCOMPARE(flashOf(lineWith({{WriteAddr, "0x7FFF"}, {DefaultValue, "7"}})).size(), slmenuFlashBytes);
        QCOMPARE(variableImageWord(0x7FFF), uint16_t(7));
    }

    void reader_data()
    {
        // clang-format off
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("value");
        // The maximum is pushed to one above the minimum, 20 + 1 = 21.
        QTest::newRow("max below min") << lineWith({{MinValue, "20"}, {MaxValue, "5"}}) << "max" << "21";
        QTest::newRow("default below min") << lineWith({{MinValue, "20"}, {MaxValue, "5"}, {DefaultValue, "3"}})
                                           << "default" << "20";
        // The initial value is limited after the maximum has been corrected, so 50 becomes 21 and
        // not 5.
        QTest::newRow("default above max") << lineWith({{MinValue, "20"}, {MaxValue, "5"}, {DefaultValue, "50"}})
                                           << "default" << "21";
        // One more than 65535 does not fit 16 bits, so the maximum stops at the minimum and the
        // range holds a single value.
        QTest::newRow("max below min 65535") << lineWith({{MinValue, "65535"}, {MaxValue, "3"}}) << "max" << "65535";
        QTest::newRow("default at 65535") << lineWith({{MinValue, "65535"}, {MaxValue, "3"}}) << "default"
                                          << "65535";
        // Wide numbers are cut to 16 bits: 70000 - 65536 = 4464.
        QTest::newRow("max wide") << lineWith({{MaxValue, "70000"}}) << "max" << "4464";
        // Margins wrap where places lose their sign: -5 becomes 65536 - 5 = 65531 here, but X
        // turns it into 5.
        QTest::newRow("L1 -5") << lineWith({{L1, "-5"}}) << "L1" << "65531";
        QTest::newRow("L2 no number") << lineWith({{L2, "x"}}) << "L2" << "0";
        QTest::newRow("X -5") << lineWith({{X, "-5"}}) << "X" << "5";
        // An address is read only in its 0x form; a plain number gives 0.
        QTest::newRow("address without x") << lineWith({{WriteAddr, "12"}}) << "writeAddr" << "0";
        // The line ends inside the foreground field, and the closing semicolon must not become
        // part of the file name.
        QTest::newRow("picture cut at ;") << "slmenu_1:0x0005,1,2,3,4,5,6,Vertical,;" << "foreground" << "";
        QTest::newRow("report lower case") << lineWith({{ReportToHost, "enable"}}) << "report" << "Disable";
        QTest::newRow("empty name") << lineWith({{Name, ""}}) << "name" << "slmenu_0";
        // clang-format on
    }
    void reader()
    {
        QFETCH(QString, line);
        QFETCH(QString, member);
        QFETCH(QString, value);
        const SlmenuRecord r = slmenu_FromCfgLine(line);
        // Members are compared as text; a name that is not in the map gives an empty string.
        const QMap<QString, QString> values{{"max", QString::number(r.maxValue)},
                                            {"default", QString::number(r.defaultValue)},
                                            {"L1", QString::number(r.L1)},
                                            {"L2", QString::number(r.L2)},
                                            {"X", QString::number(r.X)},
                                            {"writeAddr", QString::number(r.writeAddr)},
                                            {"foreground", r.foreground},
                                            {"report", r.reportToHost},
                                            {"name", r.name}};
        QCOMPARE(values.value(member), value);
    }

    void lineRoundTrip()
    {
        // The margin 65531 lies at the upper end of its 16-bit range and must be written back
        // unsigned. The limits are in order and the initial value lies between them, so the reader
        // has nothing to correct.
        const QString line = "slmenu_9:0x1234,3,4,120,90,65531,12,Horizontal-Loop,0001_f.png,0002_b.png,1,31,5,2,"
                             "Day,Enable,2;";
        QCOMPARE(slmenu_ToCfgLine(slmenu_FromCfgLine(line)), line);
    }

    // The record order puts adjStep before defaultValue; the table keeps the line's.
    void table()
    {
        slmenu_FillParaTable(slmenu_FromCfgLine(lineWith({{DefaultValue, "4"}, {AdjStep, "2"}})));
        // Sixteen rows for seventeen fields: the name moves to the top and lock has no row.
        QCOMPARE(columnTexts(*paraModel, 0),
                 (QStringList{"name", "writeAddr", "X", "Y", "W", "H", "L1", "L2", "direction", "foreground",
                              "background", "minValue", "maxValue", "defaultValue", "adjStep", "reportToHost"}));
        QCOMPARE(columnTexts(*paraModel, 1), (QStringList{"slmenu_0", "0x0005", "10", "20", "100", "40", "30", "30",
                                                          "Vertical", "", "", "0", "10", "4", "2", "Disable"}));
    }

    void readBackPullsTheLimits()
    {
        slmenuEditRecord = slmenu_FromCfgLine(exampleLine);
        slmenu_FillParaTable(slmenuEditRecord);
        // Rows 11 to 13 are minimum, maximum and initial value. With 8, 3 and 2 typed, the maximum
        // becomes 8 + 1 = 9 and the initial value is raised to 8.
        setParaCell(11, "8");
        setParaCell(12, "3");
        setParaCell(13, "2");
        // Row 6 is L1; the typed -1 wraps to 65535, as it does in the reader.
        setParaCell(6, "-1");
        slmenu_FromParaTable(*paraModel);
        QCOMPARE(slmenu_ToCfgLine(slmenuEditRecord),
                 QString("slmenu_0:0x0005,10,20,100,40,65535,30,Vertical,,,8,9,8,1,slmenu_0,Disable,1;"));
    }

    void restore_data()
    {
        // clang-format off
        QTest::addColumn<QString>("foreground");
        QTest::addColumn<QString>("background");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QSize>("labelSize");
        // With a picture the label takes the picture's width, 60, and the menu's height, 40. The
        // other rows lack one readable picture, so the label keeps the menu's own 100 by 40 and
        // shows none.
        QTest::newRow("strip over its background") << "0001_f.png" << "0002_b.png" << true << QSize(60, 40);
        QTest::newRow("background alone") << "" << "0002_b.png" << false << QSize(100, 40);
        QTest::newRow("strip without background") << "0001_f.png" << "" << false << QSize(100, 40);
        QTest::newRow("unreadable background") << "0001_f.png" << "0009_gone.png" << false << QSize(100, 40);
        // clang-format on
    }
    void restore()
    {
        QFETCH(QString, foreground);
        QFETCH(QString, background);
        QFETCH(bool, picture);
        QFETCH(QSize, labelSize);
        fixture->writePicture("0001_f.png", 60, 200, 0xFF00FF00);
        fixture->writePicture("0002_b.png", 60, 200, 0xFFFF0000);
        // Margins of 10 in a menu 40 high leave a band of 20 rows, from 10 to 29.
        const QString line = lineWith({{L1, "10"}, {L2, "10"}, {Foreground, foreground}, {Background, background}});
        QCOMPARE(slmenu_Restore(line, fixture->canvas()), QString());
        QLabel *label = slmenuWidgets[0].data();
        QVERIFY(label);
        QCOMPARE(!label->pixmap(Qt::ReturnByValue).isNull(), picture);
        QCOMPARE(label->size(), labelSize);
        if (!picture) return;
        // The band between the margins shows the strip, the rest the background.
        const QImage shown = label->pixmap(Qt::ReturnByValue).toImage();
        // These rows sit on both sides of each band edge, so a band shifted by one row fails. Both
        // strips have a single colour, so the scroll position has no influence here.
        QCOMPARE(QColor(shown.pixel(5, 9)), QColor(Qt::red));
        QCOMPARE(QColor(shown.pixel(5, 10)), QColor(Qt::green));
        QCOMPARE(QColor(shown.pixel(5, 29)), QColor(Qt::green));
        QCOMPARE(QColor(shown.pixel(5, 30)), QColor(Qt::red));
    }

    // The preview is the window the module first draws: window row r shows
    // strip row (offset - L1 + r) modulo the strip's 200 rows, the offset the
    // initial value's item times the band; the foreground in the band.
    void previewIsTheModulesFirstWindow_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<int>("defaultValue");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("front");
        QTest::addColumn<int>("stripPosition");
        // clang-format off
        QTest::newRow("item 2 above the band") << "Vertical" << 2 << 0 << false << 20;
        QTest::newRow("item 2 band start") << "Vertical" << 2 << 20 << true << 40;
        QTest::newRow("item 2 band end") << "Vertical" << 2 << 59 << true << 79;
        QTest::newRow("item 2 below the band") << "Vertical" << 2 << 79 << false << 99;
        // Item 1 starts at 0, so row 0 asks for strip row -20, which wraps to 180.
        QTest::newRow("item 1 wraps above") << "Vertical" << 1 << 0 << false << 180;
        QTest::newRow("item 1 band start") << "Vertical" << 1 << 20 << true << 0;
        // Item 5 starts at 160, so the last row asks for 160 - 20 + 79 = 219, which wraps to 19.
        QTest::newRow("item 5 wraps below") << "Vertical" << 5 << 79 << false << 19;
        QTest::newRow("across, item 2 band start") << "Horizontal-Loop" << 2 << 20 << true << 40;
        QTest::newRow("across, item 1 wraps") << "Horizontal-Loop" << 1 << 5 << false << 185;
        // clang-format on
    }
    void previewIsTheModulesFirstWindow()
    {
        QFETCH(QString, direction);
        QFETCH(int, defaultValue);
        QFETCH(int, position);
        QFETCH(bool, front);
        QFETCH(int, stripPosition);
        const bool across = direction.startsWith("Horizontal");
        // Every strip position its own colour, the foreground's blue.
        for (const bool foreground : {false, true}) {
            QImage strip(across ? 200 : 20, across ? 20 : 200, QImage::Format_RGB32);
            for (int y = 0; y < strip.height(); ++y)
                for (int x = 0; x < strip.width(); ++x)
                    strip.setPixel(x, y, qRgb(across ? x : y, 0, foreground ? 255 : 0));
            QVERIFY(strip.save(projectDir + (foreground ? "Icon/0001_f.png" : "Icon/0002_b.png")));
        }
        // A horizontal menu swaps width and height, and the margins then count along x.
        const SlmenuRecord r = slmenu_FromCfgLine(lineWith({{W, across ? "80" : "20"},
                                                            {H, across ? "20" : "80"},
                                                            {L1, "20"},
                                                            {L2, "20"},
                                                            {Direction, direction},
                                                            {Foreground, "0001_f.png"},
                                                            {Background, "0002_b.png"},
                                                            {MinValue, "1"},
                                                            {MaxValue, "5"},
                                                            {DefaultValue, QString::number(defaultValue)}}));
        const QImage shown = slmenu_Paint(r);
        QCOMPARE(shown.size(), QSize(across ? 80 : 20, across ? 20 : 80));
        // The coordinate across the strip is arbitrary, because the colour changes only along it.
        const QPoint at = across ? QPoint(position, 5) : QPoint(5, position);
        QCOMPARE(QColor(shown.pixel(at)), QColor(stripPosition, 0, front ? 255 : 0));
    }

    // Without a band (margins filling the menu) or a step the menu stands at
    // its first item and shows the background alone.
    void previewWithoutABand()
    {
        QImage strip(20, 200, QImage::Format_RGB32);
        // Only column 0 is painted, and QImage leaves the other pixels uninitialised, so the
        // checks below must stay at x 0.
        for (int y = 0; y < strip.height(); ++y) strip.setPixelColor(0, y, QColor(y, 0, 0));
        QVERIFY(strip.save(projectDir + "Icon/0002_b.png"));
        fixture->writePicture("0001_f.png", 20, 200, 0xFF0000FF);
        // Two margins of 30 exceed the height of 40 and leave no band. The initial value 3 is then
        // ignored and the offset stays 0.
        const QImage shown = slmenu_Paint(slmenu_FromCfgLine(lineWith(
            {{W, "20"}, {H, "40"}, {Foreground, "0001_f.png"}, {Background, "0002_b.png"}, {DefaultValue, "3"}})));
        QCOMPARE(shown.size(), QSize(20, 40));
        // L1 30: window row r shows strip row r - 30, wrapped.
        QCOMPARE(QColor(shown.pixel(0, 0)), QColor(170, 0, 0));
        QCOMPARE(QColor(shown.pixel(0, 35)), QColor(5, 0, 0));
    }

    void restoreError()
    {
        // Without a colon in the pattern both the object name and the name field change. Index 64
        // is the first one refused and 63 is still accepted.
        QCOMPARE(slmenu_Restore(QString(exampleLine).replace("slmenu_0", "slmenu_64"), fixture->canvas()),
                 QString("Error SlMenu index:64"));
        QCOMPARE(slmenu_Restore(QString(exampleLine).replace("slmenu_0", "slmenu_63"), fixture->canvas()), QString());
    }

    void variableListRow()
    {
        QStringList display, touch;
        // The page's lines go in with the page header first; the header produces no row, and the
        // menu adds one to the touch list only.
        appendVariableListRows(1, {"Page:x;", lineWith({{WriteAddr, "0x00A0"}, {MaxValue, "99"}, {Name, "Day"}})},
                               display, touch);
        QCOMPARE(touch, QStringList{"1,slmenu_0,Day,0x00A0,2, , \n"});
        QVERIFY(display.isEmpty());
    }

    // The paste gives the menu the first address and counts one word on.
    void addressRoles()
    {
        const KindFunctions &f = *kindByPrefix("slmenu")->functions;
        // The paste functions read and change slmenuEditRecord, so it is loaded before they are
        // called.
        slmenuEditRecord = slmenu_FromCfgLine(exampleLine);
        QCOMPARE(f.pasteAddressWords(), 1);
        f.assignPasteAddresses(0x0040);
        QCOMPARE(slmenuEditRecord.writeAddr, uint16_t(0x0040));
        const AddressSpans spans = f.addressSpans(exampleLine);
        QCOMPARE(spans.size(), 1);
        QCOMPARE(spans.at(0).address, uint16_t(0x0005));
        QCOMPARE(spans.at(0).words, 1u);
        HeaderDefine define;
        QVERIFY(f.headerDefine(exampleLine, &define));
        QCOMPARE(define.address, uint16_t(0x0005));
        // The menu has no variable control line, so this pointer must be tested before a call.
        QVERIFY(!f.varControlLine);
    }
};

QTEST_MAIN(TestSlmenu)
#include "tst_slmenu.moc"
