// The needle gauge on the module's screen: the angle held into its range and
// written back, the swing by steps, the number in digit pictures, the needle
// types, the frames of the icon needle straight on the screen, the entry
// table's bound and points outside the widget, on generated images.
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/runtime/needle.h"
#include "foundation/common/binio.h"
#include "foundation/common/records/needle.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/touchrecords.h"

#include <QtTest>

namespace {

using L = NeedleLayout;

constexpr int screenWidth = 240, screenHeight = 140;
constexpr uint16_t angleAddress = 0x30, numberAddress = 0x40;
constexpr uint16_t backWord = 0x001F, pivotWord = 0x07E0, frameWord = 0xF81F, markWord = 0xFFE0;
// The needle's colours as a 565 panel's record holds them.
constexpr uint32_t tipColour = 0xF800, tailColour = 0x07FF;
enum Icon : uint16_t { Back, Pivot, FirstDigit, FirstFrame = FirstDigit + 12 };
constexpr int digitWidth = 6, digitHeight = 9;
constexpr int frameSide = 10;

struct NeedleFixture {
    uint16_t parameterAddr = 0xFFFF;
    uint16_t writeAddr = angleAddress;
    uint16_t background = Back;
    uint16_t x = 10, y = 20, width = 100, height = 100;
    uint16_t pivotX = 60, pivotY = 70;
    uint16_t startAngle = 0, finalAngle = 180, step = 10;
    uint8_t swing = 0;
    uint16_t pivotIcon = 0xFFFF;
    uint8_t showNumber = 0;
    uint16_t numberAddr = numberAddress;
    uint8_t dataType = 0x01;
    uint16_t numberX = 20, numberY = 30;
    uint16_t firstDigit = FirstDigit, lastIcon = FirstDigit + 11;
    uint8_t alignment = 0;
    uint8_t integerDigits = 3, decimalDigits = 0;
    uint8_t type = L::drawnType;
    uint16_t needleWidth = 10, l1 = 40, l2 = 10;
    uint32_t c1 = tipColour, c2 = tailColour;
    uint16_t firstFrame = 0xFFFF, lastFrame = 0xFFFF;
};

QByteArray needleRecord(const NeedleFixture &n)
{
    QByteArray r;
    RecordWriter out(r, L::size);
    out.put(L::kindCode, uint16_t(L::code)).put(L::parameterAddr, n.parameterAddr);
    out.put(L::length, DisplayHead::lengthOf(L::size));
    out.put(L::writeAddr, n.writeAddr).put(L::background, n.background);
    out.put(L::x, n.x).put(L::y, n.y).put(L::width, n.width).put(L::height, n.height);
    out.put(L::pivotX, n.pivotX).put(L::pivotY, n.pivotY);
    out.put(L::startAngle, n.startAngle).put(L::finalAngle, n.finalAngle).put(L::step, n.step);
    out.put(L::swing, n.swing).put(L::pivotIcon, n.pivotIcon).put(L::showNumber, n.showNumber);
    out.put(L::numberAddr, n.numberAddr).put(L::numberDataType, n.dataType);
    out.put(L::numberX, n.numberX).put(L::numberY, n.numberY);
    out.put(L::firstDigitIcon, n.firstDigit).put(L::lastIcon, n.lastIcon).put(L::alignment, n.alignment);
    out.put(L::integerDigits, n.integerDigits).put(L::decimalDigits, n.decimalDigits);
    out.put(L::needleType, n.type).put(L::needleWidth, n.needleWidth);
    out.put(L::needleL1, n.l1).put(L::needleC1, n.c1).put(L::needleL2, n.l2).put(L::needleC2, n.c2);
    out.put(L::firstFrame, n.firstFrame).put(L::lastFrame, n.lastFrame).put(L::needleIcon, uint16_t(0xFFFF));
    return r;
}

// A frame as the build stores it: its offset in the square of 2 needle_L1
// around the pivot (x, y as signed 16 bits), then the picture.
StoredPicture framePicture(int16_t x, int16_t y, uint16_t word)
{
    StoredPicture p = solidIcon(frameSide, frameSide, word);
    QByteArray header(4, '\0');
    putLE16(reinterpret_cast<uint8_t *>(header.data()), uint16_t(x));
    putLE16(reinterpret_cast<uint8_t *>(header.data()) + 2, uint16_t(y));
    p.bytes.prepend(header);
    return p;
}

// The 100 x 100 background, a 6 x 6 pivot, the digit pictures and three
// frames (0, 10 and 20 degrees from startAngle) at three offsets.
QVector<StoredPicture> icons()
{
    QVector<StoredPicture> set{solidIcon(100, 100, backWord), solidIcon(6, 6, pivotWord)};
    set << digitCodePictures(digitWidth, digitHeight);
    set << framePicture(0, 0, frameWord) << framePicture(20, 0, frameWord) << framePicture(40, 0, frameWord);
    return set;
}

void startPage(const QByteArray &display, uint16_t angle, uint16_t number = 0)
{
    FlashImageWriter w = screenWriter(screenWidth, screenHeight);
    w.setVariable(angleAddress, angle);
    w.setVariable(numberAddress, number);
    w.addIconSets({icons()});
    addPages(w, {PageLists{display, {}, {}}}, {gradientPicture(screenWidth, screenHeight)});
    startEngine(w.image());
    switchPage(0);
}

void startNeedle(const NeedleFixture &n, uint16_t angle, uint16_t number = 0)
{
    startPage(needleRecord(n), angle, number);
}

// One turn of the loop's needle step, its 60 ms counted.
void serviceOnce()
{
    needleTicks = 6;
    needleService();
}

int pixelsOf(const QImage &image, const QRect &rect, QRgb colour)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

QRgb tip()
{
    return rgb565Colour(uint16_t(tipColour));
}

QRgb tail()
{
    return rgb565Colour(uint16_t(tailColour));
}

// The screen outside the widget's rectangle equals the page background.
bool onlyInside(const QRect &widget)
{
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x)
            if (!widget.contains(x, y) && screenLayer.pixel(x, y) != backgroundLayer.pixel(x, y)) return false;
    return true;
}

} // namespace

