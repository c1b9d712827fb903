// The main window's side of the two text editors: opening them, their
// signals' slots (the language editor's redraw, the static text preview and
// update), the page list while the language editor is open, and the end of
// the panels' busy state.
#include "foundation/common/hextext.h"
#include "foundation/foundationstate.h"
#include "foundation/paratable.h"
#include "foundation/tableview.h"
#include "mainwindow/editorstate.h"
#include "project/dialogprojectsettingform.h"
#include "project/pagerecord.h"
#include "project/projectstate.h"
#include "resources/constanttextedit.h"
#include "resources/constanttexteditform.h"
#include "resources/languagetexteditor.h"
#include "resources/languagetexteditorform.h"
#include "support/canvasfixture.h"
#include "support/fontbinwriter.h"
#include "support/paracells.h"
#include "support/projectfolder.h"
#include "support/scriptedprompts.h"
#include "widgets/slottables.h"
#include "widgets/text/label.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>
#include <QtTest>
#include <memory>

namespace {

// First entry of pageLines in openPage(); the widget lines follow it, so the first widget is at
// index 1.
const QString pageLine = "Page:Page0000;;RGBColor(0,0,0);";
// Row of the parameter table that holds the label's text; the value itself is in column 1.
constexpr int rowDefaultText = 16;
constexpr int rowFontColor = 15;

// Builds a label at Y 10, 16 high, that tests turn into a page line with label_ToCfgLine(). The
// last three arguments default to 0, which gives a plain text label. The int arguments are cast to
// narrower fields, so slot and constant must stay within 0 to 65535, and the two flags within 0 to
// 255.
LabelRecord labelRecord(int slot, int x, int w, int staticText = 0, int constant = 0, int multiLanguage = 0)
{
    LabelRecord r;
    r.slot = uint16_t(slot);
    // The object name is the key to the widget: makeCurrent() finds the label on the canvas by it,
    // and lineOf() its page line.
    r.objectName = "label_" + QString::number(slot);
    r.name = r.objectName;
    r.X = int16_t(x);
    r.Y = 10;
    r.W = int16_t(w);
    r.H = 16;
    r.staticText = uint8_t(staticText);
    r.Constant_Num = uint16_t(constant);
    r.multiLanguage = uint8_t(multiLanguage);
    // Colour and text that stand for "nothing was taken over": tests compare with 0x112233 and
    // "Own" when an editor must leave the label alone.
    r.fontColor = 0x112233;
    r.defaultText = "Own";
    return r;
}

} // namespace

// One window serves all the tests, while the project folder and the prompts belong to a single
// test. The page itself lives in globals such as pageLines, currentPageRecord and
// currentWidgetLabel, so a test must not rely on what an earlier one left. The usual order is
// openPage(), makeCurrent(), the action, then a comparison of the page line with the parameter
// table.
class TestHandBack : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;
    std::unique_ptr<ProjectFolder> folder;
    std::unique_ptr<ScriptedPrompts> prompts;

    LanguageTextEditor *languageEditor() const { return window->languageTextEditor; }
    Constanttextedit *constantEditor() const { return window->constantTextEditor; }

    // An open project of one 200 x 100 page holding the lines.
    void openPage(const QStringList &widgets)
    {
        // projectDir is only a copy of this object's path, so the folder has to stay alive as long
        // as the test reads or writes project files.
        folder = std::make_unique<ProjectFolder>();
        projectDir = folder->path();
        QDir(projectDir).mkpath("FontBin");
        QVERIFY(writeFontBinFile(projectDir + "FontBin/00_Font.bin", FontBinFixture()));
        currentPageIndex = 0;
        currentPageRecord = PageRecord();
        currentPageRecord.pageName = "Page0000";
        currentPageRecord.W = 200;
        currentPageRecord.H = 100;
        // The lines and the page size must be in place before restoreAllWidgets(), which puts the
        // labels on the canvas for them.
        pageLines = QStringList{pageLine} + widgets;
        window->restoreAllWidgets();
    }
    // The widget current with its rows in the table, as a click leaves it.
    void makeCurrent(const QString &name)
    {
        // The lookup works only after openPage() has created the labels. The global is set before
        // the parameters are shown, because the editors' slots act on currentWidgetLabel.
        currentWidgetLabel = window->ui->label_Show->findChild<QLabel *>(name);
        QVERIFY(currentWidgetLabel);
        window->showWidgetParameters(name);
    }
    QString lineOf(const QString &name) const { return pageLineOf(name); }

