/*
 * Checks where the program keeps its own files and where it looks for its data. The rule itself is
 * tested with made-up paths; the other two tests use the real folder of the test program and
 * create files around it. What decides is whether a data folder exists at ../share relative to the
 * program: with it the program counts as installed. Both tests clean up, because each relies on
 * that folder being absent at first or at the end.
 */
#include "foundation/common/programfiles.h"

#include <QDir>
#include <QFile>
#include <QtTest>

class ProgramFiles : public QObject {
    Q_OBJECT

private slots:
    void rule_data()
    {
        QTest::addColumn<QString>("programDir");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("configHome");
        QTest::addColumn<QString>("expected");
        // Not installed means the configuration folder is ignored even though one is given.
        QTest::newRow("build tree") << "/src/build/bin" << false << "/home/a/.config"
                                    << "/src/build/bin";
        QTest::newRow("installed") << "/usr/bin" << true << "/home/a/.config"
                                   << "/home/a/.config/serivox";
        // The slash at the end must not lead to a double one in the result.
        QTest::newRow("installed, trailing slash") << "/usr/bin" << true << "/home/a/.config/"
                                                   << "/home/a/.config/serivox";
        // Without a configuration folder the rule falls back to the program's own folder.
        QTest::newRow("installed, no config folder") << "/usr/bin" << true << ""
                                                     << "/usr/bin";
        // An empty program folder gives an empty result, even though a configuration folder is
        // known.
        QTest::newRow("no application") << "" << true << "/home/a/.config"
                                        << "";
    }
    void rule()
    {
        QFETCH(QString, programDir);
        QFETCH(bool, installed);
        QFETCH(QString, configHome);
        QFETCH(QString, expected);
        QCOMPARE(programFilesDirFor(programDir, installed, configHome), expected);
    }

    // A test program lies in a build tree: its files stay beside it, and
    // data is found beside it first.
    void buildTreeKeepsFilesBesideTheProgram()
    {
        const QString here = QCoreApplication::applicationDirPath();
        // Holds only while no data folder lies at ../share, which is why the next test removes the
        // one it makes.
        QCOMPARE(installedDataDir(), QString());
        QCOMPARE(programFilesDir(), here);
        QCOMPARE(programFile("editorConfig.ini"), here + "/editorConfig.ini");
        // An empty file is enough, since the search only has to find it.
        QFile beside(here + "/Probe_CN.qm");
        QVERIFY(beside.open(QIODevice::WriteOnly));
        beside.close();
        QCOMPARE(findProgramData("translations", "Probe_CN.qm"), here + "/Probe_CN.qm");
        QVERIFY(QFile::remove(here + "/Probe_CN.qm"));
        QCOMPARE(findProgramData("translations", "Probe_CN.qm"), QString());
    }

    // Beside the program an installed data folder: its files found there
    // after the program's own folder.
    void installedDataIsFoundRelativeToTheProgram()
    {
        const QString here = QCoreApplication::applicationDirPath();
        const QString data = QDir::cleanPath(here + "/../share/serivox");
        QVERIFY(QDir().mkpath(data + "/translations"));
        QFile qm(data + "/translations/Probe_CN.qm");
        QVERIFY(qm.open(QIODevice::WriteOnly));
        qm.close();
        QCOMPARE(installedDataDir(), data);
        QCOMPARE(findProgramData("translations", "Probe_CN.qm"), data + "/translations/Probe_CN.qm");
        // The subfolder is part of the search: the file lies under translations and is not found
        // under manual.
        QCOMPARE(findProgramData("manual", "Probe_CN.qm"), QString());
        // Creating the data folder alone turns the program into an installed one, so its files
        // move away from the program's folder.
        QVERIFY(programFilesDir().endsWith("/serivox"));
        QVERIFY(programFilesDir() != here);
        QVERIFY(QDir(QDir::cleanPath(here + "/../share")).removeRecursively());
        QCOMPARE(installedDataDir(), QString());
    }
};

// applicationDirPath() needs an application object, which this main creates without any GUI.
QTEST_GUILESS_MAIN(ProgramFiles)
#include "tst_programfiles.moc"
