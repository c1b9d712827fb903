/*
 * Drives the variable panel DialogReg, alone and as a tab of MainWindow, and checks its table,
 * form, menu, translations and fill time. Small helpers reach widgets by object name, so a renamed
 * widget or slot breaks the tests at run time and not at compile time. Tests with an image load it
 * with loadStopped, act on the panel, run the engine with pass and then look at variableMemory and
 * engineState. Those two and the app state variables are globals that outlive a window, so init
 * clears some of them before each test.
 */
#include "emulator/app/appstate.h"
#include "emulator/app/dialogreg.h"
#include "emulator/app/imageinfo.h"
#include "emulator/app/mainwindow.h"
#include "emulator/app/pathfiles.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/workthread.h"
#include "support/cputime.h"
#include "support/emulator/demoimage.h"
#include "support/emulator/enginefixture.h"
#include "support/scriptedprompts.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "emulator/app/tabs/mytabwidget.h"

namespace {

// Looks the widget up by object name at any depth below o. A missing one ends the whole run
// through qFatal, so callers can dereference the result without a check.
template <class T>
T *child(QObject &o, const char *name)
{
    T *w = o.findChild<T *>(QLatin1String(name));
    if (!w) qFatal("no %s", name);
    return w;
}

QString text(QObject &o, const char *name)
{
    return child<QLineEdit>(o, name)->text();
}

void setText(QObject &o, const char *name, const QString &value)
{
    child<QLineEdit>(o, name)->setText(value);
}

// Calls a slot by name through the meta-object, which also reaches slots that are not public. The
// direct connection runs it to its end before this returns. A failing QVERIFY here leaves only
// this helper: the failure is recorded, but the calling test goes on.
void invoke(QObject &o, const char *slot)
{
    QVERIFY(QMetaObject::invokeMethod(&o, slot, Qt::DirectConnection));
}

// The panel's type choice: Numerical (0) or String (1), then the format.
void choose(DialogReg &d, int kind, int format)
{
    // The type has to come first: changing it refills the format list and selects the first entry,
    // so a format set earlier would be lost, and the format index counts within the new list.
    child<QComboBox>(d, "comboBox_VarType")->setCurrentIndex(kind);
    child<QComboBox>(d, "comboBox_CodeType")->setCurrentIndex(format);
}

QModelIndex at(QTableView *t, int row, int column)
{
    return t->model()->index(row, column);
}

QString cell(QTableView *t, int row, int column)
{
    const QModelIndex index = at(t, row, column);
    return index.isValid() ? index.data().toString() : QString("<none>");
}

int rows(QTableView *t)
{
    return t->model()->rowCount();
}

// Writes through the model's edit role, as an editor in the cell would on commit. It changes the
// table alone; engine memory follows only after the row's Write button and a pass.
void setCell(QTableView *t, int row, int column, const QString &text)
{
    QVERIFY(t->model()->setData(at(t, row, column), text));
}

// A click of the mouse on the cell, as the user gives it.
void clickCell(QTableView *t, int row, int column)
{
    // Scrolling comes first because visualRect is in viewport coordinates: for a row out of view
    // its centre would lie outside the viewport and the click would miss the cell.
    t->scrollTo(at(t, row, column));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(at(t, row, column)).center());
}

// The row whose Var_Addr cell holds the address text.
int rowOf(QTableView *t, const QString &address)
{
    // The match is on the exact text, case and "0x" included, and the first such row wins.
    for (int r = 0; r < rows(t); ++r)
        if (cell(t, r, DialogReg::AddressColumn) == address) return r;
    return -1;
}

// The preview's data field: the fifth of "header length command address data [crc]".
QString previewData(DialogReg &d)
{
    // Empty parts are kept by split, so a preview with an empty header still has its data at index
    // 4. A preview with fewer fields gives an empty string.
    return text(d, "lineEdit").split(' ').value(4);
}

