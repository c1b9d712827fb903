// The multi-language text editor over a page's lines: its columns and rows,
// the filling for a page with the table, header and backups, the ways out,
// the export and import, and the preview on the canvas.
#include "foundation/common/hextext.h"
#include "foundation/foundationstate.h"
#include "mainwindow/editorstate.h"
#include "project/projectstate.h"
#include "resources/languagetexteditor.h"
#include "resources/languagetexteditorform.h"
#include "support/fontbinwriter.h"
#include "support/projectfolder.h"
#include "support/scriptedprompts.h"
#include "widgets/slottables.h"
#include "widgets/text/label.h"

#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>
#include <memory>

namespace {

// The UTF-8 byte order mark. Tables the editor saves start with it; TableHeader.txt and the
// backups do not, so their expected bytes are compared without it.
const QByteArray mark("\xEF\xBB\xBF");
const QString pageLine = "Page:Page0003;;RGBColor(0,0,0);";

// Builds a widget line through label_ToCfgLine, so the cases do not depend on the order of its
// fields. The default address and length show up in the table as 0x0010 and 20; multiLanguage 0
// keeps the label out of the editor's rows.
QString labelLine(int slot, const QString &text, int multiLanguage = 1, uint16_t writeAddr = 0x0010,
                  uint16_t wordLength = 20)
{
    LabelRecord r;
    r.slot = uint16_t(slot);
    r.objectName = "label_" + QString::number(slot);
    r.name = r.objectName;
    r.X = 10;
    r.Y = 10;
    r.W = 40;
    r.H = 16;
    r.writeAddr = writeAddr;
    r.wordLength = wordLength;
    r.multiLanguage = uint8_t(multiLanguage);
    r.defaultText = text;
    return label_ToCfgLine(r);
}

QString textOf(const QString &line)
{
    return label_FromCfgLine(line).defaultText;
}

} // namespace

// A case runs on a new folder and a new editor made by init(). The editor also works on globals
// such as pageLines, languageCount, currentPageIndex and pageModified, which init(), open() and
// cleanup() set around the case.
class TestLanguageTextEditor : public QObject {
    Q_OBJECT

    std::unique_ptr<ProjectFolder> folder;
    // Answers message boxes and file dialogs from queues, so no case waits for a user. Answers are
    // queued before the action; messages, fileCaptions and fileDirs then hold what was asked.
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<LanguageTextEditor> editor;

    QTableWidget *table() const { return editor->ui->tableWidget; }
    QString cell(int row, int column) const
    {
        const QTableWidgetItem *item = table()->item(row, column);
        return item ? item->text() : QString();
    }
    QStringList rowTexts(int row) const
    {
        QStringList texts;
        for (int c = 0; c < editor->columnCount; ++c) texts << cell(row, c);
        return texts;
    }
    // Acts like typing: setText on the item raises the table's change signal just as an edit does.
    // The item has to exist already, so the table must be filled first.
    void type(int row, int column, const QString &text) { table()->item(row, column)->setText(text); }
    QString tableFile() const { return "MultiLanguage/Page0003.csv"; }
    // Page 3 of `languages` languages with these widget lines, opened for the first.
    void open(const QStringList &widgets, int languages = 2)
    {
        // Both globals are set before the call because Update_from_MainWindow fills the table from
        // them. Its argument is the line of the widget the editor is opened for, here the first,
        // or an empty string without widgets.
        pageLines = QStringList{pageLine} + widgets;
        languageCount = languages;
        editor->Update_from_MainWindow(widgets.value(0));
        editor->show();
    }

private slots:
    void init()
    {
        folder = std::make_unique<ProjectFolder>();
        projectDir = folder->path();
        currentPageIndex = 3;
        languageCount = 1;
        pageModified = 0;
        zoomFactor = 1.0f;
        prompts = std::make_unique<ScriptedPrompts>();
        editor = std::make_unique<LanguageTextEditor>();
    }
    void cleanup()
    {
        // The editor goes first, while the folder and the scripted answers it works with still
        // exist.
        editor.reset();
        prompts.reset();
        deleteAllCanvasWidgets();
        pageLines.clear();
        currentPageIndex = -1;
        languageCount = 1;
        projectDir.clear();
        folder.reset();
    }

