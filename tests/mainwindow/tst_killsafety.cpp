// The editor killed at any moment of the automatic save, Save All and a
// build: a child process runs them and is killed (SIGKILL) at many points;
// afterwards each page file, the project and settings files and
// Serivox_Flash.bin is whole, as it was before or as one of the steps wrote it.
#include "flashbuild/buildstate.h"
#include "flashbuild/imageassembly.h"
#include "foundation/common/supplierkey.h"
#include "foundation/edition.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/mainform.h"
#include "project/dialogprojectsetting.h"
#include "project/pagefile.h"
#include "project/pagerecord.h"
#include "project/projectini.h"
#include "project/projectsettings.h"
#include "project/projectstate.h"
#include "support/filebytes.h"
#include "support/projectfolder.h"
#include "support/quietmainwindow.h"
#include "support/scriptedprompts.h"
#include "widgets/text/label.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStandardItemModel>
#include <QThread>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QDateTime fixedTime(QDate(2026, 3, 4), QTime(5, 6, 7));
constexpr int killPoints = 240;
constexpr int parallelRuns = 4;

QString labelLine(int slot, int x, int y)
{
    LabelRecord label;
    label.slot = uint16_t(slot);
    label.objectName = label.name = "label_" + QString::number(slot);
    label.X = int16_t(x);
    label.Y = int16_t(y);
    label.W = 120;
    label.H = 24;
    label.defaultText = "Text " + QString::number(slot);
    return label_ToCfgLine(label);
}

QStringList pageDesign(int page, int shift, int labels)
{
    PageRecord record;
    record.pageColorText = "RGBColor(0,0,0)";
    record.pageName = QString("Page%1").arg(page, 4, 10, QChar('0'));
    QStringList lines{pageRecordToPageLine(record)};
    for (int i = 0; i < labels; ++i) lines << labelLine(i, 10 + shift + 30 * i, 20 + 30 * i);
    return lines;
}

} // namespace

class TestKillSafety : public QObject {
    Q_OBJECT

    std::unique_ptr<ProjectFolder> folder;
    std::unique_ptr<QuietMainWindow> window;
    std::unique_ptr<ScriptedPrompts> prompts;
    // The files that must stay whole, by their names in the project folder.
    QStringList watched;
    QMap<QString, QByteArray> before;
    // Each file's whole versions: before, and after each step of a run.
    QMap<QString, QVector<QByteArray>> versions;
    // The other page's snapshot, which Save All takes as its design.
    const QString otherPageSnapshot = "Plugin/Page0001.cfb1";
    QByteArray snapshotBytes;

    QString copyDir(int i) const { return folder->path() + QString("copy%1/").arg(i); }

    ProjectSettings settings(const QString &userVersion) const
    {
        ProjectSettings s;
        s.gbkCode = false;
        s.modbusMaster = false;
        s.flashSize = 0;
        s.xSize = "800";
        s.ySize = "480";
        s.languageNum = "1";
        s.userVersion = userVersion;
        // A save without it would stamp the settings file with the clock.
        s.compileDateTime = fixedTime;
        return s;
    }

