// Opening a project, creating one and the language switch over an open
// project, headless through the File actions with scripted prompts.
#include "exports/dialogmodbusform.h"
#include "exports/exportstate.h"
#include "foundation/common/supplierkey.h"
#include "foundation/edition.h"
#include "foundation/foundationstate.h"
#include "foundation/tableview.h"
#include "mainwindow/editorstate.h"
#include "project/container.h"
#include "project/dialogprojectsetting.h"
#include "project/dialogprojectsettingform.h"
#include "project/lastrecords.h"
#include "project/pagefile.h"
#include "project/pagerows.h"
#include "project/projectini.h"
#include "project/projectopen.h"
#include "project/projectsettings.h"
#include "project/projectstate.h"
#include "support/canvasfixture.h"
#include "support/commandlistfixture.h"
#include "support/logcapture.h"
#include "support/scriptedprompts.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>
#include <cstring>

namespace {

// UTF-8 byte order mark. writeLines() puts it in front of its lines, and a page made empty by the
// program is expected to hold exactly these three bytes, so tests compare such a page with pageBom
// itself.
const QByteArray pageBom("\xEF\xBB\xBF");
const QString black = "RGBColor(0,0,0)";

// Pads with zeros on the left and cuts nothing: 3 gives "0003", while a five-digit number would
// stay five digits long.
QString four(int n)
{
    return QString::number(n).rightJustified(4, '0');
}

// One line of the project file's page list, with the same colour in three fields: 0 gives
// "Page0000:RGBColor(0,0,0);RGBColor(0,0,0);RGBColor(0,0,0);". The entries expected for pages made
// from pictures have two fields, so those tests spell them out.
QString colourEntry(int n)
{
    return "Page" + four(n) + ":" + black + ";" + black + ";" + black + ";";
}

// A page file's lines: the page record and one stand-in widget at x = n.
QStringList design(int n)
{
    // The x position is the fingerprint of a design: comparing pageLines with design(n) tells
    // which file was really read. The page record says Page0000 for any n, so it can't be used to
    // tell pages apart.
    return {"Page:Page0000;;RGBColor(0,0,0);", canvasLine("label_1", n, 10, 40, 20)};
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that can't be opened gives the same empty result as an empty one, so a test that
    // expects an empty file has to check separately that it exists.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    // Makes the folder first, so callers can write into Plugin before anything else has created
    // it.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // On failure this leaves only the helper: the test is marked as failed but its caller runs on.
    // The file is closed, and so flushed, when the function returns, which lets the program read
    // it right after.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void writeLines(const QString &path, const QStringList &lines)
{
    // The last line gets its line feed too. An empty list would give the mark and one line feed,
    // which is not the same as a page holding pageBom alone.
    writeBytes(path, pageBom + (lines.join('\n') + '\n').toUtf8());
}

QStringList snapshotFiles(const QString &dir)
{
    // The pattern takes any text after ".cfb", so Page0002.cfb3, Page0002.cfb51 and
    // Page0002.cfb3.txt would all be found. The folder passed in must end with a slash.
    return QDir(dir + "Plugin").entryList({"*.cfb*"}, QDir::Files);
}

} // namespace

// Each test gets its own temporary folder, window and prompts from init(), writes a project into
// the folder, queues the answers to the coming dialogs and then triggers an action. The action
// runs through its dialogs before trigger() returns, so answers must be queued first and results
// can be read straight after. Much of what is checked is global state such as projectFilePath,
// pageList, pageLines and snapshotCursor. It outlives a window, which is why freshWindow() resets
// part of it by hand.
class TestOpenProject : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;
    // Holds the queued answers and records what was asked: messages for message boxes,
    // fileCaptions and fileDirs for file dialogs. An answer left in a queue shows that its dialog
    // never came.
    std::unique_ptr<ScriptedPrompts> prompts;
    // Kept for the length of a test so that testKindLabel(n) can find the widget drawn for a
    // label_n line.
    std::unique_ptr<TestKind> kind;
    // Deletes the folder and all it holds when it is reset, so nothing a test writes beside its
    // project stays behind.
    std::unique_ptr<QTemporaryDir> temp;

    // Ends with a slash, so names are appended directly. Tests also compare it with projectDir and
    // with the recorded folder, which carry the slash as well.
    QString dir() const { return temp->path() + "/"; }
    QString uiprj() const { return dir() + "demo.uiprj"; }
    QString cfg(int page) const { return dir() + "Plugin/Page" + four(page) + ".cfg"; }

    // A saved project of that many colour pages: page list, settings file
    // and the page files (each with its design).
    void writeProject(int pages, const ProjectSettings &settings = ProjectSettings())
    {
        QStringList entries;
        for (int i = 0; i < pages; ++i) {
            // Page i gets design(i + 1), so page 0 is recognised by design(1) and page 2 by
            // design(3). The expected values of the tests below count on this shift.
            entries << colourEntry(i);
            writeLines(cfg(i), design(i + 1));
        }
        writeLines(uiprj(), entries);
        QVERIFY(writeProjectSettings(uiprj(), settings, false));
    }
    // Open project through its action, answering the file dialog.
    void openThroughAction(const QString &file)
    {
        // Only the file dialog is answered here. When the open project has changes or a crash
        // marker is found, the caller must have queued the message box answers before.
        prompts->fileAnswers << file;
        window->ui->actionInput_uiprj->trigger();
    }
    // New project through its action: the path, the dialog closed, then the
    // picture question answered.
    void newThroughAction(const QString &file, const QString &picture = QString())
    {
        // Both answers are queued at once, but the second is used only when the settings dialog
        // closes. A null picture means that none was picked and gives a project of one black page.
        prompts->fileAnswers << file << picture;
        window->ui->actionNew_project->trigger();
        QVERIFY(window->projectSettingDialog->isVisible());
        QCOMPARE(newProjectInSettings, 1);
        // Closing the dialog is what carries on with the new project: the flag is 1 while the
        // dialog is open and must be back at 0 once close() returns.
        window->projectSettingDialog->close();
        QCOMPARE(newProjectInSettings, 0);
    }
    // The page table as text, number and picture joined by a slash: a black page 0 reads
    // "0000/RGBColor(0,0,0)". One comparison then checks the count, the order and both columns.
    QStringList pageRows() const
    {
        QStringList rows;
        for (int r = 0; r < pageModel->rowCount(); ++r)
            rows << pageModel->index(r, 0).data().toString() + "/" + pageModel->index(r, 1).data().toString();
        return rows;
    }
    // The size of the drawn pixmap, which includes the zoom: a 333 wide design at 1.5 is 500 here.
    QSize canvasSize() const { return window->ui->label_Show->pixmap(Qt::ReturnByValue).size(); }
    // The texts of the recorded message boxes in the order they came, warnings included and not
    // just questions. An empty result therefore means that no box was shown at all.
    QStringList questions() const
    {
        QStringList texts;
        for (const MessageBoxRequest &m : prompts->messages) texts << m.text;
        return texts;
    }
    // Puts the globals named here back to having no project open. The whole snapshotCursor array
    // is cleared and not just the pages of the last project, because the next one may have more
    // pages.
    void resetProjectState()
    {
        projectFilePath.clear();
        projectDir.clear();
        newProjectPath.clear();
        newProjectInSettings = 0;
        skipResolutionQuestion = 0;
        restoreFromBackup = 0;
        unreadPageNumber = -1;
        supplierKey = defaultSupplierKey;
        std::memset(snapshotCursor, 0, sizeof snapshotCursor);
    }
    // Stands for a restart of the program within one test. The old window goes while the globals
    // still describe its project, then they are reset, and only then is the new window built over
    // them. Files on disk are left alone.
    void freshWindow()
    {
        closeCanvasWindow(window);
        resetProjectState();
        window = openCanvasWindow();
        // With the timer running, an automatic save could write snapshots or the marker in the
        // middle of a test and change the files it compares.
        window->autoSaveTimer->stop();
    }

private slots:
    void initTestCase()
    {
        // freshWindow() begins by closing a window, so the first init() needs one to be there.
        window = openCanvasWindow();
        window->autoSaveTimer->stop();
    }
    void cleanupTestCase()
    {
        kind.reset();
        // cleanup() leaves the window of a test open. It is closed by the freshWindow() of the
        // next test, or here after the last one.
        closeCanvasWindow(window);
        resetProjectState();
    }
    void init()
    {
        // Set before the window is built, since a test may have left the other edition behind:
        // olderEditionAsksAboutTheChip() doesn't set it back.
        edition = Edition::Plantor;
        temp = std::make_unique<QTemporaryDir>();
        freshWindow();
        // Made after the window change, so its records start empty and hold nothing from the
        // closing of the previous window.
        prompts = std::make_unique<ScriptedPrompts>();
        kind = std::make_unique<TestKind>("label");
    }
    void cleanup()
    {
        // Goes before the check below: a failed QCOMPARE returns at once, and the next init()
        // would then build the new prompts while the old ones still exist.
        prompts.reset();
        // Automatic saving is held back by a counter. A value other than 0 means that some path
        // through the test, perhaps an early return, took a hold without releasing it.
        QCOMPARE(autoSaveHoldCount, 0);
        kind.reset();
        temp.reset();
    }

