/*
 * Runs a variable adjuster through a small engine image and checks how the variable's words, the
 * icons on the screen and the reports to the host change. A test fills a VarAdjFields, turns it
 * into a flash image with imageOf, starts the engine through the TouchPasses member and then moves
 * the finger or posts a host write. Results are read back from engine globals such as
 * variableMemory, runtimeState and hostHooks, so init resets the engine before a test runs. The
 * value steps at the release, or by repeats while a long press is held.
 */
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/systemvariables.h"
#include "emulator/engine/workthread.h"
#include "emulator/runtime/varAdj.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/flashimagewriter.h"
#include "support/emulator/touchrecords.h"

#include <QtTest>

namespace {

// The screen is larger than the adjuster's area, so both the touch point (20, 20) and the sampled
// pixel (12, 12) lie on it.
constexpr uint16_t screenWidth = 120;
constexpr uint16_t screenHeight = 80;
constexpr uint16_t variable = 0x0010;
// Two different RGB565 words, so that one pixel is enough to tell which icon was drawn last.
constexpr uint16_t unpressedWord = 0x07E0, pressedWord = 0xF800;

using Words = QVector<int>;

// The adjuster's area (10, 10)-(30, 30) on page 0, its variable at 0x0010.
VarAdjFields adjuster()
{
    // Fields not set here keep the defaults of VarAdjFields. Several tests count on these: a tap
    // on a plain adjuster takes the word from 0 to 1 and sends no report.
    VarAdjFields v;
    v.x1 = 10;
    v.y1 = 10;
    v.x2 = 30;
    v.y2 = 30;
    v.writeAddr = variable;
    return v;
}

// Page 0 with the adjusters, the variable's words from 0x0010 on, and two
// icons: 0 green (unpressed), 1 red (pressed).
QByteArray imageOf(const QByteArray &touch, const Words &words)
{
    // The words go to consecutive addresses, so {0x0001, 0x0000} puts the high word of a two-word
    // value at 0x0010 and the low word at 0x0011.
    FlashImageWriter w = screenWriter(screenWidth, screenHeight);
    for (int k = 0; k < words.size(); ++k) w.setVariable(uint16_t(variable + k), uint16_t(words[k]));
    w.addIconSets({{solidIcon(8, 8, unpressedWord), solidIcon(8, 8, pressedWord)}});
    // The touch list is the middle one of the page's three lists; the other two stay empty, so the
    // adjuster is the page's only record.
    addPages(w, {PageLists{{}, touch, {}}});
    return w.image();
}

// Gives the words as unsigned values widened to int, in the form the data tables use: a stored -5
// compares as 0xFFFB, not as a negative number.
Words wordsNow(int count)
{
    Words out;
    for (int k = 0; k < count; ++k) out.append(variableMemory.word(uint32_t(variable + k)));
    return out;
}

} // namespace

// The tests share one TouchPasses member, and they change the engine only through it, the tick
// count and posted host writes.
class TestVarAdj : public QObject {
    Q_OBJECT

    TouchPasses touch;

    // One full press and release at the middle of the adjuster's area. The step comes with the up
    // pass, so a tap without long press gives exactly one step.
    void tap()
    {
        touch.down(20, 20);
        touch.up();
    }

    // Passes with ticks while the finger stays down.
    void hold(int ticks)
    {
        // The tick is added before the pass, so a pass sees one new tick and hold(n) moves the
        // repeat counter by n. The caller must already have put the finger down.
        for (int k = 0; k < ticks; ++k) {
            addEngineTicks(1);
            touch.down(20, 20);
        }
    }

private slots:
    // Qt Test calls this before a test function and again before each data row, so variable words,
    // reports and locks left by one row cannot reach the next.
    void init()
    {
        resetEngineState();
        restoreDefaultHandlers();
    }

