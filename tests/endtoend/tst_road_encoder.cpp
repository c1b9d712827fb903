// The encoder on the road: placed from the palette over a picture page with
// a number beside it, its first two items filled in the control-mode list
// dialog (a page jump with a write, a variable stepped per click), built by
// the Build action and run in the engine. The screen shows what the editor
// previews (the encoder draws nothing); Right then "1" steps the second
// item's variable and reports it, Left then "1" writes the first item's
// pair, reports the eight pairs and shows page 1.
#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/workthread.h"
#include "mainwindow/editorstate.h"
#include "mainwindow/mainform.h"
#include "params/dialoglist.h"
#include "project/pagerows.h"
#include "project/projectstate.h"
#include "project/widgetline.h"
#include "support/paracells.h"
#include "support/projectfolder.h"
#include "support/road/roadfixture.h"
#include "ui_dialoglist.h"
#include "widgets/kindkit.h"
#include "widgets/text/number.h"
#include "widgets/touch-sliders/encoder.h"

#include <QDir>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

namespace {

using namespace road;

const QRect encoderRect(100, 100, 120, 60);
const QRect numberRect(300, 100, 120, 20);
const QColor pageOneColour(60, 120, 200);
constexpr uint16_t selection = 0x0020, written = 0x0010, stepped = 0x0030;
// The window's keys as the engine takes them.
constexpr uint8_t keyRight = 0, keyLeft = 1, key1 = 2;

} // namespace

class TestRoadEncoder : public QObject, public RoadFixture {
    Q_OBJECT

    ProjectFolder folder;

    DialogList &listDialog() const { return *window->listDialog; }

    // The dialog's row as the designer edits it: typed, then its rule.
    void typeItemRow(int row, const QString &text)
    {
        listDialog().ui->tableView->setCurrentIndex(listDialog().listModel->index(row, 1));
        listDialog().listModel->item(row, 1)->setText(text);
        listDialog().Para_TabelView_Edit_End();
    }
    // A choice from the menu a double-click on the dialog's row opens.
    void chooseInItemRow(int row, const QString &choice)
    {
        prompts->menuAnswers << choice;
        const QModelIndex at = listDialog().listModel->index(row, 1);
        listDialog().ui->tableView->setCurrentIndex(at);
        QVERIFY(QMetaObject::invokeMethod(&listDialog(), "on_tableView_doubleClicked", Q_ARG(QModelIndex, at)));
        QCOMPARE(listDialog().listModel->item(row, 1)->text(), choice);
    }

    // The item row opens the dialog (an empty item asks for a mode); the
    // mode chosen and New give its table, then the rows are filled and OK
    // takes them.
    void fillItem(int row, int mode, const QVector<QPair<int, QString>> &typed,
                  const QVector<QPair<int, QString>> &chosen)
    {
        doubleClickRow(row);
        QVERIFY(listDialog().isVisible());
        listDialog().ui->comboBox->setCurrentIndex(mode - 1);
        QTest::mouseClick(listDialog().ui->pushButton_New, Qt::LeftButton);
        for (const auto &cell : typed) typeItemRow(cell.first, cell.second);
        for (const auto &cell : chosen) chooseInItemRow(cell.first, cell.second);
        QTest::mouseClick(listDialog().ui->pushButton_OK, Qt::LeftButton);
        QVERIFY(!listDialog().isVisible());
    }

    void designProject()
    {
        for (const char *sub : {"Picture", "FontBin"}) QDir(folder.path()).mkpath(sub);
        QVERIFY(pageBackground().save(folder.path() + "Picture/back.png"));
        QVERIFY(writeFontBinFile(folder.path() + "FontBin/00_Font.bin", checkerFont()));
        newPicturePageProject(folder.path() + "encoder.uiprj", "back.png", 2);
        if (QTest::currentTestFailed()) return;
        showPage(1);
        typePageRow(pageRowColor, rgbColourText(pageOneColour));
        window->ui->actionSave_current_pgae->trigger();

        showPage(0);
        place("AddNumber", numberRect);
        typeRowsLabelled({{"writeAddr", hexAddress(written)}});
        chooseInRow(rowLabelled("fontID"), "00_Font.bin");

        place("AddEncoder", encoderRect);
        if (QTest::currentTestFailed()) return;
        typeRowsLabelled({{"writeAddr", hexAddress(selection)}});
        // Mode 1: page (row 2), then the pairs from row 3; mode 2: the
        // variable, minimum, maximum and step in rows 2 to 5.
        fillItem(6, 1, {{3, "0x10"}, {4, "0x5"}}, {{2, "Page0001"}, {1, "Enable"}});
        fillItem(7, 2, {{2, "0x0030"}, {3, "0"}, {4, "100"}, {5, "7"}}, {{1, "Enable"}});
        saveAll();
    }