    // --- End to end ---

    void newSaveQuitReopen()
    {
        LogCapture log;
        newThroughAction(uiprj());
        QVERIFY(log.lines.contains("make new"));
        QCOMPARE(prompts->fileCaptions, (QStringList{"Save uiprj files", "Select Image files"}));
        // Compared as text and not as a path, so the number of slashes counts too.
        QCOMPARE(prompts->fileDirs.at(1), dir() + "//Picture");
        for (const char *name :
             {"Picture", "FontBin", "Gif", "Icon", "Music", "Plugin", "Video", "WavBin", "MultiLanguage"})
            QVERIFY2(QFileInfo(dir() + name).isDir(), name);
        QCOMPARE(fileBytes(cfg(0)), pageBom);
        QCOMPARE(QString::fromUtf8(fileBytes(uiprj())).remove(QChar(0xFEFF)).trimmed(), colourEntry(0));
        QVERIFY(fileBytes(dir() + "demo.ini").startsWith(pageBom + "[INFO]"));
        // Existence is checked apart from the content, because fileBytes() also returns nothing
        // for a file that isn't there.
        QVERIFY(QFileInfo(dir() + "backup.txt").isFile());
        QCOMPARE(fileBytes(dir() + "backup.txt"), QByteArray());
        QCOMPARE(pageRows(), QStringList{"0000/" + black});
        const QString title = "Plantor_V1.10   uiprj name: " + uiprj();
        QCOMPARE(window->windowTitle(), title);
        QCOMPARE(canvasSize(), QSize(320, 240));
        QCOMPARE(pixmapPixel(window->ui->label_Show, 100, 100), QColor(0, 0, 0));
        QCOMPARE(zoomFactor, 1.0f);
        // The record keeps the folder of the last project, with its slash, and not the project
        // file.
        QCOMPARE(readUiprjPath(), dir());
        QCOMPARE(currentPageIndex, 0);
        QVERIFY(questions().isEmpty());

        window->ui->actionSave_All->trigger();
        // Right after Save All nothing is left to save: only the quit question.
        QVERIFY(!window->saveState().asksToSave());
        // Queued only after the check that nothing is left to save, so this single Yes can go to
        // no other question than the one about quitting.
        prompts->messageAnswers << QMessageBox::Yes;
        // Exit's close, without letting the last window's close end the application.
        QCloseEvent close;
        QCoreApplication::sendEvent(window.get(), &close);
        // A close event starts out accepted, so this holds only if the window didn't refuse it.
        // sendEvent() returns after the handler has run.
        QVERIFY(close.isAccepted());
        QCOMPARE(prompts->messages.size(), 1);
        QVERIFY(prompts->messages.first().text.contains("Do you want to quit?"));
        // backup.txt is the crash marker: a clean quit removes it, and the next open would ask
        // about restoring if it were still there.
        QVERIFY(!QFileInfo::exists(dir() + "backup.txt"));

        freshWindow();
        prompts.reset(); // the old one's going would uninstall the new one
        prompts = std::make_unique<ScriptedPrompts>();
        LogCapture reopened;
        openThroughAction(uiprj());
        QVERIFY(questions().isEmpty());
        for (const QString &line : {"input", "crc_ok = 0", "Load uiprj .... page number is 1"})
            QVERIFY2(reopened.lines.contains(line), qPrintable(line));
        QCOMPARE(prompts->fileCaptions, QStringList{"Select uiprj files"});
        // The start folder comes from the record on disk, since freshWindow() has emptied
        // projectDir by now.
        QCOMPARE(prompts->fileDirs.first(), dir());
        QCOMPARE(pageRows(), QStringList{"0000/" + black});
        QCOMPARE(window->windowTitle(), title);
        QCOMPARE(canvasSize(), QSize(320, 240));
        QCOMPARE(pixmapPixel(window->ui->label_Show, 100, 100), QColor(0, 0, 0));
        QVERIFY(QFileInfo(dir() + "backup.txt").isFile());
        // Opened as it was saved: another open asks nothing.
        QVERIFY(!window->saveState().asksToSave());
        // The marker exists at this point, written by the open just before. Opening the same
        // project again must not take its own marker for one left by a crash.
        openThroughAction(uiprj());
        QVERIFY(questions().isEmpty());
        QCOMPARE(prompts->fileCaptions.size(), 2);
    }

    // --- Opening ---

    void threePagesOneMissing()
    {
        writeProject(3);
        QFile::remove(cfg(1));
        // A leftover snapshot and a cursor standing at 4, but no backup.txt. Without the marker
        // this counts as a clean start: nothing is asked, the snapshot is deleted and the cursors
        // go back to 0.
        writeLines(dir() + "Plugin/Page0002.cfb4", design(9));
        snapshotCursor[2] = 4;
        openThroughAction(uiprj());
        // The page file that was removed is made again, empty, and its page stays in the list.
        QCOMPARE(fileBytes(cfg(1)), pageBom);
        QCOMPARE(pageRows(), (QStringList{"0000/" + black, "0001/" + black, "0002/" + black}));
        QCOMPARE(pageList.size(), 3);
        QCOMPARE(currentPageIndex, 0);
        QCOMPARE(pageLines, design(1));
        QVERIFY(testKindLabel(1));
        // QCOMPARE needs both sides to be of one type, hence the int().
        for (int i = 0; i < 3; ++i) QCOMPARE(int(snapshotCursor[i]), 0);
        QVERIFY(snapshotFiles(dir()).isEmpty());
        QCOMPARE(restoreFromBackup, 0);
        QCOMPARE(window->backupFilePath, dir() + "backup.txt");
        // Made empty; the first snapshot of the load is recorded in it.
        QVERIFY(QFileInfo(window->backupFilePath).isFile());
        QVERIFY(questions().isEmpty());
        const QComboBox *start = window->projectSettingDialog->ui->comboBox_SPage;
        QCOMPARE(start->count(), 3);
        QCOMPARE(start->itemText(2), QString("Page0002"));
        QVERIFY(QFileInfo(dir() + "MultiLanguage").isDir());
    }

    void rotation_data()
    {
        // clang-format off
        QTest::addColumn<int>("rotation");
        QTest::addColumn<QSize>("design");
        // A quarter turn swaps the sides: 1024 by 600 becomes 600 by 1024 at 90 and 270, and stays
        // as it is at 0 and 180.
        QTest::newRow("0") << 0 << QSize(1024, 600);
        QTest::newRow("90") << 1 << QSize(600, 1024);
        QTest::newRow("180") << 2 << QSize(1024, 600);
        QTest::newRow("270") << 3 << QSize(600, 1024);
        // clang-format on
    }
    void rotation()
    {
        QFETCH(int, rotation);
        QFETCH(QSize, design);
        ProjectSettings settings;
        settings.xSize = "1024";
        settings.ySize = "600";
        settings.rotation = rotation;
        writeProject(1, settings);
        openThroughAction(uiprj());
        QCOMPARE(QSize(designWidth, designHeight), design);
        QCOMPARE(int(screenRotation), rotation);
        QCOMPARE(canvasSize(), design);
        QCOMPARE(QSize(currentPageRecord.W, currentPageRecord.H), design);
        // The panel size and the label keep the unrotated 1024 by 600 in all four rows. Only the
        // design size, the page record and the canvas turn.
        QCOMPARE(panelWidth, 1024);
        QCOMPARE(window->resolutionLabel.text(), QString("Resolution: 1024*600     "));
    }

