// The analog and the digital clock on generated images: the hands' angles and
// radius, the hands and the centre icon on the screen, the digital clock's
// codes by format, its row of icons, the gap and the erased tail of a
// narrower drawing, the weekday, the open keypad that freezes both, the vice
// drawing and the limits of the tables.
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pages.h"
#include "emulator/runtime/Clock.h"
#include "emulator/runtime/RTC.h"
#include "emulator/runtime/inputfields.h"
#include "emulator/runtime/keypad.h"
#include "foundation/common/binio.h"
#include "foundation/common/records/Clock.h"
#include "foundation/common/records/RTC.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/touchrecords.h"

#include <QtTest>

namespace {

constexpr int screenWidth = 160, screenHeight = 96;

// --- The analog clock --------------------------------------------------------

using C = ClockLayout;

constexpr uint16_t red = 0xF800, green = 0x07E0, blue = 0x001F, yellow = 0xFFE0;
// A 60-pixel square at (10, 2): its centre (40, 32).
const QRect face(10, 2, 60, 60);
const QPoint centre(40, 32);

struct HandFixture {
    uint8_t length, tail, width;
    uint16_t colour;
};
// Hour, minute, second: radius 2, 3 and 1.
const HandFixture hands[3] = {{20, 5, 4, red}, {25, 5, 6, green}, {28, 8, 2, blue}};

QByteArray clockRecord(uint16_t centreIcon = 0xFFFF, const QRect &square = face)
{
    QByteArray r;
    RecordWriter out(r, C::recordSize);
    out.put(C::kindCode, uint16_t(C::code)).put(C::parameterAddr, uint16_t(0xFFFF));
    out.put(C::length, DisplayHead::lengthOf(C::recordSize));
    out.put(C::x, uint16_t(square.x())).put(C::y, uint16_t(square.y())).put(C::size, uint16_t(square.width()));
    for (int h = 0; h < C::handCount; ++h) {
        out.put(C::handLength(h), hands[h].length).put(C::handTail(h), hands[h].tail);
        out.put(C::handWidth(h), hands[h].width).put(C::handColour(h), uint32_t(hands[h].colour));
    }
    out.put(C::centreIcon, centreIcon);
    return r;
}

void setTime(uint8_t hour, uint8_t minute, uint8_t second)
{
    engineState.clockHour = hour;
    engineState.clockMinute = minute;
    engineState.clockSecond = second;
}

bool shows(const QPoint &at, uint16_t word)
{
    return screenLayer.pixel(at) == rgb565Colour(word);
}

// An open keypad whose area is the rectangle.
void openKeypadOver(const QRect &r)
{
    keypadTouchSlots[0].x1 = uint16_t(r.left());
    keypadTouchSlots[0].y1 = uint16_t(r.top());
    keypadTouchSlots[0].x2 = uint16_t(r.right());
    keypadTouchSlots[0].y2 = uint16_t(r.bottom());
    inputFieldState[keypadField].entryIndex = 0;
    keypadInputOpen = 1;
}

// --- The digital clock -------------------------------------------------------

using R = RTCFlashLayout;

constexpr uint16_t firstIcon = 2; // icons 0 and 1 are not the clock's
constexpr int glyphHeight = 8;
// The digit 1 is narrower than the others, so that 11:11:11 is narrower
// than 10:00:00; separators 3 wide, weekdays 12.
int glyphWidth(int code)
{
    return code == 1 ? 3 : code <= 9 ? 6 : code <= 13 ? 3 : 12;
}
uint16_t glyphWord(int code)
{
    return uint16_t(0x0841 * (3 + code)) | 0x0001;
}
// The code a screen pixel shows; -1 for anything else.
int glyphAt(const QImage &image, int x, int y)
{
    for (int code = 0; code <= 20; ++code)
        if (image.pixel(x, y) == rgb565Colour(glyphWord(code))) return code;
    return -1;
}
// The codes shown along row y from x to end (exclusive): each glyph's code as
// its first column gives it, "_" for the 20-pixel gap, "." for any other
// pixel (one column).
QStringList codesAlong(const QImage &image, int y, int x, int end)
{
    QStringList codes;
    while (x < end) {
        const int code = glyphAt(image, x, y);
        if (code >= 0) {
            codes << QString::number(code);
            x += glyphWidth(code);
        } else if (x + 20 <= end && glyphAt(image, x + 20, y) >= 0 && showsGradient(image, QRect(x, y, 20, 1))) {
            codes << "_";
            x += 20;
        } else {
            codes << ".";
            ++x;
        }
    }
    return codes;
}
QStringList codeList(const QString &spaced)
{
    return spaced.split(' ', Qt::SkipEmptyParts);
}

QVector<StoredPicture> clockIcons()
{
    QVector<StoredPicture> set;
    set.append(solidIcon(5, 5, yellow)); // 0: the analog clock's centre icon
    set.append(solidIcon(4, 4, red));
    for (int code = 0; code <= 20; ++code)
        set.append(solidIcon(uint16_t(glyphWidth(code)), glyphHeight, glyphWord(code)));
    return set;
}

QByteArray rtcRecord(uint8_t format, uint16_t x = 4, uint16_t y = 4, uint16_t first = firstIcon)
{
    QByteArray r;
    RecordWriter out(r, R::size);
    out.put(R::kindCode, uint16_t(R::code)).put(R::parameterAddr, uint16_t(0xFFFF));
    out.put(R::length, R::lengthByte);
    out.put(R::x, x).put(R::y, y).put(R::firstIcon, first).put(R::lastIcon, uint16_t(first + 20));
    out.put(R::displayFormat, format).put(R::pairingLink, uint16_t(0xFFFF));
    return r;
}

void setDate(uint16_t year, uint8_t month, uint8_t day, uint8_t weekday = 0)
{
    engineState.clockYear = year;
    engineState.clockMonth = month;
    engineState.clockDay = day;
    engineState.clockWeekday = weekday;
}

void startPage(const QByteArray &display, const QVector<StoredPicture> &icons = clockIcons())
{
    FlashImageWriter w;
    w.config.width = screenWidth;
    w.config.height = screenHeight;
    w.addIconSets({icons});
    addPages(w, {PageLists{display, {}, {}}}, {gradientPicture(screenWidth, screenHeight)});
    startEngine(w.image());
    switchPage(0);
}

// Something on the screen that only a redraw from the page background takes
// away.
void smear(const QRect &r)
{
    fillScreenRect(uint16_t(r.x()), uint16_t(r.y()), uint16_t(r.width()), uint16_t(r.height()), red);
}

const LoopStep *loopStepNamed(const char *name)
{
    for (int i = 0; i < loopStepsInUse(); ++i)
        if (loopSteps[i].name && QString(loopSteps[i].name) == name) return &loopSteps[i];
    return nullptr;
}

} // namespace

