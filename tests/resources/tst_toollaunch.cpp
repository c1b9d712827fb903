#include "flashbuild/buildlogs.h"
#include "mainwindow/mainwindow.h"
#include "platform/processes.h"
#include "resources/toollaunch.h"
#include "support/fakeprocesses.h"
#include "support/scriptedprompts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <unistd.h>

namespace {

// A copy of this test program named like the emulator waits, when started
// without arguments and with this variable set, until the file it names exists.
const char childStopVariable[] = "VX_TOOL_CHILD_STOP";

// Entries of a tool folder: "exe:Name" an executable file, "plain:Name" a file
// without the executable bit, "dir:Name" a folder, "link:Name" a link to the
// first executable.
void makeEntries(const QString &dir, const QStringList &entries)
{
    QString firstExecutable;
    for (const QString &entry : entries) {
        const QString kind = entry.section(':', 0, 0);
        const QString path = dir + "/" + entry.section(':', 1);
        if (kind == "dir") {
            QVERIFY(QDir().mkpath(path));
            continue;
        }
        if (kind == "link") {
            QVERIFY(!firstExecutable.isEmpty());
            QVERIFY(QFile::link(firstExecutable, path));
            continue;
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        QFileDevice::Permissions p = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (kind == "exe") p |= QFileDevice::ExeOwner;
        QVERIFY(file.setPermissions(p));
        if (kind == "exe" && firstExecutable.isEmpty()) firstExecutable = path;
    }
}

int countRunning(const QString &name)
{
    return runningExecutableNames().count(name);
}

} // namespace

class TestToolLaunch : public QObject {
    Q_OBJECT

private slots:
    void candidates_data()
    {
        // clang-format off
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("sorted ignoring case") << QStringList{"exe:mimaro_2", "exe:B_tool", "exe:Mimaro_1", "exe:a_tool"}
                                              << QStringList{"a_tool", "B_tool", "Mimaro_1", "mimaro_2"};
        QTest::newRow("links folders plain files hidden")
            << QStringList{"exe:Probix", "link:Probix_link", "dir:Probix_dir", "plain:Probix_txt", "exe:.Probix_hidden"}
            << QStringList{"Probix"};
        QTest::newRow("empty folder") << QStringList{} << QStringList{};
        // clang-format on
    }
    void candidates()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        makeEntries(dir.path(), entries);
        QCOMPARE(findToolExecutable(dir.path()), expected);
    }

    void missingFolderHasNoCandidates() { QCOMPARE(findToolExecutable("/nonexistent/folder/of/tools"), QStringList()); }

