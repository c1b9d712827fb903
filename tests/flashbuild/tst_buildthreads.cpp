// The build's thread count follows the processors the process may run on
// (its affinity, as taskset sets it), not the machine's count.
#include "flashbuild/buildstate.h"
#include "flashbuild/picturework.h"
#include "foundation/cpucount.h"

#include <QSet>
#include <QThread>
#include <QtTest>
#include <atomic>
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

    // The jobs run as soon as the work is made, every one of them, before any
    // result is asked for; the results come in order.
    void jobsRunAheadOfTheirTurn()
    {
        if (started.size() < 2) QSKIP("the test runs on one processor");
        buildThreads = 2;
        std::atomic<int> ran{0};
        std::vector<PictureJob> jobs;
        for (int k = 0; k < 20; ++k)
            jobs.push_back([&ran, k] {
                ++ran;
                EncodedPicture picture;
                picture.entry.width = uint16_t(k);
                return picture;
            });
        PictureWork work(std::move(jobs));
        QTRY_COMPARE_WITH_TIMEOUT(ran.load(), 20, 5000);
        for (int k = 0; k < 20; ++k) QCOMPARE(int(work.next().entry.width), k);
    }

    // The thread that waits for a picture makes the next one meanwhile: with
    // two threads, the pool's one holds the first picture until the second
    // is made, which only the waiting thread can do.
    void waitingThreadMakesPicturesItself()
    {
        if (started.size() < 2) QSKIP("the test runs on one processor");
        buildThreads = 2;
        std::atomic<bool> second{false};
        QThread *madeOn[3] = {nullptr, nullptr, nullptr};
        std::vector<PictureJob> jobs;
        for (int k = 0; k < 3; ++k)
            jobs.push_back([&, k] {
                madeOn[k] = QThread::currentThread();
                if (k == 0)
                    while (!second) QThread::msleep(1);
                if (k == 1) second = true;
                EncodedPicture picture;
                picture.entry.width = uint16_t(k);
                return picture;
            });
        PictureWork work(std::move(jobs));
        for (int k = 0; k < 3; ++k) QCOMPARE(int(work.next().entry.width), k);
        QVERIFY(madeOn[0] != QThread::currentThread());
        QCOMPARE(madeOn[1], QThread::currentThread());
    }

    // Pictures started ahead are the builder's when it would make the same
    // jobs; when what they are made of changed, its own jobs run.
    void startedAheadTakenOnlyWhenTheSame_data()
    {
        QTest::addColumn<int>("threads");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("first");
        QTest::newRow("the same") << 3 << QStringList{"a", "b"} << 100;
        QTest::newRow("changed") << 3 << QStringList{"a", "c"} << 200;
        QTest::newRow("one fewer") << 3 << QStringList{"a"} << 200;
        QTest::newRow("one thread, the same") << 1 << QStringList{"a", "b"} << 100;
        QTest::newRow("one thread, changed") << 1 << QStringList{"b", "a"} << 200;
    }
    void startedAheadTakenOnlyWhenTheSame()
    {
        QFETCH(int, threads);
        QFETCH(QStringList, keys);
        QFETCH(int, first);
        buildThreads = threads;
        const auto jobsFrom = [](int base) {
            std::vector<PictureJob> jobs;
            for (int k = 0; k < 2; ++k)
                jobs.push_back([base, k] {
                    EncodedPicture picture;
                    picture.entry.width = uint16_t(base + k);
                    return picture;
                });
            return jobs;
        };
        startPicturesAhead("region", {"a", "b"}, jobsFrom(100));
        const std::unique_ptr<PictureWork> work = takeOrStartPictures("region", keys, jobsFrom(200));
        QCOMPARE(int(work->next().entry.width), first);
        QCOMPARE(int(work->next().entry.width), first + 1);
        // Taken once: a second builder makes its own.
        QCOMPARE(int(takeOrStartPictures("region", {"a", "b"}, jobsFrom(300))->next().entry.width), 300);
        dropStartedPictures();
    }
};

QTEST_MAIN(TestBuildThreads)
#include "tst_buildthreads.moc"
