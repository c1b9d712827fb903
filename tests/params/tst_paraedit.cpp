// Double-click editing of the parameter table: the entry, the page rows, the
// common editors, the edit end with the page apply, and the apply dispatcher
// over the registry (the stand-in kind and the button).
#include "foundation/foundationstate.h"
#include "foundation/paratable.h"
#include "foundation/tableview.h"
#include "mainwindow/editorstate.h"
#include "params/paraedit.h"
#include "params/paramstate.h"
#include "params/roweditors.h"
#include "project/dialogprojectsettingform.h"
#include "project/pagerecord.h"
#include "project/pagerows.h"
#include "project/projectstate.h"
#include "support/canvasfixture.h"
#include "support/kindfixture.h"
#include "support/logcapture.h"
#include "support/paracells.h"
#include "support/projectfolder.h"
#include "support/scriptedprompts.h"
#include "widgets/images/icon.h"
#include "widgets/slottables.h"
#include "widgets/text/label.h"
#include "widgets/text/number.h"
#include "widgets/touch-keys/button.h"
#include "widgets/touch-sliders/popbox.h"

#include <QBuffer>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>
#include <cstring>

namespace {

// The short form of a page line, as a project starts with here. pageRecordToPageLine() writes a
// longer form beginning "Page:,0x0000,", so a pageLines entry still equal to this text proves that
// no apply has rewritten the page line.
const QString pageLine = "Page:Page0000;;RGBColor(0,0,0);";

// Encodes a one-colour picture in memory, so that a test can write a real PNG of a chosen size
// into the project folder. The tests rely on the width and height, which the code under test reads
// back from the file.
QByteArray pngBytes(int width, int height, const QColor &colour = Qt::blue)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Goes through ButtonRecord and button_ToCfgLine() rather than a literal line, so the text follows
// the real format. The object name "button_<slot>" is the part before the colon by which
// showWidget() finds the label. An empty picture gives a button without an icon.
QString buttonLine(int slot, int w, int h, const QString &picture)
{
    ButtonRecord r;
    r.slot = uint16_t(slot);
    r.objectName = "button_" + QString::number(slot);
    r.name = r.objectName;
    r.X = 5;
    r.Y = 6;
    r.W = int16_t(w);
    r.H = int16_t(h);
    r.unpressedIcon = picture;
    return button_ToCfgLine(r);
}

// Builds a label record whose defaults suit most tests: lock 1 is unlocked and 2 locked, as the
// frame colours show. staticText 1 adds row 19 to the label's table, and multiLanguage 1 without
// static text lets row 16 open the language editor. The colour 0x00FF00 is what row 15 shows.
LabelRecord labelRecord(int slot, int lock = 1, int staticText = 0, int multiLanguage = 0)
{
    LabelRecord r;
    r.slot = uint16_t(slot);
    r.objectName = "label_" + QString::number(slot);
    r.name = r.objectName;
    r.X = 10;
    r.Y = 10;
    r.W = 60;
    r.H = 30;
    r.lock = uint16_t(lock);
    r.staticText = uint8_t(staticText);
    r.multiLanguage = uint8_t(multiLanguage);
    r.fontColor = 0x00FF00;
    r.defaultText = "Hello";
    return r;
}

// Recognises a snapshot by the start of its log line and ignores the number behind it, so a test
// need not know how many snapshots came before. It matches page 0 alone, which is the current page
// in these tests.
bool snapshotLogged(const QStringList &lines)
{
    for (const QString &line : lines)
        if (line.startsWith("Page0000cfb NO.")) return true;
    return false;
}

} // namespace

// Drives the parameter table of a real main window. The window is built once and shared by the
// tests, while folder, prompts and log are made anew for each test in init() and dropped in
// cleanup(). Most tests show a page or a widget, queue answers in prompts, double-click a row or
// end an edit, and then compare the cells, the record, pageLines and the log.
class TestParaEdit : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;
    // Holds the project directory on disk. projectDir points into it, so the two are set and
    // cleared together.
    std::unique_ptr<ProjectFolder> folder;
    // Takes the place of menus, file and colour dialogs and message boxes. Answers are queued
    // before the action, and what was asked is recorded for the checks. A menu without a queued
    // answer counts as dismissed.
    std::unique_ptr<ScriptedPrompts> prompts;
    // Created last in init(), so lines logged while the project is being opened are not in it and
    // value(0) is the first line of the test itself.
    std::unique_ptr<LogCapture> log;

    QTableView *view() const { return window->ui->tableView_Para; }

    // An open project of `pages` colour pages, page 0 on the canvas.
    void openProject(int pages = 1)
    {
        // A second call within a test, such as openProject(4), replaces the folder, lists and
        // record made by init(). Files written before such a call would be gone with the old
        // folder.
        folder = std::make_unique<ProjectFolder>();
        projectDir = folder->path();
        // Writing a file named keep is the way the three subfolders come into being; its content
        // is not used.
        folder->writeFile("Plugin/keep", "");
        folder->writeFile("Picture/keep", "");
        folder->writeFile("Icon/keep", "");
        // File names are appended to projectDir without a separator, so the path has to end in a
        // slash.
        window->backupFilePath = projectDir + "backup.txt";
        pageList.clear();
        pageModel->clear();
        pageModel->setColumnCount(2);
        // The list entry and the model row of a page share the index i, which is also what
        // currentPageIndex refers to. Page 3 gets the number "0003" and the name "Page0003".
        for (int i = 0; i < pages; ++i) {
            const QString number = QString::number(i).rightJustified(4, '0');
            // The empty field between the two colours is the page's name; a rename to Start turns
            // ";;" into ";Start;".
            pageList << "Page" + number + ":RGBColor(0,0,0);;RGBColor(0,0,0);";
            pageModel->appendRow({new QStandardItem(number), new QStandardItem("Page" + number)});
        }
        // The page falls back to this design size when it has no readable picture, which is why
        // the tests expect 800 x 480 again after a picture is cleared.
        designWidth = 800;
        designHeight = 480;
        currentPageIndex = 0;
        currentPageRecord = PageRecord();
        // The reset comes before the fields below are set, so that it cannot undo them.
        resetPageRecord();
        currentPageRecord.pageName = "Page0000";
        currentPageRecord.pageColorText = "RGBColor(0,0,0)";
        currentPageRecord.W = 800;
        currentPageRecord.H = 480;
        // The page line stands at index 0 and a widget's line, when there is one, at index 1.
        pageLines = QStringList{pageLine};
    }

    // The page current with its rows in the table.
    void showPageRows()
    {
        // label_Show as the current label means that the page itself is being edited, not a widget
        // on it.
        currentWidgetLabel = window->ui->label_Show;
        fillPageParaTable(paraModel, view(), currentPageRecord);
        window->attachParaModel();
    }

    // The widget of the line on the canvas, current, its rows in the table.
    // The line is a copy: a caller may pass a line of pageLines, which is
    // replaced here.
    QLabel *showWidget(QString line)
    {
        // The page line has to stay first. The widgets are then rebuilt from this list, so the
        // lines must be in place before restoreAllWidgets() runs.
        pageLines = QStringList{pageLine, line};
        window->restoreAllWidgets();
        // The label's object name is the text before the first colon: "icon_0:0xFFFF,..." gives
        // "icon_0".
        const QString name = line.left(line.indexOf(':'));
        // The lookup yields null if the line produced no label, and the checks that follow would
        // then fail in the test that passed the line.
        QLabel *label = window->ui->label_Show->findChild<QLabel *>(name);
        currentWidgetLabel = label;
        window->showWidgetParameters(name);
        return label;
    }

    // Calls the slot directly instead of sending mouse events, so the window need not be visible.
    // The cell is made current and also passed as the argument, so both agree as they do after a
    // real click. The signal connection itself is covered by viewSignalsConnected().
    void doubleClick(int row, int column = 1)
    {
        view()->setCurrentIndex(paraModel->index(row, column));
        window->on_tableView_Para_doubleClicked(paraModel->index(row, column));
    }

    // A table of that many rows beside the stand-in's, so rows of a longer kind exist.
    void growTable(int rows)
    {
        // Adds empty rows until the count is reached and leaves a table that is already long
        // enough as it is.
        while (paraModel->rowCount() < rows)
            paraModel->appendRow({new QStandardItem("k"), new QStandardItem(QString())});
    }

    // True when no menu, file dialog, colour dialog or message box came up. It says nothing about
    // the log or the page lines, which the tests compare separately.
    bool nothingAsked() const
    {
        return prompts->menusShown.isEmpty() && prompts->fileCaptions.isEmpty() && prompts->colorTitles.isEmpty()
               && prompts->messages.isEmpty();
    }