    void builtHiddenWithItsTable()
    {
        // 3 fixed columns for name, address and length plus 32 languages. The table is built at
        // full width and later hides what a page does not use.
        QCOMPARE(editor->columnCount, 35);
        QCOMPARE(table()->columnCount(), 35);
        QCOMPARE(table()->rowCount(), 0);
        QVERIFY(table()->horizontalHeader()->isHidden());
        QVERIFY(editor->ui->frame->isHidden());
        QCOMPARE(editor->ui->scrollArea->widget(), table());
        QCOMPARE(editor->windowTitle(), QString("LanguageTextEditor"));
        QVERIFY(!editor->testAttribute(Qt::WA_QuitOnClose));
        QCOMPARE(table()->horizontalHeaderItem(3)->text(), QString("defaultLanguage"));
        QCOMPARE(table()->horizontalHeaderItem(34)->text(), QString("Language31"));
        for (uint8_t counter : editor->backupCounters) QCOMPARE(int(counter), 0);
        editor->setChineseTexts();
        QCOMPARE(editor->ui->pushButton_ok->text(), QString("确定"));
        QCOMPARE(editor->ui->pushButton_Canncel->text(), QString("取消"));
        editor->setEnglishTexts();
        QCOMPARE(editor->ui->pushButton_ok->text(), QString("OK"));
        QCOMPARE(editor->ui->pushButton_Canncel->text(), QString("Cancel"));
    }

    void columnsByLanguageCount_data()
    {
        // clang-format off
        QTest::addColumn<int>("languages");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("stretched");
        // Columns are 3 + languages. Up to 6 languages the columns stretch with the window; from 7
        // on they get a fixed width of 200.
        QTest::newRow("one") << 1 << 4 << 1 << true;
        QTest::newRow("six") << 6 << 9 << 6 << true;
        QTest::newRow("seven") << 7 << 10 << 7 << false;
        QTest::newRow("32") << 32 << 35 << 32 << false;
        // Counts outside 1 to 32 are brought to the nearer bound, and the corrected value is
        // written back to languageCount.
        QTest::newRow("none") << 0 << 4 << 1 << true;
        QTest::newRow("40") << 40 << 35 << 32 << false;
        // clang-format on
    }
    void columnsByLanguageCount()
    {
        QFETCH(int, languages);
        QFETCH(int, columns);
        QFETCH(int, stored);
        QFETCH(bool, stretched);
        // A first opening shows all 35 columns, as 35 languages are cut to 32, so the second one
        // has to hide columns again or, for 32 and 40, keep them shown.
        open({labelLine(1, "Hi")}, 35);
        open({labelLine(1, "Hi")}, languages);
        QCOMPARE(languageCount, stored);
        QCOMPARE(editor->columnCount, columns);
        for (int c = 0; c < 35; ++c) QCOMPARE(table()->isColumnHidden(c), c >= columns);
        QCOMPARE(table()->horizontalHeader()->sectionResizeMode(3),
                 stretched ? QHeaderView::Stretch : QHeaderView::Fixed);
        if (!stretched) QCOMPARE(table()->columnWidth(columns - 1), 200);
        QCOMPARE(rowTexts(0).size(), columns);
        // Column 3 is the default language and a column c beyond it is Language c - 3, so the last
        // column, columns - 1, is Language columns - 4: with 9 columns, Language5.
        QCOMPARE(headerOf(columns - 1),
                 columns == 4 ? QString("defaultLanguage") : "Language" + QString::number(columns - 4));
    }

    void rowsInReverseDrawingOrder()
    {
        // label_3 has multiLanguage 0 and gets no row, so four widgets make three rows below the
        // header. The last widget of the page comes first.
        open({labelLine(0, "first"), labelLine(3, "plain", 0), labelLine(5, "Hi", 1, 0x0010, 20), labelLine(7, "a,b")});
        QCOMPARE(table()->rowCount(), 4);
        QCOMPARE(rowTexts(1), QStringList({"label_7", "0x0010", "20", "a,b", ""}));
        QCOMPARE(rowTexts(2), QStringList({"label_5", "0x0010", "20", "Hi", ""}));
        QCOMPARE(rowTexts(3), QStringList({"label_0", "0x0010", "20", "first", ""}));
        QCOMPARE(editor->addWidgetRows(),
                 QStringList({"label_7,0x0010,20,a,b", "label_5,0x0010,20,Hi", "label_0,0x0010,20,first"}));
        // Names, addresses and lengths take no typing, the texts do.
        QVERIFY(!(table()->item(1, 0)->flags() & Qt::ItemIsEditable));
        QVERIFY(!(table()->item(0, 2)->flags() & Qt::ItemIsEditable));
        QVERIFY(table()->item(1, 3)->flags() & Qt::ItemIsEditable);
        QVERIFY(table()->item(0, 4)->flags() & Qt::ItemIsEditable);
        // Filling the cells raises the same change signal as typing, so the editor has to keep its
        // own filling from counting as an edit.
        QVERIFY(!editor->tableChanged);
    }

