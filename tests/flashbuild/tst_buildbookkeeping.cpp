/*
 * Checks what a build leaves behind around its output: small text files that start with the UTF-8
 * byte order mark, log lines that are held back and said later, and the generated files that the
 * clean action deletes. One main window serves all the tests, while a test that touches the disk
 * makes its own ProjectFolder. Clean reads its target from the globals projectDir and
 * currentPageIndex, so these are set before it is called. ScriptedPrompts and LogCapture record
 * the messages and log lines that the checks then read.
 */
#include "flashbuild/buildlogs.h"
#include "flashbuild/buildstate.h"
#include "mainwindow/mainwindow.h"
#include "project/projectstate.h"
#include "support/logcapture.h"
#include "support/projectfolder.h"
#include "support/quietmainwindow.h"
#include "support/scriptedprompts.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtTest>
#include <memory>

class TestBuildBookkeeping : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;

private slots:
    void initTestCase() { window.reset(new QuietMainWindow); }
    void cleanupTestCase() { window.reset(); }

    void currentBinPath()
    {
        // The file itself is left alone here: main-window tests delete it
        // as the editor closes.
        QCOMPARE(editorCurrentBinPathFile(), QCoreApplication::applicationDirPath() + "/currentbin_path.ini");
        ProjectFolder folder;
        const QString ini = folder.path() + "currentbin_path.ini";
        QVERIFY(writeWithBom(ini, "D:/old/Serivox_Flash.bin"));
        // The second write must replace the first: appending would leave both paths and a second
        // mark in the file. It also passes a QString where the first call passes a literal.
        QVERIFY(writeWithBom(ini, QString("D:/proj/Serivox_Flash.bin")));
        QCOMPARE(folder.fileBytes("currentbin_path.ini"), QByteArray("\xEF\xBB\xBF"
                                                                     "D:/proj/Serivox_Flash.bin"));
        // The folder "missing" does not exist, so the write must report false; the writer is not
        // expected to create folders.
        QVERIFY(!writeWithBom(folder.path() + "missing/currentbin_path.ini", "x"));
    }

    void makeLogs()
    {
        ProjectFolder folder;
        ScriptedPrompts prompts;
        // The log is a global that other tests fill, so it is emptied first. An empty log still
        // produces a file, holding just the three mark bytes.
        compileErrorLog.clear();
        window->writeMakeLogs(folder.path() + "Make_error_info.txt", compileErrorLog);
        QCOMPARE(folder.fileBytes("Make_error_info.txt"), QByteArray("\xEF\xBB\xBF"));
        // The line break stays a single byte, with no carriage return added, and the Chinese
        // character becomes three UTF-8 bytes.
        window->writeMakeLogs(folder.path() + "Make_info.txt", QString("a\n中"));
        QCOMPARE(folder.fileBytes("Make_info.txt"), QByteArray("\xEF\xBB\xBF"
                                                               "a\n\xE4\xB8\xAD"));
        // An empty path is passed over without a message, while a path that cannot be opened gives
        // exactly one.
        window->writeMakeLogs(QString(), "x");
        QVERIFY(prompts.messages.isEmpty());
        window->writeMakeLogs(folder.path() + "missing/Make_info.txt", "x");
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().title, QString("Message"));
        QVERIFY(prompts.messages.first().text.contains("Fail to open this file"));
    }

    // Held lines wait, problems with their counts, and come in their order
    // when said, after what was said meanwhile.
    void heldLinesComeInTheirOrder()
    {
        LogCapture log;
        startCompileErrorLog();
        appendLog("before");
        // From here until stop(), lines go into the holder instead of the log. After stop() they
        // are logged directly again, which is why "meanwhile" gets ahead of the four held lines.
        HeldBuildLines held;
        appendLog("a");
        addCompileProblem("problem");
        appendLog("b", LogTone::Note);
        reportBuildError("error");
        held.stop();
        appendLog("meanwhile");
        QCOMPARE(log.lines, QStringList({"before", "meanwhile"}));
        QCOMPARE(compileErrorLog, QString());
        // Problems and errors are held with their side effects: neither count nor the error text
        // may move until say() is called.
        QCOMPARE(compileProblemCount + buildErrorCount, 0);
        held.say();
        QCOMPARE(log.lines, QStringList({"before", "meanwhile", "a", "problem", "b", "error"}));
        QCOMPARE(log.problemLines, QStringList({"problem", "error"}));
        // Just the problem and the error reach the error text, one line each; the plain and Note
        // lines go to the log alone.
        QCOMPARE(compileErrorLog, QString("problem\nerror\n"));
        QCOMPARE(compileProblemCount, 1);
        QCOMPARE(buildErrorCount, 1);
        // A second say() must add nothing: the total stays at 6, two lines logged directly and
        // four held.
        held.say();
        QCOMPARE(log.lines.size(), 6);
    }

    void clearWithoutProject()
    {
        ProjectFolder folder;
        // The file would be deleted if a project were open, so its survival shows that index -1
        // stops the clean before anything is removed.
        folder.writeFile("Serivox_Flash.bin", "x");
        projectDir = folder.path();
        currentPageIndex = -1;
        ScriptedPrompts prompts;
        window->ui->actionClearPrj->trigger();
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().title, QString("Message"));
        QVERIFY(prompts.messages.first().text.contains("No project to clean"));
        QVERIFY(QFile::exists(folder.path() + "Serivox_Flash.bin"));
    }

    void clearProject()
    {
        ProjectFolder folder;
        // Generated files go from subfolders too, and the ending is matched in either case, as
        // Y.BIN shows.
        const QStringList gone{"Plugin/Page_para_all.bin", "Plugin/sub/x.tmp",   "Plugin/sub/Y.BIN",
                               "FontBin/Font_all.bin",     "WavBin/Wav_all.bin", "Picture/sub/Page0000_img.bin",
                               "Gif/gif_all.bin",          "Icon/0001.tmp",      "Serivox_Flash.bin"};
        // These sit close to deleted names: Font_all.bin goes but the source font 00_Font16.bin
        // stays, and a .tmp file goes from Plugin or Icon but not from the project's top folder.
        const QStringList kept{
            "Plugin/Page0000.cfg",   "FontBin/00_Font16.bin", "WavBin/01.wav", "Picture/0001.png",
            "Needle/0003_0_0_n.bin", "Serivox_Flash.tmp",     "Demo.cfg",      "MultiLanguage/Page0000.bin"};
        for (const QString &name : gone + kept) {
            QDir().mkpath(QFileInfo(folder.path() + name).path());
            folder.writeFile(name, "x");
        }
        projectDir = folder.path();
        currentPageIndex = 0;
        ScriptedPrompts prompts;
        LogCapture log;
        window->on_actionClearPrj_triggered();
        for (const QString &name : gone) QVERIFY2(!QFile::exists(folder.path() + name), qPrintable(name));
        for (const QString &name : kept) QVERIFY2(QFile::exists(folder.path() + name), qPrintable(name));
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(prompts.messages.first().text.contains("Clean project - Done"));
        QVERIFY(log.lines.isEmpty());
        // The index is global and the window is shared, so later code must find the "no project"
        // state again.
        currentPageIndex = -1;
    }

    void clearReportsWhatStays()
    {
        ProjectFolder folder;
        // A folder in the place of a generated file cannot be removed as one.
        QVERIFY(QDir().mkpath(folder.path() + "FontBin/Font_all.bin/inner"));
        projectDir = folder.path();
        currentPageIndex = 0;
        ScriptedPrompts prompts;
        LogCapture log;
        window->on_actionClearPrj_triggered();
        // A file that stays is named in the log with its full path, and the clean still runs to
        // its closing message.
        QCOMPARE(log.lines, QStringList{"Can't delete " + folder.path() + "FontBin/Font_all.bin"});
        QVERIFY(prompts.messages.first().text.contains("Clean project - Done"));
        currentPageIndex = -1;
    }
};

QTEST_MAIN(TestBuildBookkeeping)
#include "tst_buildbookkeeping.moc"