    // The open keeps the zoom: the canvas at the nearest pixel, the design
    // size back to the nearest number.
    void openKeepsZoom()
    {
        ProjectSettings settings;
        settings.xSize = "333";
        settings.ySize = "101";
        writeProject(1, settings);
        // Set before the open, since the point is that loading a project must not put it back to
        // 1.
        zoomFactor = 1.5f;
        openThroughAction(uiprj());
        QCOMPARE(zoomFactor, 1.5f);
        QCOMPARE(canvasSize(), QSize(500, 152)); // 499.5 and 151.5 rounded
        // Going back from the rounded canvas, 500 / 1.5 is 333.3 and 152 / 1.5 is 101.3, so
        // rounding to the nearest gives the sizes of the settings file again. Rounding up would
        // make the page grow on opening.
        QCOMPARE(currentPageRecord.W, 333);
        QCOMPARE(currentPageRecord.H, 101);
    }

    // A refused project leaves the open one as it was: its marker, its mode,
    // its file and its pages.
    void refusedProjectChangesNothing_data()
    {
        // clang-format off
        QTest::addColumn<QString>("refusal");
        QTest::newRow("chip not for this edition") << "chip";
        QTest::newRow("container of another key") << "illegal";
        QTest::newRow("no page") << "null";
        // clang-format on
    }
    void refusedProjectChangesNothing()
    {
        QFETCH(QString, refusal);
        writeProject(2);
        openThroughAction(uiprj());
        // Set by hand to the value an open doesn't normally leave, so a refusal that had already
        // reset it would show at the end.
        restoreFromBackup = 1;
        const QString title = window->windowTitle();

        QTemporaryDir other;
        const QString otherFile = other.path() + "/other.uiprj";
        ProjectSettings settings;
        // Position 3 is refused in this edition, while olderEditionOpensAnyChip() opens the same
        // setting in the other one.
        if (refusal == "chip") settings.chipPosition = 3;
        QVERIFY(writeProjectSettings(otherFile, settings, false));
        if (refusal == "chip") writeLines(otherFile, {colourEntry(0)});
        // Three ways to a refusal: a good list with a refused chip, a container built with another
        // key, and a file of no bytes, which has no page entry.
        if (refusal == "illegal") writeBytes(otherFile, buildProjectContainer(colourEntry(0) + "\n", 0x12345678u));
        if (refusal == "null") writeBytes(otherFile, QByteArray());

        prompts->messageAnswers << QMessageBox::No;
        openThroughAction(otherFile);
        if (refusal == "chip") {
            // The last message is taken, so the check holds whether or not a question about the
            // open project came before the warning.
            QCOMPARE(prompts->messages.last().title, QString("Warning"));
            QVERIFY(prompts->messages.last().text.contains("This project does not support opening!"));
        }
        if (refusal == "illegal") QVERIFY(prompts->messages.last().text.contains("This is illegal uiprj"));
        QCOMPARE(projectFilePath, uiprj());
        QCOMPARE(projectDir, dir());
        QCOMPARE(window->windowTitle(), title);
        QCOMPARE(pageList.size(), 2);
        QCOMPARE(pageLines, design(1));
        QCOMPARE(window->backupFilePath, dir() + "backup.txt");
        QVERIFY(QFileInfo::exists(dir() + "backup.txt"));
        // The refusal must come before the new project's marker is written. A marker left there
        // would later look like a crash of a project that was never open.
        QVERIFY(!QFileInfo::exists(other.path() + "/backup.txt"));
        QCOMPARE(restoreFromBackup, 1);
    }

    // The older edition asks about a chip beyond its list before anything
    // changes: No leaves the open project as it was, Yes opens the other one
    // as its VX-930. A chip of its own list, or none, asks nothing.
    void olderEditionAsksAboutTheChip_data()
    {
        QTest::addColumn<int>("chip");
        QTest::addColumn<int>("answer");
        // The answer is stored as an int so that -1 can stand for "no question expected", which is
        // no button's value.
        QTest::newRow("VX-530, No") << 10 << int(QMessageBox::No);
        QTest::newRow("VX-610, Yes") << 12 << int(QMessageBox::Yes);
        QTest::newRow("beyond every list, Yes") << 20 << int(QMessageBox::Yes);
        QTest::newRow("VX-510B(RGB) of its own list") << 8 << -1;
    }
    void olderEditionAsksAboutTheChip()
    {
        QFETCH(int, chip);
        QFETCH(int, answer);
        QTemporaryDir other;
        const QString otherFile = other.path() + "/other.uiprj";
        writeLines(otherFile, {colourEntry(0)});
        writeLines(other.path() + "/Plugin/Page0000.cfg", design(7));
        ProjectSettings newer;
        newer.chipPosition = 4;
        QVERIFY(writeProjectSettings(otherFile, newer, false));
        const QString ini = other.path() + "/other.ini";
        // The chip is put in as text, so the settings file can name one that no list holds: with
        // 20 the line becomes "930Type: 20". The search text must match the 4 written just above,
        // or the file would stay unchanged.
        writeBytes(ini, fileBytes(ini).replace("930Type: 4", "930Type: " + QByteArray::number(chip)));
        const QByteArray settingsBefore = fileBytes(ini);

        // The edition has to change between two windows, because the new one is built under it.
        // The other project's files were written before, while the newer edition was still set.
        closeCanvasWindow(window);
        resetProjectState();
        edition = Edition::Tervain;
        window = std::make_unique<QuietMainWindow>();
        window->autoSaveTimer->stop();
        writeProject(2);
        openThroughAction(uiprj());
        QCOMPARE(projectFilePath, uiprj());
        // The default settings hold no chip the older edition would ask about, so the questions
        // counted below come from the other project alone.
        QCOMPARE(prompts->messages.size(), 0);
        const QString title = window->windowTitle();

        if (answer >= 0) prompts->messageAnswers << QMessageBox::StandardButton(answer);
        openThroughAction(otherFile);
        if (answer < 0) {
            QCOMPARE(prompts->messages.size(), 0);
            QCOMPARE(projectFilePath, otherFile);
            // The chip is in this edition's own list, so it is selected under its own number, 8,
            // and not replaced.
            QCOMPARE(window->projectSettingDialog->ui->comboBox_ICType->currentIndex(), chip);
            return;
        }
        QCOMPARE(prompts->messages.size(), 1);
        const MessageBoxRequest &asked = prompts->messages.first();
        QCOMPARE(asked.title, QString("Message"));
        // The question gives a name where some list knows the chip, VX-530 for 10 and VX-610 for
        // 12. For 20 there is no name and the bare number is shown.
        const QString named = chip < 13 ? QString(chip == 10 ? "VX-530" : "VX-610") : QString::number(chip);
        QVERIFY2(asked.text.contains("The project's chip " + named
                                     + " is not in this editor's chip list. Open it as VX-930?"),
                 qPrintable(asked.text));
        // Checked for both answers: neither asking nor opening may write to the settings file.
        // Only the save further down does.
        QCOMPARE(fileBytes(ini), settingsBefore);
        if (answer == QMessageBox::No) {
            QCOMPARE(projectFilePath, uiprj());
            QCOMPARE(window->windowTitle(), title);
            QCOMPARE(pageList.size(), 2);
            QCOMPARE(pageLines, design(1));
            QVERIFY(QFileInfo::exists(dir() + "backup.txt"));
            QVERIFY(!QFileInfo::exists(other.path() + "/backup.txt"));
            return;
        }
        QCOMPARE(projectFilePath, otherFile);
        QCOMPARE(pageLines, design(7));
        // Position 3 is the VX-930 the question offered. The dialog shows the substitute while the
        // file keeps the real chip, and the save below must not mix up the two.
        QCOMPARE(window->projectSettingDialog->ui->comboBox_ICType->currentIndex(), 3);
        // Saved, the settings file still names the chip and every newer key.
        QVERIFY(window->saveAll());
        QCOMPARE(QString::fromUtf8(fileBytes(ini)), QString::fromUtf8(settingsBefore));
    }