    // Each row gives the words before, after one tap and after a second tap. The second tap shows
    // whether a limit holds or the count goes on from it. In these rows gradation 1 adds the step
    // and 0 subtracts it.
    void eachTapStepsWithinTheLimits_data()
    {
        // clang-format off
        QTest::addColumn<int>("dataType");
        QTest::addColumn<int>("gradation");
        QTest::addColumn<int>("cyclic");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<Words>("before");
        QTest::addColumn<Words>("afterOne");
        QTest::addColumn<Words>("afterTwo");
        // 18 + 5 = 23 is past 20, so the value is set to 20 and stays there.
        QTest::newRow("ushort stops at the maximum") << 0x01 << 1 << 0 << 5 << 0 << 20
                                                     << Words{18} << Words{20} << Words{20};
        // 23 is past 20 again, but cyclic counting puts the value at the minimum itself. The
        // excess of 3 is dropped, and the next tap gives 0 + 5 = 5.
        QTest::newRow("ushort cyclic wraps to the minimum") << 0x01 << 1 << 1 << 5 << 0 << 20
                                                            << Words{18} << Words{0} << Words{5};
        // 0xFFFC is -4 as a short; -4 - 3 = -7 is below -5, so the value wraps to 5, then 5 - 3 =
        // 2.
        QTest::newRow("short down wraps to the maximum") << 0x81 << 0 << 1 << 3 << -5 << 5
                                                         << Words{0xFFFC} << Words{5} << Words{2};
        QTest::newRow("short down stops at the minimum") << 0x81 << 0 << 0 << 3 << -5 << 5
                                                         << Words{0xFFFC} << Words{0xFFFB} << Words{0xFFFB};
        // 3 + 1 = 4 is still below 10. Adding lifts it to the minimum even with cyclic counting
        // on; it does not wrap to 20.
        QTest::newRow("below the minimum when adding rises to it") << 0x01 << 1 << 1 << 1 << 10 << 20
                                                                   << Words{3} << Words{10} << Words{11};
        // The low digit of 0x43 picks the bit: 0x0001 with bit 3 flipped is 0x0009, and a second
        // flip restores it. The step of 5 and the limits 0 to 0 have no effect.
        QTest::newRow("bit 3 toggles, no limits") << 0x43 << 1 << 0 << 5 << 0 << 0
                                                  << Words{0x0001} << Words{0x0009} << Words{0x0001};
        // Only 0xFE is stepped, to 0xFF. The second tap would give 256, which the maximum of 255
        // stops, so nothing carries into the 0x12.
        QTest::newRow("uchar keeps the high byte") << 0x00 << 1 << 0 << 1 << 0 << 255
                                                   << Words{0x12FE} << Words{0x12FF} << Words{0x12FF};
        // 0xFD is -3, so two steps down give -4 (0xFC) and -5 (0xFB), while 0x34 is kept.
        QTest::newRow("char reads the low byte signed") << 0x80 << 0 << 0 << 1 << -5 << 5
                                                        << Words{0x34FD} << Words{0x34FC} << Words{0x34FB};
        // The two words form 65536. One step down borrows from the high word and leaves 65535.
        QTest::newRow("uint reads both words") << 0x02 << 0 << 0 << 1 << 0 << 65535
                                               << Words{0x0001, 0x0000} << Words{0x0000, 0xFFFF}
                                               << Words{0x0000, 0xFFFE};
        // -3 + 2 = -1 fills both words with ones; -1 + 2 = 1 must clear the high word again.
        QTest::newRow("int writes the sign into the high word") << 0x82 << 1 << 0 << 2 << -10 << 10
                                                                << Words{0xFFFF, 0xFFFD} << Words{0xFFFF, 0xFFFF}
                                                                << Words{0x0000, 0x0001};
        // The last word alone holds the value here: 0xFFFB is -5, which becomes -4 and then -3.
        // The three words before it take the sign.
        QTest::newRow("longlong reads and writes the last word")
            << 0x83 << 1 << 0 << 1 << -10 << 10 << Words{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFB}
            << Words{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFC} << Words{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFD};
        // The 0x1234 in the first word is ignored on reading and overwritten on writing: the last
        // word is -1, so the step gives 0 and all four words become zero.
        QTest::newRow("longlong filled from a positive last word")
            << 0x83 << 1 << 0 << 1 << -10 << 10 << Words{0x1234, 0x0000, 0x0000, 0xFFFF}
            << Words{0x0000, 0x0000, 0x0000, 0x0000} << Words{0x0000, 0x0000, 0x0000, 0x0001};
        QTest::newRow("a code outside the list writes nothing") << 0x05 << 1 << 0 << 1 << 0 << 100
                                                                << Words{7} << Words{7} << Words{7};
        // clang-format on
    }
    void eachTapStepsWithinTheLimits()
    {
        QFETCH(int, dataType);
        QFETCH(int, gradation);
        QFETCH(int, cyclic);
        QFETCH(int, step);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(Words, before);
        QFETCH(Words, afterOne);
        QFETCH(Words, afterTwo);
        VarAdjFields v = adjuster();
        v.dataType = uint8_t(dataType);
        v.gradation = uint8_t(gradation);
        v.cyclicalCounting = uint8_t(cyclic);
        v.adjStep = uint16_t(step);
        v.minValue = minimum;
        v.maxValue = maximum;
        QVERIFY(touch.start(imageOf(varAdjRecord(v), before)));
        touch.down(20, 20);
        // The press alone must not change the variable; the step belongs to the release below.
        QCOMPARE(wordsNow(before.size()), before);
        touch.up();
        QCOMPARE(wordsNow(before.size()), afterOne);
        tap();
        QCOMPARE(wordsNow(before.size()), afterTwo);
    }

