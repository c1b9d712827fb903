/*
 * Checks the clock, the timers and the queue of system variables without waiting for real time.
 * The tests set up dates or timers in the global state, call the tick and date functions directly
 * and read the result back. applyTick works in hundredths and raises rtcSecondFlag when a second
 * is full, while oneSecondTick moves the timers on by one second. Timers that run out write their
 * outputs to variableMemory, and outputs aimed at system variables also enter the queue in
 * engineState.
 */
#include "emulator/engine/clock.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/runtimestate.h"
#include "emulator/engine/systemvariables.h"
#include "emulator/engine/ticks.h"
#include "emulator/runtime/RTC.h"
#include "emulator/runtime/uitimer.h"

#include <QtTest>

namespace {

// Puts all the clock fields in one string, so that a single comparison covers them. The weekday
// counts from 0 for Sunday, so w5 is a Friday.
QString shownDate()
{
    const EngineState &e = engineState;
    return QStringLiteral("%1-%2-%3 %4:%5:%6 w%7")
        .arg(e.clockYear)
        .arg(e.clockMonth, 2, 10, QLatin1Char('0'))
        .arg(e.clockDay, 2, 10, QLatin1Char('0'))
        .arg(e.clockHour, 2, 10, QLatin1Char('0'))
        .arg(e.clockMinute, 2, 10, QLatin1Char('0'))
        .arg(e.clockSecond, 2, 10, QLatin1Char('0'))
        .arg(e.clockWeekday);
}

// Besides filling the item, this writes the start count and the running state 1 to variableMemory,
// so it must be called after the engine state has been reset. The caller places the item in the
// page's or the carried list and sets that list's count.
TimerCarryItem countdown(uint16_t count, uint16_t control, uint16_t from)
{
    TimerCarryItem t;
    t.countAddress = count;
    t.controlAddress = control;
    t.countMode = 0;
    variableMemory.setWord(count, from);
    variableMemory.setWord(control, 1);
    return t;
}

QDateTime fixedHostTime()
{
    return QDateTime(QDate(2024, 2, 29), QTime(13, 14, 15));
}

} // namespace

