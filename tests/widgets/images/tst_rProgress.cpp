// The ring progress bar's own rules; what every kind shares is the
// conformance test's (tests/widgets/tst_kindconformance.cpp).
#include "flashbuild/buildstate.h"
#include "foundation/common/binio.h"
#include "foundation/foundationstate.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "project/projectstate.h"
#include "support/kindfixture.h"
#include "support/linefields.h"
#include "support/paracells.h"
#include "widgets/celleditors.h"
#include "widgets/images/rProgress.h"
#include "widgets/slottables.h"

#include <QtTest>
#include <memory>

namespace {

// The line rProgress_New must produce for slot 0 once init() has set the rectangle 10, 20, 100,
// 100 and the write address 5. It is also the base the other tests edit field by field, so
// changing a default here moves expectations far beyond newRing().
const QString newLine =
    "rProgress_0:0xFFFF,0x0005,10,20,100,100,,,0,100,0,0,359,50,50,3,0,Left,0,0x000000,,,NULL,rProgress_0,0xFFFF,1;";

// Field numbers of the line (1-based).
enum Field {
    // Fields 1 to 23 have the same numbers as the parameter table's rows, so row 19 in the table
    // tests is FontID here. Name breaks the pattern: it is field 24 but row 0. Link and Lock have
    // no row.
    ParameterAddr = 1,
    WriteAddr = 2,
    X = 3,
    Y = 4,
    W = 5,
    H = 6,
    Foreground = 7,
    Background = 8,
    MinValue = 9,
    MaxValue = 10,
    DefaultValue = 11,
    StartAngle = 12,
    FinalAngle = 13,
    PromptX = 14,
    PromptY = 15,
    IntegerDigit = 16,
    DecimalDigit = 17,
    Alignment = 18,
    FontID = 19,
    FontColor = 20,
    FirstIcon = 21,
    LastIcon = 22,
    Mode = 23,
    Name = 24,
    Link = 25,
    Lock = 26,
};

// The map is keyed by the Field numbers above. A field that is not in the map keeps the new
// widget's value, so a test names just what it is about.
QString lineWith(const QMap<int, QString> &fields)
{
    return lineWithFields(newLine, fields);
}

// The count is what the record function returns, kept apart from the size of the bytes so that
// limits() can check that both are 41.
QByteArray recordOf(const QString &line, int *count = nullptr)
{
    return writtenRecord(rProgress_FlashRecord, line, count);
}

// Both colours carry a full alpha byte, because the tests compare whole ARGB pixels: ring,
// background and an untouched pixel of 0 can then never be confused.
const QRgb ringColour = 0xFFCC2211;
const QRgb backgroundColour = 0xFF1122CC;

// A ring of 0..360 over 0..100 at that value, its foreground a 100 x 100
// square of ringColour.
RProgressRecord ringAt(int value)
{
    // The final angle is raised from the new line's 359 to 360 so that quarters of the range are
    // exact quarter turns: value 25 gives 90 degrees. The record passes through the reader, which
    // holds the value to 0..100. The picture named here does not exist until the test writes it
    // through the fixture.
    RProgressRecord r = rProgress_FromCfgLine(
        lineWith({{Foreground, "0010_ring.png"}, {FinalAngle, "360"}, {DefaultValue, QString::number(value)}}));
    return r;
}

// Which of the four quarters of a 100 x 100 preview show the ring, sampled
// well inside each: bottom-left, top-left, top-right, bottom-right.
QString quarters(const QImage &image)
{
    // The sample order is the order in which the ring fills, so a growing value adds an x from the
    // left. A point showing the background or nothing gives a dot alike.
    QString shown;
    for (const QPoint p : {QPoint(25, 75), QPoint(25, 25), QPoint(75, 25), QPoint(75, 75)})
        shown += image.pixel(p) == ringColour ? QLatin1Char('x') : QLatin1Char('.');
    return shown;
}

} // namespace

// Qt Test runs init() and cleanup() around each data row, not just around each function, so rows
// cannot pass state to each other through the fixture. The kind keeps its slots, edit record and
// next address in globals; a test sets those globals first and then calls the kind's functions,
// which read them.
class TestRProgress : public QObject {
    Q_OBJECT

    std::unique_ptr<KindFixture> fixture;

private slots:
    void init()
    {
        // Drops a fixture that is still held before the next is built. The assignment alone would
        // construct the new one first and destroy the old one afterwards, so the two lifetimes
        // would overlap.
        fixture.reset();
        fixture = std::make_unique<KindFixture>();
        // The rectangle and the address feed rProgress_New and appear in newLine as 10,20,100,100
        // and 0x0005. They are set after the fixture is built so that nothing its constructor does
        // can replace them.
        newWidgetRect = QRect(10, 20, 100, 100);
        nextWriteAddress = 5;
        // The edit record is a global that New and the table read-back write to, so it starts from
        // defaults in each row.
        rProgressEditRecord = RProgressRecord();
    }
    void cleanup() { fixture.reset(); }

    // --- New and the line ------------------------------------------------------

    void newRing()
    {
        // New returns 1 when it found a slot and leaves the new widget's record in
        // rProgressEditRecord, which is why the next check can turn that global into a line.
        QCOMPARE(rProgress_New(fixture->canvas()), 1);
        QCOMPARE(rProgress_ToCfgLine(rProgressEditRecord), newLine);
        // The start value takes one word, so the next free address moves from 5 to 6.
        QCOMPARE(nextWriteAddress, 6u);
        // Neither picture is named and the mode is NULL, so there is nothing to draw and the label
        // gets no pixmap at all rather than an empty one.
        QVERIFY(rProgressWidgets[0]->pixmap(Qt::ReturnByValue).isNull());
    }

