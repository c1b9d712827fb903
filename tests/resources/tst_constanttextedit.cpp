// The static text editor over Constant_text.csv: the table, its file in both
// directions, the rows, the choosers, the preview and the ways out.
#include "foundation/foundationstate.h"
#include "project/projectstate.h"
#include "resources/constanttextedit.h"
#include "resources/constanttexteditform.h"
#include "support/projectfolder.h"
#include "support/scriptedprompts.h"

#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTextCodec>
#include <QtTest>
#include <memory>

namespace {

// The UTF-8 byte order mark. The editor writes it at the start of a file, and reads files with or
// without it.
const QByteArray mark("\xEF\xBB\xBF");

} // namespace

// Each test gets a fresh project folder, scripted answers in place of real dialogs, and a new
// editor. Most tests write a csv file, load it, act on the editor's slots as a click would, and
// then look at the cells, the signals or the bytes saved.
class TestConstantTextEdit : public QObject {
    Q_OBJECT

    std::unique_ptr<ProjectFolder> folder;
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<Constanttextedit> editor;

    QTableWidget *table() const { return editor->ui->tableWidget; }
    QString cell(int row, int column) const
    {
        // A cell without an item reads as empty, so a test cannot tell it from one with an empty
        // text.
        const QTableWidgetItem *item = table()->item(row, column);
        return item ? item->text() : QString();
    }
    // The item must exist; unlike cell(), this does not check for null.
    bool editable(int row, int column) const { return table()->item(row, column)->flags() & Qt::ItemIsEditable; }
    QString csv() const { return projectDir + "Constant_text.csv"; }
    // The file of the project loaded into a table of that many languages.
    void load(const QByteArray &bytes, int languages = 1)
    {
        folder->writeFile("Constant_text.csv", bytes);
        // One column for the number and three for each language (text, colour, font): two
        // languages make 7.
        editor->showLanguageColumns(1 + 3 * languages);
        editor->loadConstantTextCsv(csv());
    }
    QByteArray saved()
    {
        // Looks at the result in the file itself, so line ends and the mark are part of what is
        // compared.
        editor->saveConstantTextCsv(csv());
        return folder->fileBytes("Constant_text.csv");
    }
    // The number in front of the name is what a row stores for its font; the bytes are just
    // filler.
    void addFont(const QString &name) { folder->writeFile("FontBin/" + name, QByteArray(128, '\0')); }

private slots:
    void init()
    {
        folder = std::make_unique<ProjectFolder>();
        projectDir = folder->path();
        // Stands for an open project; at -1 the editor neither reads the file nor reacts to its
        // buttons.
        currentPageIndex = 0;
        // In place before the editor is built, so that no real dialog can open and block the run.
        prompts = std::make_unique<ScriptedPrompts>();
        editor = std::make_unique<Constanttextedit>();
    }
    void cleanup()
    {
        // The editor goes first, while the prompts, the project path and the folder it may use are
        // still there.
        editor.reset();
        prompts.reset();
        currentPageIndex = -1;
        projectDir.clear();
        folder.reset();
    }