    void pressedPictureWhileDownThenTheUnpressedOne()
    {
        VarAdjFields v = adjuster();
        v.unpressedIcon = 0;
        v.pressedIcon = 1;
        QVERIFY(touch.start(imageOf(varAdjRecord(v), {0})));
        // The unpressed icon is already there before any touch. Pixel (12, 12) is two pixels in
        // from the area's corner, inside an 8 by 8 icon drawn from it.
        QCOMPARE(screenPixel(12, 12), rgb565Colour(unpressedWord));
        touch.down(20, 20);
        QCOMPARE(screenPixel(12, 12), rgb565Colour(pressedWord));
        // The lock is held for as long as the finger is down and must be given back at the
        // release, together with the pressed flag.
        QCOMPARE(int(runtimeState.touchLock), 1);
        touch.up();
        QCOMPARE(screenPixel(12, 12), rgb565Colour(unpressedWord));
        QCOMPARE(int(runtimeState.touchLock), 0);
        QCOMPARE(int(varAdjPressed), 0);
    }

    void longPressRepeatsAfter51TicksThenEvery11WithoutReports()
    {
        VarAdjFields v = adjuster();
        v.longPress = 1;
        v.reportToHost = true;
        QVERIFY(touch.start(imageOf(varAdjRecord(v), {0})));
        touch.down(20, 20);
        // Fifty ticks are still too few. The 51st makes the first repeat, which checks the
        // boundary from both sides.
        hold(50);
        QCOMPARE(variableMemory.word(variable), uint16_t(0));
        hold(1);
        QCOMPARE(variableMemory.word(variable), uint16_t(1));
        // After a repeat the wait is shorter: 10 ticks do nothing, the 11th steps. The 22 ticks
        // below therefore give two more steps, from 2 to 4.
        hold(10);
        QCOMPARE(variableMemory.word(variable), uint16_t(1));
        hold(1);
        QCOMPARE(variableMemory.word(variable), uint16_t(2));
        hold(22);
        QCOMPARE(variableMemory.word(variable), uint16_t(4));
        QCOMPARE(hostHooks.reportCount, 0u);
        // The release adds its own step after the repeats, 4 to 5, and sends the single report. It
        // also clears the repeat state and ticks, so the next press starts its wait anew.
        touch.up();
        QCOMPARE(variableMemory.word(variable), uint16_t(5));
        QCOMPARE(hostHooks.reportCount, 1u);
        QCOMPARE(int(varAdjRepeatState), 0);
        QCOMPARE(int(varAdjRepeatTicks), 0);
    }

    void withoutLongPressHoldingStepsOnlyAtTheRelease()
    {
        QVERIFY(touch.start(imageOf(varAdjRecord(adjuster()), {0})));
        touch.down(20, 20);
        hold(200);
        QCOMPARE(variableMemory.word(variable), uint16_t(0));
        touch.up();
        QCOMPARE(variableMemory.word(variable), uint16_t(1));
    }