class TestClockKinds : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        resetEngineState();
        restoreDefaultHandlers();
        setTime(9, 5, 7);
        setDate(2024, 3, 1, 5);
    }

    void registered()
    {
        QVERIFY(displayKind(ClockCode) && displayKind(ClockCode)->setup == ClockHandler);
        QVERIFY(displayKind(RTCCode) && displayKind(RTCCode)->setup == RTCHandler);
        QVERIFY(displayKind(RTCCode)->vice == RTCViceHandler);
        const LoopStep *clock = loopStepNamed("ClockService");
        const LoopStep *rtc = loopStepNamed("RTCService");
        QVERIFY(clock && clock->run == ClockService);
        QVERIFY(rtc && rtc->run == RTCService);
    }

    void handAngles_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("hourAngle");
        QTest::addColumn<int>("minuteAngle");
        QTest::addColumn<int>("secondAngle");
        QTest::newRow("3:00:00") << 3 << 0 << 0 << 90 << 0 << 0;
        QTest::newRow("3:59:59") << 3 << 59 << 59 << 119 << 359 << 354;
        // The hour counts modulo 12; the halves and tenths are cut.
        QTest::newRow("15:31:09") << 15 << 31 << 9 << 105 << 186 << 54;
        QTest::newRow("0:00:00") << 0 << 0 << 0 << 0 << 0 << 0;
    }
    void handAngles()
    {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(int, second);
        const ClockHandAngles a = clockHandAngles(uint8_t(hour), uint8_t(minute), uint8_t(second));
        QTEST(a.hour, "hourAngle");
        QTEST(a.minute, "minuteAngle");
        QTEST(a.second, "secondAngle");
    }

    void handRadius_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<float>("radius");
        QTest::newRow("1: a one-pixel line") << 1 << 0.0f;
        QTest::newRow("7") << 7 << 3.0f;
        QTest::newRow("254") << 254 << 127.0f;
        QTest::newRow("255") << 255 << 127.0f;
    }
    void handRadius()
    {
        QFETCH(int, width);
        QTEST(clockHandRadius(uint8_t(width)), "radius");
    }

    // At 3:00:00 the hour hand points right, minute and second hands up (the
    // second on top), the tails behind the centre; the rest of the square is
    // the page background.
    void handsAtTheModulesTime()
    {
        setTime(3, 0, 0);
        startPage(clockRecord());
        QCOMPARE(clockEntryCount, uint8_t(1));
        QVERIFY(shows(centre + QPoint(18, 0), red));
        QVERIFY(shows(centre + QPoint(-4, 0), red));
        QVERIFY(shows(centre + QPoint(0, -26), blue));
        QVERIFY(shows(centre + QPoint(2, -20), green)); // the minute hand beside the thin second hand
        QVERIFY(shows(centre + QPoint(0, 7), blue));    // the second hand's tail
        QVERIFY(!shows(centre + QPoint(0, 29), blue));  // past its tail
        QVERIFY(showsGradient(screenLayer, QRect(face.topLeft() + QPoint(1, 1), QSize(12, 12))));
        QVERIFY(showsGradient(screenLayer, QRect(face.bottomRight() - QPoint(12, 12), QSize(12, 12))));
    }

    // The centre icon lies centred on the centre, over the hands; one past the
    // icon table draws none.
    void centreIcon()
    {
        setTime(3, 0, 0);
        startPage(clockRecord(0));
        for (const QPoint &d : {QPoint(-2, -2), QPoint(2, 2), QPoint(0, -2)}) QVERIFY(shows(centre + d, yellow));
        QVERIFY(!shows(centre + QPoint(0, -3), yellow));
        init();
        setTime(3, 0, 0);
        startPage(clockRecord(uint16_t(clockIcons().size())));
        QVERIFY(shows(centre, blue));
    }

    // Once a second the clock shows the new time with the old hands gone; no
    // second, no drawing.
    void redrawnEachSecond()
    {
        setTime(3, 0, 0);
        startPage(clockRecord());
        setTime(3, 0, 15);
        ClockService();
        QVERIFY(shows(centre + QPoint(0, -26), blue)); // the flag is down: nothing drawn
        clockSecondFlag = 1;
        ClockService();
        QCOMPARE(clockSecondFlag, uint8_t(0));
        QVERIFY(shows(centre + QPoint(26, 0), blue));
        QVERIFY(shows(centre + QPoint(0, -26), green)); // the minute hand, no longer under the second
        QVERIFY(!shows(centre + QPoint(0, -27), blue));
    }

    // An open keypad that meets the square freezes the clock; after it closes
    // the next second draws it.
    void frozenUnderAnOpenKeypad()
    {
        setTime(3, 0, 0);
        startPage(clockRecord());
        openKeypadOver(QRect(face.right(), 0, 20, 20));
        setTime(3, 0, 15);
        clockSecondFlag = 1;
        ClockService();
        QVERIFY(shows(centre + QPoint(0, -26), blue));
        QVERIFY(!shows(centre + QPoint(26, 0), blue));
        keypadInputOpen = 0;
        clockSecondFlag = 1;
        ClockService();
        QVERIFY(shows(centre + QPoint(26, 0), blue));
    }

    void rtcCodes_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<uint16_t>("year");
        QTest::addColumn<bool>("fourDigits");
        QTest::addColumn<QString>("expected");
        // At 09:05:07 on 2024-03-01, a Friday (5); "_" the gap.
        QTest::newRow("0") << 0 << uint16_t(2024) << false << "2 0 2 4 11 0 3 12 0 1 _ 0 9 10 0 5 10 0 7";
        QTest::newRow("1") << 1 << uint16_t(2024) << false << "2 0 2 4 11 0 3 12 0 1";
        QTest::newRow("2") << 2 << uint16_t(2024) << false << "2 0 2 4 11 0 3";
        QTest::newRow("3") << 3 << uint16_t(2024) << false << "0 3 12 0 1";
        QTest::newRow("4") << 4 << uint16_t(2024) << false << "0 9 10 0 5 10 0 7";
        QTest::newRow("5") << 5 << uint16_t(2024) << false << "0 9 10 0 5";
        QTest::newRow("6") << 6 << uint16_t(2024) << false << "0 5 10 0 7";
        QTest::newRow("7: Friday") << 7 << uint16_t(2024) << false << "19";
        QTest::newRow("8") << 8 << uint16_t(2024) << false << "2 0 2 4 11 0 3 12 0 1 13 _ 0 9 10 0 5 10 0 7";
        QTest::newRow("9") << 9 << uint16_t(2024) << false << "2 0 2 4 11 0 3 12 0 1 13";
        QTest::newRow("10") << 10 << uint16_t(2024) << false << "2 0 2 4 11 0 3 12";
        QTest::newRow("11") << 11 << uint16_t(2024) << false << "0 3 12 0 1 13";
        QTest::newRow("12: nothing") << 12 << uint16_t(2024) << false << "";
        // The screen drops the year's leading zeros, the vice form keeps them.
        QTest::newRow("year 5") << 1 << uint16_t(5) << false << "5 11 0 3 12 0 1";
        QTest::newRow("year 5, four digits") << 1 << uint16_t(5) << true << "0 0 0 5 11 0 3 12 0 1";
        QTest::newRow("year 0") << 2 << uint16_t(0) << false << "0 11 0 3";
    }
    void rtcCodes()
    {
        QFETCH(int, format);
        QFETCH(uint16_t, year);
        QFETCH(bool, fourDigits);
        QFETCH(QString, expected);
        const RtcTime at{year, 3, 1, 9, 5, 7, 5};
        QStringList shown;
        for (const uint16_t code : ::rtcCodes(uint8_t(format), at, fourDigits))
            shown << (code == rtcGapCode ? QString("_") : QString::number(code));
        QCOMPARE(shown, codeList(expected));
    }

    // The row of icons from the corner, the gap between date and time, and
    // the drawn width.
    void rtcRow()
    {
        startPage(rtcRecord(0));
        QCOMPARE(rtcCount, uint8_t(1));
        QCOMPARE(codesAlong(screenLayer, 6, 4, 4 + rtcEntries[0].drawnWidth),
                 codeList("2 0 2 4 11 0 3 12 0 1 _ 0 9 10 0 5 10 0 7"));
        // 2024 03 01: six digits of 6, one of 3, two separators; 09 05 07 the same.
        const int date = 7 * 6 + 3 + 2 * 3, time = 6 * 6 + 2 * 3;
        QCOMPARE(int(rtcEntries[0].drawnWidth), date + 20 + time);
        QVERIFY(showsGradient(screenLayer, QRect(4 + date + 20 + time, 4, 10, glyphHeight)));
    }

    // Every second the row is drawn again; the gap comes back from the page
    // background, and what a narrower drawing leaves is erased.
    void rtcRedrawErasesTheRest()
    {
        startPage(rtcRecord(0));
        const int date = 7 * 6 + 3 + 2 * 3;
        smear(QRect(4 + date, 4, 20, glyphHeight));
        setTime(11, 11, 11);
        rtcSecondFlag = 1;
        RTCService();
        QCOMPARE(rtcSecondFlag, uint8_t(0));
        const int time = 6 * 3 + 2 * 3;
        QCOMPARE(codesAlong(screenLayer, 6, 4, 4 + date + 20 + time),
                 codeList("2 0 2 4 11 0 3 12 0 1 _ 1 1 10 1 1 10 1 1"));
        QCOMPARE(int(rtcEntries[0].drawnWidth), date + 20 + time);
        QVERIFY(showsGradient(screenLayer, QRect(4 + date + 20 + time, 4, 6 * 3, glyphHeight)));
    }

    // The weekday is one icon, firstIcon + 14 + weekday; it keeps no width.
    void rtcWeek()
    {
        setDate(2024, 3, 6, 3);
        startPage(rtcRecord(7));
        QCOMPARE(glyphAt(screenLayer, 4, 4), 17);
        QCOMPARE(glyphAt(screenLayer, 4 + 11, 4 + 7), 17);
        QCOMPARE(rtcEntries[0].drawnWidth, uint16_t(0));
    }

    // Icons past the icon table are skipped and the next close up; the
    // height stays the first code's.
    void rtcIconsPastTheTable()
    {
        // The table ends after code 10: the separators 11 and 12 are not in it.
        startPage(rtcRecord(1), clockIcons().mid(0, firstIcon + 11));
        QCOMPARE(codesAlong(screenLayer, 6, 4, 4 + rtcEntries[0].drawnWidth), codeList("2 0 2 4 0 3 0 1"));
        QCOMPARE(int(rtcEntries[0].drawnWidth), 7 * 6 + 3);
    }

    // An open keypad over the clock freezes it: nothing drawn, the drawn
    // width kept; after it closes the next second draws.
    void rtcFrozenUnderAnOpenKeypad()
    {
        startPage(rtcRecord(4));
        const uint16_t width = rtcEntries[0].drawnWidth;
        openKeypadOver(QRect(0, 0, 6, 6));
        smear(QRect(4, 4, width, glyphHeight));
        setTime(11, 11, 11);
        rtcSecondFlag = 1;
        RTCService();
        QVERIFY(shows(QPoint(4, 4), red));
        QCOMPARE(rtcEntries[0].drawnWidth, width);
        keypadInputOpen = 0;
        rtcSecondFlag = 1;
        RTCService();
        QCOMPARE(codesAlong(screenLayer, 6, 4, 4 + 24), codeList("1 1 10 1 1 10 1 1"));
        QVERIFY(showsGradient(screenLayer, QRect(4 + 24, 4, width - 24, glyphHeight)));
    }

    // The vice handler draws into widgetLayer relative to the touch widget's
    // corner, the year with four digits in formats 1, 2, 9 and 10, along the
    // screen's rotation.
    void rtcVice_data()
    {
        QTest::addColumn<int>("rotation");
        QTest::addColumn<QPoint>("firstAt"); // where code 0 of "0005" lands in widgetLayer
        QTest::addColumn<QPoint>("step");    // from one digit 0 to the next
        QTest::newRow("0: rightwards") << 0 << QPoint(30, 40) << QPoint(6, 0);
        QTest::newRow("1: downwards, left of the corner") << 1 << QPoint(24, 40) << QPoint(0, 8);
        QTest::newRow("2: leftwards, one higher") << 2 << QPoint(24, 32) << QPoint(-6, 0);
        QTest::newRow("3: upwards") << 3 << QPoint(30, 32) << QPoint(0, -8);
    }
    void rtcVice()
    {
        QFETCH(int, rotation);
        QFETCH(QPoint, firstAt);
        QFETCH(QPoint, step);
        startPage({});
        engineState.rotation = uint8_t(rotation);
        setDate(5, 3, 1);
        fillWidgetLayerRect(0, 0, uint16_t(widgetLayer.width()), uint16_t(widgetLayer.height()), 0);
        const QByteArray record = rtcRecord(1, 40, 50);
        RTCViceHandler(0, reinterpret_cast<const uint8_t *>(record.constData()), 10, 10, 100, 40);
        for (int k = 0; k < 3; ++k) {
            const QPoint at = firstAt + k * step;
            QCOMPARE(glyphAt(widgetLayer, at.x(), at.y()), 0);
        }
        const QPoint five = firstAt + 3 * step;
        QCOMPARE(glyphAt(widgetLayer, five.x(), five.y()), 5);
    }

    // The vice handler draws nothing when the first code's icon is not in a
    // plain, keyed or ARGB4444 format; the screen draws the same row.
    void rtcViceNeedsAPlainFirstIcon()
    {
        QVector<StoredPicture> icons = clockIcons();
        icons[firstIcon] = colourPicture(6, glyphHeight, 0x123456); // format 16, the hour's first digit 0
        startPage(rtcRecord(4, 40, 30), icons);
        QCOMPARE(glyphAt(screenLayer, 40 + 6, 30), 9);
        fillWidgetLayerRect(0, 0, uint16_t(widgetLayer.width()), uint16_t(widgetLayer.height()), 0);
        const QByteArray record = rtcRecord(4, 40, 30);
        RTCViceHandler(0, reinterpret_cast<const uint8_t *>(record.constData()), 10, 10, 100, 40);
        QCOMPARE(glyphAt(widgetLayer, 30 + 6, 20), -1);
        QCOMPARE(columnsOf(widgetLayer, 20, rgb565Colour(0)), widgetLayer.width());
    }

    // Records past the tables' ends are not set up.
    void tablesHoldTheirCapacity()
    {
        QByteArray display;
        for (int i = 0; i < ClockCapacity + 2; ++i) display += clockRecord(0xFFFF, QRect(0, 0, 4, 4));
        for (int i = 0; i < RTCCapacity + 2; ++i) display += rtcRecord(4);
        startPage(display);
        QCOMPARE(int(clockEntryCount), ClockCapacity);
        QCOMPARE(int(rtcCount), RTCCapacity);
        clockSecondFlag = rtcSecondFlag = 1;
        ClockService();
        RTCService();
    }
};

QTEST_GUILESS_MAIN(TestClockKinds)
#include "tst_clockkinds.moc"
