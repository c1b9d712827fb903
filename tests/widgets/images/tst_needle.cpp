// The needle's own rules; what every kind shares is the conformance test's
// (tests/widgets/tst_kindconformance.cpp).
#include "exports/serialcommand.h"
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
#include "widgets/images/needle.h"
#include "widgets/slottables.h"

#include <QtTest>
#include <memory>

namespace {

// What needle_New writes for the rectangle and write address set in init(): 20, 30, 100, 100 and
// 0x0010. The pivot 50, 75 lies at half the width and three quarters of the height. Most cases
// change a few fields of this line, so a new default here shifts many expected values.
const QString newLine =
    "needle_0:0xFFFF,0x0010,20,30,100,100,,50,75,0,180,5,90,Disable,,2D,10,60,0x969696,15,0xB4B4B4,,"
    "Disable,0xFFFF,0,short,0,0,,,Left,Disable,3,0,needle_0,1;";

// Field numbers of the line (1-based).
enum Field {
    // The numbers follow the order of newLine, so a field put in the middle renumbers those after
    // it. The parameter table rows used below have the same numbers from 1 to 34, with the name in
    // row 0 instead of at 35.
    ParameterAddr = 1,
    WriteAddr = 2,
    X = 3,
    Y = 4,
    W = 5,
    H = 6,
    Background = 7,
    PivotX = 8,
    PivotY = 9,
    StartAngle = 10,
    FinalAngle = 11,
    Step = 12,
    DefaultValue = 13,
    Swing = 14,
    PivotIcon = 15,
    NeedleType = 16,
    NeedleW = 17,
    NeedleL1 = 18,
    NeedleC1 = 19,
    NeedleL2 = 20,
    NeedleC2 = 21,
    NeedleIcon = 22,
    ShowNumber = 23,
    NumberAddr = 24,
    DefaultNumber = 25,
    DataType = 26,
    PromptX = 27,
    PromptY = 28,
    FirstIcon = 29,
    LastIcon = 30,
    Alignment = 31,
    LeadingZero = 32,
    IntegerDigit = 33,
    DecimalDigit = 34,
    Name = 35,
    Lock = 36,
};

// Fields not given keep newLine's values, so a case lists just what it depends on.
QString lineWith(const QMap<int, QString> &fields)
{
    return lineWithFields(newLine, fields);
}

// Writing the record also fills variableImage and may add to compileErrorLog; cases look at both
// after this call, and some call it for these effects alone.
QByteArray recordOf(const QString &line, int *count = nullptr)
{
    return writtenRecord(needle_FlashRecord, line, count);
}

// The record keeps its words low byte first, unlike the start values in variableImage, which are
// stored high byte first. The caller keeps offset + 1 inside the 64 bytes.
int le16At(const QByteArray &record, int offset)
{
    return getLE16(reinterpret_cast<const uint8_t *>(record.constData()) + offset);
}

// The alpha byte is FF because QImage::pixel returns it too; a colour without it would not compare
// equal.
const QRgb backgroundColour = 0xFF1122CC;
const QRgb pivotColour = 0xFF22CC11;
const QRgb c1 = 0xFFFF0000, c2 = 0xFF0000FF;

// The digit set of the number tests: 0020..0029 the digits (10 x 15, a
// colour each), 0030 the point (4 wide), 0031 the minus (6 wide).
QRgb digitColour(int code)
{
    // The red part alone tells the codes apart: 0 for the digit 0, 200 for the point (code 10) and
    // 220 for the minus (code 11), all within a byte.
    return qRgb(20 * code, 200, 9);
}

} // namespace

// Each case gets a new KindFixture, which supplies the canvas and writes the pictures. The needle
// functions also work on globals such as needleEditRecord, nextWriteAddress and
// needleAnimationTable, so a case sets those it needs before the call and reads the results from
// them.
class TestNeedle : public QObject {
    Q_OBJECT

    std::unique_ptr<KindFixture> fixture;

    void writeDigits() const
    {
        // The number is padded to four places, so i = 3 gives 0023_d.png. The digit, point and
        // minus widths differ on purpose: shownCodes() steps by them, and a picture's total width
        // tells which codes it holds.
        for (int i = 0; i < 10; ++i)
            fixture->writePicture(QString("%1_d.png").arg(20 + i, 4, 10, QChar('0')), 10, 15, digitColour(i));
        fixture->writePicture("0030_p.png", 4, 15, digitColour(10));
        fixture->writePicture("0031_m.png", 6, 15, digitColour(11));
    }

    // The range 0020 to 0031 covers the twelve codes from writeDigits(), which has to run first
    // for the pictures to be found.
    NeedleRecord numberNeedle(const QString &text, int integers, int decimals, const QString &zeros = "Disable")
    {
        return needle_FromCfgLine(lineWith({{ShowNumber, "Enable"},
                                            {FirstIcon, "0020_d.png"},
                                            {LastIcon, "0031_m.png"},
                                            {DefaultNumber, text},
                                            {IntegerDigit, QString::number(integers)},
                                            {DecimalDigit, QString::number(decimals)},
                                            {LeadingZero, zeros}}));
    }

    // The codes a number picture shows, by the colour at each picture's left edge.
    static QVector<int> shownCodes(const QImage &number)
    {
        // Walks from left to right: the colour at x on row 7, about half of the 15 high, gives the
        // code, and the code gives the step to the next picture. For 12.5 it looks at x = 0, 10,
        // 20 and 24.
        QVector<int> codes;
        int x = 0;
        while (x < number.width()) {
            int code = -1;
            for (int c = 0; c < 12; ++c)
                if (number.pixel(x, 7) == digitColour(c)) code = c;
            // A colour outside the set ends the walk with the codes found so far, and also keeps x
            // from standing still for ever.
            if (code < 0) break;
            codes << code;
            x += code == 10 ? 4 : code == 11 ? 6 : 10;
        }
        return codes;
    }

private slots:
    void init()
    {
        // The old fixture must be gone before the next is built. The assignment alone would build
        // the new one first and destroy the old one after it, on top of the new one's setup.
        fixture.reset();
        fixture = std::make_unique<KindFixture>();
        // The rectangle and the address that newLine expects for a new needle; changing either one
        // breaks newNeedle().
        newWidgetRect = QRect(20, 30, 100, 100);
        nextWriteAddress = 0x10;
        needleEditRecord = NeedleRecord();
        // With the count at 0 no entry left in needleAnimationTable by another case can be found.
        needleAnimationCount = 0;
    }
    void cleanup() { fixture.reset(); }

