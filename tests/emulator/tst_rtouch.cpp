// The ring touch on the module's screen: the angle of a touch point, what a
// touch on the band writes and where the ring is drawn, the release's
// report, and the ring as it shows, on generated images.
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/refresh.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/systemvariables.h"
#include "emulator/runtime/rtouch.h"
#include "foundation/common/binio.h"
#include "foundation/common/records/rtouch.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/touchrecords.h"

#include <QtTest>
#include <cmath>

namespace {

using L = RtouchLayout;

constexpr int screenWidth = 240, screenHeight = 140;
constexpr uint16_t address = 0x30;
constexpr uint16_t untouched = 0x7777;
constexpr uint16_t ringWord = 0x07E0, backWord = 0x001F, buttonWord = 0xFFE0;
enum Icon : uint16_t { Ring, Back, Button, FirstDigit, ClearBack = FirstDigit + 12 };
constexpr int digitWidth = 6, digitHeight = 9;

// A 100 x 100 ring at (10, 20): its centre is (60, 70); the slide circle
// has a radius of 40 and the band reaches 10 either side of it.
struct RingFixture {
    bool reportToHost = false;
    uint16_t x = 10, y = 20;
    uint16_t foreground = Ring, background = Back, slideButton = Button;
    uint16_t slide_R = 40;
    uint8_t touch_R = 10;
    int16_t minValue = 0, maxValue = 100;
    uint16_t startAngle = 0, finalAngle = 360;
    uint16_t promptX = 40, promptY = 60;
    uint8_t integerDigit = 3, decimalDigit = 0;
    uint8_t mode = 0;
    uint8_t touch = 1;
};
constexpr int centreX = 60, centreY = 70;

QByteArray ringRecord(const RingFixture &g)
{
    QByteArray r;
    RecordWriter out(r, L::size);
    out.put(TouchHead::code, TouchHead::codeOf(uint16_t(L::code), g.reportToHost)).put(L::length, L::lengthOf(L::size));
    out.put(L::writeAddr, address).put(L::x, g.x).put(L::y, g.y);
    out.put(L::foreground, g.foreground).put(L::background, g.background).put(L::slideButton, g.slideButton);
    out.put(L::slide_R, g.slide_R).put(L::touch_R, g.touch_R);
    out.put(L::minValue, g.minValue).put(L::maxValue, g.maxValue);
    out.put(L::startAngle, g.startAngle).put(L::finalAngle, g.finalAngle);
    out.put(L::promptNum_x, g.promptX).put(L::promptNum_y, g.promptY);
    out.put(L::integerDigit, g.integerDigit).put(L::decimalDigit, g.decimalDigit).put(L::alignment, 0);
    out.put(L::fontID, 0).put(L::fontColor, 0);
    out.put(L::firstIcon, FirstDigit).put(L::lastIcon, FirstDigit + 11).put(L::digitDisplayMode, g.mode);
    out.put(L::touch, g.touch).put(L::pairingLink, 0xFFFF);
    return r;
}

// A 100 x 100 picture of RGB565 + alpha pixels (format 8), wholly clear.
StoredPicture clearIcon()
{
    StoredPicture p;
    p.width = p.height = 100;
    p.format = 8;
    p.bytes = QByteArray(100 * 100 * 3, '\0');
    return p;
}

// The ring and its background (100 x 100), a 10 x 10 slide button, the
// twelve digit pictures, a clear background; the page is the gradient.
QByteArray ringImage(const QByteArray &touch, uint16_t value = untouched)
{
    FlashImageWriter w = screenWriter(screenWidth, screenHeight);
    w.setVariable(address, value);
    QVector<StoredPicture> set{solidIcon(100, 100, ringWord), solidIcon(100, 100, backWord),
                               solidIcon(10, 10, buttonWord)};
    set << digitCodePictures(digitWidth, digitHeight) << clearIcon();
    w.addIconSets({set});
    addPages(w, {PageLists{{}, touch, {}}}, {gradientPicture(screenWidth, screenHeight)});
    return w.image();
}

// The point of the slide circle at angle a (degrees from straight down,
// clockwise on the screen), rounded to the pixel.
QPoint pointAt(int a, int radius = 40)
{
    const double r = a * M_PI / 180.0;
    return {int(std::lround(centreX - radius * std::sin(r))), int(std::lround(centreY + radius * std::cos(r)))};
}

uint16_t value()
{
    return variableMemory.word(address);
}

QVector<int> drawnAngles;
void recordDraw(uint16_t, uint16_t angle)
{
    drawnAngles << angle;
}

// The rectangle on the screen shows the slide button whole, and nothing of
// it lies around.
bool buttonAt(int x, int y)
{
    const QRgb button = rgb565Colour(buttonWord);
    for (int j = -1; j <= 10; ++j)
        for (int i = -1; i <= 10; ++i) {
            const bool inside = i >= 0 && i < 10 && j >= 0 && j < 10;
            if ((screenLayer.pixel(x + i, y + j) == button) != inside) return false;
        }
    return true;
}

// Which quarters of the 100 x 100 ring at (10, 20) show it (ringQuarters).
QString quarters()
{
    return ringQuarters(screenLayer, QRect(10, 20, 100, 100), rgb565Colour(ringWord));
}

} // namespace