class TestNeedle : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        resetEngineState();
        restoreDefaultHandlers();
    }

    // Past finalAngle: drawn at finalAngle, the variable holds finalAngle.
    void heldAtTheEnd()
    {
        NeedleFixture n;
        startNeedle(n, 180);
        const QImage atEnd = screenLayer.copy();
        startNeedle(n, 190);
        QCOMPARE(variableMemory.word(angleAddress), uint16_t(180));
        QCOMPARE(screenLayer, atEnd);
        // At 180 the tip points straight up from the pivot, needle_C1 its
        // left half.
        QCOMPARE(screenLayer.pixel(60 - 2, 70 - 20), tip());
        QCOMPARE(screenLayer.pixel(60 + 2, 70 - 20), tail());
        QCOMPARE(screenLayer.pixel(60 + 2, 70 + 20), rgb565Colour(backWord));
    }

    void heldAtTheStart()
    {
        NeedleFixture n;
        n.startAngle = 30;
        startNeedle(n, 10);
        QCOMPARE(variableMemory.word(angleAddress), uint16_t(30));
        QCOMPARE(needleEntries[0].shownAngle, uint16_t(30));
    }

    // With swing, step 7: from 0 to 20 by 7, 14, then 20.
    void swingBySteps()
    {
        NeedleFixture n;
        n.swing = 1;
        n.step = 7;
        startNeedle(n, 0);
        QCOMPARE(needleEntries[0].shownAngle, uint16_t(0));
        variableMemory.setWord(angleAddress, 20);
        QVector<int> shown;
        for (int i = 0; i < 4; ++i) {
            serviceOnce();
            shown << needleEntries[0].shownAngle;
        }
        QCOMPARE(shown, (QVector<int>{7, 14, 20, 20}));
        // Back down the same way.
        variableMemory.setWord(angleAddress, 5);
        serviceOnce();
        QCOMPARE(needleEntries[0].shownAngle, uint16_t(13));
    }

    // Without swing the needle jumps; step 0 still moves a swinging needle.
    void jumpAndStepZero()
    {
        NeedleFixture n;
        startNeedle(n, 0);
        variableMemory.setWord(angleAddress, 90);
        serviceOnce();
        QCOMPARE(needleEntries[0].shownAngle, uint16_t(90));
        n.swing = 1;
        n.step = 0;
        startNeedle(n, 0);
        variableMemory.setWord(angleAddress, 3);
        serviceOnce();
        QCOMPARE(needleEntries[0].shownAngle, uint16_t(1));
    }

    // The loop draws only once 60 ms have passed.
    void drawnEvery60ms()
    {
        NeedleFixture n;
        startNeedle(n, 0);
        variableMemory.setWord(angleAddress, 90);
        needleTicks = 5;
        needleService();
        QCOMPARE(needleEntries[0].shownAngle, uint16_t(0));
        needleTicks = 6;
        needleService();
        QCOMPARE(needleEntries[0].shownAngle, uint16_t(90));
        QCOMPARE(needleTicks, uint8_t(0));
    }

    void number_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("dataType");
        QTest::addColumn<int>("integers");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("zeros");
        QTest::addColumn<QString>("codes");
        QTest::newRow("5 as 0.5") << 5 << 0x01 << 3 << 1 << false << "0a5...";
        QTest::newRow("5 as 000.5") << 5 << 0x01 << 3 << 1 << true << "000a5.";
        QTest::newRow("1234 as 123.4") << 1234 << 0x01 << 3 << 1 << false << "123a4.";
        QTest::newRow("12345 modulo 10^4") << 12345 << 0x01 << 3 << 1 << false << "234a5.";
        QTest::newRow("1234 as 1.234") << 1234 << 0x01 << 1 << 3 << false << "1a234.";
        QTest::newRow("signed -10") << 0xFFF6 << 0x81 << 2 << 0 << false << "b10...";
        QTest::newRow("unsigned 65526") << 0xFFF6 << 0x01 << 5 << 0 << false << "65526.";
        QTest::newRow("a type not shown") << 77 << 0x40 << 3 << 0 << false << "0.....";
    }
    void number()
    {
        QFETCH(int, value);
        QFETCH(int, dataType);
        QFETCH(int, integers);
        QFETCH(int, decimals);
        QFETCH(bool, zeros);
        QFETCH(QString, codes);
        NeedleFixture n;
        n.type = 2; // no needle over the digits
        n.showNumber = 1;
        n.dataType = uint8_t(dataType);
        n.integerDigits = uint8_t(integers);
        n.decimalDigits = uint8_t(decimals);
        n.alignment = zeros ? L::leadingZeroBit : 0;
        startNeedle(n, 0, uint16_t(value));
        QCOMPARE(digitCodesAlong(screenLayer, 30 + 2, 20 + 2, 6, digitWidth), codes);
    }

    // Hidden, or its address past the variables: no number.
    void numberOff_data()
    {
        QTest::addColumn<int>("show");
        QTest::addColumn<int>("address");
        QTest::newRow("showNumber 0") << 0 << int(numberAddress);
        QTest::newRow("address 0x70FF") << 1 << 0x70FF;
    }
    void numberOff()
    {
        QFETCH(int, show);
        QFETCH(int, address);
        NeedleFixture n;
        n.type = 2;
        n.showNumber = uint8_t(show);
        n.numberAddr = uint16_t(address);
        startNeedle(n, 0, 5);
        QCOMPARE(digitCodesAlong(screenLayer, 32, 22, 1, digitWidth), QString("."));
    }

    void rightAligned()
    {
        NeedleFixture n;
        n.type = 2;
        n.showNumber = 1;
        n.alignment = 2;
        n.numberX = 80;
        startNeedle(n, 0, 42);
        // Two digits ending at x = 80.
        QCOMPARE(digitCodesAlong(screenLayer, 32, 80 + 1 - 2 * digitWidth, 2, digitWidth), QString("42"));
        QCOMPARE(screenLayer.pixel(81, 32), rgb565Colour(backWord));
    }

    // Type 2: the background, the number and the pivot, no needle.
    void pictureTypeNoNeedle()
    {
        NeedleFixture n;
        n.type = L::pictureType;
        n.pivotIcon = Pivot;
        n.showNumber = 1;
        startNeedle(n, 90, 7);
        const QRect widget(10, 20, 100, 100);
        QCOMPARE(pixelsOf(screenLayer, widget, tip()), 0);
        QCOMPARE(pixelsOf(screenLayer, widget, tail()), 0);
        QCOMPARE(pixelsOf(screenLayer, QRect(57, 67, 6, 6), rgb565Colour(pivotWord)), 36);
        QCOMPARE(digitCodesAlong(screenLayer, 32, 22, 1, digitWidth), QString("7"));
        QCOMPARE(pixelsOf(screenLayer, widget, rgb565Colour(backWord)), 100 * 100 - 36 - digitWidth * digitHeight);
    }

    // Types 0 and 1: two triangles in needle_C1 and needle_C2; type 4 one
    // bar in needle_C1.
    void drawnTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("twoColours");
        QTest::newRow("2D") << int(L::drawnType) << true;
        QTest::newRow("smooth") << int(L::smoothType) << true;
        QTest::newRow("line") << int(L::lineType) << false;
    }
    void drawnTypes()
    {
        QFETCH(int, type);
        QFETCH(bool, twoColours);
        NeedleFixture n;
        n.type = uint8_t(type);
        n.pivotIcon = Pivot;
        startNeedle(n, 0);
        // At 0 the tip points down from the pivot.
        // The tail's needle_L2 of 10 ends above the pivot at y = 60.
        const QRect below(50, 80, 20, 25), above(50, 30, 20, 24);
        QVERIFY(pixelsOf(screenLayer, below, tip()) > 0);
        QCOMPARE(pixelsOf(screenLayer, below, tail()) > 0, twoColours);
        if (twoColours) { // needle_C1 on the screen's right while it points down
            QCOMPARE(screenLayer.pixel(60 + 2, 70 + 20), tip());
            QCOMPARE(screenLayer.pixel(60 - 2, 70 + 20), tail());
        }
        QCOMPARE(pixelsOf(screenLayer, above, tip()), 0);
        // The pivot on top.
        QCOMPARE(pixelsOf(screenLayer, QRect(57, 67, 6, 6), rgb565Colour(pivotWord)), 36);
    }

    // Type 3: the frame of the angle's step, placed by its offset.
    void animationFrames()
    {
        NeedleFixture n;
        n.type = L::animationType;
        n.l1 = 20;
        n.step = 10;
        n.finalAngle = 20;
        n.firstFrame = FirstFrame;
        n.lastFrame = FirstFrame + 2;
        startNeedle(n, 15); // frame 1
        // The square's corner is the pivot less needle_L1: (40, 50).
        QCOMPARE(pixelsOf(screenLayer, QRect(40 + 20, 50, frameSide, frameSide), rgb565Colour(frameWord)), 100);
        QCOMPARE(pixelsOf(screenLayer, QRect(40, 50, frameSide, frameSide), rgb565Colour(frameWord)), 0);
        variableMemory.setWord(angleAddress, 20);
        serviceOnce();
        QCOMPARE(pixelsOf(screenLayer, QRect(40 + 40, 50, frameSide, frameSide), rgb565Colour(frameWord)), 100);
        QCOMPARE(pixelsOf(screenLayer, QRect(40 + 20, 50, frameSide, frameSide), rgb565Colour(frameWord)), 0);
    }

    // Type 5: on the screen; an unchanged frame restores and draws nothing,
    // a new one puts the old rectangle's background back.
    void iconFramesOnScreen()
    {
        NeedleFixture n;
        n.type = L::iconType;
        n.l1 = 20;
        n.finalAngle = 20;
        n.firstFrame = FirstFrame;
        n.lastFrame = FirstFrame + 2;
        n.pivotIcon = Pivot;
        startNeedle(n, 0);
        const QRect first(40, 50, frameSide, frameSide), second(60, 50, frameSide, frameSide);
        QCOMPARE(pixelsOf(screenLayer, first, rgb565Colour(frameWord)), 100);
        // No background of its own is drawn: the page shows.
        QCOMPARE(screenLayer.pixel(15, 25), backgroundLayer.pixel(15, 25));

        // Something drawn over the frame stays while the frame stays.
        for (int y = first.top(); y <= first.bottom(); ++y)
            for (int x = first.left(); x <= first.right(); ++x) screenLayer.setPixel(x, y, rgb565Colour(markWord));
        variableMemory.setWord(angleAddress, 5);
        serviceOnce();
        QCOMPARE(pixelsOf(screenLayer, first, rgb565Colour(markWord)), 100);

        variableMemory.setWord(angleAddress, 10);
        serviceOnce();
        QCOMPARE(pixelsOf(screenLayer, second, rgb565Colour(frameWord)), 100);
        for (int y = first.top(); y <= first.bottom(); ++y)
            for (int x = first.left(); x <= first.right(); ++x)
                QCOMPARE(screenLayer.pixel(x, y), backgroundLayer.pixel(x, y));
        // The pivot goes over the new frame.
        QCOMPARE(pixelsOf(screenLayer, QRect(57, 67, 6, 6), rgb565Colour(pivotWord)), 36);
    }

    // The table holds 16 needles: a 17th record is not set up.
    void sixteenAtMost()
    {
        QByteArray display;
        NeedleFixture n;
        n.type = L::pictureType;
        for (int i = 0; i < 17; ++i) {
            n.x = uint16_t(i * 10);
            n.width = 10;
            n.height = 10;
            display += needleRecord(n);
        }
        startPage(display, 0);
        QCOMPARE(int(needlePresent), 16);
        QCOMPARE(needleEntries[15].x, uint16_t(150));
        serviceOnce();
        QCOMPARE(int(needlePresent), 16);
    }

    // A needle reaching past the widget's left and top edges is cut there.
    void pointsOutsideClipped_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("angle");
        QTest::newRow("2D up-left") << int(L::drawnType) << 135;
        QTest::newRow("smooth up-left") << int(L::smoothType) << 135;
        QTest::newRow("line up-left") << int(L::lineType) << 135;
        QTest::newRow("line left") << int(L::lineType) << 90;
    }
    void pointsOutsideClipped()
    {
        QFETCH(int, type);
        QFETCH(int, angle);
        NeedleFixture n;
        n.type = uint8_t(type);
        n.x = 40;
        n.y = 40;
        n.width = 60;
        n.height = 60;
        n.pivotX = 45;
        n.pivotY = 45;
        n.finalAngle = 360;
        n.l1 = 60;
        n.l2 = 60;
        startNeedle(n, uint16_t(angle));
        const QRect widget(40, 40, 60, 60);
        QVERIFY(onlyInside(widget));
        QVERIFY(pixelsOf(screenLayer, widget, tip()) > 0);
    }
};

QTEST_MAIN(TestNeedle)
#include "tst_needle.moc"