    void fillsFromTheTableAndSelectsTheOpenedRow()
    {
        folder->writeFile(tableFile(), "\xEF\xBB\xBF"
                                       "label_1,9,9,*Hex:41,*Hex:42,*Hex:43\r\nlabel_12,0x0001,1,"
                                       "*Hex:5374617274\r\nlabel_12,x,x,dup\r\nicon_1,*Hex:41\r\n");
        // The address and length differ from the 0x0001 and 1 of the table, so row 2 shows which
        // side wins.
        const QString l12 = labelLine(12, "own text", 1, 0x0100, 8);
        pageLines = QStringList{pageLine, labelLine(1, "Hi"), l12, labelLine(2, "c,d")};
        languageCount = 2;
        editor->Update_from_MainWindow(l12);
        QCOMPARE(editor->windowTitle(), QString("LanguageTextEditor Page0003"));
        QCOMPARE(rowTexts(0), QStringList({"Name", "WriteAddr", "WordLength", "defaultLanguage", "Language1"}));
        // label_2 has no line in the table, so it keeps its own text and an empty translation.
        QCOMPARE(rowTexts(1), QStringList({"label_2", "0x0010", "20", "c,d", ""}));
        // Address and length are the widget's; the texts the table's (the
        // surplus language is not shown).
        QCOMPARE(rowTexts(2), QStringList({"label_12", "0x0100", "8", "Start", ""}));
        QCOMPARE(rowTexts(3), QStringList({"label_1", "0x0010", "20", "A", "B"}));
        // The opened row is found by its full name: label_12 is row 2, not label_1 in row 3.
        QCOMPARE(table()->currentRow(), 2);
        QCOMPARE(table()->currentColumn(), 2);
        QVERIFY(QFile::exists(projectDir + "MultiLanguage/TableHeader.txt"));
        QCOMPARE(folder->fileBytes("MultiLanguage/TableHeader.txt"), QByteArray("defaultLanguage,Language1"));
    }

    void okWritesTableHeaderAndDefaultTexts()
    {
        // This name is in the table but not in the editor, as its widget has multiLanguage 0.
        // Saving must carry the line over, with CRLF in place of LF.
        folder->writeFile(tableFile(), "label_7,0x0030,4,*Hex:6F6C64\n");
        open({labelLine(1, "Hi"), labelLine(12, "x"), labelLine(7, "seven", 0)});
        QCOMPARE(rowTexts(2), QStringList({"label_1", "0x0010", "20", "Hi", ""}));
        // label_12 is in row 1 and label_1 in row 2, the reverse of the page. The edits touch a
        // translation, a language name and a default text, which end up in the table, in the
        // header file, and in both the table and the page's line.
        type(2, 4, "Hallo");
        type(0, 3, "English");
        type(1, 3, "Start");
        QVERIFY(editor->tableChanged);
        QSignalSpy closed(editor.get(), &LanguageTextEditor::LanguageTextEditor_close);
        QSignalSpy updated(editor.get(), &LanguageTextEditor::Update_to_MainWindow);
        const QStringList before = pageLines;
        editor->on_pushButton_ok_clicked();
        QVERIFY(!editor->isVisible());
        QVERIFY(prompts->messages.isEmpty());
        QCOMPARE(closed.count(), 1);
        QCOMPARE(updated.count(), 1);
        // Editor rows come first in display order, then the untouched label_7. An empty
        // translation is written as a bare *Hex: so the columns stay in step.
        QCOMPARE(folder->fileBytes(tableFile()), mark
                                                     + "label_12,0x0010,20,*Hex:5374617274,*Hex:\r\n"
                                                       "label_1,0x0010,20,*Hex:4869,*Hex:48616C6C6F\r\n"
                                                       "label_7,0x0030,4,*Hex:6F6C64\r\n");
        QCOMPARE(folder->fileBytes("MultiLanguage/TableHeader.txt"),
                 QByteArray("*Hex:456E676C697368,*Hex:4C616E677561676531"));
        // Only label_12's text changed, and only that field of its line.
        QCOMPARE(pageLines.size(), before.size());
        QCOMPARE(textOf(pageLines.at(2)), QString("Start"));
        QVERIFY(pageLines.at(2).contains(",*Hex:5374617274,"));
        QCOMPARE(pageLines.at(2), labelLine(12, "Start"));
        // label_1 got only a translation, which lives in the table, so its page line stays as it
        // was.
        QCOMPARE(pageLines.at(1), before.at(1));
        QCOMPARE(pageLines.at(3), before.at(3));
        QCOMPARE(pageModified, 1);
    }

