// The ring touch's own rules; what every kind shares is the conformance
// test's (tests/widgets/tst_kindconformance.cpp).
#include "exports/cheader.h"
#include "flashbuild/buildstate.h"
#include "foundation/common/binio.h"
#include "foundation/common/trigonometry.h"
#include "foundation/edition.h"
#include "foundation/foundationstate.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "project/projectstate.h"
#include "support/kindfixture.h"
#include "support/linefields.h"
#include "support/paracells.h"
#include "widgets/celleditors.h"
#include "widgets/slottables.h"
#include "widgets/touch-sliders/rtouch.h"

#include <QtTest>
#include <memory>

namespace {

// The line a freshly placed ring yields, and the base that the other lines here are built from.
// Fields count from the one after the colon, so the leading rtouch_0 is no field and 0x0000 is
// field 1. The name field repeats rtouch_0, which is why a replace of that text changes both
// places.
const QString newLine = "rtouch_0:0x0000,10,20,200,200,,,,50,50,0,100,0,0,359,100,100,3,0,Left,0,0x000000,,,NULL,"
                        "rtouch_0,Disable,1,0xFFFF,1;";

// Field numbers of the line (1-based).
enum Field {
    WriteAddr = 1,
    X = 2,
    Y = 3,
    W = 4,
    H = 5,
    Foreground = 6,
    Background = 7,
    SlideButton = 8,
    SlideR = 9,
    TouchR = 10,
    MinValue = 11,
    MaxValue = 12,
    DefaultValue = 13,
    StartAngle = 14,
    FinalAngle = 15,
    PromptX = 16,
    PromptY = 17,
    IntegerDigit = 18,
    DecimalDigit = 19,
    Alignment = 20,
    FontID = 21,
    FontColor = 22,
    FirstIcon = 23,
    LastIcon = 24,
    Mode = 25,
    Name = 26,
    ReportToHost = 27,
    // The last three fields are absent from an older line, which ends at ReportToHost (27).
    // Reading such a line has to supply values for them.
    Touch = 28,
    Link = 29,
    Lock = 30,
};

QString lineWith(const QMap<int, QString> &fields)
{
    // Fields not in the map keep their newLine value, so a test names just what it varies. The
    // limits stay 0..100 and the angles 0..359 unless they are given.
    return lineWithFields(newLine, fields);
}

QByteArray recordOf(const QString &line, int *count = nullptr)
{
    // Writing a record also puts the start value into variableImage, and startValue() calls this
    // for that effect alone.
    return writtenRecord(rtouch_FlashRecord, line, count);
}

// The three colours are opaque and differ from one another, so a test can compare a pixel exactly
// and know which picture lies on top there.
const QRgb ringColour = 0xFFCC2211;
const QRgb backColour = 0xFF1122CC;
const QRgb buttonColour = 0xFF11CC22;

// A 100 x 100 ring over 0..100 with the slide button on a circle of 40.
RtouchRecord ringAt(int value, int finalAngle = 359)
{
    // StartAngle stays 0, so a finalAngle of 0 gives the equal-angles case. W and H stay 200 while
    // the ring picture is 100 x 100, which tells a preview sized by its picture from one sized by
    // the record. The value passes through the reading clamp of 0..100.
    return rtouch_FromCfgLine(lineWith({{Foreground, "0010_ring.png"},
                                        {SlideButton, "0011_button.png"},
                                        {SlideR, "40"},
                                        {FinalAngle, QString::number(finalAngle)},
                                        {DefaultValue, QString::number(value)}}));
}

// Which quarters of a 100 x 100 preview show the ring, sampled well inside
// each: bottom-left, top-left, top-right, bottom-right.
QString quarters(const QImage &image)
{
    QString shown;
    // The points run clockwise from the bottom, the way the ring fills from angle 0, so a growing
    // value adds an x from the left. At 179 degrees the string is "xx..", at 270 it is "xxx.".
    for (const QPoint p : {QPoint(25, 75), QPoint(25, 25), QPoint(75, 25), QPoint(75, 75)})
        shown += image.pixel(p) == ringColour ? QLatin1Char('x') : QLatin1Char('.');
    return shown;
}

// The colour of the digit picture of code (0..9 the digits, 10 the point).
QRgb digitColour(int code)
{
    // Red alone carries the code: 20 * 10 = 200 for the point still fits a byte, so the eleven
    // colours stay distinct and pictureNumber() can read a digit back from one pixel.
    return qRgb(20 * code, 200, 9);
}

} // namespace

// Tests of the rtouch functions, run by Qt Test through the private slots. A slot ending in _data
// fills a table, and the slot of the same name runs once per row of it. Much of what is tested
// works on globals such as rtouchEditRecord, paraModel and variableImage, so init() and cleanup()
// surround each run with a new fixture. A table test follows one order: set rtouchEditRecord, fill
// the table, change cells, read the table back, then look at rtouchEditRecord.
class TestRtouch : public QObject {
    Q_OBJECT

    std::unique_ptr<KindFixture> fixture;

private slots:
    void init()
    {
        // Dropping the old fixture first matters for the order: a bare assignment from make_unique
        // would construct the new one while the old one still existed, and the old destructor
        // would run last.
        fixture.reset();
        fixture = std::make_unique<KindFixture>();
        // The rectangle rtouch_New takes its place and size from. At the zoom newRing() runs with,
        // it gives the 10,20,200,200 of newLine.
        newWidgetRect = QRect(10, 20, 200, 200);
        rtouchEditRecord = RtouchRecord();
    }
    void cleanup()
    {
        fixture.reset();
        // olderEdition() changes this global. Qt Test calls cleanup() even when a check has failed
        // and left the test early, so the next test still starts in Plantor.
        edition = Edition::Plantor;
    }

