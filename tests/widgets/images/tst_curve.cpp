// The curve kind's own rules; what every kind shares is the conformance test's
// (tests/widgets/tst_kindconformance.cpp).
#include "flashbuild/buildstate.h"
#include "foundation/common/binio.h"
#include "foundation/foundationstate.h"
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "project/projectstate.h"
#include "support/filebytes.h"
#include "support/kindfixture.h"
#include "support/linefields.h"
#include "support/paracells.h"
#include "widgets/celleditors.h"
#include "widgets/images/curve.h"
#include "widgets/slottables.h"

#include <QtTest>
#include <memory>

using Fields = QMap<int, QString>;

namespace {

// The text curve_New must produce for the rectangle 10, 20, 200, 100 that init sets; newCurve
// compares it whole. Most other tests start from this line and replace fields, so a changed
// default or field order has to be carried through here first.
const QString newCurveLine = "curve_0:0xFFFF,10,20,200,100,50,50,256,0x00B400,0,1,1,curve_0,R-L,256,0,1;";

// Field numbers of the line (1-based).
enum Field {
    ParameterAddr = 1,
    X = 2,
    Y = 3,
    W = 4,
    H = 5,
    ReferenceLine = 6,
    ReferenceValue = 7,
    // The line and the table read-back keep this value as it stands, while the flash record
    // computes its own scale from H and the range. The stored value reaches the record when the
    // two ends of the range are equal.
    Scale = 8,
    LineColor = 9,
    Channel = 10,
    Spacing = 11,
    LineWidth = 12,
    Name = 13,
    Direction = 14,
    MaxData = 15,
    MinData = 16,
    // 1 is unlocked and 2 is locked, as lockedGeometry shows. A missing field or a 0 reads as 1.
    Lock = 17,
};

// Table rows.
enum Row { NameRow = 0, XRow = 2, WRow = 4, HRow = 5, ColourRow = 8, ChannelRow = 9, DirectionRow = 12 };

// Replaces the given fields, by number, in the new curve's line and puts head before the colon, so
// a test can choose the slot.
QString lineWith(const Fields &fields, const QString &head = "curve_0")
{
    // The colon is part of the pattern because curve_0 occurs twice in the line. Only the head
    // changes; the name field, which ends in a comma, stays curve_0.
    return lineWithFields(QString(newCurveLine).replace("curve_0:", head + ":"), fields);
}

// Runs curve_FlashRecord on one line and returns the bytes it wrote; count receives the function's
// own return value if asked for. The call also leaves its traces in variableImage and
// compileErrorLog, which the tests inspect afterwards.
QByteArray recordOf(const QString &line, int *count = nullptr)
{
    QByteArray record;
    RecordWriter out(record, 100);
    const int n = curve_FlashRecord(out, line);
    if (count) *count = n;
    return record;
}

// The row of the picture as text: "#" red, "." transparent, "?" anything else.
QString pixelRow(const QImage &image, int y)
{
    QString row;
    for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        // The comparison includes the alpha, so a half-transparent red from smoothing gives "?"
        // and fails a test that expects clean dashes.
        row += p == qRgb(255, 0, 0) ? '#' : qAlpha(p) == 0 ? '.' : '?';
    }
    return row;
}

} // namespace

// Checks one kind of widget along the path its data takes: a text line is read into a CurveRecord,
// the record goes back to a line, into the parameter table, into the preview picture and into
// flash bytes. The functions under test share global state, namely curveEditRecord, curveWidgets,
// paraModel, variableImage and compileErrorLog. Qt Test calls init and cleanup around each data
// row, so a fresh fixture stands behind every case. Tests named with _data supply the rows that
// the test of the same name fetches.
class TestCurve : public QObject {
    Q_OBJECT

    std::unique_ptr<KindFixture> fixture;

