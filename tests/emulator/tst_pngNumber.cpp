// The graphic number: its character codes, its strip on the screen and its
// vice drawing, on generated images.
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/refresh.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/runtime/gif.h"
#include "emulator/runtime/pngNumber.h"
#include "foundation/common/binio.h"
#include "foundation/common/records/pngNumber.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/touchrecords.h"

#include <QtTest>

namespace {

using L = PngNumberFlashLayout;

constexpr int screenWidth = 160, screenHeight = 32;
constexpr uint16_t first = 2;                   // the digit 0's icon
constexpr int digitWidth = 20, digitHeight = 8; // of every icon of the run
constexpr uint16_t address = 0x30;

// Red gets 2 + code and green twice that, so no colour field runs into the next: code 11 gives
// 0x0841 * 13 = 0x6B4D. Red alone keeps the twelve codes apart, which codeAt relies on.
uint16_t codeWord(int code)
{
    return uint16_t(0x0841 * (2 + code)) | 0x0001;
}
// The code a screen pixel shows; -1 for anything else.
int codeAt(const QImage &image, int x, int y)
{
    // Codes 0 to 9 are the digits, 10 is the decimal point and 11 the minus, in the order of the
    // icon run.
    for (int code = 0; code < 12; ++code)
        if (image.pixel(x, y) == rgb565Colour(codeWord(code))) return code;
    return -1;
}
// The codes shown along row y from x on, one letter per cell of width pixels
// (base 36, '.' for none): the cell's first column decides.
QString codesAlong(const QImage &image, int y, int x, int cells, int width = digitWidth)
{
    QString row;
    for (int i = 0; i < cells; ++i) {
        const int code = codeAt(image, x + i * width, y);
        // In base 36 the point reads as 'a' and the minus as 'b', so -12 comes out as "b12".
        row += code < 0 ? QChar('.') : QString::number(code, 36).at(0);
    }
    return row;
}

struct PngFixture {
    uint16_t parameterAddr = 0xFFFF;
    uint8_t dataType = 0x01;
    uint16_t x = 10, y = 4;
    uint8_t integerDigits = 4, decimalDigits = 0;
    bool leadingZero = false;
    // 0 draws from x to the right, 1 centres the number on x and 2 puts its last column on x.
    uint8_t alignment = 0;
    // Icon first + code shows a code, so the full run is the twelve icons 2 to 13. A lastIcon of
    // first + 10 leaves the minus outside the run.
    uint16_t firstIcon = first, lastIcon = first + 11;
    uint16_t pairingLink = 0xFFFF;
};

QByteArray pngRecord(const PngFixture &n)
{
    QByteArray r;
    RecordWriter out(r, L::size);
    out.put(L::kindCode, uint16_t(L::code)).put(L::parameterAddr, n.parameterAddr);
    out.put(L::length, DisplayHead::lengthOf(L::size));
    out.put(L::writeAddr, address).put(L::dataType, n.dataType).put(L::x, n.x).put(L::y, n.y);
    out.put(L::integerDigit, n.integerDigits).put(L::decimalDigit, n.decimalDigits);
    out.put(L::alignment, uint8_t((n.leadingZero ? L::leadingZeroBit : 0) | n.alignment));
    out.put(L::firstIcon, n.firstIcon).put(L::lastIcon, n.lastIcon).put(L::pairingLink, n.pairingLink);
    return r;
}

// The two icons before first are white, which is no code's colour, so codeAt gives -1 for them. A
// smaller count cuts the run short: first + 6 leaves icons 0 to 7, which hold the digits 0 to 5.
QVector<StoredPicture> digitIcons(int count = first + 12)
{
    QVector<StoredPicture> set;
    for (int i = 0; i < count; ++i)
        set.append(solidIcon(digitWidth, digitHeight, i < first ? uint16_t(0xFFFF) : codeWord(i - first)));
    return set;
}

// The engine starts from the bytes w.image() returns, so values and parameter blocks must be in w
// before this call. Afterwards the tests change variableMemory instead.
void startPage(FlashImageWriter &w, const QByteArray &display, QVector<StoredPicture> icons = digitIcons())
{
    w.config.width = screenWidth;
    w.config.height = screenHeight;
    w.addIconSets({icons});
    addPages(w, {PageLists{display, {}, {}}}, {gradientPicture(screenWidth, screenHeight)});
    startEngine(w.image());
    switchPage(0);
}

void setValue(FlashImageWriter &w, std::initializer_list<uint16_t> words)
{
    uint16_t a = address;
    for (uint16_t v : words) w.setVariable(a++, v);
}

QVector<uint16_t> codes(std::initializer_list<int> list)
{
    QVector<uint16_t> v;
    for (int c : list) v << uint16_t(c);
    return v;
}

} // namespace

