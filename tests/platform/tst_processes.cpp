#include "platform/processes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// A process folder as /proc lays it out: a status file with its Uid line
// (none when uid is negative) and an exe link to program (none when empty).
void makeProcess(const QString &root, const QString &pid, int uid, const QString &program)
{
    QVERIFY(QDir().mkpath(root + "/" + pid));
    if (uid >= 0) {
        QFile status(root + "/" + pid + "/status");
        QVERIFY(status.open(QIODevice::WriteOnly));
        status.write("Name:\tx\nUmask:\t0022\nState:\tS (sleeping)\nUid:\t" + QByteArray::number(uid) + "\t"
                     + QByteArray::number(uid + 7) + "\t0\t0\nGid:\t0\t0\t0\t0\n");
    }
    if (!program.isEmpty()) QVERIFY(QFile::link(program, root + "/" + pid + "/exe"));
}

} // namespace

class TestProcesses : public QObject {
    Q_OBJECT

private slots:
    void ownProgramIsListedByFileName()
    {
        const QStringList names = runningExecutableNames();
        QVERIFY(names.contains(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
        for (const QString &name : names) QVERIFY2(!name.contains('/'), qPrintable(name));
    }

    // Only the processes whose real user is the one asked for count: as root
    // every user's program is readable, and another user's Mimaro is not ours.
    void onlyTheUsersProcessesCount()
    {
        QTemporaryDir proc;
        const int me = int(getuid());
        makeProcess(proc.path(), "10", me, "/opt/tools/Mimaro_1");
        makeProcess(proc.path(), "11", me + 1, "/opt/tools/Mimaro_2");
        makeProcess(proc.path(), "12", -1, "/opt/tools/Probix");
        makeProcess(proc.path(), "13", me, "");
        makeProcess(proc.path(), "14", me, "/opt/tools/Sonqor (deleted)");
        makeProcess(proc.path(), "self", me, "/opt/tools/Tallyn");
        QStringList names = runningExecutableNames(proc.path(), uint(me));
        names.sort();
        QCOMPARE(names, QStringList({"Mimaro_1", "Sonqor"}));
        QCOMPARE(runningExecutableNames(proc.path(), uint(me + 1)), QStringList{"Mimaro_2"});
        QCOMPARE(runningExecutableNames(proc.path() + "/missing", uint(me)), QStringList());
    }

    void failedStartsReportFailure()
    {
        QTemporaryDir dir;
        QVERIFY(!startDetachedProgram(dir.path() + "/missing"));
        QFile plain(dir.path() + "/not_executable");
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QVERIFY(!startDetachedProgram(plain.fileName()));
    }

    void startedProgramRuns() { QVERIFY(startDetachedProgram("/bin/true")); }
};

QTEST_GUILESS_MAIN(TestProcesses)
#include "tst_processes.moc"