    // The first steps (all three with steps 3) in a child process working
    // in the project copy at dir.
    pid_t startChild(const QString &dir, int steps)
    {
        const pid_t child = fork();
        if (child != 0) return child;
        projectDir = dir;
        projectFilePath = dir + "kill.uiprj";
        window->backupFilePath = dir + "backup.txt";
        if (steps >= 1) window->Auto_save();
        if (steps >= 2) window->ui->actionSave_All->trigger();
        if (steps >= 3) window->ui->actionMake_bin->trigger();
        _exit(buildRunning ? 2 : 0);
    }
    // The child's exit status, -SIGKILL when it was killed.
    static int statusOf(int status)
    {
        if (WIFSIGNALED(status)) return -WTERMSIG(status);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static int waitFor(pid_t child)
    {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
        return statusOf(status);
    }

    QMap<QString, QByteArray> readWatched(const QString &dir) const
    {
        QMap<QString, QByteArray> files;
        for (const QString &name : watched)
            if (QFile::exists(dir + name)) files.insert(name, readFileBytes(dir + name));
        return files;
    }
    // The project copy at dir as it was before the steps.
    void restoreBefore(const QString &dir) const
    {
        QDir().mkpath(dir + "Plugin");
        for (const char *sub : {"WavBin", "FontBin", "Icon", "Picture"}) QDir(dir).mkpath(sub);
        for (auto it = before.cbegin(); it != before.cend(); ++it) writeFileBytes(dir + it.key(), it.value());
        writeFileBytes(dir + otherPageSnapshot, snapshotBytes);
        QFile::remove(dir + "Plugin/Page0000.cfb1");
        QFile::remove(dir + "backup.txt");
    }
    void addVersions(const QMap<QString, QByteArray> &files)
    {
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            if (!versions[it.key()].contains(it.value())) versions[it.key()] << it.value();
    }
    // Empty when every watched file of the copy is one of its versions.
    QString brokenFiles(const QString &dir) const
    {
        QStringList broken;
        const QMap<QString, QByteArray> files = readWatched(dir);
        for (const QString &name : watched) {
            if (!files.contains(name)) broken << name + " is missing";
            else if (!versions.value(name).contains(files.value(name)))
                broken << QString("%1 is none of its versions (%2 bytes)").arg(name).arg(files.value(name).size());
        }
        return broken.join("; ");
    }

private slots:
    void initTestCase()
    {
        edition = Edition::Plantor;
        prompts = std::make_unique<ScriptedPrompts>();
        folder = std::make_unique<ProjectFolder>();
        window = std::make_unique<QuietMainWindow>();
        window->autoSaveTimer->stop();
        supplierKey = defaultSupplierKey;
        buildClock = [] { return fixedTime; };
        std::memset(snapshotCursor, 0, sizeof snapshotCursor);
        window->autoSaveIndex = 1;

        // The project as it was saved and built before, in the first copy.
        const QString first = copyDir(0);
        restoreBefore(first);
        projectDir = first;
        projectFilePath = first + "kill.uiprj";
        window->backupFilePath = first + "backup.txt";
        pageList = QStringList{"Page0000:RGBColor(0,0,0);Start;RGBColor(0,0,0);",
                               "Page0001:RGBColor(0,0,0);Next;RGBColor(0,0,0);"};
        pageModel->clear();
        pageModel->setColumnCount(2);
        for (const char *number : {"0000", "0001"})
            pageModel->appendRow({new QStandardItem(number), new QStandardItem("RGBColor(0,0,0)")});
        QVERIFY(writePageFile(first + "Plugin/Page0001.cfg", pageDesign(1, 0, 4)));
        currentPageIndex = 0;
        pageLines = pageDesign(0, 0, 6);
        window->projectSettingDialog->setSettings(settings("1.00"));
        QVERIFY(window->saveAll());
        QCOMPARE(waitFor(startChild(first, 3)), 0);
        watched = QStringList{"Plugin/Page0000.cfg", "Plugin/Page0001.cfg", "kill.uiprj",
                              QFileInfo(projectSettingsPath(projectFilePath)).fileName(), "Serivox_Flash.bin"};
        before = readWatched(first);
        QCOMPARE(before.size(), watched.size());
        QVERIFY(imageTrailerValid(before.value("Serivox_Flash.bin")));
        addVersions(before);

        // What the designer changed since: both pages (the other one in its
        // snapshot), the page list and a setting.
        pageLines = pageDesign(0, 7, 7);
        QVERIFY(writePageFile(first + otherPageSnapshot, pageDesign(1, 5, 3)));
        snapshotBytes = readFileBytes(first + otherPageSnapshot);
        snapshotCursor[1] = 1;
        pageList[1] = "Page0001:RGBColor(0,0,0);Second;RGBColor(0,0,0);";
        window->projectSettingDialog->setSettings(settings("2.00"));
        prompts->messages.clear();
    }
    void cleanupTestCase()
    {
        window.reset();
        prompts.reset();
        folder.reset();
        projectDir.clear();
        projectFilePath.clear();
        buildRunning = false;
        QFile::remove(QCoreApplication::applicationDirPath() + "/currentbin_path.ini");
    }

    // Each step run to its end gives the versions a kill may leave; then
    // runs in several project copies at once, each killed at a point spread
    // over the time a whole run takes.
    void killedAnywhereLeavesWholeFiles()
    {
        QElapsedTimer clock;
        clock.start();
        qint64 span = 0; // a whole run, in nanoseconds
        for (int steps = 1; steps <= 3; ++steps) {
            restoreBefore(copyDir(0));
            const qint64 started = clock.nsecsElapsed();
            QCOMPARE(waitFor(startChild(copyDir(0), steps)), 0);
            span = clock.nsecsElapsed() - started;
            addVersions(readWatched(copyDir(0)));
        }
        const QMap<QString, QByteArray> after = readWatched(copyDir(0));
        for (const QString &name : watched)
            QVERIFY2(after.value(name) != before.value(name), qPrintable(name + " is not written"));
        QVERIFY(imageTrailerValid(after.value("Serivox_Flash.bin")));

        struct Run {
            pid_t pid = 0;
            qint64 started = 0, deadline = 0;
        };
        Run runs[parallelRuns];
        QRandomGenerator rng(0x4B494C4Cu);
        int launched = 0, killed = 0;
        // Runs beside each other take longer than one alone: a run that ends
        // before its kill says how long they take now.
        span = span * 2;
        while (killed < killPoints && launched < 2 * killPoints) {
            for (int i = 0; i < parallelRuns; ++i) {
                Run &run = runs[i];
                const qint64 now = clock.nsecsElapsed();
                if (run.pid == 0) {
                    // Points spread over the run and a little past its end.
                    const double share = ((launched % killPoints) + rng.generateDouble()) / killPoints * 1.15;
                    restoreBefore(copyDir(i));
                    run.started = now;
                    run.deadline = now + qint64(share * double(span));
                    run.pid = startChild(copyDir(i), 3);
                    QVERIFY(run.pid > 0);
                    ++launched;
                    continue;
                }
                int status = 0;
                const pid_t ended = waitpid(run.pid, &status, WNOHANG);
                if (ended == 0 && now < run.deadline) continue;
                if (ended == 0) {
                    kill(run.pid, SIGKILL);
                    // It may have ended just before.
                    status = waitFor(run.pid);
                    QVERIFY2(status == -SIGKILL || status == 0, qPrintable(QString::number(status)));
                    if (status == -SIGKILL) ++killed;
                } else {
                    QCOMPARE(ended, run.pid);
                    QCOMPARE(statusOf(status), 0);
                    span = (span + now - run.started) / 2;
                }
                run.pid = 0;
                const QString broken = brokenFiles(copyDir(i));
                QVERIFY2(broken.isEmpty(),
                         qPrintable(
                             QString("killed %1 ms into its run: %2").arg((now - run.started) / 1000000).arg(broken)));
            }
            QThread::usleep(500);
        }
        for (Run &run : runs)
            if (run.pid > 0) {
                kill(run.pid, SIGKILL);
                waitFor(run.pid);
            }
        QVERIFY2(killed >= killPoints, qPrintable(QString("%1 of %2 runs killed").arg(killed).arg(launched)));
    }
};

QTEST_MAIN(TestKillSafety)
#include "tst_killsafety.moc"