    // --- New and the line ------------------------------------------------------

    void newRing()
    {
        QCOMPARE(rtouch_New(fixture->canvas()), 1);
        QCOMPARE(rtouch_ToCfgLine(rtouchEditRecord), newLine);
        // The ring itself got address 0x0000, as its line shows, and the counter moved on by the
        // one word it uses.
        QCOMPARE(nextWriteAddress, 1u);
        QVERIFY(rtouchWidgets[0]->pixmap(Qt::ReturnByValue).isNull());
    }

    // Design pixels are the canvas's divided by the zoom, truncated.
    void newAtZoom()
    {
        // 151 / 1.5 is 100.67, which truncates to 100 where rounding would give 101. The number's
        // anchor then lies at half the design size, 50, as it lies at 100 for the 200 wide ring of
        // newLine.
        zoomFactor = 1.5f;
        newWidgetRect = QRect(15, 30, 151, 151);
        QCOMPARE(rtouch_New(fixture->canvas()), 1);
        QCOMPARE(int(rtouchEditRecord.W), 100);
        QCOMPARE(int(rtouchEditRecord.promptNum_x), 50);
        QCOMPARE(int(rtouchEditRecord.promptNum_y), 50);
    }

    void fullTableTakesNoAddress()
    {
        // Each successful call takes one address, so the counter at 32 shows that 32 rings fit.
        // The refused call returns 0 and must leave the counter alone, or addresses would be lost
        // without a widget using them.
        for (int i = 0; i < rtouchCapacity; ++i) QCOMPARE(rtouch_New(fixture->canvas()), 1);
        QCOMPARE(nextWriteAddress, 32u);
        QCOMPARE(rtouch_New(fixture->canvas()), 0);
        QCOMPARE(rtouch_FreeSlot(), -1);
        QCOMPARE(nextWriteAddress, 32u);
    }