class TestRtouch : public QObject {
    Q_OBJECT

    TouchPasses touch;

    void startWithRecordedDraws(const RingFixture &g, uint16_t start = untouched)
    {
        QVERIFY(touch.start(ringImage(ringRecord(g), start)));
        drawnAngles.clear();
        rtouchDrawing.draw = recordDraw;
    }

private slots:
    void init()
    {
        resetEngineState();
        restoreDefaultHandlers();
        drawnAngles.clear();
    }

    // --- The angle of a touch point ------------------------------------------

    void touchAngle_data()
    {
        QTest::addColumn<QPoint>("offset"); // from the centre
        QTest::addColumn<int>("angle");
        QTest::newRow("straight up") << QPoint(0, -40) << 180;
        QTest::newRow("one right of straight up") << QPoint(1, -40) << 180;
        QTest::newRow("one left of straight up") << QPoint(-1, -40) << 180;
        QTest::newRow("straight down") << QPoint(0, 40) << 0;
        QTest::newRow("left") << QPoint(-40, 0) << 90;
        QTest::newRow("left, one below") << QPoint(-40, 1) << 90;
        QTest::newRow("right") << QPoint(40, 0) << 270;
        QTest::newRow("right, one below") << QPoint(40, 1) << 270;
        QTest::newRow("down-left") << QPoint(-28, 28) << 45;
        QTest::newRow("up-left") << QPoint(-28, -28) << 135;
        QTest::newRow("up-right") << QPoint(28, -28) << 225;
        QTest::newRow("down-right") << QPoint(28, 28) << 315;
        QTest::newRow("30 degrees") << QPoint(-20, 35) << 30;
        QTest::newRow("inside the circle") << QPoint(-10, 17) << 30;
    }
    void touchAngle()
    {
        QFETCH(QPoint, offset);
        RtouchTouchSlot s;
        s.slide_R = 40;
        s.centreX = centreX;
        s.centreY = centreY;
        QTEST(int(rtouchTouchAngle(s, uint16_t(centreX + offset.x()), uint16_t(centreY + offset.y()))), "angle");
    }

    // --- What a touch writes ----------------------------------------------------

