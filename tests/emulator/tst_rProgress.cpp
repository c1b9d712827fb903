// The ring progress bar on the module's screen: the sector of its angle, the
// angle of a value, its number in font digits and in digit pictures, on
// generated images; and the engine's sector drawer on its own.
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/refresh.h"
#include "emulator/engine/ringsector.h"
#include "emulator/runtime/displayframe.h"
#include "emulator/runtime/rProgress.h"
#include "foundation/common/binio.h"
#include "foundation/common/records/rProgress.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/touchrecords.h"
#include "support/fontbinwriter.h"

#include <QtTest>

namespace {

using L = RProgressLayout;

// The default ring covers x 10 to 109 and y 20 to 119, so this size leaves gradient visible on
// each side for the checks that nothing is drawn outside the widget.
constexpr int screenWidth = 240, screenHeight = 140;
constexpr uint16_t address = 0x30;
// RGB565 green, blue and red. They must stay different, since the tests tell ring, background and
// number apart by pixel colour alone.
constexpr uint16_t ringWord = 0x07E0, backWord = 0x001F, textWord = 0xF800;
// These values are positions in the set built by icons(), so both orders must change together.
// FirstDigit is 4, and the twelve digit pictures take 4 to 15.
enum Icon : uint16_t { Ring, Back, Wide, Tall, FirstDigit };
constexpr int digitWidth = 6, digitHeight = 9;

// The defaults describe a widget with no parameter block (0xFFFF) whose range 0..100 maps onto a
// full turn, so a value of 25 means 90 degrees. Tests change just the fields they are about.
struct RingFixture {
    uint16_t parameterAddr = 0xFFFF;
    uint16_t writeAddr = address;
    uint16_t x = 10, y = 20;
    uint16_t foreground = Ring, background = Back;
    int16_t minValue = 0, maxValue = 100;
    uint16_t startAngle = 0, finalAngle = 360;
    uint16_t promptX = 150, promptY = 40;
    uint8_t integerDigit = 3, decimalDigit = 0;
    uint8_t alignment = 0;
    uint8_t fontID = 0;
    uint32_t fontColor = textWord;
    uint16_t firstIcon = FirstDigit, lastIcon = FirstDigit + 11;
    uint8_t mode = 0;
    uint16_t pairingLink = 0xFFFF;
};

QByteArray ringRecord(const RingFixture &g)
{
    QByteArray r;
    RecordWriter out(r, L::size);
    out.put(L::kindCode, uint16_t(L::code)).put(L::parameterAddr, g.parameterAddr);
    out.put(L::length, DisplayHead::lengthOf(L::size));
    out.put(L::writeAddr, g.writeAddr).put(L::x, g.x).put(L::y, g.y);
    out.put(L::foreground, g.foreground).put(L::background, g.background);
    out.put(L::minValue, g.minValue).put(L::maxValue, g.maxValue);
    out.put(L::startAngle, g.startAngle).put(L::finalAngle, g.finalAngle);
    out.put(L::promptNum_X, g.promptX).put(L::promptNum_Y, g.promptY);
    out.put(L::integerDigit, g.integerDigit).put(L::decimalDigit, g.decimalDigit).put(L::alignment, g.alignment);
    out.put(L::fontID, g.fontID).put(L::fontColor, g.fontColor);
    out.put(L::firstIcon, g.firstIcon).put(L::lastIcon, g.lastIcon).put(L::digitDisplayMode, g.mode);
    out.put(L::pairingLink, g.pairingLink);
    return r;
}

// A 100 x 100 ring and background (solid squares), a 100 x 60 and a
// 60 x 100 picture, then the twelve digit pictures.
QVector<StoredPicture> icons()
{
    // Wide and Tall share the ring's colour so that sector() can count copied pixels in the same
    // way for all three shapes.
    QVector<StoredPicture> set{solidIcon(100, 100, ringWord), solidIcon(100, 100, backWord),
                               solidIcon(100, 60, ringWord), solidIcon(60, 100, ringWord)};
    set << digitCodePictures(digitWidth, digitHeight);
    return set;
}

// Everything must be in the writer before w.image() is taken, so tests add their parameter blocks
// and extra variables before calling this. Entering page 0 then paints it. An empty display list
// gives a page without widgets, which still makes the icon set available to iconEntry().
void startPage(FlashImageWriter &w, const QByteArray &display, uint16_t value, const QByteArray &vice = {})
{
    w.config.width = screenWidth;
    w.config.height = screenHeight;
    w.setVariable(address, value);
    w.addIconSets({icons()});
    w.addFonts({fontBinFileBytes(blockFont())});
    addPages(w, {PageLists{display, {}, vice}}, {gradientPicture(screenWidth, screenHeight)});
    startEngine(w.image());
    switchPage(0);
}

// QRect's bottom() and right() are the last row and column inside the rectangle, hence the <= in
// both loops. An empty rectangle passes without looking at a pixel.
bool shows(const QImage &image, const QRect &rect, QRgb colour)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixel(x, y) != colour) return false;
    return true;
}

