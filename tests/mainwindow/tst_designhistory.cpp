// The page design history, the auto-save, saving, closing the main window
// and the dialog mask, headless in a project folder made by the test.
#include "foundation/common/supplierkey.h"
#include "foundation/edition.h"
#include "foundation/foundationstate.h"
#include "foundation/log.h"
#include "mainwindow/editorstate.h"
#include "project/autosave.h"
#include "project/container.h"
#include "project/dialogprojectsettingform.h"
#include "project/pagefile.h"
#include "project/projectstate.h"
#include "resources/dialogtimeform.h"
#include "support/canvasfixture.h"
#include "support/fulldisk.h"
#include "support/logcapture.h"
#include "support/panellines.h"
#include "support/projectfolder.h"
#include "support/scriptedprompts.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest>
#include <cstring>

namespace {

const QString pageLine = "Page:Page0000;;RGBColor(0,0,0);";

// A design that differs by n: one stand-in widget at x = n.
QStringList design(int n)
{
    return {pageLine, canvasLine("label_1", n, 10, 40, 20)};
}

// Pads to the four digits used in page names and file names: four(3) gives "0003", so page 3 has
// the file Page0003.cfg.
QString four(int n)
{
    return QString::number(n).rightJustified(4, '0');
}

} // namespace

// The window lives for the whole run, while prompts and kind are made anew by init for each case.
// Whatever a case changes on the window or in the global editor state has to be put back by init
// or cleanup, or the next case starts from it.
class TestDesignHistory : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;
    // Filled by openProject, not by init, so a case that never calls openProject has no project.
    // The last folder stays until the next openProject or cleanupTestCase.
    std::unique_ptr<ProjectFolder> folder;
    // Answers the message boxes from messageAnswers and records each request in messages, so no
    // case waits for a user.
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<TestKind> kind;

    // A project of that many colour pages with its page table, page current.
    void openProject(int pages, int current)
    {
        // Sets up the globals and the page table but writes no .cfg, no snapshot and no pageLines.
        // A case that needs a design on disk or on the canvas has to add it after this call.
        folder = std::make_unique<ProjectFolder>();
        projectDir = folder->path();
        // QFile creates no folders, so Plugin has to exist before cfg() and snapshot() paths can
        // be written.
        folder->writeFile("Plugin/keep", "");
        projectFilePath = projectDir + "demo.uiprj";
        // Points the crash record into this case's own folder, so a check that it is missing or
        // present can't be misled by another case.
        window->backupFilePath = projectDir + "backup.txt";
        pageList.clear();
        pageModel->clear();
        pageModel->setColumnCount(2);
        for (int i = 0; i < pages; ++i) {
            // The table row repeats the page number and colour of the pageList entry; both lists
            // need the same length and order because pages are addressed by index.
            pageList << "Page" + four(i) + ":RGBColor(0,0,0);;RGBColor(0,0,0);";
            pageModel->appendRow({new QStandardItem(four(i)), new QStandardItem("RGBColor(0,0,0)")});
        }
        currentPageIndex = current;
        // Starts from a fresh record so that no field of an earlier case's page survives, then
        // gives it the number of the current page.
        currentPageRecord = PageRecord();
        currentPageRecord.pageEntryNumber = current;
        designWidth = 800;
        designHeight = 480;
    }
    QString plugin(const QString &name) const { return projectDir + "Plugin/" + name; }
    // For page 3 and n = 12 this gives Plugin/Page0003.cfb12: the page number is padded, the
    // snapshot number is not.
    QString snapshot(int page, int n) const { return plugin("Page" + four(page) + ".cfb" + QString::number(n)); }
    QString cfg(int page) const { return plugin("Page" + four(page) + ".cfg"); }
    void writeFile(const QString &path, const QStringList &lines) const
    {
        QFile file(path);
        // In a helper a failed QVERIFY returns from the helper only; the case is marked as failed
        // but runs on.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write((lines.join('\n') + '\n').toUtf8());
    }
    QByteArray bytes(const QString &path) const
    {
        QFile file(path);
        // A missing file and an empty one both give an empty array, so cases that must tell them
        // apart ask QFile::exists as well.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList backupLines() const
    {
        // The newline at the end of the record would give an empty last entry; skipping empty
        // parts leaves one entry per recorded path.
        return QString::fromUtf8(bytes(window->backupFilePath)).split('\n', Qt::SkipEmptyParts);
    }
    // The close handler's answer to the scripted box: accepted or not.
    bool closeAccepted()
    {
        // A QCloseEvent starts out accepted, so false means the handler refused it. Sending the
        // event directly runs the handler but, unlike QWidget::close, does not hide the window,
        // which lets the cases after it use the same one.
        QCloseEvent event;
        QCoreApplication::sendEvent(window.get(), &event);
        return event.isAccepted();
    }

private slots:
    void initTestCase()
    {
        window = openCanvasWindow();
        // The timer is checked here, before it is stopped: it has to run from the start with 5000
        // ms between timeouts. Afterwards the cases call Auto_save themselves, since a timeout in
        // the middle of a case could add a snapshot and move the cursor.
        QVERIFY(window->autoSaveTimer->isActive());
        QCOMPARE(window->autoSaveTimer->interval(), 5000);
        window->autoSaveTimer->stop();
    }
    void cleanupTestCase()
    {
        kind.reset();
        folder.reset();
        closeCanvasWindow(window);
    }
    void init()
    {
        edition = Edition::Plantor;
        prompts = std::make_unique<ScriptedPrompts>();
        kind = std::make_unique<TestKind>("label");
        resetCanvas(*window);
        // Puts each page's cursor back on its .cfg; a cursor left from an earlier case would name
        // a snapshot that the new project folder doesn't have.
        std::memset(snapshotCursor, 0, sizeof snapshotCursor);
        skipNextSnapshot = 0;
        pageModified = 0;
        restoreFromBackup = 0;
        unreadPageNumber = -1;
        // Some cases switch the key, and a failed check returns before their own line that puts it
        // back. Setting it here keeps such a failure from spreading to later cases.
        supplierKey = defaultSupplierKey;
        window->autoSaveIndex = 1;
    }
    void cleanup()
    {
        resetCanvas(*window);
        kind.reset();
        prompts.reset();
        projectDir.clear();
        projectFilePath.clear();
        // Stands last so that a failure here can't skip the resets above. A hold that was never
        // released would make Auto_save do nothing in the cases that follow.
        QCOMPARE(autoSaveHoldCount, 0);
    }

    // --- Snapshots ---

    void fiftyOneSnapshotsRing()
    {
        openProject(4, 3);
        LogCapture log;
        QStringList expected;
        for (int i = 1; i <= 51; ++i) {
            pageLines = design(i);
            window->savePageSnapshot(3);
            // Snapshot numbers run from 1 to 50 and then start over: i = 50 gives 49 % 50 + 1 =
            // 50, and i = 51 gives 50 % 50 + 1 = 1. Number 0 is left out because the cursor uses
            // it for the .cfg.
            expected << "Page0003cfb NO." + QString::number((i - 1) % 50 + 1);
        }
        for (int n = 1; n <= 50; ++n) QVERIFY(QFile::exists(snapshot(3, n)));
        QVERIFY(!QFile::exists(snapshot(3, 51)));
        QCOMPARE(int(snapshotCursor[3]), 1);
        // The 51st design replaced the first one in slot 1. The record names just this last file,
        // so each snapshot overwrites the record and does not append to it.
        QCOMPARE(readProjectTextFile(snapshot(3, 1)), design(51));
        QCOMPARE(log.lines, expected);
        QCOMPARE(backupLines(), QStringList{snapshot(3, 1)});
    }

    void unchangedSnapshotWritesNothing()
    {
        openProject(4, 3);
        pageLines = design(1);
        window->savePageSnapshot(3);
        window->savePageSnapshot(3);
        // The second call finds pageLines equal to the snapshot the cursor names, so the cursor
        // stays at 1. The first call did write, as the page had no .cfg to be equal to.
        QCOMPARE(int(snapshotCursor[3]), 1);
        QVERIFY(QFile::exists(snapshot(3, 1)));
        QVERIFY(!QFile::exists(snapshot(3, 2)));
        QCOMPARE(backupLines(), QStringList{snapshot(3, 1)});
    }

    // A snapshot that cannot be written moves no cursor and records nothing.
    void failedSnapshotKeepsCursor()
    {
        openProject(4, 3);
        pageLines = design(1);
        window->savePageSnapshot(3);
        QVERIFY(QDir().mkpath(snapshot(3, 2))); // a folder where the file should go
        pageLines = design(2);
        window->savePageSnapshot(3);
        // Cursor and record both stay on snapshot 1, the last one that was really written. If the
        // cursor moved on before the write succeeded, it would name a slot without a design.
        QCOMPARE(int(snapshotCursor[3]), 1);
        QCOMPARE(backupLines(), QStringList{snapshot(3, 1)});
        QCOMPARE(prompts->messages.size(), 1);
        QVERIFY(prompts->messages.first().text.contains("Fail to open this file"));
    }

    // A new page keeps the design of the page it leaves as its next snapshot,
    // which the cursor names only once it is written.
    void newPageSnapshotOfThePageLeft_data()
    {
        // clang-format off
        QTest::addColumn<bool>("unread");
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<int>("cursor");
        // The cursor column is the expected value for the page being left: 1 when its snapshot was
        // written, 0 when the write failed or the page had never been read.
        QTest::newRow("written") << false << false << 1;
        QTest::newRow("write failed") << false << true << 0;
        QTest::newRow("unread page") << true << false << 0;
        // clang-format on
    }
    void newPageSnapshotOfThePageLeft()
    {
        QFETCH(bool, unread);
        QFETCH(bool, blocked);
        QFETCH(int, cursor);
        openProject(2, 1);
        pageLines = unread ? QStringList() : design(1);
        if (unread) unreadPageNumber = 1;
        if (blocked) QVERIFY(QDir().mkpath(snapshot(1, 1)));
        window->newPage();
        QCOMPARE(int(snapshotCursor[1]), cursor);
        // Asks for isFile because in the blocked row a folder sits at this path, and a plain
        // exists would be true there too.
        QCOMPARE(QFileInfo(snapshot(1, 1)).isFile(), cursor == 1);
        // Pages 0 and 1 exist, so the new page gets index 2. This holds in the failing rows as
        // well: a snapshot that can't be kept doesn't stop the new page.
        QCOMPARE(currentPageIndex, 2);
    }

    // --- Stepping ---

    void stepping_data()
    {
        // clang-format off
        QTest::addColumn<int>("snapshots");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<bool>("next");
        QTest::addColumn<int>("expected"); // cursor after the step; its file is loaded
        // With five snapshots the steps go round six stops, 0 for the .cfg and 1 to 5 for the
        // snapshots: next from 5 gives 0, and previous from 0 gives 5. Without snapshots the only
        // stop is 0, so both directions load the .cfg again.
        QTest::newRow("next from last wraps to cfg") << 5 << 5 << true << 0;
        QTest::newRow("previous from cfg to last") << 5 << 0 << false << 5;
        QTest::newRow("next") << 5 << 2 << true << 3;
        QTest::newRow("previous") << 5 << 2 << false << 1;
        QTest::newRow("next without snapshots") << 0 << 0 << true << 0;
        QTest::newRow("previous without snapshots") << 0 << 0 << false << 0;
        // clang-format on
    }
    void stepping()
    {
        QFETCH(int, snapshots);
        QFETCH(int, cursor);
        QFETCH(bool, next);
        QFETCH(int, expected);
        openProject(1, 0);
        // The .cfg holds design 100 and snapshot n holds design n, so the x of the loaded widget
        // shows which file was read.
        writeFile(cfg(0), design(100));
        for (int n = 1; n <= snapshots; ++n) writeFile(snapshot(0, n), design(n));
        snapshotCursor[0] = uint8_t(cursor);
        LogCapture log;
        if (next) window->on_actionLoad_next_cfb_triggered();
        else window->on_actionLastPageDesign_triggered();
        QCOMPARE(int(snapshotCursor[0]), expected);
        QCOMPARE(pageLines, design(expected == 0 ? 100 : expected));
        const QString file = expected == 0 ? cfg(0) : snapshot(0, expected);
        QVERIFY(log.lines.contains(file));
        // A step records the file it loaded, also when that is the .cfg, so the crash record
        // follows the cursor.
        QCOMPARE(backupLines(), QStringList{file});
        // The load itself takes no snapshot.
        QVERIFY(!QFile::exists(snapshot(0, snapshots + 1)));
        // Shows that the step also put the widget on the canvas and did not just replace
        // pageLines.
        QVERIFY(testKindLabel(1));
    }

    void toolButtonsStepToo()
    {
        openProject(1, 0);
        writeFile(cfg(0), design(100));
        writeFile(snapshot(0, 1), design(1));
        // With one snapshot the step back from the .cfg wraps to snapshot 1, and the step forward
        // from there wraps to the .cfg again.
        window->on_toolButton_Last_clicked();
        QCOMPARE(int(snapshotCursor[0]), 1);
        window->on_toolButton_Next_clicked();
        QCOMPARE(int(snapshotCursor[0]), 0);
        QCOMPARE(pageLines, design(100));
    }

    void stepHidesTheSelectionFrame()
    {
        openProject(1, 0);
        writeFile(cfg(0), design(100));
        // Gives the frame a name other than "null" and shows it first, so that the checks below
        // can pass only if the step itself reset both.
        window->selectFrame->setObjectName("select_frame");
        window->selectFrame->show();
        window->on_actionLoad_next_cfb_triggered();
        QVERIFY(window->selectFrame->isHidden());
        QCOMPARE(window->selectFrame->objectName(), QString("null"));
    }

    void missingSnapshotKeepsCanvas()
    {
        openProject(1, 0);
        for (int n = 1; n <= 5; ++n) writeFile(snapshot(0, n), design(n));
        QFile::remove(snapshot(0, 3));
        snapshotCursor[0] = 4;
        // Canvas and pageLines start as design 4, matching the cursor, so that a step that cleared
        // them before opening the file would be noticed.
        pageLines = design(4);
        window->restoreAllWidgets();
        LogCapture log;
        window->on_actionLastPageDesign_triggered();
        // The cursor moves to 3 although that file can't be opened, which lets a further step get
        // past the gap. Lines, widgets and crash record stay as they were, as no design was
        // loaded.
        QCOMPARE(int(snapshotCursor[0]), 3);
        QVERIFY(log.lines.contains("Open fail: " + snapshot(0, 3)));
        QCOMPARE(pageLines, design(4));
        QVERIFY(testKindLabel(1));
        QVERIFY(!QFile::exists(window->backupFilePath));
    }

    void loadLatestCfgMovesNoCursor()
    {
        openProject(1, 0);
        writeFile(cfg(0), design(100));
        writeFile(snapshot(0, 1), design(1));
        writeFile(snapshot(0, 2), design(2));
        snapshotCursor[0] = 2;
        // Keeps this load from being followed by a snapshot of its own, which would change the
        // cursor checked below.
        skipNextSnapshot = 1;
        window->on_actionLoad_default_cfg_triggered();
        QCOMPARE(pageLines, design(100));
        QCOMPARE(int(snapshotCursor[0]), 2);
        QVERIFY(!QFile::exists(window->backupFilePath));
    }

    // After a step back, the next edit overwrites the following slot.
    void editAfterStepOverwritesNextSlot()
    {
        openProject(1, 0);
        for (int n = 1; n <= 3; ++n) writeFile(snapshot(0, n), design(n));
        snapshotCursor[0] = 3;
        window->on_actionLastPageDesign_triggered();
        pageLines = design(50);
        window->savePageSnapshot(0);
        // The step back moved the cursor from 3 to 2, so the edit goes to slot 3. Design 3 is lost
        // there: the history is a ring of files, not a tree of branches.
        QCOMPARE(int(snapshotCursor[0]), 3);
        QCOMPARE(readProjectTextFile(snapshot(0, 3)), design(50));
    }

    void noProjectNoStep()
    {
        LogCapture log;
        window->on_actionLoad_next_cfb_triggered();
        window->on_actionLastPageDesign_triggered();
        window->on_actionLoad_default_cfg_triggered();
        // A step logs the file it loads or an "Open fail" line, so an empty log shows that no file
        // was even tried.
        QVERIFY(log.lines.isEmpty());
    }

    // --- Auto-save ---

    void autoSaveDoesNothing_data()
    {
        // clang-format off
        QTest::addColumn<int>("autoSave");
        QTest::addColumn<bool>("project");
        QTest::addColumn<bool>("held");
        QTest::newRow("switched off") << 0 << true << false;
        QTest::newRow("no project") << 1 << false << false;
        QTest::newRow("guard held") << 1 << true << true;
        // clang-format on
    }
    void autoSaveDoesNothing()
    {
        QFETCH(int, autoSave);
        QFETCH(bool, project);
        QFETCH(bool, held);
        openProject(1, 0);
        writeFile(cfg(0), design(100));
        // Differs from design 100 in the .cfg, so there is something to save and only the row's
        // own condition can hold the auto-save back.
        pageLines = design(1);
        window->autoSaveIndex = autoSave;
        if (!project) currentPageIndex = -1;
        // The pointer releases the hold when the case ends, also when a failed QVERIFY returns
        // early, so that cleanup finds the hold count at 0.
        std::unique_ptr<AutoSaveHold> hold(held ? new AutoSaveHold : nullptr);
        LogCapture log;
        window->Auto_save();
        QVERIFY(log.lines.isEmpty());
        QVERIFY(!QFile::exists(snapshot(0, 1)));
    }

    void autoSaveTakesOneSnapshot()
    {
        openProject(1, 0);
        writeFile(cfg(0), design(100));
        pageLines = design(1);
        {
            LogCapture log;
            window->Auto_save();
            QCOMPARE(int(snapshotCursor[0]), 1);
            QCOMPARE(readProjectTextFile(snapshot(0, 1)), design(1));
            QRegularExpression stamp("^Auto Save \\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2}$");
            QVERIFY(stamp.match(log.lines.last()).hasMatch());
            QCOMPARE(log.lines.first(), QString("Page0000cfb NO.1"));
            // Idle: two more timeouts write nothing.
            log.lines.clear();
            // pageLines now equals snapshot 1, which the cursor names, so these calls find no
            // change and don't log a time stamp either.
            window->Auto_save();
            window->Auto_save();
            QVERIFY(log.lines.isEmpty());
            QVERIFY(!QFile::exists(snapshot(0, 2)));
        }
        QVERIFY(bytes(cfg(0)) == (design(100).join('\n') + '\n').toUtf8()); // never the .cfg
    }

    void autoSaveLineIsBlue()
    {
        openProject(1, 0);
        writeFile(cfg(0), design(100));
        window->attachLogPanel(); // a LogCapture of another case took the panel's place
        pageLines = design(1);
        window->Auto_save();
        const PanelLine last = panelLines(window->ui->textEdit).last();
        QVERIFY(last.text.startsWith("Auto Save "));
        QCOMPARE(last.colour, QColor(Qt::blue));
        // A line logged after the blue one must have its own colour again; a text colour left set
        // on the panel would tint it.
        appendLog("after");
        const PanelLine after = panelLines(window->ui->textEdit).last();
        QCOMPARE(after.text, QString("after"));
        QVERIFY(after.colour != QColor(Qt::blue));
    }

    // A design file that went missing counts as changed, without a box.
    void autoSaveMissingFileWithoutBox()
    {
        openProject(1, 0);
        // The cursor names snapshot 2, which doesn't exist. Snapshot 1 equals the current lines,
        // yet it doesn't count: the comparison is with the file at the cursor, so the design goes
        // to slot 3.
        snapshotCursor[0] = 2;
        writeFile(snapshot(0, 1), design(1));
        pageLines = design(1);
        window->Auto_save();
        QVERIFY(prompts->messages.isEmpty());
        QCOMPARE(int(snapshotCursor[0]), 3);
        QCOMPARE(readProjectTextFile(snapshot(0, 3)), design(1));
    }

    // A page whose file could not be read: its empty lines are no design.
    void unreadPageIsSkipped()
    {
        openProject(2, 1);
        writeFile(cfg(1), design(1));
        unreadPageNumber = 1;
        pageLines.clear();
        LogCapture log;
        window->Auto_save();
        // The second call must not repeat the log line; otherwise the timer would add one every
        // five seconds while the page stays open.
        window->Auto_save();
        QCOMPARE(log.lines, QStringList{"Page0001.cfg could not be read: its design is not saved"});
        QVERIFY(!QFile::exists(snapshot(1, 1)));
        QVERIFY(prompts->messages.isEmpty());
        // An explicit save skips the unread page too. Writing its empty pageLines would replace
        // the design that is still in the .cfg.
        window->saveAll();
        window->savePageSnapshot(1);
        QCOMPARE(readProjectTextFile(cfg(1)), design(1));
        QVERIFY(!QFile::exists(snapshot(1, 1)));
    }

    // The timer's timeout runs the slot.
    void timerRunsAutoSave()
    {
        openProject(1, 0);
        writeFile(cfg(0), design(100));
        pageLines = design(1);
        // One millisecond in place of five seconds; QTRY_VERIFY runs the event loop, without which
        // the timeout would never be delivered.
        window->autoSaveTimer->start(1);
        QTRY_VERIFY(QFile::exists(snapshot(0, 1)));
        window->autoSaveTimer->stop();
    }

    // --- Saving ---

    void saveCurrentPage()
    {
        openProject(2, 1);
        // With no lines on the page the save writes no file, so an empty .cfg can't come about
        // this way.
        window->on_actionSave_current_pgae_triggered();
        QVERIFY(!QFile::exists(cfg(1)));
        pageLines = design(3);
        pageModified = 1;
        window->on_actionSave_current_pgae_triggered();
        QCOMPARE(readProjectTextFile(cfg(1)), design(3));
        QCOMPARE(pageModified, 0);
        QCOMPARE(int(snapshotCursor[1]), 0);
        QVERIFY(!QFile::exists(snapshot(1, 1)));
    }

    void saveAllCopiesSnapshots()
    {
        openProject(3, 0);
        // Each page takes a different way: page 0 is current and is saved from pageLines, page 1
        // has cursor 0 and keeps its .cfg byte for byte, and page 2 has cursor 4, so snapshot 4
        // becomes its .cfg. The cursor stays at 4.
        pageLines = design(10);
        writeFile(cfg(1), design(11));
        writeFile(cfg(2), design(12));
        writeFile(snapshot(2, 4), design(24));
        snapshotCursor[2] = 4;
        const QByteArray page1 = bytes(cfg(1));
        restoreFromBackup = 1;
        LogCapture log;
        window->on_actionSave_All_triggered();
        QCOMPARE(log.lines.first(), QString("Save all"));
        QCOMPARE(readProjectTextFile(cfg(0)), design(10));
        QCOMPARE(bytes(cfg(1)), page1);
        QCOMPARE(readProjectTextFile(cfg(2)), design(24));
        QCOMPARE(int(snapshotCursor[2]), 4);
        QCOMPARE(readProjectTextFile(projectFilePath), pageList);
        QVERIFY(QFile::exists(projectDir + "demo.ini"));
        QCOMPARE(restoreFromBackup, 0);
    }

    void saveAllMissingSnapshot()
    {
        openProject(3, 0);
        pageLines = design(10);
        writeFile(cfg(2), design(12));
        snapshotCursor[2] = 4;
        LogCapture log;
        // A snapshot that is simply missing is logged but is no failure: the result is true and
        // the .cfg keeps design 12. The damaged snapshot in the next case gives false.
        QVERIFY(window->saveAll());
        QVERIFY(log.lines.contains("Page0002.cfb4 isn't exists"));
        QCOMPARE(readProjectTextFile(cfg(2)), design(12));
    }

    // A snapshot that fails its check gives no lines: the .cfg keeps its design.
    void saveAllKeepsCfgOfDamagedSnapshot()
    {
        openProject(3, 0);
        pageLines = design(10);
        writeFile(cfg(2), design(12));
        // The snapshot is written under another key and read under the default one, so its check
        // fails while the file itself is there.
        supplierKey = defaultSupplierKey ^ 0x5A5A5A5Au;
        writeProjectContainer(design(24).join('\n') + '\n', snapshot(2, 4));
        supplierKey = defaultSupplierKey;
        snapshotCursor[2] = 4;
        LogCapture log;
        QVERIFY(!window->saveAll());
        QVERIFY(log.lines.contains("Page0002.cfb4 can't be read: Page0002.cfg is kept"));
        QCOMPARE(readProjectTextFile(cfg(2)), design(12));
        QCOMPARE(readProjectTextFile(cfg(0)), design(10));
    }

    void saveAllWithoutProject()
    {
        restoreFromBackup = 1;
        LogCapture log;
        window->on_actionSave_All_triggered();
        QCOMPARE(log.lines, QStringList{"Save all"});
        QCOMPARE(restoreFromBackup, 0);
    }

    void saveAllReportsFailure()
    {
        openProject(2, 0);
        pageLines = design(10);
        QVERIFY(QDir().mkpath(cfg(0)));
        // A folder in the place of the .cfg makes that write fail. Save All reports it only at the
        // end, after going on to the page list.
        QVERIFY(!window->saveAll());
        // The rest is still saved.
        QCOMPARE(readProjectTextFile(projectFilePath), pageList);
    }

    // On a full disk Save All keeps the page files, the page list and the
    // settings file as they were and says so; the designs restored from the
    // crash record stay where the pages are read from.
    void fullDiskSaveAllKeepsTheFiles_data() { addFullDiskRows(); }
    void fullDiskSaveAllKeepsTheFiles()
    {
        QFETCH(int, disk);
        openProject(3, 0);
        pageLines = design(10);
        writeFile(cfg(0), design(1));
        writeFile(cfg(2), design(2));
        writeFile(snapshot(2, 4), design(24));
        snapshotCursor[2] = 4;
        folder->writeFile("demo.uiprj", "Page0000:RGBColor(1,1,1);;RGBColor(0,0,0);\n");
        folder->writeFile("demo.ini", "[old]\n");
        restoreFromBackup = 1;
        QMap<QString, QByteArray> old;
        for (const QString &path : {cfg(0), cfg(2), projectFilePath, projectDir + "demo.ini"}) old[path] = bytes(path);
        LogCapture log;
        // The closure packs the log and the flag into its answer, the flag as last line; the
        // checks below use just this answer and the file contents gathered by the run.
        const FullDiskRun run = runOnFullDisk(FullDisk(disk), projectDir, old.keys(), [&] {
            window->on_actionSave_All_triggered();
            return (log.lines.join('\n') + "\nrestore " + QString::number(restoreFromBackup)).toUtf8();
        });
        FULL_DISK_RAN(run);
        QCOMPARE(run.files, old);
        const QStringList lines = QString::fromUtf8(run.answer).split('\n');
        QCOMPARE(lines.first(), QString("Save all"));
        QVERIFY2(lines.contains("Not every file was saved"), qPrintable(lines.join('|')));
        // The flag is cleared only by a complete save. Here it has to stay 1, as the .cfg files
        // still hold the older designs.
        QCOMPARE(lines.last(), QString("restore 1"));
    }

    // On a full disk a snapshot over one of an earlier round keeps that one
    // whole; the cursor and the crash record stay on the design they named.
    void fullDiskSnapshotKeepsItsSlot_data() { addFullDiskRows(); }
    void fullDiskSnapshotKeepsItsSlot()
    {
        QFETCH(int, disk);
        openProject(1, 0);
        pageLines = design(1);
        window->savePageSnapshot(0);
        // Slot 2 is filled as if the ring had been round once, so the failing write aims at a file
        // with a design worth keeping.
        writeFile(snapshot(0, 2), design(99));
        const QStringList watched{snapshot(0, 2), window->backupFilePath};
        QMap<QString, QByteArray> old;
        for (const QString &path : watched) old[path] = bytes(path);
        pageLines = design(2);
        const FullDiskRun run = runOnFullDisk(FullDisk(disk), projectDir, watched, [&] {
            window->savePageSnapshot(0);
            QByteArray answer = QByteArray::number(snapshotCursor[0]);
            for (const MessageBoxRequest &m : prompts->messages) answer += '\n' + m.text.toUtf8();
            return answer;
        });
        FULL_DISK_RAN(run);
        QCOMPARE(run.files, old);
        // The answer is the cursor followed by one line per box, so "1\n" checks two things: the
        // cursor stayed at 1 and at least one box was shown.
        QVERIFY(run.answer.startsWith("1\n"));
        QVERIFY(run.answer.contains("Fail to open this file"));
    }

    // The auto-save on a full disk says "Auto Save" for no snapshot, and its
    // retries every five seconds show the failure's box once, not each time.
    void fullDiskAutoSaveSaysSoOnce_data() { addFullDiskRows(); }
    void fullDiskAutoSaveSaysSoOnce()
    {
        QFETCH(int, disk);
        openProject(1, 0);
        writeFile(cfg(0), design(100));
        pageLines = design(1);
        const FullDiskRun run = runOnFullDisk(FullDisk(disk), projectDir, {snapshot(0, 1)}, [&] {
            LogCapture log;
            for (int i = 0; i < 3; ++i) window->Auto_save();
            const bool autoSaveLogged = std::any_of(log.lines.cbegin(), log.lines.cend(),
                                                    [](const QString &l) { return l.startsWith("Auto Save"); });
            return QByteArray::number(snapshotCursor[0]) + ' ' + QByteArray::number(prompts->messages.size()) + ' '
                   + QByteArray(autoSaveLogged ? "logged" : "quiet");
        });
        FULL_DISK_RAN(run);
        // After three attempts the cursor is still 0, one box was shown in all and no "Auto Save"
        // line was logged.
        QCOMPARE(run.answer, QByteArray("0 1 quiet"));
        QVERIFY(!run.files.contains(snapshot(0, 1)) || run.files.value(snapshot(0, 1)).isEmpty());
        // Room again: the next auto-save writes its snapshot and says so.
        prompts->messages.clear();
        LogCapture log;
        window->Auto_save();
        QCOMPARE(int(snapshotCursor[0]), 1);
        QVERIFY(log.lines.last().startsWith("Auto Save "));
        QVERIFY(prompts->messages.isEmpty());
    }

    // --- Closing ---

    void closeWithoutProject_data()
    {
        // clang-format off
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("yes") << int(QMessageBox::Yes) << true;
        QTest::newRow("no") << int(QMessageBox::No) << false;
        QTest::newRow("box closed") << int(QMessageBox::NoButton) << false;
        // clang-format on
    }
    void closeWithoutProject()
    {
        QFETCH(int, answer);
        QFETCH(bool, accepted);
        ProjectFolder marker;
        marker.writeFile("backup.txt", "x\n");
        // Without openProject the record path is still that of an earlier case, so it is set to a
        // folder of this case's own.
        window->backupFilePath = marker.path() + "backup.txt";
        if (answer != QMessageBox::NoButton) prompts->messageAnswers << QMessageBox::StandardButton(answer);
        QCOMPARE(closeAccepted(), accepted);
        QCOMPARE(prompts->messages.size(), 1);
        const MessageBoxRequest &box = prompts->messages.first();
        QCOMPARE(box.title, QString("Message"));
        QCOMPARE(box.text, QString("<font color='blue'>Do you want to quit?    </font>"));
        QCOMPARE(box.icon, QMessageBox::Question);
        QCOMPARE(box.buttons.size(), 2);
        QCOMPARE(box.buttons.at(0).second, QString("Yes"));
        QCOMPARE(box.buttons.at(1).second, QString("No"));
        // Without a project even an accepted close leaves the record in place; closeWithProject
        // checks that a close with a project removes it.
        QVERIFY(QFile::exists(window->backupFilePath));
    }

    void closeWithProject_data()
    {
        // clang-format off
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("saved");
        QTest::newRow("save and quit") << int(QMessageBox::Save) << true << true;
        QTest::newRow("quit") << int(QMessageBox::Discard) << true << false;
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << false;
        QTest::newRow("box closed") << int(QMessageBox::NoButton) << false << false;
        // clang-format on
    }
    void closeWithProject()
    {
        QFETCH(int, answer);
        QFETCH(bool, accepted);
        QFETCH(bool, saved);
        openProject(1, 0);
        folder->writeFile("backup.txt", "x\n");
        pageLines = design(5);
        if (answer != QMessageBox::NoButton) prompts->messageAnswers << QMessageBox::StandardButton(answer);
        QCOMPARE(closeAccepted(), accepted);
        const MessageBoxRequest &box = prompts->messages.first();
        QCOMPARE(box.text, QString("<font color='blue'>Save the current uiprj?</font>"));
        QCOMPARE(box.icon, QMessageBox::Question);
        QCOMPARE(box.title, QString("Message"));
        QCOMPARE(box.buttons.size(), 3);
        // Qt shows "&&" on a button as a single ampersand; a single one would mark a shortcut key
        // and vanish from the text.
        QCOMPARE(box.buttons.at(0), qMakePair(QMessageBox::Save, QString("Save && Quit")));
        QCOMPARE(box.buttons.at(1), qMakePair(QMessageBox::Discard, QString("Quit")));
        QCOMPARE(box.buttons.at(2), qMakePair(QMessageBox::Cancel, QString("Cancel")));
        // Escape and Enter both mean Cancel, so a stray key press can neither drop the unsaved
        // design nor close the window.
        QCOMPARE(box.escapeButton, QMessageBox::Cancel);
        QCOMPARE(box.defaultButton, QMessageBox::Cancel);
        QCOMPARE(QFile::exists(window->backupFilePath), !accepted);
        // openProject writes no .cfg, so the file can exist only if the close saved the page.
        QCOMPARE(QFile::exists(cfg(0)), saved);
    }

    // Right after Save All nothing is left to save: the plain quit question,
    // and a clean close removes the crash marker.
    void closeAfterSaveAllOnlyAsksToQuit_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("yes") << int(QMessageBox::Yes) << true;
        QTest::newRow("no") << int(QMessageBox::No) << false;
    }
    void closeAfterSaveAllOnlyAsksToQuit()
    {
        QFETCH(int, answer);
        QFETCH(bool, accepted);
        openProject(2, 0);
        folder->writeFile("backup.txt", "x\n");
        pageLines = design(5);
        window->on_actionSave_All_triggered();
        QVERIFY(!window->saveState().asksToSave());
        prompts->messageAnswers << QMessageBox::StandardButton(answer);
        QCOMPARE(closeAccepted(), accepted);
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages.first().text, QString("<font color='blue'>Do you want to quit?    </font>"));
        QCOMPARE(QFile::exists(window->backupFilePath), !accepted);
    }

    // Each file Save All writes counts: a change to any of them brings the
    // save question back.
    void everySavedFileCounts_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("current page") << 0;
        QTest::newRow("another page's snapshot") << 1;
        QTest::newRow("page list") << 2;
        QTest::newRow("settings") << 3;
        QTest::newRow("settings file gone") << 4;
        QTest::newRow("page file gone") << 5;
        QTest::newRow("protected form") << 6;
    }
    void everySavedFileCounts()
    {
        QFETCH(int, change);
        openProject(2, 0);
        pageLines = design(5);
        writeFile(cfg(1), design(11));
        // Each row starts from a saved state with nothing to ask, so the one change made in the
        // switch has to be what brings the question back.
        QVERIFY(window->saveAll());
        QVERIFY(!window->saveState().asksToSave());
        // A snapshot equal to its .cfg changes nothing.
        writeFile(snapshot(1, 2), design(11));
        // The cursor moves from 0 to 2, but Save All would write the same design 11 to the .cfg.
        // What counts is the content to be written, not the cursor.
        snapshotCursor[1] = 2;
        QVERIFY(!window->saveState().changed);
        switch (change) {
        // Appends the widget line of design 6, so the page has one line more than its saved .cfg.
        case 0: pageLines << design(6).last(); break;
        case 1: writeFile(snapshot(1, 2), design(12)); break;
        case 2: pageList[1] = "Page0001:RGBColor(0,0,0);Start;RGBColor(0,0,0);"; break;
        case 3: window->projectSettingDialog->ui->lineEdit_LangueNum->setText("7"); break;
        case 4: QVERIFY(QFile::remove(projectDir + "demo.ini")); break;
        case 5: QVERIFY(QFile::remove(cfg(0))); break;
        // Lines, page list and settings all stay the same; the key alone makes the saved files
        // count as changed.
        case 6: supplierKey = defaultSupplierKey ^ 0x5A5A5A5Au; break;
        }
        LogCapture log;
        QVERIFY(window->saveState().changed);
        QVERIFY(!window->saveState().pagesReadDamaged);
        // Asking for the save state compares without side effects on the log, since it is only a
        // question and saves nothing.
        QVERIFY(log.lines.isEmpty());
        prompts->messageAnswers << QMessageBox::Cancel;
        QVERIFY(!closeAccepted());
        QCOMPARE(prompts->messages.first().text, QString("<font color='blue'>Save the current uiprj?</font>"));
        QCOMPARE(prompts->messages.first().defaultButton, QMessageBox::Cancel);
        supplierKey = defaultSupplierKey;
    }

    // A build stamps compileDateTime with its clock; that alone is nothing to
    // save, unless the time stamp is fixed.
    void buildClockCountsOnlyWhenFixed_data()
    {
        QTest::addColumn<bool>("fixed");
        QTest::newRow("build clock") << false;
        QTest::newRow("fixed stamp") << true;
    }
    void buildClockCountsOnlyWhenFixed()
    {
        QFETCH(bool, fixed);
        QVERIFY(window->dialogTime);
        // Set before saveAll, so that the tick itself is already saved and only the clock differs
        // afterwards.
        window->dialogTime->ui->checkBox_Time->setChecked(fixed);
        openProject(1, 0);
        pageLines = design(5);
        QVERIFY(window->saveAll());
        QVERIFY(!window->saveState().asksToSave());
        // Stands in for a build 90 seconds later. With a fixed stamp the new time is a change to
        // save; without it the state stays unchanged.
        compileDateTime = compileDateTime.addSecs(90);
        QCOMPARE(window->saveState().changed, fixed);
        window->dialogTime->ui->checkBox_Time->setChecked(false);
    }

    // A failed save keeps the window and the crash marker.
    void failedSaveStays()
    {
        openProject(1, 0);
        folder->writeFile("backup.txt", "x\n");
        pageLines = design(5);
        QVERIFY(QDir().mkpath(cfg(0)));
        prompts->messageAnswers << QMessageBox::Save;
        QVERIFY(!closeAccepted());
        QVERIFY(QFile::exists(window->backupFilePath));
        // Looks at the last box because the save question, and possibly a box for the failed
        // write, come before it.
        QVERIFY(prompts->messages.last().text.contains("Not every file was saved: the editor stays open"));
    }

    void exitGoesThroughTheQuestion()
    {
        openProject(1, 0);
        folder->writeFile("backup.txt", "x\n");
        // The window has to be visible first, or the check after Cancel could not tell a window
        // that stayed open from one never shown.
        window->show();
        prompts->messageAnswers << QMessageBox::Cancel;
        window->ui->actionExit->trigger();
        QCOMPARE(prompts->messages.size(), 1);
        QVERIFY(window->isVisible());
        QVERIFY(QFile::exists(window->backupFilePath));
        window->hide();
    }

    // --- Mask ---

    void maskedDialog()
    {
        QDialog dialog;
        window->showOverBackgroundMask(&dialog);
        // The second call for the same dialog must not lay another mask over the first, which
        // would darken the window twice and could leave one behind.
        window->showOverBackgroundMask(&dialog);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
        QPointer<QWidget> mask = window->backgroundMask;
        QVERIFY(mask);
        int masks = 0;
        for (QWidget *child : window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (child->styleSheet() == "background-color:rgba(0, 0, 0,60%);") ++masks;
        QCOMPARE(masks, 1);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        // The window lets go of the mask as soon as the dialog closes, while the mask widget
        // itself may be deleted a little later; hence the QTRY check through a QPointer, which
        // turns null on deletion.
        QVERIFY(!window->backgroundMask);
        QTRY_VERIFY(!mask);
    }
};

// Supplies main with the application object the widgets need. The .moc include must follow because
// the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TestDesignHistory)
#include "tst_designhistory.moc"