// Two pages without widgets, with the config flags cleared. loadKeepsTheVariables relies on this
// image leaving the variable memory as it finds it.
QByteArray imageWithoutVariables()
{
    FlashImageWriter w = screenWriter(320, 240, 10);
    w.config.flags = 0x00;
    addPages(w, {PageLists{}, PageLists{}});
    return w.image();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Opening for writing empties an existing file but creates no directories. The file is closed
    // when f goes out of scope, so its bytes are on disk before the caller loads it.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// The image files are made once for all tests, while each test builds its own window or panel, so
// no test depends on widgets left by another.
class TestDialogReg : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // The demo image has its widget lists in the same folder; the plain one sits in a folder of
    // its own without lists.
    QString demoPath;
    QString plainPath;

    // Loads the image and stops the thread again; the test drives the passes.
    void loadStopped(MainWindow &w, const QString &path)
    {
        // The order matters: loading starts the engine thread, which is then stopped together with
        // the ticks. From there on the engine moves only when a test calls pass, so a check cannot
        // race with it.
        w.loadImageFile(path);
        w.engineThread()->stop();
        w.stopTicks();
    }
    // Runs one engine pass in the test's own thread. Values written from the panel are checked in
    // memory after a pass, whereas Read fills its field and the preview without one.
    void pass(MainWindow &w) { w.engineThread()->runPass(); }

private slots:
    void initTestCase()
    {
        QDir().mkpath(dir.filePath("handover"));
        demoPath = writeDemoImage(dir.filePath("demo"), dir.filePath("handover"));
        QVERIFY(!demoPath.isEmpty());
        plainPath = dir.filePath("plain/Serivox_Flash.bin");
        // Both folders must exist before writeFile puts anything in them.
        QDir().mkpath(dir.filePath("plain"));
        QDir().mkpath(dir.filePath("big"));
        writeFile(plainPath, imageWithoutVariables());
    }
    void init()
    {
        // A window takes its image from the path file at start-up, so a leftover file could load
        // an image nobody asked for. The globals below outlive windows too: failedImageCheck
        // leaves windowImageInvalid at 1, and a load fills commandHeaderHex.
        QFile::remove(currentBinPathFile());
        QFile::remove(lastBinPathFile());
        windowImageInvalid = 0;
        commandHeaderHex.clear();
        noCrcFlag = 0;
    }
    void cleanup() { QFile::remove(lastBinPathFile()); }

    void construction()
    {
        DialogReg d;
        QCOMPARE(d.windowTitle(), QString("Emulation"));
        // Without this attribute the panel does not count among the windows whose closing ends the
        // application.
        QVERIFY(!d.testAttribute(Qt::WA_QuitOnClose));
        auto *t = child<QTableView>(d, "tableWidget");
        QCOMPARE(t->model()->columnCount(), 9);
        QStringList headers;
        for (int c = 0; c < 9; ++c) headers << t->model()->headerData(c, Qt::Horizontal).toString();
        // Other tests address these columns by bare number: 4 is Data, 7 Read and 8 Write. A
        // change of order has to be carried through all of them.
        QCOMPARE(headers, (QStringList{"Page", "WidgetName", "Description", "Var_Addr", "Data", "DataType", "Encode",
                                       "Read", "Write"}));
        // The hidden columns still hold each row's type and encoding choice, which cellComboIndex
        // reads.
        QVERIFY(t->isColumnHidden(5) && t->isColumnHidden(6));
        QCOMPARE(t->columnWidth(0), 65);
        QCOMPARE(t->horizontalHeader()->sectionResizeMode(4), QHeaderView::Stretch);
        // Rows 0 to 15 are the system variables, present without any image. Rows for an image's
        // widgets start at 16.
        QCOMPARE(rows(t), 16);
        QCOMPARE(t->rowHeight(0), 35);
        QCOMPARE(cell(t, 0, 2), QString("Switch page"));
        QCOMPARE(cell(t, 15, 3), QString("0x703F"));
        QCOMPARE(cell(t, 9, 1), QString("SystemFuction"));
        QCOMPARE(cellComboIndex(t, 4, 5), 1);
        QCOMPARE(cellComboIndex(t, 4, 6), 0);
        QVERIFY(!(at(t, 0, 0).flags() & Qt::ItemIsEditable));
        QVERIFY(at(t, 0, 4).flags() & Qt::ItemIsEditable);
        // The Read and Write cells are buttons the table draws: no editor.
        QVERIFY(qobject_cast<VariableTableDelegate *>(t->itemDelegate()));
        QVERIFY(!(at(t, 0, 7).flags() & Qt::ItemIsEditable));
        QVERIFY(!(at(t, 0, 8).flags() & Qt::ItemIsEditable));
        // Nothing is chosen before the first load, although the format list already has its seven
        // number formats.
        QCOMPARE(child<QComboBox>(d, "comboBox_VarType")->currentIndex(), -1);
        auto *format = child<QComboBox>(d, "comboBox_CodeType");
        QCOMPARE(format->currentIndex(), -1);
        QCOMPARE(format->count(), 7);
        // Switching the type refills the format list and shows its first entry.
        choose(d, 1, 0);
        QCOMPARE(format->itemText(0), QString("GB2312"));
        QCOMPARE(format->count(), 5);
        child<QComboBox>(d, "comboBox_VarType")->setCurrentIndex(0);
        QCOMPARE(format->currentText(), QString("char"));
    }

    void isTheEmulationTab()
    {
        MainWindow w;
        auto *tabs = child<MyTabWidget>(w, "tabWidget");
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(1), QString("Emulation"));
        QCOMPARE(tabs->widget(1), static_cast<QWidget *>(w.variableTable()));
        QVERIFY(!tabs->isPageFixed(tabs->widget(1)));
        QCOMPARE(tabs->currentIndex(), 0);
    }

    // A load fills the table from the lists beside the image, in their
    // order, and every Data cell with its variable.
    void loadFillsTheTable()
    {
        MainWindow w;
        loadStopped(w, demoPath);
        DialogReg &d = *w.variableTable();
        auto *t = child<QTableView>(d, "tableWidget");
        // 16 system rows and the demo's three widgets.
        QCOMPARE(rows(t), 19);
        QCOMPARE(cell(t, 16, 1), QString("label_0"));
        QCOMPARE(cell(t, 17, 1), QString("icon_0"));
        QCOMPARE(cell(t, 18, 1), QString("slider_0"));
        QCOMPARE(cell(t, 18, 0), QString("1"));
        // 7 stands for the label's text type: doubleClickLoadsThePanel sees this same row turn
        // into String with GB2312.
        QCOMPARE(cellComboIndex(t, 16, 5), 7);
        QCOMPARE(cell(t, 16, 4), QString("Mimaro demo: page 0"));
        QCOMPARE(cell(t, 18, 4), QString("40"));
        QCOMPARE(cell(t, 0, 4), QString("0"));
        // After a load the panel is already set to the page variable, with 0 as the page shown.
        QCOMPARE(text(d, "lineEdit_VarAddr"), QString("0x7000"));
        QCOMPARE(child<QComboBox>(d, "comboBox_CodeType")->currentText(), QString("short"));
        QCOMPARE(text(d, "lineEdit_2"), QString("0"));

        // An image without lists leaves the system rows alone.
        loadStopped(w, plainPath);
        // The count falls from 19 back to 16, so the rows of the previous image have to go even
        // when the new one brings none.
        QCOMPARE(rows(t), 16);
    }

    void formActions()
    {
        ScriptedPrompts prompts;
        MainWindow w;
        loadStopped(w, demoPath);
        DialogReg &d = *w.variableTable();
        QVERIFY(!commandHeaderHex.isEmpty());

        setText(d, "lineEdit_VarAddr", "0x0500");
        choose(d, 0, 1);
        setText(d, "lineEdit_2", "0x1A");
        invoke(d, "on_pushButton_VarWrite_clicked");
        // The form pads a number to its full word: 0x1A becomes 001A, which is 26 in memory.
        // Command 10 is the write.
        QCOMPARE(previewData(d), QString("001A"));
        QCOMPARE(text(d, "lineEdit").split(' ').value(2), QString("10"));
        pass(w);
        QCOMPARE(variableMemory.word(0x0500), uint16_t(26));

        // The space is dropped and the digits join: 0x12, so 18, and not 1 followed by 2.
        setText(d, "lineEdit_2", "0x1 2");
        invoke(d, "on_pushButton_VarWrite_clicked");
        pass(w);
        QCOMPARE(variableMemory.word(0x0500), uint16_t(18));

        // The field is emptied first, so the 18 can only come from memory.
        setText(d, "lineEdit_2", QString());
        invoke(d, "on_pushButton_VarRead_clicked");
        QCOMPARE(text(d, "lineEdit_2"), QString("18"));
        // Command 03 is the read. Its data field carries the number of words wanted, here one.
        QCOMPARE(text(d, "lineEdit").split(' ').mid(2, 3), (QStringList{"03", "0500", "0001"}));

        // An empty data field writes nothing and keeps the preview.
        const QString preview = text(d, "lineEdit");
        setText(d, "lineEdit_2", QString());
        invoke(d, "on_pushButton_VarWrite_clicked");
        pass(w);
        QCOMPARE(variableMemory.word(0x0500), uint16_t(18));
        QCOMPARE(text(d, "lineEdit"), preview);

        // Hex text as GB2312, its NUL dropped.
        setText(d, "lineEdit_VarAddr", "0x0600");
        choose(d, 1, 0);
        // The bytes 41 00 42 are stored as 41 42. With the NUL kept, the first word would read
        // 0x4100.
        setText(d, "lineEdit_2", "0x41 00 42");
        invoke(d, "on_pushButton_VarWrite_clicked");
        pass(w);
        QCOMPARE(variableMemory.word(0x0600), uint16_t(0x4142));
        // Addresses count words of two bytes, so word 0x0601 starts at byte 0xC02. It directly
        // follows the two stored characters and must be zero.
        QCOMPARE(variableMemory.byte(2 * 0x0601), uint8_t(0));

        // The doubled marker writes nothing.
        setText(d, "lineEdit_2", "0x0x4344");
        // Had the text been taken as hex, the word would now read 0x4344.
        invoke(d, "on_pushButton_VarWrite_clicked");
        pass(w);
        QCOMPARE(variableMemory.word(0x0600), uint16_t(0x4142));

        // The page variable from the form switches the page.
        setText(d, "lineEdit_VarAddr", "0x7000");
        choose(d, 0, 1);
        setText(d, "lineEdit_2", "1");
        invoke(d, "on_pushButton_VarWrite_clicked");
        pass(w);
        QCOMPARE(int(engineState.currentPage), 1);
    }

    // The row's Read and Write act on the row of the button, whatever row is
    // current; a row's hex data is previewed as typed.
    void rowButtonsActOnTheirOwnRow()
    {
        MainWindow w;
        loadStopped(w, demoPath);
        DialogReg &d = *w.variableTable();
        auto *t = child<QTableView>(d, "tableWidget");
        const int icon = rowOf(t, "0x0400");
        // Also catches the -1 that rowOf gives when the address is not found.
        QVERIFY(icon > 15);
        // Row 3 is made current and given its own value, so a button that acted on the current row
        // would show up as 77 in 0x7003.
        t->setCurrentIndex(at(t, 3, 0));
        setCell(t, icon, 4, "0x1A");
        setCell(t, 3, 4, "77");
        clickCell(t, icon, 8);
        // The form previews the same input as 001A; the memory gets 26 either way.
        QCOMPARE(previewData(d), QString("1A"));
        QCOMPARE(text(d, "lineEdit").split(' ').value(3), QString("0400"));
        pass(w);
        QCOMPARE(variableMemory.word(0x0400), uint16_t(26));
        // Typing into a Data cell writes nothing by itself, so the 77 must not have reached the
        // engine.
        QVERIFY(readSystemVariable(0x7003) != 77);

        // Emptied so that the 26 has to be read back from memory.
        setCell(t, icon, 4, QString());
        clickCell(t, icon, 7);
        QCOMPARE(cell(t, icon, 4), QString("26"));
        QCOMPARE(cell(t, 3, 4), QString("77"));
        // A click on a row's button must not move the current row.
        QCOMPARE(t->currentIndex().row(), 3);
    }

    void doubleClickLoadsThePanel()
    {
        MainWindow w;
        loadStopped(w, demoPath);
        DialogReg &d = *w.variableTable();
        auto *t = child<QTableView>(d, "tableWidget");
        // Stale text, put here to see that the double click clears it.
        setText(d, "lineEdit", "old preview");
        d.onItemDoubleClicked(at(t, 16, 3));
        QCOMPARE(text(d, "lineEdit_VarAddr"), QString("0x0100"));
        QCOMPARE(text(d, "lineEdit_2"), QString("Mimaro demo: page 0"));
        QCOMPARE(child<QComboBox>(d, "comboBox_VarType")->currentText(), QString("String"));
        QCOMPARE(child<QComboBox>(d, "comboBox_CodeType")->currentText(), QString("GB2312"));
        QVERIFY(text(d, "lineEdit").isEmpty());

        d.onItemDoubleClicked(at(t, 1, 3));
        QCOMPARE(text(d, "lineEdit_VarAddr"), QString("0x7001"));
        QCOMPARE(child<QComboBox>(d, "comboBox_VarType")->currentText(), QString("Numerical"));
        QCOMPARE(child<QComboBox>(d, "comboBox_CodeType")->currentText(), QString("short"));

        // A row of no known type keeps the panel's choice.
        setCellComboIndex(t, 17, 5, -1);
        d.onItemDoubleClicked(at(t, 17, 3));
        QCOMPARE(text(d, "lineEdit_VarAddr"), QString("0x0400"));
        QCOMPARE(child<QComboBox>(d, "comboBox_CodeType")->currentText(), QString("short"));

        // The address is 0x0400 already, so only the cleared preview shows that a double click on
        // the Description column is handled too.
        setText(d, "lineEdit", "again");
        d.onItemDoubleClicked(at(t, 17, 2));
        QVERIFY(text(d, "lineEdit").isEmpty());
        QCOMPARE(text(d, "lineEdit_VarAddr"), QString("0x0400"));
    }

    // The menu opens on the Page cells of widget rows only; "goto page"
    // shows that page.
    void gotoPage()
    {
        ScriptedPrompts prompts;
        MainWindow w;
        loadStopped(w, demoPath);
        DialogReg &d = *w.variableTable();
        auto *t = child<QTableView>(d, "tableWidget");
        // The menu slot is given points in the viewport's coordinates, the same ones visualRect
        // uses.
        auto on = [t](int row, int column) { return t->visualRect(at(t, row, column)).center(); };
        // Three places without a menu: the Page cell of a system row, another column of a widget
        // row, and the empty area below the last row.
        d.sltShowPopMenu(on(0, 0));
        d.sltShowPopMenu(on(18, 1));
        d.sltShowPopMenu(QPoint(5, t->visualRect(at(t, 18, 0)).bottom() + 20));
        QCOMPARE(prompts.menusShown.size(), 0);
        // The answer is queued before the call because the menu opens and closes within it. Row 18
        // is the slider on page 1, which is the page expected after the pass.
        prompts.menuAnswers << QVariant(QString("goto page"));
        d.sltShowPopMenu(on(18, 0));
        QCOMPARE(prompts.menusShown, (QVector<QStringList>{{"goto page"}}));
        pass(w);
        QCOMPARE(int(engineState.currentPage), 1);
    }

    // A load keeps the variables: an image that does not initialise them
    // shows what the last one left, and so does its table.
    void loadKeepsTheVariables()
    {
        MainWindow w;
        loadStopped(w, demoPath);
        DialogReg &d = *w.variableTable();
        setText(d, "lineEdit_VarAddr", "0x0500");
        choose(d, 0, 1);
        setText(d, "lineEdit_2", "1234");
        invoke(d, "on_pushButton_VarWrite_clicked");
        pass(w);

        loadStopped(w, plainPath);
        QCOMPARE(variableMemory.word(0x0500), uint16_t(1234));
        // The label's text from the demo image is still there. The first character is in the high
        // byte: 'M' and 'i' give 0x4D69.
        QCOMPARE(variableMemory.word(0x0100), uint16_t(('M' << 8) | 'i'));
        setText(d, "lineEdit_VarAddr", "0x0500");
        invoke(d, "on_pushButton_VarRead_clicked");
        QCOMPARE(text(d, "lineEdit_2"), QString("1234"));

        // The demo image initialises its variables again.
        loadStopped(w, demoPath);
        // The 1234 written above is gone, which tells this load apart from the plain one.
        QCOMPARE(variableMemory.word(0x0500), uint16_t(0));
    }

    void failedImageCheck()
    {
        MainWindow w;
        loadStopped(w, demoPath);
        QByteArray bad = demoImage();
        // XOR with a value other than zero changes the byte whatever it held, so the config block
        // is certain to differ from the good image.
        bad[configBlockOffset + 20] = char(bad[configBlockOffset + 20] ^ 0x5A);
        // Placed beside the demo's lists on purpose: the lists can be found, and the table must
        // still stay at its 16 system rows.
        const QString badPath = dir.filePath("demo/bad.bin");
        writeFile(badPath, bad);
        loadStopped(w, badPath);
        QCOMPARE(int(windowImageInvalid), 1);
        DialogReg &d = *w.variableTable();
        auto *t = child<QTableView>(d, "tableWidget");
        QCOMPARE(rows(t), 16);
        // Empty and not "0": the values of the good image loaded before must not remain on show.
        QCOMPARE(cell(t, 0, 4), QString());
        QVERIFY(text(d, "lineEdit_VarAddr").isEmpty());
        setText(d, "lineEdit_VarAddr", "0x7000");
        // With the image refused, Read gives neither a value nor a preview, even for a system
        // address.
        invoke(d, "on_pushButton_VarRead_clicked");
        QVERIFY(text(d, "lineEdit_2").isEmpty());
        QVERIFY(text(d, "lineEdit").isEmpty());
    }

    void languageSwitch()
    {
        const QString here = QCoreApplication::applicationDirPath() + "/Mimaro_CN.qm";
        // QFile::copy does not overwrite. A failed check leaves a test before its last line, so a
        // copy from an earlier run may still be here.
        QFile::remove(here);
        QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + "/../../bin/Mimaro_CN.qm", here));
        MainWindow w;
        auto *tabs = child<MyTabWidget>(w, "tabWidget");
        // 1 selects Chinese and 0 English. The window finds the translation because the file was
        // copied beside the test program.
        w.switchLanguage(1);
        QCOMPARE(tabs->tabText(1), QString::fromUtf8("仿真"));
        QCOMPARE(child<QLabel>(*w.variableTable(), "label_2")->text(), QString::fromUtf8("变量地址"));
        QCOMPARE(w.variableTable()->gotoPageAction->text(), QString::fromUtf8("跳转页面"));
        w.switchLanguage(0);
        QCOMPARE(tabs->tabText(1), QString("Emulation"));
        QCOMPARE(child<QLabel>(*w.variableTable(), "label_2")->text(), QString("Var Addr"));
        QFile::remove(here);
    }

    // The panel's type and format boxes show each of their entries whole, in
    // both languages.
    void panelBoxesShowTheirEntriesWhole()
    {
        const QString here = QCoreApplication::applicationDirPath() + "/Mimaro_CN.qm";
        QFile::remove(here);
        QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + "/../../bin/Mimaro_CN.qm", here));
        MainWindow w;
        // The window has to be shown for the layout to give the boxes the widths a user sees.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *type = child<QComboBox>(*w.variableTable(), "comboBox_VarType");
        auto *format = child<QComboBox>(*w.variableTable(), "comboBox_CodeType");
        // The text's dark pixels left of the arrow, the box at the given
        // width showing its entry at index: equal at the box's own width and
        // at a width with room to spare when the text shows whole.
        auto textInk = [](QComboBox *box, int index, int width) {
            // Remembered and put back after the grab, since shownWhole measures at 400 first and
            // then asks the box for its own width.
            const int kept = box->width();
            box->setCurrentIndex(index);
            box->setFixedWidth(width);
            QCoreApplication::processEvents();
            QStyleOptionComboBox option;
            option.initFrom(box);
            option.frame = box->hasFrame();
            option.subControls = QStyle::SC_All;
            // Counting stops at the arrow: it sits at the right edge, and its pixels say nothing
            // about the text.
            const int arrow =
                box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box).left();
            const QImage shot = box->grab().toImage();
            box->setFixedWidth(kept);
            int ink = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < qMin(arrow, shot.width()); ++x)
                    if (qGray(shot.pixel(x, y)) < 128) ++ink;
            return ink;
        };
        auto shownWhole = [&](QComboBox *box, int index) {
            // The check for more than 0 matters: a box that drew no text at either width would
            // otherwise compare equal and pass.
            const int whole = textInk(box, index, 400);
            return whole > 0 && textInk(box, index, box->width()) == whole;
        };
        // As the window first comes up, then after each language switch.
        for (int language : {-1, 0, 1}) {
            if (language >= 0) w.switchLanguage(language);
            QCoreApplication::processEvents();
            QVERIFY(type->width() >= 82);
            for (int kind = 0; kind < type->count(); ++kind) {
                QVERIFY2(shownWhole(type, kind), qPrintable(type->itemText(kind)));
                // The type has to be current before its formats are measured, because each change
                // refills the format list.
                type->setCurrentIndex(kind);
                QCoreApplication::processEvents();
                QVERIFY(format->width() >= 72);
                for (int i = 0; i < format->count(); ++i)
                    QVERIFY2(shownWhole(format, i), qPrintable(format->itemText(i)));
            }
        }
        // The loop ends in Chinese, so this also shows that the type entries stay untranslated.
        QCOMPARE(type->itemText(0), QString("Numerical"));
        QFile::remove(here);
    }

    // A load of 2,000 widget rows fills the table within a fraction of the
    // work loop's rhythm: its rows are no widgets.
    void bigListsFillQuickly()
    {
        QByteArray display = "PageID,WidgetName,Name    ,WriteAddr,Length,ParameterAddr,Length\n";
        // Forty widgets to a page, each one word further on. The last, i = 1999, is on page 49 at
        // 0x100 + 1999 = 0x8cf, in lower case as QByteArray::number writes it.
        for (int i = 0; i < 2000; ++i)
            display += QByteArray::number(i / 40) + ",icon_" + QByteArray::number(i) + ",I" + QByteArray::number(i)
                       + ",0x" + QByteArray::number(0x100 + i, 16) + ",2,0xFFFF,15\n";
        writeFile(dir.filePath("big/DisplayWidget.csv"), display);
        // Only a heading, so the 2,000 rows come from the display list alone.
        writeFile(dir.filePath("big/TouchWidget.csv"), "PageID,WidgetName,Name    ,WriteAddr,Length,\n");
        DialogReg d;
        // No window loads an image here, so the test names the lists itself and calls AddrInit
        // directly.
        d.displayCsvPath = dir.filePath("big/DisplayWidget.csv");
        d.touchCsvPath = dir.filePath("big/TouchWidget.csv");
        auto *t = child<QTableView>(d, "tableWidget");
        // Shown and painted before the clock starts, so the first display of the panel is not
        // counted, while the events that follow the fill are.
        d.show();
        QApplication::processEvents();
        // Processor time of this thread and not wall-clock time, so other programs on a busy
        // machine do not lengthen the result.
        const qint64 before = threadCpuMs();
        d.AddrInit();
        QApplication::processEvents();
        const qint64 spent = threadCpuMs() - before;
        QCOMPARE(rows(t), 2016);
        QCOMPARE(cell(t, 2015, 1), QString("icon_1999"));
        QCOMPARE(cell(t, 2015, 3), QString("0x8cf"));
        QCOMPARE(cellComboIndex(t, 2015, 5), 1);
        // A Release build fills it in a few milliseconds; a row of widgets
        // each took seconds here.
        QVERIFY2(spent < 500, qPrintable(QString::number(spent) + " ms"));
        qInfo("filled in %lld ms of processor time", spent);
    }

    void previewBeforeAnyImage()
    {
        // Clears what earlier loads handed to the engine, so the panel meets the state before a
        // first image.
        resetEngineHandOver();
        DialogReg d;
        setText(d, "lineEdit_VarAddr", "0x1000");
        choose(d, 0, 1);
        invoke(d, "on_pushButton_VarRead_clicked");
        // The leading space is the empty header. 07 matches the bytes after it: one for the
        // command, two for the address, two for the count and two for the checksum.
        QCOMPARE(text(d, "lineEdit"), QString(" 07 03 1000 0001 A500"));
    }
};

// Supplies main with an application object and runs the private slots in the order they are
// declared, with init and cleanup around each test. The moc file has to be included below because
// the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestDialogReg)
#include "tst_dialogreg.moc"