// Counts over the whole image and not just the picture's area, so a stray pixel anywhere changes
// the result.
int pixelsOf(const QImage &image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) n += columnsOf(image, y, colour);
    return n;
}

// Which quarters of the 100 x 100 ring at (10, 20) show it (ringQuarters).
QString quarters()
{
    // The four characters follow the sweep, clockwise from straight down: lower left, upper left,
    // upper right, lower right. An angle of 270 therefore reads "xxx.".
    return ringQuarters(screenLayer, QRect(10, 20, 100, 100), rgb565Colour(ringWord));
}

} // namespace

class TestRProgress : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so the global
    // layers, variable memory and handlers do not carry over from one row to the next.
    void init()
    {
        resetEngineState();
        restoreDefaultHandlers();
    }

    // --- The sector drawer ---------------------------------------------------

    void sector_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("angle");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QRect>("block"); // wholly copied
        QTest::newRow("0: nothing, not even the centre") << int(Ring) << 0 << 0 << QRect();
        QTest::newRow("1: the centre and the sliver beside straight down")
            << int(Ring) << 1 << 51 << QRect(49, 49, 1, 1);
        // The block spans columns 0 to 49 and rows 49 to 98, and 50 x 50 = 2500 shows that nothing
        // else is copied. Row 99 stays out at exactly 90, although a partial quarter does reach it
        // (see partOfAQuarter).
        QTest::newRow("90: R columns, H/2 rows from c") << int(Ring) << 90 << 2500 << QRect(0, 49, 50, 50);
        QTest::newRow("180: the left half") << int(Ring) << 180 << 5000 << QRect(0, 0, 50, 100);
        // The left half gives 5000 pixels and the upper right quarter 2500. The block checks only
        // the quarter that is new since 180.
        QTest::newRow("270: three quarters") << int(Ring) << 270 << 7500 << QRect(50, 0, 50, 50);
        QTest::newRow("360: the whole") << int(Ring) << 360 << 10000 << QRect(0, 0, 100, 100);
        QTest::newRow("above 360: nothing") << int(Ring) << 361 << 0 << QRect();
        // Pictures that are not square: the regions are cut to the picture.
        QTest::newRow("100 x 60 at 90") << int(Wide) << 90 << 50 * 11 << QRect(0, 49, 50, 11);
        // The left half is 30 columns by the full height of 100, so 3000. The upper right part
        // adds 30 x 30 = 900: its height follows half the width, not half the height, which would
        // be 50.
        QTest::newRow("60 x 100 at 270") << int(Tall) << 270 << 3000 + 900 << QRect(30, 0, 30, 30);
        QTest::newRow("100 x 60 at 180") << int(Wide) << 180 << 50 * 60 << QRect(0, 0, 50, 60);
    }
    void sector()
    {
        QFETCH(int, icon);
        QFETCH(int, angle);
        QFETCH(int, pixels);
        QFETCH(QRect, block);
        FlashImageWriter w;
        // The page has no widgets; it is started only so that the icons can be looked up. The
        // layer is then cleared, so that whatever it holds afterwards came from drawRingSector().
        startPage(w, QByteArray(), 0);
        widgetLayer.fill(Qt::transparent);
        const FlashPictureEntry p = iconEntry(uint16_t(icon));
        drawRingSector(p, angle);
        QCOMPARE(pixelsOf(widgetLayer, rgb565Colour(ringWord)), pixels);
        if (!block.isEmpty()) QVERIFY(shows(widgetLayer, block, rgb565Colour(ringWord)));
        // A cleared pixel reads as 0. The strips right of and below the picture must stay that
        // way, which catches a region that was not cut to the picture's own width or height.
        QVERIFY(shows(widgetLayer, QRect(p.width, 0, 20, 120), 0));
        QVERIFY(shows(widgetLayer, QRect(0, p.height, 120, 20), 0));
    }

    // Within a quarter the edge from the centre through the tangent's point
    // decides pixel by pixel.
    void partOfAQuarter()
    {
        FlashImageWriter w;
        startPage(w, QByteArray(), 0);
        widgetLayer.fill(Qt::transparent);
        drawRingSector(iconEntry(Ring), 45);
        const QRgb ring = rgb565Colour(ringWord);
        QCOMPARE(widgetLayer.pixel(45, 95), ring); // near straight down
        QCOMPARE(widgetLayer.pixel(10, 95), ring); // just below the diagonal
        QCOMPARE(widgetLayer.pixel(5, 60), 0u);    // near straight left
        QCOMPARE(widgetLayer.pixel(60, 95), 0u);   // right of the start
        QCOMPARE(widgetLayer.pixel(10, 30), 0u);   // the quarter above
        // This pins which side the edge itself belongs to. From the centre (49, 49) the corner is
        // 49 left and 50 down and is copied; the pixel above it is 49 left and 49 down and is not.
        QCOMPARE(widgetLayer.pixel(0, 99), ring);  // the corner lies on the edge
        QCOMPARE(widgetLayer.pixel(1, 99), ring);
        QCOMPARE(widgetLayer.pixel(0, 98), 0u);
    }

    // --- The angle and the text -----------------------------------------------

    void angle_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("final");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("angle");
        QTest::newRow("half of 0..360") << 0 << 100 << 0 << 360 << 50 << 180;
        // 1 * 100 / 3 is 33.3, and the fraction is dropped.
        QTest::newRow("truncated") << 0 << 3 << 0 << 100 << 1 << 33;
        QTest::newRow("at the minimum") << 0 << 100 << 30 << 300 << 0 << 30;
        QTest::newRow("above the maximum") << 0 << 100 << 30 << 300 << 500 << 300;
        // The span is negative here: 270 + 25 * (90 - 270) / 100 = 225.
        QTest::newRow("final below start: falls") << 0 << 100 << 270 << 90 << 25 << 225;
        QTest::newRow("final below start, at the maximum") << 0 << 100 << 270 << 90 << 100 << 90;
        // The angle takes the word as unsigned, so 65535 is above the maximum and gives the final
        // angle. Read as -1 it would give 9 * 360 / 110, about 29. The number text reads the same
        // word as signed.
        QTest::newRow("0xFFFF is 65535") << -10 << 100 << 0 << 360 << 0xFFFF << 360;
        // The range is zero wide, so there is nothing to divide by; the result is the start angle.
        QTest::newRow("minimum equal to maximum") << 5 << 5 << 40 << 80 << 5 << 40;
    }
    void angle()
    {
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, start);
        QFETCH(int, final);
        QFETCH(int, value);
        RProgressFieldValues r;
        r.minValue = int16_t(minimum);
        r.maxValue = int16_t(maximum);
        r.startAngle = uint16_t(start);
        r.finalAngle = uint16_t(final);
        QTEST(int(rProgressAngle(r, uint16_t(value))), "angle");
    }

    void numberText_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("integers");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QByteArray>("text");
        // The decimals are filled with zeros and one zero stands before the point, but the integer
        // part is not padded to its three places.
        QTest::newRow("D 2: 5") << 5 << 3 << 2 << QByteArray("0.05");
        QTest::newRow("I 2, D 2: 1234") << 1234 << 2 << 2 << QByteArray("12.34");
        QTest::newRow("-7, I 1") << -7 << 1 << 0 << QByteArray("-7");
        QTest::newRow("0xFFFF is -1") << -1 << 3 << 0 << QByteArray("-1");
        // Two integer places and one decimal keep the last three digits, 345, and the leading 12
        // is dropped without any sign of it.
        QTest::newRow("cut to I + D places") << 12345 << 2 << 1 << QByteArray("34.5");
        QTest::newRow("0") << 0 << 3 << 0 << QByteArray("0");
        // No places are kept, so no digit of 42 survives, yet the text is a single 0 and not
        // empty.
        QTest::newRow("I 0") << 42 << 0 << 0 << QByteArray("0");
        QTest::newRow("I 200: ten places") << 32767 << 200 << 0 << QByteArray("32767");
        // Place counts are limited to ten: the 5 lands in the tenth decimal, not the two
        // hundredth.
        QTest::newRow("D 200: ten places") << 5 << 0 << 200 << QByteArray("0.0000000005");
    }
    void numberText()
    {
        QFETCH(int, value);
        QFETCH(int, integers);
        QFETCH(int, decimals);
        RProgressFieldValues r;
        r.integerDigit = uint8_t(integers);
        r.decimalDigit = uint8_t(decimals);
        QTEST(rProgressNumberText(r, int16_t(value)), "text");
    }

    // --- The widget -----------------------------------------------------------------

    void arcOnTheScreen_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("final");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("quarters");
        QTest::newRow("25") << 0 << 360 << 25 << "x...";
        QTest::newRow("50") << 0 << 360 << 50 << "xx..";
        QTest::newRow("100") << 0 << 360 << 100 << "xxxx";
        QTest::newRow("falling: 0") << 270 << 90 << 0 << "xxx.";
        QTest::newRow("falling: 100") << 270 << 90 << 100 << "x...";
        // At the maximum the angle is 400, and the sector drawer copies nothing above 360, so only
        // the background remains.
        QTest::newRow("final 400 reached: nothing") << 0 << 400 << 100 << "....";
    }
    void arcOnTheScreen()
    {
        QFETCH(int, start);
        QFETCH(int, final);
        QFETCH(int, value);
        RingFixture g;
        g.startAngle = uint16_t(start);
        g.finalAngle = uint16_t(final);
        FlashImageWriter w;
        startPage(w, ringRecord(g), uint16_t(value));
        QTEST(quarters(), "quarters");
        // (90, 100) lies in the lower right quarter, the last one to fill. The background must
        // show there until the ring is complete.
        QCOMPARE(screenLayer.pixel(90, 100) == rgb565Colour(backWord), !quarters().endsWith('x'));
        QVERIFY(showsGradient(screenLayer, QRect(110, 20, 30, 100)));
    }

    // Without a usable background the page lies under the ring; without a
    // usable foreground nothing reaches the screen.
    void unusablePictures()
    {
        RingFixture g;
        // The icon set holds 16 pictures, 0 to 15, so 200 names none of them.
        g.background = 200;
        FlashImageWriter w;
        startPage(w, ringRecord(g), 50);
        QCOMPARE(quarters(), QString("xx.."));
        QVERIFY(showsGradient(screenLayer, QRect(60, 20, 50, 100)));

        // The background is usable again, and still must not appear on its own when the foreground
        // is missing.
        g.foreground = 200;
        g.background = Back;
        FlashImageWriter none;
        startPage(none, ringRecord(g), 50);
        QVERIFY(showsGradient(screenLayer, QRect(0, 0, screenWidth, screenHeight)));

        g.foreground = Ring;
        // Both pictures are usable now, so this record differs from one that draws only in where
        // its value is read. Not even the background may appear.
        g.writeAddr = 0x70FF;
        FlashImageWriter past;
        startPage(past, ringRecord(g), 50);
        QVERIFY(showsGradient(screenLayer, QRect(0, 0, screenWidth, screenHeight)));
    }

    // The font digits at the anchor inside the widget: only what lies in the
    // foreground's rectangle reaches the screen.
    void fontNumber_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("left"); // of the text on the screen
        QTest::newRow("from the anchor") << 0 << 60;
        // The text "0.05" is 32 pixels wide. Centred, it covers columns 45 to 76, with the anchor
        // as its sixteenth column; ending at the anchor, it covers 29 to 60.
        QTest::newRow("centred on it") << 1 << 60 - 16 + 1;
        QTest::newRow("ending at it") << 2 << 60 - 32 + 1;
    }
    void fontNumber()
    {
        QFETCH(int, alignment);
        QFETCH(int, left);
        RingFixture g;
        g.mode = L::fontDigits;
        // The anchor is in screen coordinates and must lie inside the ring's rectangle, since the
        // fixture's default of 150 is to the right of it and would show no text.
        g.promptX = 60;
        g.promptY = 70;
        g.decimalDigit = 2;
        g.alignment = uint8_t(alignment);
        FlashImageWriter w;
        startPage(w, ringRecord(g), 5); // "0.05"
        const QRgb text = rgb565Colour(textWord);
        QCOMPARE(columnsOf(screenLayer, 72, text), 32);
        QCOMPARE(screenLayer.pixel(left, 72), text);
        QCOMPARE(screenLayer.pixel(left + 31, 72), text);
        QVERIFY(screenLayer.pixel(left - 1, 72) != text);
        QVERIFY(screenLayer.pixel(left + 32, 72) != text);
    }

    // The digit pictures from the anchor; 0xFFFF in -10..100 is the full ring
    // and the number -1.
    void pictureNumber_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("left");
        QTest::addColumn<QString>("digits");
        QTest::newRow("-1") << 0xFFFF << 0 << 40 << "b1";
        // Two pictures of 6 pixels are 12 wide, so the number starts 6 left of the anchor. Unlike
        // the centred font text, no pixel is added back.
        QTest::newRow("centred") << 12 << 1 << 40 - 6 << "12";
        QTest::newRow("ending at the anchor") << 12 << 2 << 40 + 1 - 12 << "12";
        QTest::newRow("other codes start at it") << 12 << 7 << 40 << "12";
    }
    void pictureNumber()
    {
        QFETCH(int, value);
        QFETCH(int, alignment);
        QFETCH(int, left);
        QFETCH(QString, digits);
        RingFixture g;
        g.mode = L::pictureDigits;
        // The minimum is below -1, so a signed reading of 0xFFFF would give a small arc instead of
        // the full ring that is expected.
        g.minValue = -10;
        g.promptX = 40;
        g.promptY = 50;
        g.alignment = uint8_t(alignment);
        FlashImageWriter w;
        startPage(w, ringRecord(g), uint16_t(value));
        QCOMPARE(digitCodesAlong(screenLayer, 52, left, 2, digitWidth), digits);
        // The cells on both sides of the number must hold no digit, so three integer places do not
        // pad "12" with a leading zero.
        QCOMPARE(digitCodesAlong(screenLayer, 52, left - digitWidth, 1, digitWidth), QString("."));
        QCOMPARE(digitCodesAlong(screenLayer, 52, left + 2 * digitWidth, 1, digitWidth), QString("."));
        if (value == 0xFFFF) QCOMPARE(quarters(), QString("xxxx"));
    }

    // The vice records of its key are drawn over it; the key comes from the
    // record, as the parameter block ends before it.
    void pairedWidgetsOverIt()
    {
        RingFixture g;
        g.parameterAddr = 0x400;
        g.pairingLink = 4;
        FlashImageWriter w;
        w.setParameterBlock(0x400, ringRecord(g));
        // If the key were read from here instead of from the record, no label would be drawn and
        // the check at (21, 31) would fail.
        w.setVariable(0x400 + 17, 0xFFFF); // the words after the block say "no key"
        LabelFixture l;
        l.writeAddr = 0x40;
        l.wordLength = 1;
        l.x1 = 20;
        l.y1 = 30;
        l.x2 = 60;
        l.y2 = 50;
        l.pairingLink = 4;
        // The letter A in the high byte, followed by a zero byte.
        w.setVariable(0x40, 0x4100);
        // A value of 0 gives angle 0 and so no ring pixels, which leaves plain background under
        // the label.
        startPage(w, ringRecord(g), 0, labelViceRecord(l));
        // The label's block font paints from the box origin + 1.
        QCOMPARE(screenLayer.pixel(21, 31), rgb565Colour(0xF800));
        QCOMPARE(screenLayer.pixel(20, 30), rgb565Colour(backWord));
    }

    // The refresh redraws the ring when its word changed.
    void redrawnOnChange()
    {
        RingFixture g;
        FlashImageWriter w;
        startPage(w, ringRecord(g), 25);
        QCOMPARE(quarters(), QString("x..."));
        // Writing the word does not repaint anything by itself; the refresh that follows has to
        // notice the change. 75 of 100 is 270 degrees, three quarters.
        variableMemory.setWord(address, 75);
        refreshPageWidgets(0);
        QCOMPARE(quarters(), QString("xxx."));
    }
};

QTEST_MAIN(TestRProgress)
#include "tst_rProgress.moc"
