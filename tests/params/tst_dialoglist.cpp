// The control-mode list dialog: an encoder item as a table per mode, the
// edit rules of its cells, its menus, New, Clear and the answers.
#include "foundation/common/hextext.h"
#include "foundation/uilanguage.h"
#include "params/dialoglist.h"
#include "params/paramstate.h"
#include "support/scriptedprompts.h"
#include "ui_dialoglist.h"
#include "widgets/touch-sliders/encoder.h"

#include <QAbstractItemDelegate>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>
#include <memory>

namespace {

// Seven pairs make 14 words and the text ends in a comma, so a mode 1 item can go on with its
// report switch or an eighth pair right after it.
const QString blankPairs7 = QString("0xFFFF,0xFFFF,").repeated(7);
// Field order of a mode 2 item: mode, address, minimum, maximum, step, gradation, loop, report.
// The table shows the report in row 1 instead, so a field's place here is not its row number.
const QString mode2Item = "2,0x0010,0,100,1,+,Disable,Enable";

} // namespace

// Drives the dialog without a main window: a request goes in through its slot, cells are edited
// through the model, and the answer is caught from its signal. Helpers stay outside the private
// slots section, because QtTest runs the slots found there as test cases.
class TestDialogList : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<DialogList> dialog;

    QStandardItemModel &model() { return *dialog->listModel; }
    QString cell(int row) { return model().index(row, 1).data().toString(); }
    QStringList cells()
    {
        // Column 1 only, top to bottom, so a whole table can be compared with one list whose index
        // is the row number.
        QStringList all;
        for (int row = 0; row < model().rowCount(); ++row) all << cell(row);
        return all;
    }
    // A cell typed in place: the text, then the editor's close.
    void type(int row, const QString &text)
    {
        const QModelIndex index = model().index(row, 1);
        // Para_TabelView_Edit_End is given no row, so the cell is made current before the text is
        // set and the editing is ended.
        dialog->ui->tableView->setCurrentIndex(index);
        model().setData(index, text);
        dialog->Para_TabelView_Edit_End();
    }
    void doubleClick(int row)
    {
        const QModelIndex index = model().index(row, 1);
        dialog->ui->tableView->setCurrentIndex(index);
        // The slot is called by its name in text. A renamed slot still compiles here and merely
        // goes uncalled with a runtime warning, so the cases fail later, on the cells or the
        // menus.
        QMetaObject::invokeMethod(dialog.get(), "on_tableView_doubleClicked", Q_ARG(QModelIndex, index));
    }
    // The text before the colon becomes the dialog's itemKey and comes back in front of the
    // answer; the rest is the item itself.
    void request(const QString &item) { dialog->List_Update_from_MainWindow("encoder_2-3:" + item); }
    // The answer of OK.
    QString ok()
    {
        // The spy has to exist before OK is invoked, since it records only signals sent during its
        // life. No signal, or more than one, gives a text that no expected answer equals, so a
        // doubled answer fails as surely as a lost one.
        QSignalSpy answers(dialog.get(), &DialogList::List_Update_to_MainWindow);
        QMetaObject::invokeMethod(dialog.get(), "on_pushButton_OK_clicked");
        return answers.size() == 1 ? answers.at(0).at(0).toString() : QStringLiteral("<no single answer>");
    }

