// The GIF animation on generated images: the control codes, the play-once
// run with its writes, stop and restart, hiding, the full-screen background
// frames, the vice widgets over a GIF and the limits of its table.
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/refresh.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/systemvariables.h"
#include "emulator/engine/ticks.h"
#include "emulator/engine/touchlist.h"
#include "emulator/runtime/gif.h"
#include "emulator/runtime/keypad.h"
#include "foundation/common/kindcapacity.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/touchrecords.h"

#include <QtTest>

namespace {

constexpr uint16_t control = 0x30;
const QRect gifRect(8, 8, 8, 8);

// Frame k of a GIF: an 8 x 8 square of a colour of its own.
uint16_t frameWord(int k)
{
    return uint16_t(0xF800 >> (k % 3 * 5)) | uint16_t(0x0821 * (k / 3));
}
QVector<StoredPicture> frames(int count, uint16_t size = 8)
{
    QVector<StoredPicture> f;
    for (int k = 0; k < count; ++k) f.append(solidIcon(size, size, frameWord(k)));
    return f;
}

GifFixture gifAt(const QRect &r = gifRect)
{
    GifFixture g;
    g.controlAddr = control;
    g.x = uint16_t(r.x());
    g.y = uint16_t(r.y());
    g.width = uint16_t(r.width());
    g.height = uint16_t(r.height());
    return g;
}

// A 64 x 32 page over the gradient with the records, the GIFs in the image.
void startPage(FlashImageWriter &w, const QByteArray &display, const QVector<QVector<StoredPicture>> &gifs,
               const QByteArray &vice = {})
{
    w.config.width = 64;
    w.config.height = 32;
    w.config.chip = 3;
    w.addIconSets({{solidIcon(4, 4, 0x07E0)}});
    w.addGifs(gifs);
    addPages(w, {PageLists{display, {}, vice}}, {gradientPicture(64, 32)});
    startEngine(w.image());
    switchPage(0);
}

// The frame k of frames() fills the GIF's rectangle.
bool showsFrame(int k, const QRect &r = gifRect)
{
    const QRgb colour = rgb565Colour(frameWord(k));
    for (int y = r.top(); y <= r.bottom(); ++y)
        if (columnsOf(screenLayer.copy(r.x(), y, r.width(), 1), 0, colour) != r.width()) return false;
    return true;
}

// One 10 ms tick and the loop's GIF step.
void step(int ticks = 1)
{
    for (int i = 0; i < ticks; ++i) {
        applyTick();
        gifService();
    }
}

const GifEntry &entry(int i = 0)
{
    return gifEntries[size_t(i)];
}

} // namespace

