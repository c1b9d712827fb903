// The automatic variable on generated images: loop and once runs up and
// down, the value sizes, the end of a once run with its stop code, report
// and writes (the page switch last), and the interval.
#include "emulator/engine/enginestate.h"
#include "emulator/engine/handlers.h"
#include "emulator/engine/pages.h"
#include "emulator/engine/systemvariables.h"
#include "emulator/engine/ticks.h"
#include "emulator/runtime/autoVar.h"
#include "foundation/common/binio.h"
#include "foundation/common/records/autoVar.h"
#include "support/emulator/displayrecords.h"
#include "support/emulator/enginefixture.h"
#include "support/emulator/touchrecords.h"

#include <QtTest>

namespace {

using A = AutoVarLayout;

constexpr uint16_t control = 0x20, target = 0x30;
constexpr uint16_t loopCode = 1, onceCode = 2, stopCode = 3;

struct AutoVar {
    uint8_t dataType = 0x01;
    int64_t minimum = 0, maximum = 10;
    uint16_t step = 3;
    uint16_t interval = 1;
    uint8_t gradation = 1;
    uint8_t reportToHost = 0;
    uint16_t loop = loopCode;
    uint16_t target = ::target;
    QVector<QPair<uint16_t, uint16_t>> writes;
};

QByteArray autoVarRecord(const AutoVar &a)
{
    QByteArray r;
    RecordWriter out(r, A::size);
    out.put(A::kindCode, uint16_t(A::code)).put(A::parameterAddr, uint16_t(0xFFFF));
    out.put(A::length, DisplayHead::lengthOf(A::size));
    out.put(A::writeAddr, a.target).put(A::dataType, a.dataType).put(A::controlAddr, control);
    out.put(A::loopCode, a.loop).put(A::onceCode, onceCode).put(A::stopCode, stopCode);
    out.put(A::minimum, a.minimum).put(A::maximum, a.maximum).put(A::step, a.step).put(A::interval, a.interval);
    for (int k = 0; k < A::writeCount; ++k) {
        const bool set = k < a.writes.size();
        out.put(A::writeAddress(k), set ? a.writes[k].first : uint16_t(0xFFFF));
        out.put(A::writeValue(k), set ? a.writes[k].second : uint16_t(0));
    }
    out.put(A::gradation, a.gradation).put(A::reportToHost, a.reportToHost);
    return r;
}

// Page 0 holds the records; page 1 none. The control variable holds code,
// the target starts at the words.
void startPage(const QByteArray &display, uint16_t code, QVector<uint16_t> words = {0})
{
    FlashImageWriter w;
    w.config.width = 32;
    w.config.height = 16;
    w.setVariable(control, code);
    for (int i = 0; i < words.size(); ++i) w.setVariable(uint16_t(target + i), words[i]);
    addPages(w, {PageLists{display, {}, {}}, PageLists{}});
    startEngine(w.image());
    switchPage(0);
}

// The target word after each of n passes of the loop's step.
QVector<int> run(int n)
{
    QVector<int> values;
    for (int i = 0; i < n; ++i) {
        applyTick();
        autoVarService();
        values.append(variableMemory.word(target));
    }
    return values;
}

} // namespace