    void thirtyThirdRefused()
    {
        // Fills the slots up to the capacity constant. A refusal is then reported in two ways: New
        // returns 0 instead of 1, and the slot search returns -1.
        for (int i = 0; i < rProgressCapacity; ++i) QCOMPARE(rProgress_New(fixture->canvas()), 1);
        QCOMPARE(rProgress_New(fixture->canvas()), 0);
        QCOMPARE(rProgress_FreeSlot(), -1);
    }

    void limitsAndAngles_data()
    {
        QTest::addColumn<QString>("line");
        // The five numbers are read as one vector because the rules act on each other: raising the
        // maximum or lowering the minimum also moves the start value.
        QTest::addColumn<QVector<int>>("read"); // min, max, start value, startAngle, finalAngle
        // clang-format off
        QTest::newRow("new") << newLine << QVector<int>{0, 100, 0, 0, 359};
        // A maximum below the minimum becomes minimum + 1, here 51. The start value 0 of the new
        // line is then outside 50..51 and is raised to 50.
        QTest::newRow("max below min") << lineWith({{MinValue, "50"}, {MaxValue, "10"}}) << QVector<int>{50, 51, 50, 0, 359};
        // Equality is allowed, so the range can be zero wide. Code that divides by the range has
        // to cope with that; see the last row of angle_data().
        QTest::newRow("max equal to min stays") << lineWith({{MinValue, "7"}, {MaxValue, "7"}}) << QVector<int>{7, 7, 7, 0, 359};
        // Minimum + 1 would not fit a signed 16-bit number here, so the minimum gives way instead:
        // the pair becomes 32766 and 32767, and the start value follows to 32766.
        QTest::newRow("min 32767 above max") << lineWith({{MinValue, "32767"}, {MaxValue, "5"}}) << QVector<int>{32766, 32767, 32766, 0, 359};
        QTest::newRow("start value above max") << lineWith({{DefaultValue, "500"}}) << QVector<int>{0, 100, 100, 0, 359};
        QTest::newRow("start value below min") << lineWith({{DefaultValue, "-5"}}) << QVector<int>{0, 100, 0, 0, 359};
        // The limits keep their sign, unlike X and the angles. The start value 0 lies inside
        // -12..100 and stays.
        QTest::newRow("negative min") << lineWith({{MinValue, "-12"}}) << QVector<int>{-12, 100, 0, 0, 359};
        // The start angle is held to 359. The final angle of 359 is now equal to it and is left
        // alone, since just a smaller one is lifted.
        QTest::newRow("start 400") << lineWith({{StartAngle, "400"}}) << QVector<int>{0, 100, 0, 359, 359};
        // The final angle may reach 360, one more than the start angle, which is what makes a full
        // turn possible.
        QTest::newRow("final 500") << lineWith({{FinalAngle, "500"}}) << QVector<int>{0, 100, 0, 0, 360};
        // A final angle below the start becomes start + 1, so 90 and 10 read as 90 and 91.
        QTest::newRow("final below start") << lineWith({{StartAngle, "90"}, {FinalAngle, "10"}}) << QVector<int>{0, 100, 0, 90, 91};
        // The two upper bounds fit together: the largest start, 359, plus 1 is 360, still a
        // permitted final angle.
        QTest::newRow("359 then 0") << lineWith({{StartAngle, "359"}, {FinalAngle, "0"}}) << QVector<int>{0, 100, 0, 359, 360};
        // The minus is ignored and the digits are kept: -30 reads as 30, not as 0 or 330.
        QTest::newRow("angle sign dropped") << lineWith({{StartAngle, "-30"}}) << QVector<int>{0, 100, 0, 30, 359};
        // clang-format on
    }
    void limitsAndAngles()
    {
        QFETCH(QString, line);
        QFETCH(QVector<int>, read);
        const RProgressRecord r = rProgress_FromCfgLine(line);
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // of the macro's arguments.
        QCOMPARE((QVector<int>{r.minValue, r.maxValue, r.defaultValue, r.startAngle, r.finalAngle}), read);
    }

