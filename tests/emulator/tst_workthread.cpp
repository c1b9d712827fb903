#include "emulator/engine/clock.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/systemvariables.h"
#include "emulator/engine/touchlist.h"
#include "emulator/engine/workthread.h"
#include "emulator/runtime/button.h"
#include "emulator/runtime/enkeyB.h"
#include "emulator/runtime/inputfields.h"
#include "emulator/runtime/keypad.h"
#include "emulator/runtime/uitimer.h"
#include "support/cputime.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/flashimagewriter.h"
#include "support/emulator/recordinghandlers.h"
#include "support/fontbinwriter.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>
#include <atomic>
#include <ctime>
#include <thread>

namespace {

FlashImageWriter screen(uint16_t width, uint16_t height)
{
    return screenWriter(width, height, 4);
}

QByteArray buttonAt(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2)
{
    QByteArray r = touchRecord(buttonTouchCode, 21);
    putField16(r, 3, x1);
    putField16(r, 5, y1);
    putField16(r, 7, x2);
    putField16(r, 9, y2);
    for (int offset : {13, 15, 17, 19}) putField16(r, offset, 0xFFFF);
    return r;
}

QByteArray slideRecord(uint16_t left, uint16_t right, uint16_t bottom, uint16_t code = slideRecordCode)
{
    QByteArray r = touchRecord(code, 23);
    putField16(r, 11, left);
    putField16(r, 13, 0x1234);
    putField16(r, 15, right);
    putField16(r, 17, 0x5678);
    putField16(r, 19, 0);
    putField16(r, 21, bottom);
    return r;
}

// Loads the image into the engine, as the window does before it starts the thread.
void load(const FlashImageWriter &w)
{
    resetEngineState();
    loadEngineImage(w.image());
    checkConfigBlock();
}

// A button handler as the runtime's: a press inside while nothing holds the
// lock; the action at the release.
int buttonActions = 0;
void fakeButtonHandler()
{
    RuntimeState &r = runtimeState;
    const EngineState &e = engineState;
    if (e.touchDown == 1) {
        if (buttonPressed || r.touchLock) return;
        for (uint8_t i = 0; i < buttonTouchCount; ++i) {
            const ButtonTouchSlot &s = buttonTouchSlots[i];
            if (e.touchX >= s.x1 && e.touchX <= s.x2 && e.touchY >= s.y1 && e.touchY <= s.y2) {
                buttonPressed = 1;
                buttonPressedIndex = i;
                r.touchLock = 1;
                return;
            }
        }
    } else if (buttonPressed) {
        ++buttonActions;
        buttonPressed = 0;
        r.touchLock = 0;
    }
}

// Records the screens the thread tells of, taking each as the window does:
// the next is told after a take.
void recordFrames(WorkThread &thread, QObject &receiver, QVector<QImage> &frames)
{
    QObject::connect(&thread, &WorkThread::Update_to_MainWindow, &receiver, [&frames](QImage img) {
        frames << img;
        (void)takeScreenFrame();
    });
}

// A loop step that takes the frame as the window would while a pass draws.
bool takeInThePass = false;
ScreenFrame takenInThePass;
void takeWhileDrawing()
{
    if (!takeInThePass) return;
    takeInThePass = false;
    takenInThePass = takeScreenFrame();
}

QDateTime fixedHostTime()
{
    return QDateTime(QDate(2023, 7, 8), QTime(9, 10, 11));
}

} // namespace

class TestWorkThread : public QObject {
    Q_OBJECT

    RecordingWindow window;

    void touchPass(WorkThread &thread, bool down, uint16_t x, uint16_t y = 10)
    {
        setEngineTouch(down, x, y);
        thread.runPass();
    }

private slots:
    void init()
    {
        resetEngineState();
        resetEngineHandOver();
        restoreDefaultHandlers();
        hostLocalTime = fixedHostTime;
        window = RecordingWindow();
        buttonActions = 0;
    }

