/*
 * Checks how numbers become text and how that text lands on the layers. The table tests write
 * words to variableMemory or pass a NumberValue, then compare the formatted bytes. The drawing
 * tests build a flash image, start its page through startPage, and count red glyph pixels or read
 * numberWidths. The engine keeps its state in globals, so init resets them first, and a variable
 * set through the writer must be there before startPage builds the image. Later changes go
 * straight to variableMemory and are drawn by a refresh, another page switch or a direct handler
 * call.
 */
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/refresh.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/runtime/number.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/touchrecords.h"

#include <QtTest>

namespace {

const QRgb red = rgb565Colour(0xF800);

// One page of these records over the gradient, the block font as font 0,
// entered.
void startPage(FlashImageWriter &w, const QByteArray &display, const QByteArray &vice = {})
{
    // The screen and the gradient picture are both 120 x 32, so the gradient lies under the whole
    // page and showsGradient can tell an untouched area from a painted one.
    w.config.width = 120;
    w.config.height = 32;
    w.addFonts({fontBinFileBytes(blockFont())});
    addPages(w, {PageLists{display, {}, vice}}, {gradientPicture(120, 32)});
    startEngine(w.image());
    switchPage(0);
}

} // namespace

class TestNumber : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each data row as well as before each plain test, so widths,
    // variables and rotation left by one row don't reach the next.
    void init()
    {
        resetEngineState();
        restoreDefaultHandlers();
    }

    void text_data()
    {
        // clang-format off
        QTest::addColumn<int>("type");
        QTest::addColumn<QVector<int>>("words");
        QTest::addColumn<int>("integers");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("leadingZero");
        QTest::addColumn<QByteArray>("unit");
        QTest::addColumn<QByteArray>("expected");
        // Two words, high word first: 0x0000 and 0x3039 make 0x00003039 = 12345.
        const QVector<int> v12345{0x0000, 0x3039};
        // The last D digits go behind the point, so 12345 with D2 is 123.45. I5 allows two more
        // integer digits, which appear as zeros only when leadingZero is set.
        QTest::newRow("12345 I5 D2") << 0x02 << v12345 << 5 << 2 << false << QByteArray() << QByteArray("123.45");
        QTest::newRow("12345 I5 D2 zeros")
            << 0x02 << v12345 << 5 << 2 << true << QByteArray() << QByteArray("00123.45");
        // With leadingZero off the last integer digit still stays when it is zero: 7 with D2 gives
        // 0.07, not .07.
        QTest::newRow("7 I3 D2") << 0x01 << QVector<int>{7} << 3 << 2 << false << QByteArray() << QByteArray("0.07");
        QTest::newRow("7 I3 D2 zeros") << 0x01 << QVector<int>{7} << 3 << 2 << true << QByteArray()
                                       << QByteArray("000.07");
        // Bit 0x80 of the type makes the value signed: 0xFFF6 is -10, and one decimal turns it
        // into -1.0.
        QTest::newRow("signed -10 I2 D1")
            << 0x81 << QVector<int>{0xFFF6} << 2 << 1 << false << QByteArray() << QByteArray("-1.0");
        // 0x0001E240 is 123456, and I3 keeps the last three digits, 456. Rows with D0 end in a
        // 0xFF byte, while rows with decimals have no such end mark.
        QTest::newRow("123456 I3 D0") << 0x02 << QVector<int>{0x0001, 0xE240} << 3 << 0 << false << QByteArray()
                                      << QByteArray("456\xFF");
        QTest::newRow("0 I3 D0 zeros") << 0x01 << QVector<int>{0} << 3 << 0 << true << QByteArray()
                                       << QByteArray("000\xFF");
        // A type the reader doesn't know gives the value 0, whatever the word holds, here 99.
        QTest::newRow("unknown type") << 0x05 << QVector<int>{99} << 3 << 0 << false << QByteArray()
                                      << QByteArray("0\xFF");
        // Byte types take the low byte of the word: 0x12FF gives 0xFF, which is -1 when signed. In
        // the next row 0x1234 gives 0x34 = 52.
        QTest::newRow("signed byte") << 0x80 << QVector<int>{0x12FF} << 1 << 0 << false << QByteArray()
                                     << QByteArray("-1\xFF");
        QTest::newRow("low byte") << 0x00 << QVector<int>{0x1234} << 3 << 0 << false << QByteArray()
                                  << QByteArray("52\xFF");
        // The four words form 0x8000000000000000, the lowest signed 64-bit value. Its magnitude
        // 9223372036854775808 doesn't fit a signed 64-bit integer, so negating it in that type
        // would overflow.
        QTest::newRow("I + D 20: no reduction") << 0x83 << QVector<int>{0x8000, 0, 0, 0} << 12 << 8 << false
                                                << QByteArray() << QByteArray("-92233720368.54775808");
        // I 0 prints no integer digit at all, even with leadingZero set, so the text begins with
        // the point.
        QTest::newRow("I 0 with zeros") << 0x01 << QVector<int>{5} << 0 << 2 << true << QByteArray()
                                        << QByteArray(".05");
        // The unit follows the digits, and the 0xFF end mark comes after the unit.
        QTest::newRow("unit") << 0x01 << QVector<int>{42} << 2 << 0 << false << QByteArray("mA")
                              << QByteArray("42mA\xFF");
        // clang-format on
    }
    void text()
    {
        QFETCH(int, type);
        QFETCH(QVector<int>, words);
        QFETCH(int, integers);
        QFETCH(int, decimals);
        QFETCH(bool, leadingZero);
        QFETCH(QByteArray, unit);
        QFETCH(QByteArray, expected);
        // The words go to consecutive addresses from 0x10, the address readNumberValue starts at,
        // so words[0] is the high word of a wider value.
        for (int i = 0; i < words.size(); ++i) variableMemory.setWord(uint32_t(0x10 + i), uint16_t(words[i]));
        const NumberFormat format{uint8_t(integers), uint8_t(decimals), leadingZero, unit};
        QCOMPARE(numberText(readNumberValue(0x10, uint8_t(type)), format), expected);
    }

    void longTextGrows()
    {
        // Large digit counts and a 255 byte unit give a text of 557 bytes, which a small fixed
        // buffer couldn't hold. The second field of NumberValue is the sign, kept apart from the
        // magnitude 7.
        const NumberFormat format{200, 100, true, QByteArray(255, 'u')};
        const QByteArray text = numberText(NumberValue{7, true}, format);
        // Sign, integer digits, point, decimals and unit. There is no 0xFF to count, because the
        // format has decimals.
        QCOMPARE(text.size(), 1 + 200 + 1 + 100 + 255);
        QVERIFY(text.startsWith("-000"));
    }

    void viceText_data()
    {
        // clang-format off
        QTest::addColumn<qulonglong>("value");
        QTest::addColumn<int>("integers");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("leadingZero");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("12345 I5 D2") << 12345ull << 5 << 2 << false << QByteArray("123.45");
        QTest::newRow("12345 I5 D2 zeros") << 12345ull << 5 << 2 << true << QByteArray("00123.45");
        QTest::newRow("7 I3 D2") << 7ull << 3 << 2 << false << QByteArray("0.07");
        // Unlike numberText, the vice form puts a 0 before the point even with I0. With I0 and D0
        // the text is empty, and no row ends in 0xFF.
        QTest::newRow("5 I0 D2") << 5ull << 0 << 2 << false << QByteArray("0.05");
        QTest::newRow("I0 D0") << 5ull << 0 << 0 << false << QByteArray("");
        QTest::newRow("123456 I3") << 123456ull << 3 << 0 << false << QByteArray("456");
        // clang-format on
    }
    void viceText()
    {
        QFETCH(qulonglong, value);
        QFETCH(int, integers);
        QFETCH(int, decimals);
        QFETCH(bool, leadingZero);
        QFETCH(QByteArray, expected);
        const NumberFormat format{uint8_t(integers), uint8_t(decimals), leadingZero, {}};
        QCOMPARE(viceNumberText(NumberValue{value, false}, format), expected);
    }

    // The box keeps the widest width and the page background comes back
    // under the part the narrower value leaves.
    void shrinkingKeepsTheBox()
    {
        FlashImageWriter w;
        NumberFixture n;
        n.writeAddr = 0x30;
        n.x = 10;
        n.y = 4;
        n.integerDigits = 4;
        w.setVariable(0x30, 1000);
        startPage(w, numberRecord(n));
        // Four glyphs of 8 columns make 32. Row 5 crosses the glyphs, whose box starts at Y = 4
        // and is 8 rows high.
        QCOMPARE(columnsOf(screenLayer, 5, red), 32);
        QCOMPARE(int(numberWidths[0]), 32);
        variableMemory.setWord(0x30, 5);
        refreshPageWidgets(0);
        // The text 5 needs 8 columns, but the stored width stays 32. That is how a redraw knows
        // how much of the older text it must clear.
        QCOMPARE(int(numberWidths[0]), 32);
        QCOMPARE(columnsOf(screenLayer, 5, red), 8);
        // The single glyph covers columns 10 to 17, so the cleared rest starts at 18 and is 32 - 8
        // = 24 wide.
        QVERIFY(showsGradient(screenLayer, QRect(18, 4, 24, 8)));
    }

    void unitEndsAtAHighByte_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("unit");
        QTest::addColumn<int>("width");
        QTest::newRow("plain") << QByteArray("AB") << 24;
        // The literal is split because a hex escape takes in all hex digits that follow, and B is
        // one. The digit and A give 2 x 8 = 16 columns; the byte 0x80 ends the unit before B.
        QTest::newRow("cut at 0x80") << QByteArray("A\x80"
                                                   "B")
                                     << 16;
        QTest::newRow("cut at 0xFF") << QByteArray("\xFF"
                                                   "AB")
                                     << 8;
        // clang-format on
    }
    void unitEndsAtAHighByte()
    {
        QFETCH(QByteArray, unit);
        QFETCH(int, width);
        FlashImageWriter w;
        NumberFixture n;
        n.writeAddr = 0x30;
        n.integerDigits = 1;
        n.unit = unit;
        w.setVariable(0x30, 3);
        startPage(w, numberRecord(n));
        QCOMPARE(int(numberWidths[0]), width);
    }

    void centreIsClampedAtTheLeftEdge()
    {
        FlashImageWriter w;
        NumberFixture n;
        n.writeAddr = 0x30;
        // A text 32 wide centred on X = 4 would begin at 4 - 16 = -12. It begins at column 0
        // instead, so columns 0 to 31 are red and no digit is cut.
        n.x = 4;
        n.alignment = 1;
        n.integerDigits = 4;
        w.setVariable(0x30, 1000);
        startPage(w, numberRecord(n));
        QCOMPARE(screenLayer.pixel(0, 0), red);
        QCOMPARE(screenLayer.pixel(31, 0), red);
        QCOMPARE(columnsOf(screenLayer, 0, red), 32);
    }

    // Numbers remap system variables; 2 x address above 0xE1FD draws nothing.
    void address_data()
    {
        // clang-format off
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("width");
        // System addresses are read 0x6E00 lower: 0x703F - 0x6E00 = 0x023F. Of the addresses in
        // this table 0x70FF still draws, and the next one, 0x7100, doesn't.
        QTest::newRow("0x703F reads 0x023F") << 0x703F << 8;
        QTest::newRow("0x70FF reads 0x02FF") << 0x70FF << 8;
        QTest::newRow("0x7100 is beyond") << 0x7100 << 0;
        // clang-format on
    }
    void address()
    {
        QFETCH(int, address);
        QFETCH(int, width);
        FlashImageWriter w;
        NumberFixture n;
        n.writeAddr = uint16_t(address);
        startPage(w, numberRecord(n));
        // startPage has already drawn the page, so both words are written now and the page is
        // entered again. The mapped address holds 7, which is one glyph of 8 columns.
        variableMemory.setWord(uint32_t(address) - 0x6E00, 7);
        variableMemory.setWord(uint32_t(address), 12345);
        switchPage(0);
        QCOMPARE(columnsOf(screenLayer, 0, red), width);
    }

    void numbersBeyondThePageTableAreSkipped()
    {
        FlashImageWriter w;
        QByteArray list;
        NumberFixture n;
        n.writeAddr = 0x30;
        n.integerDigits = 1;
        // These records fill the table and lie on top of each other. The one added after them has
        // a place of its own, so the gradient there shows that it was skipped.
        for (int i = 0; i < numberCapacity; ++i) list += numberRecord(n);
        n.x = 60;
        n.y = 20;
        list += numberRecord(n);
        w.setVariable(0x30, 1);
        startPage(w, list);
        QCOMPARE(int(numberWidths[numberCapacity - 1]), 8);
        QVERIFY(showsGradient(screenLayer, QRect(60, 20, 8, 8)));
        refreshPageWidgets(0);
        QCOMPARE(int(numberIndex), 0);
    }

    void viceNumberLandsInThePicture()
    {
        FlashImageWriter w;
        NumberFixture n;
        n.writeAddr = 0x30;
        n.x = 20;
        n.y = 6;
        n.integerDigits = 3;
        n.dataType = 0x03;
        // A value of type 0x03 spans four words, 0x30 to 0x33, and the last is the lowest. The
        // variable therefore holds 9, which lets the test tell it from the 0 that is shown.
        w.setVariable(0x33, 9);
        startPage(w, {});
        widgetLayer.fill(Qt::transparent);
        const QByteArray record = numberRecord(n);
        // The picture's origin is (10, 2) and its size 40 x 20. The number at (20, 6) lands at
        // column 20 + 1 - 10 = 11 and row 6 + 1 - 2 = 5.
        numberViceHandler(0, reinterpret_cast<const uint8_t *>(record.constData()), 10, 2, 40, 20);
        // Type 0x03 shows 0 on a vice number: one glyph, at X + 1 - originX.
        QCOMPARE(columnsOf(widgetLayer, 5, red), 8);
        QCOMPARE(widgetLayer.pixel(11, 5), red);
        QVERIFY(widgetLayer.pixel(10, 5) != red);
    }
    // Where a vice number's box lands by rotation and alignment: the corner
    // of its glyph in the picture, or none.
    void viceNumberBox_data()
    {
        // clang-format off
        QTest::addColumn<int>("rotation");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QPoint>("corner");
        // With X = 20 the right-aligned glyph starts at column 14 and the centred one at 17, both
        // one row below Y = 4. At X = 3 there is no room to the left, and nothing is drawn.
        QTest::newRow("0 right") << 0 << 2 << 20 << 4 << QPoint(14, 5);
        QTest::newRow("0 right, too far left") << 0 << 2 << 3 << 4 << QPoint(-1, -1);
        QTest::newRow("0 centre") << 0 << 1 << 20 << 4 << QPoint(17, 5);
        QTest::newRow("1 left") << 1 << 0 << 20 << 4 << QPoint(13, 5);
        // Rotated screens lay the text out along their axes: the glyph (6 of
        // its 8 columns counted) sits at the box's far end of the line.
        QTest::newRow("2 left, x below w") << 2 << 0 << 5 << 10 << QPoint(3, 4);
        QTest::newRow("3 centre") << 3 << 1 << 20 << 10 << QPoint(21, 10);
        // An alignment other than 0, 1 or 2 gives the column of the centred row, 17, but its row
        // doesn't follow Y: with Y = 10 the glyph starts at row 1, not 11.
        QTest::newRow("other alignment") << 0 << 5 << 20 << 10 << QPoint(17, 1);
        // clang-format on
    }
    void viceNumberBox()
    {
        QFETCH(int, rotation);
        QFETCH(int, alignment);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QPoint, corner);
        FlashImageWriter w;
        startPage(w, {});
        // Set after the page has started, so the page is entered unrotated and the handler call
        // below sees the new rotation.
        engineState.rotation = uint8_t(rotation);
        NumberFixture n;
        n.writeAddr = 0x30;
        n.x = uint16_t(x);
        n.y = uint16_t(y);
        n.alignment = uint8_t(alignment);
        n.integerDigits = 1;
        variableMemory.setWord(0x30, 7);
        widgetLayer.fill(Qt::transparent);
        const QByteArray record = numberRecord(n);
        numberViceHandler(0, reinterpret_cast<const uint8_t *>(record.constData()), 0, 0, 60, 30);
        // A corner of (-1, -1) stands for no glyph, so all rows of the layer are searched for red.
        if (corner.x() < 0) {
            for (int row = 0; row < widgetLayer.height(); ++row) QCOMPARE(columnsOf(widgetLayer, row, red), 0);
            return;
        }
        QCOMPARE(widgetLayer.pixel(corner), red);
        // The neighbours to the left and above must not be red, otherwise the pixel would lie
        // inside the glyph instead of at its corner. The corners in the table leave room for both.
        QVERIFY(widgetLayer.pixel(corner - QPoint(1, 0)) != red);
        QVERIFY(widgetLayer.pixel(corner - QPoint(0, 1)) != red);
    }
};

QTEST_MAIN(TestNumber)
#include "tst_number.moc"