class TestAutoVar : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        resetEngineState();
        restoreDefaultHandlers();
    }

    void registered()
    {
        QVERIFY(displayKind(autoVarCode) && displayKind(autoVarCode)->setup == autoVarHandler);
        bool inLoop = false;
        for (const LoopStep &s : loopSteps)
            if (QString(s.name) == "autoVarService") inLoop = s.run == autoVarService;
        QVERIFY(inLoop);
    }

    // Loop mode reaches the far limit once and starts again from the other;
    // once mode stops at it. The loop code wins over an equal once code.
    void runs_data()
    {
        QTest::addColumn<int>("gradation");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("loop");
        QTest::addColumn<QVector<int>>("values");
        QTest::newRow("loop up") << 1 << int(loopCode) << 0 << 3 << int(loopCode) << QVector<int>{3, 6, 9, 10, 0, 3};
        QTest::newRow("loop down") << 0 << int(loopCode) << 10 << 3 << int(loopCode) << QVector<int>{7, 4, 1, 0, 10, 7};
        QTest::newRow("once up") << 1 << int(onceCode) << 0 << 4 << int(loopCode) << QVector<int>{4, 8, 10, 10, 10};
        QTest::newRow("once down") << 0 << int(onceCode) << 10 << 4 << int(loopCode) << QVector<int>{6, 2, 0, 0, 0};
        QTest::newRow("loop code equal to once code")
            << 1 << int(onceCode) << 9 << 3 << int(onceCode) << QVector<int>{10, 0, 3};
        QTest::newRow("another control value") << 1 << 7 << 5 << 3 << int(loopCode) << QVector<int>{5, 5};
    }
    void runs()
    {
        QFETCH(int, gradation);
        QFETCH(int, code);
        QFETCH(int, start);
        QFETCH(int, step);
        QFETCH(int, loop);
        QFETCH(QVector<int>, values);
        AutoVar a;
        a.gradation = uint8_t(gradation);
        a.step = uint16_t(step);
        a.loop = uint16_t(loop);
        startPage(autoVarRecord(a), uint16_t(code), {uint16_t(start)});
        QCOMPARE(autoVarCount, uint8_t(1));
        QCOMPARE(run(values.size()), values);
    }

    // A page runs twenty automatic variables; the records after them do
    // nothing.
    void twentyAPage()
    {
        QByteArray records;
        AutoVar a;
        for (int k = 0; k < 21; ++k) {
            a.target = uint16_t(target + k);
            records += autoVarRecord(a);
        }
        startPage(records, loopCode, QVector<uint16_t>(21, 0));
        QCOMPARE(autoVarCount, uint8_t(20));
        run(1);
        QCOMPARE(variableMemory.word(target + 19), uint16_t(3));
        QCOMPARE(variableMemory.word(target + 20), uint16_t(0));
    }

    // The end of a once run: the stop code, the report of the final value
    // and the writes; the service then leaves the entry alone.
    void onceRunEnds()
    {
        AutoVar a;
        a.step = 4;
        a.reportToHost = 1;
        a.writes = {{0x0040, 7}, {0x0041, 8}, {0x7150, 9}};
        startPage(autoVarRecord(a), onceCode);
        run(2);
        QCOMPARE(variableMemory.word(control), onceCode);
        QCOMPARE(hostHooks.reportCount, 0u);
        run(1);
        QCOMPARE(variableMemory.word(control), stopCode);
        QCOMPARE(variableMemory.word(0x40), uint16_t(7));
        QCOMPARE(variableMemory.word(0x41), uint16_t(8));
        QCOMPARE(hostHooks.reportCount, 1u);
        QCOMPARE(hostHooks.lastReport.toHex(' '), QByteArray("41 00 30 00 0a"));
        variableMemory.setWord(0x40, 0);
        run(3);
        QCOMPARE(variableMemory.word(0x40), uint16_t(0));
        QCOMPARE(hostHooks.reportCount, 1u);
    }

    // A pair to the page variable switches the page after the run's other
    // writes; the new page's table is empty.
    void pageSwitchLast()
    {
        AutoVar a;
        a.maximum = 3;
        a.writes = {{0x7000, 1}, {0x0040, 5}};
        startPage(autoVarRecord(a), onceCode);
        run(1);
        QCOMPARE(engineState.currentPage, uint16_t(1));
        QCOMPARE(variableMemory.word(0x40), uint16_t(5));
        QCOMPARE(autoVarCount, uint8_t(0));
    }

    // The value is read and written by the size class, high word first;
    // class 0 keeps the high byte, class 2 is signed.
    void sizes_data()
    {
        QTest::addColumn<int>("dataType");
        QTest::addColumn<QVector<uint16_t>>("start");
        QTest::addColumn<QVector<uint16_t>>("after");
        QTest::newRow("low byte") << 0x00 << QVector<uint16_t>{0xAB05} << QVector<uint16_t>{0xAB08};
        QTest::newRow("signed byte") << 0x80 << QVector<uint16_t>{0x00FB} << QVector<uint16_t>{0x00FE};
        QTest::newRow("signed word") << 0x81 << QVector<uint16_t>{0xFFFB} << QVector<uint16_t>{0xFFFE};
        QTest::newRow("two words, negative")
            << 0x02 << QVector<uint16_t>{0xFFFF, 0xFFFB} << QVector<uint16_t>{0xFFFF, 0xFFFE};
        QTest::newRow("four words") << 0x83 << QVector<uint16_t>{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFB}
                                    << QVector<uint16_t>{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFE};
    }
    void sizes()
    {
        QFETCH(int, dataType);
        QFETCH(QVector<uint16_t>, start);
        QFETCH(QVector<uint16_t>, after);
        AutoVar a;
        a.dataType = uint8_t(dataType);
        a.minimum = -10;
        startPage(autoVarRecord(a), loopCode, start);
        run(1);
        QVector<uint16_t> words;
        for (int i = 0; i < after.size(); ++i) words.append(variableMemory.word(uint32_t(target + i)));
        QCOMPARE(words, after);
    }

    // The report carries the value's stored words: two for class 2.
    void reportOfTwoWords()
    {
        AutoVar a;
        a.dataType = 0x02;
        a.maximum = 0x12345;
        a.minimum = 0x12340;
        a.step = 0x10;
        a.reportToHost = 1;
        startPage(autoVarRecord(a), onceCode, {0x0001, 0x2340});
        run(1);
        QCOMPARE(hostHooks.lastReport.toHex(' '), QByteArray("41 00 30 00 01 23 45"));
    }

    // The interval counts ticks; 0 steps in every pass.
    void interval_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<QVector<int>>("values");
        QTest::newRow("3") << 3 << QVector<int>{0, 0, 3, 3, 3, 6};
        QTest::newRow("0") << 0 << QVector<int>{3, 6, 9};
    }
    void interval()
    {
        QFETCH(int, interval);
        QFETCH(QVector<int>, values);
        AutoVar a;
        a.interval = uint16_t(interval);
        startPage(autoVarRecord(a), loopCode);
        QCOMPARE(run(values.size()), values);
    }
};

QTEST_GUILESS_MAIN(TestAutoVar)
#include "tst_autoVar.moc"