    void otherFields_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("link");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("lock");
        QTest::newRow("new") << newLine << 0xFFFF << "rProgress_0" << 10 << 1;
        // A link above 0x7FFF is held to 0x7FFF. The value 0xFFFF is the exception and means no
        // link, as the first row shows.
        QTest::newRow("link 0x8000") << lineWith({{Link, "0x8000"}}) << 0x7FFF << "rProgress_0" << 10 << 1;
        // A link must be written in the 0x form. A plain 12 is not read as decimal or as hex but
        // counts as no link.
        QTest::newRow("link without x") << lineWith({{Link, "12"}}) << 0xFFFF << "rProgress_0" << 10 << 1;
        // This line ends after the name, two fields short. The absent link reads as 0xFFFF and the
        // absent lock as 1, and the name is still found in its place.
        QTest::newRow("link missing") << "rProgress_0:0xFFFF,0x0005,10,20,100,100,,,0,100,0,0,359,50,50,3,0,Left,0,"
                                         "0x000000,,,NULL,ring;"
                                      << 0xFFFF << "ring" << 10 << 1;
        // An empty name is not replaced by the object name.
        QTest::newRow("empty name stays") << lineWith({{Name, ""}}) << 0xFFFF << "" << 10 << 1;
        // X drops its minus, giving 12, and a lock of 0 is still read as 1.
        QTest::newRow("X sign dropped, lock 0")
            << lineWith({{X, "-12"}, {Lock, "0"}}) << 0xFFFF << "rProgress_0" << 12 << 1;
    }
    void otherFields()
    {
        QFETCH(QString, line);
        const RProgressRecord r = rProgress_FromCfgLine(line);
        // The casts are needed because QTEST wants the value's type to be the type of the column,
        // and the columns are int while the record's fields are narrower.
        QTEST(int(r.pairingLink), "link");
        QTEST(r.name, "name");
        QTEST(int(r.X), "x");
        QTEST(int(r.lock), "lock");
    }

    // --- Flash record ------------------------------------------------------------

    void recordBytes()
    {
        // Most fields get a value of their own, so two fields swapped in the record would show in
        // the byte comparison.
        const QString line = lineWith({{ParameterAddr, "0x0100"},
                                       {WriteAddr, "0x0040"},
                                       {X, "12"},
                                       {Y, "34"},
                                       {Foreground, "0012_ring.png"},
                                       {Background, "0003_bg.png"},
                                       {MinValue, "-10"},
                                       {MaxValue, "200"},
                                       {DefaultValue, "50"},
                                       {StartAngle, "30"},
                                       {FinalAngle, "300"},
                                       {PromptX, "50"},
                                       {PromptY, "60"},
                                       {DecimalDigit, "1"},
                                       {Alignment, "Middle"},
                                       {FontID, "5"},
                                       {FontColor, "0xFF0000"},
                                       {FirstIcon, "0020_d.png"},
                                       {LastIcon, "0031_d.png"},
                                       {Mode, "FontNum"},
                                       {Link, "0x0002"}});
        int count = 0;
        const QByteArray record = recordOf(line, &count);
        // Byte 4 of the record, 0x24, equals the 36 bytes that follow it, which gives 5 + 36 = 41
        // in total. Adding a field changes both numbers.
        QCOMPARE(count, 41);
        // Words are stored low byte first: the minimum -10 is f6 ff and the final angle 300 is 2c
        // 01. The number's anchor is absolute, X + PromptX = 12 + 50 = 62 (3e) and Y + PromptY =
        // 34 + 60 = 94 (5e). Pictures are stored by the number that starts the file name, so
        // 0012_ring.png becomes 0c 00. The start value is not in the record.
        QCOMPARE(record.toHex(' '), QByteArray("0c 00 00 01 24 40 00 0c 00 22 00 0c 00 03 00 f6 ff c8 00 1e 00 2c 01 "
                                               "3e 00 5e 00 03 01 01 05 00 f8 00 14 00 1f 00 01 02 00"));
        // The start value goes to the variable image instead, at the word named by writeAddr.
        QCOMPARE(variableImageWord(0x40), uint16_t(50));
        // The block: the lead 0x22 and record bytes 5..38, without the link.
        QCOMPARE(uint8_t(variableImage.at(0x200)), uint8_t(0x22));
        // Addresses count 16-bit words, so parameterAddr 0x0100 is byte 0x200. The lead byte takes
        // that place and its value, 0x22, is the 34 bytes compared here.
        QCOMPARE(variableImage.mid(0x201, 34), record.mid(5, 34));
        // The link is 2 in this line, so copying it along would leave 02 here. Untouched zeros
        // show that the block stops before it.
        QCOMPARE(variableImage.mid(0x201 + 34, 2), QByteArray(2, '\0'));
        QVERIFY(compileErrorLog.isEmpty());
    }

    void colour_data()
    {
        // Red is used because it tells the byte order apart in both depths: 0xF800 is stored as 00
        // f8 with a third byte of 00, while the 24-bit form stores red last.
        QTest::addColumn<int>("depth");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("RGB565") << 0 << QByteArray("00 f8 00");
        QTest::newRow("RGB888") << 1 << QByteArray("00 00 ff");
    }
    void colour()
    {
        QFETCH(int, depth);
        // The depth is a global read while the record is written, so it has to be set before
        // recordOf() runs.
        colorDepth = uint8_t(depth);
        // Bytes 31 to 33 hold the font colour. They take three bytes in either depth, so the
        // fields behind them do not move.
        QTEST(recordOf(lineWith({{FontColor, "0xFF0000"}})).mid(31, 3).toHex(' '), "bytes");
    }

    // The widget's corner turned with its size, the number's anchor as a point.
    void turned()
    {
        // Has to be set before the record is written, since the turn is applied there and not when
        // the line is read.
        screenRotation = 1;
        const QByteArray record = recordOf(lineWith({{PromptX, "30"}, {PromptY, "40"}}));
        // Points into the record's own buffer, so the byte array has to outlive it. The offsets
        // below are those of X, Y and the two prompt fields in recordBytes().
        const auto *p = reinterpret_cast<const uint8_t *>(record.constData());
        // A turned rectangle needs a new top-left corner, so its extent is taken off as well: 800
        // - 20 - 100 = 680. The old X, 10, becomes the new Y.
        QCOMPARE(int(getLE16(p + 7)), 800 - 20 - 100);
        QCOMPARE(int(getLE16(p + 9)), 10);
        // The anchor is a single point, so no extent is subtracted: (10 + 30, 20 + 40) = (40, 60)
        // turns into (740, 40).
        QCOMPARE(int(getLE16(p + 23)), 800 - (20 + 40));
        QCOMPARE(int(getLE16(p + 25)), 10 + 30);
    }

    void limits_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("imageSize");
        QTest::addColumn<QString>("log");
        const QString noBlock = "rProgress_0: RingTouch parameterAddr + datas are more than Max value\n";
        // The block needs 1 + 34 = 35 bytes, which is 18 words. From 0x7FEE they end at 0x7FFF,
        // the last word of a 65536-byte image; starting one word later, as in the next row, would
        // need word 0x8000.
        QTest::newRow("block to the end") << lineWith({{ParameterAddr, "0x7FEE"}}) << 65536 << QString();
        QTest::newRow("block past the end") << lineWith({{ParameterAddr, "0x7FEF"}}) << 65536 << noBlock;
        // The address 0xFFFF means no variable. The start value 9 is dropped without a message,
        // which the check for an all-zero image confirms.
        QTest::newRow("writeAddr 0xFFFF")
            << lineWith({{WriteAddr, "0xFFFF"}, {DefaultValue, "9"}}) << 65536 << QString();
        // An image of 49152 bytes holds words 0 to 0x5FFF, so 0x6000 is the first address outside
        // it.
        QTest::newRow("writeAddr past the Modbus image")
            << lineWith({{WriteAddr, "0x6000"}}) << 49152 << "rProgress_0: write address is more than Max value\n";
    }
    void limits()
    {
        QFETCH(QString, line);
        QFETCH(int, imageSize);
        // The limit is a global apart from the image's buffer. The buffer itself has to stay long
        // enough for the read at byte 2 * 0x7FEE = 65500 below, even in the row that sets 49152.
        variableImageSize = imageSize;
        int count = 0;
        const QByteArray record = recordOf(line, &count);
        // A block or start value that does not fit is logged, but the flash record is still
        // written in full, so the records after it keep their places.
        QCOMPARE(count, 41);
        QCOMPARE(record.size(), 41);
        QTEST(compileErrorLog, "log");
        // The tag is a plain char pointer. Comparing it with a QByteArray compares the text, where
        // two pointers would compare addresses.
        const bool block = QTest::currentDataTag() == QByteArray("block to the end");
        QCOMPARE(uint8_t(variableImage.at(2 * 0x7FEE)), uint8_t(block ? 0x22 : 0));
        // Covers both kinds of write: in these rows neither a part of the block nor the start
        // value may have reached the image.
        if (!block) QCOMPARE(variableImage.count('\0'), variableImage.size());
    }

    // --- Pictures -----------------------------------------------------------------

    // The module's angle: from startAngle by the value's share of the range.
    void angle_data()
    {
        QTest::addColumn<QVector<int>>("ring"); // startAngle, finalAngle, min, max, value
        QTest::addColumn<int>("angle");
        QTest::newRow("a quarter") << QVector<int>{0, 360, 0, 100, 25} << 90;
        QTest::newRow("a half") << QVector<int>{0, 360, 0, 100, 50} << 180;
        QTest::newRow("whole") << QVector<int>{0, 360, 0, 100, 100} << 360;
        // The share is applied to the sweep and then added to the start: 90 + (270 - 90) * 50 /
        // 100 = 180.
        QTest::newRow("from 90") << QVector<int>{90, 270, 0, 100, 50} << 180;
        // The share is measured from the minimum, so 150 in 100..200 is a half and not three
        // quarters.
        QTest::newRow("range 100..200") << QVector<int>{0, 360, 100, 200, 150} << 180;
        // 359 * 33 / 100 = 118.47, and the fraction is cut off rather than rounded.
        QTest::newRow("truncated") << QVector<int>{0, 359, 0, 100, 33} << 118;
        // A range of zero would be a division by zero. The result is the start angle instead,
        // which means an arc of no width.
        QTest::newRow("max equal to min") << QVector<int>{20, 360, 5, 5, 5} << 20;
    }
    void angle()
    {
        QFETCH(QVector<int>, ring);
        // Built field by field instead of from a line, so the reader's limits do not touch the
        // inputs and the calculation is tested alone.
        RProgressRecord r;
        r.startAngle = int16_t(ring[0]);
        r.finalAngle = int16_t(ring[1]);
        r.minValue = int16_t(ring[2]);
        r.maxValue = int16_t(ring[3]);
        r.defaultValue = int16_t(ring[4]);
        QTEST(rProgress_ValueToAngleSpan(r), "angle");
    }

    // The sector runs clockwise from straight down: the bottom-left quarter
    // first, then the top-left, ...
    void sector_data()
    {
        // The values are the ends of the quarters, where the sector's calculation passes from one
        // quarter to the next. The sample points lie on the diagonals, far from these edges, so a
        // pixel more or less at an edge does not matter.
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("quarters");
        QTest::newRow("0") << 0 << "....";
        QTest::newRow("25") << 25 << "x...";
        QTest::newRow("50") << 50 << "xx..";
        QTest::newRow("75") << 75 << "xxx.";
        QTest::newRow("100") << 100 << "xxxx";
    }
    void sector()
    {
        QFETCH(int, value);
        // The picture has to be on disk before painting, as Paint looks it up by name under
        // projectDir.
        fixture->writePicture("0010_ring.png", 100, 100, ringColour);
        const QImage image = rProgress_Paint(ringAt(value), projectDir);
        QCOMPARE(image.size(), QSize(100, 100));
        QTEST(quarters(image), "quarters");
    }

    // Within a quarter the edge follows the tangent: at 30 degrees the ray
    // meets the bottom edge tan(30) x 50 = 28 pixels left of the centre.
    void partOfAQuarter()
    {
        fixture->writePicture("0010_ring.png", 100, 100, ringColour);
        RProgressRecord r = ringAt(0);
        r.finalAngle = 360;
        // With 360 as both the maximum and the final angle, one unit of value is one degree, so
        // the value 30 below is an edge at 30 degrees.
        r.maxValue = 360;
        r.defaultValue = 30;
        const QImage image = rProgress_Paint(r, projectDir);
        // Just left of straight down, where the sweep begins.
        QCOMPARE(image.pixel(49, 95), ringColour);
        // 24 pixels left and 48 below the centre. The edge at that depth is tan(30) x 48, about
        // 27.7 pixels to the left, so this point is still inside.
        QCOMPARE(image.pixel(26, 98), ringColour);
        // 35 pixels left at the same depth is past the edge, and a pixel outside the sector is
        // fully transparent.
        QCOMPARE(image.pixel(15, 98), 0u);
        // Near the centre the sector is narrow: 5 pixels down it reaches about 3 pixels to the
        // left, and this point is 10 away. It would be filled if the edge did not start at the
        // centre.
        QCOMPARE(image.pixel(40, 55), 0u);
    }

    void noArcWithoutRange()
    {
        fixture->writePicture("0010_ring.png", 100, 100, ringColour);
        RProgressRecord r = ringAt(0);
        // Changed after reading, as a range of zero makes the angle fall back to the start angle.
        // The picture is there, so the empty result comes from the arc and not from a missing
        // file.
        r.maxValue = r.minValue;
        QCOMPARE(quarters(rProgress_Paint(r, projectDir)), QString("...."));
    }

    // The background's size, the ring over it; without pictures a clear W x H.
    void previewSize()
    {
        fixture->writePicture("0001_bg.png", 120, 110, backgroundColour);
        fixture->writePicture("0010_ring.png", 100, 100, ringColour);
        // A value of 100 draws the whole ring, so the sector's edge plays no part in these checks.
        RProgressRecord r = ringAt(100);
        r.background = "0001_bg.png";
        QImage image = rProgress_Paint(r, projectDir);
        QCOMPARE(image.size(), QSize(120, 110));
        // This point lies outside the 100 x 100 ring but inside the background, so it shows that
        // the ring is drawn unscaled from the top-left corner.
        QCOMPARE(image.pixel(110, 105), backgroundColour);
        QCOMPARE(image.pixel(50, 50), ringColour);
        // Neither name gives a picture now: the background was never written, and the foreground
        // carries a path although a file of that plain name exists. The preview falls back to W x
        // H, 100 x 100, and stays transparent.
        r.background = "0002_none.png";
        r.foreground = "../0010_ring.png";
        image = rProgress_Paint(r, projectDir);
        QCOMPARE(image.size(), QSize(100, 100));
        QCOMPARE(image.pixel(50, 50), 0u);
    }

    void numberText_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        // The value is an integer and the decimals just place the point, so 25 with one decimal is
        // 2.5.
        QTest::newRow("one decimal") << "FontNum" << 25 << 1 << "2.5";
        QTest::newRow("font keeps the sign") << "FontNum" << -25 << 1 << "-2.5";
        // The same value as the row above loses its minus, since this mode has pictures for digits
        // and none for a sign.
        QTest::newRow("pictures drop it") << "IconNum" << -25 << 1 << "2.5";
        QTest::newRow("no decimals") << "FontNum" << -7 << 0 << "-7";
        // Zeros are put in ahead of short values: 5 with two decimals needs 0.05, and the sign
        // stays in front of them.
        QTest::newRow("below one") << "FontNum" << -5 << 2 << "-0.05";
        // The field is a byte and can hold 255, but ten decimals are the most that are used: 32767
        // becomes ten places after the point.
        QTest::newRow("decimals held to 10") << "FontNum" << 32767 << 255 << "0.0000032767";
    }
    void numberText()
    {
        QFETCH(QString, mode);
        QFETCH(int, value);
        QFETCH(int, decimals);
        RProgressRecord r;
        r.digitDisplayMode = mode;
        // The widest 16-bit range, so that no value in the table is outside its limits.
        r.minValue = -32768;
        r.maxValue = 32767;
        r.defaultValue = int16_t(value);
        r.decimalDigit = uint8_t(decimals);
        QTEST(rProgress_NumberText(r), "text");
    }

    // The font digits from the first file of the id, placed by alignment.
    void fontNumber_data()
    {
        QTest::addColumn<QString>("alignment");
        QTest::addColumn<int>("left");
        QTest::newRow("Left") << "Left" << 50;
        // The anchor is the left edge, the middle or the right edge of the number's picture. The
        // picture is 40 wide, so Middle starts at 50 - 20 = 30 and Right at 50 - 40 = 10.
        QTest::newRow("Middle") << "Middle" << 50 - 20;
        QTest::newRow("Right") << "Right" << 50 - 40;
        // The words are compared with their case, and one that is not known is placed as Left.
        QTest::newRow("other word") << "middle" << 50;
    }
    void fontNumber()
    {
        QFETCH(QString, alignment);
        QFETCH(int, left);
        // Two files share the id 05, in different sizes. The 40 x 12 picture below can just come
        // from the 8 x 12 font, which pins the choice of the first name.
        fixture->writeFont("05_aFont.bin", solidAsciiFont(8, 12));
        fixture->writeFont("05_bFont.bin", solidAsciiFont(4, 6));
        // The minimum has to be lowered as well: with the new line's 0 the reader would raise -25
        // to 0 and the text would lose its sign and digits.
        RProgressRecord r = rProgress_FromCfgLine(lineWith({{Mode, "FontNum"},
                                                            {FontID, "5"},
                                                            {FontColor, "0x00FF00"},
                                                            {DefaultValue, "-25"},
                                                            {MinValue, "-100"},
                                                            {DecimalDigit, "1"},
                                                            {PromptX, "50"},
                                                            {PromptY, "30"},
                                                            {Alignment, alignment}}));
        const QImage number = rProgress_DialogNumberPicture(r, projectDir);
        QCOMPARE(number.size(), QSize(40, 12)); // "-2.5": four 8 x 12 glyphs, 2 apart
        const QImage image = rProgress_Paint(r, projectDir);
        QCOMPARE(image.size(), QSize(100, 100));
        QCOMPARE(image.pixel(left, 30), 0xFF00FF00u);
        // The last glyph starts at 3 x 10 = 30 and is 8 wide, so its last column is 37 and its
        // last row is 30 + 11 = 41. Columns 38 and 39 are the gap that each glyph brings along,
        // the last one included.
        QCOMPARE(image.pixel(left + 37, 41), 0xFF00FF00u);
        // This and the next two probe just outside the number on the left, right and bottom, so a
        // shift by one pixel fails.
        QCOMPARE(image.pixel(left - 1, 30), 0u);
        QCOMPARE(image.pixel(left + 40, 30), 0u);
        QCOMPARE(image.pixel(left, 42), 0u);
    }

    // The digits are the pictures after firstIcon in the folder's listing;
    // an entry past its end is skipped, and the row keeps its full width.
    void pictureNumber()
    {
        // Writes 0020_d.png to 0023_d.png with red at 0, 40, 80 and 120, so the colour of a drawn
        // digit tells which file it came from.
        for (int i = 0; i < 4; ++i)
            fixture->writePicture(QString("%1_d.png").arg(20 + i, 4, 10, QChar('0')), 10, 15, qRgb(40 * i, 200, 9));
        RProgressRecord r = rProgress_FromCfgLine(
            lineWith({{Mode, "IconNum"}, {FirstIcon, "0020_d.png"}, {LastIcon, "0031_d.png"}, {DefaultValue, "31"}}));
        QImage number = rProgress_DialogNumberPicture(r, projectDir);
        QCOMPARE(number.size(), QSize(20, 15));
        // Digit d is the entry d places after firstIcon, so firstIcon itself is the zero. For 31
        // the first digit is 0023 with red 120 and the second is 0021 with red 40.
        QCOMPARE(number.pixel(0, 0), qRgb(120, 200, 9));
        QCOMPARE(number.pixel(10, 0), qRgb(40, 200, 9));
        // Entries 4 and 5 are past the four files. Both digits are left out, yet the row is still
        // two pictures wide and stays transparent.
        r.defaultValue = 45;
        number = rProgress_DialogNumberPicture(r, projectDir);
        QCOMPARE(number.size(), QSize(20, 15));
        QCOMPARE(number.pixel(0, 0), 0u);
        // Without the first picture in the folder there is no place to count from, and the result
        // is a null image instead of an empty row.
        r.firstIcon = "0099_x.png";
        QVERIFY(rProgress_DialogNumberPicture(r, projectDir).isNull());
        r.firstIcon = "0020_d.png";
        // An empty lastIcon also gives no number. It needs a name but not a file: 0031_d.png was
        // never written and the digits above were still drawn.
        r.lastIcon.clear();
        QVERIFY(rProgress_DialogNumberPicture(r, projectDir).isNull());
    }

    void dialogPicture()
    {
        fixture->writePicture("0001_bg.png", 120, 110, backgroundColour);
        fixture->writePicture("0010_ring.png", 100, 100, ringColour);
        RProgressRecord r = ringAt(100);
        r.background = "0001_bg.png";
        const QImage image = rProgress_DialogPicture(r, projectDir);
        QCOMPARE(image.size(), QSize(120, 110));
        // The value is 100, yet the ring shows in the bottom-left quarter alone. The dialog's
        // picture does not follow the value as rProgress_Paint does, so the two must not be
        // swapped.
        QCOMPARE(image.pixel(25, 75), ringColour);
        QCOMPARE(image.pixel(75, 75), backgroundColour);
        QCOMPARE(image.pixel(25, 25), backgroundColour);
        // The dialog's picture needs a background. The ring file is still there, but without a
        // background the result is null, where Paint would fall back to W x H.
        r.background.clear();
        QVERIFY(rProgress_DialogPicture(r, projectDir).isNull());
    }

    // The label shows the picture at its size; the line keeps its own W, H.
    void restore()
    {
        fixture->writePicture("0010_ring.png", 60, 60, ringColour);
        const QString line = lineWith({{Foreground, "0010_ring.png"}, {FinalAngle, "360"}, {DefaultValue, "100"}});
        // An empty string means success and any other text is the error message.
        QCOMPARE(rProgress_Restore(line, fixture->canvas()), QString());
        QCOMPARE(rProgressWidgets[0]->size(), QSize(60, 60));
        // The replace changes the name field along with the head, so the whole line describes slot
        // 1. It names no picture, and the label takes W and H from the line.
        QCOMPARE(rProgress_Restore(lineWith({}).replace("rProgress_0", "rProgress_1"), fixture->canvas()), QString());
        QVERIFY(rProgressWidgets[1]->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(rProgressWidgets[1]->size(), QSize(100, 100));
        // The slot comes from the number in the head and is checked before it indexes the widget
        // array; the message carries that number.
        QCOMPARE(rProgress_Restore("rProgress_40:;", fixture->canvas()), QString("Error RProg index:40"));
    }

    // --- Parameter table ---------------------------------------------------------

    // Row 19 shows the first font file of the id, as the preview and the
    // build take it; its read-back is the id of the file named.
    void fontRow_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("id");
        // The row shows largeFont although smallFont is written first below, so the order of the
        // names decides and not the order of writing. Typing the other file gives the same id, and
        // the table would show largeFont again.
        QTest::newRow("shown file") << "05_largeFont.bin" << 5;
        QTest::newRow("other file of the id") << "05_smallFont.bin" << 5;
        // Text that does not start with a font id reads as 0.
        QTest::newRow("no font") << "NoFont1" << 0;
    }
    void fontRow()
    {
        QFETCH(QString, typed);
        fixture->writeFont("05_smallFont.bin", solidAsciiFont(4, 6));
        fixture->writeFont("05_largeFont.bin", solidAsciiFont(8, 12));
        // The order matters: the table is filled from the record, the cell is edited, and the
        // read-back then writes the table's content into the global edit record.
        rProgressEditRecord = rProgress_FromCfgLine(lineWith({{FontID, "5"}}));
        rProgress_FillParaTable(rProgressEditRecord);
        QCOMPARE(paraModel->rowCount(), 24);
        QCOMPARE(paraCell(19), QString("05_largeFont.bin"));
        setParaCell(19, typed);
        rProgress_FromParaTable(*paraModel);
        QTEST(int(rProgressEditRecord.fontID), "id");
    }

    void tableRows()
    {
        // The link is set to 3 so that the read-back's effect on it can be seen further down.
        rProgressEditRecord = rProgress_FromCfgLine(lineWith({{Link, "0x0003"}, {FontColor, "0x12AB34"}}));
        rProgress_FillParaTable(rProgressEditRecord);
        // The order of the labels is a contract: the read-back and the cell editors address the
        // rows by number.
        QCOMPARE(columnTexts(*paraModel, 0), QStringList({"name",
                                                          "parameterAddr",
                                                          "writeAddr",
                                                          "X",
                                                          "Y",
                                                          "W",
                                                          "H",
                                                          "foreground",
                                                          "background",
                                                          "minValue",
                                                          "maxValue",
                                                          "defaultValue",
                                                          "startAngle",
                                                          "finalAngle",
                                                          "promptNum_X",
                                                          "promptNum_Y",
                                                          "integerDigit",
                                                          "decimalDigit",
                                                          "alignment",
                                                          "fontID",
                                                          "fontColor",
                                                          "firstIcon",
                                                          "lastIcon",
                                                          "digitDisplayMode"}));
        QCOMPARE(paraCell(20), QString("0x12AB34"));
        // The read-back: the range lifted, the link back to none.
        setParaCell(9, "50");
        // The read-back applies the line reader's rule: 10 is below the minimum 50, so the maximum
        // becomes 51.
        setParaCell(10, "10");
        rProgress_FromParaTable(*paraModel);
        QCOMPARE(int(rProgressEditRecord.maxValue), 51);
        QCOMPARE(rProgressEditRecord.pairingLink, uint16_t(0xFFFF));
        QCOMPARE(rProgressEditRecord.fontColor, 0x12AB34u);
    }

    void cellEditors_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("placed");
        // The two spellings differ in effect. NULL is what a new widget has and still offers
        // placement; Null switches the editors of rows 14 and 15 off.
        QTest::newRow("Null") << "Null" << false;
        QTest::newRow("NULL") << "NULL" << true;
        QTest::newRow("FontNum") << "FontNum" << true;
        QTest::newRow("IconNum") << "IconNum" << true;
    }
    void cellEditors()
    {
        QFETCH(QString, mode);
        QFETCH(bool, placed);
        const KindFunctions &f = *rProgressKind.functions;
        // The editor of rows 14 and 15 depends on the mode in the global edit record, so this has
        // to be set before the rows are asked for.
        rProgressEditRecord = rProgress_FromCfgLine(lineWith({{Mode, mode}}));
        for (int row : {14, 15}) {
            const CellEditorSpec *e = f.cellEditor(row);
            QCOMPARE(e != nullptr, placed);
            // Without an editor there is nothing more to look at, and going on would dereference
            // null.
            if (!e) continue;
            QCOMPARE(e->editor, CellEditor::Adjustment);
            // The number selects the dialog's row set; adjustment() passes the same 2 to
            // adjustmentRowOf().
            QCOMPARE(e->adjustMode, 2);
            QCOMPARE(e->background, AdjustBackground::UnderWidget);
        }
        // The foreground and background are single pictures, so no other row has to be kept in
        // step with them.
        for (int row : {7, 8}) QVERIFY(f.cellEditor(row) && f.cellEditor(row)->end == IconEnd::None);
        QCOMPARE(f.cellEditor(21)->end, IconEnd::First);
        // The two ends of the digit range name each other's row by its key, so the keys have to
        // match the table's labels.
        QCOMPARE(QString(f.cellEditor(21)->otherEndKey), QString("lastIcon"));
        QCOMPARE(f.cellEditor(22)->end, IconEnd::Last);
        QCOMPARE(QString(f.cellEditor(22)->otherEndKey), QString("firstIcon"));
        QCOMPARE(f.cellEditor(18)->editor, CellEditor::Alignment);
        QCOMPARE(f.cellEditor(18)->count, 3);
        QCOMPARE(f.cellEditor(19)->editor, CellEditor::Font);
        QCOMPARE(f.cellEditor(20)->editor, CellEditor::ColorHex);
        QCOMPARE(QString(f.cellEditor(20)->title), QString("Select Label Color"));
        QCOMPARE(f.cellEditor(23)->menu, OptionMenu::DigitDisplayMode);
        // A sample of the rows that have no special editor. The row number is passed as the
        // message, since the loop would otherwise not tell which one failed.
        for (int row : {0, 1, 2, 6, 9, 13, 16, 17}) QVERIFY2(!f.cellEditor(row), qPrintable(QString::number(row)));
    }

    // The dialog places the number by its alignment; rows 14 and 15 take it.
    void adjustment()
    {
        fixture->writeFont("05_aFont.bin", solidAsciiFont(8, 12));
        rProgressEditRecord = rProgress_FromCfgLine(lineWith({{Mode, "FontNum"}, {FontID, "5"}, {Alignment, "Right"}}));
        // The row set works from a line, not from the record, so the edit record is turned back
        // into one first.
        const AdjustmentRow *row = adjustmentRowOf(rProgressKind, rProgress_ToCfgLine(rProgressEditRecord), 2);
        // Stops the test here when no row set is found, as the pointer is used from the next line
        // on.
        QVERIFY(row);
        QVERIFY(row->anchored);
        const AdjustmentItem item = row->read(QString());
        QCOMPARE(item.alignment, QString("Right"));
        // The value 0 is one glyph of 8 x 12 plus its gap of 2, which gives 10 x 12.
        QCOMPARE(item.numberPicture.size(), QSize(10, 12)); // "0"
        AdjustmentItem placed;
        placed.x = 70;
        placed.y = 33;
        // Does not change the widget. It prepares the cells to hand back: entry 0 is row 14 with
        // x, and entry 1 is row 15 with y.
        row->write(placed);
        QCOMPARE(row->handBackCount, 2);
        QCOMPARE(row->handBack[0].row, 14);
        QCOMPARE(handBackText(row->handBack[0]), QString("70"));
        QCOMPARE(handBackText(row->handBack[1]), QString("33"));
    }

    // --- Exports ------------------------------------------------------------------

    void varControlLine()
    {
        RProgressRecord r = rProgress_FromCfgLine(lineWith({{Foreground, "0010_r.png"},
                                                            {Background, "0001_b.png"},
                                                            {MinValue, "-5"},
                                                            {DefaultValue, "7"},
                                                            {FontID, "5"},
                                                            {FontColor, "0x0000FF"},
                                                            {Mode, "FontNum"},
                                                            {Name, "Dial"},
                                                            {Link, "0x0004"}}));
        // The head of the exported row is made from the object name: the number 3 is kept and the
        // word in front is replaced.
        r.objectName = "rProgress_3";
        const QString row = rProgress_VarControlLine(r);
        // The columns differ from the line's: parameterAddr is missing and writeAddr comes first,
        // further columns are put in after the pictures, and two Disable columns stand before the
        // link.
        QCOMPARE(row, QString("rtouch_3:0x0005,10,20,100,100,0010_r.png,0001_b.png,,0,0,-5,100,7,0,359,50,50,3,0,"
                              "Left,5,0x0000FF,,,FontNum,Dial,Disable,Disable,0x0004,1;"));
        // Column 7 is empty on purpose in the expected row. Checked on its own, because a lost
        // comma there would shift the columns behind it.
        QCOMPARE(row.mid(row.indexOf(':') + 1).split(',').at(7), QString());
        // The export renames just its own output; the caller's record keeps its object name.
        QCOMPARE(r.objectName, QString("rProgress_3"));
    }

    void rows()
    {
        const KindFunctions &f = *rProgressKind.functions;
        const QString line = lineWith({{ParameterAddr, "0x0200"},
                                       {WriteAddr, "0x0010"},
                                       {MinValue, "-9"},
                                       {DefaultValue, "-4"},
                                       {Foreground, "0010_r.png"},
                                       {Background, "0001_b.png"},
                                       {FirstIcon, "0020_d.png"},
                                       {LastIcon, "0031_d.png"},
                                       {FontID, "7"}});
        QStringList display, touch;
        // The rows are added to one of two lists. The ring belongs to the first, and the last
        // column, 34, is the size of its parameter block without the lead byte.
        f.variableListRows(1, line, display, touch);
        QCOMPARE(display, QStringList{"1,rProgress_0,rProgress_0,0x0010,2,0x0200,34\n"});
        const SerialCommandCalls calls = f.serialCommandRows(1, line);
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].value, QString("-4"));
        // Written without the 0x that the line has.
        QCOMPARE(calls[0].addr, QString("0010"));
        const AddressSpans spans = f.addressSpans(line);
        QCOMPARE(spans.size(), 2);
        // The lead byte and 34 data bytes are 35 bytes, rounded up to 18 words. The second span is
        // the single word of the start value.
        QCOMPARE(spans[0].words, 18u);
        QCOMPARE(spans[1].words, 1u);
        const PictureUse use = f.pictureUse(line);
        // The background comes before the foreground here, the reverse of their order in the line.
        QCOMPARE(use.singles, QStringList({"0001_b.png", "0010_r.png"}));
        QVERIFY(use.hasRange);
        QCOMPARE(use.firstIcon, QString("0020_d.png"));
        QCOMPARE(use.messages, IconMessageRow::Range);
        // The font counts only for font digits.
        QVERIFY(f.fontUse(line).ids.isEmpty());
        // The same line with the mode changed, so the mode alone decides whether the font id 7 is
        // counted.
        QCOMPARE(f.fontUse(lineWithFields(line, {{Mode, "FontNum"}})).ids, QList<int>{7});
        // A host of the pairing pass.
        QCOMPARE(f.buildFacts(lineWithFields(line, {{Link, "0x0002"}})).pairingLink, uint16_t(2));
    }
};

// The tests create labels, so the main function made here has to set up an application object
// first. The moc include below is needed because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(TestRProgress)
#include "tst_rProgress.moc"
