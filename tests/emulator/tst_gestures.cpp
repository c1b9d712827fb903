/*
 * Plays swipes against a page with a gesture record and checks which page opens, what the button
 * under the finger does and what is sent to the host. A case starts an image through TouchPasses,
 * then sends a press, moves and a release, and reads the outcome from the global engine state, the
 * host hooks and the recorded display calls. The start has to come before any touch, and init()
 * resets the state and installs the recording handlers before each case.
 */
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/systemvariables.h"
#include "emulator/engine/touchlist.h"
#include "emulator/runtime/button.h"
#include "emulator/runtime/gesture.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/flashimagewriter.h"
#include "support/emulator/recordinghandlers.h"
#include "support/emulator/touchrecords.h"

#include <QtTest>

namespace {

constexpr uint16_t screenWidth = 200;
constexpr uint16_t screenHeight = 200;
// The start is the centre of both the screen and the button, so the longest move, 90, still ends
// on the screen.
constexpr uint16_t startX = 100, startY = 100;

// Page 0 swipes to pages 1 (up), 2 (down), 3 (left) and 4 (right) unless
// pages says otherwise; a button under the start point reports 0x00BB.
QByteArray swipeImage(std::array<uint16_t, 4> pages = {1, 2, 3, 4}, bool reportToHost = false)
{
    ButtonFields b;
    b.x1 = 90;
    b.y1 = 90;
    b.x2 = b.y2 = 110;
    b.returnValue = 0xBB;
    b.reportToHost = true;
    b.unpressedIcon = 7;
    b.pressedIcon = 8;
    FlashImageWriter w = screenWriter(screenWidth, screenHeight);
    // Both lists run in the order up, down, left, right. Gesture record and button share page 0's
    // touch list, so one press reaches both.
    const QByteArray list = gestureRecord(pages, {0x11, 0x22, 0x33, 0x44}, reportToHost) + buttonRecord(b);
    addPages(w, {PageLists{{}, list, {}}, PageLists{}, PageLists{}, PageLists{}, PageLists{}});
    return w.image();
}

} // namespace

class TestGestures : public QObject {
    Q_OBJECT

    TouchPasses touch;

    // The offsets count from the start point, not from the previous move. The release carries no
    // point, so the last offset is where the finger lifts.
    void swipe(const QVector<QPoint> &moves)
    {
        touch.down(startX, startY);
        for (const QPoint &m : moves) touch.down(uint16_t(startX + m.x()), uint16_t(startY + m.y()));
        touch.up();
    }

private slots:
    void init()
    {
        resetEngineState();
        installRecordingDisplayHandlers();
    }

    void releasePointChoosesThePage_data()
    {
        // clang-format off
        QTest::addColumn<QVector<QPoint>>("moves");
        QTest::addColumn<int>("page");
        // A move of 30 arms the swipe, but the release at 20 is too short to choose a page.
        QTest::newRow("out 30 and back") << QVector<QPoint>{{30, 0}, {20, 0}} << 0;
        QTest::newRow("left with drift") << QVector<QPoint>{{-50, 10}} << 3;
        // Equal distances count as horizontal, so 60 right and 60 up opens page 4, not 1.
        QTest::newRow("tie goes across") << QVector<QPoint>{{60, -60}} << 4;
        QTest::newRow("up") << QVector<QPoint>{{10, -80}} << 1;
        QTest::newRow("down") << QVector<QPoint>{{0, 30}, {-5, 70}} << 2;
        QTest::newRow("too short to arm") << QVector<QPoint>{{24, -24}} << 0;
        // clang-format on
    }
    void releasePointChoosesThePage()
    {
        QFETCH(QVector<QPoint>, moves);
        QFETCH(int, page);
        QVERIFY(touch.start(swipeImage()));
        swipe(moves);
        QCOMPARE(int(engineState.currentPage), page);
        QCOMPARE(int(pageGestureArmed), 0);
        // 0xFF stands for no direction; the release has to clear both fields whether or not a page
        // was chosen.
        QCOMPARE(int(pageGestureDirection), 0xFF);
    }

    void armedSwipeCancelsTheButton()
    {
        QVERIFY(touch.start(swipeImage()));
        touch.down(startX, startY);
        QCOMPARE(int(buttonPressed), 1);
        touch.down(startX + 30, startY);
        QCOMPARE(int(buttonPressed), 0);
        QCOMPARE(int(pageGestureArmed), 1);
        // Clearing the log here means the drawIcon call counted below belongs to the return and
        // release, not to the press.
        handlerCalls.clear();
        touch.down(startX + 20, startY);
        touch.up();
        QCOMPARE(hostHooks.reportCount, 0u);
        // The swipe switched no page: the button shows unpressed again and
        // the page takes the next press.
        QCOMPARE(callsNamed(QStringLiteral("drawIcon")).size(), 1);
        // Icon 7 is the unpressed one, drawn at the button's corner 90, 90.
        QCOMPARE(callsNamed(QStringLiteral("drawIcon"))[0].args, QVector<int>({7, 90, 90, 0}));
        QCOMPARE(int(runtimeState.touchLock), 0);
        touch.down(startX, startY);
        touch.up();
        QCOMPARE(hostHooks.reportCount, 1u);
        QCOMPARE(hostHooks.lastReport.right(2), QByteArray("\x00\xBB", 2));
    }

    void directionWithoutAPageKeepsTheRecord()
    {
        // Left has no page (0xFFFF). Although the record reports to the host, that swipe must send
        // nothing, keep the record and leave touch unlocked, so the swipe to the right works
        // without a new start.
        QVERIFY(touch.start(swipeImage({1, 2, 0xFFFF, 4}, true)));
        swipe({{-60, 0}});
        QCOMPARE(int(engineState.currentPage), 0);
        QCOMPARE(hostHooks.reportCount, 0u);
        QCOMPARE(int(engineState.gestureRecordPresent), 1);
        QCOMPARE(int(runtimeState.touchLock), 0);
        swipe({{60, 0}});
        QCOMPARE(int(engineState.currentPage), 4);
    }

    void reportingRecordSendsTheReturnValue()
    {
        QVERIFY(touch.start(swipeImage({1, 2, 3, 4}, true)));
        swipe({{0, 90}});
        QCOMPARE(int(engineState.currentPage), 2);
        QCOMPARE(hostHooks.reportCount, 1u);
        // Down is the second direction, hence 0x22 in the last byte. The explicit length is needed
        // because the data contains a zero byte.
        QCOMPARE(hostHooks.lastReport, QByteArray("\x41\xFF\xFF\x00\x22", 5));
    }

    void recordIsUsedOnce()
    {
        FlashImageWriter w = screenWriter(screenWidth, screenHeight);
        // Page 1 has no record: after the swipe the handler no longer runs.
        addPages(w, {PageLists{{}, gestureRecord({1, 1, 1, 1}, {}), {}}, PageLists{}});
        // All four directions lead to page 1, so only the page change matters here, and the record
        // flag has to drop with it.
        QVERIFY(touch.start(w.image()));
        swipe({{0, -70}});
        QCOMPARE(int(engineState.currentPage), 1);
        QCOMPARE(int(engineState.gestureRecordPresent), 0);
    }
};

QTEST_GUILESS_MAIN(TestGestures)
#include "tst_gestures.moc"
