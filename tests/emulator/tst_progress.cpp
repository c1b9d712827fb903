// The progress bar on the module's screen: the filled share in each
// direction, over its background or the page, on generated images.
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/refresh.h"
#include "emulator/runtime/progress.h"
#include "foundation/common/binio.h"
#include "foundation/common/records/progress.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/touchrecords.h"

#include <QtTest>

namespace {

using L = ProgressLayout;

constexpr int screenWidth = 320, screenHeight = 160;
constexpr uint16_t address = 0x30;
constexpr uint16_t barWord = 0x07E0, backgroundWord = 0x001F;
// The values are positions in the list icons() returns, so both must keep the same order.
enum Icon : uint16_t { WideBar, TallBar, Background };

// barX and barY count when there is a background; without one, at 0xFFFF, the bar lies at (x, y).
// Both pairs are screen positions, so by default the bar sits 10 pixels inside its background from
// the left and from the top.
struct BarFixture {
    uint16_t parameterAddr = 0xFFFF;
    uint16_t writeAddr = address;
    uint16_t barX = 20, barY = 30;
    uint16_t barIcon = WideBar;
    uint8_t direction = 0;
    int16_t minValue = 0, maxValue = 100;
    uint16_t x = 10, y = 20;
    uint16_t background = 0xFFFF;
};

QByteArray barRecord(const BarFixture &b)
{
    QByteArray r;
    RecordWriter out(r, L::size);
    out.put(L::kindCode, uint16_t(L::code)).put(L::parameterAddr, b.parameterAddr);
    out.put(L::length, DisplayHead::lengthOf(L::size));
    out.put(L::writeAddr, b.writeAddr).put(L::barX, b.barX).put(L::barY, b.barY).put(L::barIcon, b.barIcon);
    out.put(L::direction, b.direction).put(L::maxValue, b.maxValue).put(L::minValue, b.minValue);
    out.put(L::x, b.x).put(L::y, b.y).put(L::background, b.background);
    return r;
}

// A 200 x 20 bar, a 20 x 100 one and a 240 x 60 background.
QVector<StoredPicture> icons()
{
    return {solidIcon(200, 20, barWord), solidIcon(20, 100, barWord), solidIcon(240, 60, backgroundWord)};
}

// The value goes into the image before the engine starts, so the first drawing already shows it.
void startPage(FlashImageWriter &w, const QByteArray &display, uint16_t value)
{
    w.config.width = screenWidth;
    w.config.height = screenHeight;
    w.setVariable(address, value);
    w.addIconSets({icons()});
    addPages(w, {PageLists{display, {}, {}}}, {gradientPicture(screenWidth, screenHeight)});
    startEngine(w.image());
    switchPage(0);
}

// An empty rectangle passes without a pixel being read, so a caller that expects nothing to be
// drawn must check the page instead, as directions() does.
bool shows(const QRect &rect, uint16_t word)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (screenLayer.pixel(x, y) != rgb565Colour(word)) return false;
    return true;
}

} // namespace

