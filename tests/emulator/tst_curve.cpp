// Trend curves on generated images: the first drawing at page entry, the
// charts of equal rectangles, the redraw on new samples, the direction, the
// scale's edges, the parameter block and the guarded channel and spacing.
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/ticks.h"
#include "emulator/runtime/curve.h"
#include "foundation/common/records/kindcodes.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/enginefixture.h"

#include <QtTest>

namespace {

constexpr uint16_t lineWord = 0xFFFF; // white, on no page colour
const QRect chartRect(20, 10, 100, 80);

struct CurveFixture {
    uint16_t parameterAddr = 0xFFFF;
    QRect rect = chartRect;
    uint16_t referenceOffset = 50, referenceValue = 0, scale = 256;
    uint32_t colour = lineWord;
    uint8_t channel = 0;
    bool leftToRight = false;
    uint8_t spacing = 1, lineWidth = 1;
};

// 25 bytes, code 13, length byte 20.
QByteArray curveRecord(const CurveFixture &c)
{
    QByteArray r = displayRecord(curveCode, 25, c.parameterAddr);
    putField16(r, 5, uint16_t(c.rect.left()));
    putField16(r, 7, uint16_t(c.rect.top()));
    putField16(r, 9, uint16_t(c.rect.right()));
    putField16(r, 11, uint16_t(c.rect.bottom()));
    putField16(r, 13, c.referenceOffset);
    putField16(r, 15, c.referenceValue);
    putField16(r, 17, c.scale);
    putField24(r, 19, c.colour);
    putField8(r, 22, uint8_t(c.channel | (c.leftToRight ? 0x80 : 0)));
    putField8(r, 23, c.spacing);
    putField8(r, 24, c.lineWidth);
    return r;
}

QByteArray records(const QVector<CurveFixture> &curves)
{
    QByteArray list;
    for (const CurveFixture &c : curves) list += curveRecord(c);
    return list;
}

// A 200 x 120 screen of colour pages, page 0 with these records, shown.
void startPage(const QByteArray &display, FlashImageWriter w = screenWriter(200, 120))
{
    addPages(w, {PageLists{display, {}, {}}, PageLists{}});
    startEngine(w.image());
    switchPage(0);
}

QRgb background()
{
    return rgb565Colour(pageColour(0));
}
QRgb line()
{
    return rgb565Colour(lineWord);
}

// Columns of screen row y that show the line.
int lineColumns(int y)
{
    return columnsOf(screenLayer, y, line());
}
bool lit(int x, int y)
{
    return screenLayer.pixel(x, y) == line();
}

void setSamples(int channel, uint16_t value)
{
    EngineState::SampleChannel &ring = engineState.curveSamples[size_t(channel)];
    ring.samples.fill(value);
    ring.newData = 1;
}
// The newest sample of the channel (the others as they are).
void setNewest(int channel, uint16_t value)
{
    EngineState::SampleChannel &ring = engineState.curveSamples[size_t(channel)];
    ring.samples[size_t((ring.writeIndex + 1023) % 1024)] = value;
    ring.newData = 1;
}

// A 10 ms tick and the loop's curve step.
void step()
{
    applyTick();
    curveService();
}

} // namespace