    void leavingWithoutSavingWritesNothing_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("Cancel") << true;
        QTest::newRow("title bar, No") << false;
    }
    void leavingWithoutSavingWritesNothing()
    {
        QFETCH(bool, cancel);
        folder->writeFile(tableFile(), "label_1,0x0010,20,*Hex:4869,*Hex:42\n");
        folder->writeFile("MultiLanguage/TableHeader.txt", "defaultLanguage,Language1");
        open({labelLine(1, "Hi")});
        const QStringList before = pageLines;
        type(1, 3, "Changed");
        type(1, 4, "Other");
        type(0, 4, "German");
        QSignalSpy closed(editor.get(), &LanguageTextEditor::LanguageTextEditor_close);
        QSignalSpy updated(editor.get(), &LanguageTextEditor::Update_to_MainWindow);
        prompts->messageAnswers << QMessageBox::No;
        if (cancel) editor->on_pushButton_Canncel_clicked();
        else editor->close();
        QVERIFY(!editor->isVisible());
        QCOMPARE(prompts->messages.size(), cancel ? 0 : 1);
        if (!cancel) {
            QCOMPARE(prompts->messages.at(0).title, QString("Quit"));
            QCOMPARE(prompts->messages.at(0).text, QString("Do you need to save to the project?"));
            QCOMPARE(prompts->messages.at(0).defaultButton, QMessageBox::No);
        }
        // Both signals come even when nothing is saved, so a receiver cannot take
        // Update_to_MainWindow as a sign of a change.
        QCOMPARE(closed.count(), 1);
        QCOMPARE(updated.count(), 1);
        QCOMPARE(pageLines, before);
        QCOMPARE(folder->fileBytes(tableFile()), QByteArray("label_1,0x0010,20,*Hex:4869,*Hex:42\n"));
        QCOMPARE(folder->fileBytes("MultiLanguage/TableHeader.txt"), QByteArray("defaultLanguage,Language1"));
        QCOMPARE(pageModified, 0);
    }

    void titleBarYesSavesAsOk()
    {
        open({labelLine(1, "Hi")});
        type(1, 4, "Hallo");
        prompts->messageAnswers << QMessageBox::Yes;
        QSignalSpy closed(editor.get(), &LanguageTextEditor::LanguageTextEditor_close);
        editor->close();
        QCOMPARE(closed.count(), 1);
        QCOMPARE(folder->fileBytes(tableFile()), mark + "label_1,0x0010,20,*Hex:4869,*Hex:48616C6C6F\r\n");
        QCOMPARE(folder->fileBytes("MultiLanguage/TableHeader.txt"),
                 QByteArray("*Hex:64656661756C744C616E6775616765,*Hex:4C616E677561676531"));
    }

    // Left unchanged by the title bar: the names and default texts as OK
    // writes them, no table, no question.
    void titleBarWithoutEditWritesHeaderAndTexts()
    {
        folder->writeFile(tableFile(), "label_1,0x0010,20,*Hex:46696C65\n");
        // The widget says Hi and the table File, so the default text differs from the page's line
        // without any typing.
        open({labelLine(1, "Hi")}, 1);
        editor->close();
        QVERIFY(prompts->messages.isEmpty());
        QCOMPARE(textOf(pageLines.at(1)), QString("File"));
        // The bare LF proves that the table was not written again: a save would have ended the row
        // in CRLF and put the mark in front.
        QCOMPARE(folder->fileBytes(tableFile()), QByteArray("label_1,0x0010,20,*Hex:46696C65\n"));
        QCOMPARE(folder->fileBytes("MultiLanguage/TableHeader.txt"), QByteArray("*Hex:64656661756C744C616E6775616765"));
    }

    void headerFile_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("languages");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("fewer names") << QByteArray("defaultLanguage") << 3
                                     << QStringList{"defaultLanguage", "Language1", "Language2"};
        // Plain and *Hex: names may be mixed, and names beyond the language count are left out.
        QTest::newRow("more names") << QByteArray("*Hex:456E676C697368,Deutsch,x") << 2
                                    << QStringList{"English", "Deutsch"};
        // The literal is split because a hex escape takes every hex digit that follows, so BF
        // directly before A would be read as one longer escape.
        QTest::newRow("after a mark") << QByteArray("\xEF\xBB\xBF" "A,B") << 2 << QStringList{"A", "B"};
        // clang-format on
    }
    void headerFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, languages);
        QFETCH(QStringList, names);
        folder->writeFile("MultiLanguage/TableHeader.txt", file);
        open({labelLine(1, "Hi")}, languages);
        QCOMPARE(rowTexts(0).mid(3), names);
        // Opening reads an existing header but does not rewrite it, even when it has too few or
        // too many names.
        QCOMPARE(folder->fileBytes("MultiLanguage/TableHeader.txt"), file);
    }

    void missingHeaderIsCreated()
    {
        open({labelLine(1, "Hi")}, 3);
        QCOMPARE(editor->headerRow,
                 QStringList({"Name", "WriteAddr", "WordLength", "defaultLanguage", "Language1", "Language2"}));
        QCOMPARE(folder->fileBytes("MultiLanguage/TableHeader.txt"), QByteArray("defaultLanguage,Language1,Language2"));
    }

    void backupsRollOverSixFiles()
    {
        currentPageIndex = 0;
        const QString page0 = "MultiLanguage/Page0000.csv";
        for (int opening = 0; opening < 7; ++opening) {
            folder->writeFile(page0, "label_1,0,0,*Hex:" + QByteArray::number(opening) + "\n");
            open({labelLine(1, "Hi")});
            // Cancel leaves the table as written, so a backup holds the number of the opening that
            // made it.
            editor->on_pushButton_Canncel_clicked();
        }
        // The digit of the extension is the page's counter, which runs from 0 to 5. The seventh
        // opening, number 6, wraps round to csb0, while csb1 to csb5 keep 1 to 5. The copy ends
        // its rows in CRLF although the source has LF.
        for (int k = 0; k < 6; ++k)
            QCOMPARE(folder->fileBytes("MultiLanguage/Page0000.csb" + QString::number(k)),
                     "label_1,0,0,*Hex:" + QByteArray::number(k == 0 ? 6 : k) + "\r\n");
        QVERIFY(!QFile::exists(projectDir + "MultiLanguage/Page0000.csb6"));
        // Seven openings leave the counter at 7 mod 6 = 1, so the next backup would be csb1.
        QCOMPARE(int(editor->backupCounters[0]), 1);
        // Without a table no backup, but the counter moves on.
        QFile::remove(projectDir + page0);
        // The old csb1 goes too, so its absence after the opening shows that no backup was
        // written.
        QFile::remove(projectDir + "MultiLanguage/Page0000.csb1");
        open({labelLine(1, "Hi")});
        QVERIFY(!QFile::exists(projectDir + "MultiLanguage/Page0000.csb1"));
        QCOMPARE(int(editor->backupCounters[0]), 2);
        // A page past the counters has no backup.
        currentPageIndex = LanguageTextEditor::backupPages;
        open({labelLine(1, "Hi")});
        // The opening still has to fill the header and one row without using a counter for this
        // page.
        QCOMPARE(table()->rowCount(), 2);
    }

    void saveFailureKeepsTheChange()
    {
        open({labelLine(1, "Hi")});
        type(1, 4, "Hallo");
        folder->writeFile("Blocked", "file");
        QVERIFY(!editor->saveTable(projectDir + "Blocked/Page0003.csv"));
        // The sign of an edit stays set after a failed save, so leaving by the title bar still
        // asks instead of dropping the text.
        QVERIFY(editor->tableChanged);
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages.at(0).title, QString("Message"));
        QVERIFY(prompts->messages.at(0).text.contains("Save the file failed"));
        // A table that cannot be read is not written over.
        QDir(projectDir).mkpath(tableFile());
        QVERIFY(!editor->saveTable(projectDir + tableFile()));
        QVERIFY(QFileInfo(projectDir + tableFile()).isDir());
    }

    void exportAndImport()
    {
        open({labelLine(1, "Hi"), labelLine(2, "Two")});
        type(2, 4, "Hallo");
        prompts->fileAnswers << projectDir + "export.csv";
        editor->on_pushButton_SaveCommand_clicked();
        QCOMPARE(prompts->fileCaptions.value(0), QString("Select files"));
        QCOMPARE(prompts->fileDirs.value(0), projectDir);
        QCOMPARE(folder->fileBytes("export.csv"), mark
                                                      + "label_2,0x0010,20,*Hex:54776F,*Hex:\r\n"
                                                        "label_1,0x0010,20,*Hex:4869,*Hex:48616C6C6F\r\n");
        QVERIFY(!editor->tableChanged);

        // label_2 is on the page and takes address, length and texts from the file, unlike on
        // opening, where address and length are the widget's. label_9 has no widget on the page
        // and icon_1 is no text widget, so neither makes a row.
        folder->writeFile("import.csv", "label_2,0x0200,6,*Hex:41,*Hex:42\r\nlabel_9,1,1,x\r\nicon_1,2\r\n");
        prompts->fileAnswers << projectDir + "import.csv";
        editor->on_pushButton_LoadCommand_clicked();
        QCOMPARE(table()->rowCount(), 3);
        QCOMPARE(rowTexts(1), QStringList({"label_2", "0x0200", "6", "A", "B"}));
        // label_1 is not in the imported file, so it falls back to the widget's own text, and the
        // Hallo typed earlier is gone.
        QCOMPARE(rowTexts(2), QStringList({"label_1", "0x0010", "20", "Hi", ""}));
        QVERIFY(!editor->tableChanged);
    }

    void importOfAMissingFileKeepsTheRows()
    {
        open({labelLine(1, "Hi")});
        editor->importCsv(projectDir + "missing.csv");
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages.at(0).title, QString("Warning"));
        QVERIFY(prompts->messages.at(0).text.contains("Read fail,please check the path!"));
        QCOMPARE(table()->rowCount(), 2);
        QCOMPARE(rowTexts(1), QStringList({"label_1", "0x0010", "20", "Hi", ""}));
    }

    // A click on a language cell draws the widget with that text on the
    // canvas; the lines and the editing record stay as they were.
    void previewPaintsTheCanvasOnly()
    {
        QDir(projectDir).mkpath("FontBin");
        // The label is drawn with a font from the project's FontBin folder, so the font has to be
        // there before label_Restore.
        QVERIFY(writeFontBinFile(projectDir + "FontBin/00_Font.bin", letterFontFixture(8, 8)));
        QWidget canvas;
        const QString line = labelLine(1, "AAAA");
        pageLines = QStringList{pageLine, line};
        QCOMPARE(label_Restore(line, &canvas), QString());
        QLabel *label = labelWidgets[1].data();
        QVERIFY(label);
        // Takes the picture anew at each call and in one fixed format, so that images compare by
        // their pixels.
        auto shown = [label] {
            return label->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32);
        };
        const QImage before = shown();
        languageCount = 2;
        editor->Update_from_MainWindow(line);
        type(1, 4, "BBBB");
        // Emptied so that a name found in it later would show that the preview wrote to the
        // editing record.
        labelEditRecord = LabelRecord();
        const QStringList lines = pageLines;
        // Names, addresses and lengths, and the header row, draw nothing.
        for (int column : {0, 1, 2}) {
            editor->on_tableWidget_cellClicked(1, column);
            QCOMPARE(shown(), before);
        }
        editor->on_tableWidget_cellClicked(0, 4);
        QCOMPARE(shown(), before);
        editor->on_tableWidget_cellClicked(1, 4);
        const QImage other = shown();
        QCOMPARE(other.size(), before.size());
        QVERIFY(other != before);
        // The corner pixel tells the frame: it is transparent as long as selectedWidgetName does
        // not name the label, and drawn once it does.
        QCOMPARE(qAlpha(other.pixel(0, 0)), 0);
        QCOMPARE(pageLines, lines);
        QCOMPARE(labelEditRecord.objectName, QString());
        // The widget the window was opened for is framed as selected.
        editor->selectedWidgetName = "label_1";
        editor->on_tableWidget_cellClicked(1, 3);
        QVERIFY(qAlpha(shown().pixel(0, 0)) > 0);
        editor->selectedWidgetName.clear();
        editor->on_tableWidget_cellClicked(1, 3);
        QCOMPARE(shown(), before);
        QCOMPARE(pageLines, lines);
    }

private:
    QString headerOf(int column) const { return table()->horizontalHeaderItem(column)->text(); }
};

QTEST_MAIN(TestLanguageTextEditor)
#include "tst_languagetexteditor.moc"