    void limitsAndAngles_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QVector<int>>("read"); // min, max, default, startAngle, finalAngle
        // clang-format off
        QTest::newRow("new") << newLine << QVector<int>{0, 100, 0, 0, 359};
        // A maximum below the minimum moves to minimum + 1, here 50 + 1 = 51. The default is
        // clamped after that, against the corrected limits, so 0 rises to 50.
        QTest::newRow("max below min") << lineWith({{MinValue, "50"}, {MaxValue, "20"}}) << QVector<int>{50, 51, 50, 0, 359};
        // Only a smaller maximum is moved, so equal limits survive reading. rtouch_ValueToAngle
        // therefore has to cope with a range of 0, which angle() checks.
        QTest::newRow("max equal to min stays") << lineWith({{MinValue, "7"}, {MaxValue, "7"}}) << QVector<int>{7, 7, 7, 0, 359};
        // Minimum + 1 would not fit 16 signed bits here, so the pair becomes 32766 and 32767. The
        // default 0 then rises to the lowered minimum.
        QTest::newRow("min 32767 above max") << lineWith({{MinValue, "32767"}, {MaxValue, "5"}}) << QVector<int>{32766, 32767, 32766, 0, 359};
        QTest::newRow("default below min") << lineWith({{DefaultValue, "-3"}}) << QVector<int>{0, 100, 0, 0, 359};
        QTest::newRow("default above max") << lineWith({{DefaultValue, "500"}}) << QVector<int>{0, 100, 100, 0, 359};
        QTest::newRow("negative min stays") << lineWith({{MinValue, "-5"}}) << QVector<int>{-5, 100, 0, 0, 359};
        // 65636 - 65536 = 100, so the maximum happens to read like the one of a new ring. The
        // value is cut to its low 16 bits, not held at the largest one.
        QTest::newRow("a limit past 16 bits, its low bits") << lineWith({{MaxValue, "65636"}}) << QVector<int>{0, 100, 0, 0, 359};
        // The start angle stops at 359 and the final angle, in the next row, at 360. Start + 1
        // thus never passes 360 when a final angle below the start has to be moved.
        QTest::newRow("start 400") << lineWith({{StartAngle, "400"}}) << QVector<int>{0, 100, 0, 359, 359};
        QTest::newRow("final 400") << lineWith({{FinalAngle, "400"}}) << QVector<int>{0, 100, 0, 0, 360};
        // The same rule as for the limits: a final angle below the start becomes start + 1, here
        // 301, while equal angles are kept as they are.
        QTest::newRow("final below start") << lineWith({{StartAngle, "300"}, {FinalAngle, "200"}}) << QVector<int>{0, 100, 0, 300, 301};
        QTest::newRow("equal angles stay") << lineWith({{StartAngle, "90"}, {FinalAngle, "90"}}) << QVector<int>{0, 100, 0, 90, 90};
        // The letter is skipped and the digits around it join, so "1a2" reads as 12. Reading does
        // not stop at the letter, which would give 1.
        QTest::newRow("letters among the digits") << lineWith({{StartAngle, "1a2"}}) << QVector<int>{0, 100, 0, 12, 359};
        // clang-format on
    }
    void limitsAndAngles()
    {
        QFETCH(QString, line);
        QFETCH(QVector<int>, read);
        const RtouchRecord r = rtouch_FromCfgLine(line);
        // The extra parentheses keep the commas of the braces from splitting the list into several
        // macro arguments.
        QCOMPARE((QVector<int>{r.minValue, r.maxValue, r.defaultValue, r.startAngle, r.finalAngle}), read);
    }

    void otherFields_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("x");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("touch");
        QTest::addColumn<int>("link");
        QTest::addColumn<int>("lock");
        // clang-format off
        QTest::newRow("new") << newLine << 10 << "rtouch_0" << "Disable" << 1 << 0xFFFF << 1;
        // The sign is lost and the digits stay, unlike the limits and the default, where a
        // negative number is read as such.
        QTest::newRow("X sign dropped") << lineWith({{X, "-5"}}) << 5 << "rtouch_0" << "Disable" << 1 << 0xFFFF << 1;
        // An empty name field falls back to the widget's own name, rtouch_0.
        QTest::newRow("empty name") << lineWith({{Name, ""}}) << 10 << "rtouch_0" << "Disable" << 1 << 0xFFFF << 1;
        QTest::newRow("Enable") << lineWith({{ReportToHost, "Enable"}}) << 10 << "rtouch_0" << "Enable" << 1 << 0xFFFF << 1;
        // The comparison is case-sensitive: "enable" counts as Disable.
        QTest::newRow("enable") << lineWith({{ReportToHost, "enable"}}) << 10 << "rtouch_0" << "Disable" << 1 << 0xFFFF << 1;
        // 0x9000 lies above 0x7FFF and is held there. 0xFFFF is the value for no link, and it is
        // also what a text without the 0x prefix or an empty field gives.
        QTest::newRow("link 0x9000") << lineWith({{Link, "0x9000"}}) << 10 << "rtouch_0" << "Disable" << 1 << 0x7FFF << 1;
        QTest::newRow("link 0x0004") << lineWith({{Link, "0x0004"}}) << 10 << "rtouch_0" << "Disable" << 1 << 4 << 1;
        QTest::newRow("link without x") << lineWith({{Link, "12"}}) << 10 << "rtouch_0" << "Disable" << 1 << 0xFFFF << 1;
        QTest::newRow("empty link") << lineWith({{Link, ""}}) << 10 << "rtouch_0" << "Disable" << 1 << 0xFFFF << 1;
        // Lock reads as 1 even when the line says 0, while a touch of 0 in the same line is kept.
        QTest::newRow("lock 0") << lineWith({{Lock, "0"}, {Touch, "0"}}) << 10 << "rtouch_0" << "Disable" << 0 << 0xFFFF << 1;
        // The line ends after reportToHost. The missing touch reads as 0, not as the 1 of a new
        // ring, and the link and the lock get 0xFFFF and 1.
        QTest::newRow("older line")
            << "rtouch_0:0x0000,10,20,200,200,,,,50,50,0,100,0,0,359,100,100,3,0,Left,0,0x000000,,,NULL,dial,Enable;"
            << 10 << "dial" << "Enable" << 0 << 0xFFFF << 1;
        // clang-format on
    }
    void otherFields()
    {
        QFETCH(QString, line);
        const RtouchRecord r = rtouch_FromCfgLine(line);
        // QTEST needs the value to have the same type as the column, hence the int casts on the
        // narrower record fields.
        QTEST(int(r.X), "x");
        QTEST(r.name, "name");
        QTEST(r.reportToHost, "report");
        QTEST(int(r.touch), "touch");
        QTEST(int(r.pairingLink), "link");
        QTEST(int(r.lock), "lock");
    }

    // An older line gains the three fields when it is written back.
    void olderLineWrittenBack()
    {
        const QString older =
            "rtouch_3:0x0010,10,20,200,200,0010_r.png,,,50,50,0,100,0,0,359,100,100,3,0,Left,0,0x000000,,,NULL,dial,"
            "Disable;";
        // chopped(1) takes off the closing semicolon so that the three fields can follow. The 27
        // fields before them must come back unchanged.
        QCOMPARE(rtouch_ToCfgLine(rtouch_FromCfgLine(older)), older.chopped(1) + ",0,0xFFFF,1;");
    }

    // --- Flash record ------------------------------------------------------------

    void recordBytes()
    {
        // The values are picked to show the encoding: 300 for the touch radius and 260 for the
        // font exceed a byte, and the negative minimum and default show the sign.
        const QString line = lineWith({{WriteAddr, "0x0040"},
                                       {X, "12"},
                                       {Y, "34"},
                                       {Foreground, "0012_ring.png"},
                                       {Background, "0003_bg.png"},
                                       {SlideButton, "0004_knob.png"},
                                       {SlideR, "45"},
                                       {TouchR, "300"},
                                       {MinValue, "-10"},
                                       {MaxValue, "200"},
                                       {DefaultValue, "-7"},
                                       {StartAngle, "30"},
                                       {FinalAngle, "300"},
                                       {PromptX, "50"},
                                       {PromptY, "60"},
                                       {IntegerDigit, "4"},
                                       {DecimalDigit, "1"},
                                       {Alignment, "Right"},
                                       {FontID, "260"},
                                       {FontColor, "0xFF0000"},
                                       {FirstIcon, "0020_d.png"},
                                       {LastIcon, "0031_d.png"},
                                       {Mode, "IconNum"},
                                       {ReportToHost, "Enable"},
                                       {Touch, "0"},
                                       {Link, "0x0002"}});
        int count = 0;
        const QByteArray record = recordOf(line, &count);
        QCOMPARE(count, 45);
        // Words lie low byte first: the final angle 300 is 2c 01 and the minimum -10 is f6 ff. The
        // touch radius and the font have one byte and keep the low one, 300 as 2c and 260 as 04.
        // The number's anchor is stored from the page's corner, not the widget's: 12 + 50 = 3e and
        // 34 + 60 = 5e.
        QCOMPARE(record.toHex(' '),
                 QByteArray("07 c0 2a 40 00 0c 00 22 00 0c 00 03 00 04 00 2d 00 2c f6 ff c8 00 1e 00 "
                            "2c 01 3e 00 5e 00 04 01 02 04 00 f8 00 14 00 1f 00 02 00 02 00"));
        // The default value is not in the record. It goes to the variable image at the write
        // address, where -7 is 0xFFF9 in 16 bits.
        QCOMPARE(variableImageWord(0x40), uint16_t(0xFFF9));
        QVERIFY(compileErrorLog.isEmpty());
    }

    void colour_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<QByteArray>("bytes");
        // The colour takes three bytes at either depth. Red is 0xF800 in RGB565, low byte first,
        // with a zero after it; in RGB888 blue comes first and red last.
        QTest::newRow("RGB565") << 0 << QByteArray("00 f8 00");
        QTest::newRow("RGB888") << 1 << QByteArray("00 00 ff");
    }
    void colour()
    {
        QFETCH(int, depth);
        colorDepth = uint8_t(depth);
        // Offset 34 is where the colour starts, right after the font byte.
        QTEST(recordOf(lineWith({{FontColor, "0xFF0000"}})).mid(34, 3).toHex(' '), "bytes");
    }

    void pictureNumbers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("number");
        // The number counts only when the name starts with four digits, and 0xFFFF stands for no
        // picture. A name with three digits gives the same word as an empty one.
        QTest::newRow("four digits") << "0012_x.png" << 12;
        QTest::newRow("three digits") << "012_x.png" << 0xFFFF;
        QTest::newRow("none") << "" << 0xFFFF;
    }
    void pictureNumbers()
    {
        QFETCH(QString, name);
        const QByteArray record = recordOf(lineWith({{Foreground, name}}));
        // The foreground's number sits at offset 9, behind the X at 5 and the Y at 7.
        QTEST(int(getLE16(reinterpret_cast<const uint8_t *>(record.constData()) + 9)), "number");
    }

    // The corner turned with the widget's size, the number's anchor as a point.
    void turned()
    {
        // The new X is 800 - Y - H = 580 because the turned rectangle has another corner at its
        // top left, and the new Y is the old X. The anchor has no height to take off: 800 - 60 =
        // 740, and 10 + 30 = 40.
        screenRotation = 1;
        const QByteArray record = recordOf(lineWith({{PromptX, "30"}, {PromptY, "40"}}));
        const auto *p = reinterpret_cast<const uint8_t *>(record.constData());
        QCOMPARE(int(getLE16(p + 5)), 800 - 20 - 200);
        QCOMPARE(int(getLE16(p + 7)), 10);
        QCOMPARE(int(getLE16(p + 26)), 800 - (20 + 40));
        QCOMPARE(int(getLE16(p + 28)), 10 + 30);
    }

    // The start value only where its word lies in the image, never a message.
    void startValue_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("imageSize");
        QTest::addColumn<int>("offset"); // of the value's high byte; -1 none
        // The image is counted in bytes and the address in words, so 0x7FFF starts at 65534, the
        // last pair of 65536 bytes. 0x6000 starts at 49152, exactly one past the smaller image,
        // while 0x5FFF still fits.
        QTest::newRow("last word") << "0x7FFF" << 65536 << 65534;
        QTest::newRow("past the Modbus image") << "0x6000" << 49152 << -1;
        QTest::newRow("last word of the Modbus image") << "0x5FFF" << 49152 << 49150;
    }
    void startValue()
    {
        QFETCH(QString, address);
        QFETCH(int, imageSize);
        QFETCH(int, offset);
        variableImageSize = imageSize;
        int count = 0;
        // The minimum of -5 is needed: with the 0 of newLine the default -2 would be clamped to 0
        // and its bytes could not be told from an untouched image.
        recordOf(lineWith({{WriteAddr, address}, {MinValue, "-5"}, {DefaultValue, "-2"}}), &count);
        QCOMPARE(count, 45);
        QVERIFY(compileErrorLog.isEmpty());
        if (offset < 0) {
            // An image of nothing but zeros shows that the value was not written elsewhere either.
            // The record is still complete and no message is logged.
            QCOMPARE(variableImage.count('\0'), variableImage.size());
            return;
        }
        // The image holds the high byte first, so -2 is FF then FE, the reverse of the byte order
        // in the record.
        QCOMPARE(uint8_t(variableImage.at(offset)), uint8_t(0xFF));
        QCOMPARE(uint8_t(variableImage.at(offset + 1)), uint8_t(0xFE));
    }

    // --- Pictures -----------------------------------------------------------------

    void angle_data()
    {
        QTest::addColumn<QVector<int>>("ring"); // startAngle, finalAngle, min, max, value
        QTest::addColumn<int>("angle");
        // 359 * 50 / 100 = 179.5, truncated to 179.
        QTest::newRow("half of 0..359") << QVector<int>{0, 359, 0, 100, 50} << 179;
        // The result includes the start angle: 90 + 180 * 50 / 100 = 180.
        QTest::newRow("from 90") << QVector<int>{90, 270, 0, 100, 50} << 180;
        QTest::newRow("range -100..100") << QVector<int>{0, 360, -100, 100, 0} << 180;
        // Equal angles give 0, not the start of 90, and equal limits in the next row give 0, not
        // 20. A range of 0 must be caught before the division.
        QTest::newRow("equal angles") << QVector<int>{90, 90, 0, 100, 50} << 0;
        QTest::newRow("equal limits") << QVector<int>{20, 360, 5, 5, 5} << 0;
    }
    void angle()
    {
        QFETCH(QVector<int>, ring);
        // The fields are set directly, without the clamps of rtouch_FromCfgLine, so the function
        // gets exactly the numbers of the row.
        RtouchRecord r;
        r.startAngle = int16_t(ring[0]);
        r.finalAngle = int16_t(ring[1]);
        r.minValue = int16_t(ring[2]);
        r.maxValue = int16_t(ring[3]);
        r.defaultValue = int16_t(ring[4]);
        QTEST(rtouch_ValueToAngle(r), "angle");
    }

    // The foreground up to the angle; the button on the circle where the
    // module puts it: around the ring's centre index 49 (of a width of 100),
    // its corner truncated as a whole (the point is the 7 x 7 button's
    // middle, 3 past the corner).
    void preview_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("finalAngle");
        QTest::addColumn<QString>("quarters");
        QTest::addColumn<QPoint>("button");
        // Angle 0 points straight down: the button's middle is at 49 and 49 + 40 = 89, and none of
        // the ring is shown.
        QTest::newRow("0") << 0 << 359 << "...." << QPoint(49, 89);
        // 49 - 40 sin 179 - 3 = 45.3, 49 + 40 cos 179 - 3 = 6.006
        QTest::newRow("50 over 0..359: 179 degrees") << 50 << 359 << "xx.." << QPoint(48, 9);
        // At 270 degrees the sine is -1 and the cosine 0, which puts the middle at (89, 49). The
        // final angle must be 360 here, as 359 would truncate to 269.
        QTest::newRow("75 over 0..360: 270 degrees") << 75 << 360 << "xxx." << QPoint(89, 49);
        // A final angle of 0 equals the start. The ring disappears but the button is still drawn,
        // at the place for angle 0.
        QTest::newRow("equal angles: hidden, below") << 50 << 0 << "...." << QPoint(49, 89);
    }
    void preview()
    {
        QFETCH(int, value);
        QFETCH(int, finalAngle);
        QFETCH(QPoint, button);
        fixture->writePicture("0010_ring.png", 100, 100, ringColour);
        fixture->writePicture("0011_button.png", 7, 7, buttonColour);
        const QImage image = rtouch_Paint(ringAt(value, finalAngle), projectDir);
        QCOMPARE(image.size(), QSize(100, 100));
        QTEST(quarters(image), "quarters");
        // The four samples pin the button to the pixel. Its 7 x 7 square reaches 3 from the
        // middle, so (-3, -3) is its corner, while 4 to the left and 4 below are just outside.
        QCOMPARE(image.pixel(button), buttonColour);
        QCOMPARE(image.pixel(button + QPoint(-3, -3)), buttonColour);
        QVERIFY(image.pixel(button + QPoint(-4, 0)) != buttonColour);
        QVERIFY(image.pixel(button + QPoint(0, 4)) != buttonColour);
    }

    // Equal angles hide the whole ring.
    void equalAnglesHideTheRing()
    {
        fixture->writePicture("0010_ring.png", 100, 100, ringColour);
        const QImage image = rtouch_Paint(ringAt(50, 0), projectDir);
        // The whole picture is searched because quarters() looks at four points only and would
        // miss a thin sliver of the ring.
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) QVERIFY(image.pixel(x, y) != ringColour);
    }

    // The background gives the size; without any picture the button lies
    // around (0, 0) of a clear W x H.
    void previewSize()
    {
        fixture->writePicture("0001_bg.png", 120, 110, backColour);
        fixture->writePicture("0010_ring.png", 100, 100, ringColour);
        fixture->writePicture("0011_button.png", 7, 7, buttonColour);
        // 100 over 0..360 is the full turn, so the ring covers its whole 100 x 100 area.
        RtouchRecord r = ringAt(100, 360);
        r.background = "0001_bg.png";
        QImage image = rtouch_Paint(r, projectDir);
        QCOMPARE(image.size(), QSize(120, 110));
        // (115, 105) lies outside a 100 x 100 picture, so it must show the background however the
        // ring is placed at the top left.
        QCOMPARE(image.pixel(115, 105), backColour);
        QCOMPARE(image.pixel(20, 50), ringColour);
        r.background.clear();
        // This name loads no picture, and the background is gone too, so the size falls back to
        // the record's 200 x 200.
        r.foreground = "../0010_ring.png";
        r.slide_R = 0;
        image = rtouch_Paint(r, projectDir);
        QCOMPARE(image.size(), QSize(200, 200));
        // With a radius of 0 the button's middle is at (0, 0), so it reaches from -3 to 3 and its
        // visible part covers (2, 2). The rest stays fully transparent.
        QCOMPARE(image.pixel(2, 2), buttonColour);
        QCOMPARE(image.pixel(50, 50), 0u);
    }

    void fontNumber()
    {
        // FontID 5 finds this file by the number at the start of its name. Its glyphs are solid,
        // so the edge of the text shows up as a plain colour change.
        fixture->writeFont("05_aFont.bin", solidAsciiFont(8, 12));
        fixture->writePicture("0010_ring.png", 100, 100, ringColour);
        // -125 with one decimal reads "-12.5". The minimum of -200 keeps the default from being
        // clamped to 0.
        RtouchRecord r = rtouch_FromCfgLine(lineWith({{Foreground, "0010_ring.png"},
                                                      {Mode, "FontNum"},
                                                      {FontID, "5"},
                                                      {FontColor, "0x00FF00"},
                                                      {MinValue, "-200"},
                                                      {DefaultValue, "-125"},
                                                      {DecimalDigit, "1"},
                                                      {PromptX, "60"},
                                                      {PromptY, "30"},
                                                      {Alignment, "Middle"}}));
        const QImage number = rtouch_DialogNumberPicture(r);
        QCOMPARE(number.size(), QSize(50, 12)); // "-12.5": five glyphs of 10
        const QImage image = rtouch_Paint(r, projectDir);
        // Middle centres the 50 wide number on the anchor at X = 60, so its first column is 60 -
        // 25 = 35 and column 34 must not have the font colour.
        QCOMPARE(image.pixel(60 - 25, 30), 0xFF00FF00u);
        QVERIFY(image.pixel(60 - 26, 30) != 0xFF00FF00u);
        // Ten decimals at the most: 10^12 would not divide.
        r.decimalDigit = 12;
        // Decimals are held at ten: a sign, a 0, the point and ten decimals make 13 glyphs. Twelve
        // decimals would make 15.
        QCOMPARE(rtouch_DialogNumberPicture(r).width(), 13 * 10); // "-0.0000000125"
    }

    // Digit pictures by their place after firstIcon; the point is place 10.
    void pictureNumber()
    {
        // The files run from 0020 for the digit 0 to 0030 for the point, padded to the four digits
        // a picture number needs.
        for (int code = 0; code <= 10; ++code)
            fixture->writePicture(QString("%1_d.png").arg(20 + code, 4, 10, QChar('0')), 6, 9, digitColour(code));
        RtouchRecord r = rtouch_FromCfgLine(lineWith({{Mode, "IconNum"},
                                                      {FirstIcon, "0020_d.png"},
                                                      {LastIcon, "0030_d.png"},
                                                      {MinValue, "-200"},
                                                      {DefaultValue, "-125"},
                                                      {DecimalDigit, "1"}}));
        const QImage number = rtouch_DialogNumberPicture(r);
        // The value is -125, but the minus has no picture and is left out, which leaves four
        // pictures 6 wide.
        QCOMPARE(number.size(), QSize(24, 9)); // "12.5"
        QString codes;
        for (int cell = 0; cell < 4; ++cell)
            for (int code = 0; code <= 10; ++code)
                if (number.pixel(cell * 6, 0) == digitColour(code)) codes += QString::number(code, 16);
        // The codes are joined in hex so that the point, code 10, stays one character: "a". A cell
        // that matched no colour would add nothing and shorten the string.
        QCOMPARE(codes, QString("12a5"));
        // Without a last icon there is no range to take digits from. The result is a clear 10 x 10
        // picture, not a null one.
        r.lastIcon.clear();
        QCOMPARE(rtouch_DialogNumberPicture(r).size(), QSize(10, 10));
        QCOMPARE(rtouch_DialogNumberPicture(r).pixel(5, 5), 0u);
    }

    void dialogPicture()
    {
        fixture->writePicture("0010_ring.png", 100, 100, ringColour);
        // rtouch_Paint would show the whole ring for this value. The dialog's picture shows the
        // bottom-left quarter and leaves the other two sampled quarters clear, so it does not
        // follow the value.
        RtouchRecord r = ringAt(100, 360);
        const QImage image = rtouch_DialogPicture(r, projectDir);
        QCOMPARE(image.size(), QSize(100, 100));
        QCOMPARE(image.pixel(25, 75), ringColour);
        QCOMPARE(image.pixel(75, 75), 0u);
        QCOMPARE(image.pixel(25, 25), 0u);
        r.foreground.clear();
        // Without a foreground the picture is null, unlike rtouch_Paint, which still returns a
        // clear image of W x H.
        QVERIFY(rtouch_DialogPicture(r, projectDir).isNull());
    }

    // The label shows the picture at its size; the line keeps its own W, H.
    void restore()
    {
        fixture->writePicture("0010_ring.png", 60, 60, ringColour);
        // An empty string means success. The label becomes 60 x 60 although the line says 200 x
        // 200.
        QCOMPARE(rtouch_Restore(lineWith({{Foreground, "0010_ring.png"}}), fixture->canvas()), QString());
        QCOMPARE(rtouchWidgets[0]->size(), QSize(60, 60));
        // newLine is const and replace() works in place, so a copy is changed. The digits after
        // rtouch_ choose the slot, here 1, and without a picture the label takes the W and H of
        // the line.
        QCOMPARE(rtouch_Restore(QString(newLine).replace("rtouch_0", "rtouch_1"), fixture->canvas()), QString());
        QVERIFY(rtouchWidgets[1]->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(rtouchWidgets[1]->size(), QSize(200, 200));
        // Index 40 is past the 32 slots and is refused with a message that names it.
        QCOMPARE(rtouch_Restore("rtouch_40:;", fixture->canvas()), QString("Error RTouch index:40"));
    }

    // --- Parameter table ---------------------------------------------------------

    void tableRows()
    {
        // The minimum has to go below the default, or -4 would be clamped to 0 before it reached
        // the table.
        rtouchEditRecord = rtouch_FromCfgLine(lineWith({{Touch, "0"}, {DefaultValue, "-4"}, {MinValue, "-9"}}));
        rtouch_FillParaTable(rtouchEditRecord);
        QCOMPARE(columnTexts(*paraModel, 0),
                 QStringList({"name", "writeAddr", "X", "Y", "W", "H", "slide_R", "touch_R", "minValue", "maxValue",
                              "defaultValue", "startAngle", "finalAngle", "reportToHost", "Touch Ctrl"}));
        QCOMPARE(columnTexts(*paraModel, 1), QStringList({"rtouch_0", "0x0000", "10", "20", "200", "200", "50", "50",
                                                          "-9", "100", "-4", "0", "359", "Disable", "Disable"}));
        // A touch value other than 0 shows as Enable, not just 1.
        rtouchEditRecord.touch = 2;
        rtouch_FillParaTable(rtouchEditRecord);
        QCOMPARE(paraCell(14), QString("Enable"));
    }

    void touchRow_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("touch");
        // Only the exact text "Enable" switches touch on. Another case or the number 1 gives 0.
        QTest::newRow("Enable") << "Enable" << 1;
        QTest::newRow("enable") << "enable" << 0;
        QTest::newRow("Disable") << "Disable" << 0;
        QTest::newRow("1") << "1" << 0;
    }
    void touchRow()
    {
        QFETCH(QString, typed);
        rtouchEditRecord = rtouch_FromCfgLine(lineWith({{Touch, "0"}}));
        rtouch_FillParaTable(rtouchEditRecord);
        setParaCell(14, typed);
        rtouch_FromParaTable(*paraModel);
        QTEST(int(rtouchEditRecord.touch), "touch");
    }

    // A table edit keeps what has no row (the pictures, the number display
    // an older file or the adjustment dialog set); only the link goes.
    void tableKeepsWhatHasNoRow()
    {
        const QString line = lineWith({{Foreground, "0010_r.png"},
                                       {Background, "0001_b.png"},
                                       {SlideButton, "0002_k.png"},
                                       {PromptX, "33"},
                                       {PromptY, "44"},
                                       {IntegerDigit, "4"},
                                       {DecimalDigit, "2"},
                                       {Alignment, "Right"},
                                       {FontID, "7"},
                                       {FontColor, "0x12AB34"},
                                       {FirstIcon, "0020_d.png"},
                                       {LastIcon, "0031_d.png"},
                                       {Mode, "FontNum"},
                                       {Link, "0x0003"}});
        rtouchEditRecord = rtouch_FromCfgLine(line);
        rtouch_FillParaTable(rtouchEditRecord);
        // Row 10 is defaultValue. The expected line differs from the first one in this field and
        // the link, so a field lost on the way through the table would show up here.
        setParaCell(10, "25");
        rtouch_FromParaTable(*paraModel);
        QCOMPARE(rtouch_ToCfgLine(rtouchEditRecord), lineWithFields(line, {{DefaultValue, "25"}, {Link, "0xFFFF"}}));
    }

    void pageClamp_data()
    {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("w");
        QTest::addColumn<QPoint>("xw");
        // The width is cut to the page's 800 first. A ring that fits but reaches past the edge is
        // moved instead: 700 becomes 800 - 200 = 600 and the width stays.
        QTest::newRow("too wide") << "0"
                                  << "900" << QPoint(0, 800);
        QTest::newRow("past the edge") << "700"
                                       << "200" << QPoint(600, 200);
    }
    void pageClamp()
    {
        QFETCH(QString, x);
        QFETCH(QString, w);
        rtouchEditRecord = rtouch_FromCfgLine(newLine);
        rtouch_FillParaTable(rtouchEditRecord);
        // Row 2 is X and row 4 is W. The point below holds X and W, not a position.
        setParaCell(2, x);
        setParaCell(4, w);
        rtouch_FromParaTable(*paraModel);
        QTEST(QPoint(rtouchEditRecord.X, rtouchEditRecord.W), "xw");
    }

    void commitAppendsBesideALongerName()
    {
        rtouchEditRecord = rtouch_FromCfgLine(QString(newLine).replace("rtouch_0", "rtouch_1"));
        // "rtouch_1" is also the start of "rtouch_10". The search has to match the whole name, or
        // the commit would overwrite the other ring's line instead of adding a new one.
        QStringList lines{"Page:0;", "rtouch_10:0x0001;"};
        rtouch_CommitLine("rtouch_1", lines);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(1), QString("rtouch_10:0x0001;"));
        QVERIFY(lines.at(2).startsWith("rtouch_1:0x0000,"));
    }

    // Only the two switches open a menu; no other row opens anything.
    void cellEditors()
    {
        const KindFunctions &f = *rtouchKind.functions;
        rtouchEditRecord = rtouch_FromCfgLine(newLine);
        for (int row = 0; row < 15; ++row) {
            const CellEditorSpec *e = f.cellEditor(row);
            // Rows 13 and 14 are reportToHost and Touch Ctrl, the last two of the fifteen rows.
            QCOMPARE(e != nullptr, row >= 13);
            if (e) QCOMPARE(e->menu, OptionMenu::EnableDisable);
        }
    }

    // The older edition edits the pictures and the number display in the
    // table and has no touch row; its line ends with reportToHost.
    void olderEdition()
    {
        edition = Edition::Tervain;
        // The file lets the font row show a name in place of the bare number 3. Reading the table
        // back must turn that name into 3 again.
        fixture->writeFont("03_smallFont.bin", solidAsciiFont(4, 6));
        rtouchEditRecord = rtouch_FromCfgLine(lineWith({{FontID, "3"}}));
        rtouch_FillParaTable(rtouchEditRecord);
        QCOMPARE(paraModel->rowCount(), 27);
        QCOMPARE(paraModel->item(6, 0)->text(), QString("foreground"));
        QCOMPARE(paraModel->item(26, 0)->text(), QString("reportToHost"));
        QCOMPARE(paraCell(21), QString("03_smallFont.bin"));
        // Row 6 is the foreground and row 16 the X of the number's anchor, rows that the other
        // edition's table does not have.
        setParaCell(6, "0012_ring.png");
        setParaCell(16, "7");
        rtouch_FromParaTable(*paraModel);
        QCOMPARE(rtouchEditRecord.foreground, QString("0012_ring.png"));
        QCOMPARE(int(rtouchEditRecord.promptNum_x), 7);
        QCOMPARE(int(rtouchEditRecord.fontID), 3);
        // The line stops at reportToHost in this edition, so touch, link and lock are not written.
        QVERIFY(rtouch_ToCfgLine(rtouchEditRecord).endsWith(",NULL,rtouch_0,Disable;"));
    }

    // --- Exports ------------------------------------------------------------------

    void varControlLine()
    {
        const RtouchRecord r = rtouch_FromCfgLine(lineWith({{Touch, "3"}}));
        // The export has the older field order but writes touch as a word: 3 becomes Enable and 0
        // becomes Disable. The other fields are the same as in the line.
        QCOMPARE(rtouch_VarControlLine(r), lineWith({{Touch, "Enable"}}));
        QCOMPARE(rtouch_VarControlLine(rtouch_FromCfgLine(lineWith({{Touch, "0"}}))), lineWith({{Touch, "Disable"}}));
        QCOMPARE(rtouchKind.functions->varControlLine(newLine), lineWith({{Touch, "Enable"}}));
    }

    void rows()
    {
        const KindFunctions &f = *rtouchKind.functions;
        // The name is "Dial", so the replace changes only the widget name before the colon and the
        // two can be told apart in the rows below.
        const QString line = QString(lineWith({{WriteAddr, "0x0010"},
                                               {Name, "Dial"},
                                               {MinValue, "-9"},
                                               {DefaultValue, "-5"},
                                               {Foreground, "0010_r.png"},
                                               {Background, "0001_b.png"},
                                               {SlideButton, "0002_k.png"},
                                               {FirstIcon, "0020_d.png"},
                                               {LastIcon, "0031_d.png"},
                                               {FontID, "7"}}))
                                 .replace("rtouch_0", "rtouch_2");
        QStringList display, touch;
        f.variableListRows(1, line, display, touch);
        // A ring is listed among the touch variables and not among the display ones.
        QVERIFY(display.isEmpty());
        QCOMPARE(touch, QStringList{"1,rtouch_2,Dial,0x0010,2, , \n"});
        const SerialCommandCalls calls = f.serialCommandRows(1, line);
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].value, QString("-5"));
        // The serial row takes the address without its 0x, while the variable list above keeps it.
        QCOMPARE(calls[0].addr, QString("0010"));
        QCOMPARE(calls[0].widgetName, QString("rtouch_2"));
        const AddressSpans spans = f.addressSpans(line);
        QCOMPARE(spans.size(), 1);
        QCOMPARE(spans[0].address, uint16_t(0x10));
        QCOMPARE(spans[0].words, 1u);
        const PictureUse use = f.pictureUse(line);
        QCOMPARE(use.singles, QStringList({"0001_b.png", "0010_r.png", "0002_k.png"}));
        // The mode of this line is NULL, yet the digit pictures and font 7 are still reported as
        // used.
        QVERIFY(use.hasRange);
        QCOMPARE(use.lastIcon, QString("0031_d.png"));
        QCOMPARE(use.formatCode, 8);
        QCOMPARE(use.messages, IconMessageRow::Range);
        QCOMPARE(f.fontUse(line).ids, QList<int>{7});
        QCOMPARE(f.buildFacts(lineWithFields(line, {{Link, "0x0002"}})).pairingLink, uint16_t(2));
        // The link is the next to last field, before the lock, hence section -2. It is written as
        // 0x and four digits.
        QCOMPARE(f.withPairingLink(line, 6).section(',', -2, -2), QString("0x0006"));

        // The paste takes the next address.
        rtouchEditRecord = rtouch_FromCfgLine(line);
        QCOMPARE(f.pasteAddressWords(), 1);
        // The address goes into rtouchEditRecord, so the record to be pasted has to be there
        // before the call.
        f.assignPasteAddresses(0x0033);
        QCOMPARE(rtouchEditRecord.writeAddr, uint16_t(0x0033));
    }

    void headerDefine()
    {
        // cHeaderLines is given page names and reads the page from the project folder, so the file
        // must exist first.
        fixture->project().writeFile("Plugin/Page0000.cfg",
                                     QString("Page:0;\n" + QString(lineWith({{WriteAddr, "0x0012"}})) + "\n").toUtf8());
        const QStringList lines = cHeaderLines(projectDir, {"Page0000"}, false);
        QCOMPARE(lines.size(), 2);
        // The define is built from the page number and the widget's name, and its value is the
        // write address as the line spells it.
        QVERIFY2(lines.at(1).startsWith("#define  _RTOUCH_PAGE0_rtouch_0"), qPrintable(lines.at(1)));
        QVERIFY(lines.at(1).endsWith("0x0012"));
    }
};

// The tests create labels, which need the application object this macro sets up. The class is
// declared in a .cpp file, so its moc output has to be included below it.
QTEST_MAIN(TestRtouch)
#include "tst_rtouch.moc"
