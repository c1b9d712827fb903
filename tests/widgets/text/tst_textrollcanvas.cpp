// The scrolling text and the automatic variable on the main window's canvas:
// placed from the palette, their rows edited by double-click, and the
// scrolling text's row of the page's language table kept in step.
#include "foundation/common/hextext.h"
#include "foundation/common/supplierkey.h"
#include "foundation/edition.h"
#include "foundation/foundationstate.h"
#include "mainwindow/editorstate.h"
#include "params/paramstate.h"
#include "project/projectstate.h"
#include "support/canvasfixture.h"
#include "support/fontbinwriter.h"
#include "support/kindfixture.h"
#include "support/projectfolder.h"
#include "support/scriptedprompts.h"
#include "widgets/slottables.h"
#include "widgets/text/autoVar.h"
#include "widgets/text/textroll.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

namespace {

// Every list given to showLines starts with this line and the widgets follow it, which is why the
// tests find the newest widget in pageLines.last().
const QString pageLine = "Page:Page0000;;RGBColor(0,0,0);";

// Goes through the kind's own writer, so the tests don't depend on the field order. The X step
// keeps the widgets apart: slot 2 lies at 10 + 30 * 2 = 70 and ends before slot 3 starts at 100.
QString textrollLine(int slot, int multiLanguage = 0)
{
    TextrollRecord r;
    r.slot = uint16_t(slot);
    r.objectName = r.name = r.defaultText = "textroll_" + QString::number(slot);
    r.X = int16_t(10 + 30 * slot);
    r.Y = 10;
    r.W = 20;
    r.H = 20;
    r.trailingSpace = 0;
    r.multiLanguage = uint8_t(multiLanguage);
    return textroll_ToCfgLine(r);
}

} // namespace

// One window serves the whole run, while the project folder is renewed before each test. Most of
// the state under test is global, so init has to set it again each time. A test sets pageLines
// through showLines, drives the window's own slots, then reads the result back from pageLines, the
// widget slots or the files in the folder.
class TestTextrollCanvas : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;
    // Replaced by openProject. The last one lives until cleanupTestCase, so a test's files outlast
    // its cleanup.
    std::unique_ptr<ProjectFolder> folder;

    // A project of four colour pages on an 800 x 480 design; page 0 shown.
    void openProject()
    {
        folder = std::make_unique<ProjectFolder>();
        projectDir = folder->path();
        folder->writeFile("Plugin/keep", "");
        folder->writeFile("MultiLanguage/keep", "");
        // The number at the front of the file name matters: rowEditorsApply picks this file from
        // the menu and expects fontID 7.
        folder->writeFile("FontBin/07_Font.bin", fontBinFileBytes(solidAsciiFont(8, 16)));
        window->backupFilePath = projectDir + "backup.txt";
        pageList.clear();
        pageModel->clear();
        pageModel->setColumnCount(2);
        // pageList and pageModel have to agree row by row. For i = 2 they get
        // "Page0002:RGBColor(0,0,0);Name2;RGBColor(0,0,0);" and the cells "0002" and "Name2".
        for (int i = 0; i < 4; ++i) {
            const QString number = QString::number(i).rightJustified(4, '0');
            pageList << "Page" + number + ":RGBColor(0,0,0);Name" + QString::number(i) + ";RGBColor(0,0,0);";
            pageModel->appendRow({new QStandardItem(number), new QStandardItem("Name" + QString::number(i))});
        }
        currentPageIndex = 0;
        currentPageRecord = PageRecord();
        currentPageRecord.W = 800;
        currentPageRecord.H = 480;
        designWidth = 800;
        designHeight = 480;
    }
    // restoreAllWidgets takes no argument, so the lines must be in pageLines before it runs.
    void showLines(const QStringList &lines)
    {
        pageLines = lines;
        window->restoreAllWidgets();
    }
    // Calls the slot directly instead of sending mouse events. The index belongs to paraModel, so
    // that model is attached before the view is given the cell. Column 1 holds the values. If the
    // row opens a menu or a colour dialog, its answer must already be queued in a ScriptedPrompts.
    void doubleClick(int row)
    {
        window->attachParaModel();
        const QModelIndex cell = paraModel->index(row, 1);
        window->ui->tableView_Para->setCurrentIndex(cell);
        window->on_tableView_Para_doubleClicked(cell);
    }

