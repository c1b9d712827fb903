/*
 * Checks what the engine does when a system variable is written and then executed, along with the
 * dimming and camera services and the host hooks. The usual path has two steps: a write puts the
 * value at 0x70nn, then executeSystemVariable(0x02nn) acts on it and changes engineState, variable
 * memory or the page. The video variables are executed under their own addresses 0x7012 and 0x7017
 * instead. Page entries are seen by counting the calls of recording handlers.
 */
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/systemvariables.h"
#include "emulator/runtime/camera.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/flashimagewriter.h"
#include "support/emulator/recordinghandlers.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The recording handlers go in after the start, so the start itself does not run through them.
// Page 0 has a label and page 1 is empty, so one label setup means that page 0 was entered once.
// Settings such as config.languages must be in w beforehand, because the image is built here.
void startTwoPages(FlashImageWriter &w)
{
    w.config.width = 40;
    w.config.height = 30;
    addPages(w, {PageLists{displayRecord(labelCode, 29), {}, {}}, PageLists{}});
    startEngine(w.image());
    installRecordingHandlers();
}

} // namespace

class TestSystemVariables : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        resetEngineState();
        restoreDefaultHandlers();
    }

    // Values over 63 are limited to 63. The levels run the other way: below 63 they fit 255 - 4 *
    // value, so 62 gives 7 and 0 gives 255, while 63 gives 0 and not 3.
    void brightness_data()
    {
        // clang-format off
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("level");
        QTest::newRow("70") << 70 << 63 << 0;
        QTest::newRow("63") << 63 << 63 << 0;
        QTest::newRow("62") << 62 << 62 << 7;
        QTest::newRow("0") << 0 << 0 << 255;
        // clang-format on
    }
    void brightness()
    {
        QFETCH(int, written);
        QFETCH(int, stored);
        QFETCH(int, level);
        writeSystemVariable(0x7001, uint16_t(0x1200 | written));
        executeSystemVariable(0x0201);
        // The high byte 0x12 has to survive while the low byte is limited.
        QCOMPARE(int(readSystemVariable(0x7001)), 0x1200 | stored);
        QCOMPARE(int(engineState.backlightLevel), level);
        QCOMPARE(int(engineState.brightPhase), 1);
    }

    void volumeIsLimited()
    {
        writeSystemVariable(0x700B, 40);
        executeSystemVariable(0x020B);
        QCOMPARE(int(engineState.volume), 16);
    }

    void pageSwitchOnlyToAnotherValidPage()
    {
        FlashImageWriter w;
        startTwoPages(w);
        switchPage(1);
        handlerCalls.clear();
        // Page 1 is already shown and the image has just pages 0 and 1, so neither request may run
        // a handler.
        writeSystemVariable(0x7000, 1);
        executeSystemVariable(0x0200);
        writeSystemVariable(0x7000, 2);
        executeSystemVariable(0x0200);
        QVERIFY(handlerCalls.isEmpty());
        QCOMPARE(int(engineState.currentPage), 1);
        writeSystemVariable(0x7000, 0);
        executeSystemVariable(0x0200);
        QCOMPARE(int(engineState.currentPage), 0);
        QCOMPARE(countCalls(QStringLiteral("setup label")), 1);
    }

    void popupRequest()
    {
        writeSystemVariable(0x700D, 0x0102);
        executeSystemVariable(0x020D);
        QCOMPARE(int(engineState.popupRequest), 1);
        QCOMPARE(int(engineState.popupPage), 0x0102);
    }

    void languageSwitchCopiesItsBlockAndReentersThePage()
    {
        FlashImageWriter w;
        w.config.languages = 2;
        w.addLanguages({languageRecord(0x40, "en"),
                        languageRecord(0x40, QByteArray("zh\0\0", 4)) + languageRecord(0x50, "xyz")
                            + QByteArray::fromHex("6000ff00414243")}); // a record cut at the block's end
        startTwoPages(w);
        switchPage(0);
        handlerCalls.clear();
        // The languages are 0 and 1, so 2 is refused: the low byte goes back to 0 and the page is
        // not entered again.
        writeSystemVariableLowByte(0x703F, 2);
        executeSystemVariable(0x023F);
        QCOMPARE(int(readSystemVariable(0x703F) & 0xFF), 0); // written back
        QVERIFY(handlerCalls.isEmpty());

        writeSystemVariableLowByte(0x703F, 1);
        executeSystemVariable(0x023F);
        QCOMPARE(int(engineState.currentLanguage), 1);
        // Two characters share a word, the first in the high byte: z is 0x7A, h is 0x68. Byte
        // addresses are twice the word address, so the text for 0x50 starts at 0xA0. The cut
        // record for 0x60 still delivers the bytes it has, from 0xC0 on.
        QCOMPARE(variableMemory.word(0x40), uint16_t(0x7A68));
        QCOMPARE(variableMemory.byte(0xA0), uint8_t('x'));
        QCOMPARE(variableMemory.byte(0xA2), uint8_t('z'));
        QCOMPARE(variableMemory.byte(0xC0), uint8_t('A'));
        QCOMPARE(variableMemory.byte(0xC2), uint8_t('C'));
        QCOMPARE(countCalls(QStringLiteral("setup label")), 1);
        QCOMPARE(int(engineState.currentPage), 0);
    }

    void autoDimmingSwitch()
    {
        EngineState &e = engineState;
        writeSystemVariableLowByte(0x7001, 62);
        writeSystemVariableLowByte(0x700E, 1);
        e.brightPhase = 0;
        e.dimTicks = 77;
        executeSystemVariable(0x020E);
        QCOMPARE(int(e.brightPhase), 1);
        QCOMPARE(e.dimTicks, 0u);
        QCOMPARE(int(e.backlightLevel), 7);
        writeSystemVariableLowByte(0x700E, 0);
        e.dimTicks = 5;
        // The 200 is a marker. Switching off replaces it with 7, the level for brightness 62, so
        // the screen does not stay dimmed; the value 7 further down is neither on nor off and must
        // leave the marker alone.
        e.backlightLevel = 200;
        executeSystemVariable(0x020E);
        QCOMPARE(int(e.brightPhase), 0);
        QCOMPARE(int(e.backlightLevel), 7);
        writeSystemVariableLowByte(0x700E, 7);
        e.backlightLevel = 200;
        executeSystemVariable(0x020E);
        QCOMPARE(int(e.backlightLevel), 200);
    }

    void dimmingWithoutASleepTimeDimsAtOnce()
    {
        EngineState &e = engineState;
        // With 0x7010 at 0 one service call ends the bright phase. The level comes from the 10 in
        // 0x700F: 255 - 4 * 10 = 215.
        writeSystemVariable(0x7010, 0);
        writeSystemVariableLowByte(0x700F, 10);
        e.brightPhase = 1;
        autoDimmingService();
        QCOMPARE(int(e.brightPhase), 0);
        QCOMPARE(int(e.backlightLevel), 215);
    }

    // The touch that wakes the screen must not press a widget: the service clears touchDown and
    // holds wakeGuard until a call finds the finger gone. The next touch then passes through.
    void touchWakesWithoutPressing()
    {
        EngineState &e = engineState;
        writeSystemVariable(0x7010, 5);
        writeSystemVariableLowByte(0x7001, 63);
        e.brightPhase = 0;
        e.touchDown = e.touchHeld = 1;
        autoDimmingService();
        QCOMPARE(int(e.touchDown), 0);
        QCOMPARE(int(e.brightPhase), 1);
        QCOMPARE(int(e.backlightLevel), 0);
        // While the waking touch is held it still presses nothing.
        e.touchDown = 1;
        autoDimmingService();
        QCOMPARE(int(e.touchDown), 0);
        QCOMPARE(int(e.wakeGuard), 1);
        e.touchDown = e.touchHeld = 0;
        autoDimmingService();
        QCOMPARE(int(e.wakeGuard), 0);
        e.touchDown = e.touchHeld = 1;
        autoDimmingService();
        QCOMPARE(int(e.touchDown), 1);
    }

    void videoNumberPicksTheLastListedMatch()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Video")));
        // Both names contain the four-digit key 0003. b0003.avi is expected although it is created
        // first; by name it sorts after 0003a.mp4.
        for (const char *name : {"b0003.avi", "0003a.mp4"}) {
            QFile f(dir.path() + QStringLiteral("/Video/") + QLatin1String(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        EngineState &e = engineState;
        e.imageFolder = dir.path() + QLatin1Char('/');
        variableMemory.setWord(0x7012, 3);
        executeSystemVariable(0x7012);
        QCOMPARE(e.videoKey, QStringLiteral("0003"));
        QCOMPARE(int(e.videoRequest), 0); // nothing enabled yet
        variableMemory.setWord(0x7017, 0x0400);
        executeSystemVariable(0x7017);
        QCOMPARE(int(e.videoLoop), 4);
        QCOMPARE(e.videoPath, dir.path() + QStringLiteral("/Video/b0003.avi"));
        QCOMPARE(int(e.videoRequest), 1);
        QCOMPARE(int(e.videoChanged), 1);
        // No file name contains 0008, so the path is left at the bare folder.
        variableMemory.setWord(0x7012, 8);
        executeSystemVariable(0x7012);
        QCOMPARE(e.videoPath, dir.path() + QStringLiteral("/Video"));
    }

    void cameraFollowsItsControlVariable()
    {
        EngineState &e = engineState;
        // Nothing opens until a camera is present and a control address is set; then 2 in that
        // variable opens it and 0 closes it.
        cameraService();
        QCOMPARE(int(e.cameraOpenRequest), 0);
        cameraPresent = 1;
        cameraControlAddress = 0x90;
        variableMemory.setWord(0x90, 2);
        cameraService();
        QCOMPARE(int(e.cameraOpenRequest), 1);
        QCOMPARE(int(cameraOn), 1);
        QCOMPARE(int(cameraControlValue), 2);
        variableMemory.setWord(0x90, 0);
        cameraService();
        QCOMPARE(int(e.cameraCloseRequest), 1);
        QCOMPARE(int(cameraOn), 0);
    }

    void otherAddressesDoNothing()
    {
        EngineState &e = engineState;
        writeSystemVariable(0x700F, 9);
        // A copy and not a reference, so it keeps the values from before the calls.
        const EngineState before = e;
        executeSystemVariable(0x020F);
        executeSystemVariable(0x7001);
        executeSystemVariable(0x0300);
        QCOMPARE(int(e.backlightLevel), int(before.backlightLevel));
        QCOMPARE(int(e.brightPhase), int(before.brightPhase));
        QCOMPARE(int(e.popupRequest), 0);
    }

    void hooksOnlyCount()
    {
        // The report starts at byte 3; the three bytes ahead of it count neither in the length 5
        // nor in the recorded report.
        const uint8_t frame[8] = {0, 0, 0, 0x41, 1, 2, 3, 4};
        reportToHost(frame, 5);
        keyBeep();
        QCOMPARE(hostHooks.reportCount, 1u);
        QCOMPARE(hostHooks.lastReport, QByteArray("\x41\x01\x02\x03\x04", 5));
        QCOMPARE(hostHooks.keyBeepCount, 1u);
    }
};

QTEST_GUILESS_MAIN(TestSystemVariables)
#include "tst_systemvariables.moc"
