// A new touch kind joins the emulator by its unit alone: the test kind of
// support/emulator/testtouchkind registers its row the way its two lines in
// emulator/runtime/kinds.cpp would, and the engine, untouched, loads its
// records, runs its loop step at the end of the pass, refreshes it and
// resets it at a page opening.

#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/refresh.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/systemvariables.h"
#include "emulator/runtime/button.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/flashimagewriter.h"
#include "support/emulator/testtouchkind.h"
#include "support/emulator/touchrecords.h"

#include <QtTest>

namespace {

// Registers a test touch kind beside the built-in ones and follows its records through loading,
// press, refresh and page change. The engine's tables are global, so init puts the default
// handlers back and adds the kind again before every test. The kind leaves its traces in
// testTouchCount, testTouchPressed and testTouchRefreshes, which the tests read together with the
// variable and the screen.
constexpr uint16_t screenWidth = 120;
constexpr uint16_t screenHeight = 80;
constexpr uint16_t address = 0x0010;

QByteArray imageOf(const QVector<PageLists> &pages)
{
    FlashImageWriter w = screenWriter(screenWidth, screenHeight);
    addPages(w, pages);
    return w.image();
}

// The corners belong to the rectangle. A press writes 7 to the variable, and the colour is shown
// while the variable holds that 7.
TestTouchFields at(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2)
{
    TestTouchFields f;
    f.x1 = x1;
    f.y1 = y1;
    f.x2 = x2;
    f.y2 = y2;
    f.writeAddress = address;
    f.value = 7;
    f.colour = 0x07E0;
    return f;
}

// The two lines of emulator/runtime/kinds.cpp, after the list's own.
void registerWithTheKinds()
{
    // This has to come first: restoring the defaults after the registration would take the test
    // kind out again.
    restoreDefaultHandlers();
    KindRegistry r;
    registerTestTouchKind(r);
}

} // namespace

class TestNewKind : public QObject {
    Q_OBJECT

    TouchPasses touch;

private slots:
    void init()
    {
        resetEngineState();
        registerWithTheKinds();
        // The log is global and the tests compare it whole, so entries of an earlier test would
        // make them fail.
        testTouchRefreshes.clear();
    }

    // Takes the test kind out of the global tables once the last test has run.
    void cleanupTestCase() { restoreDefaultHandlers(); }

    void itsStepFollowsTheOrderedPass()
    {
        // The built-in steps fill the indices 0 to loopStepCount - 1, so the added step is found
        // at index loopStepCount and the named built-in steps keep their places.
        QCOMPARE(loopStepsInUse(), loopStepCount + 1);
        QCOMPARE(QByteArray(loopSteps[loopStepCount].name), QByteArray("testTouchHandler"));
        QCOMPARE(QByteArray(loopSteps[slideStepIndex].name), QByteArray("animatePageSlide"));
        QCOMPARE(QByteArray(loopSteps[loopStepCount - 1].name), QByteArray("encoderService"));
        // A second registration replaces the row; its step keeps its place.
        KindRegistry r;
        registerTestTouchKind(r);
        QCOMPARE(loopStepsInUse(), loopStepCount + 1);
        QVERIFY(touchKind(testTouchCode) != nullptr);
    }

    void pressWritesReportsAndRefreshesAfterInput()
    {
        TestTouchFields f = at(10, 10, 29, 29);
        f.reportToHost = true;
        QVERIFY(touch.start(imageOf({PageLists{{}, testTouchRecord(f), {}}})));
        QCOMPARE(int(testTouchCount), 1);
        QCOMPARE(screenPixel(15, 15), rgb565Colour(pageColour(0)));

        touch.down(15, 15);
        QCOMPARE(variableMemory.word(address), uint16_t(7));
        QCOMPARE(int(testTouchPressed), 1);
        QVERIFY(runtimeState.touchLock != 0);
        QCOMPARE(hostHooks.reportCount, 1u);
        // The byte 0x41, then the address 0x0010 and the value 0x0007, both high byte first. The
        // length 5 is given because the zero bytes would end a plain string early.
        QCOMPARE(hostHooks.lastReport, QByteArray("\x41\x00\x10\x00\x07", 5));
        // The flag tells the two refreshes apart: true after input, false for the periodic one.
        QCOMPARE(testTouchRefreshes, QVector<bool>{true});
        QCOMPARE(screenPixel(15, 15), rgb565Colour(0x07E0));
        // One pixel past the corner at 29, so the fill has to stop at the rectangle's edge.
        QCOMPARE(screenPixel(30, 30), rgb565Colour(pageColour(0)));

        // The release drops the press and the lock but sends no second report.
        touch.up();
        QCOMPARE(int(testTouchPressed), 0);
        QCOMPARE(int(runtimeState.touchLock), 0);
        QCOMPARE(hostHooks.reportCount, 1u);
    }

    void periodicRefreshRedrawsWhatTheVariableSays()
    {
        QVERIFY(touch.start(imageOf({PageLists{{}, testTouchRecord(at(10, 10, 29, 29)), {}}})));
        // Written without a touch, so only the refresh can bring the change to the screen.
        variableMemory.setWord(address, 7);
        refreshPageWidgets(0);
        QCOMPARE(testTouchRefreshes, QVector<bool>{false});
        QCOMPARE(screenPixel(20, 20), rgb565Colour(0x07E0));
        // 8 is not the record's value 7, so the rectangle turns black.
        variableMemory.setWord(address, 8);
        refreshPageWidgets(0);
        QCOMPARE(testTouchRefreshes, (QVector<bool>{false, false}));
        QCOMPARE(screenPixel(20, 20), rgb565Colour(0));
    }

    void pageOpeningEmptiesItsTableAndDropsItsPress()
    {
        QVERIFY(touch.start(imageOf({PageLists{{}, testTouchRecord(at(10, 10, 29, 29)), {}}, PageLists{}})));
        touch.down(15, 15);
        QCOMPARE(int(testTouchPressed), 1);
        // The finger is still down here, so the page opening itself has to clear the press.
        switchPage(1);
        QCOMPARE(engineState.currentPage, uint16_t(1));
        QCOMPARE(int(testTouchPressed), 0);
        QCOMPARE(int(testTouchCount), 0);
    }

    void withoutItsLinesItsRecordsAreSteppedOver()
    {
        // Undoes the registration made in init for this test.
        restoreDefaultHandlers();
        ButtonFields b;
        b.x1 = b.y1 = 40;
        b.x2 = b.y2 = 50;
        // The button's record follows the unknown one. A count of 1 for the button shows that
        // loading went on past the record it has no row for.
        QVERIFY(touch.start(imageOf({PageLists{{}, testTouchRecord(at(10, 10, 29, 29)) + buttonRecord(b), {}}})));
        QVERIFY(touchKind(testTouchCode) == nullptr);
        QCOMPARE(int(testTouchCount), 0);
        QCOMPARE(int(buttonTouchCount), 1);
        // Inside the test record's rectangle but outside the button's, which spans 40 to 50, so
        // nothing may answer.
        touch.down(15, 15);
        QCOMPARE(variableMemory.word(address), uint16_t(0));
        QVERIFY(testTouchRefreshes.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestNewKind)
#include "tst_newkind.moc"