    // The expected report is 0x41, the variable's address with the high byte first, then its words
    // after the step. Types of one word give 5 bytes, uint 7 and longlong 11.
    void releaseReportsTheVariableByItsType_data()
    {
        // clang-format off
        QTest::addColumn<int>("dataType");
        QTest::addColumn<Words>("before");
        QTest::addColumn<QByteArray>("report");
        // The byte steps from 0x00 to 0x01, but the whole word is sent, including the untouched
        // 0xAB.
        QTest::newRow("uchar: its word") << 0x00 << Words{0xAB00}
                                         << reportBytes({0x41, 0x00, 0x10, 0xAB, 0x01});
        QTest::newRow("short") << 0x81 << Words{0x0005} << reportBytes({0x41, 0x00, 0x10, 0x00, 0x06});
        QTest::newRow("a bit: the word") << 0x40 << Words{0x1200} << reportBytes({0x41, 0x00, 0x10, 0x12, 0x01});
        QTest::newRow("uint: 7 bytes") << 0x02 << Words{0x0000, 0x0041}
                                       << reportBytes({0x41, 0x00, 0x10, 0x00, 0x00, 0x00, 0x42});
        QTest::newRow("longlong: 11 bytes") << 0x83 << Words{0, 0, 0, 0x0009}
                                            << reportBytes({0x41, 0x00, 0x10, 0, 0, 0, 0, 0, 0, 0x00, 0x0A});
        // clang-format on
    }
    void releaseReportsTheVariableByItsType()
    {
        QFETCH(int, dataType);
        QFETCH(Words, before);
        QFETCH(QByteArray, report);
        VarAdjFields v = adjuster();
        v.dataType = uint8_t(dataType);
        v.minValue = 0;
        v.maxValue = 200;
        v.reportToHost = true;
        QVERIFY(touch.start(imageOf(varAdjRecord(v), before)));
        tap();
        QCOMPARE(hostHooks.reportCount, 1u);
        QCOMPARE(hostHooks.lastReport, report);
    }

    void withoutReportToHostNothingIsSent()
    {
        QVERIFY(touch.start(imageOf(varAdjRecord(adjuster()), {0})));
        tap();
        QCOMPARE(variableMemory.word(variable), uint16_t(1));
        QCOMPARE(hostHooks.reportCount, 0u);
    }

    void aVariablePastTheSystemVariablesIsNotStepped()
    {
        VarAdjFields v = adjuster();
        // An address where the step is refused. The test guards the path that skips the step and
        // the report but must still end the press.
        v.writeAddr = 0x7100;
        v.reportToHost = true;
        v.unpressedIcon = 0;
        v.pressedIcon = 1;
        QVERIFY(touch.start(imageOf(varAdjRecord(v), {0})));
        tap();
        QCOMPARE(hostHooks.reportCount, 0u);
        // The press is still let go.
        QCOMPARE(int(runtimeState.touchLock), 0);
        QCOMPARE(screenPixel(12, 12), rgb565Colour(unpressedWord));
    }

    void aSystemVariableIsStepped()
    {
        VarAdjFields v = adjuster();
        // 0x7050 is still accepted, in contrast to 0x7100 above. The value is read with
        // readSystemVariable, not straight from variableMemory.
        v.writeAddr = 0x7050;
        QVERIFY(touch.start(imageOf(varAdjRecord(v), {0})));
        tap();
        QCOMPARE(readSystemVariable(0x7050), uint16_t(1));
    }

    void hostTriggerStepsAndReports()
    {
        VarAdjFields v = adjuster();
        v.hostTrigger = 7;
        v.reportToHost = true;
        QVERIFY(touch.start(imageOf(varAdjRecord(v), {41})));
        // The write is only posted here; the following pass carries it out. The trigger value must
        // equal the adjuster's hostTrigger, and popupRequest reads 0 once the pass has used it.
        postVariableWrite(0x700D, 7);
        touch.pass();
        QCOMPARE(int(engineState.popupRequest), 0);
        QCOMPARE(variableMemory.word(variable), uint16_t(42));
        QCOMPARE(hostHooks.reportCount, 1u);
        QCOMPARE(hostHooks.lastReport, reportBytes({0x41, 0x00, 0x10, 0x00, 0x2A}));
        // A host-controlled adjuster is never touched.
        tap();
        QCOMPARE(variableMemory.word(variable), uint16_t(42));
    }
};

// The tests run under a QCoreApplication without a GUI. The moc include comes last because the
// Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestVarAdj)
#include "tst_varAdj.moc"