class TestPngNumber : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and each data row. The engine keeps its state in
    // globals, so what one row draws or stores could otherwise reach the next.
    void init()
    {
        resetEngineState();
        restoreDefaultHandlers();
    }

    void characterCodes_data()
    {
        // clang-format off
        QTest::addColumn<qulonglong>("magnitude");
        QTest::addColumn<bool>("negative");
        QTest::addColumn<int>("integers");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("zeros");
        QTest::addColumn<QVector<uint16_t>>("expected");
        QTest::newRow("5 I3") << 5ull << false << 3 << 0 << false << codes({5});
        QTest::newRow("5 I3 zeros") << 5ull << false << 3 << 0 << true << codes({0, 0, 5});
        QTest::newRow("-12") << 12ull << true << 4 << 0 << false << codes({11, 1, 2});
        QTest::newRow("0") << 0ull << false << 3 << 0 << false << codes({0});
        QTest::newRow("I 0") << 42ull << false << 0 << 0 << false << codes({0});
        // Three places are kept, 234 of 1234, and the point goes before the last one: 23.4.
        QTest::newRow("1234 I2 D1") << 1234ull << false << 2 << 1 << false << codes({2, 3, 10, 4});
        // Even with no integer places a 0 stands before the point, and the decimals are filled up:
        // 0.07.
        QTest::newRow("7 I0 D2") << 7ull << false << 0 << 2 << false << codes({0, 10, 0, 7});
        QTest::newRow("12345 cut to 4") << 12345ull << false << 4 << 0 << false << codes({2, 3, 4, 5});
        // 10^18 and more keep every place: the leading quotient is no digit.
        QTest::newRow("10^18 + 5, I2") << 1000000000000000005ull << false << 2 << 0 << false << codes({65535, 5});
        // 10^20 does not fit into 64 bits, whose largest value is about 1.8 * 10^19, so 20 places
        // cannot be cut with a 64-bit power of ten. 123 must still come out as 1.23.
        QTest::newRow("I + D 20") << 123ull << false << 18 << 2 << false << codes({1, 10, 2, 3});
        // clang-format on
    }
    void characterCodes()
    {
        QFETCH(qulonglong, magnitude);
        QFETCH(bool, negative);
        QFETCH(int, integers);
        QFETCH(int, decimals);
        QFETCH(bool, zeros);
        QFETCH(QVector<uint16_t>, expected);
        QCOMPARE(pngNumberCodes(magnitude, negative, uint8_t(integers), uint8_t(decimals), zeros), expected);
    }

    void drawnDigits_data()
    {
        // clang-format off
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("integers");
        QTest::addColumn<bool>("zeros");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("shown"); // cells from x 10
        QTest::newRow("5 I3") << 0x01 << 5 << 3 << false << first + 11 << "5...";
        QTest::newRow("5 I3 zeros") << 0x01 << 5 << 3 << true << first + 11 << "005.";
        // 0xFFF4 is 65536 - 12, and type 0x81 reads the word as signed, hence -12.
        QTest::newRow("-12 with its minus") << 0x81 << 0xFFF4 << 3 << false << first + 11 << "b12.";
        // The minus needs icon first + 11, one past lastIcon. It is left out and takes no room, so
        // the digits start at x 10.
        QTest::newRow("-12 without a minus picture") << 0x81 << 0xFFF4 << 3 << false << first + 10 << "12..";
        QTest::newRow("reserved type 0x03") << 0x03 << 77 << 3 << false << first + 11 << "0...";
        QTest::newRow("uchar_H8 code") << 0x04 << 77 << 3 << false << first + 11 << "0...";
        // Type 0x00 takes the low byte of 0x1234: 0x34 = 52.
        QTest::newRow("low byte") << 0x00 << 0x1234 << 3 << false << first + 11 << "52..";
        // clang-format on
    }
    void drawnDigits()
    {
        QFETCH(int, type);
        QFETCH(int, value);
        QFETCH(int, integers);
        QFETCH(bool, zeros);
        QFETCH(int, last);
        QFETCH(QString, shown);
        PngFixture n;
        n.dataType = uint8_t(type);
        n.integerDigits = uint8_t(integers);
        n.leadingZero = zeros;
        n.lastIcon = uint16_t(last);
        FlashImageWriter w;
        setValue(w, {uint16_t(value)});
        startPage(w, pngRecord(n));
        // Row 5 lies inside the strip, rows 4 to 11. Four cells are read for at most three
        // characters, so the last one also shows that the drawing ends where it must.
        QCOMPARE(codesAlong(screenLayer, 5, 10, 4), shown);
        // Beside the strip the page background stays.
        QVERIFY(showsGradient(screenLayer, QRect(0, 4, 10, digitHeight)));
    }

    // The right edge is the anchor's pixel.
    void rightAligned()
    {
        PngFixture n;
        n.x = 100;
        n.alignment = 2;
        FlashImageWriter w;
        setValue(w, {123});
        startPage(w, pngRecord(n));
        // Three digits are 60 pixels wide, so they start at 100 - 60 + 1 = 41.
        QCOMPARE(codesAlong(screenLayer, 5, 41, 3), QString("123"));
        QCOMPARE(codeAt(screenLayer, 100, 5), 3);
        QCOMPARE(codeAt(screenLayer, 101, 5), -1);
        QCOMPARE(codeAt(screenLayer, 40, 5), -1);
    }

    // A value that becomes narrower is drawn over a strip as wide as the old
    // one, centred, once; the next drawing takes its own width.
    void narrowerValueKeepsTheOldWidthOnce()
    {
        PngFixture n;
        n.x = 80;
        n.alignment = 1;
        FlashImageWriter w;
        setValue(w, {1000});
        startPage(w, pngRecord(n));
        QCOMPARE(codesAlong(screenLayer, 5, 40, 4), QString("1000"));

        variableMemory.setWord(address, 7);
        refreshPageWidgets(0);
        // 7 is 20 wide and covers x 70 to 89. The strip still spans the 80 pixels of 1000, x 40 to
        // 119, so the page comes back where the old digits stood; a strip of 20 would leave their
        // remains on both sides.
        QCOMPARE(codesAlong(screenLayer, 5, 70, 1), QString("7"));
        QCOMPARE(codeAt(screenLayer, 69, 5), -1);
        QVERIFY(showsGradient(screenLayer, QRect(40, 4, 30, digitHeight)));
        QVERIFY(showsGradient(screenLayer, QRect(90, 4, 30, digitHeight)));
        // The stored width is already that of the 7, so the 80 of the first value has no further
        // effect. 12 then covers x 60 to 99.
        QCOMPARE(int(pngNumberWidths[0]), digitWidth);

        variableMemory.setWord(address, 12);
        refreshPageWidgets(0);
        QCOMPARE(codesAlong(screenLayer, 5, 60, 2), QString("12"));
    }

    // Positions left of the screen are cut, not wrapped.
    void leftOfTheScreen()
    {
        PngFixture n;
        n.x = 5;
        n.alignment = 1;
        FlashImageWriter w;
        setValue(w, {123});
        startPage(w, pngRecord(n));
        // The 60 pixels centred on 5 run from x -25 to 34: the 1 is wholly outside, the 2 shows
        // from 0 to 14 and the 3 from 15 to 34.
        QCOMPARE(codeAt(screenLayer, 0, 5), 2);
        QCOMPARE(codeAt(screenLayer, 14, 5), 2);
        QCOMPARE(codeAt(screenLayer, 15, 5), 3);
        QCOMPARE(codeAt(screenLayer, 35, 5), -1);
        QCOMPARE(codeAt(screenLayer, screenWidth - 1, 5), -1);
    }

    // Icon numbers past the icon table draw nothing and take no room.
    void iconsPastTheTable()
    {
        PngFixture n;
        FlashImageWriter w;
        setValue(w, {95});
        startPage(w, pngRecord(n), digitIcons(first + 6));
        // The table ends at icon 7, and the 9 would need icon 11. The 5 moves up to x 10 in its
        // place.
        QCOMPARE(codesAlong(screenLayer, 5, 10, 2), QString("5."));
        QVERIFY(showsGradient(screenLayer, QRect(30, 4, 40, digitHeight)));
    }

    // On a shown GIF the strip's background comes from restoreLayer.
    void onAGif()
    {
        PngFixture n;
        FlashImageWriter w;
        setValue(w, {1000});
        startPage(w, pngRecord(n));
        // The GIF is entered after the page is shown, so 1000 was drawn over the page and the
        // refresh below is the first drawing to meet the GIF. Its area, 100 x 20 from the corner,
        // holds the whole strip.
        engineState.icType = 3;
        GifEntry &gif = gifEntries[0];
        gif.x = 0;
        gif.y = 0;
        gif.width = 100;
        gif.height = 20;
        gif.shown = 1;
        gifEntryCount = 1;
        restoreLayer.fill(rgb565Colour(0x001F));
        variableMemory.setWord(address, 7);
        refreshPageWidgets(0);
        QCOMPARE(codeAt(screenLayer, 10, 5), 7);
        // The 7 ends at x 29, but the strip keeps the 80 pixels of 1000, up to x 89.
        QCOMPARE(screenLayer.pixel(30, 5), rgb565Colour(0x001F));
        QCOMPARE(screenLayer.pixel(89, 5), rgb565Colour(0x001F));
    }

    // The host moves the number through its parameter block.
    void parameterBlockMovesIt()
    {
        PngFixture n;
        // This is a word address: the block starts at byte 0x800 of the variable memory, hence the
        // factor 2 below.
        n.parameterAddr = 0x0400;
        FlashImageWriter w;
        setValue(w, {42});
        // As the editor writes it: the count, then record bytes 5..18.
        w.variableImage.replace(2 * n.parameterAddr, 1 + L::blockBytes,
                                char(L::blockBytes) + pngRecord(n).mid(DisplayHead::payload, L::blockBytes));
        startPage(w, pngRecord(n));
        QCOMPARE(codesAlong(screenLayer, 5, 10, 2), QString("42"));
        // Block byte k is record byte 4 + k: x is at block bytes 4-5.
        variableMemory.writeBytes(2 * n.parameterAddr + 4, reinterpret_cast<const uint8_t *>("\x3C\x00"), 2);
        // The value 42 has not changed, so the redraw comes from the block. The bytes 3C 00 are x
        // with its low byte first, 60.
        refreshPageWidgets(0);
        QCOMPARE(codesAlong(screenLayer, 5, 60, 2), QString("42"));
    }

    // The vice form: every icon whole into the touch widget's picture, the
    // minus whenever negative, left of the origin cut.
    void viceDrawing()
    {
        PngFixture n;
        n.dataType = 0x81;
        n.x = 30;
        // The run ends before the minus, which would drop it on the screen; the vice form draws it
        // all the same, as the 'b' below shows.
        n.lastIcon = first + 10;
        FlashImageWriter w;
        setValue(w, {uint16_t(-12)});
        startPage(w, pngRecord(n));
        widgetLayer.fill(Qt::transparent);
        QByteArray vice(2, '\x07');
        vice += pngRecord(n).left(19);
        const auto *record = reinterpret_cast<const uint8_t *>(vice.constData()) + ViceHead::displayRecord;
        pngNumberViceHandler(0, record, 20, 0, 100, 20);
        // The handler gets the origin (20, 0), so the record's x becomes 30 - 20 = 10.
        QCOMPARE(codesAlong(widgetLayer, 5, 10, 3), QString("b12"));
        QCOMPARE(codeAt(widgetLayer, 9, 5), -1);

        widgetLayer.fill(Qt::transparent);
        pngNumberViceHandler(0, record, 40, 0, 100, 20);
        // With the origin at 40 the minus starts at x -10: its right half stays, from 0 to 9, and
        // the 1 follows at 10.
        QCOMPARE(codeAt(widgetLayer, 0, 5), 11);
        QCOMPARE(codeAt(widgetLayer, 10, 5), 1);
    }
};

QTEST_MAIN(TestPngNumber)
#include "tst_pngNumber.moc"
