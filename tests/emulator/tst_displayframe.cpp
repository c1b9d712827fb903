/*
 * Checks the small state queries that drawing depends on: how far an open popup shifts
 * coordinates, whether an open input lies over a widget, whether a GIF lies under a point, and
 * which slot holds the current number's width. Each test writes the engine's global state
 * directly, calls the query and compares the answer, without loading a page. That state outlives a
 * test, so init resets it before each one.
 */
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/touchlist.h"
#include "emulator/runtime/cnkeyB.h"
#include "emulator/runtime/displayframe.h"
#include "emulator/runtime/enkeyB.h"
#include "emulator/runtime/gif.h"
#include "emulator/runtime/keypad.h"
#include "emulator/runtime/number.h"
#include "support/emulator/enginefixture.h"

#include <QtTest>

class TestDisplayFrame : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        resetEngineState();
        restoreDefaultHandlers();
    }

    // The shift is added only while overlayOpen is set: 5 stays 5 at first, then becomes 5 + 100 =
    // 105 across and 5 + 7 = 12 down.
    void popupOffset()
    {
        QCOMPARE(int(overlayShiftX(5)), 5);
        engineState.overlayOpen = 1;
        engineState.overlayX = 100;
        engineState.overlayY = 7;
        QCOMPARE(int(overlayShiftX(5)), 105);
        QCOMPARE(int(overlayShiftY(5)), 12);
    }

    // The first open input in the order keypad, English, Chinese keyboard is
    // tested, corners inclusive.
    void coverTest_data()
    {
        // clang-format off
        QTest::addColumn<int>("open"); // 0 keypad, 1 English, 2 Chinese, -1 none
        QTest::addColumn<int>("x");
        QTest::addColumn<bool>("covered");
        QTest::newRow("nothing open") << -1 << 20 << false;
        QTest::newRow("keypad over it") << 0 << 20 << true;
        QTest::newRow("touching the right edge") << 0 << 40 << true;
        QTest::newRow("past it") << 0 << 41 << false;
        QTest::newRow("English keyboard") << 1 << 20 << true;
        QTest::newRow("Chinese keyboard") << 2 << 20 << true;
        // clang-format on
    }
    void coverTest()
    {
        QFETCH(int, open);
        QFETCH(int, x);
        QFETCH(bool, covered);
        auto place = [](auto &slot) {
            slot.x1 = 10;
            slot.y1 = 10;
            slot.x2 = 40;
            slot.y2 = 40;
        };
        // All three inputs get the same area, 10 to 40 both ways, so only the open flags and x
        // decide the outcome. With x at 40 the widget still shares the edge column, at 41 it does
        // not.
        place(keypadTouchSlots[0]);
        place(enkeyBTouchSlots[0]);
        place(cnkeyBTouchSlots[0]);
        keypadInputOpen = open == 0;
        enkeyBOpen = open == 1;
        cnkeyBOpen = open == 2;
        QCOMPARE(coveredByOpenInput(uint16_t(x), 20, 5, 5), covered);
    }

    void gifTests_data()
    {
        // clang-format off
        QTest::addColumn<int>("chip");
        QTest::addColumn<int>("firstShown");
        QTest::addColumn<bool>("label");
        QTest::addColumn<bool>("icon");
        QTest::newRow("small chip") << 2 << 1 << false << false;
        QTest::newRow("first shown") << 3 << 1 << true << true;
        // Labels take any shown GIF under them, icons the first one.
        QTest::newRow("only the second shown") << 3 << 0 << true << false;
        // clang-format on
    }
    void gifTests()
    {
        QFETCH(int, chip);
        QFETCH(int, firstShown);
        QFETCH(bool, label);
        QFETCH(bool, icon);
        // Chip type 2 must give false from both queries even though its row shows both GIFs.
        engineState.icType = uint8_t(chip);
        for (int i = 0; i < 2; ++i) {
            GifEntry &g = gifEntries[size_t(i)];
            g.x = 0;
            g.y = 0;
            g.width = 50;
            g.height = 50;
            g.shown = i == 0 ? uint8_t(firstShown) : 1;
        }
        gifEntryCount = 2;
        // Both GIFs reach from 0 to 0 + 50 = 50 and that edge still counts; 51 is outside.
        QCOMPARE(liesOnGif(50, 50), label);
        QCOMPARE(firstGifUnderIsShown(50, 50), icon);
        QVERIFY(!liesOnGif(51, 50));
    }

    void numberWidthsCoverTheEditorsPage()
    {
        numberIndex = numberCapacity - 1;
        // The last index, 511, still has a slot; 512 must yield null, not an address past the
        // array.
        QVERIFY(currentNumberWidth() == &numberWidths[numberCapacity - 1]);
        numberIndex = numberCapacity;
        QVERIFY(!currentNumberWidth());
        QCOMPARE(numberCapacity, 512);
    }
};

QTEST_MAIN(TestDisplayFrame)
#include "tst_displayframe.moc"