    void reopeningOpenProjectAsksNothingMore()
    {
        writeProject(1);
        openThroughAction(uiprj());
        // Something in the copy list before the open, so that the check at the end can show that
        // it is emptied.
        copyList << canvasLine("label_1", 1, 1, 10, 10);
        // An edit the question is about.
        pageLines << canvasLine("label_2", 5, 5, 10, 10);
        prompts->messageAnswers << QMessageBox::No;
        openThroughAction(uiprj());
        QCOMPARE(questions().size(), 1);
        QVERIFY(questions().first().contains("Save the current uiprj?"));
        QCOMPARE(prompts->messages.first().icon, QMessageBox::Question);
        QCOMPARE(prompts->messages.first().title, QString("Message"));
        QCOMPARE(prompts->messages.first().buttons.size(), 3);
        // The project's own marker is on disk during this second open, and still only the save
        // question comes, without one about restoring the last state.
        QCOMPARE(restoreFromBackup, 0);
        QVERIFY(QFileInfo::exists(dir() + "backup.txt"));
        QVERIFY(copyList.isEmpty());
    }

    void olderEditionOpensAnyChip()
    {
        ProjectSettings settings;
        settings.chipPosition = 3;
        writeProject(2, settings);
        // The edition is read when the project opens, so switching it for this one call is enough,
        // although the window was built under the other edition.
        edition = Edition::Tervain;
        openThroughAction(uiprj());
        edition = Edition::Plantor;
        QCOMPARE(projectFilePath, uiprj());
        QCOMPARE(pageList.size(), 2);
        QVERIFY(questions().isEmpty());
    }

    void cancelledSaveQuestionOpensNothing()
    {
        writeProject(1);
        openThroughAction(uiprj());
        pageLines << canvasLine("label_2", 5, 5, 10, 10);
        prompts->messageAnswers << QMessageBox::Cancel;
        // Queued so that the file dialog could be answered if it came. It must still be in the
        // queue afterwards.
        prompts->fileAnswers << uiprj();
        window->ui->actionInput_uiprj->trigger();
        QCOMPARE(prompts->fileAnswers.size(), 1); // the file dialog never came
        // Enter keeps the project open and unsaved: Cancel is the default.
        QCOMPARE(prompts->messages.first().defaultButton, QMessageBox::Cancel);
    }