    static EncoderRecord encoderOnPage()
    {
        const int index = widgetLineIndex(pageLines, "encoder_0");
        return encoder_FromCfgLine(index < 0 ? QString() : pageLines.at(index));
    }

    void key(uint8_t code)
    {
        engineKeyPressed(code);
        runPasses(2);
    }

private slots:
    void initTestCase() { openRoad(); }
    void cleanupTestCase() { closeRoad(); }

    void encoderOnTheRoad()
    {
        designProject();
        if (QTest::currentTestFailed()) return;
        // Each empty item, opened, asks for its control mode first.
        QCOMPARE(prompts->messages.size(), 2);
        for (const MessageBoxRequest &m : prompts->messages) QVERIFY(m.text.contains("select the control mode"));
        const EncoderRecord e = encoderOnPage();
        QCOMPARE(e.writeAddr, selection);
        QCOMPARE(e.items.at(0), "1,Page0001,0x0010,0x0005" + QString(",0xFFFF,0xFFFF").repeated(7) + ",Enable");
        QCOMPARE(e.items.at(1), QString("2,0x0030,0,100,7,+,Enable,Enable"));
        QCOMPARE(e.items.at(2), QString("NULL"));

        buildAndStart();
        if (QTest::currentTestFailed()) return;
        const QImage editor = editorPage(0, pageBackground());
        keepPicture(screenLayer, "engine-encoder");
        keepPicture(editor, "editor-encoder");
        QVector<QRect> frames = selectionFrame(encoderRect);
        frames << selectionFrame(numberRect);
        const QString start = screenDifferences(screenLayer, editor, frames);
        QVERIFY2(start.isEmpty(), qPrintable("start: " + start));

        key(keyRight);
        QCOMPARE(variableMemory.word(selection), uint16_t(1));
        key(key1);
        QCOMPARE(variableMemory.word(stepped), uint16_t(7));
        QCOMPARE(reportCount(), 1u);
        QCOMPARE(lastReport(), QString("41 00 30 00 07"));
        QCOMPARE(int(engineState.currentPage), 0);

        key(keyLeft);
        QCOMPARE(variableMemory.word(selection), uint16_t(0));
        key(key1);
        QCOMPARE(variableMemory.word(written), uint16_t(5));
        QCOMPARE(reportCount(), 2u);
        QCOMPARE(lastReport(), QString("41 00 10 00 05") + QString(" FF FF FF FF").repeated(7));
        QCOMPARE(int(engineState.currentPage), 1);
        keepPicture(screenLayer, "engine-encoder-page1");
        QCOMPARE(rgb565(screenLayer.pixel(encoderRect.center())), rgb565(pageOneColour.rgb()));
        QCOMPARE(rgb565(screenLayer.pixel(numberRect.center())), rgb565(pageOneColour.rgb()));
    }

    // The cells as typed, without the menus: the report switch and the loop
    // in lower case, a step past the field's range. The item holds what the
    // dialog shows, opened and OK-ed again it stays, and the module steps,
    // wraps and reports as the table says.
    void typedCellsAreBuiltAsShown()
    {
        ProjectFolder other;
        QDir(other.path()).mkpath("Picture");
        QVERIFY(pageBackground().save(other.path() + "Picture/back.png"));
        newPicturePageProject(other.path() + "typed.uiprj");
        if (QTest::currentTestFailed()) return;
        place("AddEncoder", encoderRect);
        if (QTest::currentTestFailed()) return;
        typeRowsLabelled({{"writeAddr", hexAddress(selection)}});
        fillItem(6, 2, {{1, "enable"}, {2, "0x0030"}, {3, "0"}, {4, "32767"}, {5, "40000"}, {7, "enable"}}, {});
        const QString item = "2,0x0030,0,32767,32767,+,Enable,Enable";
        QCOMPARE(encoderOnPage().items.at(0), item);
        doubleClickRow(6);
        QVERIFY(listDialog().isVisible());
        QTest::mouseClick(listDialog().ui->pushButton_OK, Qt::LeftButton);
        QCOMPARE(encoderOnPage().items.at(0), item);
        saveAll();

        buildAndStart();
        if (QTest::currentTestFailed()) return;
        const uint32_t reports = reportCount();
        key(key1);
        QCOMPARE(variableMemory.word(stepped), uint16_t(32767));
        QCOMPARE(lastReport(), QString("41 00 30 7F FF"));
        key(key1); // past the maximum: the loop starts again at the minimum
        QCOMPARE(variableMemory.word(stepped), uint16_t(0));
        QCOMPARE(lastReport(), QString("41 00 30 00 00"));
        QCOMPARE(reportCount(), reports + 2);
    }
};

QTEST_MAIN(TestRoadEncoder)
#include "tst_road_encoder.moc"