class TestClock : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        resetEngineState();
        // Replaces the host's clock by a fixed moment, on a leap day, so that the expected date
        // and weekday do not depend on when the test runs.
        hostLocalTime = fixedHostTime;
    }

    // Day 0 is 1 January 2010. The years 2010 to 2012 have 365 + 365 + 366 = 1096 days, so day
    // 1095 is the last of 2012 and day 1096 opens 2013.
    void dayCountToDate_data()
    {
        // clang-format off
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("date");
        QTest::newRow("day 0") << 0 << "2010-01-01 00:00:00 w5";
        QTest::newRow("day 1095") << 1095 << "2012-12-31 00:00:00 w1";
        QTest::newRow("day 1096") << 1096 << "2013-01-01 00:00:00 w2";
        QTest::newRow("leap day") << 5172 << "2024-02-29 00:00:00 w4";
        // clang-format on
    }
    void dayCountToDate()
    {
        QFETCH(int, day);
        QFETCH(QString, date);
        engineState.clockDayCount = uint64_t(day);
        rtcDateFromDays();
        QCOMPARE(shownDate(), date);
    }

    void settingTheDate()
    {
        QCOMPARE(int(setRtcDate(2024, 2, 29, 12, 0, 0)), 0);
        QCOMPARE(engineState.clockDayCount, uint64_t(5172));
        QCOMPARE(shownDate(), QStringLiteral("2024-02-29 12:00:00 w4"));
        // Out of range values are accepted but treated differently: day 31 runs past the 29 days
        // of February 2024 into 2 March, while hour, minute and second are held at 23:59:59.
        QCOMPARE(int(setRtcDate(2024, 2, 31, 30, 70, 99)), 0);
        QCOMPARE(shownDate(), QStringLiteral("2024-03-02 23:59:59 w6"));
    }

    // The accepted years start at 2010, and 2099 is still taken while 2100 is refused. A refusal
    // returns 1 and leaves the earlier date as it was, time included.
    void invalidDatesChangeNothing_data()
    {
        // clang-format off
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::newRow("2100") << 2100 << 1 << 1;
        QTest::newRow("2009") << 2009 << 12 << 31;
        QTest::newRow("month 13") << 2020 << 13 << 1;
        QTest::newRow("month 0") << 2020 << 0 << 1;
        QTest::newRow("day 0") << 2020 << 5 << 0;
        // clang-format on
    }
    void invalidDatesChangeNothing()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        setRtcDate(2015, 6, 7, 8, 9, 10);
        const QString before = shownDate();
        QCOMPARE(int(setRtcDate(uint16_t(year), uint8_t(month), uint8_t(day), 0, 0, 0)), 1);
        QCOMPARE(shownDate(), before);
    }

    void theCenturyTurns()
    {
        QCOMPARE(int(setRtcDate(2099, 12, 31, 23, 59, 59)), 0);
        // Setting the year 2100 is refused, yet the running clock gets there: this one second
        // carries through every field up to the year.
        rtcTickSecond();
        QCOMPARE(shownDate(), QStringLiteral("2100-01-01 00:00:00 w6"));
    }

    void refreshTimeWithAnImpossibleMonth()
    {
        setRtcDate(2015, 6, 7, 8, 9, 10);
        const uint64_t days = engineState.clockDayCount;
        writeSystemVariableLowByte(0x7002, 20);
        writeSystemVariableLowByte(0x7003, 13);
        writeSystemVariableLowByte(0x7004, 1);
        // The three writes above only fill the date fields; this call is what would turn them into
        // a day count. With month 13 the count keeps the old date, and the field keeps the 13.
        executeSystemVariable(0x0208);
        QCOMPARE(engineState.clockDayCount, days);
        QCOMPARE(int(engineState.clockMonth), 13);
        QCOMPARE(int(engineState.clockWeekday), 0); // 7 June 2015 was a Sunday; not recomputed
    }

    void oneSecondStepEveryHundredthTick()
    {
        setRtcDate(2020, 1, 1, 0, 0, 0);
        QVector<int> seconds;
        for (int tick = 1; tick <= 300; ++tick) {
            applyTick();
            if (rtcSecondFlag) {
                seconds << tick;
                // The flag stays up until its reader clears it; without this line the ticks after
                // 100 would be noted too.
                rtcSecondFlag = 0;
            }
        }
        QCOMPARE(seconds, QVector<int>({100, 200, 300}));
        QCOMPARE(int(engineState.clockSecond), 3);
    }

    void pageTimersEndASecondAfterCarriedOnes()
    {
        // The cast assigns just the TimerCarryItem part of the entry and leaves the fields that
        // UitimerEntry adds.
        static_cast<TimerCarryItem &>(uitimerEntries[0]) = countdown(0x100, 0x101, 3);
        uitimerEntries[0].writes[0] = {0x1234, 0xBEEF};
        uitimerCount = 1;
        timerCarryList[0] = countdown(0x110, 0x111, 3);
        timerCarryList[0].writes[0] = {0x1235, 0xCAFE};
        timerCarryCount = 1;
        QVector<int> pageEnd, carriedEnd;
        for (int second = 1; second <= 5; ++second) {
            oneSecondTick();
            // The written value stays in memory, so the isEmpty check keeps just the first second
            // in which it appears. From a count of 3 the page timer needs four seconds and the
            // carried one three.
            if (variableMemory.word(0x1234) == 0xBEEF && pageEnd.isEmpty()) pageEnd << second;
            if (variableMemory.word(0x1235) == 0xCAFE && carriedEnd.isEmpty()) carriedEnd << second;
        }
        QCOMPARE(pageEnd, QVector<int>{4});
        QCOMPARE(carriedEnd, QVector<int>{3});
        QCOMPARE(variableMemory.word(0x101), uint16_t(0)); // the page timer stops itself
        QCOMPARE(variableMemory.word(0x111), uint16_t(1)); // the carried one leaves the list
        QCOMPARE(int(timerCarryCount), 0);
    }

    void countUpTimerRestartsFromItsOutputs()
    {
        UitimerEntry &t = uitimerEntries[0];
        t.presetAddress = 0x200 - 1;
        t.countAddress = 0x120;
        t.controlAddress = 0x121;
        t.countMode = 1;
        // The outputs aim at the timer's own variables: the count goes back to 0 and the control
        // to 1, without which the timer would stay stopped. Counting resumes within the same
        // second, so the samples run 1, 2, 1 and show no 0.
        t.writes[0] = {0x120, 0};
        t.writes[1] = {0x121, 1};
        uitimerCount = 1;
        variableMemory.setWord(t.presetAddress, 2);
        variableMemory.setWord(0x121, 1);
        QVector<int> counts;
        for (int second = 0; second < 7; ++second) {
            oneSecondTick();
            counts << variableMemory.word(0x120);
        }
        QCOMPARE(counts, QVector<int>({1, 2, 1, 2, 1, 2, 1}));
    }

    void timerOutputsAndTheQueue()
    {
        // A count of 1 runs out in the first second, so one call is enough to see all four
        // outputs.
        TimerCarryItem t = countdown(0x130, 0x131, 1);
        t.writes[0] = {0x1234, 0x5555};
        t.writes[1] = {0x700B, 9}; // stored at 0x020B and queued
        t.writes[2] = {0x7100, 1}; // beyond the system variables: skipped
        t.writes[3] = {0x02FF, 3};
        t.reportToHost = 1;
        timerCarryList[0] = t;
        timerCarryCount = 1;
        oneSecondTick();
        QCOMPARE(variableMemory.word(0x1234), uint16_t(0x5555));
        QCOMPARE(variableMemory.word(0x020B), uint16_t(9));
        QCOMPARE(variableMemory.word(0x7100), uint16_t(0));
        QCOMPARE(int(engineState.sysVarQueueCount), 2);
        QCOMPARE(engineState.sysVarQueue[0], uint16_t(0x020B));
        QCOMPARE(engineState.sysVarQueue[1], uint16_t(0x02FF));
        QCOMPARE(hostHooks.reportCount, 1u);
        QCOMPARE(hostHooks.lastReport.left(5), QByteArray("\x41\x12\x34\x55\x55", 5));
        // One leading byte and eight pairs of four bytes, address and value, make 33; unused pairs
        // are sent as well.
        QCOMPARE(hostHooks.lastReport.size(), 33);
    }

    void aNinthWaitingPushIsRefused()
    {
        // The queue holds eight addresses. The ninth push returns false and leaves the waiting
        // ones untouched, the last of them still 0x0207.
        for (int i = 0; i < 8; ++i) QVERIFY(pushSystemVariable(uint16_t(0x0200 + i)));
        QVERIFY(!pushSystemVariable(0x0208));
        QCOMPARE(int(engineState.sysVarQueueCount), 8);
        QCOMPARE(engineState.sysVarQueue[7], uint16_t(0x0207));
    }

    void clockFromTheHost()
    {
        initRtcFromHost();
        QCOMPARE(shownDate(), QStringLiteral("2024-02-29 13:14:15 w4"));
        QCOMPARE(engineState.clockDayCount, uint64_t(5172));
        // The year is read as two digits, 2024 giving 24, although clockYear holds all four.
        QCOMPARE(readSystemVariable(0x7002), uint16_t(24));
        QCOMPARE(readSystemVariable(0x7007), uint16_t(15));
        QCOMPARE(readSystemVariable(0x7008), uint16_t(0));
    }
};

QTEST_GUILESS_MAIN(TestClock)
#include "tst_clock.moc"