    // The curve of the line as the table shows it, one cell typed, read back.
    void typeIntoTable(const QString &line, int row, const QString &text)
    {
        // The order matters: the read-back takes what has no table row, such as the scale, from
        // curveEditRecord, so the record has to be loaded before the table is filled and the cell
        // typed.
        curveEditRecord = curve_FromCfgLine(line);
        curve_FillParaTable(curveEditRecord);
        setParaCell(row, text);
        QStringList lines{"Page:Page0000;", line};
        curve_FromParaTable(fixture->model(), lines);
        // The read-back must update both the edit record and the curve's line in the page, and the
        // two must agree. A failure here returns from this helper alone; the calling test carries
        // on.
        QCOMPARE(lines.at(1), curve_ToCfgLine(curveEditRecord));
    }

private slots:
    void init()
    {
        // make_unique builds the new fixture before the assignment destroys the old one. The reset
        // first keeps two fixtures from being alive at once.
        fixture.reset();
        fixture = std::make_unique<KindFixture>();
        // curve_New takes its X, Y, W and H from this global, hence the 10,20,200,100 in
        // newCurveLine.
        newWidgetRect = QRect(10, 20, 200, 100);
        nextWriteAddress = 5;
        curveEditRecord = CurveRecord();
    }
    void cleanup() { fixture.reset(); }

    // --- New -------------------------------------------------------------------

    void newCurve()
    {
        QCOMPARE(curve_New(fixture->canvas()), 1);
        QCOMPARE(curve_ToCfgLine(curveEditRecord), newCurveLine);
        // A new curve has parameterAddr 0xFFFF and takes no write address, so the counter stays at
        // the 5 set in init. A gif does advance it.
        QCOMPARE(nextWriteAddress, 5u);
        // One curve exists already, so the loop starts at 1 and fills the remaining slots. The
        // next call returns 0 and leaves the edit record on the last curve made, curve_11.
        for (int k = 1; k < curveChannelCount; ++k) QCOMPARE(curve_New(fixture->canvas()), 1);
        QCOMPARE(curve_New(fixture->canvas()), 0);
        QCOMPARE(curveEditRecord.objectName, QString("curve_11"));
    }

    void restore()
    {
        // Slots run from 0 to 11. Index 12 is refused with a message that names it, before any
        // label is made.
        QCOMPARE(curve_Restore(lineWith({}, "curve_12"), fixture->canvas()), QString("Error edit index:12"));
        for (const auto &slot : curveWidgets) QVERIFY(!slot);
        // An empty string is the success answer of curve_Restore.
        QCOMPARE(curve_Restore(lineWith({}, "curve_3"), fixture->canvas()), QString());
        QCOMPARE(curveWidgets[3]->geometry(), QRect(10, 20, 200, 100));
        const QImage shown = curveWidgets[3]->pixmap(Qt::ReturnByValue).toImage();
        QCOMPARE(shown.size(), QSize(200, 100));
        QCOMPARE(pixelRow(shown, 50).left(10), QString("###....###"));
    }

    // --- Reader ------------------------------------------------------------------

