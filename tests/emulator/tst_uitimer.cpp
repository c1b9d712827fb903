// The timer on generated images: its codes by format, its row of icons on
// the screen, hidden by control 2 and drawn again at the next count change,
// frozen under an open keypad, read from its parameter block; the global
// timer carried across pages, ending there and taken back by its page; the
// limits of the tables.
#include "emulator/engine/clock.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/refresh.h"
#include "emulator/runtime/inputfields.h"
#include "emulator/runtime/keypad.h"
#include "emulator/runtime/uitimer.h"
#include "foundation/common/binio.h"
#include "foundation/common/records/uitimer.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/touchrecords.h"

#include <QtTest>

namespace {

using U = UitimerLayout;

constexpr int screenWidth = 160, screenHeight = 96;
constexpr uint16_t firstIcon = 2; // icons 0 and 1 are not the timer's
constexpr int glyphHeight = 8;
constexpr uint16_t red = 0xF800;
constexpr uint16_t presetAddr = 0x0100, countAddr = 0x0101, controlAddr = 0x0102;

// The digits 6 wide, the colon 3.
int glyphWidth(int code)
{
    return code == 10 ? 3 : 6;
}
uint16_t glyphWord(int code)
{
    return uint16_t(0x0841 * (3 + code)) | 0x0001;
}
int glyphAt(const QImage &image, int x, int y)
{
    for (int code = 0; code <= 10; ++code)
        if (image.pixel(x, y) == rgb565Colour(glyphWord(code))) return code;
    return -1;
}
// The codes shown along row y from x on for width pixels, each glyph by its
// first column, "." for a column of anything else.
QString codesAlong(int y, int x, int width)
{
    QStringList codes;
    for (const int end = x + width; x < end;) {
        const int code = glyphAt(screenLayer, x, y);
        if (code < 0) {
            codes << ".";
            ++x;
            continue;
        }
        codes << (code == 10 ? QString(":") : QString::number(code));
        x += glyphWidth(code);
    }
    return codes.join(' ');
}

QVector<StoredPicture> timerIcons(int codes = 11)
{
    QVector<StoredPicture> set;
    set.append(solidIcon(4, 4, red));
    set.append(solidIcon(4, 4, red));
    for (int code = 0; code < codes; ++code)
        set.append(solidIcon(uint16_t(glyphWidth(code)), glyphHeight, glyphWord(code)));
    return set;
}

struct TimerFixture {
    uint16_t parameterAddr = 0xFFFF;
    uint16_t preset = presetAddr, count = countAddr, control = controlAddr;
    uint16_t x = 4, y = 4;
    uint8_t format = 1;
    uint8_t countMode = 0;
    uint8_t global = 0;
    uint16_t write0 = 0xFFFF, value0 = 0xFFFF;
};

QByteArray timerRecord(const TimerFixture &t)
{
    QByteArray r;
    RecordWriter out(r, U::size);
    out.put(U::kindCode, uint16_t(U::code)).put(U::parameterAddr, t.parameterAddr);
    out.put(U::length, DisplayHead::lengthOf(U::size));
    out.put(U::presetAddr, t.preset).put(U::countAddr, t.count).put(U::controlAddr, t.control);
    out.put(U::x, t.x).put(U::y, t.y).put(U::firstIcon, firstIcon).put(U::displayFormat, t.format);
    out.put(U::countMode, t.countMode).put(U::globalCounting, t.global).put(U::reportToHost, uint8_t(0));
    for (int k = 0; k < U::writeCount; ++k)
        out.put(U::writeAddress(k), uint16_t(0xFFFF)).put(U::writeValue(k), uint16_t(0xFFFF));
    out.put(U::writeAddress(0), t.write0).put(U::writeValue(0), t.value0);
    return r;
}

struct Start {
    uint16_t preset = 120, count = 0, control = 1;
};

// Pages of display lists over gradient backgrounds, the variables at their
// start, page 0 shown.
void startPages(const QVector<QByteArray> &displays, const Start &start = Start(),
                const QVector<StoredPicture> &icons = timerIcons(), void (*more)(FlashImageWriter &) = nullptr)
{
    FlashImageWriter w;
    w.config.width = screenWidth;
    w.config.height = screenHeight;
    w.addIconSets({icons});
    w.setVariable(presetAddr, start.preset);
    w.setVariable(countAddr, start.count);
    w.setVariable(controlAddr, start.control);
    if (more) more(w);
    QVector<PageLists> pages;
    QVector<StoredPicture> pictures;
    for (const QByteArray &display : displays) {
        pages << PageLists{display, {}, {}};
        pictures << gradientPicture(screenWidth, screenHeight);
    }
    addPages(w, pages, pictures);
    startEngine(w.image());
    switchPage(0);
}

void service()
{
    uitimerSecondFlag = 1;
    uitimerService();
}

void smear(const QRect &r)
{
    fillScreenRect(uint16_t(r.x()), uint16_t(r.y()), uint16_t(r.width()), uint16_t(r.height()), red);
}

// The block a test's image holds.
QByteArray blockRecord;

QVector<uint16_t> codeList(std::initializer_list<int> codes)
{
    QVector<uint16_t> v;
    for (int c : codes) v << uint16_t(c);
    return v;
}

} // namespace