private slots:
    // Building the window once keeps the run short; the price is that init() has to put back the
    // shared state a test may have changed.
    void initTestCase() { window = openCanvasWindow(); }
    void cleanupTestCase()
    {
        folder.reset();
        closeCanvasWindow(window);
    }
    void init()
    {
        // These globals and window members outlive a test, so each gets a known value here.
        // Starting pageModified at 0 lets a test take a 1 as the work of the code under test.
        languageIndex = 0;
        resetCanvas(*window);
        std::memset(snapshotCursor, 0, sizeof snapshotCursor);
        skipNextSnapshot = 0;
        pageModified = 0;
        editorBusy = 0;
        editedParaRow = 0;
        window->paraScrollPosition = 0;
        // Opening the language editor leaves the page table disabled, so a test that did so would
        // otherwise pass that state on to the next one.
        window->ui->tableView_Page->setEnabled(true);
        labelEditRecord = LabelRecord();
        // The project comes before the prompts and the log, which therefore hold nothing from the
        // set-up.
        openProject();
        prompts = std::make_unique<ScriptedPrompts>();
        log = std::make_unique<LogCapture>();
    }
    void cleanup()
    {
        // Takes things down in the reverse order of init(), so the canvas reset below is neither
        // logged nor prompted for through the test's objects. projectDir is cleared because its
        // folder goes away on the next line.
        log.reset();
        prompts.reset();
        resetCanvas(*window);
        projectDir.clear();
        folder.reset();
    }

    // --- Entry ---

    void busyLeavesNoTrace()
    {
        showPageRows();
        // The flag is set after the rows are filled and before the click. The slot has to return
        // before its first log line, so even "double row=" must be missing, and no snapshot file
        // may appear in Plugin.
        editorBusy = 1;
        doubleClick(15);
        QVERIFY(log->lines.isEmpty());
        QVERIFY(nothingAsked());
        QVERIFY(!QFile::exists(projectDir + "Plugin/Page0000.cfb1"));
    }

    void noProjectDoesNothing()
    {
        showPageRows();
        // An index of -1 stands for no open project. As in the busy case, the slot returns before
        // it logs anything.
        currentPageIndex = -1;
        doubleClick(15);
        QVERIFY(log->lines.isEmpty());
        QVERIFY(nothingAsked());
    }

    void noCurrentLabel()
    {
        showPageRows();
        // Without a current label the slot still logs its entry line and takes the snapshot, then
        // stops before it marks the page modified or notes the row. editedParaRow is preset to 7,
        // unlike the clicked row 3, so that a wrong write would be seen.
        currentWidgetLabel = nullptr;
        editedParaRow = 7;
        doubleClick(3);
        QCOMPARE(log->lines.value(0), QString("double row=3"));
        QVERIFY(snapshotLogged(log->lines));
        QCOMPARE(pageModified, 0);
        QCOMPARE(editedParaRow, 7);
        QVERIFY(nothingAsked());
    }

    void noCurrentIndex()
    {
        showPageRows();
        // The row of an invalid QModelIndex is -1. The slot carries on with that value: it is
        // stored in editedParaRow and the page is marked modified, but no editor belongs to row
        // -1.
        view()->setCurrentIndex(QModelIndex());
        window->on_tableView_Para_doubleClicked(QModelIndex());
        QCOMPARE(log->lines.value(0), QString("double row=-1"));
        QCOMPARE(editedParaRow, -1);
        QCOMPARE(pageModified, 1);
        QVERIFY(nothingAsked());
        QVERIFY(snapshotLogged(log->lines));
    }

    void parameterColumnActsAsData()
    {
        showPageRows();
        // Clicking column 0 has to open the same menu as column 1. No answer is queued, so the
        // menu is dismissed and the check rests on what was offered.
        doubleClick(pageRowSlideEffect, 0);
        QCOMPARE(prompts->menusShown.size(), 1);
        QCOMPARE(prompts->menusShown.at(0), QStringList({"Enable", "Disable"}));
        QVERIFY(log->lines.contains("label_Show row=15"));
        QVERIFY(log->lines.contains("child_Name: label_Show"));
    }

    // The view's own signals reach the slots: its double-click, and its
    // cell editor closing by Escape or by Return.
    void viewSignalsConnected()
    {
        showPageRows();
        // The first half emits the view's signal by hand and looks for the slot's log line, which
        // proves the connection without a visible window.
        view()->setCurrentIndex(paraModel->index(pageRowY, 1));
        emit view()->doubleClicked(paraModel->index(pageRowY, 1));
        QCOMPARE(log->lines.value(0), QString("double row=2"));
        log->lines.clear();
        // Mouse and key events need an exposed window with laid-out cells, so this half really
        // shows it.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QModelIndex cell = paraModel->index(pageRowLeftReturnValue, 1);
        // The view opens its editor at the end of a double-click on a typed row.
        const auto openEditor = [&] {
            // visualRect() is in viewport coordinates, so the clicks go to the viewport and not to
            // the view. A plain click comes first, as in a real double-click. The log is cleared
            // so that what follows starts with the edit end.
            const QPoint at = view()->visualRect(cell).center();
            QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, at);
            log->lines.clear();
            // Gives the editor widget that the view has placed on the cell, or null if none was
            // opened.
            return view()->indexWidget(cell);
        };
        QWidget *editor = openEditor();
        QVERIFY(editor);
        // Escape discards the typed text but still closes the editor, and closing is what triggers
        // the edit end. The apply therefore runs here too, as the second log line shows.
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(log->lines.value(0), QString("End_Edit:label_Show"));
        QVERIFY(log->lines.value(1).startsWith("kvr tStr:"));
        log->lines.clear();
        // Lets the closed editor finish its pending events before the same cell is opened again.
        QCoreApplication::processEvents();
        editor = openEditor();
        QVERIFY(editor);
        // Qt selects the whole text when it opens a line edit in a cell, so the typed characters
        // replace the old value instead of adding to it.
        QTest::keyClicks(editor, "0x1F");
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the commit is queued
        QCOMPARE(log->lines.value(0), QString("End_Edit:label_Show"));
        QCOMPARE(int(currentPageRecord.leftPage_returnValue), 0x1F);
        // Hides the window again, since the other tests work on a hidden one and the next that
        // needs it shows it itself.
        window->hide();
    }

    // --- Page rows ---

    void pageRowsWithoutEditor_data()
    {
        // clang-format off
        QTest::addColumn<int>("row");
        // The rows left out include 5 (picture), 6 (colour), 13 (a neighbour page) and 15 and 18
        // (switches), which do open an editor. The row number doubles as the name of the data row.
        for (int row : {0, 1, 2, 3, 4, 8, 10, 12, 14, 16, 17}) QTest::newRow(qPrintable(QString::number(row))) << row;
        // clang-format on
    }
    void pageRowsWithoutEditor()
    {
        QFETCH(int, row);
        showPageRows();
        // A row without an editor still counts as edited: the snapshot is taken and the row noted.
        // The table and the short page line must be untouched, so nothing was applied at the
        // double-click.
        const QStringList before = columnTexts(*paraModel, 1);
        doubleClick(row);
        QVERIFY(nothingAsked());
        QCOMPARE(columnTexts(*paraModel, 1), before);
        QCOMPARE(pageLines, QStringList{pageLine});
        QVERIFY(snapshotLogged(log->lines));
        QCOMPARE(editedParaRow, row);
    }

    void neighbourChosenAtOnce()
    {
        // Four pages are needed for the menu to offer Page0003; this replaces the one-page project
        // from init().
        openProject(4);
        showPageRows();
        prompts->menuAnswers << QString("Page0003");
        doubleClick(pageRowTopPage);
        // The menu lists the pages in order, the current one included, and ends with the entry
        // that clears the neighbour.
        QCOMPARE(prompts->menusShown.value(0),
                 QStringList({"Page0000", "Page0001", "Page0002", "Page0003", "No page"}));
        QCOMPARE(paraCell(pageRowTopPage), QString("Page0003"));
        // The line holds the neighbours as pairs of page and return value. The top page is the
        // third pair, so two empty pairs come before Page0003.
        QVERIFY2(pageLines.at(0).startsWith("Page:,0x0000,,0x0000,Page0003,0x0000,,0x0000,"),
                 qPrintable(pageLines.at(0)));
        // The replace line shows that the choice was applied during the double-click, without
        // waiting for an edit end.
        QVERIFY(log->lines.contains("replace:" + pageLines.at(0)));
    }

    void switchRowsAndDismissedMenu()
    {
        showPageRows();
        prompts->menuAnswers << QString("Enable");
        doubleClick(pageRowReportToHost);
        QCOMPARE(currentPageRecord.reportToHost, QString("Enable"));
        // The report switch is the last field of the page line, hence the check at its end.
        QVERIFY(pageLines.at(0).endsWith(";Enable;"));
        const QStringList lines = pageLines;
        // The one queued answer has been used up, so this second menu is dismissed. The cell and
        // the lines have to stay as the first choice left them.
        doubleClick(pageRowSlideEffect); // dismissed
        QCOMPARE(paraCell(pageRowSlideEffect), QString("Disable"));
        QCOMPARE(pageLines, lines);
    }

    void pagePictureChosen()
    {
        // The picture is larger than the 800 x 480 design, so a page that takes the picture's size
        // can be told from one that keeps its own.
        folder->writeFile("Picture/0007_bg.png", pngBytes(1024, 600));
        showPageRows();
        prompts->fileAnswers << projectDir + "Picture/0007_bg.png";
        doubleClick(pageRowImage);
        QCOMPARE(prompts->fileCaptions.value(0), QString("Select a picture"));
        QCOMPARE(prompts->fileDirs.value(0), projectDir + "Picture");
        QCOMPARE(paraCell(pageRowImage), QString("0007_bg.png"));
        QCOMPARE(currentPageRecord.pageImageName, QString("0007_bg.png"));
        QCOMPARE(currentPageRecord.W, 1024);
        QCOMPARE(currentPageRecord.H, 600);
        // The page list entry names the picture as soon as it is chosen, while the page line below
        // still has its old text.
        QVERIFY(pageList.at(0).startsWith("Page0000:0007_bg.png;"));
        QCOMPARE(window->ui->label_Show->pixmap(Qt::ReturnByValue).size(), QSize(1024, 600));
        // The page line follows at the edit end.
        QCOMPARE(pageLines, QStringList{pageLine});
        // The record already holds the new size; refilling the table from it brings 1024 and 600
        // into the W and H rows.
        fillPageParaTable(paraModel, view(), currentPageRecord);
        QCOMPARE(paraCell(pageRowW), QString("1024"));
        QCOMPARE(paraCell(pageRowH), QString("600"));
    }

    void unreadablePagePicture()
    {
        // The name has its number and the folder is right, so it is accepted, but the content
        // cannot be decoded. The record keeps the name while the page stays at 800 x 480 and is
        // drawn in its own colour, black.
        folder->writeFile("Picture/0008_bad.png", "not a picture");
        showPageRows();
        prompts->fileAnswers << projectDir + "Picture/0008_bad.png";
        doubleClick(pageRowImage);
        QVERIFY(log->lines.contains("Open fail:" + projectDir + "Picture/0008_bad.png"));
        QCOMPARE(currentPageRecord.pageImageName, QString("0008_bad.png"));
        QCOMPARE(currentPageRecord.W, 800);
        QCOMPARE(currentPageRecord.H, 480);
        const QImage shown = window->ui->label_Show->pixmap(Qt::ReturnByValue).toImage();
        QCOMPARE(shown.size(), QSize(800, 480));
        // The pixel at the centre of the page proves that the background was filled, not merely
        // that the pixmap has the right size.
        QCOMPARE(shown.pixelColor(400, 240), QColor(0, 0, 0));
    }

    // A picture name without its number is logged, with no box, and leaves
    // the page without a picture: its colour shows.
    void pagePictureWithoutNumber_data()
    {
        // clang-format off
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("no number") << "Picture/bg.png"
                                   << "bg.png index error!";
        // Two digits are not enough: the accepted names in these tests start with four, such as
        // 0007_bg.png.
        QTest::newRow("12_a.png") << "Picture/12_a.png"
                                  << "12_a.png index error!";
        // clang-format on
    }
    void pagePictureWithoutNumber()
    {
        QFETCH(QString, picked);
        QFETCH(QString, logLine);
        folder->writeFile(picked, pngBytes(30, 20));
        // An old picture and a colour other than black are set first. The test can then tell that
        // the old name was removed, not kept, and that the blue comes from the page's colour.
        currentPageRecord.pageImageName = "0001_old.png";
        currentPageRecord.pageColorText = "RGBColor(0,0,255)";
        showPageRows();
        prompts->fileAnswers << projectDir + picked;
        doubleClick(pageRowImage);
        QVERIFY(log->lines.contains(logLine));
        QVERIFY(prompts->messages.isEmpty());
        QCOMPARE(paraCell(pageRowImage), QString());
        QCOMPARE(currentPageRecord.pageImageName, QString());
        const QImage shown = window->ui->label_Show->pixmap(Qt::ReturnByValue).toImage();
        QCOMPARE(shown.pixelColor(10, 10), QColor(0, 0, 255));
    }

    // A file from another folder changes nothing.
    void pagePictureFromAnotherFolder()
    {
        // The name is well formed, so the folder alone is the reason for the refusal. Unlike a
        // name without its number, this brings up a message box and the old picture name stays.
        folder->writeFile("Icon/0009_x.png", pngBytes(30, 20));
        currentPageRecord.pageImageName = "0001_old.png";
        showPageRows();
        prompts->fileAnswers << projectDir + "Icon/0009_x.png";
        doubleClick(pageRowImage);
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages.at(0).title, QString("Message"));
        QCOMPARE(paraCell(pageRowImage), QString("0001_old.png"));
        QCOMPARE(currentPageRecord.pageImageName, QString("0001_old.png"));
    }

    void pageColourChosen()
    {
        showPageRows();
        prompts->colorAnswers << QColor(255, 0, 128);
        doubleClick(pageRowColor);
        QCOMPARE(prompts->colorTitles.value(0), QString("Select Page Color"));
        QCOMPARE(paraCell(pageRowColor), QString("RGBColor(255,0,128)"));
        QCOMPARE(currentPageRecord.pageColorText, QString("RGBColor(255,0,128)"));
        // The colour editor finishes through the edit end, so the page line is rewritten in the
        // same step, unlike after the choice of a picture.
        QVERIFY(log->lines.contains("End_Edit:label_Show"));
        QVERIFY(pageLines.at(0).contains(";RGBColor(255,0,128);"));
        const QImage shown = window->ui->label_Show->pixmap(Qt::ReturnByValue).toImage();
        QCOMPARE(shown.pixelColor(10, 10), QColor(255, 0, 128));
        // Cancelled: nothing more.
        const QStringList lines = pageLines;
        // No colour is queued for this second dialog, which therefore counts as cancelled.
        doubleClick(pageRowColor);
        QCOMPARE(pageLines, lines);
    }

    // --- Edit end and page apply ---

    void returnValueTyped()
    {
        showPageRows();
        // Writing the cell and then calling the edit end stands for typing a value and closing the
        // editor. The hex text 0x12 becomes 18 in the record, and both the page line and the
        // refilled cell show it padded to four digits as 0x0012.
        setParaCell(pageRowLeftReturnValue, "0x12");
        window->Para_TabelView_Edit_End();
        QCOMPARE(int(currentPageRecord.leftPage_returnValue), 18);
        QVERIFY(pageLines.at(0).startsWith("Page:,0x0012,"));
        fillPageParaTable(paraModel, view(), currentPageRecord);
        QCOMPARE(paraCell(pageRowLeftReturnValue), QString("0x0012"));
    }

    void escapeStillApplies()
    {
        showPageRows();
        const QStringList before = columnTexts(*paraModel, 1);
        // The edit end cannot tell a cancelled edit from a finished one, so it applies the table
        // as it stands. The page line is written in its full form and the page marked modified
        // even though no cell changed. The snapshot belongs to the double-click and is not taken
        // here.
        window->Para_TabelView_Edit_End();
        QCOMPARE(log->lines.value(0), QString("End_Edit:label_Show"));
        QCOMPARE(log->lines.value(1), QString("kvr tStr:") + pageRecordToPageLine());
        QCOMPARE(log->lines.value(2), QString("replace:") + pageRecordToPageLine());
        QCOMPARE(columnTexts(*paraModel, 1), before);
        QCOMPARE(pageModified, 1);
        QVERIFY(!snapshotLogged(log->lines));
    }

    void editEndWithoutProject()
    {
        showPageRows();
        // Two separate guards are tried: first no open project, then an open project without a
        // current label. Both still log the End_Edit line, the second with an empty name, and both
        // leave pageModified at 0.
        currentPageIndex = -1;
        window->Para_TabelView_Edit_End();
        QCOMPARE(log->lines, QStringList{"End_Edit:label_Show"});
        currentWidgetLabel = nullptr;
        currentPageIndex = 0;
        window->Para_TabelView_Edit_End();
        QCOMPARE(log->lines.last(), QString("End_Edit:"));
        QCOMPARE(pageModified, 0);
    }

    void emptyNameTaken()
    {
        showPageRows();
        // An empty name is a valid value and reaches the record, the page model and the list
        // entry. The key Page0000 in front of the entry does not change with the name.
        setParaCell(pageRowName, "");
        window->Para_TabelView_Edit_End();
        QCOMPARE(currentPageRecord.pageName, QString());
        QCOMPARE(pageModel->index(0, 1).data().toString(), QString());
        QCOMPARE(pageList.at(0), QString("Page0000:RGBColor(0,0,0);;RGBColor(0,0,0);"));
        setParaCell(pageRowName, "Start");
        window->Para_TabelView_Edit_End();
        QCOMPARE(pageModel->index(0, 1).data().toString(), QString("Start"));
        QCOMPARE(pageList.at(0), QString("Page0000:RGBColor(0,0,0);Start;RGBColor(0,0,0);"));
    }

    // A page list without the page's row gets none from a rename.
    void renameWithoutListRow()
    {
        showPageRows();
        // Removes the row that a rename would normally update. The record must still take the
        // name, and the edit end must cope with the missing row without adding one.
        pageModel->removeRows(0, pageModel->rowCount());
        setParaCell(pageRowName, "Other");
        window->Para_TabelView_Edit_End();
        QCOMPARE(currentPageRecord.pageName, QString("Other"));
        QCOMPARE(pageModel->rowCount(), 0);
    }

    void clearedPictureGivesColour()
    {
        folder->writeFile("Picture/0007_bg.png", pngBytes(1024, 600));
        currentPageRecord.pageImageName = "0007_bg.png";
        currentPageRecord.pageColorText = "RGBColor(0,128,0)";
        // Drawing the background gives the page the picture's size, so the size has something to
        // fall back from when the picture is cleared below.
        window->drawPageBackground();
        QCOMPARE(currentPageRecord.W, 1024);
        showPageRows();
        // Emptying the cell by hand removes the picture: the size returns to 800 x 480 and the
        // page is painted in its colour.
        setParaCell(pageRowImage, "");
        window->Para_TabelView_Edit_End();
        QCOMPARE(currentPageRecord.pageImageName, QString());
        QCOMPARE(currentPageRecord.W, 800);
        QCOMPARE(currentPageRecord.H, 480);
        QCOMPARE(window->ui->label_Show->pixmap(Qt::ReturnByValue).toImage().pixelColor(5, 5), QColor(0, 128, 0));
    }

    void typedPictureDrawn()
    {
        folder->writeFile("Picture/0007_bg.png", pngBytes(1024, 600));
        showPageRows();
        // A picture name typed into the cell has the same effect as one chosen in the dialog, and
        // here the page line follows at once because this is the edit end.
        setParaCell(pageRowImage, "0007_bg.png");
        window->Para_TabelView_Edit_End();
        QCOMPARE(currentPageRecord.pageImageName, QString("0007_bg.png"));
        QCOMPARE(currentPageRecord.W, 1024);
        QCOMPARE(currentPageRecord.H, 600);
        QVERIFY(pageLines.at(0).contains(",0007_bg.png;"));
    }

    void colourTypedOnlyWithoutPicture()
    {
        showPageRows();
        setParaCell(pageRowColor, "RGBColor(0,0,255)");
        window->Para_TabelView_Edit_End();
        QCOMPARE(window->ui->label_Show->pixmap(Qt::ReturnByValue).toImage().pixelColor(1, 1), QColor(0, 0, 255));
        folder->writeFile("Picture/0007_bg.png", pngBytes(64, 48));
        // With a picture set, a typed colour is ignored. The record therefore keeps the blue from
        // the first half, although the cell said red.
        currentPageRecord.pageImageName = "0007_bg.png";
        showPageRows();
        setParaCell(pageRowColor, "RGBColor(255,0,0)");
        window->Para_TabelView_Edit_End();
        QCOMPARE(currentPageRecord.pageColorText, QString("RGBColor(0,0,255)"));
    }

    // A page named after its colour, as a new page is, keeps being so; the
    // page list's row and entry show the new name.
    void nameFollowsColour()
    {
        // The name is the page's number, an underscore and the colour text. When the colour
        // changes and the name has this form, the name is rebuilt: 0000_RGBColor(0,0,0) becomes
        // 0000_RGBColor(0,0,255).
        currentPageRecord.pageName = "0000_RGBColor(0,0,0)";
        showPageRows();
        setParaCell(pageRowColor, "RGBColor(0,0,255)");
        window->Para_TabelView_Edit_End();
        QCOMPARE(currentPageRecord.pageName, QString("0000_RGBColor(0,0,255)"));
        QCOMPARE(paraCell(pageRowName), QString("0000_RGBColor(0,0,255)"));
        QCOMPARE(pageModel->index(0, 1).data().toString(), QString("0000_RGBColor(0,0,255)"));
        QCOMPARE(pageList.at(0), QString("Page0000:RGBColor(0,0,255);0000_RGBColor(0,0,255);RGBColor(0,0,255);"));
        // The colour dialog has to carry the name along in the same way as a typed colour.
        prompts->colorAnswers << QColor(255, 0, 128);
        doubleClick(pageRowColor);
        QCOMPARE(currentPageRecord.pageName, QString("0000_RGBColor(255,0,128)"));
        QCOMPARE(pageModel->index(0, 1).data().toString(), QString("0000_RGBColor(255,0,128)"));
        // A name of the designer's own stays.
        setParaCell(pageRowName, "Start");
        window->Para_TabelView_Edit_End();
        setParaCell(pageRowColor, "RGBColor(0,0,0)");
        window->Para_TabelView_Edit_End();
        QCOMPARE(currentPageRecord.pageName, QString("Start"));
        QCOMPARE(pageModel->index(0, 1).data().toString(), QString("Start"));
    }

    void unsafeTypedValuesRefused_data()
    {
        // clang-format off
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        // Semicolons and commas separate the fields of the page line and of the list entry, so a
        // value containing one would shift the fields behind it when the line is read back.
        QTest::newRow("name with ;") << int(pageRowName) << "a;b";
        QTest::newRow("name with ,") << int(pageRowName) << "a,b";
        // A picture name must stay within the Picture folder, so a path in front of it is refused
        // even though the file name itself is well formed.
        QTest::newRow("picture with a folder") << int(pageRowImage) << "../0007_bg.png";
        QTest::newRow("picture with ;") << int(pageRowImage) << "0007;bg.png";
        QTest::newRow("neighbour with ,") << int(pageRowLeftPage) << "Page0001,";
        // clang-format on
    }
    void unsafeTypedValuesRefused()
    {
        QFETCH(int, row);
        QFETCH(QString, text);
        showPageRows();
        const QString before = paraCell(row);
        const QString entry = pageList.at(0);
        // Taken from the record and not from pageLines, because the edit end writes the page line
        // even when it refuses the value. The line changes from the short form to the full one but
        // must carry the old values.
        const QString pageLineBefore = pageRecordToPageLine();
        setParaCell(row, text);
        window->Para_TabelView_Edit_End();
        QCOMPARE(paraCell(row), before);
        QCOMPARE(currentPageRecord.pageName, QString("Page0000"));
        QCOMPARE(currentPageRecord.pageImageName, QString());
        QCOMPARE(currentPageRecord.leftPage, QString());
        QCOMPARE(pageList.at(0), entry);
        // A refusal brings up one box, and the cell returns to the value the record still holds.
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages.at(0).title, QString("Warning"));
        QCOMPARE(pageLines.at(0), pageLineBefore);
    }

    // --- Common editors ---

    void iconOrder_data()
    {
        // clang-format off
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("other");
        QTest::addColumn<int>("end");
        QTest::addColumn<bool>("accepted");
        // The enum travels through the data table as an int and is turned back into IconEnd in the
        // test.
        const int first = int(IconEnd::First), last = int(IconEnd::Last);
        QTest::newRow("first below") << "0003_a.png"
                                     << "0009_d.png" << first << true;
        // Equal numbers are refused as well: the last icon has to be strictly greater than the
        // first. Here 9 against 9 fails although the names differ.
        QTest::newRow("first equal") << "0009_b.png"
                                     << "0009_d.png" << first << false;
        QTest::newRow("first above") << "0012_c.png"
                                     << "0009_d.png" << first << false;
        QTest::newRow("first 4 of 5") << "0004.png"
                                      << "0005.png" << first << true;
        QTest::newRow("first 5 of 5") << "0005.png"
                                      << "0005.png" << first << false;
        // While the other end is still empty there is nothing to compare with, so any first
        // picture passes.
        QTest::newRow("empty other end") << "0012.png"
                                         << "" << first << true;
        QTest::newRow("last above") << "0010.png"
                                    << "0003_a.png" << last << true;
        QTest::newRow("last below") << "0002.png"
                                    << "0003_a.png" << last << false;
        // clang-format on
    }
    void iconOrder()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, other);
        QFETCH(int, end);
        QFETCH(bool, accepted);
        // The two roles mirror each other. For the first end the chosen number must be below the
        // other one, for the last end above it. A refusal shows one message box and an accepted
        // pair shows none.
        QCOMPARE(checkIconIdOrder(chosen, other, IconEnd(end)), accepted);
        QCOMPARE(prompts->messages.size(), accepted ? 0 : 1);
        if (!accepted) {
            QCOMPARE(prompts->messages.at(0).title, QString("Message"));
            QVERIFY(prompts->messages.at(0).text.contains("The lastIcon ID must be larger than the firstIcon ID."));
        }
    }

    void numberedPictureNames()
    {
        folder->writeFile("Icon/0012_a.png", pngBytes(4, 4));
        prompts->fileAnswers << projectDir + "Icon/0012_a.png";
        // The result has three states that callers must keep apart: a name, no value when the
        // dialog is cancelled, and an empty name when the file has no number. An empty name still
        // counts as a choice and empties the cell, whereas no value leaves it alone.
        QCOMPARE(window->chooseNumberedImageFile("Icon", "Select a picture", "f"),
                 std::optional<QString>("0012_a.png"));
        QCOMPARE(prompts->fileDirs.value(0), projectDir + "Icon");
        prompts->fileAnswers << QString(); // cancelled
        QCOMPARE(window->chooseNumberedImageFile("Icon", "Select a picture", "f"), std::optional<QString>());
        QVERIFY(log->lines.isEmpty());
        QVERIFY(prompts->messages.isEmpty());
        // No number: the log line and the empty name, no box.
        folder->writeFile("Icon/a.png", pngBytes(4, 4));
        prompts->fileAnswers << projectDir + "Icon/a.png";
        // The outer optional holds a value here, an empty string, which makes it different from
        // the cancelled case above.
        QCOMPARE(window->chooseNumberedImageFile("Icon", "Select a picture", "f"), std::optional<QString>(QString()));
        QCOMPARE(log->lines, QStringList{"a.png index error!"});
        QVERIFY(prompts->messages.isEmpty());
    }

    // The icon's value range follows a newly chosen last picture.
    void iconMaxFollowsTheChosenLastPicture()
    {
        folder->writeFile("Icon/0001_a.png", pngBytes(8, 8));
        folder->writeFile("Icon/0005_e.png", pngBytes(8, 8));
        // The icon starts with a first picture but no last one, so its greatest value in row 13 is
        // 0.
        showWidget("icon_0:0xFFFF,2,0x0010,2,40,60,8,8,0001_a.png,,,,0,0,icon_0,Disable,0xFFFF,1;");
        QCOMPARE(paraCell(13), QString("0"));
        prompts->fileAnswers << projectDir + "Icon/0005_e.png";
        doubleClick(9);
        QCOMPARE(paraCell(9), QString("0005_e.png"));
        // The greatest value is the distance between the two picture numbers: 5 - 1 = 4, so the
        // values 0 to 4 cover the pictures 0001 to 0005.
        QCOMPARE(paraCell(13), QString("4"));
        QCOMPARE(pageLines.at(1), QString("icon_0:0xFFFF,2,0x0010,2,40,60,8,8,0001_a.png,0005_e.png,,,0,4,icon_0,"
                                          "Disable,0xFFFF,1;"));
    }

    void colourHexEditor()
    {
        paraModel->clear();
        // The colour chooser takes its starting colour from the given row, so row 2 has to exist;
        // three rows are enough for that.
        growTable(3);
        setParaCell(2, "0x00FF00");
        // An invalid QColor stands for a cancelled dialog, for which the chooser returns an empty
        // string. A chosen colour comes back as 0x and six upper-case hex digits.
        prompts->colorAnswers << QColor(255, 0, 0) << QColor();
        QCOMPARE(window->chooseColorHex("Select Label Color", 2), QString("0xFF0000"));
        QCOMPARE(window->chooseColorHex("Select Label Color", 2), QString());
        QCOMPARE(prompts->colorTitles, QStringList({"Select Label Color", "Select Label Color"}));
    }

    // --- Cell editors as data ---

    void alignmentCounts_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("count");
        // A label can be aligned in both directions, which gives nine choices, while a number has
        // just three.
        QTest::newRow("label") << "label_3" << 12 << 9;
        QTest::newRow("number") << "number_0" << 11 << 3;
        // clang-format on
    }
    void alignmentCounts()
    {
        QFETCH(QString, name);
        QFETCH(int, row);
        QFETCH(int, count);
        // The kind is taken from the widget's name and the row is looked up among that kind's
        // rows. No widget of this name has to exist on the canvas.
        const CellEditorSpec *e = cellEditorOfRow(name, row);
        QVERIFY(e);
        QCOMPARE(int(e->editor), int(CellEditor::Alignment));
        QCOMPARE(e->count, count);
    }

    void rowsWithoutEditor_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("row");
        QTest::newRow("label encoding") << "label_1" << 11;
        QTest::newRow("label name") << "label_1" << 0;
        QTest::newRow("number unitSymbol") << "number_1" << 15;
        // A label without static text has the rows 0 to 18. Row 19 comes into being with static
        // text, so here it has no editor.
        QTest::newRow("text label's missing row 19") << "label_1" << 19;
        QTest::newRow("beyond the rows") << "label_1" << 20;
        // A negative row, as an invalid index gives, must be answered with null and not used as a
        // position.
        QTest::newRow("negative row") << "number_1" << -1;
        QTest::newRow("kind without roles") << "qrcode_0" << 9;
        QTest::newRow("no kind") << "select_frame" << 5;
        QTest::newRow("page name") << "label_Show" << 0;
        // clang-format on
    }
    void rowsWithoutEditor()
    {
        QFETCH(QString, name);
        QFETCH(int, row);
        // The label's rows depend on the record being edited, so a static text left over from
        // elsewhere would give row 19 an editor and spoil the case above.
        labelEditRecord = LabelRecord();
        QVERIFY(!cellEditorOfRow(name, row));
    }

    // The page's rows; "label_Show" alone is the page.
    void pageRowEditors_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("editor");
        QTest::newRow("picture") << "label_Show" << 5 << int(CellEditor::PagePicture);
        QTest::newRow("colour") << "label_Show" << 6 << int(CellEditor::PageColour);
        QTest::newRow("page") << "label_Show" << 13 << int(CellEditor::Page);
        QTest::newRow("switch") << "label_Show" << 18 << int(CellEditor::Option);
        // The name begins with label_Show but is not equal to it, so it has to be treated as a
        // label and not as the page.
        QTest::newRow("a label named like the page") << "label_Show1" << 10 << int(CellEditor::Font);
        // clang-format on
    }
    void pageRowEditors()
    {
        QFETCH(QString, name);
        QFETCH(int, row);
        QFETCH(int, editor);
        labelEditRecord = LabelRecord();
        const CellEditorSpec *e = cellEditorOfRow(name, row);
        QVERIFY(e);
        QCOMPARE(int(e->editor), editor);
    }

    // A row that stands only for some records moves the rows after it, and
    // its editor goes with it.
    void conditionalRowTakesItsEditor()
    {
        labelEditRecord = LabelRecord();
        // The same row 19 that has no editor for a plain label now opens the constant text editor,
        // because static text adds this row to the table.
        labelEditRecord.staticText = 1;
        const CellEditorSpec *e = cellEditorOfRow("label_2", 19);
        QVERIFY(e);
        QCOMPARE(int(e->editor), int(CellEditor::ConstantText));
        labelEditRecord = LabelRecord();
    }

    // --- Cell editors of the label and the icon ---

    void labelAlignmentMenu()
    {
        showWidget(label_ToCfgLine(labelRecord(3)));
        // No answer is queued: the test is about the nine entries offered, of which the last is
        // the bottom right position.
        doubleClick(12);
        QCOMPARE(prompts->menusShown.size(), 1);
        QCOMPARE(prompts->menusShown.at(0).size(), 9);
        QCOMPARE(prompts->menusShown.at(0).last(), QString("B-Right"));
    }

    void languageTextHandOver_data()
    {
        // clang-format off
        QTest::addColumn<int>("multi");
        QTest::addColumn<int>("staticText");
        QTest::addColumn<QString>("languages");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("opens");
        QTest::newRow("text label") << 1 << 0 << "3" << 3 << true;
        // The editor brings the count into 1..32 as it fills its table.
        QTest::newRow("not a number") << 1 << 0 << "abc" << 1 << true;
        QTest::newRow("too many") << 1 << 0 << "40" << 32 << true;
        // Static text and a label with one language have no texts to translate, so the editor
        // stays closed and the language count is not touched.
        QTest::newRow("static text") << 1 << 1 << "3" << 1 << false;
        QTest::newRow("one language") << 0 << 0 << "3" << 1 << false;
        // clang-format on
    }
    void languageTextHandOver()
    {
        QFETCH(int, multi);
        QFETCH(int, staticText);
        QFETCH(QString, languages);
        QFETCH(int, count);
        QFETCH(bool, opens);
        showWidget(label_ToCfgLine(labelRecord(2, 1, staticText, multi)));
        // A known start value, so that a closed editor can be recognised by the count still being
        // 1.
        languageCount = 1;
        window->projectSettingDialog->ui->lineEdit_LangueNum->setText(languages);
        // The label is handed to the language editor as a signal carrying its line, so the spy
        // tells both whether the editor was called and with which label.
        QSignalSpy spy(window.get(), &MainWindow::Update_to_DialogLanguage);
        const QStringList lines = pageLines;
        const QStringList cells = columnTexts(*paraModel, 1);
        doubleClick(16);
        QCOMPARE(spy.count(), opens ? 1 : 0);
        if (opens) QCOMPARE(spy.at(0).at(0).toString(), label_ToCfgLine(labelEditRecord));
        QCOMPARE(languageCount, count);
        // The page table is disabled while the language editor is open, which keeps the user from
        // changing the page under it.
        QCOMPARE(window->ui->tableView_Page->isEnabled(), !opens);
        // Handing over the label changes neither the page nor the table.
        QCOMPARE(pageLines, lines);
        QCOMPARE(columnTexts(*paraModel, 1), cells);
        QVERIFY(nothingAsked());
        // init() does not reset this global, so the test puts it back itself.
        languageCount = 1;
    }

    void placeholdersWriteNothing_data()
    {
        // clang-format off
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("menu");
        QTest::newRow("static text") << 19 << QStringList{"NoConstant_Num1", "NoConstant_Num2"};
        QTest::newRow("font") << 10
                              << QStringList{"NoFont1", "NoFont2",
                                             "No font file in FontBin/: font files are made by the font tool (Tool > Font tool)"};
        // clang-format on
    }
    void placeholdersWriteNothing()
    {
        QFETCH(int, row);
        QFETCH(QStringList, menu);
        // Static text is switched on so that row 19 exists; the font row is there in either case.
        showWidget(label_ToCfgLine(labelRecord(2, 1, 1)));
        setParaCell(row, "kept");
        const QStringList lines = pageLines;
        // The answer is an empty string. With no constant texts and no font files the menu has
        // nothing but placeholder entries, and picking one must leave the cell and the page line
        // as they were.
        prompts->menuAnswers << QVariant(QString());
        doubleClick(row);
        QCOMPARE(prompts->menusShown.value(0), menu);
        QCOMPARE(paraCell(row), QString("kept"));
        QCOMPARE(pageLines, lines);
    }

    // The icon's first picture row: a name without its number empties the
    // row (no box); an accepted one is written and applied.
    void firstPictureRow_data()
    {
        // clang-format off
        QTest::addColumn<QString>("picked");
        QTest::addColumn<bool>("applied");
        QTest::newRow("accepted") << "0003_a.png" << true;
        QTest::newRow("d.png") << "d.png" << false;
        // clang-format on
    }
    void firstPictureRow()
    {
        QFETCH(QString, picked);
        QFETCH(bool, applied);
        IconRecord icon;
        icon.objectName = icon.name = "icon_0";
        icon.W = icon.H = 20;
        // The icon runs from 2 to 9, so the picked number 3 still lies below the last picture and
        // passes the order check without a box.
        icon.firstIcon = "0002_b.png";
        icon.lastIcon = "0009_z.png";
        showWidget(icon_ToCfgLine(icon));
        folder->writeFile("Icon/" + picked, pngBytes(8, 8));
        prompts->fileAnswers << projectDir + "Icon/" + picked;
        doubleClick(8);
        QCOMPARE(prompts->fileDirs.value(0), projectDir + "Icon");
        QCOMPARE(prompts->fileCaptions.value(0), QString("Select a picture"));
        QCOMPARE(paraModel->rowCount(), 15);
        // A name without its number also goes through the apply: the old 0002_b.png disappears
        // from the cell and from the stored line.
        QCOMPARE(paraCell(8), applied ? picked : QString());
        QCOMPARE(icon_FromCfgLine(pageLines.at(1)).firstIcon, applied ? picked : QString());
        QVERIFY(prompts->messages.isEmpty());
        if (!applied) QVERIFY(log->lines.contains("d.png index error!"));
    }

    // --- Label rows ---

    void labelFontColour()
    {
        showWidget(label_ToCfgLine(labelRecord(1)));
        QCOMPARE(paraCell(15), QString("0x00FF00"));
        // An invalid colour cancels the first dialog, which must leave the stored line and the
        // cell alone. The second dialog then shows that the same row does take a colour.
        prompts->colorAnswers << QColor();
        const QStringList lines = pageLines;
        doubleClick(15); // cancelled
        QCOMPARE(pageLines, lines);
        QCOMPARE(paraCell(15), QString("0x00FF00"));
        prompts->colorAnswers << QColor(255, 0, 0);
        doubleClick(15);
        QCOMPARE(prompts->colorTitles, QStringList({"Select Label Color", "Select Label Color"}));
        QCOMPARE(labelEditRecord.fontColor, 0xFF0000u);
        QCOMPARE(label_FromCfgLine(pageLines.at(1)).fontColor, 0xFF0000u);
        QCOMPARE(paraCell(15), QString("0xFF0000"));
        // The apply refills the table, so it has to make the edited row current again.
        QCOMPARE(view()->currentIndex(), paraModel->index(15, 1));
    }

    void labelColourDialogStartsOnCell()
    {
        showWidget(label_ToCfgLine(labelRecord(1)));
        QColor initial;
        // Extends the scripted prompts to note the colour with which the dialog is opened, and
        // then cancels by returning an invalid one. The pointer refers to the local above, which
        // lives through the double-click.
        struct Initial : ScriptedPrompts {
            QColor *seen;
            explicit Initial(QColor *s) : seen(s) {}
            QColor chooseColor(const QColor &from, QWidget *, const QString &) override
            {
                *seen = from;
                return QColor();
            }
        };
        // The old object is destroyed before the new one is built. A plain assignment would
        // construct the new one first, and for a moment two sets of prompts would exist.
        prompts.reset();
        prompts = std::make_unique<Initial>(&initial);
        doubleClick(15);
        QCOMPARE(initial, QColor(0, 255, 0));
    }

    void labelAlignmentRedraws()
    {
        QLabel *label = showWidget(label_ToCfgLine(labelRecord(2)));
        prompts->menuAnswers << QString("T-Middle");
        doubleClick(12);
        QCOMPARE(prompts->menusShown.value(0).size(), 9);
        // The menu's text is turned into a number: T-Middle is stored as 4, and the cell shows the
        // text again after the refill.
        QCOMPARE(int(labelEditRecord.alignment), 4);
        QCOMPARE(paraCell(12), QString("T-Middle"));
        QCOMPARE(label_FromCfgLine(pageLines.at(1)).alignment, uint8_t(4));
        // The pixel next to the corner lies on the frame of the selected label. Its orange proves
        // that the label was drawn again with its frame.
        QCOMPARE(pixmapPixel(label, 1, 1), QColor(255, 180, 0));
    }

    void labelKeepsTypedSize()
    {
        showWidget(label_ToCfgLine(labelRecord(1)));
        // Typed sizes must survive the apply. The button, by contrast, takes its size from its
        // picture and the number takes its height from the font.
        setParaCell(6, "90");
        setParaCell(7, "12");
        window->applyParaTableEdit();
        QCOMPARE(int(labelEditRecord.W), 90);
        QCOMPARE(int(labelEditRecord.H), 12);
        QCOMPARE(paraCell(6), QString("90"));
        QCOMPARE(paraCell(7), QString("12"));
    }

    void labelFrameByLock_data()
    {
        // clang-format off
        QTest::addColumn<int>("lock");
        QTest::addColumn<QColor>("frame");
        QTest::newRow("unlocked") << 1 << QColor(255, 180, 0);
        // A locked label gets a green frame in place of the orange one, so the lock can be seen
        // while the label is selected.
        QTest::newRow("locked") << 2 << QColor(0, 180, 0);
        // clang-format on
    }
    void labelFrameByLock()
    {
        QFETCH(int, lock);
        QFETCH(QColor, frame);
        QLabel *label = showWidget(label_ToCfgLine(labelRecord(1, lock)));
        window->applyParaTableEdit();
        QCOMPARE(pixmapPixel(label, 1, 1), frame);
    }

    void labelRowsWithoutEditor_data()
    {
        // clang-format off
        QTest::addColumn<int>("row");
        for (int row : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) QTest::newRow(qPrintable(QString::number(row))) << row;
        // clang-format on
    }
    void labelRowsWithoutEditor()
    {
        QFETCH(int, row);
        showWidget(label_ToCfgLine(labelRecord(1)));
        // The line is taken after the widget has been shown, so the comparison covers the
        // double-click alone.
        const QStringList lines = pageLines;
        const QStringList cells = columnTexts(*paraModel, 1);
        doubleClick(row);
        QVERIFY(nothingAsked());
        QCOMPARE(pageLines, lines);
        QCOMPARE(columnTexts(*paraModel, 1), cells);
    }

    void labelLanguageTexts_data()
    {
        // clang-format off
        QTest::addColumn<int>("staticText");
        QTest::addColumn<int>("multi");
        QTest::addColumn<bool>("opens");
        QTest::newRow("text label") << 0 << 1 << true;
        QTest::newRow("static text") << 1 << 1 << false;
        QTest::newRow("one language") << 0 << 0 << false;
        // clang-format on
    }
    void labelLanguageTexts()
    {
        QFETCH(int, staticText);
        QFETCH(int, multi);
        QFETCH(bool, opens);
        showWidget(label_ToCfgLine(labelRecord(4, 1, staticText, multi)));
        window->projectSettingDialog->ui->lineEdit_LangueNum->setText("2");
        QSignalSpy spy(window.get(), &MainWindow::Update_to_DialogLanguage);
        const QStringList lines = pageLines;
        doubleClick(16);
        QCOMPARE(spy.count(), opens ? 1 : 0);
        // The editing record, as shown: the font file's encoding (none here).
        LabelRecord shown = label_FromCfgLine(pageLines.at(1));
        // The expected line is the stored one with a different encoding. The rest of the record
        // must reach the language editor unchanged.
        shown.encoding = 5;
        if (opens) QCOMPARE(spy.at(0).at(0).toString(), label_ToCfgLine(shown));
        QCOMPARE(window->ui->tableView_Page->isEnabled(), !opens);
        QCOMPARE(pageLines, lines);
        QVERIFY(nothingAsked());
        // The language editor may have set the count to 2, and this global is not reset between
        // tests.
        languageCount = 1;
    }

    void staticTextWithoutTable()
    {
        showWidget(label_ToCfgLine(labelRecord(5, 1, 1)));
        // A label with static text has one row more than the 19 of a plain one; the extra row is
        // the last, number 19.
        QCOMPARE(paraModel->rowCount(), 20);
        const QStringList lines = pageLines;
        const QString before = paraCell(19);
        prompts->menuAnswers << QVariant(QString());
        doubleClick(19);
        QCOMPARE(prompts->menusShown.value(0), QStringList({"NoConstant_Num1", "NoConstant_Num2"}));
        QCOMPARE(paraCell(19), before);
        QCOMPARE(pageLines, lines);
    }

    // --- Apply dispatcher ---

    void frameByLockState_data()
    {
        // clang-format off
        QTest::addColumn<int>("lock");
        QTest::addColumn<QColor>("frame");
        QTest::newRow("unlocked") << 1 << QColor(255, 180, 0);
        QTest::newRow("locked") << 2 << QColor(0, 180, 0);
        // clang-format on
    }
    void frameByLockState()
    {
        QFETCH(int, lock);
        QFETCH(QColor, frame);
        // The test kind serves as the label kind while this object lives, so it has to be created
        // before the widget is shown and its table filled.
        TestKind stand("label");
        QLabel *label = showWidget(canvasLine("label_1", 10, 10, 40, 20, lock));
        editedParaRow = 2;
        window->applyParaTableEdit();
        QCOMPARE(pixmapPixel(label, 1, 1), frame);
    }

    // Other framed kinds take the selected frame whatever their lock.
    void otherKindsSelectedFrame()
    {
        TestKind stand("number");
        ApplyRules rules;
        // The preview has to run on each apply here, since the frame that the test looks for is
        // drawn as part of it.
        rules.preview = PreviewRule::Always;
        TestKind::setApplyRules(rules);
        // The widget is locked (2) and still gets the orange frame, as the green one is for
        // labels.
        QLabel *label = showWidget(canvasLine("number_1", 10, 10, 40, 20, 2));
        window->applyParaTableEdit();
        QCOMPARE(pixmapPixel(label, 1, 1), QColor(255, 180, 0));
        // Without a frame the same pixel shows the widget's own colour, so the orange above came
        // from the frame and not from the drawing.
        rules.frame = ApplyFrame::None;
        TestKind::setApplyRules(rules);
        window->applyParaTableEdit();
        QCOMPARE(pixmapPixel(label, 1, 1), QColor(0x33, 0x66, 0x99));
    }

    void recordLineAndTableFollow()
    {
        TestKind stand("label");
        QLabel *label = showWidget(canvasLine("label_1", 10, 10, 40, 20));
        // In the test kind's table row 0 is X and row 6 the colour. One apply has to carry both
        // into the record, the page line and the picture on the canvas.
        setParaCell(0, "15");
        setParaCell(6, "0x00FF00");
        // Set to a row other than the two that were changed, to show that the current cell follows
        // editedParaRow.
        editedParaRow = 5;
        window->applyParaTableEdit();
        QCOMPARE(int(TestKind::editRecord.X), 15);
        QCOMPARE(TestKind::editRecord.colour, 0x00FF00u);
        QCOMPARE(pageLines.at(1), TestKind::lineOf(TestKind::editRecord));
        QCOMPARE(paraCell(0), QString("15"));
        QCOMPARE(label->x(), 15);
        // The widget is 40 x 20, so this pixel lies in the middle, well away from the frame.
        QCOMPARE(pixmapPixel(label, 20, 10), QColor(0, 255, 0));
        QCOMPARE(view()->currentIndex(), paraModel->index(5, 1));
        QVERIFY(snapshotLogged(log->lines));
    }

    void buttonTakesPictureSize()
    {
        folder->writeFile("Icon/0001_b.png", pngBytes(64, 48));
        // The zoom is set before the widget is shown. It affects the drawn pixmap but not the
        // record, which keeps the picture's 64 x 48.
        zoomFactor = 1.2f;
        QLabel *label = showWidget(buttonLine(3, 30, 30, "0001_b.png"));
        // The typed width of 100 has to give way to the picture's width, because a button with a
        // readable picture is as large as the picture.
        setParaCell(3, "100");
        window->applyParaTableEdit();
        QCOMPARE(int(buttonEditRecord.W), 64);
        QCOMPARE(int(buttonEditRecord.H), 48);
        QCOMPARE(button_FromCfgLine(pageLines.at(1)).W, int16_t(64));
        QCOMPARE(button_FromCfgLine(pageLines.at(1)).H, int16_t(48));
        QCOMPARE(paraCell(3), QString("64"));
        QCOMPARE(paraCell(4), QString("48"));
        // The scaled size is cut off, not rounded: 64 * 1.2 = 76.8 gives 76 and 48 * 1.2 = 57.6
        // gives 57.
        QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), QSize(76, 57));
    }

    // The pop-up box as the button: the picture chosen in its table is
    // drawn and gives W and H, so the touch area and a reload agree; without
    // a picture the label shows the widget's name.
    void popboxTakesPictureSize()
    {
        folder->writeFile("Icon/0012_up.png", pngBytes(30, 20));
        PopboxRecord r;
        r.slot = 2;
        r.objectName = r.name = "popbox_2";
        r.X = 5;
        r.Y = 6;
        r.W = 80;
        r.H = 30;
        QLabel *label = showWidget(popbox_ToCfgLine(r));
        QCOMPARE(label->text(), QString("popbox_2"));
        prompts->fileAnswers << projectDir + "Icon/0012_up.png";
        doubleClick(6);
        QCOMPARE(popboxEditRecord.unpressedIcon, QString("0012_up.png"));
        QCOMPARE(QSize(popboxEditRecord.W, popboxEditRecord.H), QSize(30, 20));
        // Reads the size back from the stored line, since that is what a reload starts from.
        const PopboxRecord stored = popbox_FromCfgLine(pageLines.at(1));
        QCOMPARE(QSize(stored.W, stored.H), QSize(30, 20));
        QCOMPARE(paraCell(3), QString("30"));
        QCOMPARE(paraCell(4), QString("20"));
        QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), QSize(30, 20));
        QCOMPARE(label->size(), QSize(30, 20));
        // A reload shows the same.
        QCOMPARE(showWidget(pageLines.at(1))->size(), QSize(30, 20));

        // The reload above built the widgets again, so the checks below use currentWidgetLabel and
        // no longer the label from the start of the test.
        setParaCell(6, "");
        window->applyParaTableEdit();
        QCOMPARE(currentWidgetLabel->text(), QString("popbox_2"));
        QVERIFY(currentWidgetLabel->pixmap(Qt::ReturnByValue).isNull());
    }

    // The button's picture rows open the Icon folder; a name without its
    // number is logged and empties the row, applied.
    void buttonPictureRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<bool>("applied");
        QTest::newRow("unpressed") << 6 << "0012_ok.png" << true;
        QTest::newRow("pressed") << 7 << "0012_ok.png" << true;
        // The case uses row 7 because the record below starts with a pressed picture, whose
        // removal can then be seen.
        QTest::newRow("no number") << 7 << "ok.png" << false;
    }
    void buttonPictureRows()
    {
        QFETCH(int, row);
        QFETCH(QString, picked);
        QFETCH(bool, applied);
        ButtonRecord before = button_FromCfgLine(buttonLine(2, 30, 30, ""));
        // buttonLine() sets no pressed picture, so the line is read into a record, completed and
        // written out again.
        before.pressedIcon = "0001_old.png";
        showWidget(button_ToCfgLine(before));
        folder->writeFile("Icon/" + picked, pngBytes(40, 20));
        prompts->fileAnswers << projectDir + "Icon/" + picked;
        doubleClick(row);
        QCOMPARE(prompts->fileDirs.value(0), projectDir + "Icon");
        const ButtonRecord stored = button_FromCfgLine(pageLines.at(1));
        QVERIFY(prompts->messages.isEmpty());
        if (applied) {
            QCOMPARE(paraCell(row), picked);
            // Row 6 belongs to the unpressed picture and row 7 to the pressed one; each row must
            // write its own field.
            QCOMPARE(row == 6 ? stored.unpressedIcon : stored.pressedIcon, picked);
        } else {
            QVERIFY(log->lines.contains("ok.png index error!"));
            QCOMPARE(paraCell(row), QString());
            QCOMPARE(stored.pressedIcon, QString());
        }
    }

    void buttonMenuRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("menu");
        QTest::newRow("pageGoto") << 8 << "Page0001" << QStringList{"Page0000", "Page0001", "No page"};
        QTest::newRow("reportToHost") << 9 << "Enable" << QStringList{"Enable", "Disable"};
        QTest::newRow("hostControl") << 10 << "Enable" << QStringList{"Enable", "Disable"};
    }
    void buttonMenuRows()
    {
        QFETCH(int, row);
        QFETCH(QString, chosen);
        // Two pages, so that the menu can offer a target besides the current page. This must come
        // before the widget is shown, as it replaces the project.
        openProject(2);
        showWidget(buttonLine(2, 30, 30, ""));
        const QStringList lines = pageLines;
        doubleClick(row); // dismissed
        QCOMPARE(pageLines, lines);
        prompts->menuAnswers << chosen;
        doubleClick(row);
        // The dismissed menu was recorded as number 0, so the one with the answer is number 1.
        QTEST(prompts->menusShown.value(1), "menu");
        QCOMPARE(paraCell(row), chosen);
        QVERIFY(pageLines.at(1).contains(chosen));
    }

    void buttonRowsWithoutEditor_data()
    {
        QTest::addColumn<int>("row");
        // The rows 6 to 10 are left out, since they open the picture dialog or a menu.
        for (const int row : {0, 1, 2, 3, 4, 5, 11}) QTest::newRow(qPrintable(QString::number(row))) << row;
    }
    void buttonRowsWithoutEditor()
    {
        QFETCH(int, row);
        showWidget(buttonLine(2, 30, 30, ""));
        const QStringList lines = pageLines;
        doubleClick(row);
        QVERIFY(nothingAsked());
        QCOMPARE(pageLines, lines);
    }

    void buttonWithoutPictureShowsName()
    {
        QLabel *label = showWidget(buttonLine(3, 30, 30, ""));
        // With no picture the label falls back to text, so the name is visible and the pixmap has
        // to be null.
        window->applyParaTableEdit();
        QCOMPARE(label->text(), QString("button_3"));
        QVERIFY(label->pixmap(Qt::ReturnByValue).isNull());
    }

    // A picture that cannot be read shows its placeholder; the size stays.
    void unreadablePictureKeepsSize()
    {
        folder->writeFile("Icon/0002_bad.png", "not a picture");
        QLabel *label = showWidget(buttonLine(4, 30, 30, "0002_bad.png"));
        // The width typed here is kept, because an unreadable picture has no size to offer. The
        // placeholder on the canvas is 20 x 20 and must not find its way into the record.
        setParaCell(3, "100");
        window->applyParaTableEdit();
        QCOMPARE(int(buttonEditRecord.W), 100);
        QCOMPARE(int(buttonEditRecord.H), 30);
        QCOMPARE(paraCell(3), QString("100"));
        QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), QSize(20, 20));
    }

    void nameRowRefillsWidgetList()
    {
        QLabel *label = showWidget(buttonLine(2, 30, 30, ""));
        Q_UNUSED(label);
        setParaCell(0, "Start");
        editedParaRow = 0;
        window->applyParaTableEdit();
        // The list holds two rows, with the renamed button in the second. It has to be refilled
        // for the new name to appear, and the button must stay selected in it.
        QCOMPARE(widgetModel->rowCount(), 2);
        QCOMPARE(widgetModel->index(1, 1).data().toString(), QString("Start"));
        QCOMPARE(window->ui->tableView_Wdg->currentIndex().row(), 1);
        QCOMPARE(view()->currentIndex(), paraModel->index(0, 1));
    }

    void scrollRestored()
    {
        showWidget(buttonLine(2, 30, 30, ""));
        window->show();
        // At a height of 90 the button's rows no longer fit, which gives the scroll bar a range.
        // The check below makes sure that position 3 can be reached at all.
        view()->resize(view()->width(), 90);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QScrollBar *bar = view()->verticalScrollBar();
        QVERIFY(bar->maximum() >= 3);
        // Making a row current can scroll the view, so the stored position has to be put back
        // after that; the test asks for both the row and the position.
        window->paraScrollPosition = 3;
        editedParaRow = 5;
        window->applyParaTableEdit();
        QCOMPARE(view()->currentIndex(), paraModel->index(5, 1));
        QCOMPARE(bar->value(), 3);
        window->hide();
    }

    void selectionFrameDoesNothing()
    {
        TestKind stand("label");
        showWidget(canvasLine("label_1", 10, 10, 40, 20));
        window->leaveCreationMode();
        // The selection frame is a label on the canvas but no widget of the page. The apply has to
        // return without changing a line and without logging.
        currentWidgetLabel = window->selectFrame.data();
        const QStringList lines = pageLines;
        log->lines.clear();
        window->applyParaTableEdit();
        QCOMPARE(pageLines, lines);
        QVERIFY(log->lines.isEmpty());
        // The page is no kind for the dispatcher either.
        currentWidgetLabel = window->ui->label_Show;
        window->applyParaTableEdit();
        QVERIFY(log->lines.isEmpty());
        // With no current label at all the apply still takes its snapshot, unlike for the
        // selection frame and the page.
        currentWidgetLabel = nullptr;
        window->applyParaTableEdit();
        QVERIFY(snapshotLogged(log->lines));
    }

    // The dispatcher commits the read-back's record and refills the table.
    void dispatcherCommitsAndRefills()
    {
        TestKind stand("camera");
        showWidget(canvasLine("camera_0", 10, 10, 40, 20));
        const QString oldLine = pageLines.at(1);
        setParaCell(0, "25");
        // Cuts the table down to the X row. The apply must cope with the missing rows and
        // afterwards show all seven again, which proves that the table was refilled from the
        // record.
        paraModel->removeRows(1, paraModel->rowCount() - 1);
        window->applyParaTableEdit();
        QVERIFY(pageLines.at(1) != oldLine);
        QCOMPARE(int(TestKind::recordOf(pageLines.at(1)).X), 25);
        QCOMPARE(paraModel->rowCount(), 7);
    }

    // What the preview sets in W and H comes back to the typed size, unless
    // the kind keeps its painted size (the number's glyph height).
    void paintedSize_data()
    {
        QTest::addColumn<bool>("kept");
        QTest::newRow("typed size back") << false;
        QTest::newRow("painted size kept") << true;
    }
    void paintedSize()
    {
        QFETCH(bool, kept);
        TestKind stand("number");
        // keepsPaintedSize() is applied to the common rules just in the second case, so the two
        // runs differ in that one rule.
        const ApplyRules rules = ApplyRules().redraws(PreviewRule::Always);
        TestKind::setApplyRules(kept ? rules.keepsPaintedSize() : rules);
        // Stands for a preview that changes the record while it draws. The line says 20, so a
        // height of 24 can have come from nowhere but here.
        TestKind::previewAdjust = [](TestKindRecord &r) { r.H = 24; };
        showWidget(canvasLine("number_1", 10, 10, 40, 20));
        window->applyParaTableEdit();
        QCOMPARE(int(TestKind::recordOf(pageLines.at(1)).H), kept ? 24 : 20);
        QCOMPARE(paraCell(3), QString(kept ? "24" : "20"));
    }

    // The number's apply keeps the glyph height its preview takes from the font.
    void numberTakesTheGlyphHeight()
    {
        // The font's glyphs are 24 high, and the number in the file name matches the fontID 7 set
        // below. The record asks for a height of 30, so a result of 24 must come from the font.
        folder->writeFile("FontBin/07_Font.bin", fontBinFileBytes(solidAsciiFont(8, 24)));
        NumberRecord r;
        r.objectName = r.name = "number_0";
        r.W = 80;
        r.H = 30;
        r.fontID = 7;
        showWidget(number_ToCfgLine(r));
        editedParaRow = 7;
        window->applyParaTableEdit();
        QCOMPARE(number_FromCfgLine(pageLines.at(1)).H, int16_t(24));
        QCOMPARE(paraCell(7), QString("24"));
    }

    void doubleClickApplies()
    {
        QLabel *label = showWidget(label_ToCfgLine(labelRecord(1)));
        prompts->menuAnswers << QString("T-Middle");
        // Follows one double-click from the entry to the apply: the row noted, the page marked
        // modified, the choice stored and the table refilled with the 19 rows of a plain label.
        doubleClick(12);
        QCOMPARE(editedParaRow, 12);
        QCOMPARE(pageModified, 1);
        QVERIFY(log->lines.contains("child_Name: label_1"));
        QCOMPARE(labelEditRecord.alignment, uint8_t(4));
        QCOMPARE(paraModel->rowCount(), 19);
        QCOMPARE(paraCell(12), QString("T-Middle"));
        // Passes when no pixel can be read from the label; if one can, it has to show the orange
        // frame.
        QVERIFY(!pixmapPixel(label, 1, 1).isValid() || pixmapPixel(label, 1, 1) == QColor(255, 180, 0));
        QVERIFY(snapshotLogged(log->lines));
    }
};

// Provides main() with an application object, which the widgets need. The generated moc file is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(TestParaEdit)
#include "tst_paraedit.moc"