    void launch_data()
    {
        // clang-format off
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("running");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("logged");
        QTest::addColumn<QString>("started"); // "" = nothing started

        const QStringList two{"exe:Mimaro_2", "exe:Mimaro_1"};
        QTest::newRow("first of two") << two << QStringList{} << emulatorPrefix << QStringList{"Mimaro_1"} << "Mimaro_1";
        QTest::newRow("running: logged only")
            << two << QStringList{"bash", "Mimaro_1"} << emulatorPrefix << QStringList{"Mimaro_1"} << "";
        QTest::newRow("other running name does not count")
            << two << QStringList{"XMimaro_1", "Mimaro_1x"} << emulatorPrefix << QStringList{"Mimaro_1"} << "Mimaro_1";
        QTest::newRow("prefix ignores case")
            << QStringList{"exe:mimaro"} << QStringList{} << emulatorPrefix << QStringList{"mimaro"} << "mimaro";
        QTest::newRow("bare Glyvern is no font tool")
            << QStringList{"exe:Glyvern"} << QStringList{} << fontToolPrefix << QStringList{} << "";
        QTest::newRow("Glyvern_V3 is the font tool")
            << QStringList{"exe:Glyvern", "exe:Glyvern_V3"} << QStringList{} << fontToolPrefix
            << QStringList{"Glyvern_V3"} << "Glyvern_V3";
        QTest::newRow("no candidate: nothing")
            << QStringList{"plain:Mimaro_1", "dir:Mimaro_2", "exe:Probix"} << QStringList{} << emulatorPrefix
            << QStringList{} << "";
        QTest::newRow("link is no candidate")
            << QStringList{"exe:Other", "link:Mimaro_link"} << QStringList{} << emulatorPrefix << QStringList{} << "";
        // clang-format on
    }
    void launch()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, running);
        QFETCH(QString, prefix);
        QFETCH(QStringList, logged);
        QFETCH(QString, started);
        QTemporaryDir dir;
        makeEntries(dir.path(), entries);
        FakeProcesses processes;
        processes.running = running;
        LogCapture log;
        QCOMPARE(launchTool(dir.path(), prefix), !logged.isEmpty());
        QCOMPARE(log.lines, logged);
        QCOMPARE(processes.started, started.isEmpty() ? QStringList() : QStringList{dir.path() + "/" + started});
        // The task list is read only once a candidate is found.
        QCOMPARE(processes.taskListReads, logged.isEmpty() ? 0 : 1);
    }

    void failedStartIsLogged()
    {
        QTemporaryDir dir;
        makeEntries(dir.path(), {"exe:Sonqor_2"});
        FakeProcesses processes;
        processes.startSucceeds = false;
        LogCapture log;
        launchTool(dir.path(), sonqorPrefix);
        QCOMPARE(log.lines, QStringList({"Sonqor_2", "Fail to start Sonqor_2"}));
    }

    // The menu looks beside the program only: a tool in the working directory
    // is never started, and the click says where it looked.
    void menuIgnoresWorkingDirectory()
    {
        ScriptedPrompts scripted;
        QTemporaryDir dir;
        makeEntries(dir.path(), {"exe:Mimaro_9", "exe:Probix_1"});
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        {
            MainWindow w;
            FakeProcesses processes;
            LogCapture log;
            w.on_actionEmulator_triggered();
            w.on_actionUartDebug_triggered();
            QVERIFY(processes.started.isEmpty());
            const QString here = QCoreApplication::applicationDirPath();
            QCOMPARE(log.lines, QStringList({"Emulator not found: Mimaro is not in " + here,
                                             "Probix not found: Probix is not in " + here}));
        }
        QDir::setCurrent(previous);
    }

    // The build puts the editors and the emulator into one folder, so Tool >
    // Emulator finds Mimaro beside the editor there.
    void emulatorBesideTheEditorInTheBuildFolder()
    {
        // Each test program runs from <build>/testprograms/<test>/.
        const QString bin = QDir(QCoreApplication::applicationDirPath() + "/../../bin").canonicalPath();
        QVERIFY2(QFileInfo(bin + "/plantor").isExecutable(), qPrintable(bin));
        QVERIFY(QFileInfo(bin + "/tervain").isExecutable());
        FakeProcesses processes;
        LogCapture log;
        QVERIFY(launchTool(bin, emulatorPrefix));
        QCOMPARE(processes.started, QStringList{bin + "/mimaro"});
    }

    // Each Tool menu action starts its tool from the program's own folder.
    void menuActionsStartFromProgramDir_data()
    {
        // clang-format off
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("file");
        const QString tag = "_test" + QString::number(QCoreApplication::applicationPid());
        QTest::newRow("debugger") << "actionUartDebug" << "Probix" + tag;
        QTest::newRow("font tool") << "actionFont_tool" << "Glyvern_V" + tag;
        QTest::newRow("numbering") << "actionImageNumber" << "Tallyn" + tag;
        QTest::newRow("wav tool") << "actionSonqor" << "Sonqor" + tag;
        QTest::newRow("emulator") << "actionEmulator" << "Mimaro" + tag;
        // clang-format on
    }
    void menuActionsStartFromProgramDir()
    {
        QFETCH(QString, action);
        QFETCH(QString, file);
        ScriptedPrompts scripted;
        MainWindow w;
        const QString programDir = QCoreApplication::applicationDirPath();
        makeEntries(programDir, {"exe:" + file});
        struct Remove {
            QString path;
            ~Remove() { QFile::remove(path); }
        } cleanup{programDir + "/" + file};
        FakeProcesses processes;
        LogCapture log;
        QAction *menuAction = w.findChild<QAction *>(action);
        QVERIFY(menuAction);
        menuAction->trigger();
        QCOMPARE(processes.started, QStringList{programDir + "/" + file});
        QCOMPARE(log.lines, QStringList{file});
    }

    // Another user's emulator of the same name never blocks ours. Our own
    // program of that name is named, and the path file is written again (the
    // same bytes), which brings an emulator that watches it to the front;
    // whether the program does is not known, so the log claims nothing of
    // it and names the way out: starting the emulator by hand.
    void emulatorOfAnotherUser_data()
    {
        QTest::addColumn<int>("ownerOffset");
        QTest::addColumn<bool>("started");
        QTest::newRow("another user's") << 1 << true;
        QTest::newRow("ours") << 0 << false;
    }
    void emulatorOfAnotherUser()
    {
        QFETCH(int, ownerOffset);
        QFETCH(bool, started);
        ScriptedPrompts scripted;
        MainWindow w;
        const QString programDir = QCoreApplication::applicationDirPath();
        const QString file = "Mimaro_user" + QString::number(QCoreApplication::applicationPid());
        makeEntries(programDir, {"exe:" + file});
        struct Remove {
            QString path;
            ~Remove() { QFile::remove(path); }
        } cleanup{programDir + "/" + file};
        QTemporaryDir proc;
        QVERIFY(QDir().mkpath(proc.path() + "/4242"));
        QFile status(proc.path() + "/4242/status");
        QVERIFY(status.open(QIODevice::WriteOnly));
        status.write("Name:\tMimaro\nUid:\t" + QByteArray::number(uint(getuid()) + ownerOffset) + "\t0\t0\t0\n");
        status.close();
        QVERIFY(QFile::link("/home/someone/" + file, proc.path() + "/4242/exe"));

        const QString pathFile = editorCurrentBinPathFile();
        const QByteArray handOver = QByteArray("\xEF\xBB\xBF") + "/p/Serivox_Flash.bin";
        {
            QFile f(pathFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(handOver);
            QVERIFY(f.flush());
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
        }
        const Remove removePathFile{pathFile};

        FakeProcesses processes;
        processes.procRoot = proc.path();
        LogCapture log;
        w.findChild<QAction *>("actionEmulator")->trigger();
        QCOMPARE(processes.started, started ? QStringList{programDir + "/" + file} : QStringList());
        const QString running = "A program named " + file + " is already running, so it is not started again. "
                                + "If no Mimaro shows the last build, start " + programDir + "/" + file + " by hand.";
        QCOMPARE(log.lines, started ? QStringList{file} : QStringList({file, running}));
        QFile f(pathFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), handOver);
        const bool written = QFileInfo(pathFile).lastModified() > QDateTime::currentDateTime().addSecs(-60);
        QCOMPARE(written, !started);
    }

    // One real start: a copy of this program named like the emulator runs
    // once, is not started again while it runs, and again after it ends.
    // A sanitized copy can take long to start on a busy machine.
    void realStartOnce()
    {
        QTemporaryDir dir;
        const QString copy = dir.path() + "/Mimaro_1";
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        QVERIFY(QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        const QString stop = dir.path() + "/stop";
        qputenv(childStopVariable, stop.toLocal8Bit());
        LogCapture log;

        QCOMPARE(countRunning("Mimaro_1"), 0);
        launchTool(dir.path(), emulatorPrefix);
        QTRY_COMPARE_WITH_TIMEOUT(countRunning("Mimaro_1"), 1, 60000);
        launchTool(dir.path(), emulatorPrefix);
        QTest::qWait(500);
        QCOMPARE(countRunning("Mimaro_1"), 1);

        QFile(stop).open(QIODevice::WriteOnly);
        QTRY_COMPARE_WITH_TIMEOUT(countRunning("Mimaro_1"), 0, 60000);
        QFile::remove(stop);
        launchTool(dir.path(), emulatorPrefix);
        QTRY_COMPARE_WITH_TIMEOUT(countRunning("Mimaro_1"), 1, 60000);
        QFile(stop).open(QIODevice::WriteOnly);
        QTRY_COMPARE_WITH_TIMEOUT(countRunning("Mimaro_1"), 0, 60000);
        qunsetenv(childStopVariable);
        QCOMPARE(log.lines, QStringList({"Mimaro_1", "Mimaro_1", "Mimaro_1"}));
    }
};

int main(int argc, char **argv)
{
    // The started copy: wait for the stop file (at most a minute), then end.
    const QString stop = QString::fromLocal8Bit(qgetenv(childStopVariable));
    if (argc == 1 && !stop.isEmpty() && QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().startsWith("Mimaro")) {
        for (int i = 0; i < 1200 && !QFile::exists(stop); ++i) QThread::msleep(50);
        return 0;
    }
    QApplication app(argc, argv);
    TestToolLaunch test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_toollaunch.moc"