    void reader_data()
    {
        // clang-format off
        QTest::addColumn<int>("field");
        // The replacement typed into the line's field.
        QTest::addColumn<QString>("text");
        // What the same field holds after reading and writing. The other fields are compared too
        // and must come back as they were.
        QTest::addColumn<QString>("written");
        // The comparison is exact and case matters: L-R is taken, while l-r and Up fall back to
        // R-L.
        QTest::newRow("l-r") << int(Direction) << "l-r" << "R-L";
        QTest::newRow("Up") << int(Direction) << "Up" << "R-L";
        QTest::newRow("L-R") << int(Direction) << "L-R" << "L-R";
        // Digits are collected and other characters dropped, so -5 becomes 5 and, below, 1a2
        // becomes 12. With no digits left the default stands: 256 for maxData, 0 for minData.
        QTest::newRow("minus of maxData") << int(MaxData) << "-5" << "5";
        QTest::newRow("empty maxData") << int(MaxData) << "" << "256";
        QTest::newRow("maxData without digits") << int(MaxData) << "max" << "256";
        QTest::newRow("empty minData") << int(MinData) << "" << "0";
        QTest::newRow("minData digits") << int(MinData) << "1a2" << "12";
        // The channel is kept in one byte: 300 - 256 = 44. The reader sets no limit of 11; the
        // record reports it and the table refuses it. Spacing wraps likewise, 257 to 1.
        QTest::newRow("channel 300") << int(Channel) << "300" << "44";
        QTest::newRow("spacing 257") << int(Spacing) << "257" << "1";
        QTest::newRow("minus of X") << int(X) << "-7" << "7";
        QTest::newRow("empty parameterAddr") << int(ParameterAddr) << "" << "0xFFFF";
        QTest::newRow("empty colour") << int(LineColor) << "" << "0x000000";
        QTest::newRow("scale kept") << int(Scale) << "77" << "77";
        QTest::newRow("lock 0") << int(Lock) << "0" << "1";
        // An empty name falls back to the object name from the head of the line.
        QTest::newRow("empty name") << int(Name) << "" << "curve_0";
        // clang-format on
    }
    void reader()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, written);
        QCOMPARE(curve_ToCfgLine(curve_FromCfgLine(lineWith({{field, text}}))), lineWith({{field, written}}));
    }

    // A minData above maxData is read as 0, and maxData keeps its text. Both are digit strings of
    // free length, so they have to be compared as numbers without converting them to a machine
    // integer.
    void range_data()
    {
        // clang-format off
        QTest::addColumn<QString>("maxData");
        QTest::addColumn<QString>("minData");
        QTest::addColumn<QString>("readMin");
        QTest::newRow("100 over 300") << "100" << "300" << "0";
        // Equal ends pass the reader unchanged; it is the record that reports them, see
        // equalRange.
        QTest::newRow("equal") << "300" << "300" << "300";
        // 99 is less than 100, so minData becomes 0. Comparing lengths before dropping leading
        // zeros would take 0099 for the larger number.
        QTest::newRow("longer but smaller") << "0099" << "100" << "0";
        // 300 is above 100, so minData stays. A plain text comparison would put "0300" first and
        // lose it.
        QTest::newRow("leading zeros") << "0300" << "100" << "100";
        // The two differ in the last of 24 digits, which a conversion to 64 bits or to double
        // would not preserve.
        QTest::newRow("beyond 64 bits") << "123456789012345678901234" << "123456789012345678901233"
                                        << "123456789012345678901233";
        // clang-format on
    }
    void range()
    {
        QFETCH(QString, maxData);
        QFETCH(QString, minData);
        QFETCH(QString, readMin);
        const CurveRecord r = curve_FromCfgLine(lineWith({{MaxData, maxData}, {MinData, minData}}));
        // maxData is compared as text, so its leading zeros must survive the reading.
        QCOMPARE(r.maxData, maxData);
        QCOMPARE(r.minData, readMin);
    }

    // name stands after lineWidth; the range's fields end at ";".
    void shortLine()
    {
        // The line ends after maxData, so minData and lock take their defaults, 0 and 1. The
        // distinct numbers in the fields before them show up a reader that is off by one.
        const CurveRecord r = curve_FromCfgLine("curve_4:0x0100,1,2,3,4,5,6,7,0x123456,8,9,10,Trend,L-R,500;");
        QCOMPARE(r.slot, uint16_t(4));
        QCOMPARE(r.name, QString("Trend"));
        QCOMPARE(r.direction, QString("L-R"));
        QCOMPARE(r.maxData, QString("500"));
        QCOMPARE(r.minData, QString("0"));
        QCOMPARE(r.lock, uint16_t(1));
        QCOMPARE(r.lineColor, 0x123456u);
        QCOMPARE(int(r.lineWidth), 10);
    }

    // --- Scale ---------------------------------------------------------------------

    void scale_data()
    {
        // clang-format off
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("maxData");
        QTest::addColumn<QString>("minData");
        QTest::addColumn<int>("scale");
        // The scale is height x 256 / (maxData - minData): 100 x 256 / 256 = 100.
        QTest::newRow("100 over 0..256") << 100 << "256" << "0" << 100;
        // 25600 / 300 = 85.3, and the tenths digit 3 is dropped.
        QTest::newRow("100 over 0..300") << 100 << "300" << "0" << 85;
        // 25600 / 600 = 42.6, and a tenths digit of 6 rounds up to 43.
        QTest::newRow("100 over 0..600, remainder 6") << 100 << "600" << "0" << 43;
        QTest::newRow("75 over 0..1000, remainder 2") << 75 << "1000" << "0" << 19;
        // 256 / 512 = 0.5. A tenths digit of exactly 5 does not round up, so the result is 0.
        QTest::newRow("remainder 5 adds nothing") << 1 << "512" << "0" << 0; // q = 5
        // 200 x 256 = 51200, divided by 5 gives 10240.
        QTest::newRow("200 over 0..5: no wrap") << 200 << "5" << "0" << 10240;
        // 30000 x 256 = 7,680,000 does not fit 16 bits and is held at 65535 instead of wrapping.
        QTest::newRow("saturated") << 30000 << "1" << "0" << 0xFFFF;
        // The width of the range counts, not its upper end: 356 - 100 = 256.
        QTest::newRow("from 100 to 356") << 100 << "356" << "100" << 100;
        QTest::newRow("a vast range") << 100 << "99999999999999999999999" << "0" << 0;
        // The difference is 1, so the scale is 1 x 256 / 1 = 256. The subtraction has to be exact
        // over the full digit strings.
        QTest::newRow("next to each other beyond 64 bits")
            << 1 << "123456789012345678901235" << "123456789012345678901234" << 256;
        // clang-format on
    }
    void scale()
    {
        QFETCH(int, height);
        QFETCH(QString, maxData);
        QFETCH(QString, minData);
        QFETCH(int, scale);
        const std::optional<uint16_t> computed = curve_Scale(height, maxData, minData);
        // An empty optional means that there is no scale; dereferencing it below would be
        // undefined.
        QVERIFY(computed);
        QCOMPARE(int(*computed), scale);
        const QString line = lineWith({{H, QString::number(height)}, {MaxData, maxData}, {MinData, minData}});
        const QByteArray flash = recordOf(line);
        // The scale sits at record bytes 17 and 18, low byte first: 10240 = 0x2800 is stored as 00
        // 28.
        QCOMPARE(int(uint8_t(flash.at(17)) | uint8_t(flash.at(18)) << 8), scale);
        // The line keeps its own.
        QVERIFY(curve_ToCfgLine(curve_FromCfgLine(line)).contains(",256,0x00B400,"));
    }

    // Equal ends have no scale: the line's own, and the message.
    void equalRange()
    {
        // 7 and 007 are the same number, so the range is empty although the texts differ.
        QVERIFY(!curve_Scale(100, "7", "007"));
        // The reader first turns minData 5 over maxData 0 into 0, which makes the ends equal. The
        // line's scale 300 = 0x012C then goes into the record as 2C 01.
        const QByteArray flash = recordOf(lineWith({{MaxData, "0"}, {MinData, "5"}, {Scale, "300"}}, "curve_2"));
        QCOMPARE(hexOf(flash.mid(17, 2)), QString("2C 01"));
        QCOMPARE(compileErrorLog, QString("curve_2: Curve maxData equals minData\n"));
    }

    // --- Record ------------------------------------------------------------------

    void newCurveRecord()
    {
        int count = 0;
        // Zeroing the image first makes a stray write visible in the comparison below.
        variableImage.fill('\0');
        const QByteArray flash = recordOf(newCurveLine, &count);
        QCOMPARE(count, 25);
        // Byte 4 is the length 0x14 = 20 of the bytes after it. The rectangle is stored as
        // corners, the far one inclusive: 10 + 200 - 1 = 209 = 0xD1 and 20 + 100 - 1 = 119 = 0x77.
        // The scale is 0x64 = 100, and the colour 0x00B400 becomes 0x05A0 in RGB565.
        QCOMPARE(hexOf(flash), QString("0D 00 FF FF 14 0A 00 14 00 D1 00 77 00 32 00 32 00 64 00 A0 05 00 00 01 01"));
        // parameterAddr 0xFFFF means no parameter block, so the image stays untouched and no
        // message is logged.
        QCOMPARE(variableImage, QByteArray(variableImageBytes, '\0'));
        QCOMPARE(compileErrorLog, QString());
    }

    void colour_data()
    {
        // clang-format off
        QTest::addColumn<int>("depth");
        QTest::addColumn<QString>("bytes");
        // The colour takes three bytes at offset 19 in either depth. In RGB565 pure red is 0xF800,
        // low byte first, and the third byte is 0; in 24-bit the red byte comes last.
        QTest::newRow("RGB565") << 0 << "00 F8 00";
        QTest::newRow("24-bit") << 1 << "00 00 FF";
        // clang-format on
    }
    void colour()
    {
        QFETCH(int, depth);
        QFETCH(QString, bytes);
        colorDepth = depth;
        QCOMPARE(hexOf(recordOf(lineWith({{LineColor, "0xFF0000"}})).mid(19, 3)), bytes);
        colorDepth = 0;
    }

    void channelByte_data()
    {
        // clang-format off
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<int>("byte");
        QTest::addColumn<QString>("log");
        // Byte 22 holds the channel in its low seven bits and the direction in bit 7, set for L-R:
        // 3 + 0x80 = 0x83.
        QTest::newRow("3 R-L") << "3" << "R-L" << 0x03 << "";
        QTest::newRow("3 L-R") << "3" << "L-R" << 0x83 << "";
        QTest::newRow("11 L-R") << "11" << "L-R" << 0x8B << "";
        // A channel above 11 is reported but still written, so the record keeps its length.
        QTest::newRow("12") << "12" << "R-L" << 0x0C << "curve_0: Curve channel is more than 11\n";
        // Bit 7 of the channel is no direction.
        QTest::newRow("130 R-L") << "130" << "R-L" << 0x02 << "curve_0: Curve channel is more than 11\n";
        // clang-format on
    }
    void channelByte()
    {
        QFETCH(QString, channel);
        QFETCH(QString, direction);
        QFETCH(int, byte);
        QFETCH(QString, log);
        QCOMPARE(int(uint8_t(recordOf(lineWith({{Channel, channel}, {Direction, direction}})).at(22))), byte);
        QCOMPARE(compileErrorLog, log);
    }

    // The rectangle turns with the screen; the reference line does not.
    void rotatedRectangle()
    {
        // With this rotation the far corner follows from the turned size: 360 + 100 - 1 = 459 =
        // 0x01CB and 10 + 200 - 1 = 209 = 0xD1. The last four expected bytes, the reference line
        // and value, stay at 50.
        screenRotation = 1;
        rotatePanelWidth = 480;
        rotatePanelHeight = 800;
        const QByteArray flash = recordOf(newCurveLine);
        // x1 = 480 - 20 - 100, y1 = 10, a 100 x 200 rectangle.
        QCOMPARE(hexOf(flash.mid(5, 12)), QString("68 01 0A 00 CB 01 D1 00 32 00 32 00"));
        screenRotation = 0;
    }

    void parameterBlock()
    {
        variableImage.fill('\0');
        const QByteArray flash = recordOf(lineWith({{ParameterAddr, "0x0100"}}));
        // Addresses count 16-bit words, so 0x0100 is byte 0x200. The block is a length byte of 20
        // followed by record bytes 5 to 24, and it ends before byte 0x215.
        QCOMPARE(uint8_t(variableImage.at(0x200)), uint8_t(20));
        QCOMPARE(variableImage.mid(0x201, 20), flash.mid(5, 20));
        QCOMPARE(uint8_t(variableImage.at(0x215)), uint8_t(0));

        // The last byte at 65,534 fits; one word further does not.
        recordOf(lineWith({{ParameterAddr, "0x7FF5"}}));
        QCOMPARE(compileErrorLog, QString());
        variableImage.fill('\0');
        int count = 0;
        // 0x7FF6 x 2 + 20 = 65536, one past the last byte of the image. The whole block is dropped
        // and logged, yet the record is still written at its full 25 bytes.
        const QByteArray refused = recordOf(lineWith({{ParameterAddr, "0x7FF6"}}, "curve_5"), &count);
        QCOMPARE(count, 25);
        QCOMPARE(refused.size(), 25);
        QCOMPARE(compileErrorLog, QString("curve_5: Curve parameterAddr + datas are more than Max value\n"));
        QCOMPARE(variableImage, QByteArray(variableImageBytes, '\0'));
    }

    // --- Parameter table -------------------------------------------------------------

    void tableRows()
    {
        // Scale and lock have no row of their own in the table, so the 99 given here must not turn
        // up among the cells checked below.
        curveEditRecord = curve_FromCfgLine(lineWith({{ParameterAddr, "0x0040"}, {Scale, "99"}, {Channel, "3"}}));
        curve_FillParaTable(curveEditRecord);
        QCOMPARE(
            columnTexts(*paraModel, 0),
            QStringList({"name", "parameterAddr", "X", "Y", "W", "H", "y_ReferenceLine", "    _referenceValue",
                         "lineColor", "channel", "x_Spacing(Pixels)", "lineWidth", "direction", "maxData", "minData"}));
        QCOMPARE(columnTexts(*paraModel, 1), QStringList({"curve_0", "0x0040", "10", "20", "200", "100", "50", "50",
                                                          "0x00B400", "3", "1", "1", "R-L", "256", "0"}));
        // The read-back carries the record's scale.
        typeIntoTable(lineWith({{Scale, "99"}}), NameRow, "Trend");
        QCOMPARE(curveEditRecord.scale, uint16_t(99));
        QCOMPARE(curveEditRecord.name, QString("Trend"));
    }

    void cellEditors()
    {
        curveEditRecord = curve_FromCfgLine(newCurveLine);
        // The editors are reached through the kind's function table, the same way for each kind.
        const KindFunctions &f = *curveKind.functions;
        const CellEditorSpec *colour = f.cellEditor(ColourRow);
        QVERIFY(colour && colour->editor == CellEditor::ColorHex);
        QCOMPARE(QString(colour->title), QString("Select Color"));
        QVERIFY(f.cellEditor(ChannelRow) && f.cellEditor(ChannelRow)->menu == OptionMenu::Channel);
        QVERIFY(f.cellEditor(DirectionRow) && f.cellEditor(DirectionRow)->menu == OptionMenu::CurveDirection);
        // These are the rows without a special editor. Row 15 lies past the last row, 14, and must
        // give a null pointer as well.
        for (int row : {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 13, 14, 15})
            QVERIFY2(!f.cellEditor(row), qPrintable(QString::number(row)));
    }

    void typedCells_data()
    {
        // clang-format off
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("read");
        QTest::newRow("channel 7") << int(ChannelRow) << "7" << int(Channel) << "7";
        QTest::newRow("channel 11") << int(ChannelRow) << "11" << int(Channel) << "11";
        // The table is stricter than the line reader: a channel above 11 is rejected and the old
        // one stays. For 300 the range is checked before the value is cut to a byte, or 44 would
        // be seen.
        QTest::newRow("channel 12 keeps 3") << int(ChannelRow) << "12" << int(Channel) << "3";
        QTest::newRow("channel 300 keeps 3") << int(ChannelRow) << "300" << int(Channel) << "3";
        QTest::newRow("channel without digits keeps 3") << int(ChannelRow) << "x" << int(Channel) << "3";
        // The trailing blank is not trimmed, so the text is not L-R and falls back to R-L.
        QTest::newRow("L-R and a blank") << int(DirectionRow) << "L-R " << int(Direction) << "R-L";
        QTest::newRow("L-R") << int(DirectionRow) << "L-R" << int(Direction) << "L-R";
        // Row 14 is minData. 300 exceeds the line's maxData of 256 and becomes 0, the same rule as
        // in range.
        QTest::newRow("minData above maxData") << 14 << "300" << int(MinData) << "0";
        QTest::newRow("colour") << int(ColourRow) << "0xFF8000" << int(LineColor) << "0xFF8000";
        QTest::newRow("W beyond the page") << int(WRow) << "900" << int(W) << "800";
        // clang-format on
    }
    void typedCells()
    {
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(int, field);
        QFETCH(QString, read);
        // Starting from channel 3 rather than 0 tells a kept channel from one reset to the
        // default.
        typeIntoTable(lineWith({{Channel, "3"}}), row, text);
        // Splitting at all three separators makes the head element 0, so the 1-based field numbers
        // index the list directly.
        QCOMPARE(curve_ToCfgLine(curveEditRecord).split(QRegularExpression("[:,;]")).at(field), read);
        // The table shows what was read.
        QCOMPARE(paraCell(row), row == WRow ? QString("800") : read);
    }

    void pageClamp()
    {
        // W is cut to the page width of 800, and X then moves from 10 to 0 so that the curve still
        // fits.
        typeIntoTable(newCurveLine, WRow, "900");
        QCOMPARE(curveEditRecord.X, int16_t(0));
        QCOMPARE(curveWidgets[0].isNull(), true); // no label: nothing to move
        QCOMPARE(curve_Restore(newCurveLine, fixture->canvas()), QString());
        // 20 + 470 passes the page height of 480, so Y moves up to 10 and H stays. The label made
        // by curve_Restore has to follow.
        typeIntoTable(newCurveLine, HRow, "470");
        QCOMPARE(curveEditRecord.Y, int16_t(10));
        QCOMPARE(curveWidgets[0]->geometry(), QRect(10, 10, 200, 470));
    }

    // A locked curve keeps X, Y, W and H and takes the rest.
    void lockedGeometry()
    {
        // Lock 2 marks the curve as locked. The typed X and W are discarded, while rows 6 and 13,
        // the reference line and maxData, are taken.
        const QString locked = lineWith({{Lock, "2"}});
        curveEditRecord = curve_FromCfgLine(locked);
        curve_FillParaTable(curveEditRecord);
        setParaCell(XRow, "50");
        setParaCell(WRow, "30");
        setParaCell(6, "20");
        setParaCell(13, "1000");
        QStringList lines{locked};
        curve_FromParaTable(fixture->model(), lines);
        QCOMPARE(lines.at(0), "curve_0:0xFFFF,10,20,200,100,20,50,256,0x00B400,0,1,1,curve_0,R-L,1000,0,2;");
        // The refused value must not remain in the cell; the read-back puts the old X there again.
        QCOMPARE(paraCell(XRow), QString("10"));
    }

    // --- Preview ---------------------------------------------------------------------

    void preview()
    {
        CurveRecord r = curve_FromCfgLine(newCurveLine);
        const QImage image = curve_Paint(r);
        QCOMPARE(image.size(), QSize(200, 100));
        QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
        // The dashes are 3 pixels on and 4 off from the left edge. 29 periods make 203 pixels, cut
        // to the width of 200.
        QCOMPARE(pixelRow(image, 50), QString("###....").repeated(29).left(200));
        // The rows just above and below the line are empty, so the line is one pixel high.
        for (int y : {0, 49, 51, 99}) QCOMPARE(pixelRow(image, y), QString(200, '.'));
        // Nothing else changes it.
        r.lineColor = 0x0000FF;
        r.channel = 5;
        r.direction = "L-R";
        r.maxData = "9";
        QCOMPARE(curve_Paint(r), image);
    }

    void referenceLineOutside_data()
    {
        // clang-format off
        QTest::addColumn<int>("y");
        // Rows 0 to H - 1 lie inside the picture, so 99 is the last that shows for a height of
        // 100.
        QTest::addColumn<bool>("drawn");
        QTest::newRow("0") << 0 << true;
        QTest::newRow("H - 1") << 99 << true;
        QTest::newRow("H") << 100 << false;
        QTest::newRow("far below") << 65535 << false;
        // clang-format on
    }
    void referenceLineOutside()
    {
        QFETCH(int, y);
        QFETCH(bool, drawn);
        CurveRecord r = curve_FromCfgLine(newCurveLine);
        r.y_ReferenceLine = uint16_t(y);
        const QImage image = curve_Paint(r);
        // A line outside the picture changes neither the size nor the validity of the image; it
        // just leaves it transparent.
        QCOMPARE(image.size(), QSize(200, 100));
        bool anyInk = false;
        for (int row = 0; row < image.height(); ++row) anyInk |= pixelRow(image, row).contains('#');
        QCOMPARE(anyInk, drawn);
    }

    // --- Exports -------------------------------------------------------------------

    void exports()
    {
        const QString line = "curve_2:0x0500,10,20,200,100,50,50,256,0x00B400,0,1,1,Trend,R-L,256,0,1;";
        QStringList display, touch;
        curveKind.functions->variableListRows(1, line, display, touch);
        // A curve has no write address, so those two columns hold a blank. The 20 is the size of
        // the parameter block without its length byte.
        QCOMPARE(display, QStringList{"1,curve_2,Trend, , ,0x0500,20\n"});
        QVERIFY(touch.isEmpty());
        const AddressSpans spans = curveKind.functions->addressSpans(line);
        QCOMPARE(spans.size(), 1);
        QCOMPARE(spans[0].address, uint16_t(0x0500));
        // The length byte and 20 data bytes make 21 bytes, rounded up to 11 words.
        QCOMPARE(spans[0].words, 11u);
        // Null entries state that the kind does not take part in these exports, so a caller has to
        // test the pointer before the call.
        QVERIFY(!curveKind.functions->headerDefine);
        QVERIFY(!curveKind.functions->vicePageRecord);
        QVERIFY(!curveKind.functions->pasteAddressWords);
    }
};

// The main it defines creates the application object that the labels and pixmaps need. The moc
// file is included below because the Q_OBJECT class is declared in this source and not in a
// header.
QTEST_MAIN(TestCurve)
#include "tst_curve.moc"