    // What the window reads once the thread was started belongs to the new
    // image: its variables and its start page.
    void startReturnsWithTheImagePublished()
    {
        FlashImageWriter w = screen(64, 48);
        w.config.flags = 0x04;
        w.config.startupPage = 1;
        w.setVariable(0x0040, 0x1234);
        addPages(w, {PageLists{}, PageLists{}});
        load(w);
        WorkThread thread;
        thread.startAndAwaitSetUp();
        const PublishedState p = publishedEngineState();
        thread.startAndAwaitSetUp();
        thread.stop();
        QCOMPARE(p.variables.word(0x0040), uint16_t(0x1234));
        QCOMPARE(int(p.currentPage), 1);
        QCOMPARE(p.variables.word(0x0200), uint16_t(1));
    }

    void unsupportedColourModeShowsBlue()
    {
        FlashImageWriter w = screen(40, 30);
        w.config.colourInterface = 2;
        addPages(w, {PageLists{}});
        load(w);
        WorkThread thread;
        QVector<QImage> frames;
        // Frames still queued when the test ends go with this receiver, not
        // to the next test's event loop and this test's dead locals.
        QObject frameReceiver;
        recordFrames(thread, frameReceiver, frames);
        QVERIFY(!thread.startUp());
        QCOMPARE(frames.size(), 1);
        QCOMPARE(frames[0].size(), QSize(40, 30));
        QCOMPARE(frames[0].pixelColor(39, 29), QColor(0, 0, 255));
        QVERIFY(screenLayer.isNull());
        QVERIFY(backgroundLayer.isNull());
    }

    void failedCheckShowsTheInvalidScreen()
    {
        FlashImageWriter w = screen(200, 60);
        w.key = 0x13572468; // not the default key: the check fails
        addPages(w, {PageLists{displayRecord(labelCode, 29), {}, {}}});
        load(w);
        installRecordingHandlers();
        WorkThread thread;
        QVector<QImage> frames;
        // Frames still queued when the test ends go with this receiver, not
        // to the next test's event loop and this test's dead locals.
        QObject frameReceiver;
        recordFrames(thread, frameReceiver, frames);
        QVERIFY(!thread.startUp());
        QCOMPARE(countCalls(QStringLiteral("setup label")), 1); // the start page was opened first
        QCOMPARE(int(engineState.backlightLevel), 31);
        QCOMPARE(frames.size(), 1);
        const QImage &s = frames[0];
        QCOMPARE(s.pixelColor(199, 59), QColor(0, 162, 255));
        QCOMPARE(s.pixelColor(150, 5), QColor(0, 162, 255));
        int red = 0;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                if (s.pixelColor(x, y) == QColor(255, 0, 0)) {
                    ++red;
                    QVERIFY(y >= 10 && y < 34);
                }
        QVERIFY(red > 100);
        QCOMPARE(engineState.clockYear, uint16_t(2023)); // the clock was set as well
    }