    // --- New and the line ------------------------------------------------------

    void newNeedle()
    {
        QCOMPARE(needle_New(fixture->canvas()), 1);
        QCOMPARE(needle_ToCfgLine(needleEditRecord), newLine);
        // A new needle takes one word for its angle, so the next free address moves from 0x10 to
        // 0x11.
        QCOMPARE(nextWriteAddress, 0x11u);
        // Reading and writing again must give the same text, or opening and saving a page would
        // change it.
        QCOMPARE(needle_ToCfgLine(needle_FromCfgLine(newLine)), newLine);
    }

    void seventeenthRefused()
    {
        // Fills the slots until none is free; the next call then returns 0 and makes no needle,
        // and the search for a slot gives -1.
        for (int i = 0; i < needleCapacity; ++i) QCOMPARE(needle_New(fixture->canvas()), 1);
        QCOMPARE(needle_New(fixture->canvas()), 0);
        QCOMPARE(needle_FreeSlot(), -1);
    }

    // The clamps, in their order.
    void angles_data()
    {
        // The start angle is held to 359 first, then the final angle is fitted to it, and the
        // default is fitted to both last. The order matters, since each step uses the result of
        // the one before.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QVector<int>>("read"); // startAngle, finalAngle, step, defaultValue
        // clang-format off
        QTest::newRow("new") << newLine << QVector<int>{0, 180, 5, 90};
        // 400 becomes 359; 200 is now below the start and becomes 359 + 1 = 360; the default 90 is
        // below the start and is raised to 359.
        QTest::newRow("start 400, final 200") << lineWith({{StartAngle, "400"}, {FinalAngle, "200"}}) << QVector<int>{359, 360, 5, 359};
        // 100 is below 300, so the final angle becomes 301, and the default 90 is raised to 300.
        QTest::newRow("final below start") << lineWith({{StartAngle, "300"}, {FinalAngle, "100"}}) << QVector<int>{300, 301, 5, 300};
        QTest::newRow("equal angles stay") << lineWith({{StartAngle, "90"}, {FinalAngle, "90"}}) << QVector<int>{90, 90, 5, 90};
        QTest::newRow("final 500") << lineWith({{FinalAngle, "500"}}) << QVector<int>{0, 360, 5, 90};
        QTest::newRow("default above final") << lineWith({{DefaultValue, "500"}}) << QVector<int>{0, 180, 5, 180};
        // The sign goes before the range is applied: -20 becomes 20, which lies within 10 to 180.
        // Clamped with its sign it would have come out as 10.
        QTest::newRow("default's sign dropped") << lineWith({{StartAngle, "10"}, {DefaultValue, "-20"}}) << QVector<int>{10, 180, 5, 20};
        QTest::newRow("default below start") << lineWith({{StartAngle, "30"}, {DefaultValue, "5"}}) << QVector<int>{30, 180, 5, 30};
        // With equal angles the default is not fitted to the range and stays 90, although both
        // angles are 40. The preview deals with this case itself, see previewAngle().
        QTest::newRow("equal angles keep default") << lineWith({{StartAngle, "40"}, {FinalAngle, "40"}}) << QVector<int>{40, 40, 5, 90};
        // A step of 0 would give no progress from one angle to the next, so the least is 1; an
        // empty field is read the same way.
        QTest::newRow("step 0") << lineWith({{Step, "0"}}) << QVector<int>{0, 180, 1, 90};
        QTest::newRow("step empty") << lineWith({{Step, ""}}) << QVector<int>{0, 180, 1, 90};
        // clang-format on
    }
    void angles()
    {
        QFETCH(QString, line);
        QFETCH(QVector<int>, read);
        const NeedleRecord r = needle_FromCfgLine(line);
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // of the macro's arguments.
        QCOMPARE((QVector<int>{r.startAngle, r.finalAngle, r.step, r.defaultValue}), read);
    }