class TestProgress : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        resetEngineState();
        restoreDefaultHandlers();
    }

    void filledSize_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("filled");
        QTest::newRow("half") << 50 << 0 << 100 << 200 << 100;
        // 1 * 100 / 3 is 33.3, and the fraction is dropped.
        QTest::newRow("truncated") << 1 << 0 << 3 << 100 << 33;
        QTest::newRow("above the range") << 500 << 0 << 100 << 200 << 200;
        QTest::newRow("0xFFFF is -1, below 0") << -1 << 0 << 100 << 200 << 0;
        // The minimum is taken off first: (-25 + 50) * 100 / (50 + 50) = 25.
        QTest::newRow("negative range") << -25 << -50 << 50 << 100 << 25;
        // 65535 * 60000 is 3,932,100,000, more than a signed 32-bit int holds, so the product
        // needs a wider type.
        QTest::newRow("whole range of 16 bits") << 32767 << -32768 << 32767 << 60000 << 60000;
        // The range is 0 here and cannot be divided by. The value has reached the maximum, and the
        // bar is full.
        QTest::newRow("maximum equal to minimum") << 7 << 7 << 7 << 80 << 80;
        QTest::newRow("maximum below minimum") << 7 << 50 << 10 << 80 << 0;
    }
    void filledSize()
    {
        QFETCH(int, value);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, size);
        QFETCH(int, filled);
        QCOMPARE(progressFilledSize(int16_t(value), int16_t(minimum), int16_t(maximum), size), filled);
    }

    // Without a background the widget is the bar's rectangle at (x, y) over
    // the page; the direction says which part of the bar shows.
    void directions_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::addColumn<QRect>("bar"); // on the screen; the rest of the rectangle shows the page
        QTest::newRow("left to right") << 0 << int(WideBar) << 0 << 100 << 50 << QRect(10, 20, 100, 20);
        // Half of 200 is 100, and the bar ends at x 209, so the filled part starts at 110.
        QTest::newRow("right to left") << 1 << int(WideBar) << 0 << 100 << 50 << QRect(110, 20, 100, 20);
        QTest::newRow("top to bottom") << 2 << int(TallBar) << 0 << 100 << 30 << QRect(10, 20, 20, 30);
        // 25 of 100 rows are filled. The bar ends at y 119, so they start at 120 - 25 = 95.
        QTest::newRow("bottom to top") << 3 << int(TallBar) << -50 << 50 << -25 << QRect(10, 95, 20, 25);
        QTest::newRow("0xFFFF, nothing") << 0 << int(WideBar) << 0 << 100 << 0xFFFF << QRect();
        QTest::newRow("at the maximum, whole") << 0 << int(WideBar) << 0 << 100 << 100 << QRect(10, 20, 200, 20);
        // The value is at the maximum, so a bar drawn as if in one of the four directions would
        // fill the rectangle and be noticed.
        QTest::newRow("unknown direction") << 4 << int(WideBar) << 0 << 100 << 100 << QRect();
    }
    void directions()
    {
        QFETCH(int, direction);
        QFETCH(int, icon);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, value);
        QFETCH(QRect, bar);
        BarFixture b;
        b.direction = uint8_t(direction);
        b.barIcon = uint16_t(icon);
        b.minValue = int16_t(minimum);
        b.maxValue = int16_t(maximum);
        FlashImageWriter w;
        startPage(w, barRecord(b), uint16_t(value));
        const QRect widget(10, 20, icon == WideBar ? 200 : 20, icon == WideBar ? 20 : 100);
        if (!bar.isEmpty()) QVERIFY(shows(bar, barWord));
        // What the bar does not cover must still be the page. For an empty bar that is the whole
        // widget, so the rows with QRect() check here that nothing was drawn.
        for (const QRect &rest : QRegion(widget).subtracted(QRegion(bar)))
            QVERIFY2(showsGradient(screenLayer, rest), qPrintable(QString("%1,%2").arg(rest.x()).arg(rest.y())));
    }

    // Over a background the bar lies at (barX, barY) in the background's
    // rectangle, and only that rectangle reaches the screen.
    void overItsBackground()
    {
        BarFixture b;
        b.background = Background;
        FlashImageWriter w;
        startPage(w, barRecord(b), 25);
        // 25 of 100 fills 50 of the 200 columns, x 20 to 69. The unfilled rest of the bar, up to x
        // 219, shows the background and not the page.
        QVERIFY(shows(QRect(20, 30, 50, 20), barWord));
        QVERIFY(shows(QRect(70, 30, 150, 20), backgroundWord));
        QVERIFY(shows(QRect(10, 20, 240, 10), backgroundWord));
        // The background covers x 10 to 249 and y 20 to 79; to the right of it and below it the
        // page stays.
        QVERIFY(showsGradient(screenLayer, QRect(250, 20, 40, 60)));
        QVERIFY(showsGradient(screenLayer, QRect(10, 80, 240, 20)));
    }

    // A bar placed left of its background is cut at the background's edge.
    void barLeftOfTheBackground()
    {
        BarFixture b;
        b.background = Background;
        b.barX = 0;
        FlashImageWriter w;
        startPage(w, barRecord(b), 100);
        // The bar would run from x 0 to 199. The background starts at x 10, so 190 columns remain,
        // and the fill is cut rather than shifted.
        QVERIFY(shows(QRect(10, 30, 190, 20), barWord));
        QVERIFY(shows(QRect(200, 30, 50, 20), backgroundWord));
        QVERIFY(showsGradient(screenLayer, QRect(0, 30, 10, 20)));
    }

    void drawsNothing_data()
    {
        QTest::addColumn<int>("barIcon");
        QTest::addColumn<int>("writeAddr");
        QTest::newRow("bar 0xFFFF") << 0xFFFF << int(address);
        QTest::newRow("bar past the icons") << 7 << int(address);
        QTest::newRow("word past the variables") << int(WideBar) << 0x70FF;
    }
    void drawsNothing()
    {
        QFETCH(int, barIcon);
        QFETCH(int, writeAddr);
        BarFixture b;
        b.barIcon = uint16_t(barIcon);
        b.writeAddr = uint16_t(writeAddr);
        // The background's icon exists, so these rows also show that it is not drawn alone when
        // the bar's picture or its value cannot be had.
        b.background = Background;
        FlashImageWriter w;
        startPage(w, barRecord(b), 100);
        QVERIFY(showsGradient(screenLayer, QRect(0, 0, screenWidth, screenHeight)));
    }

    // The refresh redraws a changed value; a parameter block steers the bar.
    void refreshAndBlock()
    {
        BarFixture b;
        FlashImageWriter w;
        startPage(w, barRecord(b), 10);
        // 10 of 100 fills 20 of the 200 columns; the 90 written below fills 180, x 10 to 189.
        QVERIFY(shows(QRect(10, 20, 20, 20), barWord));
        QVERIFY(showsGradient(screenLayer, QRect(30, 20, 180, 20)));
        variableMemory.setWord(address, 90);
        refreshPageWidgets(0);
        QVERIFY(shows(QRect(10, 20, 180, 20), barWord));
        QVERIFY(showsGradient(screenLayer, QRect(190, 20, 20, 20)));

        // The record and its block differ in maxValue alone, 100 against 200, so the length of the
        // bar tells which one was used.
        BarFixture steered = b;
        steered.parameterAddr = 0x400;
        steered.direction = 1;
        FlashImageWriter blockWriter;
        BarFixture inBlock = steered;
        inBlock.maxValue = 200;
        blockWriter.setParameterBlock(0x400, barRecord(inBlock));
        // With the block's 200, the value 50 fills 50 columns from the right, x 160 to 209; the
        // record's 100 would fill 100. This starts the engine again on a second image, with no
        // resetEngineState in between.
        startPage(blockWriter, barRecord(steered), 50);
        QVERIFY(shows(QRect(160, 20, 50, 20), barWord));
        QVERIFY(showsGradient(screenLayer, QRect(10, 20, 150, 20)));
    }
};

QTEST_MAIN(TestProgress)
#include "tst_progress.moc"
