#include "platform/processes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

class TestProcesses : public QObject {
    Q_OBJECT

private slots:
    void ownProgramIsListedByFileName()
    {
        const QStringList names = runningExecutableNames();
        QVERIFY(names.contains(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
        for (const QString &name : names) QVERIFY2(!name.contains('/'), qPrintable(name));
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