    // needle_L1 is held to the largest panel side: no screen shows a longer
    // needle, and the build turns a canvas of twice its length.
    void needleLengthBound_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("read");
        QTest::newRow("2048 stays") << "2048" << 2048;
        QTest::newRow("2049") << "2049" << 2048;
        QTest::newRow("20000") << "20000" << 2048;
        QTest::newRow("65535") << "65535" << 2048;
    }
    void needleLengthBound()
    {
        QFETCH(QString, typed);
        QFETCH(int, read);
        const NeedleRecord r = needle_FromCfgLine(lineWith({{NeedleL1, typed}}));
        QCOMPARE(int(r.needle_L1), read);
        // The bound has to survive writing and reading: once held to 2048, the value must come
        // back as 2048.
        QCOMPARE(int(needle_FromCfgLine(needle_ToCfgLine(r)).needle_L1), read);
    }

    void otherFields()
    {
        NeedleRecord r = needle_FromCfgLine(lineWith({{LeadingZero, "enable"},
                                                      {Swing, "enable"},
                                                      {NumberAddr, ""},
                                                      {Background, "0001_a;b.png"},
                                                      {X, "-12"},
                                                      {Lock, "0"},
                                                      {Name, ""}}));
        // The word is matched with its capital: "enable" is not "Enable" and is read as Disable.
        QCOMPARE(r.showNumber_leadingZero, QString("Disable"));
        // The swing word, in contrast, is kept as written, so the line does not lose it; the build
        // then treats it as off, as the record check at the end of this group shows.
        QCOMPARE(r.swing, QString("enable"));
        // An empty number address means no address, 0xFFFF, and not address 0, which is a real
        // one.
        QCOMPARE(int(r.showNumber_numberAddr), 0xFFFF);
        // A semicolon inside a picture name must not end the line, or the fields after it would be
        // lost.
        QCOMPARE(r.background, QString("0001_a;b.png"));
        QCOMPARE(int(r.X), 12);
        // The 0 in the line is read as 1, and the empty name falls back to the needle's label.
        QCOMPARE(int(r.lock), 1);
        QCOMPARE(r.name, QString("needle_0"));
        // Byte 27 holds the swing; only the exact word "Enable" sets it, as recordFields() does.
        QCOMPARE(uint8_t(recordOf(needle_ToCfgLine(r)).at(27)), uint8_t(0));
        // The name ends at ";" too.
        r = needle_FromCfgLine(newLine.left(newLine.lastIndexOf(",needle_0")) + ",gauge;");
        // This line was cut before its name field, so it ends without a lock field, which then
        // reads as 1.
        QCOMPARE(r.name, QString("gauge"));
        QCOMPARE(int(r.lock), 1);
    }

    // --- Flash record ------------------------------------------------------------

    void recordFields()
    {
        const QString line = lineWith({{ParameterAddr, "0x0100"},
                                       {WriteAddr, "0x0040"},
                                       {Background, "0003_bg.png"},
                                       {StartAngle, "30"},
                                       {FinalAngle, "300"},
                                       {Step, "10"},
                                       {DefaultValue, "45"},
                                       {Swing, "Enable"},
                                       {PivotIcon, "0004_dot.png"},
                                       {NeedleType, "Line"},
                                       {ShowNumber, "Enable"},
                                       {NumberAddr, "0x0041"},
                                       {DataType, "int"},
                                       {PromptX, "5"},
                                       {PromptY, "6"},
                                       {FirstIcon, "0020_d.png"},
                                       {LastIcon, "0031_m.png"},
                                       {IntegerDigit, "4"},
                                       {DecimalDigit, "1"},
                                       {NeedleIcon, "0007_n.png"}});
        int count = 0;
        const QByteArray record = recordOf(line, &count);
        // The count handed back by the writer has to match the bytes really written, here 64.
        QCOMPARE(count, 64);
        QCOMPARE(record.size(), 64);
        // After 12 00 comes the parameter address 0x0100, low byte first, then 3b = 59, the number
        // of bytes that follow: 64 - 5.
        QCOMPARE(record.left(5).toHex(' '), QByteArray("12 00 00 01 3b"));
        // Offsets with their expected words. Places are on the page, not in the widget: the pivot
        // is 20 + 50 = 70 and 30 + 75 = 105, the number 20 + 5 = 25 and 30 + 6 = 36. Pictures are
        // given by the number in the file name, so 0003_bg.png is 3. The frames at 58 and 60 are
        // 0xFFFF, as no animation is in the table.
        const QVector<QPair<int, int>> words{{5, 0x40},  {7, 3},    {9, 20},      {11, 30},     {13, 100}, {15, 100},
                                             {17, 70},   {19, 105}, {21, 30},     {23, 300},    {25, 10},  {28, 4},
                                             {31, 0x41}, {34, 25},  {36, 36},     {38, 20},     {40, 31},  {46, 10},
                                             {48, 60},   {53, 15},  {58, 0xFFFF}, {60, 0xFFFF}, {62, 7}};
        for (const auto &w : words) QCOMPARE(le16At(record, w.first), w.second);
        const QVector<QPair<int, int>> bytes{{27, 1}, {30, 1}, {33, 0x82}, {42, 0}, {43, 4}, {44, 1}, {45, 4}};
        for (const auto &b : bytes) QCOMPARE(int(uint8_t(record.at(b.first))), b.second);
        // The default angle is not in the record's own words; it is the start value of the
        // variable at the write address.
        QCOMPARE(variableImageWord(0x40), uint16_t(45));
        // The block: 59, then record bytes 5..63.
        QCOMPARE(uint8_t(variableImage.at(0x200)), uint8_t(59));
        // Addresses count words, so 0x0100 begins at byte 0x200. The length byte takes the first
        // place and the 59 bytes follow from 0x201.
        QCOMPARE(variableImage.mid(0x201, 59), record.mid(5, 59));
        QVERIFY(compileErrorLog.isEmpty());
    }

    void alignmentByte_data()
    {
        QTest::addColumn<QString>("alignment");
        QTest::addColumn<QString>("zeros");
        QTest::addColumn<int>("byte");
        // The low bits hold the alignment and the top bit the leading zeros: Right is 2, and with
        // 0x80 added it gives 0x82.
        QTest::newRow("Right with zeros") << "Right"
                                          << "Enable" << 0x82;
        QTest::newRow("Middle") << "Middle"
                                << "Disable" << 0x01;
        // An unknown word, here one with a small first letter, gives 0, the same as Left in
        // recordFields().
        QTest::newRow("other word") << "right"
                                    << "Disable" << 0x00;
    }
    void alignmentByte()
    {
        QFETCH(QString, alignment);
        QFETCH(QString, zeros);
        QTEST(int(uint8_t(recordOf(lineWith({{Alignment, alignment}, {LeadingZero, zeros}})).at(42))), "byte");
    }

    void colours_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<QByteArray>("bytes");
        // Pure red is 0xF800 in 16 bits, stored low byte first as 00 f8; the third byte stays 0,
        // so both depths take three bytes and the offsets behind them do not move.
        QTest::newRow("RGB565") << 0 << QByteArray("00 f8 00");
        // With 24 bits the bytes go blue, green, red, so red comes last.
        QTest::newRow("RGB888") << 1 << QByteArray("00 00 ff");
    }
    void colours()
    {
        QFETCH(int, depth);
        // Set before the record is written, since the colours are converted during that call.
        colorDepth = uint8_t(depth);
        const QByteArray record = recordOf(lineWith({{NeedleC1, "0xFF0000"}, {NeedleC2, "0xFF0000"}}));
        // Both colours are checked: needle_C1 at byte 50 and needle_C2 at byte 55.
        QTEST(record.mid(50, 3).toHex(' '), "bytes");
        QTEST(record.mid(55, 3).toHex(' '), "bytes");
    }

    // The start number, scaled by its decimals, by its type's width.
    void number_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("bytes");
        // 12.5 x 10 = 125 = 0x7d, stored high byte first.
        QTest::newRow("12.5, 1 decimal") << "12.5" << 1 << "short" << QByteArray("00 7d 00 00");
        // Digits beyond the decimals are cut, not rounded: -3.25 becomes -32, which is ffe0.
        QTest::newRow("-3.25, 1 decimal") << "-3.25" << 1 << "short" << QByteArray("ff e0 00 00");
        // Missing decimals are filled up: 7 x 100 = 700 = 0x02bc, in the four bytes of an int.
        QTest::newRow("7, 2 decimals, int") << "7" << 2 << "int" << QByteArray("00 00 02 bc");
        // With no digit in front of the point the text is read as 0.
        QTest::newRow(".5") << ".5" << 1 << "int" << QByteArray("00 00 00 00");
        QTest::newRow("1.234, no decimals") << "1.234" << 0 << "ushort" << QByteArray("00 01 00 00");
        // 300 is 0x012c; a char keeps the low byte 2c, and the high byte of its word is 0.
        QTest::newRow("char: 0, low byte") << "300" << 0 << "char" << QByteArray("00 2c 00 00");
        // The eight-byte type gets four bytes in the image. The variable list and the address
        // spans below count it the same way.
        QTest::newRow("longlong as 4 bytes") << "-1" << 0 << "longlong" << QByteArray("ff ff ff ff");
        QTest::newRow("unknown type as short") << "-2" << 0 << "long" << QByteArray("ff fe 00 00");
    }
    void number()
    {
        QFETCH(QString, text);
        QFETCH(int, decimals);
        QFETCH(QString, type);
        // A two-byte type writes just the first word of the four bytes compared, so the third byte
        // has to be 0 beforehand for those rows.
        variableImage[2 * 0x50 + 2] = char(0);
        recordOf(lineWith({{NumberAddr, "0x0050"},
                           {DefaultNumber, text},
                           {DecimalDigit, QString::number(decimals)},
                           {DataType, type}}));
        // Word address 0x50 is byte 0xA0 of the image.
        QTEST(variableImage.mid(2 * 0x50, 4).toHex(' '), "bytes");
        QVERIFY(compileErrorLog.isEmpty());
    }

    // No number address is none, quietly; a real one outside is reported.
    void numberLimits_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("log");
        const QString over = "needle_0:  more than Max value\n";
        QTest::newRow("none") << "0xFFFF"
                              << "short" << QString();
        QTest::newRow("empty field") << ""
                                     << "short" << QString();
        // 0x7FFF is byte 65534, so a short ends exactly at 65536.
        QTest::newRow("last word") << "0x7FFF"
                                   << "short" << QString();
        // An int from byte 65534 would end at 65538, two bytes past the image.
        QTest::newRow("int past the end") << "0x7FFF"
                                          << "int" << over;
        // Byte 2 x 0x6000 = 49152 is the first one behind the smaller image, so even a short is
        // over.
        QTest::newRow("past the Modbus image") << "0x6000"
                                               << "short" << over;
    }
    void numberLimits()
    {
        QFETCH(QString, address);
        QFETCH(QString, type);
        // The image size has to be set before the record is written, as the limit is tested
        // against it. The tag is compared as text through QByteArray; comparing two char pointers
        // would compare addresses.
        variableImageSize = QTest::currentDataTag() == QByteArray("past the Modbus image") ? 49152 : 65536;
        // The write address 0xFFFF keeps the start angle out of the image, so a log entry or a
        // changed word can only come from the number.
        const QByteArray record =
            recordOf(lineWith({{NumberAddr, address}, {DataType, type}, {DefaultNumber, "7"}, {WriteAddr, "0xFFFF"}}));
        // A number that does not fit is reported but does not shorten the record; the build still
        // gets its full 64 bytes.
        QCOMPARE(record.size(), 64);
        QTEST(compileErrorLog, "log");
        // The 7 must not land at the image's start through an address that wraps round.
        QCOMPARE(variableImageWord(0), uint16_t(0));
    }

    void blockAndAngleLimits_data()
    {
        QTest::addColumn<QString>("parameterAddr");
        QTest::addColumn<QString>("log");
        // The block is 60 bytes, a length byte and 59 more: 2 x 0x7FE2 = 65476, and 65476 + 60 =
        // 65536 just fits.
        QTest::newRow("block to the end") << "0x7FE2" << QString();
        // One word further the block would end at 65538, and the log names the needle.
        QTest::newRow("block past the end") << "0x7FE3"
                                            << "needle_0: Needle parameterAddr + datas are more than Max value\n";
    }
    void blockAndAngleLimits()
    {
        QFETCH(QString, parameterAddr);
        // An angle outside the image is left out without a word.
        const QByteArray record = recordOf(lineWith({{ParameterAddr, parameterAddr}, {WriteAddr, "0xFFFF"}}));
        QCOMPARE(record.size(), 64);
        QTEST(compileErrorLog, "log");
    }

    // The entry of equal angles, step and picture gives the frames, whatever
    // the needle's type or length.
    void frames_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // These values agree with the first table entry below: angles 0 and 180 from newLine, step
        // 10 and the same picture.
        const QMap<int, QString> animation{{NeedleType, "Animation"}, {NeedleIcon, "0007_n.png"}, {Step, "10"}};
        QMap<int, QString> longer = animation;
        // The entry has a length of 60; 90 still finds it, so the length is not part of the match.
        longer[NeedleL1] = "90";
        QMap<int, QString> line = animation;
        line[NeedleType] = "Line";
        QMap<int, QString> otherStep = animation;
        otherStep[Step] = "20";
        QTest::newRow("same") << lineWith(animation) << 12 << 30;
        QTest::newRow("another length") << lineWith(longer) << 12 << 30;
        // The lookup does not ask for the type, although turnedFrames() has a Line needle asking
        // for no frames.
        QTest::newRow("a Line needle alike") << lineWith(line) << 12 << 30;
        QTest::newRow("another step") << lineWith(otherStep) << 31 << 40;
        // No entry has this picture, so both frame fields say 0xFFFF for none.
        QTest::newRow("another picture") << lineWith({{NeedleIcon, "0008_n.png"}, {Step, "10"}}) << 0xFFFF << 0xFFFF;
    }
    void frames()
    {
        QFETCH(QString, line);
        NeedleAnimation a;
        a.startAngle = 0;
        a.finalAngle = 180;
        a.step = 10;
        a.needle_L1 = 60;
        a.needleIcon = "0007_n.png";
        a.firstFrame = 12;
        // Frames 12 to 30 are 19 pictures, one for each step of 10 from 0 to 180 with both ends
        // counted. The second entry has 180 / 20 + 1 = 10, frames 31 to 40.
        a.lastFrame = 30;
        needleAnimationTable[0] = a;
        a.step = 20;
        a.firstFrame = 31;
        a.lastFrame = 40;
        needleAnimationTable[1] = a;
        // Entries are found up to this count, so it has to be set together with the table.
        needleAnimationCount = 2;
        const QByteArray record = recordOf(line);
        QTEST(le16At(record, 58), "first");
        QTEST(le16At(record, 60), "last");
        // The table still holds both entries, but with a count of 0 nothing may be found in it.
        needleAnimationCount = 0;
        QCOMPARE(le16At(recordOf(line), 58), 0xFFFF);
    }

    // The rectangle turned with its size, the pivot and the anchor as points.
    void turned()
    {
        screenRotation = 1;
        const QByteArray record = recordOf(lineWith({{PromptX, "30"}, {PromptY, "40"}}));
        // On the turned 800 wide screen the rectangle's new left edge comes from its old bottom
        // edge: 800 - 30 - 100 = 670. Its new top is the old X.
        QCOMPARE(le16At(record, 9), 800 - 30 - 100);
        QCOMPARE(le16At(record, 11), 20);
        // A point has no height to take off: the pivot at page place 70, 105 turns to 800 - 105 =
        // 695 and 70.
        QCOMPARE(le16At(record, 17), 800 - (30 + 75));
        QCOMPARE(le16At(record, 19), 20 + 50);
        // The number's anchor turns as a point as well: 50, 70 becomes 730 and 50.
        QCOMPARE(le16At(record, 34), 800 - (30 + 40));
        QCOMPARE(le16At(record, 36), 20 + 30);
    }

    // --- Parameter table ---------------------------------------------------------

    void tableRows()
    {
        needleEditRecord = needle_FromCfgLine(newLine);
        needle_FillParaTable(needleEditRecord);
        // The name in row 0 and the 34 fields from the parameter address to the decimal digits;
        // the lock has no row here.
        QCOMPARE(paraModel->rowCount(), 35);
        const QStringList labels = columnTexts(*paraModel, 0);
        QCOMPARE(labels.at(0), QString("name"));
        QCOMPARE(labels.at(16), QString("needleType"));
        // Rows that belong to the number are indented with four spaces and an underscore, so a
        // lookup by label has to include them.
        QCOMPARE(labels.at(26), QString("    _dataType"));
        QCOMPARE(labels.at(34), QString("    _decimalDigit"));
        QCOMPARE(paraCell(19), QString("0x969696"));
        QCOMPARE(paraCell(24), QString("0xFFFF"));
    }

    // What was typed, read through the line's clamps, shows after the refill.
    void typedValues_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("shownRow");
        QTest::addColumn<QString>("shown");
        QTest::newRow("step 0") << 12 << "0" << 12 << "1";
        QTest::newRow("start 400") << 10 << "400" << 10 << "359";
        // A final angle of 30 lies below the start of 90 and becomes 91, the same rule as in
        // angles().
        QTest::newRow("final below start") << 11 << "30" << 11 << "91";
    }
    void typedValues()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(int, shownRow);
        needleEditRecord = needle_FromCfgLine(lineWith({{StartAngle, "90"}, {FinalAngle, "180"}}));
        needle_FillParaTable(needleEditRecord);
        setParaCell(row, typed);
        // Reading the table updates needleEditRecord with the clamped values but the cells still
        // show what was typed; the second fill is what brings the two together.
        needle_FromParaTable(*paraModel);
        needle_FillParaTable(needleEditRecord);
        QTEST(paraCell(shownRow), "shown");
    }

    void unofferedTypeShowsShort()
    {
        needleEditRecord = needle_FromCfgLine(lineWith({{DataType, "longlong"}}));
        needle_FillParaTable(needleEditRecord);
        // The cell's list has no longlong, so it shows short, while the record keeps its own type
        // as long as the table is not read back.
        QCOMPARE(paraCell(26), QString("short"));
        QCOMPARE(needleEditRecord.showNumber_dataType, QString("longlong"));
        needle_FromParaTable(*paraModel);
        // Reading the table takes over what the cell shows. Any apply therefore turns an unoffered
        // type into short in the line as well, even when another row was edited.
        QCOMPARE(needleEditRecord.showNumber_dataType, QString("short"));
        QVERIFY(needle_ToCfgLine(needleEditRecord).contains(",short,"));
    }

    void cellEditors()
    {
        const KindFunctions &f = *needleKind.functions;
        needleEditRecord = needle_FromCfgLine(newLine);
        QCOMPARE(f.cellEditor(7)->editor, CellEditor::NumberedImage);
        // The editors look at needleEditRecord, so the answer for the background row changes with
        // the type: an Icon needle has that row shut.
        needleEditRecord.needleType = "Icon";
        QCOMPARE(f.cellEditor(7)->editor, CellEditor::Shut);
        const CellEditorSpec *type = f.cellEditor(16);
        QCOMPARE(type->menu, OptionMenu::NeedleType);
        // Choosing Icon empties row 7, the background, which fits with that row being shut for the
        // type.
        QCOMPARE(QString(type->emptyingChoice), QString("Icon"));
        QCOMPARE(type->emptiedRow, 7);
        for (int row : {8, 9}) {
            QCOMPARE(f.cellEditor(row)->editor, CellEditor::Adjustment);
            QCOMPARE(f.cellEditor(row)->adjustMode, 1);
            QCOMPARE(f.cellEditor(row)->background, AdjustBackground::UnderWidget);
        }
        // The number's place whatever showNumber says.
        for (int row : {27, 28}) QCOMPARE(f.cellEditor(row)->adjustMode, 2);
        QCOMPARE(QString(f.cellEditor(19)->title), QString("Select Clock Color"));
        QCOMPARE(QString(f.cellEditor(21)->title), QString("Select Clock Color"));
        QCOMPARE(f.cellEditor(26)->menu, OptionMenu::IntegerType);
        QCOMPARE(f.cellEditor(29)->end, IconEnd::First);
        // The editor of one end has to know the key of the other, since the order of the two
        // pictures depends on both.
        QCOMPARE(QString(f.cellEditor(29)->otherEndKey), QString("showNumber_lastIcon"));
        QCOMPARE(f.cellEditor(30)->end, IconEnd::Last);
        QCOMPARE(f.cellEditor(31)->count, 3);
        // A null spec means the cell has no editor of its own here, as for angles, step, sizes and
        // digit counts.
        for (int row : {10, 11, 12, 13, 17, 18, 20, 24, 25, 33, 34}) QVERIFY(!f.cellEditor(row));
    }

    void restore()
    {
        fixture->writePicture("0001_bg.png", 120, 90, backgroundColour);
        // An empty string is the answer when there is nothing to report.
        QCOMPARE(needle_Restore(lineWith({{Background, "0001_bg.png"}}), fixture->canvas()), QString());
        QVERIFY(needleWidgets[0]);
        // The size comes from the background, 120 x 90, and not from the 100 x 100 in the line.
        QCOMPARE(needleWidgets[0]->size(), QSize(120, 90));
        // Number 16 lies behind the last slot. The call reports nothing either, so the missing
        // label on the canvas is the sign that the line was left out.
        QCOMPARE(needle_Restore(QString(newLine).replace("needle_0", "needle_16"), fixture->canvas()), QString());
        QCOMPARE(fixture->canvas()->findChildren<QLabel *>("needle_16").size(), 0);
    }

    // --- Pictures -----------------------------------------------------------------

    void previewAngle_data()
    {
        QTest::addColumn<QVector<int>>("angles"); // start, final, default
        QTest::addColumn<int>("shown");
        QTest::newRow("inside") << QVector<int>{0, 180, 90} << 90;
        QTest::newRow("at the final angle") << QVector<int>{0, 180, 180} << 180;
        QTest::newRow("at the start") << QVector<int>{30, 180, 30} << 30;
        // A default past the range is shown at the final angle: 300 becomes 180.
        QTest::newRow("past the final angle") << QVector<int>{0, 180, 300} << 180;
        // Equal angles leave one angle to show, 40, whatever the default says.
        QTest::newRow("equal angles") << QVector<int>{40, 40, 90} << 40;
    }
    void previewAngle()
    {
        QFETCH(QVector<int>, angles);
        // Filled by hand, because reading a line would already clamp the default of 300 to 180 and
        // the preview's own limit would not be tested.
        NeedleRecord r;
        r.startAngle = uint16_t(angles[0]);
        r.finalAngle = uint16_t(angles[1]);
        r.defaultValue = int16_t(angles[2]);
        QTEST(needle_PreviewAngle(r), "shown");
    }

    // A picture needle without its picture: the background, the cross and
    // the pivot picture.
    void pictureNeedleWithoutPicture()
    {
        fixture->writePicture("0001_bg.png", 100, 100, backgroundColour);
        fixture->writePicture("0002_dot.png", 6, 6, pivotColour);
        const QImage image =
            needle_Paint(needle_FromCfgLine(lineWith(
                             {{Background, "0001_bg.png"}, {PivotIcon, "0002_dot.png"}, {NeedleType, "PNGdrawing"}})),
                         projectDir);
        QCOMPARE(image.size(), QSize(100, 100));
        QCOMPARE(image.pixel(10, 10), backgroundColour);
        QCOMPARE(image.pixel(50, 40), backgroundColour); // no needle above the pivot
        // The 6 x 6 pivot picture is centred on the pivot 50, 75, and it is drawn over the cross
        // that runs through the same point.
        QCOMPARE(image.pixel(50, 75), pivotColour);
        QVERIFY(image.pixel(0, 75) != backgroundColour); // the cross, dashed from its first pixel
        QVERIFY(image.pixel(50, 0) != backgroundColour);
        QCOMPARE(image.pixel(4, 75), backgroundColour); // its gap
    }

    // Pointing up (180) the first colour takes the left half; down (0) the right.
    void drawnHalves_data()
    {
        QTest::addColumn<int>("angle");
        QTest::addColumn<QRgb>("left");
        QTest::addColumn<QRgb>("right");
        // The needle is drawn once with its first colour on one side and then turned, so a half
        // turn swaps the sides on the screen.
        QTest::newRow("up") << 180 << c1 << c2;
        QTest::newRow("down") << 0 << c2 << c1;
    }
    void drawnHalves()
    {
        QFETCH(int, angle);
        const NeedleRecord r = needle_FromCfgLine(lineWith({{NeedleW, "20"},
                                                            {NeedleL1, "40"},
                                                            {NeedleL2, "10"},
                                                            {PivotX, "50"},
                                                            {PivotY, "50"},
                                                            {NeedleC1, "0xFF0000"},
                                                            {NeedleC2, "0x0000FF"},
                                                            {DefaultValue, QString::number(angle)},
                                                            {FinalAngle, "180"}}));
        const QImage image = needle_Paint(r, projectDir);
        // Five pixels from the pivot on the tip's side: y = 45 when the needle points up and 55
        // when it points down. The points 4 to the left and right lie inside the 20 wide needle
        // and beside the cross at x = 50.
        const int y = angle == 180 ? 50 - 5 : 50 + 5; // towards the tip
        QTEST(image.pixel(50 - 4, y), "left");
        QTEST(image.pixel(50 + 4, y), "right");
    }

    // The Line needle's picture is 2 x needle_L1 high: a longer tail is cut.
    void lineTailCut()
    {
        // With a length of 20 the picture is 40 high and centred on the pivot, so it covers y from
        // 30 to 70. The tail of 40 would reach to 90 and is cut at 70.
        const NeedleRecord r = needle_FromCfgLine(lineWith({{NeedleType, "Line"},
                                                            {NeedleW, "6"},
                                                            {NeedleL1, "20"},
                                                            {NeedleL2, "40"},
                                                            {PivotX, "50"},
                                                            {PivotY, "50"},
                                                            {NeedleC1, "0xFF0000"},
                                                            {DefaultValue, "180"}}));
        const QImage image = needle_Paint(r, projectDir);
        // Beside the dashed cross on x = 50.
        QCOMPARE(image.pixel(49, 50 - 15), c1); // the tip
        QCOMPARE(image.pixel(49, 50 + 15), c1); // the tail, inside 2 x needle_L1
        // y = 80 is past the cut; the value 0 is a fully transparent pixel, as this needle has no
        // background.
        QCOMPARE(image.pixel(49, 50 + 30), 0u); // and cut below it
    }

    void numberPicture_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("integers");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("zeros");
        QTest::addColumn<int>("width");
        QTest::addColumn<QVector<int>>("codes");
        // Two digits, the point and a digit: 10 + 10 + 4 + 10 = 34. The unused third place takes
        // no room without leading zeros.
        QTest::newRow("12.5") << "12.5" << 3 << 1 << "Disable" << 34 << QVector<int>{1, 2, 10, 5};
        // The zeros fill the three places behind the minus: 6 + 3 x 10 = 36.
        QTest::newRow("-7 with zeros") << "-7" << 3 << 0 << "Enable" << 36 << QVector<int>{11, 0, 0, 7};
        // A number too long for its places loses its front digits: 1234 shows as 234.
        QTest::newRow("1234 in 3 places") << "1234" << 3 << 0 << "Disable" << 30 << QVector<int>{2, 3, 4};
        // The 0 before the point is kept even without leading zeros: 6 + 10 + 4 + 10 = 30.
        QTest::newRow("-0.5") << "-0.5" << 3 << 1 << "Disable" << 30 << QVector<int>{11, 0, 10, 5};
        // At most 20 places, the decimals first: a 0 and 20 decimals.
        QTest::newRow("255 and 255 places") << "1" << 255 << 255 << "Disable" << 214 << QVector<int>{0, 10, 0};
    }
    void numberPicture()
    {
        QFETCH(QString, text);
        QFETCH(int, integers);
        QFETCH(int, decimals);
        QFETCH(QString, zeros);
        QFETCH(QVector<int>, codes);
        writeDigits();
        const QImage number = needle_NumberPicture(numberNeedle(text, integers, decimals, zeros), projectDir);
        QTEST(number.width(), "width");
        QCOMPARE(number.height(), 15);
        // Compared just as far as the row lists codes. The last row names three of its codes, and
        // its width stands for the rest: 10 + 4 + 20 x 10 = 214.
        QCOMPARE(shownCodes(number).mid(0, codes.size()), codes);
    }

    void numberPictureWithoutDigits()
    {
        writeDigits();
        NeedleRecord r = numberNeedle("5", 3, 0);
        r.showNumber_firstIcon = "0099_x.png";
        QImage number = needle_NumberPicture(r, projectDir);
        // Without its digit pictures the number is a transparent 20 x 15 picture, not a null one,
        // so the callers can place it like any other.
        QCOMPARE(number.size(), QSize(20, 15));
        QCOMPARE(number.pixel(0, 0), 0u);
        r.showNumber_firstIcon = "0020_d.png";
        // One and the same picture at both ends makes no digit set, so the result is the same as
        // with a missing file.
        r.showNumber_lastIcon = "0020_d.png";
        QCOMPARE(needle_NumberPicture(r, projectDir).size(), QSize(20, 15));
        // The preview shows the transparent picture as the number.
        r.showNumber_firstIcon = "0099_x.png";
        const QImage image = needle_Paint(r, projectDir);
        QCOMPARE(image.pixel(2, 2), 0u);
    }

    void numberPlaced_data()
    {
        QTest::addColumn<QString>("alignment");
        QTest::addColumn<int>("left");
        QTest::newRow("Left") << "Left" << 40;
        // The two digits are 20 wide, so the anchor at 40 is the left edge, the middle (40 - 10 =
        // 30) or the right edge (40 - 20 = 20).
        QTest::newRow("Middle") << "Middle" << 40 - 10;
        QTest::newRow("Right") << "Right" << 40 - 20;
    }
    void numberPlaced()
    {
        QFETCH(QString, alignment);
        QFETCH(int, left);
        writeDigits();
        NeedleRecord r = numberNeedle("12", 3, 0);
        r.showNumber_alignment = alignment;
        r.showNumber_promptNum_X = 40;
        r.showNumber_promptNum_Y = 5;
        // The pivot is moved to the lower right so that the needle and the cross stay clear of the
        // number.
        r.pivot_X = 90;
        r.pivot_Y = 90;
        const QImage image = needle_Paint(r, projectDir);
        QCOMPARE(image.pixel(left, 10), digitColour(1));
        QCOMPARE(image.pixel(left + 10, 10), digitColour(2));
        // The transparent pixel just before the number proves that it starts exactly at the
        // expected place and not earlier.
        QCOMPARE(image.pixel(left - 1, 10), 0u);
    }

    void dialogPicture()
    {
        fixture->writePicture("0001_bg.png", 120, 110, backgroundColour);
        NeedleRecord r = needle_FromCfgLine(lineWith({{Background, "0001_bg.png"}}));
        const QImage image = needle_DialogPicture(r, projectDir);
        QCOMPARE(image.size(), QSize(120, 110));
        // The pivot's place shows the plain background: the dialog's picture has neither cross nor
        // needle, as the place is chosen on top of it.
        QCOMPARE(image.pixel(50, 75), backgroundColour);
        r.background.clear();
        // With no background there is nothing to show, and the null image says so to the caller.
        QVERIFY(needle_DialogPicture(r, projectDir).isNull());
    }

    // --- Roles and exports ---------------------------------------------------------

    void variableRow_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("length");
        QTest::newRow("int") << "int"
                             << "4";
        QTest::newRow("ushort") << "ushort"
                                << "2";
        QTest::newRow("longlong") << "longlong"
                                  << "4";
        // An "_H8" type is listed with 4 bytes here, while an unknown type gets 2, like a short.
        QTest::newRow("char_H8") << "char_H8"
                                 << "4";
        QTest::newRow("unknown") << "word"
                                 << "2";
    }
    void variableRow()
    {
        QFETCH(QString, type);
        QFETCH(QString, length);
        QStringList display, touch;
        needle_VariableListRows(1,
                                lineWith({{WriteAddr, "0x0020"},
                                          {ParameterAddr, "0x0400"},
                                          {NumberAddr, "0x0021"},
                                          {DataType, type},
                                          {Name, "Speed"}}),
                                display, touch);
        // The angle has 2 bytes and the block 59, the length from the record's header. The
        // number's address is listed although showNumber is Disable in this line.
        QCOMPARE(display, QStringList{"1,needle_0,Speed,0x0020,2,0x0400,59,0x0021," + length + "\n"});
        // The needle adds nothing to the touch list.
        QVERIFY(touch.isEmpty());
    }

    void serialRows()
    {
        const KindFunctions &f = *needleKind.functions;
        SerialCommandCalls calls = f.serialCommandRows(1, lineWith({{WriteAddr, "0x0020"}, {DefaultValue, "45"}}));
        // The number address is 0xFFFF in newLine, so the angle's command is the only one.
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].addr, QString("0020"));
        QCOMPARE(calls[0].value, QString("45"));
        QCOMPARE(calls[0].typeIndex, int(SerialShort));
        calls = f.serialCommandRows(1, lineWith({{NumberAddr, "0x0021"}, {DataType, "int"}, {DefaultNumber, "25"}}));
        // A real number address adds a second command behind the angle's, even though showNumber
        // is Disable.
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls[1].addr, QString("0021"));
        QCOMPARE(calls[1].value, QString("25"));
        QCOMPARE(calls[1].typeIndex, int(SerialInt));
        // The value the image holds, as the number kinds send it: an "_H8"
        // type in the word's high byte.
        calls = f.serialCommandRows(
            1, lineWith({{NumberAddr, "0x0021"}, {DataType, "char_H8"}, {DefaultNumber, "2.5"}, {DecimalDigit, "1"}}));
        // 2.5 with one decimal is 25, and in the high byte it is 25 x 256 = 6400. It goes out as
        // an unsigned short because the whole word is sent.
        QCOMPARE(calls[1].value, QString::number(25 << 8));
        QCOMPARE(calls[1].typeIndex, int(SerialUShort));
    }

    void addressSpans_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("words");
        QTest::newRow("uint") << "uint" << 2;
        QTest::newRow("longlong, written in 4 bytes") << "longlong" << 2;
        QTest::newRow("char") << "char" << 1;
    }
    void addressSpans()
    {
        QFETCH(QString, type);
        const AddressSpans spans = needleKind.functions->addressSpans(
            lineWith({{ParameterAddr, "0x0200"}, {WriteAddr, "0x0010"}, {NumberAddr, "0x0100"}, {DataType, type}}));
        // The order is the parameter block, the angle and the number.
        QCOMPARE(spans.size(), 3);
        QCOMPARE(int(spans[0].address), 0x200);
        // 30 words are the 60 bytes of the block: the length byte and 59 more.
        QCOMPARE(int(spans[0].words), 30);
        QCOMPARE(int(spans[1].words), 1);
        QCOMPARE(int(spans[2].address), 0x100);
        QTEST(int(spans[2].words), "words");
    }

    void pictureUse()
    {
        const KindFunctions &f = *needleKind.functions;
        const QMap<int, QString> pictures{{Background, "0001_bg.png"},
                                          {PivotIcon, "0002_dot.png"},
                                          {NeedleIcon, "0003_n.png"},
                                          {FirstIcon, "0020_d.png"},
                                          {LastIcon, "0031_m.png"}};
        PictureUse use = f.pictureUse(lineWith(pictures));
        // The single pictures come in the order background, pivot, needle, while the digit
        // pictures are kept apart as a range.
        QCOMPARE(use.singles, (QStringList{"0001_bg.png", "0002_dot.png", "0003_n.png"}));
        QCOMPARE(use.messages, IconMessageRow::Needle);
        QVERIFY(!use.hasRange); // no number, no digit pictures
        QMap<int, QString> shown = pictures;
        shown[ShowNumber] = "Enable";
        use = f.pictureUse(lineWith(shown));
        // The same pictures with the number shown now add the range from the first to the last
        // digit picture; both ends were in the line before but did not count.
        QVERIFY(use.hasRange);
        QCOMPARE(use.firstIcon, QString("0020_d.png"));
        QCOMPARE(use.lastIcon, QString("0031_m.png"));
    }

    void turnedFrames_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("frames");
        QTest::newRow("Animation") << "Animation"
                                   << "0003_n.png" << true;
        // Icon and Animation needles are shown from turned frames; the PNGdrawing and Line rows
        // below ask for none, even with a picture named.
        QTest::newRow("Icon") << "Icon"
                              << "0003_n.png" << true;
        QTest::newRow("PNGdrawing") << "PNGdrawing"
                                    << "0003_n.png" << false;
        QTest::newRow("Line") << "Line"
                              << "0003_n.png" << false;
        // A name that leads out of the picture folder is refused, as is an empty one.
        QTest::newRow("a path") << "Animation"
                                << "../0003_n.png" << false;
        QTest::newRow("no picture") << "Icon"
                                    << "" << false;
    }
    void turnedFrames()
    {
        QFETCH(QString, type);
        QFETCH(QString, picture);
        NeedleAnimation a;
        const bool frames = needleKind.functions->turnedFrames(
            lineWith({{NeedleType, type}, {NeedleIcon, picture}, {StartAngle, "10"}, {Step, "7"}, {NeedleL1, "33"}}),
            &a);
        QTEST(frames, "frames");
        // When no frames are wanted, the entry's contents are not part of the result and are not
        // looked at.
        if (!frames) return;
        QCOMPARE(int(a.startAngle), 10);
        // The final angle comes from newLine; the other values are set in the line so that a field
        // taken from the wrong place would show.
        QCOMPARE(int(a.finalAngle), 180);
        QCOMPARE(int(a.step), 7);
        QCOMPARE(int(a.needle_L1), 33);
        QCOMPARE(a.needleIcon, picture);
        // No frame has been given out at this point, so the entry says 0xFFFF, the same mark the
        // flash record uses for none.
        QCOMPARE(int(a.firstFrame), 0xFFFF);
    }
};

QTEST_MAIN(TestNeedle)
#include "tst_needle.moc"