private slots:
    void init()
    {
        languageIndex = 0;
        // Three pages give the page menu Page0000 to Page0002. The count is a global that
        // noPageNoMenu sets to 0, so it is set anew for each case and each data row.
        dialogListPageCount = 3;
        prompts = std::make_unique<ScriptedPrompts>();
        dialog = std::make_unique<DialogList>();
    }
    // The dialog goes before the prompts it may ask, the reverse of the order in init. The
    // language is put back because emptyLoopByLanguage and clear change this global.
    void cleanup()
    {
        dialog.reset();
        prompts.reset();
        languageIndex = 0;
    }

    void formAndTexts()
    {
        QCOMPARE(dialog->parent(), nullptr);
        QCOMPARE(dialog->ui->comboBox->count(), 4);
        QCOMPARE(dialog->ui->comboBox->itemText(3), QString("Mode4"));
        QCOMPARE(dialog->ui->tableView->columnWidth(0), 205);
        QCOMPARE(dialog->ui->tableView->columnWidth(1), 105);
        QCOMPARE(dialog->ui->pushButton_Clear->text(), QString("Clear"));
        // The untouched form reads "Clear" while the English texts read "Clean", so this
        // comparison shows that setEnglishTexts really ran and did not just leave the form's own
        // wording.
        dialog->setEnglishTexts();
        QCOMPARE(dialog->ui->pushButton_Clear->text(), QString("Clean"));
        dialog->setChineseTexts();
        QCOMPARE(dialog->ui->pushButton_Clear->text(), QString::fromUtf8("清除"));
        QCOMPARE(dialog->ui->pushButton_OK->text(), QString::fromUtf8("确定"));
    }

    // Three ways to carry no usable mode: the word NULL, a text of only four characters although
    // it starts with a valid mode, and a mode number outside 1 to 4.
    void noModeItem_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("NULL") << "NULL";
        QTest::newRow("four bytes") << "1,ab";
        QTest::newRow("mode 5") << "5,0xFFFF,0,100,1,Disable";
    }
    void noModeItem()
    {
        QFETCH(QString, item);
        // The chooser is moved off its first entry so that the later check can tell an untouched
        // chooser from one reset to 0.
        dialog->ui->comboBox->setCurrentIndex(2);
        request(item);
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages.at(0).title, QString("Message"));
        QVERIFY(prompts->messages.at(0).text.contains("Please select the control mode before setting para"));
        QCOMPARE(model().rowCount(), 0);
        QCOMPARE(model().columnCount(), 0);
        QCOMPARE(dialog->ui->comboBox->currentIndex(), 2);
        // The key is taken even though the item was refused: OK on the empty table still answers
        // for encoder_2-3, with NULL as its item.
        QCOMPARE(ok(), QString("encoder_2-3:NULL"));
    }

    void otherRequestsIgnored()
    {
        request(mode2Item);
        // The foreign item is a valid looking mode 3 item of six fields. Had it been taken, the
        // table would have 6 rows instead of the 8 of mode 2.
        dialog->List_Update_from_MainWindow("slider_0-1:3,0x0001,0,5,1,Disable");
        QCOMPARE(dialog->itemKey, QString("encoder_2-3"));
        QCOMPARE(model().rowCount(), 8);
    }

    // Each mode's table, and OK on it unchanged gives the item back, the
    // report switch last in modes 1 to 3.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("answer");
        // Nineteen fields make nineteen rows: the mode, the page, 16 words (the two written out
        // and the 14 of blankPairs7) and the report.
        QTest::newRow("mode 1") << "1,Page0002,0x0010,0x0001," + blankPairs7 + "Enable" << 19
                                << "1,Page0002,0x0010,0x0001," + blankPairs7 + "Enable";
        QTest::newRow("mode 2") << mode2Item << 8 << mode2Item;
        // The answer is in normal form, not a copy of the request: 0x1a comes back as 0x001A and
        // the closing semicolon is dropped.
        QTest::newRow("mode 3") << "3,0x1a,-5,5,2,Enable;" << 6 << "3,0x001A,-5,5,2,Enable";
        const QString pairs = QString("0xFFFF,0xFFFF,").repeated(8);
        // The doubled comma before the 2 is an empty page for the second block. Rows: mode 0;
        // first block 1 to 18 (page, report, 16 words); second 19 to 37 and third 38 to 56, each
        // with a time between page and report. That makes 57.
        const QString mode4 = "4,Page0001,Enable," + pairs + ",2,Disable," + pairs + "Page0000,20,Enable," + pairs;
        QTest::newRow("mode 4") << mode4 << 57 << mode4.left(mode4.size() - 1);
    }
    void roundTrip()
    {
        QFETCH(QString, item);
        QFETCH(int, rows);
        QFETCH(QString, answer);
        request(item);
        QCOMPARE(dialog->itemKey, QString("encoder_2-3"));
        QCOMPARE(model().rowCount(), rows);
        // The chooser counts from 0 and the modes from 1, so an item starting with "3" selects
        // entry 2.
        QCOMPARE(dialog->ui->comboBox->currentIndex(), item.left(1).toInt() - 1);
        QCOMPARE(ok(), "encoder_2-3:" + answer);
    }

    void mode2Table()
    {
        request(mode2Item);
        // The item's last field, Enable, moves up to row 1 and pushes the address to row 2; the
        // loop's Disable ends the table. The two switches differ on purpose of the check: swapped,
        // they would be noticed.
        QCOMPARE(cells(), QStringList({"2", "Enable", "0x0010", "0", "100", "1", "+", "Disable"}));
        QCOMPARE(model().index(7, 0).data().toString(), QString("loop"));
        QCOMPARE(model().horizontalHeaderItem(0)->text(), QString("Parameter"));
        QCOMPARE(model().horizontalHeaderItem(1)->text(), QString("Data"));
        // The mode cell is locked against typing. OK reads the mode from this cell, so its text
        // decides how all the other rows are put together.
        QVERIFY(!(model().item(0, 1)->flags() & Qt::ItemIsEditable));
    }

    // The item sent has nothing between its two commas at the loop. With language 0 the cell is
    // filled with Disable; with language 1 it stays empty, and the answer keeps the empty field.
    void emptyLoopByLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("shown");
        QTest::newRow("English") << 0 << "Disable";
        QTest::newRow("Chinese") << 1 << "";
    }
    void emptyLoopByLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, shown);
        languageIndex = language;
        request("2,0x0010,0,100,1,+,,Enable");
        QCOMPARE(cell(7), shown);
        const QString answer = "encoder_2-3:2,0x0010,0,100,1,+," + shown + ",Enable";
        QCOMPARE(ok(), answer);

        // An emptied loop cell takes the same text, so its answer opens as
        // it was sent and OK on it changes nothing.
        request(mode2Item);
        type(7, "");
        QCOMPARE(cell(7), shown);
        QCOMPARE(ok(), answer);
        // Everything after the first colon is the bare item, which request puts the same key in
        // front of again.
        request(answer.section(':', 1));
        QCOMPARE(cell(7), shown);
        QCOMPARE(ok(), answer);
    }

    void limits_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("maximum");
        // The item starts with 0 and 100. The edited limit is first held to -32768 to 32767, and
        // the maximum is then kept at least one above the minimum: a minimum of 500 pushes the
        // maximum from 100 to 501.
        QTest::newRow("minimum over maximum") << 3 << "500"
                                              << "500"
                                              << "501";
        QTest::newRow("minimum too low") << 3 << "-40000"
                                         << "-32768"
                                         << "100";
        QTest::newRow("maximum too high") << 4 << "40000"
                                          << "0"
                                          << "32767";
        QTest::newRow("minimum no number") << 3 << "abc"
                                           << "0"
                                           << "100";
        // The maximum keeps the field's range above the highest minimum.
        QTest::newRow("minimum at the top") << 3 << "40000"
                                            << "32766"
                                            << "32767";
        // When the maximum is the cell typed into, it is the maximum that gives way: -3 lies below
        // the minimum 0, so it becomes 1 and the minimum stays.
        QTest::newRow("maximum below minimum") << 4 << "-3"
                                               << "0"
                                               << "1";
    }
    void limits()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        request(mode2Item);
        type(row, typed);
        // QTEST compares with the data column of that name. Both limits are checked in each row,
        // since an edit of one may move the other.
        QTEST(cell(3), "minimum");
        QTEST(cell(4), "maximum");
    }

    void hexCells_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // A text needs the 0x prefix to count as a word: a bare 1234 is not read as hex or decimal
        // but gives 0x0000. An emptied cell is a different case and gives 0xFFFF, the value a new
        // item has there.
        QTest::newRow("no prefix") << "1234"
                                   << "0x0000";
        QTest::newRow("lower case") << "0x1a"
                                    << "0x001A";
        QTest::newRow("capital X") << "0X2b"
                                   << "0x002B";
        QTest::newRow("emptied") << ""
                                 << "0xFFFF";
        // The item's words hold 16 bits: the value the build would cut is
        // held at the top.
        QTest::newRow("long") << "0x12345"
                              << "0xFFFF";
        QTest::newRow("no number") << "0xZZ"
                                   << "0x0000";
    }
    void hexCells()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        request(mode2Item);
        type(2, typed);
        QCOMPARE(cell(2), shown);
        // Mode 1's pairs and mode 4's blocks follow the same rule.
        request("1,," + blankPairs7 + "0xFFFF,0xFFFF;");
        type(17, typed);
        QCOMPARE(cell(17), shown);
        // Entry 3 is mode 4. New has to follow, because moving the chooser alone leaves the mode 1
        // table standing. Row 41 is the first word of the third block.
        dialog->ui->comboBox->setCurrentIndex(3);
        pressNew();
        type(41, typed);
        QCOMPARE(cell(41), shown);
    }

    void mode4Times_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Both times are held to one byte, so 300 becomes 255, and a text that is no number
        // becomes 0. New puts 2 in row 20 and 20 in row 39, so none of the expected values is
        // simply the default left in place.
        QTest::newRow("gap") << 20 << "300"
                             << "255";
        QTest::newRow("duration") << 39 << "300"
                                  << "255";
        QTest::newRow("no number") << 20 << "x"
                                   << "0";
        QTest::newRow("kept") << 39 << "40"
                              << "40";
    }
    void mode4Times()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        dialog->ui->comboBox->setCurrentIndex(3);
        pressNew();
        type(row, typed);
        QCOMPARE(cell(row), shown);
        // A page as the page menu names it.
        type(1, "Page9");
        QCOMPARE(cell(1), QString("Page0009"));
    }

    void menus_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("menu");
        QTest::addColumn<QString>("chosen");
        const QStringList switchMenu{"Enable", "Disable"};
        const QStringList pageMenu{"Page0000", "Page0001", "Page0002"};
        // The mode 1 items here are cut short after one pair; the report and page rows still exist
        // and offer their menus.
        QTest::newRow("mode 1 report") << "1,,0x0001,0x0002;" << 1 << switchMenu << "Enable";
        QTest::newRow("mode 1 page") << "1,,0x0001,0x0002;" << 2 << pageMenu << "Page0002";
        QTest::newRow("mode 2 gradation") << mode2Item << 6 << QStringList{"+", "-"} << "-";
        QTest::newRow("mode 2 loop") << mode2Item << 7 << switchMenu << "Enable";
        QTest::newRow("mode 3 report") << "3,0x1a,-5,5,2,Enable;" << 1 << switchMenu << "Disable";
    }
    void menus()
    {
        QFETCH(QString, item);
        QFETCH(int, row);
        QFETCH(QStringList, menu);
        QFETCH(QString, chosen);
        request(item);
        // The answer is queued before the double-click, because the menu is asked for and answered
        // inside that call.
        prompts->menuAnswers << chosen;
        doubleClick(row);
        QCOMPARE(prompts->menusShown.size(), 1);
        QCOMPARE(prompts->menusShown.at(0), menu);
        QCOMPARE(cell(row), chosen);
        // A dismissed menu keeps the cell.
        doubleClick(row);
        QCOMPARE(cell(row), chosen);
    }

    void mode4Menus()
    {
        dialog->ui->comboBox->setCurrentIndex(3);
        pressNew();
        // The page rows are not evenly spaced: the first block has no time row and is 18 rows
        // long, the later two are 19. So pages sit at 1, 19 and 38, and reports at 2, 21 and 40.
        for (const int row : {1, 19, 38}) {
            prompts->menuAnswers << "Page0001";
            doubleClick(row);
            QCOMPARE(cell(row), QString("Page0001"));
        }
        for (const int row : {2, 21, 40}) {
            prompts->menuAnswers << "Enable";
            doubleClick(row);
            QCOMPARE(cell(row), QString("Enable"));
        }
        // Row 20 holds a time, which is typed and not chosen. The count of menus shown so far must
        // therefore stay the same after the double-click.
        const int shown = prompts->menusShown.size();
        doubleClick(20);
        QCOMPARE(prompts->menusShown.size(), shown);
    }

    void noPageNoMenu()
    {
        // The dialog was built while the count was still 3, so this case also requires the count
        // to be read when the menu is wanted. With no pages there is nothing to offer, and the
        // cell keeps its page.
        dialogListPageCount = 0;
        request("1,Page0001,0x0001,0x0002;");
        doubleClick(2);
        QVERIFY(prompts->menusShown.isEmpty());
        QCOMPARE(cell(2), QString("Page0001"));
    }

    void newItems_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("shown");
        QStringList mode1{"1", "Disable", ""};
        for (int i = 0; i < 16; ++i) mode1 << "0xFFFF";
        QTest::newRow("mode 1") << 0 << mode1;
        // The defaults of the two switches differ: a new mode 2 item loops but does not report.
        QTest::newRow("mode 2") << 1 << QStringList{"2", "Disable", "0xFFFF", "0", "100", "1", "+", "Enable"};
        QTest::newRow("mode 3") << 2 << QStringList{"3", "Disable", "0xFFFF", "0", "100", "1"};
    }
    void newItems()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, shown);
        // A filled table comes first, so New has values to replace. In the mode 2 row the old and
        // new tables have the same eight rows, and only the defaults, such as 0xFFFF for 0x0010,
        // show the change.
        request(mode2Item);
        dialog->ui->comboBox->setCurrentIndex(mode);
        QSignalSpy answers(dialog.get(), &DialogList::List_Update_to_MainWindow);
        pressNew();
        QCOMPARE(cells(), shown);
        QCOMPARE(dialog->itemKey, QString("encoder_2-3"));
        // New only fills the table: the key from the request stays and nothing is sent until the
        // dialog is answered.
        QVERIFY(answers.isEmpty());
    }

    void newMode4()
    {
        dialog->ui->comboBox->setCurrentIndex(3);
        pressNew();
        QCOMPARE(model().rowCount(), 57);
        QCOMPARE(cell(1), QString());
        QCOMPARE(cell(2), QString("Disable"));
        QCOMPARE(cell(20), QString("2"));
        QCOMPARE(cell(39), QString("20"));
        QCOMPARE(cell(56), QString("0xFFFF"));
        // 57 fields are parted by 56 commas. The empty pages still count as fields; dropping one
        // would shift all the later ones.
        QCOMPARE(ok().count(','), 56);
    }

    void clear()
    {
        // With the other language set, the headers below must still read the same, as the table's
        // titles do not follow the language.
        languageIndex = 1;
        request(mode2Item);
        QMetaObject::invokeMethod(dialog.get(), "on_pushButton_Clear_clicked");
        // A cleared table is a single controlMode row reading NULL, not an empty model; OK turns
        // it into the NULL item for the same key. The chooser stays on mode 2, ready for New.
        QCOMPARE(model().rowCount(), 1);
        QCOMPARE(model().index(0, 0).data().toString(), QString("controlMode"));
        QCOMPARE(cell(0), QString("NULL"));
        QCOMPARE(model().horizontalHeaderItem(0)->text(), QString("Parameter"));
        QCOMPARE(dialog->ui->tableView->columnWidth(1), 105);
        QCOMPARE(dialog->ui->comboBox->currentIndex(), 1);
        QCOMPARE(ok(), QString("encoder_2-3:NULL"));
    }

    // The chooser alone changes nothing in the table; its rules follow the
    // chooser, OK the controlMode cell: OK gives every cell its rule in the
    // table's own layout.
    void chooserOnly()
    {
        request(mode2Item);
        dialog->ui->comboBox->setCurrentIndex(3);
        QCOMPARE(cells(), QStringList({"2", "Enable", "0x0010", "0", "100", "1", "+", "Disable"}));
        type(3, "-40000"); // no limit rule in mode 4's row 3, but the hex rule
        QCOMPARE(cell(3), QString("0x0000"));
        dialog->ui->comboBox->setCurrentIndex(0);
        type(5, "0x1234"); // mode 1's hex rule
        QCOMPARE(cell(5), QString("0x1234"));
        // OK goes by the 2 in the mode cell, not the chooser. Row 3 is a limit again, so 0x0000
        // becomes 0; row 5 is the step, where 0x1234 is no decimal number and becomes 0 too.
        QCOMPARE(ok(), QString("encoder_2-3:2,0x0010,0,100,0,+,Disable,Enable"));
    }

    // The step of modes 2 and 3: a signed 16-bit decimal, 0 for no number.
    void stepRow_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The step sits in row 5 in both modes, so one list of texts serves both. The mode is part
        // of each row's name to keep the names distinct.
        for (const QString &item : {mode2Item, QString("3,0x0010,0,100,1,Enable")}) {
            const QString mode = item.left(1);
            QTest::newRow(qPrintable("hex, mode " + mode)) << item << "0x1234"
                                                           << "0";
            QTest::newRow(qPrintable("past the top, mode " + mode)) << item << "70000"
                                                                    << "32767";
            QTest::newRow(qPrintable("past the bottom, mode " + mode)) << item << "-40000"
                                                                       << "-32768";
            QTest::newRow(qPrintable("negative, mode " + mode)) << item << "-7"
                                                                << "-7";
            // The step does not keep the part before a comma, as the switch and page cells do:
            // "5,6" as a whole is no number and gives 0. Blanks around a number do no harm.
            QTest::newRow(qPrintable("a comma, mode " + mode)) << item << "5,6"
                                                               << "0";
            QTest::newRow(qPrintable("blanks, mode " + mode)) << item << " 12 "
                                                              << "12";
        }
    }
    void stepRow()
    {
        QFETCH(QString, item);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        request(item);
        type(5, typed);
        QCOMPARE(cell(5), shown);
        const QString answer = ok().section(':', 1);
        // The answer goes through the encoder's own parser for its mode, so the number shown in
        // the cell and the number read from the item must agree.
        const int16_t step =
            item.startsWith('2') ? encoder_ParseMode2Item(answer).adjStep : encoder_ParseMode3Item(answer).adjStep;
        QCOMPARE(int(step), shown.toInt());
    }

    // The cells of words, switches and pages: what a typed text becomes.
    void textCells_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        const QString mode1Item = "1,Page0002,0x0010,0x0001," + blankPairs7 + "Enable";
        // The switch rule ignores case and outer blanks, and drops what follows a comma. Anything
        // other than enable then turns into Disable, so "yes" does not switch the report on.
        QTest::newRow("report, any case") << mode2Item << 1 << "enable"
                                          << "Enable";
        QTest::newRow("report, other word") << mode2Item << 1 << "yes"
                                            << "Disable";
        QTest::newRow("report, a comma") << mode2Item << 1 << "enable,x"
                                         << "Enable";
        QTest::newRow("mode 1 report") << mode1Item << 1 << " ENABLE "
                                       << "Enable";
        QTest::newRow("mode 3 report") << "3,0x1a,-5,5,2,Disable;" << 1 << "enable"
                                       << "Enable";
        QTest::newRow("loop, any case") << mode2Item << 7 << "ENABLE"
                                        << "Enable";
        QTest::newRow("loop, other word") << mode2Item << 7 << "on"
                                          << "Disable";
        // This is the result for language 0, which init sets; emptyLoopByLanguage holds the other
        // one, where the cell stays empty.
        QTest::newRow("loop, emptied") << mode2Item << 7 << ""
                                       << "Disable";
        QTest::newRow("gradation plus") << mode2Item << 6 << " + "
                                        << "+";
        // Only a plus gives plus; any other word, such as "up", falls to minus.
        QTest::newRow("gradation other") << mode2Item << 6 << "up"
                                         << "-";
        QTest::newRow("gradation, a comma") << mode2Item << 6 << "-,+"
                                            << "-";
        QTest::newRow("page, short") << mode1Item << 2 << "Page2"
                                     << "Page0002";
        // Commas part the fields of an item and a semicolon may close it, so neither may stay in a
        // page cell. A page text without a number empties the cell.
        QTest::newRow("page, a comma") << mode1Item << 2 << "Page0001,0x0010"
                                       << "Page0001";
        QTest::newRow("page, a semicolon") << mode1Item << 2 << "Page0001;"
                                           << "Page0001";
        QTest::newRow("page, no number") << mode1Item << 2 << "home"
                                         << "";
    }
    void textCells()
    {
        QFETCH(QString, item);
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        request(item);
        type(row, typed);
        QCOMPARE(cell(row), shown);
    }

    // Mode 4's pages and reports follow the same rules.
    void mode4TextCells()
    {
        dialog->ui->comboBox->setCurrentIndex(3);
        pressNew();
        for (const int row : {1, 19, 38}) {
            type(row, "Page3,Page4");
            QCOMPARE(cell(row), QString("Page0003"));
        }
        for (const int row : {2, 21, 40}) {
            type(row, "enable");
            QCOMPARE(cell(row), QString("Enable"));
        }
        // The typed texts held a second page after a comma. Still 56 commas means none of them got
        // through as an extra field.
        QCOMPARE(ok().count(','), 56);
    }

    // Whatever is typed into every cell, OK answers an item that, asked
    // again, fills the table it came from: OK on it gives the same answer,
    // and the encoder's parser reads what the table shows.
    void answerIsAFixedPoint_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("typed");
        QTest::newRow("mode 1") << 0 << "x,1;2";
        QTest::newRow("mode 2") << 1 << "0x7,8;9";
        QTest::newRow("mode 3") << 2 << "Enable,70000";
        QTest::newRow("mode 4") << 3 << "Page5,0x12345";
    }
    void answerIsAFixedPoint()
    {
        QFETCH(int, mode);
        QFETCH(QString, typed);
        dialog->ui->comboBox->setCurrentIndex(mode);
        pressNew();
        // Row 0 is left out because it holds the mode. The row number at the end makes the texts
        // differ, so in mode 2 row 3 gets "0x7,8;93", with both separators inside the typed text.
        for (int row = 1; row < model().rowCount(); ++row) type(row, typed + QString::number(row));
        const QStringList shown = cells();
        const QString item = ok().section(':', 1);
        // One field per row: a typed comma that reached the item would raise this count and shift
        // the fields behind it.
        QCOMPARE(item.count(','), model().rowCount() - 1);
        request(item);
        // The cells were noted before OK was pressed, so the edit rules alone must already have
        // brought them to the form the item is read back in.
        QCOMPARE(cells(), shown);
        QCOMPARE(ok(), "encoder_2-3:" + item);
        // The cases count from 0 like the chooser, so case 1 is mode 2. The record's fields are
        // listed in row order, with the report first, and mid(1) skips the mode cell, which the
        // list does not include.
        switch (mode) {
        case 1: {
            const EncoderMode2Record r = encoder_ParseMode2Item(item);
            QCOMPARE(QStringList({r.reportToHost, hexValueText(r.writeAddr, 4), QString::number(r.minValue),
                                  QString::number(r.maxValue), QString::number(r.adjStep), r.gradation, r.loop}),
                     shown.mid(1));
            break;
        }
        case 2: {
            const EncoderMode3Record r = encoder_ParseMode3Item(item);
            QCOMPARE(QStringList({r.reportToHost, hexValueText(r.writeAddr, 4), QString::number(r.minValue),
                                  QString::number(r.maxValue), QString::number(r.adjStep)}),
                     shown.mid(1));
            break;
        }
        // Modes 1 and 4 end with the comparison of table and answer above; their items are not
        // parsed here.
        default: break;
        }
    }

    // OK commits an editor still open and runs its rule first.
    void okCommitsOpenEditor()
    {
        request(mode2Item);
        dialog->show();
        // The dialog has to be on screen for this case, as it needs a real editor in the cell and
        // the type helper never opens one.
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const QModelIndex index = model().index(3, 1);
        dialog->ui->tableView->setCurrentIndex(index);
        dialog->ui->tableView->edit(index);
        auto *editor = qobject_cast<QLineEdit *>(dialog->ui->tableView->indexWidget(index));
        QVERIFY(editor);
        // No Return follows, so when OK comes the 500 is only in the editor and the model still
        // holds 0. The answer has both 500 and the raised maximum 501, which takes the commit and
        // then the limit rule.
        editor->setText("500");
        QCOMPARE(ok(), QString("encoder_2-3:2,0x0010,500,501,1,+,Disable,Enable"));
        QVERIFY(!dialog->isVisible());
    }

    void waysOut_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("frame") << "frame";
    }
    // Every way out but OK answers "" and closes the mask, once.
    void waysOut()
    {
        QFETCH(QString, way);
        request(mode2Item);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QSignalSpy answers(dialog.get(), &DialogList::List_Update_to_MainWindow);
        QSignalSpy masks(dialog.get(), &DialogList::Background_mask_Close_Signal_list);
        // Each way reaches the dialog by its own event: a click on the button, the Escape key, or
        // close() as the window frame would ask for it.
        if (way == "cancel") QTest::mouseClick(dialog->ui->pushButton_Cel, Qt::LeftButton);
        else if (way == "escape") QTest::keyClick(dialog.get(), Qt::Key_Escape);
        else dialog->close();
        QVERIFY(!dialog->isVisible());
        // Exactly one answer: closing and rejecting can follow from one another, and a second
        // signal would answer the same request twice.
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers.at(0).at(0).toString(), QString());
        QCOMPARE(masks.size(), 1);
        // The next showing answers again.
        request(mode2Item);
        dialog->show();
        QCOMPARE(ok(), "encoder_2-3:" + mode2Item);
        // This spy has lived through both showings: one mask signal from the way out and one from
        // OK.
        QCOMPARE(masks.size(), 2);
    }

private:
    // Builds the table for the mode the chooser stands on, so the cases set the chooser first. It
    // comes after the slots section, so QtTest does not run it as a case.
    void pressNew() { QMetaObject::invokeMethod(dialog.get(), "on_pushButton_New_clicked"); }
};

// Supplies main with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestDialogList)
#include "tst_dialoglist.moc"