    void builtAsADialogOfItsOwn()
    {
        QCOMPARE(editor->windowTitle(), QString("Static Text Settings"));
        QCOMPARE(editor->windowModality(), Qt::ApplicationModal);
        // Qt adds the title that a close button needs; nothing else.
        const Qt::WindowFlags flags = editor->windowFlags();
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint) && flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!(flags & (Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint)));
        // Closing the editor as the last visible window must not end the application.
        QVERIFY(!editor->testAttribute(Qt::WA_QuitOnClose));
        // 1 + 3 * 32: the number column and 32 languages.
        QCOMPARE(table()->columnCount(), 97);
        // Two rows of headings and one data row, so data starts at row 2 throughout these tests.
        QCOMPARE(table()->rowCount(), 3);
        QCOMPARE(cell(0, 0), QString("Constant Num"));
        QCOMPARE(table()->rowSpan(0, 0), 2);
        QCOMPARE(cell(0, 1), QString("language0"));
        // The last language begins at 1 + 3 * 31 = 94.
        QCOMPARE(table()->columnSpan(0, 94), 3);
        QCOMPARE(cell(0, 94), QString("language31"));
        QCOMPARE(QStringList({cell(1, 4), cell(1, 5), cell(1, 6)}), QStringList({"Text", "Color", "Font"}));
        QCOMPARE(QStringList({cell(2, 0), cell(2, 1), cell(2, 2), cell(2, 3)}),
                 QStringList({"1", "Statictext_1", "0X000000", ""}));
        // The row the table is built with takes typing in every language cell.
        QVERIFY(!editable(2, 0));
        QVERIFY(editable(2, 2) && editable(2, 3));
        QVERIFY(!editable(0, 1));
        QCOMPARE(table()->verticalHeader()->defaultSectionSize(), 36);
        // Filling in the default row is not an edit; otherwise closing an untouched editor would
        // ask to save.
        QVERIFY(!editor->tableChanged);
        editor->setChineseTexts();
        QCOMPARE(editor->ui->pushButton_ok->text(), QString("确定"));
        QCOMPARE(editor->ui->pushButton_Canncel->text(), QString("取消"));
        editor->setEnglishTexts();
        QCOMPARE(editor->ui->pushButton_ok->text(), QString("OK"));
        QCOMPARE(editor->ui->pushButton_Canncel->text(), QString("Cancel"));
        QCOMPARE(editor->ui->pushButton_add->text(), QString("ADD"));
    }

    void languageColumns_data()
    {
        // clang-format off
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("inUse");
        QTest::addColumn<bool>("stretched");
        QTest::newRow("one language") << 4 << 4 << true;
        QTest::newRow("two languages") << 7 << 7 << true;
        // From the third language on the columns keep a fixed width; one or two are stretched to
        // fill the table.
        QTest::newRow("three languages") << 10 << 10 << false;
        QTest::newRow("32 languages") << 97 << 97 << false;
        // 40 languages would need 1 + 3 * 40 = 121 columns; the table has 97, so the number is
        // held there.
        QTest::newRow("40 languages") << 121 << 97 << false;
        // A number column alone is raised to 4, so at least one language is shown.
        QTest::newRow("none") << 1 << 4 << true;
        // clang-format on
    }
    void languageColumns()
    {
        QFETCH(int, columns);
        QFETCH(int, inUse);
        QFETCH(bool, stretched);
        // Starts from the full width, so the next call has to hide columns and not just leave them
        // hidden.
        editor->showLanguageColumns(97);
        editor->showLanguageColumns(columns);
        QCOMPARE(editor->columnCount, inUse);
        for (int c = 0; c < 97; ++c) QCOMPARE(table()->isColumnHidden(c), c >= inUse);
        QCOMPARE(table()->horizontalHeader()->sectionResizeMode(1),
                 stretched ? QHeaderView::Stretch : QHeaderView::Fixed);
        // A save never reads past the table.
        load(mark + "1,*Hex:41,0x000000,0\r\n", 1);
        // load() has set the table back to one language, so the width under test is set again
        // before saving.
        editor->showLanguageColumns(columns);
        // The file has one row, and n cells have n - 1 commas between them: 97 columns give 96.
        QCOMPARE(saved().count(','), inUse - 1);
    }

    void savesOneLanguageThenTwo()
    {
        load("1,*Hex:616263,0X000000,0\n");
        // The mark and the \r\n are added on saving, even if the file read had neither. The colour
        // comes back as it was spelled, with its large X.
        QCOMPARE(saved(), mark + "1,*Hex:616263,0X000000,0\r\n");
        load(folder->fileBytes("Constant_text.csv"), 2);
        // The file has no cells for the second language, so they come up empty rather than with
        // default texts.
        QCOMPARE(QStringList({cell(2, 4), cell(2, 5), cell(2, 6)}), QStringList({"", "", ""}));
        // An empty text is saved as a bare *Hex: marker, an empty colour as nothing, and an empty
        // font as 0.
        QCOMPARE(saved(), mark + "1,*Hex:616263,0X000000,0,*Hex:,,0\r\n");
    }

    void textsComeBackWhole()
    {
        // The comma inside the text becomes the byte 2C, so it does not split the line when it is
        // read back.
        load("1,*Hex:,0x00FF00,0\n2," + QByteArray("*Hex:") + QString::fromUtf8("a,中").toUtf8().toHex().toUpper()
             + ",0x0000FF,0\n");
        QCOMPARE(cell(2, 1), QString());
        QCOMPARE(cell(3, 1), QString::fromUtf8("a,中"));
        QCOMPARE(saved(), mark + "1,*Hex:,0x00FF00,0\r\n2,*Hex:612CE4B8AD,0x0000FF,0\r\n");
    }

    void fontsByTheirNumber()
    {
        addFont("05_Font16.bin");
        addFont("07_Font24.bin");
        load("1,*Hex:41,0X000000,5\n2,*Hex:42,0X000000,0\n3,*Hex:43,0X000000,7\n");
        // The number 5 in the file finds the font whose name starts with 05; the cell shows the
        // name.
        QCOMPARE(cell(2, 3), QString("05_Font16.bin"));
        // No font of the number 00: an empty cell.
        QCOMPARE(cell(3, 3), QString());
        QCOMPARE(cell(4, 3), QString("07_Font24.bin"));
        QVERIFY(!editable(2, 3));
        // The names are turned back into numbers without the leading zero, and an empty font cell
        // into 0.
        QCOMPARE(saved(), mark + "1,*Hex:41,0X000000,5\r\n2,*Hex:42,0X000000,0\r\n3,*Hex:43,0X000000,7\r\n");
    }

    void fontMenu()
    {
        addFont("05_Font16.bin");
        addFont("06_Font32.bin");
        load("1,*Hex:41,0X000000,5\n");
        // One answer for two menus: with the list used up, the second call acts as a dismissed
        // menu.
        prompts->menuAnswers << QVariant("06_Font32.bin");
        editor->show_prodcut_sets(2, 3);
        QCOMPARE(prompts->menusShown.value(0), QStringList({"05_Font16.bin", "06_Font32.bin"}));
        QCOMPARE(cell(2, 3), QString("06_Font32.bin"));
        QVERIFY(editor->tableChanged);
        // The file gets the number of the chosen font, taken from 06_Font32.bin.
        QVERIFY(saved().endsWith(",6\r\n"));
        // Dismissed: nothing changes.
        editor->tableChanged = false;
        editor->show_prodcut_sets(2, 3);
        QCOMPARE(cell(2, 3), QString("06_Font32.bin"));
        QVERIFY(!editor->tableChanged);
    }

    void noFontsOfferPlaceholders()
    {
        load("1,*Hex:41,0X000000,0\n");
        prompts->menuAnswers << QVariant(QString());
        editor->show_prodcut_sets(2, 3);
        // With no font files the menu still opens, with two placeholder entries; the empty answer
        // leaves the row as it was.
        QCOMPARE(prompts->menusShown.value(0), QStringList({"NoFont1", "NoFont2"}));
        QCOMPARE(cell(2, 3), QString());
        QVERIFY(!editor->tableChanged);
    }

    void colourDialog()
    {
        load("1,*Hex:41,0x102030,0\n");
        // A QColor() is invalid, which is also what Qt's colour dialog returns when it is
        // cancelled.
        prompts->colorAnswers << QColor(0xAB, 0xCD, 0xEF) << QColor();
        editor->show_prodcut_sets(2, 2);
        QCOMPARE(prompts->colorTitles.value(0), QString("Select Label Color"));
        // The three parts are written as two capital hex digits each after a small 0x.
        QCOMPARE(cell(2, 2), QString("0xABCDEF"));
        QVERIFY(!editable(2, 2));
        QVERIFY(editor->tableChanged);
        editor->show_prodcut_sets(2, 2);
        QCOMPARE(cell(2, 2), QString("0xABCDEF"));
        // Headings and text cells open nothing.
        editor->show_prodcut_sets(1, 2);
        editor->show_prodcut_sets(2, 1);
        // Both counted dialogs belong to the colour cell above, the cancelled one included.
        QCOMPARE(prompts->colorTitles.size(), 2);
        QVERIFY(prompts->menusShown.isEmpty());
    }

    void plainGbkLinesReadUnchanged()
    {
        QTextCodec *gbk = QTextCodec::codecForName("GBK");
        // Texts without the *Hex: marker are taken as GBK bytes, and plain ASCII reads the same in
        // it.
        load("1,plain,0X000000,0\n2," + gbk->fromUnicode(QString::fromUtf8("中文")) + ",0X000000,0\n3,"
             + gbk->fromUnicode(QString::fromUtf8("汉字")) + ",0X000000,0\n");
        QCOMPARE(cell(2, 1), QString("plain"));
        QCOMPARE(cell(3, 1), QString::fromUtf8("中文"));
        QCOMPARE(cell(4, 1), QString::fromUtf8("汉字"));
    }

    // A new project has no table yet: the default row, and no message.
    void missingFileGivesTheDefaultRow()
    {
        // Two rows are loaded first, so rows left over from the earlier table would show in the
        // count.
        load("1,*Hex:41,0X000000,0\n2,*Hex:42,0X000000,0\n");
        editor->loadConstantTextCsv(projectDir + "missing.csv");
        QVERIFY(prompts->messages.isEmpty());
        QCOMPARE(table()->rowCount(), 3);
        QCOMPARE(QStringList({cell(2, 0), cell(2, 1), cell(2, 2)}), QStringList({"1", "Statictext_1", "0X000000"}));
    }

    // A table that is there and cannot be read says so.
    void unreadableFileGivesTheDefaultRowAndTheMessage()
    {
        load("1,*Hex:41,0X000000,0\n2,*Hex:42,0X000000,0\n");
        // A folder of that name exists but cannot be opened as a file, which sets this case apart
        // from the missing one.
        QVERIFY(QDir().mkpath(projectDir + "folder.csv"));
        editor->loadConstantTextCsv(projectDir + "folder.csv");
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages.at(0).title, QString("Warning"));
        QVERIFY(prompts->messages.at(0).text.contains("Read fail,please check the path!"));
        QCOMPARE(table()->rowCount(), 3);
        QCOMPARE(QStringList({cell(2, 0), cell(2, 1), cell(2, 2)}), QStringList({"1", "Statictext_1", "0X000000"}));
    }

    void emptyFileGivesTheDefaultRow_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        // The mark is not content, so a file with nothing else counts as empty.
        QTest::newRow("mark only") << mark;
    }
    void emptyFileGivesTheDefaultRow()
    {
        QFETCH(QByteArray, bytes);
        load("1,*Hex:41,0X000000,0\n7,*Hex:42,0x112233,0\n");
        load(bytes);
        QVERIFY(prompts->messages.isEmpty());
        QCOMPARE(table()->rowCount(), 3);
        QCOMPARE(QStringList({cell(2, 0), cell(2, 1), cell(2, 2)}), QStringList({"1", "Statictext_1", "0X000000"}));
    }

    void withoutProjectNothingIsRead()
    {
        // The file is there and readable with the number 5, so a 1 in the cell proves that it was
        // not read.
        load("5,*Hex:41,0X000000,0\n");
        currentPageIndex = -1;
        editor->loadConstantTextCsv(csv());
        QVERIFY(prompts->messages.isEmpty());
        QCOMPARE(cell(2, 0), QString("1"));
        QCOMPARE(cell(2, 1), QString("Statictext_1"));
        // ADD, OK and Cancel wait for a project.
        editor->on_pushButton_add_clicked();
        QCOMPARE(table()->rowCount(), 3);
        QSignalSpy closed(editor.get(), &Constanttextedit::ConstanttextEditor_close);
        editor->show();
        editor->on_pushButton_ok_clicked();
        editor->on_pushButton_Canncel_clicked();
        // Neither button closes the window without a project, but close() still does, with no
        // signal and no question.
        QVERIFY(editor->isVisible());
        editor->close();
        QVERIFY(!editor->isVisible());
        QCOMPARE(closed.count(), 0);
        QVERIFY(prompts->messages.isEmpty());
    }

    void addNumbersAfterTheLast()
    {
        addFont("03_Font.bin");
        load("1,*Hex:41,0X000000,3\n2,*Hex:42,0X000000,3\n5,*Hex:43,0X000000,3\n");
        // Loading is not an edit, though it fills many cells.
        QVERIFY(!editor->tableChanged);
        editor->on_pushButton_add_clicked();
        QCOMPARE(table()->rowCount(), 6);
        // The highest number is 5, so the new row is 6, and the number is also part of its default
        // text.
        QCOMPARE(QStringList({cell(5, 0), cell(5, 1), cell(5, 2), cell(5, 3)}),
                 QStringList({"6", "Statictext_6", "0X000000", "03_Font.bin"}));
        // The last language is hidden here but gets its text too, so it is filled when more
        // languages are shown later.
        QCOMPARE(cell(5, 94), QString("Statictext_6"));
        QVERIFY(editable(5, 1));
        QVERIFY(!editable(5, 2) && !editable(5, 3));
        QVERIFY(editor->tableChanged);
    }

    // A new row takes the number above the highest, wherever that row
    // stands, and above every number a static text holds whose row is yet
    // to be written.
    void addNumbersAfterTheHighest_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("taken");
        QTest::addColumn<QString>("number");
        QTest::newRow("the last row not the highest") << QByteArray("1,*Hex:41,0X0,0\n5,*Hex:42,0X0,0\n3,*Hex:43,0X0,0\n") << 0 << "6";
        // The blank line has no number to count from; the row before it does, so 2 leads to 3.
        QTest::newRow("a blank last line") << QByteArray("1,*Hex:41,0X0,0\n2,*Hex:42,0X0,0\n\n") << 0 << "3";
        // The table ends at 1, but 8 is already given to a static text, so 9 is the first free
        // number.
        QTest::newRow("a static text's number") << QByteArray("1,*Hex:41,0X0,0\n") << 8 << "9";
        // clang-format on
    }
    void addNumbersAfterTheHighest()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, taken);
        QFETCH(QString, number);
        staticTextNumberTaken = taken;
        load(file);
        editor->on_pushButton_add_clicked();
        // Put back before the comparisons, because a failing QCOMPARE leaves the test at once and
        // the global would reach the next row.
        staticTextNumberTaken = 0;
        QCOMPARE(cell(table()->rowCount() - 1, 0), number);
        QCOMPARE(cell(table()->rowCount() - 1, 1), "Statictext_" + number);
    }

    void deleteTakesOnlyLaterDataRows_data()
    {
        // clang-format off
        QTest::addColumn<int>("current");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("heading") << 0 << QStringList{"1", "2", "3"};
        QTest::newRow("second heading") << 1 << QStringList{"1", "2", "3"};
        // The first data row cannot be deleted, so the table keeps at least one.
        QTest::newRow("first data row") << 2 << QStringList{"1", "2", "3"};
        QTest::newRow("second data row") << 3 << QStringList{"1", "3"};
        QTest::newRow("last row") << 4 << QStringList{"1", "2"};
        QTest::newRow("none") << -1 << QStringList{"1", "2", "3"};
        // clang-format on
    }
    void deleteTakesOnlyLaterDataRows()
    {
        QFETCH(int, current);
        QFETCH(QStringList, numbers);
        load("1,*Hex:41,0X000000,0\n2,*Hex:42,0X000000,0\n3,*Hex:43,0X000000,0\n");
        // Row and column -1 together mean that no cell is current.
        table()->setCurrentCell(current, current < 0 ? -1 : 1);
        editor->on_pushButton_del_clicked();
        QStringList shown;
        for (int row = 2; row < table()->rowCount(); ++row) shown << cell(row, 0);
        QCOMPARE(shown, numbers);
        // Three rows were loaded, so two left means that one went; only then is the table marked
        // as changed.
        QCOMPARE(editor->tableChanged, numbers.size() == 2);
    }

    void previewOfTextCells_data()
    {
        // clang-format off
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariantList>("sent");
        // Text, colour as a number, font number, and last the 4 from the number column, not the
        // row index 2.
        QTest::newRow("first language") << 2 << 1 << QVariantList{"A", 0x102030, 5, 4};
        // The second language's text is in column 4, and its colour and font come from the two
        // cells beside it.
        QTest::newRow("second language") << 2 << 4 << QVariantList{"B", 0xFF0000, 0, 4};
        QTest::newRow("colour") << 2 << 2 << QVariantList{};
        QTest::newRow("font") << 2 << 3 << QVariantList{};
        QTest::newRow("number") << 2 << 0 << QVariantList{};
        QTest::newRow("heading") << 1 << 1 << QVariantList{};
        // clang-format on
    }
    void previewOfTextCells()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QVariantList, sent);
        addFont("05_Font16.bin");
        load("4,*Hex:41,0x102030,5,*Hex:42,0xFF0000,0\n", 2);
        QSignalSpy spy(editor.get(), &Constanttextedit::Preview_to_MainWindow);
        editor->constant_Preview(row, column);
        // A click on a cell that holds no text must send nothing at all.
        QCOMPARE(spy.count(), sent.isEmpty() ? 0 : 1);
        if (!sent.isEmpty()) QCOMPARE(spy.at(0), sent);
    }

    void okSavesAndTellsTwice()
    {
        load("1,*Hex:41,0X000000,0\n");
        editor->show();
        QSignalSpy closed(editor.get(), &Constanttextedit::ConstanttextEditor_close);
        QSignalSpy updated(editor.get(), &Constanttextedit::Update_to_MainWindow);
        table()->item(2, 1)->setText("B");
        editor->on_pushButton_ok_clicked();
        QVERIFY(!editor->isVisible());
        // OK sends both signals twice, while closing by the title bar sends them once, so
        // receivers have to bear the repeat.
        QCOMPARE(closed.count(), 2);
        QCOMPARE(updated.count(), 2);
        QCOMPARE(updated.at(0).at(0).toString(), QString());
        // OK saves without the question that closing an edited table brings up.
        QVERIFY(prompts->messages.isEmpty());
        // 42 is the byte of the new text B.
        QCOMPARE(folder->fileBytes("Constant_text.csv"), mark + "1,*Hex:42,0X000000,0\r\n");
    }

    void cancelSavesNothing()
    {
        load("1,*Hex:41,0X000000,0\n");
        editor->show();
        QSignalSpy closed(editor.get(), &Constanttextedit::ConstanttextEditor_close);
        QSignalSpy updated(editor.get(), &Constanttextedit::Update_to_MainWindow);
        table()->item(2, 1)->setText("B");
        editor->on_pushButton_Canncel_clicked();
        QVERIFY(!editor->isVisible());
        QCOMPARE(closed.count(), 2);
        QCOMPARE(updated.count(), 2);
        // Cancel drops the edit without asking.
        QVERIFY(prompts->messages.isEmpty());
        // Still the bytes that load() wrote, with no mark and a plain \n; a save would have
        // changed both.
        QCOMPARE(folder->fileBytes("Constant_text.csv"), QByteArray("1,*Hex:41,0X000000,0\n"));
    }

    void closingAfterAnEditAsks_data()
    {
        // clang-format off
        QTest::addColumn<bool>("escape");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("title bar, yes") << false << int(QMessageBox::Yes) << QByteArray(mark + "1,*Hex:42,0X000000,0\r\n");
        // No closes the window as well, but leaves the file as it was loaded.
        QTest::newRow("title bar, no") << false << int(QMessageBox::No) << QByteArray("1,*Hex:41,0X000000,0\n");
        QTest::newRow("escape, yes") << true << int(QMessageBox::Yes) << QByteArray(mark + "1,*Hex:42,0X000000,0\r\n");
        // clang-format on
    }
    void closingAfterAnEditAsks()
    {
        QFETCH(bool, escape);
        QFETCH(int, answer);
        QFETCH(QByteArray, file);
        load("1,*Hex:41,0X000000,0\n");
        editor->show();
        table()->item(2, 1)->setText("B");
        QSignalSpy closed(editor.get(), &Constanttextedit::ConstanttextEditor_close);
        QSignalSpy updated(editor.get(), &Constanttextedit::Update_to_MainWindow);
        prompts->messageAnswers << QMessageBox::StandardButton(answer);
        // Escape must lead to the same question as the title bar and not discard the edit in
        // silence.
        if (escape) QTest::keyClick(editor.get(), Qt::Key_Escape);
        else editor->close();
        QVERIFY(!editor->isVisible());
        QCOMPARE(prompts->messages.size(), 1);
        const MessageBoxRequest &asked = prompts->messages.at(0);
        QCOMPARE(asked.title, QString("Quit"));
        QCOMPARE(asked.text, QString("Do you need to save ?"));
        // No is the default, so pressing Enter without reading does not overwrite the file.
        QCOMPARE(asked.defaultButton, QMessageBox::No);
        QCOMPARE(closed.count(), 1);
        QCOMPARE(updated.count(), 1);
        // Both answers clear the mark of a change, which is why the second close below is silent.
        QVERIFY(!editor->tableChanged);
        QCOMPARE(folder->fileBytes("Constant_text.csv"), file);
        // Unchanged, the next close asks nothing.
        editor->show();
        editor->close();
        QCOMPARE(prompts->messages.size(), 1);
    }

    void saveFailureKeepsTheFile()
    {
        load("1,*Hex:41,0X000000,0\n");
        // The folder of this path does not exist, so the file cannot be created; the caller learns
        // it from the false, the user from one message.
        QVERIFY(!editor->saveConstantTextCsv(projectDir + "NoFolder/Constant_text.csv"));
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages.at(0).title, QString("Message"));
        QVERIFY(prompts->messages.at(0).text.contains("Save the file failed"));
    }
};

// Widgets need a full application object, so this is not the guiless main that suits tests without
// windows.
QTEST_MAIN(TestConstantTextEdit)
#include "tst_constanttextedit.moc"