    void touchWrites_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("final");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("angle"); // of the touch point
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("drawnAt"); // -1: not drawn
        // clang-format off
        QTest::newRow("straight up: half") << 0 << 360 << 100 << 180 << 50 << 180;
        QTest::newRow("straight down: the minimum") << 0 << 360 << 100 << 0 << 0 << 0;
        QTest::newRow("left") << 0 << 360 << 100 << 90 << 25 << 90;
        QTest::newRow("inside the range") << 45 << 315 << 270 << 100 << 55 << 100;
        QTest::newRow("5 short of the start") << 45 << 315 << 270 << 40 << 0 << 45;
        QTest::newRow("15 short of the start") << 45 << 315 << 270 << 30 << int(untouched) << -1;
        QTest::newRow("5 past the end") << 45 << 315 << 270 << 320 << 270 << 315;
        QTest::newRow("15 past the end") << 45 << 315 << 270 << 330 << int(untouched) << -1;
        QTest::newRow("equal angles: the minimum") << 90 << 90 << 100 << 90 << 0 << 90;
        // clang-format on
    }
    void touchWrites()
    {
        QFETCH(int, start);
        QFETCH(int, final);
        QFETCH(int, maximum);
        QFETCH(int, angle);
        QFETCH(int, written);
        QFETCH(int, drawnAt);
        RingFixture g;
        g.startAngle = uint16_t(start);
        g.finalAngle = uint16_t(final);
        g.maxValue = int16_t(maximum);
        startWithRecordedDraws(g);
        const QPoint p = pointAt(angle);
        touch.down(uint16_t(p.x()), uint16_t(p.y()));
        QCOMPARE(int(value()), written);
        QCOMPARE(drawnAngles, drawnAt < 0 ? QVector<int>() : QVector<int>{drawnAt});
        // The ring is held (and the touch locked) whether or not it wrote.
        QCOMPARE(int(rtouchHeld), 1);
        touch.up();
        QCOMPARE(int(rtouchHeld), 0);
        QCOMPARE(int(runtimeState.touchLock), 0);
    }

    // Only the band counts: 30 to 50 from the centre.
    void theBand_data()
    {
        QTest::addColumn<int>("distance"); // straight above the centre
        QTest::addColumn<bool>("taken");
        QTest::newRow("29") << 29 << false;
        QTest::newRow("30") << 30 << true;
        QTest::newRow("50") << 50 << true;
        QTest::newRow("51") << 51 << false;
    }
    void theBand()
    {
        QFETCH(int, distance);
        QFETCH(bool, taken);
        startWithRecordedDraws(RingFixture());
        touch.down(centreX, uint16_t(centreY - distance));
        QCOMPARE(value() == 50, taken);
        QCOMPARE(int(rtouchHeld), taken ? 1 : 0);
        QCOMPARE(int(runtimeState.touchLock), taken ? 1 : 0);
    }

    // A band wider than the circle reaches the centre.
    void aBandPastTheCentre()
    {
        RingFixture g;
        g.touch_R = 45;
        startWithRecordedDraws(g);
        touch.down(centreX, centreY - 3);
        QCOMPARE(int(value()), 50);
    }

    void touchByteZeroNeverReacts()
    {
        RingFixture g;
        g.touch = 0;
        startWithRecordedDraws(g);
        touch.down(centreX, centreY - 40);
        touch.down(centreX - 40, centreY);
        QCOMPARE(int(value()), int(untouched));
        QCOMPARE(int(rtouchHeld), 0);
        QCOMPARE(int(runtimeState.touchLock), 0);
        QVERIFY(drawnAngles.isEmpty());
    }

    // The finger drags the held ring; the point processed last counts once.
    void dragging()
    {
        startWithRecordedDraws(RingFixture());
        touch.down(centreX, centreY - 40);
        QCOMPARE(int(value()), 50);
        variableMemory.setWord(address, 7);
        touch.down(centreX, centreY - 40);
        QCOMPARE(int(value()), 7);
        touch.down(centreX - 40, centreY);
        QCOMPARE(int(value()), 25);
        // Off the band the finger is still down: nothing changes.
        touch.down(centreX, centreY);
        QCOMPARE(int(value()), 25);
        QCOMPARE(int(rtouchHeld), 1);
        QCOMPARE(drawnAngles, QVector<int>({180, 90}));
        QCOMPARE(engineState.dragLastX, uint16_t(centreX - 40));
        QCOMPARE(engineState.dragLastY, uint16_t(centreY));
    }

    // A reporting ring sends one frame at the release, with the last value.
    void reportAtTheRelease_data()
    {
        QTest::addColumn<bool>("reportToHost");
        QTest::newRow("reporting") << true;
        QTest::newRow("not reporting") << false;
    }
    void reportAtTheRelease()
    {
        QFETCH(bool, reportToHost);
        RingFixture g;
        g.reportToHost = reportToHost;
        startWithRecordedDraws(g);
        touch.down(centreX, centreY - 40);
        touch.down(centreX - 40, centreY);
        QCOMPARE(hostHooks.reportCount, 0u);
        touch.up();
        touch.pass();
        QCOMPARE(hostHooks.reportCount, reportToHost ? 1u : 0u);
        if (reportToHost) QCOMPARE(hostHooks.lastReport, QByteArray("\x41\x00\x30\x00\x19", 5));
    }

    // Without a usable foreground the circle's square stands in for it:
    // touches around (x + slide_R, y + slide_R) write, nothing is drawn.
    void withoutAForeground_data()
    {
        QTest::addColumn<int>("foreground");
        QTest::newRow("none") << 0xFFFF;
        QTest::newRow("past the set") << 200;
    }
    void withoutAForeground()
    {
        QFETCH(int, foreground);
        RingFixture g;
        g.foreground = uint16_t(foreground);
        QVERIFY(touch.start(ringImage(ringRecord(g), 0)));
        QVERIFY(showsGradient(screenLayer, QRect(0, 0, screenWidth, screenHeight)));
        touch.down(10 + 40, 20); // straight above (50, 60)
        QCOMPARE(int(value()), 50);
        QVERIFY(showsGradient(screenLayer, QRect(0, 0, screenWidth, screenHeight)));
    }

    // --- The ring on the screen ---------------------------------------------------

    // The sector from straight down to the angle over the background, the
    // slide button centred on the circle at it.
    void theRingFollows()
    {
        QVERIFY(touch.start(ringImage(ringRecord(RingFixture()), 50)));
        QCOMPARE(quarters(), QString("xx.."));
        QVERIFY(buttonAt(54, 24)); // centred on (59, 29): c = 49, 40 above it
        QCOMPARE(screenLayer.pixel(90, 100), rgb565Colour(backWord));
        QVERIFY(showsGradient(screenLayer, QRect(110, 0, 130, screenHeight)));
        touch.down(centreX - 40, centreY);
        QCOMPARE(quarters(), QString("x..."));
        QVERIFY(buttonAt(14, 64));
        QVERIFY(showsGradient(screenLayer, QRect(110, 0, 130, screenHeight)));
    }

    // A slide button reaching out of the foreground's square is cut there.
    void theButtonIsCutToTheRing()
    {
        RingFixture g;
        g.slide_R = 50;
        QVERIFY(touch.start(ringImage(ringRecord(g), 50)));
        const QRgb button = rgb565Colour(buttonWord);
        QCOMPARE(screenLayer.pixel(54, 20), button);
        QCOMPARE(screenLayer.pixel(54, 23), button);
        QCOMPARE(screenLayer.pixel(54, 24), rgb565Colour(ringWord));
        QVERIFY(showsGradient(screenLayer, QRect(0, 0, screenWidth, 20)));
    }

    // A translucent background lies over the page, whatever widgetLayer
    // held before.
    void aClearBackgroundShowsThePage()
    {
        RingFixture g;
        g.background = ClearBack;
        g.slideButton = 0xFFFF;
        QVERIFY(touch.start(ringImage(ringRecord(g), 25)));
        QCOMPARE(quarters(), QString("x..."));
        QVERIFY(showsGradient(screenLayer, QRect(60, 20, 50, 100)));
        widgetLayer.fill(Qt::red);
        variableMemory.setWord(address, 50);
        refreshPageWidgets(0);
        QCOMPARE(quarters(), QString("xx.."));
        QVERIFY(showsGradient(screenLayer, QRect(60, 20, 50, 100)));
    }

    // The word is read unsigned against the limits for the angle, signed for
    // the number: 0xFFF6 in -20..20 is the final angle and "-10".
    void unsignedAngleSignedNumber()
    {
        RingFixture g;
        g.minValue = -20;
        g.maxValue = 20;
        g.finalAngle = 300;
        g.mode = L::pictureDigits;
        QVERIFY(touch.start(ringImage(ringRecord(g), 0xFFF6)));
        QCOMPARE(quarters(), QString("xxx."));
        QCOMPARE(rtouchAngle(rtouchTouchSlots[0], false), uint16_t(300));
        QCOMPARE(digitCodesAlong(screenLayer, 62, 40, 4, digitWidth), QString("b10."));
    }
};

QTEST_MAIN(TestRtouch)
#include "tst_rtouch.moc"