class TestGif : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        resetEngineState();
        restoreDefaultHandlers();
    }

    void registered()
    {
        QVERIFY(displayKind(gifCode) && displayKind(gifCode)->setup == gifHandler);
        QVERIFY(displayKind(gifCode)->afterInputEntry == gifRefresh);
        QCOMPARE(QString(loopSteps[0].name), QString("gifService"));
        QVERIFY(loopSteps[0].run == gifService);
    }

    // The loop shows frame 0 at page entry, then one frame a step, round.
    void loop()
    {
        FlashImageWriter w;
        w.setVariable(control, 10);
        startPage(w, gifRecord(gifAt()), {frames(3)});
        QCOMPARE(gifEntryCount, uint8_t(1));
        QVERIFY(showsFrame(0));
        QCOMPARE(entry().shown, uint8_t(1));
        for (int k : {1, 2, 0, 1}) {
            step();
            QVERIFY2(showsFrame(k), qPrintable(QString::number(k)));
        }
    }

    // startCode is compared first: equal to playOnceCode, the GIF loops and
    // never runs its writes.
    void startCodeWins()
    {
        FlashImageWriter w;
        w.setVariable(control, 10);
        GifFixture g = gifAt();
        g.playOnceCode = 10;
        g.writes = {{0x40, 7}};
        startPage(w, gifRecord(g), {frames(2)});
        step(5);
        QCOMPARE(variableMemory.word(control), uint16_t(10));
        QCOMPARE(variableMemory.word(0x40), uint16_t(0));
        QVERIFY(showsFrame(1));
    }

    // Frames 0..N-1 one interval apart; one interval after the last the
    // writes run and the control variable holds stopCode on the last frame.
    void playOnce()
    {
        FlashImageWriter w;
        w.setVariable(control, 11);
        GifFixture g = gifAt();
        g.interval = 3;
        g.writes = {{0x40, 7}, {0x41, 8}};
        startPage(w, gifRecord(g), {frames(3)});
        QVERIFY(showsFrame(0));
        step(2);
        QVERIFY(showsFrame(0));
        step();
        QVERIFY(showsFrame(1));
        step(3);
        QVERIFY(showsFrame(2));
        step(2);
        QCOMPARE(variableMemory.word(0x40), uint16_t(0));
        step();
        QCOMPARE(variableMemory.word(0x40), uint16_t(7));
        QCOMPARE(variableMemory.word(0x41), uint16_t(8));
        QCOMPARE(variableMemory.word(control), uint16_t(100));
        QCOMPARE(entry().frame, uint8_t(0));
        step(9);
        QVERIFY(showsFrame(2));
    }

    // A stopped loop starts again at frame 0 with playAtStart 1, goes on with
    // the next frame with 0.
    void stopAndStart_data()
    {
        QTest::addColumn<int>("playAtStart");
        QTest::addColumn<int>("next");
        QTest::newRow("playAtStart 1") << 1 << 0;
        QTest::newRow("playAtStart 0") << 0 << 2;
    }
    void stopAndStart()
    {
        QFETCH(int, playAtStart);
        QFETCH(int, next);
        FlashImageWriter w;
        w.setVariable(control, 10);
        GifFixture g = gifAt();
        g.playAtStart = uint8_t(playAtStart);
        startPage(w, gifRecord(g), {frames(4)});
        step();
        QVERIFY(showsFrame(1));
        variableMemory.setWord(control, 100);
        step(4);
        QVERIFY(showsFrame(1));
        QCOMPARE(entry().shown, uint8_t(1));
        variableMemory.setWord(control, 10);
        step();
        QVERIFY(showsFrame(next));
    }

    // After a play-once run, a start with playAtStart 0 begins at the frame
    // the run's end left, 0.
    void startAfterPlayOnce()
    {
        FlashImageWriter w;
        w.setVariable(control, 11);
        startPage(w, gifRecord(gifAt()), {frames(2)});
        step(2);
        QCOMPARE(variableMemory.word(control), uint16_t(100));
        variableMemory.setWord(control, 10);
        step();
        QVERIFY(showsFrame(0));
    }

    // The end-of-run writes reach user words up to 0x02FF; a system variable
    // takes effect at once; others are skipped.
    void endOfRunWrites()
    {
        FlashImageWriter w;
        w.setVariable(control, 11);
        GifFixture g = gifAt();
        g.writes = {{0x7001, 0x0010}, {0x0400, 5}, {0xFFFF, 6}, {0x02FF, 9}};
        startPage(w, gifRecord(g), {frames(1)});
        const uint8_t before = engineState.backlightLevel;
        step();
        QCOMPARE(variableMemory.word(0x0201), uint16_t(0x0010));
        QCOMPARE(uint8_t(engineState.backlightLevel), brightnessShade(0x10));
        QVERIFY(uint8_t(engineState.backlightLevel) != before);
        QCOMPARE(variableMemory.word(0x0400), uint16_t(0));
        QCOMPARE(variableMemory.word(0x02FF), uint16_t(9));
    }

    // A write of the page variable switches the page when the run ends.
    void endOfRunSwitchesPage()
    {
        FlashImageWriter w;
        w.config.width = 64;
        w.config.height = 32;
        w.setVariable(control, 11);
        GifFixture g = gifAt();
        g.writes = {{0x7000, 1}};
        w.addGifs({frames(1)});
        addPages(w, {PageLists{gifRecord(g), {}, {}}, PageLists{}});
        startEngine(w.image());
        switchPage(0);
        step();
        QCOMPARE(engineState.currentPage, uint16_t(1));
    }

    // 0xFFFF hides a running GIF (the background comes back); an idle one
    // only goes back to frame 0.
    void hide()
    {
        FlashImageWriter w;
        w.setVariable(control, 10);
        startPage(w, gifRecord(gifAt()), {frames(3)});
        step();
        variableMemory.setWord(control, 0xFFFF);
        step();
        QVERIFY(showsGradient(screenLayer, gifRect));
        QCOMPARE(entry().shown, uint8_t(0));
        QCOMPARE(entry().runState, uint8_t(0));
        QCOMPARE(entry().frame, uint8_t(0));
        screenLayer.fill(Qt::white);
        step();
        QCOMPARE(screenLayer.pixel(gifRect.topLeft()), qRgb(255, 255, 255));
        variableMemory.setWord(control, 10);
        step();
        QVERIFY(showsFrame(0));
    }

    // Stopped at page entry: frame 0 as a still picture, nothing steps.
    void stillAtEntry()
    {
        FlashImageWriter w;
        w.setVariable(control, 100);
        startPage(w, gifRecord(gifAt()), {frames(3)});
        QVERIFY(showsFrame(0));
        step(3);
        QVERIFY(showsFrame(0));
        QCOMPARE(entry().runState, uint8_t(0));
        QCOMPARE(entry().shown, uint8_t(0));
    }

    // A code that is none of the four leaves the screen as it is.
    void otherValue()
    {
        FlashImageWriter w;
        w.setVariable(control, 7);
        startPage(w, gifRecord(gifAt()), {frames(3)});
        QVERIFY(showsGradient(screenLayer, gifRect));
        step(3);
        QVERIFY(showsGradient(screenLayer, gifRect));
    }

    // A whole-screen RGB565_zip frame becomes the page background; a
    // play-once run leaves the background alone.
    void fullScreenFrames_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("background");
        QTest::newRow("loop") << 10 << true;
        QTest::newRow("play once") << 11 << false;
    }
    void fullScreenFrames()
    {
        QFETCH(int, start);
        QFETCH(bool, background);
        FlashImageWriter w;
        w.setVariable(control, uint16_t(start));
        QVector<StoredPicture> screens;
        for (int k = 0; k < 2; ++k) {
            StoredPicture p = solidIcon(64, 32, frameWord(k));
            p.format = 3; // no container head: plain pixels
            screens.append(p);
        }
        startPage(w, gifRecord(gifAt(QRect(0, 0, 64, 32))), {screens});
        QVERIFY(showsFrame(0, QRect(0, 0, 64, 32)));
        QCOMPARE(backgroundLayer.pixel(30, 20) == rgb565Colour(frameWord(0)), background);
    }

    // With a pairing key the vice widgets of the key are drawn over each frame.
    void viceWidgetsOverFrames()
    {
        FlashImageWriter w;
        w.setVariable(control, 10);
        w.setVariable(0x50, 0);
        GifFixture g = gifAt();
        g.pairingLink = 4;
        IconFixture icon;
        icon.writeAddr = 0x50;
        icon.x = 10;
        icon.y = 10;
        startPage(w, gifRecord(g), {frames(2)}, viceRecord(4, iconRecord(icon)));
        const QRgb iconColour = rgb565Colour(0x07E0);
        QCOMPARE(screenLayer.pixel(11, 11), iconColour);
        QCOMPARE(screenLayer.pixel(8, 8), rgb565Colour(frameWord(0)));
        step();
        QCOMPARE(screenLayer.pixel(11, 11), iconColour);
        QCOMPARE(screenLayer.pixel(8, 8), rgb565Colour(frameWord(1)));
        // Stopped, a change of the vice widget (its icon gone) redraws the
        // last frame without it.
        variableMemory.setWord(control, 100);
        step();
        variableMemory.setWord(0x50, 1);
        gifRefresh(0, 0);
        QVERIFY(showsFrame(1));
    }

    // A frame under an open input is left alone, and the frame stays.
    void coveredByInput()
    {
        FlashImageWriter w;
        w.setVariable(control, 10);
        startPage(w, gifRecord(gifAt()), {frames(3)});
        keypadTouchSlots[0].x1 = 0;
        keypadTouchSlots[0].y1 = 0;
        keypadTouchSlots[0].x2 = 20;
        keypadTouchSlots[0].y2 = 20;
        keypadInputOpen = 1;
        step(2);
        QVERIFY(showsFrame(0));
        QCOMPARE(entry().frame, uint8_t(1));
        keypadInputOpen = 0;
        step();
        QVERIFY(showsFrame(1));
    }

    // Every GIF record up to the table's capacity gets an entry; a control
    // variable above 0x70FE and a GIF number past the table draw nothing.
    void limits()
    {
        FlashImageWriter w;
        w.setVariable(control, 10);
        QByteArray display;
        for (int i = 0; i < gifCapacity + 3; ++i) display += gifRecord(gifAt(QRect(40, 8, 8, 8)));
        GifFixture high = gifAt();
        high.controlAddr = 0x70FF;
        GifFixture beyond = gifAt(QRect(24, 8, 8, 8));
        beyond.gifNumber = 1;
        startPage(w, gifRecord(high) + gifRecord(beyond) + display, {frames(2)});
        QCOMPARE(int(gifEntryCount), gifCapacity);
        QVERIFY(showsGradient(screenLayer, gifRect));
        QVERIFY(showsGradient(screenLayer, QRect(24, 8, 8, 8)));
        QCOMPARE(entry(0).frameCount, 0u);
        QVERIFY(showsFrame(0, QRect(40, 8, 8, 8)));
    }

    // A page opening starts every entry idle, whatever its slot held.
    void idleAtOpening()
    {
        FlashImageWriter w;
        w.setVariable(control, 100);
        GifFixture g = gifAt();
        g.playAtStart = 1;
        gifEntries[0].runState = 1;
        gifEntries[0].tickCounter = 200;
        startPage(w, gifRecord(g), {frames(3)});
        QCOMPARE(entry().runState, uint8_t(2));
        QCOMPARE(entry().shown, uint8_t(0));
        QCOMPARE(entry().tickCounter, uint8_t(0));
    }

    // The host rewrites the block: the periodic refresh takes its fields.
    void parameterBlock()
    {
        FlashImageWriter w;
        w.setVariable(control, 10);
        GifFixture g = gifAt();
        g.parameterAddr = 0x0100;
        setGifBlock(w, g);
        g.x = 0; // the record's own x is not read
        startPage(w, gifRecord(g), {frames(3)});
        QVERIFY(showsFrame(0));
        // Block byte k is record byte 4 + k: x at block bytes 3-4.
        variableMemory.setByte(2 * 0x0100 + 3, 40);
        refreshPageWidgets(0);
        QCOMPARE(entry().x, uint16_t(40));
        step();
        QVERIFY(showsFrame(1, QRect(40, 8, 8, 8)));
    }
};

QTEST_MAIN(TestGif)
#include "tst_gif.moc"