    // Nothing is sized from a block that fails its check, and a block that
    // passes has its screen cut to the largest panel: the layers stay small
    // and the start is quick whatever the bytes.
    void damagedHeadersSizeNothing_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<int>("invalid");
        QTest::addColumn<QSize>("screen");
        // No page picture to draw under the invalid screen's text.
        QTest::addColumn<bool>("foreign");
        QByteArray zeros(146, '\0');
        zeros[144] = char(0xFF);
        QByteArray random(1 << 20, '\0');
        QRandomGenerator rng(0x5EED0049u);
        for (char &c : random) c = char(rng.bounded(256));
        QImage noise(200, 200, QImage::Format_RGB32);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) noise.setPixel(x, y, rng.generate());
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        noise.save(&buffer, "PNG");
        FlashImageWriter huge = screen(40, 30);
        huge.config.width = 0xFFFF;
        huge.config.height = 0xFFFF;
        addPages(huge, {PageLists{}});
        FlashImageWriter unchecked = screen(40, 30);
        unchecked.config.width = 255;
        unchecked.config.height = 0xFFFF;
        unchecked.checkWords = CheckWords::NotComplement;
        addPages(unchecked, {PageLists{}});
        const QByteArray whole = huge.image();
        const QSize fallback(invalidImageWidth, invalidImageHeight);
        // clang-format off
        QTest::newRow("146 bytes, 0xFF after the width") << zeros << 1 << fallback << true;
        QTest::newRow("1 MB of random bytes") << random << 1 << fallback << true;
        QTest::newRow("a PNG") << png << 1 << fallback << true;
        QTest::newRow("unchecked block of 255 x 65535") << unchecked.image() << 1 << fallback << false;
        QTest::newRow("checked block of 65535 x 65535") << whole << 0
                                                        << QSize(largestPanelSide, largestPanelSide) << false;
        QTest::newRow("the same cut in half") << whole.left(whole.size() / 2) << 0
                                              << QSize(largestPanelSide, largestPanelSide) << false;
        // clang-format on
    }
    void damagedHeadersSizeNothing()
    {
        QFETCH(QByteArray, image);
        QFETCH(int, invalid);
        QFETCH(QSize, screen);
        QFETCH(bool, foreign);
        resetEngineState();
        loadEngineImage(image);
        checkConfigBlock();
        QCOMPARE(int(engineState.imageInvalid), invalid);
        WorkThread thread;
        QObject frameReceiver;
        QVector<QImage> frames;
        recordFrames(thread, frameReceiver, frames);
        const qint64 started = threadCpuMs();
        QCOMPARE(thread.startUp(), invalid == 0);
        // A failed block starts at once; a panel of the largest size takes
        // the time its layers need. The thread's own time: tests beside it
        // do not count.
        const qint64 took = threadCpuMs() - started;
        if (invalid) QVERIFY2(took < 1000, qPrintable(QString::number(took) + " ms"));
        QCOMPARE(screenLayer.size(), screen);
        QCOMPARE(slideStripLayer.size(), QSize(3 * screen.width(), screen.height()));
        qint64 layerBytes = 0;
        for (const QImage *layer : {&screenLayer, &backgroundLayer, &widgetLayer, &savedAreaLayer, &restoreLayer,
                                    &slideStripLayer, &popupSaveLayer})
            layerBytes += layer->sizeInBytes();
        if (invalid) {
            QVERIFY(layerBytes < 50 * 1024 * 1024);
            // The invalid-image screen, as for any failed check.
            QCOMPARE(frames.size(), 1);
            QCOMPARE(frames[0].pixelColor(invalidImageWidth - 1, invalidImageHeight - 1), QColor(0, 162, 255));
        }
        if (invalid && foreign) {
            // "Illegal UI file" stands red on the blue, each cell only its own
            // glyph: nothing of the broken image, nor of the cell before.
            const int cells = int(qstrlen("Illegal UI file"));
            int red = 0;
            for (int y = 10; y < 34; ++y)
                for (int x = 0; x < cells * 12; ++x) {
                    const QColor c = frames[0].pixelColor(x, y);
                    QVERIFY2(c == QColor(255, 0, 0) || c == QColor(0, 162, 255),
                             qPrintable(QString("(%1,%2) %3").arg(x).arg(y).arg(c.name(QColor::HexArgb))));
                    red += c == QColor(255, 0, 0);
                }
            QVERIFY(red > 100);
            // The cells of the two spaces hold nothing red.
            for (const int cell : {7, 10})
                for (int y = 10; y < 34; ++y)
                    for (int x = cell * 12; x < cell * 12 + 12; ++x)
                        QCOMPARE(frames[0].pixelColor(x, y), QColor(0, 162, 255));
        }
    }

    void startPage_data()
    {
        // clang-format off
        QTest::addColumn<int>("startupPage");
        QTest::addColumn<int>("opened");
        QTest::newRow("within") << 1 << 1;
        QTest::newRow("page count") << 2 << 0;
        // clang-format on
    }
    void startPage()
    {
        QFETCH(int, startupPage);
        QFETCH(int, opened);
        FlashImageWriter w = screen(40, 30);
        w.config.startupPage = uint16_t(startupPage);
        w.config.volume = 5;
        addPages(w, {PageLists{}, PageLists{}});
        load(w);
        WorkThread thread;
        thread.setCommunity(&window);
        QVERIFY(thread.startUp());
        QCOMPARE(int(engineState.currentPage), opened);
        QCOMPARE(readSystemVariable(0x7000), uint16_t(opened));
        QCOMPARE(window.volumes, QVector<int>{30});
        QCOMPARE(screenLayer.pixelColor(5, 5), colorFromWord(pageColour(opened), 0));
    }

    void volumeReachesTheWindowInThatPass()
    {
        FlashImageWriter w = screen(40, 30);
        addPages(w, {PageLists{}});
        load(w);
        WorkThread thread;
        thread.setCommunity(&window);
        QVERIFY(thread.startUp());
        window.volumes.clear();
        postVariableWrite(0x700B, 40);
        thread.runPass();
        QCOMPARE(window.volumes, QVector<int>{96});
        QCOMPARE(int(engineState.volume), 16);
        thread.runPass();
        QCOMPARE(window.volumes.size(), 1);
        QVERIFY(window.calls.contains(QStringLiteral("stopMusic")));
        QVERIFY(window.calls.contains(QStringLiteral("Close_Video")));
    }

    void queuedOutputsRunLastFirstOnePerPass()
    {
        FlashImageWriter w = screen(40, 30);
        addPages(w, {PageLists{}});
        load(w);
        WorkThread thread;
        QVERIFY(thread.startUp());
        TimerCarryItem t;
        t.countAddress = 0x100;
        t.controlAddress = 0x101;
        t.writes[0] = {0x700D, 5};
        t.writes[1] = {0x700B, 4};
        variableMemory.setWord(0x100, 1);
        variableMemory.setWord(0x101, 1);
        timerCarryList[0] = t;
        timerCarryCount = 1;
        addEngineTicks(100);
        thread.runPass();
        QCOMPARE(int(engineState.volume), 4);
        QCOMPARE(int(engineState.popupRequest), 0);
        thread.runPass();
        QCOMPARE(int(engineState.popupRequest), 1);
        QCOMPARE(int(engineState.popupPage), 5);
    }

    void pageVariableFromTheWindow()
    {
        FlashImageWriter w = screen(40, 30);
        addPages(w, {PageLists{}, PageLists{}});
        load(w);
        WorkThread thread;
        QVERIFY(thread.startUp());
        postVariableWrite(0x7000, 1);
        thread.runPass();
        QCOMPARE(int(engineState.currentPage), 1);
        QCOMPARE(int(engineState.pageVariableWritten), 0);
        QCOMPARE(publishedEngineState().currentPage, uint16_t(1));
        QCOMPARE(publishedEngineState().variables.word(0x0200), uint16_t(1));
    }

    void autoDimmingWakesWithoutPressing()
    {
        FlashImageWriter w = screen(80, 60);
        w.config.flags = 0x05; // dimming, variables from the image
        w.config.dimLevel = 10;
        w.config.sleepSeconds = 5;
        addPages(w, {PageLists{{}, buttonAt(0, 0, 79, 59), {}}});
        load(w);
        installRecordingHandlers();
        loopSteps[8].run = fakeButtonHandler;
        WorkThread thread;
        QVERIFY(thread.startUp());
        addEngineTicks(499);
        thread.runPass();
        QCOMPARE(int(engineState.backlightLevel), 0);
        addEngineTicks(1);
        thread.runPass();
        QCOMPARE(int(engineState.backlightLevel), 215);
        touchPass(thread, true, 10, 10);
        QCOMPARE(int(engineState.backlightLevel), 0);
        QCOMPARE(int(buttonPressed), 0);
        touchPass(thread, true, 10, 10);
        touchPass(thread, false, 10, 10);
        QCOMPARE(buttonActions, 0);
        touchPass(thread, true, 10, 10);
        touchPass(thread, false, 10, 10);
        QCOMPARE(buttonActions, 1);
    }

    void keyPressWakesADimmedScreen()
    {
        FlashImageWriter w = screen(40, 30);
        w.config.flags = 0x05;
        w.config.sleepSeconds = 0;
        addPages(w, {PageLists{}});
        load(w);
        WorkThread thread;
        QVERIFY(thread.startUp());
        thread.runPass();
        QCOMPARE(int(engineState.brightPhase), 0);
        writeSystemVariable(0x7010, 60);
        engineKeyPressed(2);
        thread.runPass();
        QCOMPARE(int(engineState.brightPhase), 1);
        QCOMPARE(int(engineState.backlightLevel), 0);
        QCOMPARE(int(engineState.keyCode), 0xFF);
        engineKeyPressed(2);
        thread.runPass();
        QCOMPARE(int(engineState.keyCode), 2);
    }

    void slideStartsBeyond25Pixels()
    {
        FlashImageWriter w = screen(80, 60);
        addPages(w, {PageLists{{}, slideRecord(1, 0xFFFF, 60) + buttonAt(0, 0, 79, 59), {}}, PageLists{}});
        load(w);
        installRecordingHandlers();
        loopSteps[8].run = fakeButtonHandler;
        WorkThread thread;
        QVERIFY(thread.startUp());
        touchPass(thread, true, 50);
        QCOMPARE(int(buttonPressed), 1);
        touchPass(thread, true, 25);
        QCOMPARE(int(engineState.sliding), 0);
        touchPass(thread, true, 24);
        QCOMPARE(int(engineState.sliding), 1);
        QCOMPARE(int(buttonPressed), 0);
        QCOMPARE(int(engineState.gestureBusy), 1);
        touchPass(thread, true, 20);
        touchPass(thread, false, 20);
        QCOMPARE(buttonActions, 0);
        QCOMPARE(int(runtimeState.touchLock), 0);
        QCOMPARE(int(engineState.currentPage), 0); // 4 px does not switch
    }

    void releaseThresholds_data()
    {
        // clang-format off
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("page");
        QTest::newRow("1040 springs back") << 1040 << 0;
        QTest::newRow("1041 switches left") << 1041 << 1;
        QTest::newRow("560 springs back") << 560 << 0;
        QTest::newRow("559 switches right") << 559 << 2;
        // clang-format on
    }
    void releaseThresholds()
    {
        QFETCH(int, offset);
        QFETCH(int, page);
        FlashImageWriter w = screen(800, 40);
        addPages(w, {PageLists{{}, slideRecord(1, 2, 40, 0xC00C), {}}, PageLists{}, PageLists{}});
        load(w);
        WorkThread thread;
        QVector<QImage> frames;
        // Frames still queued when the test ends go with this receiver, not
        // to the next test's event loop and this test's dead locals.
        QObject frameReceiver;
        recordFrames(thread, frameReceiver, frames);
        QVERIFY(thread.startUp());
        touchPass(thread, true, 400);
        const int start = offset > 800 ? 370 : 430; // 30 px: the slide begins
        touchPass(thread, true, uint16_t(start));
        QCOMPARE(int(engineState.sliding), 1);
        touchPass(thread, true, uint16_t(start - (offset - 800)));
        QCOMPARE(int(engineState.slideOffset), offset);
        frames.clear();
        touchPass(thread, false, 0);
        QCOMPARE(int(engineState.currentPage), page);
        QCOMPARE(int(engineState.slideOffset), 800);
        QVERIFY(frames.size() > 2);
        if (page != 0) {
            QCOMPARE(hostHooks.reportCount, 1u);
            QCOMPARE(hostHooks.lastReport,
                     page == 1 ? QByteArray("\x41\xFF\xFF\x12\x34", 5) : QByteArray("\x41\xFF\xFF\x56\x78", 5));
        }
    }

    void slideIsBoundToItsStrip()
    {
        FlashImageWriter w = screen(80, 40);
        addPages(w, {PageLists{{}, slideRecord(1, 2, 40), {}}, PageLists{}, PageLists{}});
        load(w);
        WorkThread thread;
        QVERIFY(thread.startUp());
        touchPass(thread, true, 10);
        touchPass(thread, true, 40);
        QCOMPARE(int(engineState.sliding), 1);
        touchPass(thread, true, 79); // drags right past the strip's start
        touchPass(thread, true, 79);
        QCOMPARE(int(engineState.slideOffset), 41);
        setEngineTouch(true, 200, 0);
        thread.runPass();
        QCOMPARE(int(engineState.slideOffset), 0);
        touchPass(thread, false, 0);
        QCOMPARE(int(engineState.currentPage), 2); // the right page, never the left one
    }

    void noLeftPageKeepsTheStrip()
    {
        FlashImageWriter w = screen(80, 40);
        addPages(w, {PageLists{{}, slideRecord(0xFFFF, 1, 40), {}}, PageLists{}});
        load(w);
        WorkThread thread;
        QVERIFY(thread.startUp());
        touchPass(thread, true, 60);
        touchPass(thread, true, 30);
        touchPass(thread, true, 5);
        QCOMPARE(int(engineState.slideOffset), 80);
        touchPass(thread, true, 70);
        QCOMPARE(int(engineState.slideOffset), 15);
    }

    void cursorBlinks()
    {
        FlashImageWriter w = screen(40, 30);
        addPages(w, {PageLists{}});
        load(w);
        WorkThread thread;
        QVERIFY(thread.startUp());
        keypadInputOpen = enkeyBOpen = 1;
        InputFieldState &f = inputFieldState[keypadField];
        f.inputX = 10;
        f.cursorY = 5;
        f.cursorWidth = 2;
        f.glyphHeight = 8;
        f.pictureFormat = 16;
        f.pictureValue = 0x001F;
        f.pictureRowWidth = 40;
        fillScreenRect(0, 0, 40, 30, 0xFFFF);
        addEngineTicks(31); // two open inputs: 62 blink ticks
        thread.runPass();
        QCOMPARE(int(engineState.cursorPhase), 1);
        QCOMPARE(int(engineState.cursorTicks), 0);
        QCOMPARE(screenLayer.pixelColor(11, 12), QColor(0, 0, 255)); // the cell restored
        QCOMPARE(screenLayer.pixelColor(12, 12), QColor(255, 255, 255));
    }

    void stopEndsTheLoopWithinAPass()
    {
        FlashImageWriter w = screen(40, 30);
        addPages(w, {PageLists{}});
        load(w);
        WorkThread thread;
        thread.setCommunity(&window);
        int frames = 0;
        // Frames still queued when the test ends go with this receiver, not
        // to the next test's event loop and this test's dead locals.
        QObject frameReceiver;
        connect(&thread, &WorkThread::Update_to_MainWindow, &frameReceiver, [&](QImage) { ++frames; });
        thread.start();
        // The start page, then a few passes over it.
        QTRY_VERIFY(frames >= 1);
        QTest::qWait(60);
        QElapsedTimer clock;
        clock.start();
        thread.stop();
        QVERIFY(clock.elapsed() < 500);
        QVERIFY(thread.isFinished());
        clock.restart();
        thread.stop();
        QVERIFY(clock.elapsed() < 50);
        QTRY_VERIFY(window.volumes.size() >= 1); // the queued call arrived on this thread
    }

    // The running loop counts a tick for each 10 ms of the tick timer, never
    // more; a timer started again counts from its new start; a stopped one,
    // none.
    void theTickTimerCountsEveryTenMilliseconds()
    {
        FlashImageWriter w = screen(40, 30);
        addPages(w, {PageLists{}});
        load(w);
        resetEngineHandOver();
        stopEngineTickTimer();
        for (const bool timerRuns : {true, true, false}) {
            const int before = engineState.tickCount;
            WorkThread thread;
            QElapsedTimer elapsed;
            elapsed.start();
            if (timerRuns) startEngineTickTimer();
            QCOMPARE(engineTickTimerRunning(), timerRuns);
            thread.start();
            QTest::qWait(200);
            thread.stop();
            const qint64 ms = elapsed.elapsed();
            stopEngineTickTimer();
            QVERIFY(ms < 990); // the count below is kept modulo 100
            const int ticks = (int(engineState.tickCount) - before + 100) % 100;
            if (timerRuns) {
                QVERIFY2(ticks >= 5 && ticks <= ms / 10, qPrintable(QString("%1 ticks in %2 ms").arg(ticks).arg(ms)));
            } else {
                QCOMPARE(ticks, 0);
            }
        }
    }

    void anEndedThreadStopsAtOnce()
    {
        FlashImageWriter w = screen(40, 30);
        w.config.colourInterface = 3;
        addPages(w, {PageLists{}});
        load(w);
        WorkThread thread;
        thread.start();
        QVERIFY(thread.wait(2000));
        QElapsedTimer clock;
        clock.start();
        thread.stop();
        QVERIFY(clock.elapsed() < 50);
    }

    // The window is handed the whole screen first, then the rectangle the
    // passes drew since it last took one, and nothing after a pass that
    // drew nothing.
    void theFrameHandOverCarriesWhatChanged()
    {
        FlashImageWriter w = screen(64, 48);
        addPages(w, {PageLists{}});
        load(w);
        resetEngineHandOver();
        QVERIFY(takeScreenFrame().screen.isNull());
        WorkThread thread;
        QVERIFY(thread.startUp());
        thread.runPass();
        ScreenFrame f = takeScreenFrame();
        QCOMPARE(f.change, QRect(0, 0, 64, 48));
        QCOMPARE(f.screen, screenLayer);
        thread.runPass();
        QCOMPARE(takeScreenFrame().change, QRect());
        fillLayerRect(screenLayer, 5, 6, 7, 8, QColor(200, 10, 20));
        fillLayerRect(screenLayer, 30, 2, 3, 3, QColor(20, 10, 200));
        thread.runPass();
        fillLayerRect(screenLayer, 60, 40, 10, 10, QColor(20, 200, 20));
        thread.runPass();
        f = takeScreenFrame();
        QCOMPARE(f.change, QRect(QPoint(5, 2), QPoint(63, 47)));
        QCOMPARE(f.screen, screenLayer);
        QCOMPARE(f.screen.pixelColor(11, 13), QColor(200, 10, 20));
        // The window's copy keeps its pixels when the engine draws on.
        fillLayerRect(screenLayer, 0, 0, 64, 48, QColor(1, 2, 3));
        QCOMPARE(f.screen.pixelColor(11, 13), QColor(200, 10, 20));
        thread.runPass();
        QCOMPARE(takeScreenFrame().change, QRect(0, 0, 64, 48));
        QCOMPARE(handedScreen(), screenLayer);
        thread.runPass();
        QCOMPARE(takeScreenFrame().change, QRect());
        resetEngineHandOver();
        QVERIFY(handedScreen().isNull());
    }

    // The window is told of a frame only when a pass leaves a change it has
    // not taken, once until it takes: nothing on a still page, and a take
    // while a pass draws is told again by that pass.
    void theWindowIsToldOnlyOfChanges()
    {
        FlashImageWriter w = screen(64, 48);
        addPages(w, {PageLists{}});
        load(w);
        resetEngineHandOver();
        installRecordingHandlers();
        loopSteps[8].run = takeWhileDrawing;
        WorkThread thread;
        int told = 0;
        QObject receiver;
        connect(&thread, &WorkThread::Update_to_MainWindow, &receiver, [&](QImage) { ++told; });
        QVERIFY(thread.startUp());
        thread.runPass();
        thread.runPass();
        QCOMPARE(told, 1);
        QCOMPARE(takeScreenFrame().change, QRect(0, 0, 64, 48));
        for (int i = 0; i < 50; ++i) {
            addEngineTicks(2);
            thread.runPass();
        }
        QCOMPARE(told, 1);
        fillLayerRect(screenLayer, 1, 2, 3, 4, QColor(200, 10, 20));
        thread.runPass();
        QCOMPARE(told, 2);
        fillLayerRect(screenLayer, 10, 2, 3, 4, QColor(20, 10, 200));
        thread.runPass();
        QCOMPARE(told, 2);
        takeInThePass = true;
        thread.runPass();
        QVERIFY(takenInThePass.screen.isNull());
        QCOMPARE(told, 3);
        QCOMPARE(takeScreenFrame().change, QRect(1, 2, 12, 4));
        thread.runPass();
        QCOMPARE(told, 3);
        // Taken while a pass draws with nothing left: nothing more is told.
        takeInThePass = true;
        thread.runPass();
        QCOMPARE(told, 3);
        takenInThePass = ScreenFrame();
        // The backlight the window paints over the screen is told as well.
        engineState.backlightLevel = 90;
        thread.runPass();
        thread.runPass();
        QCOMPARE(told, 4);
        QCOMPARE(takeScreenFrame().change, QRect());
        thread.runPass();
        QCOMPARE(told, 4);
        engineState.backlightLevel = 0;
    }

    // The window's side taking frames and reading their changed pixels
    // while the loop draws a number that changes every refresh.
    void framesTakenWhileTheLoopDraws()
    {
        FlashImageWriter w = screen(80, 40);
        FontBinFixture font;
        font.tag = "AS";
        font.width = 8;
        font.height = 16;
        for (uint16_t c = 0x21; c <= 0x7E; ++c) font.ascii[c] = QByteArray(fontBinGlyphSize(font), char(c));
        w.addFonts({fontBinFileBytes(font)});
        NumberFixture n;
        n.writeAddr = 0x10;
        n.x = 4;
        n.y = 4;
        addPages(w, {PageLists{numberRecord(n), {}, {}}});
        load(w);
        resetEngineHandOver();
        WorkThread thread;
        thread.start();
        int frames = 0, changed = 0;
        quint64 sum = 0;
        QElapsedTimer clock;
        clock.start();
        for (uint16_t i = 0; clock.elapsed() < 1500; ++i) {
            postVariableWrite(0x10, uint16_t(i * 111));
            addEngineTicks(25);
            const ScreenFrame f = takeScreenFrame();
            if (!f.screen.isNull()) ++frames;
            if (!f.change.isEmpty()) ++changed;
            for (int y = f.change.top(); y <= f.change.bottom(); ++y) {
                const QRgb *row = reinterpret_cast<const QRgb *>(f.screen.constScanLine(y));
                for (int x = f.change.left(); x <= f.change.right(); ++x) sum += row[x];
            }
            QThread::msleep(3);
        }
        thread.stop();
        QVERIFY(frames > 10);
        QVERIFY(changed > 3);
        QVERIFY(sum != 0);
    }

    // Seconds of the loop while another thread touches, ticks, writes and
    // reads, as the window's thread does.
    void theLoopUnderLoad()
    {
        FlashImageWriter w = screen(80, 60);
        w.config.flags = 0x05;
        w.config.sleepSeconds = 1;
        QByteArray number = displayRecord(numberCode, 40);
        putField16(number, 5, 0x10);
        putField8(number, 19, 1);
        addPages(w, {PageLists{number, slideRecord(1, 0xFFFF, 60) + buttonAt(0, 0, 40, 40), {}}, PageLists{}});
        load(w);
        engineState.icType = 4;
        WorkThread thread;
        thread.setCommunity(&window);
        std::atomic<int> frames{0};
        // Frames still queued when the test ends go with this receiver, not
        // to the next test's event loop and this test's dead locals.
        QObject frameReceiver;
        connect(&thread, &WorkThread::Update_to_MainWindow, &frameReceiver, [&](QImage img) {
            if (!img.isNull()) ++frames;
            // As the window does: the next frame is told after a take.
            (void)takeScreenFrame();
        });
        thread.start();
        std::atomic<bool> done{false};
        std::atomic<int> reads{0};
        std::thread window([&] {
            uint16_t i = 0;
            while (!done) {
                setEngineTouch((i / 7) % 2 == 0, uint16_t(10 + (i * 13) % 60), uint16_t(i % 50));
                addEngineTicks(3);
                postVariableWrite(0x10, i);
                postVariableWrite(uint16_t(0x7000 + i % 2), uint16_t(i % 2));
                postVariableWrite(0x700B, uint16_t(i % 20));
                if (i % 11 == 0) engineKeyPressed(uint8_t(i % 5));
                if (publishedEngineState().variables.word(0x10) <= i) ++reads;
                (void)uint8_t(engineState.backlightLevel);
                engineState.videoCloseRequest = 0;
                runtimeState.musicStopRequest = 0;
                ++i;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        QTest::qWait(2500);
        done = true;
        window.join();
        thread.stop();
        QVERIFY(frames > 20);
        QVERIFY(reads > 100);
        QVERIFY(!this->window.volumes.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestWorkThread)
#include "tst_workthread.moc"