class TestUitimer : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        resetEngineState();
        restoreDefaultHandlers();
    }

    void registered()
    {
        const DisplayKind *kind = displayKind(uitimerCode);
        QVERIFY(kind && kind->setup == uitimerHandler);
        QVERIFY(kind->carryOver == uitimerCarryOver);
        QVERIFY(uitimerDrawing.draw == uitimerDraw);
        bool serviced = false;
        for (int i = 0; i < loopStepsInUse(); ++i)
            if (loopSteps[i].name && QString(loopSteps[i].name) == "uitimerService")
                serviced = loopSteps[i].run == uitimerService;
        QVERIFY(serviced);
    }

    void codes_data()
    {
        // clang-format off
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("preset");
        QTest::addColumn<QVector<uint16_t>>("codes");
        QTest::newRow("HH:MM:SS 3725") << 1 << 3725 << 0 << codeList({0, 1, 10, 0, 2, 10, 0, 5});
        QTest::newRow("HH:MM:SS 65535") << 1 << 65535 << 0 << codeList({1, 8, 10, 1, 2, 10, 1, 5});
        QTest::newRow("HH:MM 3725") << 2 << 3725 << 0 << codeList({0, 1, 10, 0, 2});
        QTest::newRow("MM:SS drops the hours") << 3 << 3725 << 0 << codeList({0, 2, 10, 0, 5});
        QTest::newRow("plain, preset 100") << 4 << 7 << 100 << codeList({0, 0, 7});
        QTest::newRow("plain, preset 99") << 4 << 7 << 99 << codeList({0, 7});
        QTest::newRow("plain, preset 0") << 4 << 7 << 0 << codeList({7});
        QTest::newRow("plain, preset 9 cuts") << 4 << 123 << 9 << codeList({3});
        QTest::newRow("plain, five digits") << 4 << 65535 << 10000 << codeList({6, 5, 5, 3, 5});
        QTest::newRow("none") << 0 << 7 << 0 << QVector<uint16_t>();
        QTest::newRow("unknown") << 5 << 7 << 0 << QVector<uint16_t>();
        // clang-format on
    }
    void codes()
    {
        QFETCH(int, format);
        QFETCH(int, count);
        QFETCH(int, preset);
        QFETCH(QVector<uint16_t>, codes);
        QCOMPARE(uitimerCodes(uint8_t(format), uint16_t(count), uint16_t(preset)), codes);
    }

    void rowOnTheScreen_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("preset");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("width");
        QTest::newRow("HH:MM:SS") << 1 << 3725 << 120 << "0 1 : 0 2 : 0 5" << 42;
        QTest::newRow("plain, preset 100") << 4 << 7 << 100 << "0 0 7" << 18;
        QTest::newRow("plain, preset 99") << 4 << 7 << 99 << "0 7" << 12;
    }
    void rowOnTheScreen()
    {
        QFETCH(int, format);
        QFETCH(int, count);
        QFETCH(int, preset);
        QFETCH(QString, shown);
        QFETCH(int, width);
        TimerFixture t;
        t.format = uint8_t(format);
        startPages({timerRecord(t)}, Start{uint16_t(preset), uint16_t(count), 1});
        QCOMPARE(int(uitimerCount), 1);
        QCOMPARE(int(uitimerEntries[0].drawnWidth), width);
        QCOMPARE(codesAlong(6, 4, width + 4), shown + " . . . .");
    }

    // Control 2 takes the timer off (the page background comes back); set
    // back to 0 it waits for its count to change.
    void hiddenAndShownAgain()
    {
        startPages({timerRecord(TimerFixture())}, Start{120, 3725, 1});
        const QRect drawn(4, 4, 42, glyphHeight);
        variableMemory.setWord(controlAddr, 2);
        service();
        QVERIFY(showsGradient(screenLayer, drawn));
        QCOMPARE(int(uitimerEntries[0].drawnWidth), 0);
        // Hidden twice: nothing is put back over what lies there now.
        smear(drawn);
        service();
        QCOMPARE(screenLayer.pixel(5, 5), rgb565Colour(red));

        variableMemory.setWord(controlAddr, 0);
        refreshPageWidgets(0);
        service();
        QCOMPARE(screenLayer.pixel(5, 5), rgb565Colour(red));
        variableMemory.setWord(countAddr, 3726);
        service();
        QCOMPARE(codesAlong(6, 4, 42), QString("0 1 : 0 2 : 0 6"));
        // Drawn once for the change.
        smear(drawn);
        service();
        QCOMPARE(screenLayer.pixel(5, 5), rgb565Colour(red));
    }

    // Running or shown paused, it is drawn every second; the flag down, never.
    void servedEverySecond()
    {
        startPages({timerRecord(TimerFixture())}, Start{120, 3725, 3});
        const QRect drawn(4, 4, 42, glyphHeight);
        smear(drawn);
        uitimerService();
        QCOMPARE(screenLayer.pixel(5, 5), rgb565Colour(red));
        service();
        QCOMPARE(uitimerSecondFlag, uint8_t(0));
        QCOMPARE(codesAlong(6, 4, 42), QString("0 1 : 0 2 : 0 5"));
    }

    // An open keypad over the timer's corner column freezes it; after it
    // closes the next second draws it.
    void frozenUnderAnOpenKeypad()
    {
        startPages({timerRecord(TimerFixture())}, Start{120, 3725, 1});
        keypadTouchSlots[0].x1 = 0;
        keypadTouchSlots[0].y1 = 10;
        keypadTouchSlots[0].x2 = 4;
        keypadTouchSlots[0].y2 = 30;
        inputFieldState[keypadField].entryIndex = 0;
        keypadInputOpen = 1;
        smear(QRect(4, 4, 42, glyphHeight));
        service();
        QCOMPARE(screenLayer.pixel(5, 5), rgb565Colour(red));
        // Right of its corner it does not count.
        keypadTouchSlots[0].x1 = 5;
        keypadTouchSlots[0].x2 = 60;
        service();
        QCOMPARE(codesAlong(6, 4, 42), QString("0 1 : 0 2 : 0 5"));
    }

    // Icons past the set are skipped and take no room.
    void iconsPastTheSet()
    {
        startPages({timerRecord(TimerFixture())}, Start{120, 3725, 1}, timerIcons(10));
        QCOMPARE(int(uitimerEntries[0].drawnWidth), 36);
        QCOMPARE(codesAlong(6, 4, 36), QString("0 1 0 2 0 5"));
    }

    // With a block its fields come from there; a changed block moves the
    // entry at the next refresh without drawing.
    void parameterBlock()
    {
        TimerFixture t;
        t.parameterAddr = 0x0400;
        TimerFixture inBlock = t;
        inBlock.x = 40;
        blockRecord = timerRecord(inBlock);
        startPages({timerRecord(t)}, Start{120, 3725, 1}, timerIcons(),
                   [](FlashImageWriter &w) { w.setParameterBlock(0x0400, blockRecord); });
        QCOMPARE(int(uitimerEntries[0].x), 40);
        QCOMPARE(codesAlong(6, 40, 42), QString("0 1 : 0 2 : 0 5"));
        // Block byte k is record byte 4 + k.
        variableMemory.setByte(2 * 0x0400 + uint32_t(U::x.offset) - 4, 80);
        refreshPageWidgets(0);
        QCOMPARE(int(uitimerEntries[0].x), 80);
        QCOMPARE(int(uitimerEntries[0].drawnWidth), 42);
    }

    // A global timer left at count 10 ends 10 seconds later on the other
    // page, its pair written then; back on its page it is the page's again.
    void carriedAcrossPages()
    {
        TimerFixture t;
        t.global = 1;
        t.write0 = 0x0120;
        t.value0 = 0xBEEF;
        startPages({timerRecord(t), QByteArray()}, Start{120, 10, 1});
        switchPage(1);
        QCOMPARE(int(uitimerCount), 0);
        QCOMPARE(int(timerCarryCount), 1);
        for (int second = 1; second <= 9; ++second) oneSecondTick();
        QCOMPARE(variableMemory.word(countAddr), uint16_t(1));
        QCOMPARE(variableMemory.word(0x0120), uint16_t(0));
        oneSecondTick();
        QCOMPARE(variableMemory.word(countAddr), uint16_t(0));
        QCOMPARE(variableMemory.word(0x0120), uint16_t(0xBEEF));
        QCOMPARE(int(timerCarryCount), 0);
        QCOMPARE(variableMemory.word(controlAddr), uint16_t(1)); // left running
    }

    void takenBackByItsPage()
    {
        TimerFixture t;
        t.global = 1;
        startPages({timerRecord(t), QByteArray()}, Start{120, 10, 1});
        switchPage(1);
        oneSecondTick();
        oneSecondTick();
        switchPage(0);
        QCOMPARE(int(timerCarryCount), 0);
        QCOMPARE(int(uitimerCount), 1);
        QCOMPARE(variableMemory.word(countAddr), uint16_t(8));
        // A timer that does not count globally stays behind.
        init();
        startPages({timerRecord(TimerFixture()), QByteArray()}, Start{120, 10, 1});
        switchPage(1);
        QCOMPARE(int(timerCarryCount), 0);
        oneSecondTick();
        QCOMPARE(variableMemory.word(countAddr), uint16_t(10));
    }

    // Each global timer once; the list holds 20 and takes no more.
    void carriedListBounds()
    {
        TimerFixture t;
        t.global = 1;
        startPages({timerRecord(t), QByteArray()}, Start{120, 10, 1});
        // An overlay page over the timer's page carries it, the switch after
        // it finds it carried already.
        timerCarryCount = 0;
        uitimerCount = 1;
        uitimerCarryOver();
        uitimerCount = 1;
        uitimerCarryOver();
        QCOMPARE(int(timerCarryCount), 1);

        for (uint8_t i = 0; i < timerCarryCapacity; ++i) timerCarryList[i].presetAddress = uint16_t(0x0300 + i);
        timerCarryCount = timerCarryCapacity;
        uitimerCount = 1;
        uitimerCarryOver();
        QCOMPARE(int(timerCarryCount), timerCarryCapacity);
        QCOMPARE(int(uitimerCount), 0);
        for (uint8_t i = 0; i < timerCarryCapacity; ++i)
            QCOMPARE(timerCarryList[i].presetAddress, uint16_t(0x0300 + i));
    }

    // Eight timers a page: a ninth record is left alone. Addresses of the
    // engine's own words register nothing, but take a carried timer back.
    void tableLimits()
    {
        QByteArray page;
        for (int i = 0; i < 9; ++i) {
            TimerFixture t;
            t.y = uint16_t(4 + 10 * i);
            page += timerRecord(t);
        }
        startPages({page}, Start{120, 3725, 1});
        QCOMPARE(int(uitimerCount), uitimerCapacity);
        QCOMPARE(glyphAt(screenLayer, 4, 7 * 10 + 6), 0);
        QCOMPARE(glyphAt(screenLayer, 4, 8 * 10 + 6), -1);

        init();
        TimerFixture engineWords;
        engineWords.control = 0x70FF;
        startPages({timerRecord(engineWords)}, Start{120, 3725, 1});
        QCOMPARE(int(uitimerCount), 0);
        QCOMPARE(glyphAt(screenLayer, 4, 6), -1);
        timerCarryList[0].presetAddress = presetAddr;
        timerCarryCount = 1;
        uitimerHandler(0, reinterpret_cast<const uint8_t *>(timerRecord(engineWords).constData()));
        QCOMPARE(int(timerCarryCount), 0);
        QCOMPARE(int(uitimerCount), 0);
    }
};

QTEST_MAIN(TestUitimer)
#include "tst_uitimer.moc"
