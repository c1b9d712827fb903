// The build's thread count follows the processors the process may run on
// (its affinity, as taskset sets it), not the machine's count.
#include "flashbuild/buildstate.h"
#include "flashbuild/picturework.h"
#include "foundation/cpucount.h"

#include <QSet>
#include <QThread>
#include <QtTest>
#include <sched.h>

namespace {

// The processors of a set, in order.
QList<int> processorsOf(const cpu_set_t &set)
{
    QList<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set)) cpus << cpu;
    return cpus;
}

bool runOn(const QList<int> &cpus)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    for (const int cpu : cpus) CPU_SET(cpu, &set);
    return sched_setaffinity(0, sizeof set, &set) == 0;
}

} // namespace

class TestBuildThreads : public QObject {
    Q_OBJECT
    QList<int> started; // the processors the test was given

private slots:
    void initTestCase()
    {
        cpu_set_t set;
        CPU_ZERO(&set);
        QCOMPARE(sched_getaffinity(0, sizeof set, &set), 0);
        started = processorsOf(set);
        QVERIFY(!started.isEmpty());
    }
    void cleanup()
    {
        QVERIFY(runOn(started));
        buildThreads = 0;
    }

    void countFollowsAffinity_data()
    {
        QTest::addColumn<int>("processors");
        QTest::newRow("one") << 1;
        QTest::newRow("two") << 2;
        QTest::newRow("all it was given") << 0;
    }
    void countFollowsAffinity()
    {
        QFETCH(int, processors);
        const QList<int> cpus = processors == 0 ? started : started.mid(0, processors);
        if (cpus.size() < processors) QSKIP("the test runs on fewer processors");
        QVERIFY(runOn(cpus));
        QCOMPARE(usableCpuCount(), cpus.size());
    }

    // On one processor the build's pictures are all made on its own thread.
    void oneProcessorBuildsOnOneThread()
    {
        QVERIFY(runOn(started.mid(0, 1)));
        buildThreads = 0;
        QSet<QThread *> threads;
        QMutex lock;
        std::vector<PictureJob> jobs;
        for (int k = 0; k < 12; ++k)
            jobs.push_back([&threads, &lock] {
                const QMutexLocker hold(&lock);
                threads.insert(QThread::currentThread());
                return EncodedPicture();
            });
        PictureWork work(std::move(jobs));
        for (int k = 0; k < 12; ++k) work.next();
        QCOMPARE(threads, QSet<QThread *>{QThread::currentThread()});
    }
};

QTEST_MAIN(TestBuildThreads)
#include "tst_buildthreads.moc"