private slots:
    void initTestCase() { window = openCanvasWindow(); }
    void cleanupTestCase()
    {
        // hide() sends no close event, unlike the close() used for the title bar way out, so
        // tidying up does not run the editor's closing path.
        languageEditor()->hide();
        constantEditor()->hide();
        closeCanvasWindow(window);
        folder.reset();
    }
    void init()
    {
        // Runs before every data row too. The canvas is cleared first, then the globals get known
        // values; pageModified must be 0 here for the later check that an update sets it to 1.
        resetCanvas(*window);
        prompts = std::make_unique<ScriptedPrompts>();
        languageCount = 1;
        pageModified = 0;
        editorBusy = 0;
        window->ui->tableView_Page->setEnabled(true);
        // Two languages are the default for the tests; staticTextLauncher() writes its own value
        // over it.
        window->projectSettingDialog->ui->lineEdit_LangueNum->setText("2");
    }
    void cleanup()
    {
        languageEditor()->hide();
        constantEditor()->hide();
        prompts.reset();
        resetCanvas(*window);
        // The path is cleared before the folder object goes, so projectDir does not name a project
        // that has ended.
        projectDir.clear();
        folder.reset();
        languageCount = 1;
    }

    // --- The language editor ---

    void doubleClickShowsTheEditorAtTheWidgetsRow()
    {
        // label_1 is a prefix of label_12, and label_12 sits in row 1. A row lookup by partial
        // name could stop there, so the current row is checked for exactly label_1.
        openPage({label_ToCfgLine(labelRecord(1, 10, 40, 0, 0, 1)), label_ToCfgLine(labelRecord(12, 60, 40, 0, 0, 1)),
                  label_ToCfgLine(labelRecord(3, 110, 40))});
        makeCurrent("label_1");
        window->ui->tableView_Para->setCurrentIndex(paraModel->index(rowDefaultText, 1));
        window->on_tableView_Para_doubleClicked(paraModel->index(rowDefaultText, 1));
        QVERIFY(languageEditor()->isVisible());
        QVERIFY(!window->ui->tableView_Page->isEnabled());
        QCOMPARE(languageEditor()->selectedWidgetName, QString("label_1"));
        QCOMPARE(languageEditor()->columnCount, 5);
        QTableWidget *table = languageEditor()->ui->tableWidget;
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->item(table->currentRow(), 0)->text(), QString("label_1"));
        QCOMPARE(table->item(1, 0)->text(), QString("label_12"));
    }

    // The number selects the branch in the test: 0 and 1 call the button slots, 2 closes the
    // window as its title bar would.
    void everyWayOutEnablesThePageList_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("OK") << 0;
        QTest::newRow("Cancel") << 1;
        QTest::newRow("title bar") << 2;
    }
    void everyWayOutEnablesThePageList()
    {
        QFETCH(int, way);
        openPage({label_ToCfgLine(labelRecord(1, 10, 40, 0, 0, 1))});
        makeCurrent("label_1");
        // Called directly with the page line, without the double click, since only the way out
        // matters here.
        window->openLanguageTextEditor(lineOf("label_1"));
        QVERIFY(!window->ui->tableView_Page->isEnabled());
        // Row 1 is the row of the only label, and column 3 holds the text that OK writes back. The
        // edit makes the ways differ: OK must give "Neu", the other two must keep "Own".
        languageEditor()->ui->tableWidget->item(1, 3)->setText("Neu");
        // Answers a message box if the chosen way asks one about the edited text; No means the
        // edit is dropped.
        prompts->messageAnswers << QMessageBox::No;
        if (way == 0) languageEditor()->on_pushButton_ok_clicked();
        else if (way == 1) languageEditor()->on_pushButton_Canncel_clicked();
        else languageEditor()->close();
        QVERIFY(!languageEditor()->isVisible());
        QVERIFY(window->ui->tableView_Page->isEnabled());
        // OK's text reaches the line and the parameter table.
        QCOMPARE(label_FromCfgLine(lineOf("label_1")).defaultText, QString(way == 0 ? "Neu" : "Own"));
        QCOMPARE(paraCell(rowDefaultText), QString(way == 0 ? "Neu" : "Own"));
    }

    // The redraw after the editor: fitted into the page on the canvas, the
    // line as it was.
    void redrawFitsIntoThePage()
    {
        // Starts at 20 and is 300 wide on a page of 200. The width is cut to 200, and 20 + 200
        // would still pass the edge, so x becomes 0. The second label ends at 150 + 40 = 190 and
        // keeps its place.
        const QString wide = label_ToCfgLine(labelRecord(1, 20, 300));
        const QString plain = label_ToCfgLine(labelRecord(2, 150, 40));
        openPage({wide, plain});
        makeCurrent("label_2");
        window->Update_from_DialogLanguage(QString());
        QCOMPARE(labelWidgets[1]->geometry(), QRect(0, 10, 200, 16));
        QCOMPARE(labelWidgets[2]->geometry(), QRect(150, 10, 40, 16));
        QCOMPARE(lineOf("label_1"), wide);
        QCOMPARE(lineOf("label_2"), plain);
        QCOMPARE(paraCell(0), QString("label_2"));
        // Without a current widget only the redraw.
        labelWidgets[1]->setGeometry(5, 5, 5, 5);
        // The geometry was spoiled just before, so the fitted rectangle can only come from a new
        // redraw, even with no current widget.
        currentWidgetLabel = nullptr;
        window->Update_from_DialogLanguage(QString());
        QCOMPARE(labelWidgets[1]->geometry(), QRect(0, 10, 200, 16));
    }

    // --- The static text editor ---

    void staticTextLauncher_data()
    {
        // clang-format off
        QTest::addColumn<QString>("languages");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("count");
        // The expected columns follow 3 x count + 1: two languages give 7, and 40 is limited to
        // 32, which gives 97. Text that is no number counts as one language and gives 4.
        QTest::newRow("two") << "2" << 7 << 2;
        QTest::newRow("40") << "40" << 97 << 32;
        QTest::newRow("not a number") << "x" << 4 << 1;
        // clang-format on
    }
    void staticTextLauncher()
    {
        QFETCH(QString, languages);
        QFETCH(int, columns);
        QFETCH(int, count);
        openPage({});
        // The two file lines take the last two of the four table rows, so the second text, "B", is
        // found in row 3.
        folder->writeFile("Constant_text.csv", "1,*Hex:41,0x00FF00,0\n4,*Hex:42,0x0000FF,0\n");
        window->projectSettingDialog->ui->lineEdit_LangueNum->setText(languages);
        window->on_actionConstant_Label_triggered();
        QVERIFY(constantEditor()->isVisible());
        QCOMPARE(constantEditor()->columnCount, columns);
        QCOMPARE(languageCount, count);
        QCOMPARE(constantEditor()->ui->tableWidget->rowCount(), 4);
        QCOMPARE(constantEditor()->ui->tableWidget->item(3, 1)->text(), QString("B"));
        QVERIFY(prompts->messages.isEmpty());
        // OK and Cancel close it and enable the page list.
        window->ui->tableView_Page->setEnabled(false);
        // The page list was disabled by hand just before, so its enabled state afterwards must
        // come from Cancel.
        constantEditor()->on_pushButton_Canncel_clicked();
        QVERIFY(!constantEditor()->isVisible());
        QVERIFY(window->ui->tableView_Page->isEnabled());
    }

    void staticTextLauncherWithoutProject()
    {
        currentPageIndex = -1;
        // The slash is needed because file names are appended straight to projectDir.
        projectDir = QDir::currentPath() + "/";
        window->on_actionConstant_Label_triggered();
        QVERIFY(constantEditor()->isVisible());
        QVERIFY(prompts->messages.isEmpty());
        QCOMPARE(constantEditor()->ui->tableWidget->item(2, 1)->text(), QString("Statictext_1"));
    }

    void previewTakesOnlyItsNumber_data()
    {
        // clang-format off
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        // Label 1 carries number 5 and takes the preview. Number 3 belongs to label 2, which is
        // not current, so the table stays. In the last row the number 0 equals the label's own
        // Constant_Num, but staticText is 0, so a matching number alone is not enough.
        QTest::newRow("its number") << 5 << 5 << "Shown" << "0xABCDEF";
        QTest::newRow("another number") << 5 << 3 << "Own" << "0x112233";
        QTest::newRow("number 0, text label") << 0 << 0 << "Own" << "0x112233";
        // clang-format on
    }
    void previewTakesOnlyItsNumber()
    {
        QFETCH(int, current);
        QFETCH(int, number);
        QFETCH(QString, text);
        QFETCH(QString, colour);
        const QString five = label_ToCfgLine(labelRecord(1, 10, 40, 1, 5));
        const QString three = label_ToCfgLine(labelRecord(2, 60, 40, 1, 3));
        const QString textLabel = label_ToCfgLine(labelRecord(3, 110, 40));
        openPage({five, three, textLabel});
        folder->writeFile("Constant_text.csv", "3,*Hex:43,0x0000FF,0\n5,*Hex:46696C65,0x00FF00,0\n");
        makeCurrent(current == 5 ? "label_1" : "label_3");
        const QStringList lines = pageLines;
        // Emitting the editor's signal tests the window's connection together with its slot, with
        // no typing in the editor.
        emit constantEditor()->Preview_to_MainWindow("Shown", 0xABCDEF, 0, number);
        QCOMPARE(paraCell(rowDefaultText), text);
        QCOMPARE(paraCell(rowFontColor), colour);
        // A preview changes the table cells only; the page lines stay until an update.
        QCOMPARE(pageLines, lines);
    }

    void updateTakesTheFilesValues()
    {
        const QString five = label_ToCfgLine(labelRecord(1, 10, 40, 1, 5));
        openPage({five, label_ToCfgLine(labelRecord(2, 60, 40, 1, 5))});
        folder->writeFile("Constant_text.csv", "3,*Hex:43,0x0000FF,0\n5,*Hex:46696C65,0x00FF00,0\n");
        makeCurrent("label_1");
        // The preview first puts "Shown" in the cell, so the later "File" proves that the update
        // reads the table file and does not keep the previewed text.
        emit constantEditor()->Preview_to_MainWindow("Shown", 0xABCDEF, 0, 5);
        QCOMPARE(paraCell(rowDefaultText), QString("Shown"));
        emit constantEditor()->Update_to_MainWindow(QString());
        const LabelRecord r = label_FromCfgLine(lineOf("label_1"));
        QCOMPARE(r.defaultText, QString("File"));
        QCOMPARE(r.fontColor, 0x00FF00u);
        QCOMPARE(r.Constant_Num, uint16_t(5));
        QCOMPARE(paraCell(rowDefaultText), QString("File"));
        // The edit record must follow the line and the cell; if it kept the old text, these three
        // copies of the label would disagree.
        QCOMPARE(labelEditRecord.defaultText, QString("File"));
        QCOMPARE(pageModified, 1);
        // Only the current widget takes them.
        QCOMPARE(label_FromCfgLine(lineOf("label_2")).defaultText, QString("Own"));
        // A table that cannot be read leaves the label as it is.
        QFile::remove(projectDir + "Constant_text.csv");
        // By now the line already holds "File", so this checks that a failed read neither clears
        // the text nor brings back "Own".
        const QString kept = lineOf("label_1");
        emit constantEditor()->Update_to_MainWindow(QString());
        QCOMPARE(lineOf("label_1"), kept);
    }

    // The current static text's own number without a row (its row is
    // written by Save All) keeps the label as it is.
    void updateKeepsAnOwnNumberWithoutARow()
    {
        openPage({label_ToCfgLine(labelRecord(1, 10, 40, 1, 7))});
        folder->writeFile("Constant_text.csv", "3,*Hex:43,0x0000FF,0\n5,*Hex:46696C65,0x00FF00,0\n");
        makeCurrent("label_1");
        const QString kept = lineOf("label_1");
        // The file has rows for 3 and 5 only; number 7 must not be swapped for either of them.
        emit constantEditor()->Update_to_MainWindow(QString());
        QCOMPARE(lineOf("label_1"), kept);
        QCOMPARE(label_FromCfgLine(kept).Constant_Num, uint16_t(7));
    }

    void staticTextSlotsWaitForACurrentWidget()
    {
        openPage({label_ToCfgLine(labelRecord(1, 10, 40, 1, 5))});
        // The file has a row for the label's number 5, so the missing current widget is the only
        // thing that holds the update back.
        folder->writeFile("Constant_text.csv", "5,*Hex:46696C65,0x00FF00,0\n");
        currentWidgetLabel = nullptr;
        const QStringList lines = pageLines;
        const QStringList cells = columnTexts(*paraModel, 1);
        emit constantEditor()->Preview_to_MainWindow("Shown", 0xABCDEF, 0, 5);
        emit constantEditor()->Update_to_MainWindow(QString());
        QCOMPARE(pageLines, lines);
        QCOMPARE(columnTexts(*paraModel, 1), cells);
    }

    void panelsLeaveTheBusyState()
    {
        // Busy state is set up by hand, flag and panels alike, so the test covers only the way out
        // of it.
        editorBusy = 1;
        // The casts give the braced list one element type; the panels are of different classes and
        // the loop could not deduce it otherwise.
        for (QWidget *w :
             {static_cast<QWidget *>(window->ui->tableView_Page), static_cast<QWidget *>(window->ui->tableView_Wdg),
              static_cast<QWidget *>(window->ui->tableView_Para), static_cast<QWidget *>(window->ui->toolBar),
              static_cast<QWidget *>(window->ui->menubar)})
            w->setEnabled(false);
        window->setPanelBusy(false);
        QCOMPARE(editorBusy, 0);
        QVERIFY(window->ui->tableView_Page->isEnabled() && window->ui->tableView_Wdg->isEnabled()
                && window->ui->tableView_Para->isEnabled() && window->ui->toolBar->isEnabled()
                && window->ui->menubar->isEnabled());
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its generated moc code has to be included below
// it.
QTEST_MAIN(TestHandBack)
#include "tst_handback.moc"