private slots:
    void initTestCase() { window = openCanvasWindow(); }
    void cleanupTestCase()
    {
        folder.reset();
        closeCanvasWindow(window);
    }
    // openProject runs last, so its pages, page index and design size are what the test starts
    // with, whatever resetCanvas does. The empty copyList and the source page -1 keep one test's
    // copy from reaching the next.
    void init()
    {
        edition = Edition::Plantor;
        languageIndex = 0;
        resetCanvas(*window);
        supplierKey = defaultSupplierKey;
        skipNextSnapshot = 1;
        copyList.clear();
        copySourcePage = -1;
        pasteAutoAddress = 0;
        openProject();
    }
    void cleanup()
    {
        resetCanvas(*window);
        projectDir.clear();
    }

    // A new scrolling text takes the next slot; a stale row of its name in
    // the page's language table goes.
    void placedFromThePalette()
    {
        // Slots 0 to 3 are taken below, so the new widget becomes textroll_4. The row of
        // textroll_40 is there to show that names are compared whole: matching by prefix would
        // delete it too.
        folder->writeFile("MultiLanguage/Page0000.csv", "textroll_4,0,0,a\ntextroll_40,0,0,b\n");
        showLines({pageLine, textrollLine(0), textrollLine(1), textrollLine(2), textrollLine(3)});
        newWidgetRect = QRect(10, 100, 200, 40);
        nextWriteAddress = 0x0100;
        window->createPendingWidget("TextRoll");
        QVERIFY(textrollWidgets[4]);
        QCOMPARE(textroll_FromCfgLine(pageLines.last()).objectName, QString("textroll_4"));
        QCOMPARE(textroll_FromCfgLine(pageLines.last()).writeAddr, uint16_t(0x0100));
        // A scrolling text reserves 0x20 addresses, so 0x0100 moves on to 0x0120.
        QCOMPARE(nextWriteAddress, 0x0120u);
        QCOMPARE(paraModel->rowCount(), 21);
        QCOMPARE(folder->fileBytes("MultiLanguage/Page0000.csv"), QByteArray("textroll_40,0,0,b\r\n"));
    }

    // A multi-language scrolling text pasted on another page takes its texts along.
    void pasteTakesTheTexts()
    {
        // The copied row keeps its two texts but arrives under the new name with its address and
        // length fields empty.
        folder->writeFile("MultiLanguage/Page0001.csv", "textroll_4,0x0010,32,*Hex:41,*Hex:42\n");
        copyList = QStringList{textrollLine(4, 1)};
        copySourcePage = 1;
        currentPageIndex = 2;
        QStringList lines{pageLine};
        // Slots 0 to 8 are filled, so the copy of textroll_4 has to be renamed to textroll_9.
        for (int slot = 0; slot < 9; ++slot) lines << textrollLine(slot);
        showLines(lines);
        window->on_actionWidget_Paste_triggered();
        QCOMPARE(textroll_FromCfgLine(pageLines.last()).objectName, QString("textroll_9"));
        QCOMPARE(folder->fileBytes("MultiLanguage/Page0002.csv"), QByteArray("textroll_9,,,*Hex:41,*Hex:42\r\n"));
    }

    // The colour and option rows apply at once; the preview is redrawn framed.
    void rowEditorsApply()
    {
        showLines({pageLine});
        newWidgetRect = QRect(100, 50, 200, 40);
        window->createPendingWidget("TextRoll");
        // The new widget must be the current one, because the double-clicks below edit whichever
        // widget is selected.
        QCOMPARE(currentWidgetLabel.data(), textrollWidgets[0].data());
        ScriptedPrompts prompts;
        prompts.menuAnswers << QVariant(QString("07_Font.bin"));
        doubleClick(10);
        QCOMPARE(textroll_FromCfgLine(pageLines.last()).fontID, uint8_t(7));

        prompts.colorAnswers << QColor(255, 0, 0);
        doubleClick(13);
        QCOMPARE(prompts.colorTitles, QStringList{"Select TextRoll Color"});
        QCOMPARE(textroll_FromCfgLine(pageLines.last()).backgroundColor, 0xFF0000u);
        const QImage picture = textrollWidgets[0]->pixmap(Qt::ReturnByValue).toImage();
        QCOMPARE(picture.size(), QSize(200, 40));
        // x = 1 falls on the left edge, where the frame is drawn. The next check, at x = 190, lies
        // inside the frame and shows the background just chosen.
        QCOMPARE(picture.pixelColor(1, 20), QColor(255, 180, 0)); // the frame of a selected widget
        QCOMPARE(picture.pixelColor(190, 20), QColor(255, 0, 0));

        prompts.menuAnswers << QVariant(QString("Disable"));
        doubleClick(17);
        QCOMPARE(textroll_FromCfgLine(pageLines.last()).scrollMode, QString("Disable"));
        QCOMPARE(prompts.menusShown.last(), QStringList({"Enable", "Disable"}));

        // Without languages the text row opens nothing.
        const int menus = prompts.menusShown.size();
        // An unchanged menu count proves that nothing was opened, and the page table must not be
        // left disabled by the attempt.
        doubleClick(18);
        QCOMPARE(prompts.menusShown.size(), menus);
        QVERIFY(window->ui->tableView_Page->isEnabled());
    }

    // Unlike the scrolling text, this kind shows its name as plain label text and takes a single
    // address, so 0x0012 moves on to 0x0013.
    void autoVarPlacedAndEdited()
    {
        showLines({pageLine});
        newWidgetRect = QRect(100, 50, 80, 30);
        nextWriteAddress = 0x0012;
        window->createPendingWidget("AutoVar");
        QVERIFY(autoVarWidgets[0]);
        QCOMPARE(autoVarWidgets[0]->text(), QString("autoVar_0"));
        QCOMPARE(pageLines.last(), "autoVar_0:0xFFFF,100,50,80,30,0x0012,0,0,1,2,1,1,0xFFFF,short,0,100,+,Disable,"
                                       + QString("0xFFFF,").repeated(16) + "autoVar_0,1;");
        QCOMPARE(nextWriteAddress, 0x0013u);
        QCOMPARE(paraModel->rowCount(), 35);

        ScriptedPrompts prompts;
        prompts.menuAnswers << QVariant(QString("-"));
        doubleClick(17);
        QCOMPARE(prompts.menusShown.last(), QStringList({"+", "-"}));
        QCOMPARE(autoVar_FromCfgLine(pageLines.last()).gradation, QString("-"));
        // An edit moves the label but never gives it a picture.
        QVERIFY(autoVarWidgets[0]->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(autoVarWidgets[0]->geometry(), QRect(100, 50, 80, 30));
    }
};

QTEST_MAIN(TestTextrollCanvas)
#include "tst_textrollcanvas.moc"