    // The open and new questions come only while a save would change a file.
    void saveQuestionOnlyForChanges_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::newRow("right after Save All") << false;
        QTest::newRow("edited after it") << true;
    }
    void saveQuestionOnlyForChanges()
    {
        QFETCH(bool, edited);
        writeProject(1);
        openThroughAction(uiprj());
        window->ui->actionSave_All->trigger();
        if (edited) pageLines << canvasLine("label_2", 5, 5, 10, 10);
        prompts->messageAnswers << QMessageBox::Cancel;
        // Returns true when the caller may go on to replace the open project. With nothing changed
        // no question comes and it is true; with the edit the Cancel makes it false.
        QCOMPARE(window->settleOpenProject(), !edited);
        QCOMPARE(questions().size(), edited ? 1 : 0);
        if (edited) QVERIFY(questions().first().contains("Save the current uiprj?"));
        prompts->messages.clear();
        // Assigned and not appended: in the unedited case the first Cancel was never used and
        // would still be in the queue.
        prompts->messageAnswers = {QMessageBox::Cancel};
        // A null path cancels the new project at its file dialog, so the unedited case asks for
        // the path but builds nothing.
        prompts->fileAnswers = QStringList{QString()};
        window->ui->actionNew_project->trigger();
        QCOMPARE(questions().size(), edited ? 1 : 0);
        // The path was asked for only where the question let it go on.
        QCOMPARE(prompts->fileAnswers.isEmpty(), !edited);
    }

    // The missing copy first, then always the older one.
    void pageBackupsAlternate()
    {
        writeProject(1);
        const QString b0 = cfg(0) + ".bak", b1 = cfg(0) + ".bak1";
        openThroughAction(uiprj());
        QVERIFY(!QFileInfo::exists(b0));
        // With no copy there at all, the first backup goes to .bak1. The next open then fills the
        // free .bak.
        QCOMPARE(readProjectTextFile(b1), design(1));

        writeLines(cfg(0), design(2));
        // The page file was changed under the open project, so a save would write the old lines
        // over it and the open asks. No leaves design(2) on disk, and that is what gets backed up.
        prompts->messageAnswers << QMessageBox::No;
        openThroughAction(uiprj());
        QCOMPARE(readProjectTextFile(b0), design(2));
        QCOMPARE(readProjectTextFile(b1), design(1));

        const QDateTime now = QDateTime::currentDateTime();
        // The copies were written moments apart, so their ages are set apart by hand: .bak is 60
        // seconds old and .bak1 120. The older .bak1 must take design(3) while .bak keeps
        // design(2).
        const QList<QPair<QString, int>> ages{{b0, 60}, {b1, 120}};
        for (const auto &age : ages) {
            QFile file(age.first);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(now.addSecs(-age.second), QFileDevice::FileModificationTime));
        }
        writeLines(cfg(0), design(3));
        prompts->messageAnswers << QMessageBox::No;
        openThroughAction(uiprj());
        QCOMPARE(readProjectTextFile(b0), design(2));
        QCOMPARE(readProjectTextFile(b1), design(3));
    }

    void pageBackupTargetRules_data()
    {
        // clang-format off
        QTest::addColumn<int>("age0"); // seconds; -1: no such copy
        QTest::addColumn<int>("age1");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << -1 << -1 << ".bak1";
        QTest::newRow("only bak1") << -1 << 0 << ".bak";
        QTest::newRow("only bak") << 0 << -1 << ".bak1";
        QTest::newRow("bak older") << 100 << 10 << ".bak";
        QTest::newRow("bak1 older") << 10 << 100 << ".bak1";
        QTest::newRow("same second") << 5 << 5 << ".bak1";
        // clang-format on
    }
    void pageBackupTargetRules()
    {
        QFETCH(int, age0);
        QFETCH(int, age1);
        QFETCH(QString, expected);
        const QString page = dir() + "Page0000.cfg";
        // One time for both copies. Two calls could differ slightly, and then the "same second"
        // row would no longer be a tie.
        const QDateTime now = QDateTime::currentDateTime();
        const QList<QPair<QString, int>> ages{{".bak", age0}, {".bak1", age1}};
        for (const auto &age : ages) {
            if (age.second < 0) continue;
            QFile file(page + age.first);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.setFileTime(now.addSecs(-age.second), QFileDevice::FileModificationTime));
        }
        // The page file itself is never made, so the choice rests on the two copies alone. With
        // ages 100 and 10 the older .bak is taken; with 5 and 5 it is .bak1, as when there are
        // none.
        QCOMPARE(pageBackupTarget(page), page + expected);
    }

    // --- Recovery ---

    void recoveryNo()
    {
        writeProject(3);
        writeLines(dir() + "Plugin/Page0002.cfb3", design(30));
        // What a crash leaves behind: the marker naming the last snapshot, the snapshot itself and
        // the number of the last page.
        writeBytes(dir() + "backup.txt", (dir() + "Plugin/Page0002.cfb3\n").toUtf8());
        writeBytes(dir() + "Plugin/LastPage.txt", "2");
        prompts->messageAnswers << QMessageBox::No;
        openThroughAction(uiprj());
        QCOMPARE(questions().size(), 1);
        QCOMPARE(questions().first(),
                 QString("<font color='blue'>Last abnormal exit, need to restore the last state?    </font>"));
        QCOMPARE(prompts->messages.first().buttons.size(), 2);
        QCOMPARE(restoreFromBackup, 0);
        QCOMPARE(currentPageIndex, 0);
        QCOMPARE(pageLines, design(1));
        // After No the state is given up for good: the snapshots are deleted and the project opens
        // at page 0 from its saved file.
        QVERIFY(snapshotFiles(dir()).isEmpty());
    }

    void recoveryYes_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("lastPage");
        QTest::addColumn<QString>("record"); // "<dir>" stands for the project folder
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("lines"); // design(n) expected on the canvas
        QTest::newRow("recorded snapshot") << QByteArray("2") << "<dir>Plugin/Page0002.cfb3" << 2 << 30;
        QTest::newRow("recorded cfg") << QByteArray("1") << "<dir>Plugin/Page0001.cfg" << 1 << 2;
        QTest::newRow("no record: its cfg") << QByteArray("2") << "" << 2 << 3;
        QTest::newRow("missing snapshot: its cfg") << QByteArray("2") << "<dir>Plugin/Page0002.cfb9" << 2 << 3;
        // Only the file name of the record counts. The folder is replaced by this project's
        // Plugin, so a project that was moved can still be restored.
        QTest::newRow("moved project: by its name") << QByteArray("2") << "/elsewhere/Plugin/Page0002.cfb3" << 2 << 30;
        // The last page is 2 but the record names a file of page 0. Showing it would put page 0's
        // widgets under page 2, so page 2's own file is read.
        QTest::newRow("another page's file: its cfg") << QByteArray("2") << "<dir>Plugin/Page0000.cfb3" << 2 << 3;
        QTest::newRow("another file name: its cfg") << QByteArray("2") << "<dir>Plugin/Page0002.cfb3.txt" << 2 << 3;
        QTest::newRow("snapshot beyond 50: its cfg") << QByteArray("2") << "<dir>Plugin/Page0002.cfb51" << 2 << 3;
        // Page 7 isn't among the three pages, so the open falls back to page 0 with its own
        // design(1) and ignores the recorded file.
        QTest::newRow("last page outside the list") << QByteArray("7") << "<dir>Plugin/Page0007.cfb3" << 0 << 1;
        // Without LastPage.txt page 0 is taken. The record names a snapshot of that same page, so
        // it is used and design(40) shows.
        QTest::newRow("no last page record") << QByteArray() << "<dir>Plugin/Page0000.cfb3" << 0 << 40;
        // clang-format on
    }
    void recoveryYes()
    {
        QFETCH(QByteArray, lastPage);
        QFETCH(QString, record);
        QFETCH(int, page);
        QFETCH(int, lines);
        writeProject(3);
        writeLines(dir() + "Plugin/Page0002.cfb3", design(30));
        // This file and the next really exist and hold designs of their own. If one were accepted
        // by mistake, its lines would show up instead of design(3).
        writeLines(dir() + "Plugin/Page0002.cfb51", design(51));
        writeLines(dir() + "Plugin/Page0002.cfb3.txt", design(31));
        writeLines(dir() + "Plugin/Page0000.cfb3", design(40));
        record.replace("<dir>", dir());
        writeBytes(dir() + "backup.txt", (record + "\n").toUtf8());
        if (!lastPage.isEmpty()) writeBytes(dir() + "Plugin/LastPage.txt", lastPage);
        prompts->messageAnswers << QMessageBox::Yes;
        openThroughAction(uiprj());
        QCOMPARE(restoreFromBackup, 1);
        QCOMPARE(currentPageIndex, page);
        QCOMPARE(currentPageRecord.pageEntryNumber, page);
        QCOMPARE(pageLines, design(lines));
        // The snapshots of the last state stay.
        QVERIFY(QFileInfo::exists(dir() + "Plugin/Page0002.cfb3"));
        QCOMPARE(int(snapshotCursor[0]), 0);
    }

    // A failed load shows an empty page, never the previous project's lines.
    void unreadableDesignShowsNothingOld()
    {
        writeProject(1);
        QFile::remove(cfg(0));
        // A folder under the page file's name exists but can't be read as a file, so the open
        // can't make an empty page there as it does when the name is free.
        QVERIFY(QDir().mkpath(cfg(0))); // a folder where the page file should be
        // Stands for the lines of a project that was open before. They must be gone even though
        // there is nothing to put in their place.
        pageLines = design(77);
        openThroughAction(uiprj());
        QVERIFY(pageLines.isEmpty());
        QVERIFY(!testKindLabel(1));
    }

    // --- Damaged files ---

    // A list whose first entry names page 3: the open shows page 3's design
    // (an empty page without its file), never page 0's, and Save All writes
    // no page's widgets under another page's number.
    void firstEntryOfAnotherNumber_data()
    {
        QTest::addColumn<bool>("ownFile");
        QTest::newRow("its file there") << true;
        QTest::newRow("no file of its own") << false;
    }
    void firstEntryOfAnotherNumber()
    {
        QFETCH(bool, ownFile);
        writeProject(1);
        if (ownFile) writeLines(cfg(3), design(4));
        writeLines(uiprj(), {colourEntry(3)});
        // Page 0's file is on disk but no longer in the list, so nothing may read it or write to
        // it from here on.
        const QByteArray pageZero = fileBytes(cfg(0));
        prompts->answerWithDefault = true;
        LogCapture log;
        openThroughAction(uiprj());
        QCOMPARE(pageRows(), QStringList{"0003/" + black});
        QCOMPARE(currentPageRecord.pageEntryNumber, 3);
        const QStringList expected = ownFile ? design(4) : QStringList();
        QCOMPARE(pageLines, expected);
        // Compares as bool: the widget is on the canvas exactly when page 3 has a file.
        QCOMPARE(testKindLabel(1) != nullptr, ownFile);
        QVERIFY(!log.lines.contains("Can't open this file: " + cfg(0)));
        window->ui->actionSave_All->trigger();
        QCOMPARE(fileBytes(cfg(0)), pageZero);
        // Without a file of its own the page is saved as empty. The design of page 0 must not turn
        // up in it.
        QCOMPARE(readProjectTextFile(cfg(3)), expected);
    }

    // A page file cut in its middle and a project file cut in its page
    // list: one warning for each naming it; Save All and Exit with the
    // default buttons leave both byte for byte; the copy only on Overwrite.
    void damagedFilesAreKept()
    {
        writeProject(3);
        writeLines(cfg(0), {design(1).first(), canvasLine("label_1", 1, 10, 40, 20),
                            canvasLine("label_2", 60, 10, 40, 20), canvasLine("label_3", 90, 10, 40, 20)});
        // Keeps the seven letters of label_3 and five bytes after them, so the name of the cut
        // line can still be given in the warning although its fields are incomplete.
        const QByteArray page = fileBytes(cfg(0)).left(fileBytes(cfg(0)).indexOf("label_3") + 12);
        writeBytes(cfg(0), page);
        // The twelve bytes are the line feed and the end of the last entry's third colour. The
        // page number and two whole colours remain, which is why the list still counts three
        // pages.
        const QByteArray list = fileBytes(uiprj()).chopped(12); // in the name of Page0002
        writeBytes(uiprj(), list);
        prompts->answerWithDefault = true;
        openThroughAction(uiprj());

        QCOMPARE(pageList.size(), 3);
        QCOMPARE(questions().size(), 2);
        // The project file is read before its pages, so its warning comes first.
        QVERIFY(questions().at(0).contains(uiprj() + " reads damaged: its last line is cut short. Kept: 3 pages."));
        // The line cut short of its fields is left out, not drawn whole.
        QVERIFY(questions().at(1).contains(cfg(0)
                                           + " reads damaged: its last line is cut short. Kept: the page line and 2 "
                                             "widget lines; the cut line of label_3 is left out."));
        // The page record and two widgets: label_1 and label_2 are kept and the cut label_3 is
        // dropped.
        QCOMPARE(pageLines.size(), 3);
        QVERIFY(testKindLabel(2));
        QVERIFY(!testKindLabel(3));
        for (const MessageBoxRequest &m : prompts->messages) QCOMPARE(m.title, QString("Warning"));
        // The backup copies of the damaged page keep what they held.
        QVERIFY(!QFileInfo::exists(cfg(0) + ".bak1"));
        // Page 1 isn't the one shown but has a copy all the same, so the open backs up more than
        // the current page. Only the damaged one is passed over.
        QVERIFY(QFileInfo::exists(cfg(1) + ".bak1"));

        // Unchanged: nothing to write, nothing asked.
        prompts->messages.clear();
        QVERIFY(!window->saveState().asksToSave());
        window->ui->actionSave_All->trigger();
        QVERIFY(questions().isEmpty());
        QCOMPARE(fileBytes(cfg(0)), page);
        QCOMPARE(fileBytes(uiprj()), list);

        // Changed: the box, whose default keeps the file.
        pageLines << canvasLine("label_4", 120, 10, 40, 20);
        QVERIFY(window->saveState().pagesReadDamaged);
        window->ui->actionSave_All->trigger();
        QCOMPARE(questions().size(), 1);
        QCOMPARE(prompts->messages.first().defaultButton, QMessageBox::Cancel);
        QVERIFY(questions().first().contains("Page0000.cfg was read damaged"));
        QCOMPARE(fileBytes(cfg(0)), page);
        // The project file was read damaged too, but its list hasn't changed, so there is nothing
        // to write and no box about it.
        QCOMPARE(fileBytes(uiprj()), list);

        // Exit: Enter stays; Save && Quit keeps the page and stays too.
        prompts->messages.clear();
        QCloseEvent close;
        QCoreApplication::sendEvent(window.get(), &close);
        QVERIFY(!close.isAccepted());
        QCOMPARE(prompts->messages.first().defaultButton, QMessageBox::Cancel);
        // One answer for two boxes: Save goes to the quit question, and the box about the damaged
        // page then gets its default, Cancel. With the page not saved, the window has to stay
        // open.
        prompts->messageAnswers << QMessageBox::Save;
        QCloseEvent saveAndQuit;
        QCoreApplication::sendEvent(window.get(), &saveAndQuit);
        QVERIFY(!saveAndQuit.isAccepted());
        QCOMPARE(fileBytes(cfg(0)), page);
        QCOMPARE(fileBytes(uiprj()), list);
        QVERIFY(!QFileInfo::exists(cfg(0) + ".damaged"));
        QVERIFY(!QFileInfo::exists(uiprj() + ".damaged"));

        // Overwrite: the original first, then the page as it is now.
        prompts->messageAnswers << QMessageBox::Save;
        window->ui->actionSave_All->trigger();
        // The bytes are compared with the damaged original, so it must have been copied aside
        // before the page file was written.
        QCOMPARE(fileBytes(cfg(0) + ".damaged"), page);
        QCOMPARE(readProjectTextFile(cfg(0)), pageLines);
        QCOMPARE(fileBytes(uiprj()), list);
        QVERIFY(!QFileInfo::exists(uiprj() + ".damaged"));
    }

    // A page file in a container that fails its check: one box, before and
    // after the backups of the open, which read it without one.
    void failedContainerPageWarnsOnce()
    {
        writeProject(2);
        // Whole page lines in a container built with a key that doesn't fit, so the check fails
        // before any line can be kept.
        writeBytes(cfg(0), buildProjectContainer(design(1).join('\n') + '\n', 0x13572468u));
        const QByteArray page = fileBytes(cfg(0));
        openThroughAction(uiprj());
        QCOMPARE(questions().size(), 1);
        QVERIFY(questions().first().contains("This is illegal uiprj<br>" + cfg(0)
                                             + " reads damaged: its container "
                                               "fails its check. Kept: nothing."));
        pageLines << canvasLine("label_5", 5, 5, 10, 10);
        prompts->answerWithDefault = true;
        window->ui->actionSave_All->trigger();
        QCOMPARE(fileBytes(cfg(0)), page);
    }

    void saveQuestionsDefaultToCancel()
    {
        writeProject(1);
        openThroughAction(uiprj());
        pageLines << canvasLine("label_9", 5, 5, 10, 10);
        prompts->answerWithDefault = true;
        prompts->fileAnswers << uiprj();
        window->ui->actionInput_uiprj->trigger();
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages.first().defaultButton, QMessageBox::Cancel);
        // The path is still queued, so the default answer ended the open before its file dialog.
        QCOMPARE(prompts->fileAnswers.size(), 1); // Enter opened nothing
    }

    // --- New project ---

    void zeroSizeFallsBack_data()
    {
        // clang-format off
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        // "0" and an empty field both count as zero, and one of them is enough to bring the
        // warning.
        QTest::newRow("both zero") << "0"
                                   << "0";
        QTest::newRow("width zero") << "0"
                                    << "480";
        QTest::newRow("height zero") << "320"
                                     << "";
        // clang-format on
    }
    void zeroSizeFallsBack()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        // Typed before the action, as the dialog keeps its fields when the new project shows it.
        window->projectSettingDialog->ui->lineEdit_XSIZE->setText(width);
        window->projectSettingDialog->ui->lineEdit_YSIZE->setText(height);
        newThroughAction(uiprj());
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages.first().title, QString("Warning"));
        QVERIFY(prompts->messages.first().text.contains("TFT_XSIZE or TFT_YSIZE is zero!"));
        // Both sides are replaced together: a width of 320 with an empty height still gives 800 by
        // 480 and not 320 by 480.
        QCOMPARE(canvasSize(), QSize(800, 480));
        QCOMPARE(window->projectSettingDialog->ui->lineEdit_XSIZE->text(), width);
    }

    void rotatedNewProject()
    {
        window->projectSettingDialog->ui->comboBox_Rotate->setCurrentIndex(1);
        newThroughAction(uiprj());
        // The default 320 by 240 turned by a quarter.
        QCOMPARE(canvasSize(), QSize(240, 320));
    }

    void pagesFromPictures()
    {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(QColor(200, 10, 10));
        QDir().mkpath(dir() + "Picture");
        QVERIFY(picture.save(dir() + "Picture/0000.png"));
        QVERIFY(picture.save(dir() + "Picture/0003.jpg"));
        QVERIFY(picture.save(dir() + "Picture/0003_b.jpg"));
        QVERIFY(picture.save(dir() + "Picture/notes.png"));
        LogCapture log;
        // One picture picked stands for its whole folder, so which of them it is doesn't matter.
        newThroughAction(uiprj(), dir() + "Picture/0003.jpg");
        QCOMPARE(projectDir, dir());
        // The leading four digits give the page number. The highest is 3, so there are four pages
        // and the gaps 1 and 2 become black ones. Of the two pictures for page 3 the later name,
        // 0003_b.jpg, is used, although 0003.jpg was the one picked, and notes.png makes no page.
        QCOMPARE(pageRows(), (QStringList{"0000/0000.png", "0001/" + black, "0002/" + black, "0003/0003_b.jpg"}));
        QCOMPARE(pageList.at(1), "Page0001:" + black + ";" + black + ";");
        QCOMPARE(pageList.at(3), QString("Page0003:0003_b.jpg;0003_b.jpg;"));
        // The canvas takes the size of the pictures and not the 320 by 240 of the settings.
        QCOMPARE(canvasSize(), QSize(40, 30));
        QVERIFY(QFileInfo::exists(cfg(0)));
        QVERIFY(!log.lines.contains("New Page_Info_list " + colourEntry(0)));
        QCOMPARE(QString::fromUtf8(fileBytes(uiprj())).remove(QChar(0xFEFF)).split('\n', Qt::SkipEmptyParts).size(), 4);
    }

    // Several pictures picked make a page each, in both editions; one picked
    // names the folder, as above.
    void pagesFromPickedPictures_data()
    {
        QTest::addColumn<int>("older");
        QTest::newRow("Plantor") << 0;
        QTest::newRow("Tervain") << 1;
    }
    void pagesFromPickedPictures()
    {
        QFETCH(int, older);
        edition = older ? Edition::Tervain : Edition::Plantor;
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(QColor(10, 200, 10));
        QDir().mkpath(dir() + "Picture");
        for (const char *name : {"0000.png", "0001.png", "0002.png", "back.png"})
            QVERIFY(picture.save(dir() + "Picture/" + name));
        LogCapture log;
        newThroughAction(uiprj(),
                         dir() + "Picture/0002.png\n" + dir() + "Picture/back.png\n" + dir() + "Picture/0000.png");
        // Picked pictures are numbered without gaps, unlike a folder: 0002.png becomes page 1. The
        // file 0001.png lies in the same folder but wasn't picked, so it makes no page.
        QCOMPARE(pageRows(), (QStringList{"0000/0000.png", "0001/0002.png"}));
        QCOMPARE(pageList, (QStringList{"Page0000:0000.png;0000.png;", "Page0001:0002.png;0002.png;"}));
        QVERIFY(log.lines.contains("back.png has no four leading digits: it makes no page"));
        QCOMPARE(QString::fromUtf8(fileBytes(uiprj())).remove(QChar(0xFEFF)).split('\n', Qt::SkipEmptyParts).size(), 2);
        edition = Edition::Plantor;
    }

    // Pages that were never saved are empty pages: nothing says it at the
    // new project, at Check Project or at a build.
    void neverSavedPagesAreSaidNowhere()
    {
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(QColor(10, 10, 200));
        QDir().mkpath(dir() + "Picture");
        for (const char *name : {"0000.png", "0001.png", "0002.png"}) QVERIFY(picture.save(dir() + "Picture/" + name));
        LogCapture log;
        // One pick takes the folder, which gives three pages. Only the others' files matter here:
        // page 1 is in the list without having one.
        newThroughAction(uiprj(), dir() + "Picture/0000.png");
        QCOMPARE(pageList.size(), 3);
        QVERIFY(!QFileInfo::exists(cfg(1)));
        window->on_actionCheckProject_triggered();
        // Set before the build, so any box it shows is closed with its default button.
        prompts->answerWithDefault = true;
        window->on_actionMake_bin_triggered();
        QVERIFY(QFileInfo::exists(dir() + "Serivox_Flash.bin"));
        // Counted over the whole capture, so the new project, the check and the build are covered
        // together.
        QCOMPARE(log.count("Can't open this file"), 0);
    }

    // Pages name their pictures relative to the project's Picture folder.
    void picturesElsewhereRefused()
    {
        QTemporaryDir other;
        QDir().mkpath(other.path() + "/Picture");
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(other.path() + "/Picture/0000.png"));
        newThroughAction(uiprj(), other.path() + "/Picture/0000.png");
        QCOMPARE(projectDir, dir());
        QCOMPARE(prompts->messages.size(), 1);
        // The text may carry the apostrophe as it is or escaped for rich text, and either form is
        // accepted.
        QVERIFY(prompts->messages.first().text.contains("Pictures must be in the project&#x27;s Picture folder")
                || prompts->messages.first().text.contains("Pictures must be in the project's Picture folder"));
        // The refused picture doesn't stop the project: it is made in its own folder with one
        // black page, as if none had been picked.
        QCOMPARE(pageRows(), QStringList{"0000/" + black});
        QVERIFY(QFileInfo::exists(cfg(0)));
        QVERIFY(!QFileInfo::exists(other.path() + "/Plugin"));
    }

    // A new project carries nothing of the open one: cursors, restore mode
    // and its crash marker.
    void newProjectLeavesOpenOneCleanly()
    {
        writeProject(2);
        writeLines(dir() + "Plugin/Page0001.cfb2", design(20));
        writeBytes(dir() + "backup.txt", (dir() + "Plugin/Page0001.cfb2\n").toUtf8());
        writeBytes(dir() + "Plugin/LastPage.txt", "1");
        prompts->messageAnswers << QMessageBox::Yes;
        openThroughAction(uiprj());
        QCOMPARE(restoreFromBackup, 1);
        // Restoring page 1 from its snapshot moves that page's cursor, so the 0 expected further
        // down shows a real reset.
        QVERIFY(snapshotCursor[1] > 0);

        QTemporaryDir second;
        // The restored design(20) differs from the saved page, so the new project asks about
        // saving first. No drops it.
        prompts->messageAnswers << QMessageBox::No;
        newThroughAction(second.path() + "/fresh.uiprj");
        QCOMPARE(restoreFromBackup, 0);
        QCOMPARE(int(snapshotCursor[1]), 0);
        // Leaving the old project this way is a clean exit. With its marker still there, its next
        // open would ask about an abnormal one.
        QVERIFY(!QFileInfo::exists(dir() + "backup.txt"));
        QCOMPARE(window->backupFilePath, second.path() + "/backup.txt");
        QCOMPARE(projectFilePath, second.path() + "/fresh.uiprj");
        QVERIFY(QFileInfo::exists(second.path() + "/Plugin/Page0000.cfg"));
    }

    // A folder that is not there (typed into the save dialog, or gone while
    // the settings dialog was open) makes no project: one message, and the
    // open project stays the open one.
    void missingFolderMakesNoProject_data()
    {
        QTest::addColumn<bool>("goneLater");
        QTest::newRow("typed") << false;
        QTest::newRow("gone while the settings were open") << true;
    }
    void missingFolderMakesNoProject()
    {
        QFETCH(bool, goneLater);
        writeProject(1);
        openThroughAction(uiprj());
        const QString title = window->windowTitle();
        const QStringList entries = pageList;
        const QString folder = dir() + "later/";
        if (goneLater) QVERIFY(QDir().mkpath(folder));
        // In the typed case the action itself must refuse the path. In the other case the folder
        // exists at that moment, so the settings dialog opens and the refusal has to come at its
        // close.
        prompts->fileAnswers << folder + "fresh.uiprj" << QString();
        window->ui->actionNew_project->trigger();
        if (goneLater) {
            QVERIFY(window->projectSettingDialog->isVisible());
            QVERIFY(QDir(folder).removeRecursively());
            window->projectSettingDialog->close();
        }
        QVERIFY(!window->projectSettingDialog->isVisible());
        QCOMPARE(newProjectInSettings, 0);
        QCOMPARE(prompts->messages.size(), 1);
        QVERIFY2(prompts->messages.first().text.contains(folder), qPrintable(prompts->messages.first().text));
        QCOMPARE(projectFilePath, uiprj());
        QCOMPARE(projectDir, dir());
        QCOMPARE(window->backupFilePath, dir() + "backup.txt");
        QVERIFY(QFileInfo::exists(dir() + "backup.txt"));
        QCOMPARE(currentPageIndex, 0);
        // The page list and the rest of the open project must survive both refusals, so the folder
        // has to be checked before any of it is cleared.
        QCOMPARE(pageList, entries);
        QCOMPARE(window->windowTitle(), title);
        QCOMPARE(readUiprjPath(), dir());
        // The program must not create the folder on its own in order to go on.
        QVERIFY(!QFileInfo::exists(folder));
    }

    // A new project's settings file is the one its reopening saves: a save
    // without changes leaves it as it is (the timing a VX-530 leaves blank
    // is stored as the 0 it reads back as).
    void newSettingsFileSurvivesReopenAndSave()
    {
        newThroughAction(uiprj());
        const QByteArray made = fileBytes(dir() + "demo.ini");
        // The line feed belongs to the search, so the value must be exactly 0 and not merely begin
        // with it.
        for (const char *key : {"VBPD: 0\n", "VFPD: 0\n", "VSPW: 0\n", "HBPD: 0\n", "HFPD: 0\n", "HSPW: 0\n"})
            QVERIFY2(made.contains(key), key);
        // The settings are read back by a new window, so the comparison covers what the file holds
        // and not what the dialog still remembers.
        freshWindow();
        prompts.reset();
        prompts = std::make_unique<ScriptedPrompts>();
        openThroughAction(uiprj());
        QVERIFY(!window->saveState().asksToSave());
        window->ui->actionSave_All->trigger();
        QCOMPARE(fileBytes(dir() + "demo.ini"), made);
    }

    void cancelledPathShowsNoDialog()
    {
        prompts->fileAnswers << "";
        window->ui->actionNew_project->trigger();
        QVERIFY(!window->projectSettingDialog->isVisible());
        QCOMPARE(newProjectInSettings, 0);
        // No page was open before the action, and cancelling at the path must not have started
        // one.
        QCOMPARE(currentPageIndex, -1);
    }

    void newProjectCloseSendsNoResolutionRefresh()
    {
        // The spy has to be connected before the dialog closes. The label must show the new size
        // all the same, set without the signal.
        QSignalSpy refresh(window->projectSettingDialog, &DialogProjectSetting::Resolution_refres);
        newThroughAction(uiprj());
        QCOMPARE(refresh.count(), 0);
        QCOMPARE(window->resolutionLabel.text(), QString("Resolution: 320*240     "));
    }

    void olderEditionWritesNoSettingsFile()
    {
        edition = Edition::Tervain;
        newThroughAction(uiprj());
        edition = Edition::Plantor;
        QVERIFY(QFileInfo::exists(uiprj()));
        QVERIFY(!QFileInfo::exists(dir() + "demo.ini"));
    }

    // --- The Modbus command list ---

    // Opening takes the project's command.list into the table, so an edit
    // and the build's automatic save keep every command of the file.
    void openedProjectKeepsItsCommandList()
    {
        writeProject(1);
        QStringList lines;
        // The five commands differ only in their description, so finding "c4" in the last row
        // shows that all of them were loaded in order.
        for (int i = 0; i < 5; ++i) lines << commandListLine(sampleCommandFields(), "0", QString("c%1").arg(i));
        writeBytes(dir() + "command.list", commandListBytes(lines));
        openThroughAction(uiprj());
        QTableWidget *table = window->modbusDialog->ui->tableWidget;
        QCOMPARE(table->item(4, DialogModbus::ColumnDescription)->text(), QString("c4"));
        QCOMPARE(commandListLoaded, 0);
        table->item(2, DialogModbus::ColumnDescription)->setText("edited");
        emit window->SaveCommandList(); // as every build does
        lines[2] = commandListLine(sampleCommandFields(), "0", "edited");
        // One line changed and four as they were. A table filled only in part would have cut the
        // file down at this save.
        QCOMPARE(fileBytes(dir() + "command.list"), commandListBytes(lines));

        // Another project brings its own list; the first one's stays.
        QTemporaryDir second;
        const QString other = second.path() + "/";
        QDir().mkpath(other + "Plugin");
        writeLines(other + "Plugin/Page0000.cfg", design(1));
        writeLines(other + "b.uiprj", {colourEntry(0)});
        QVERIFY(writeProjectSettings(other + "b.uiprj", ProjectSettings(), false));
        writeBytes(other + "command.list", commandListBytes({commandListLine(sampleCommandFields(), "1", "in B")}));
        // Not saving the project, nor the table (it reached its file already).
        prompts->messageAnswers << QMessageBox::No << QMessageBox::No;
        openThroughAction(other + "b.uiprj");
        QCOMPARE(prompts->messages.last().title, QString("Quit"));
        QCOMPARE(table->item(0, DialogModbus::ColumnDescription)->text(), QString("in B"));
        // The first list had five rows and this one has a single one. An empty second row shows
        // that the old rows were cleared and not just written over.
        QCOMPARE(table->item(1, DialogModbus::ColumnDescription)->text(), QString());
        emit window->SaveCommandList();
        // The save now goes to the second project's folder. If the path still pointed at the
        // first, its five commands would be replaced by the one in B.
        QCOMPARE(fileBytes(dir() + "command.list"), commandListBytes(lines));
        QCOMPARE(fileBytes(other + "command.list"),
                 commandListBytes({commandListLine(sampleCommandFields(), "1", "in B")}));
    }

    // A new project's table is its folder's list, or empty.
    void newProjectTakesItsFoldersList()
    {
        writeBytes(dir() + "command.list", commandListBytes({commandListLine(sampleCommandFields(), "0", "here")}));
        newThroughAction(uiprj());
        QTableWidget *table = window->modbusDialog->ui->tableWidget;
        QCOMPARE(table->item(0, DialogModbus::ColumnDescription)->text(), QString("here"));

        QTemporaryDir second;
        prompts->messageAnswers << QMessageBox::No;
        newThroughAction(second.path() + "/fresh.uiprj");
        // The second folder has no list, so the table must be emptied. Otherwise "here" would be
        // saved into a project it doesn't belong to.
        QCOMPARE(table->item(0, DialogModbus::ColumnDescription)->text(), QString());
        // A command typed: a table without one would write no file.
        window->modbusDialog->fillRow(sampleCommandFields(), 0, "0", QString());
        table->item(0, DialogModbus::ColumnDescription)->setText("typed");
        emit window->SaveCommandList();
        QCOMPARE(fileBytes(dir() + "command.list"),
                 commandListBytes({commandListLine(sampleCommandFields(), "0", "here")}));
        QVERIFY(QFileInfo::exists(second.path() + "/command.list"));
    }

    // Open and New start where the last project was, or in the user's home
    // the first time and when that folder is gone.
    void projectDialogsStartAtTheLastProject()
    {
        // The record lies outside the temporary folder and outlives a test, so it is removed here
        // to get a first start and once more at the end.
        QFile::remove(uiprjPathRecordFile());
        // Cancels both dialogs with a null path and returns the folders they started in, Open's
        // first and New's second. The list is cleared before, so each call gives exactly its own
        // two.
        const auto cancelOpenAndNew = [this] {
            prompts->fileDirs.clear();
            prompts->fileAnswers << QString();
            window->ui->actionInput_uiprj->trigger();
            prompts->fileAnswers << QString();
            window->ui->actionNew_project->trigger();
            return prompts->fileDirs;
        };
        const QString home = QDir::homePath();
        QCOMPARE(cancelOpenAndNew(), (QStringList{home, home}));

        writeProject(1);
        openThroughAction(uiprj());
        freshWindow();
        prompts.reset();
        prompts = std::make_unique<ScriptedPrompts>();
        // The window is new and the globals are empty, so the folder can only come from the record
        // on disk.
        QCOMPARE(cancelOpenAndNew(), (QStringList{dir(), dir()}));

        // A folder that was never made stands for one that has been deleted since.
        QVERIFY(writeUiprjPath(dir() + "gone/"));
        QCOMPARE(cancelOpenAndNew(), (QStringList{home, home}));
        QFile::remove(uiprjPathRecordFile());
    }

    // --- Language ---

    void chineseSwitchShowsThePage()
    {
        writeProject(1);
        openThroughAction(uiprj());
        // With no widget selected, the canvas label itself is the current one, and the switch has
        // to refill the table of the page.
        QCOMPARE(currentWidgetLabel, window->ui->label_Show);
        const QString english = paraModel->index(0, 0).data().toString();
        window->on_actionChinese_triggered();
        QCOMPARE(window->ui->tableView_Wdg->currentIndex().data().toString(), QString("Page"));
        QCOMPARE(paraModel->rowCount(), int(pageRowCount));
        QCOMPARE(paraModel->index(3, 1).data().toString(), QString("320"));
        // Only a difference from the English text is asked for, so the test doesn't depend on the
        // wording of the translation.
        QVERIFY(paraModel->index(0, 0).data().toString() != english);
        QCOMPARE(window->resolutionLabel.text(), QString("分辨率: 320*240          "));
        // Goes back to English, so that the tests after it start in that language.
        window->on_actionEnglish_triggered();
    }

    // The current widget stays current, highlighted, with its own table in
    // the new language.
    void languageSwitchKeepsTheCurrentWidget()
    {
        writeProject(1);
        openThroughAction(uiprj());
        // Makes label_1 current by hand in three parts: its parameters in the table, the current
        // label, and its highlight on the canvas.
        window->showWidgetParameters("label_1");
        currentWidgetLabel = testKindLabel(1);
        window->highlightCurrentWidget(1);
        const int rows = paraModel->rowCount();
        QVERIFY(rows > 1);
        const QString english = paraModel->index(0, 0).data().toString();
        LogCapture log;
        window->on_actionChinese_triggered();
        // No such log line may appear: the widget has to stay selected through the switch and not
        // be dropped and chosen again.
        QCOMPARE(log.count("Cancel: "), 0);
        // The label is looked up again and not remembered from before, so the check also holds if
        // the switch builds the widgets anew.
        QCOMPARE(currentWidgetLabel, testKindLabel(1));
        QCOMPARE(testKindLabel(1)->styleSheet(), selectedWidgetStyle);
        QCOMPARE(window->ui->tableView_Wdg->currentIndex().data().toString(), QString("label_1"));
        QCOMPARE(paraModel->rowCount(), rows);
        QVERIFY(paraModel->index(0, 0).data().toString() != english);
        window->on_actionEnglish_triggered();
        QCOMPARE(currentWidgetLabel, testKindLabel(1));
        // Back in English the first row must read exactly as before, so the table follows the
        // language both ways.
        QCOMPARE(paraModel->index(0, 0).data().toString(), english);
    }
};

// Makes the application object that widgets need before any test runs. The include after it brings
// in the meta-object code, needed because the Q_OBJECT class is defined in a source file and not
// in a header.
QTEST_MAIN(TestOpenProject)
#include "tst_openproject.moc"