class TestCurve : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        resetEngineState();
        restoreDefaultHandlers();
    }

    void registered()
    {
        QVERIFY(displayKind(curveCode) && displayKind(curveCode)->setup == curveHandler);
        bool found = false;
        for (const auto &s : loopSteps)
            if (QString(s.name) == "curveService") found = s.run == curveService;
        QVERIFY(found);
    }

    // All samples 0, reference 50 and value 0: a flat line 50 rows below y1,
    // drawn at page entry on a chart one pixel smaller each way.
    void flatStart()
    {
        startPage(curveRecord(CurveFixture()));
        QCOMPARE(curvePresent, uint8_t(1));
        const int y = chartRect.top() + 50;
        QCOMPARE(lineColumns(y), chartRect.width() - 1);
        QVERIFY(lit(chartRect.left(), y));
        QVERIFY(!lit(chartRect.right(), y));
        QCOMPARE(lineColumns(y - 1), 0);
        QCOMPARE(lineColumns(y + 1), 0);
        QCOMPARE(screenLayer.pixel(chartRect.right(), y), background());

        // A redraw covers the whole chart.
        setSamples(0, 0);
        step();
        QCOMPARE(lineColumns(y), chartRect.width());
        QVERIFY(!engineState.curveSamples[0].newData);
    }

    // Curves on equal rectangles are one chart: new samples on channel 1
    // redraw both (each page-entry drawing showed its own curve alone).
    void oneChart()
    {
        CurveFixture second;
        second.channel = 1;
        second.referenceOffset = 30;
        startPage(records({CurveFixture(), second}));
        QCOMPARE(curveChartCount, uint8_t(1));
        QCOMPARE(curveEntries[0].chartNumber, uint8_t(1));
        QCOMPARE(curveEntries[1].chartNumber, uint8_t(1));
        const int first = chartRect.top() + 50, other = chartRect.top() + 30;
        QCOMPARE(lineColumns(first), 0);
        QCOMPARE(lineColumns(other), chartRect.width() - 1);

        setSamples(1, 0);
        QTest::ignoreMessage(QtDebugMsg, "curve_num  2  \r");
        QTest::ignoreMessage(QtDebugMsg, "curve_num  2  \r");
        step();
        QCOMPARE(lineColumns(first), chartRect.width());
        QCOMPARE(lineColumns(other), chartRect.width());
        // Nothing new: no redraw.
        fillScreenRect(0, 0, 200, 120, 0);
        step();
        QCOMPARE(lineColumns(first), 0);
    }

    void chartsOfRectangles_data()
    {
        QTest::addColumn<QRect>("other");
        QTest::addColumn<int>("charts");
        QTest::newRow("equal") << chartRect << 1;
        QTest::newRow("one pixel right") << chartRect.translated(1, 0) << 2;
        QTest::newRow("one pixel lower") << chartRect.adjusted(0, 0, 0, 1) << 2;
    }
    void chartsOfRectangles()
    {
        QFETCH(QRect, other);
        QFETCH(int, charts);
        CurveFixture second;
        second.rect = other;
        CurveFixture third; // back on the first rectangle
        startPage(records({CurveFixture(), second, third}));
        QCOMPARE(int(curveChartCount), charts);
        QCOMPARE(int(curveEntries[1].chartNumber), charts);
        QCOMPARE(curveEntries[2].chartNumber, uint8_t(1));
    }

    // Only the chart of a channel with new samples is drawn again.
    void otherChartsStay()
    {
        CurveFixture second;
        second.rect = QRect(20, 95, 100, 20);
        second.referenceOffset = 10;
        second.channel = 2;
        startPage(records({CurveFixture(), second}));
        fillScreenRect(0, 0, 200, 120, 0);
        setSamples(2, 0);
        QTest::ignoreMessage(QtDebugMsg, "curve_num  2  \r");
        QTest::ignoreMessage(QtDebugMsg, "curve_num  2  \r");
        step();
        QCOMPARE(lineColumns(105), 100);
        QCOMPARE(lineColumns(chartRect.top() + 50), 0);
    }

    // Spacing 10 over 100 pixels: nine segments reach 90 pixels from the
    // newest sample's edge; spacing 0 counts as 1.
    void spacing_data()
    {
        QTest::addColumn<int>("spacing");
        QTest::addColumn<bool>("leftToRight");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("10, R-L") << 10 << false << chartRect.right() - 90 << chartRect.right();
        QTest::newRow("10, L-R") << 10 << true << chartRect.left() << chartRect.left() + 90;
        QTest::newRow("0 as 1") << 0 << false << chartRect.left() << chartRect.right();
        QTest::newRow("33") << 33 << true << chartRect.left() << chartRect.left() + 99;
    }
    void spacing()
    {
        QFETCH(int, spacing);
        QFETCH(bool, leftToRight);
        QFETCH(int, from);
        QFETCH(int, to);
        CurveFixture c;
        c.spacing = uint8_t(spacing);
        c.leftToRight = leftToRight;
        startPage(curveRecord(c));
        setSamples(0, 0);
        step();
        const int y = chartRect.top() + 50;
        QCOMPARE(lineColumns(y), to - from + 1);
        QVERIFY(lit(from, y));
        QVERIFY(lit(to, y));
    }

    // The newest sample lies at the right edge (R-L) or at the left (L-R).
    void newestSample_data()
    {
        QTest::addColumn<bool>("leftToRight");
        QTest::addColumn<int>("newestX");
        QTest::addColumn<int>("olderX");
        QTest::newRow("R-L") << false << chartRect.right() << chartRect.right() - 10;
        QTest::newRow("L-R") << true << chartRect.left() << chartRect.left() + 10;
    }
    void newestSample()
    {
        QFETCH(bool, leftToRight);
        QFETCH(int, newestX);
        QFETCH(int, olderX);
        CurveFixture c;
        c.spacing = 10;
        c.leftToRight = leftToRight;
        startPage(curveRecord(c));
        engineState.curveSamples[0].writeIndex = 7;
        setSamples(0, 0);
        setNewest(0, 20); // 20 rows above the reference line
        step();
        const int reference = chartRect.top() + 50;
        QVERIFY(lit(newestX, reference - 20));
        QVERIFY(!lit(newestX, reference));
        QVERIFY(lit(olderX, reference));
        QVERIFY(!lit(olderX, reference - 20));
    }

    // The scale and the reference value: samples far outside lie on the
    // chart's top or bottom edge, as thick as the line.
    void edges_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("referenceValue");
        QTest::addColumn<int>("sample");
        QTest::addColumn<int>("row"); // the line's top row
        QTest::newRow("scale 512") << 512 << 0 << 10 << chartRect.top() + 50 - 20;
        QTest::newRow("scale 128, reference value 20") << 128 << 20 << 0 << chartRect.top() + 60;
        QTest::newRow("far above") << 256 << 0 << 60000 << chartRect.top();
        QTest::newRow("far below") << 256 << 65535 << 0 << chartRect.bottom() - 2;
        QTest::newRow("both far") << 65535 << 65535 << 0 << chartRect.bottom() - 2;
    }
    void edges()
    {
        QFETCH(int, scale);
        QFETCH(int, referenceValue);
        QFETCH(int, sample);
        QFETCH(int, row);
        CurveFixture c;
        c.scale = uint16_t(scale);
        c.referenceValue = uint16_t(referenceValue);
        c.lineWidth = 3;
        startPage(curveRecord(c));
        setSamples(0, uint16_t(sample));
        step();
        for (int y = chartRect.top(); y <= chartRect.bottom(); ++y) {
            const bool inLine = y >= row && y < row + 3;
            QVERIFY2((lineColumns(y) > 0) == inLine, qPrintable(QString::number(y)));
        }
    }

    // A channel beyond the 12 draws nothing and reads no buffer past them.
    void channelBeyondTwelve_data()
    {
        QTest::addColumn<int>("channel");
        QTest::newRow("12") << 12;
        QTest::newRow("127") << 127;
    }
    void channelBeyondTwelve()
    {
        QFETCH(int, channel);
        CurveFixture c;
        c.channel = uint8_t(channel);
        startPage(curveRecord(c));
        QCOMPARE(curvePresent, uint8_t(1));
        QCOMPARE(int(curveEntries[0].channel), channel);
        QCOMPARE(lineColumns(chartRect.top() + 50), 0);
        for (int k = 0; k < EngineState::sampleChannelCount; ++k) setSamples(k, 0);
        step();
        QCOMPARE(lineColumns(chartRect.top() + 50), 0);
        QCOMPARE(screenLayer.pixel(chartRect.center()), background());
    }

    // With a parameter block the curve takes its fields from there.
    void parameterBlock()
    {
        CurveFixture c;
        c.parameterAddr = 0x0100;
        FlashImageWriter w = screenWriter(200, 120);
        CurveFixture inBlock = c;
        inBlock.referenceOffset = 20;
        inBlock.leftToRight = true;
        w.setParameterBlock(0x0100, curveRecord(inBlock));
        startPage(curveRecord(c), w);
        QCOMPARE(curveEntries[0].referenceOffset, uint16_t(20));
        QCOMPARE(curveEntries[0].direction, uint8_t(1));
        QCOMPARE(lineColumns(chartRect.top() + 20), chartRect.width() - 1);
        QCOMPARE(lineColumns(chartRect.top() + 50), 0);
    }

    // The samples are the engine's: a page change keeps them, the curves'
    // table starts again.
    void samplesSurvivePages()
    {
        startPage(curveRecord(CurveFixture()));
        setSamples(0, 10);
        switchPage(1);
        QCOMPARE(curvePresent, uint8_t(0));
        QCOMPARE(engineState.curveSamples[0].samples[500], uint16_t(10));
        switchPage(0);
        QCOMPARE(curvePresent, uint8_t(1));
        QCOMPARE(lineColumns(chartRect.top() + 40), chartRect.width() - 1);
        // The page entry's drawing took the new data.
        QVERIFY(!engineState.curveSamples[0].newData);
    }

    // The table holds twelve curves; a thirteenth record makes no entry.
    void fullTable()
    {
        QVector<CurveFixture> many(13);
        for (int k = 0; k < 13; ++k) many[k].rect = QRect(k * 10, 0, 10, 10);
        startPage(records(many));
        QCOMPARE(int(curvePresent), curveCapacity);
        QCOMPARE(int(curveChartCount), curveCapacity);
    }
};

QTEST_MAIN(TestCurve)
#include "tst_curve.moc"
