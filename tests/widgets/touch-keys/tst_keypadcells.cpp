// The keypad's cells from the main window: the keyboard's place over the
// page its backgroundPage names, the typed text's place, and the colour row.
#include "foundation/paratable.h"
#include "mainwindow/editorstate.h"
#include "params/dialog.h"
#include "params/paramstate.h"
#include "project/projectstate.h"
#include "support/canvasfixture.h"
#include "support/paracells.h"
#include "support/projectfolder.h"
#include "support/scriptedprompts.h"
#include "ui_dialog.h"
#include "widgets/touch-keys/keypad.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

// Drives the keypad's table cells through a real main window: a double-click on a row opens its
// editor, the test fills that in, and the result is checked both in the cell and in the line
// stored on the page. The window is opened once for all tests, while the project folder and the
// scripted prompts are made anew for each. This function supplies the line under test; its pageID
// differs from the backgroundPage the tests pass, so rendering the wrong page gives the wrong
// colour.
QString keypadLine(const QString &backgroundPage)
{
    KeypadRecord r;
    r.objectName = r.name = "keypad_0";
    r.X = 10;
    r.Y = 20;
    r.W = 100;
    r.H = 40;
    r.pageID = "Page0002";
    r.backgroundPage = backgroundPage;
    r.fontColor = 0x00FF00;
    return keypad_ToCfgLine(r);
}

} // namespace

class TestKeypadCells : public QObject {
    Q_OBJECT

    std::unique_ptr<QuietMainWindow> window;
    std::unique_ptr<ProjectFolder> folder;
    std::unique_ptr<ScriptedPrompts> prompts;

    Dialog &adjust() { return *window->adjustDialog; }

    // The keypad current on page 0 of three colour pages.
    void showKeypad(const QString &line)
    {
        // The page list is replaced after the page is open. Each page has a colour of its own, so
        // one pixel of a rendered background tells which page was used.
        openWidgetPage(*window, line, 800, 480);
        pageList =
            QStringList{"Page0000:RGBColor(0,0,0);;RGBColor(0,0,0);", "Page0001:RGBColor(200,0,0);;RGBColor(200,0,0);",
                        "Page0002:RGBColor(0,0,200);;RGBColor(0,0,200);"};
    }
    void doubleClick(int row) { doubleClickParaRow(*window, row); }

private slots:
    void initTestCase() { window = openCanvasWindow(); }
    void cleanupTestCase()
    {
        folder.reset();
        closeCanvasWindow(window);
    }
    void init()
    {
        languageIndex = 0;
        resetCanvas(*window);
        editorBusy = 0;
        folder = std::make_unique<ProjectFolder>();
        startCanvasCase(*window, folder->path());
        prompts = std::make_unique<ScriptedPrompts>();
    }
    // The window outlives the test, so the dialog, the busy state and the canvas are put back here
    // for the next one.
    void cleanup()
    {
        adjust().hide();
        window->setPanelBusy(false);
        prompts.reset();
        resetCanvas(*window);
        projectDir.clear();
        folder.reset();
    }

    // kpad_Y renders the page backgroundPage names (the canvas's page when
    // it names none of the three) and asks with the keypad's line.
    void keyboardPlaceOverItsPage_data()
    {
        QTest::addColumn<QString>("backgroundPage");
        QTest::addColumn<QColor>("background");
        QTest::newRow("page 1") << "Page0001" << QColor(200, 0, 0);
        // The list ends at Page0002, so this name finds no page and the black of page 0 is
        // expected.
        QTest::newRow("page 3") << "Page0003" << QColor(0, 0, 0);
    }
    void keyboardPlaceOverItsPage()
    {
        QFETCH(QString, backgroundPage);
        QFETCH(QColor, background);
        showKeypad(keypadLine(backgroundPage));
        // Cleared first, so that the 1 checked below can only come from the double-click.
        adjustmentMode = 0;
        // The spy must exist before the double-click, as it records only signals sent after its
        // creation.
        QSignalSpy requests(window.get(), &MainWindow::Update_to_Dialog);
        doubleClick(8);
        QCOMPARE(requests.value(0).value(0).toString(), keypadLine(backgroundPage));
        QCOMPARE(adjustmentMode, 1);
        QCOMPARE(QColor(adjustmentImage.pixel(400, 240)), background);
        adjust().ui->lineEdit_Y->setText("60");
        // QLineEdit::setText does not send editingFinished, so the test sends it to stand for the
        // user leaving the field.
        emit adjust().ui->lineEdit_Y->editingFinished();
        adjust().ui->pushButton->click();
        QCOMPARE(paraCell(8), QString("60"));
        QCOMPARE(int(keypad_FromCfgLine(pageLineOf("keypad_0")).kpad_Y), 60);
    }

    // input_X after kpad_Y: mode 2, the keyboard rows' background stays.
    void typedTextKeepsTheBackground()
    {
        showKeypad(keypadLine("Page0001"));
        doubleClick(8);
        adjust().ui->pushButton_Cancel->click();
        // A QImage gets a new cache key when its contents change, so an equal key after the second
        // double-click shows that nothing was rendered again.
        const qint64 rendered = adjustmentImage.cacheKey();
        doubleClick(9);
        QCOMPARE(adjustmentMode, 2);
        QCOMPARE(adjustmentImage.cacheKey(), rendered);
        adjust().ui->lineEdit_X->setText("33");
        emit adjust().ui->lineEdit_X->editingFinished();
        adjust().ui->pushButton->click();
        QCOMPARE(paraCell(9), QString("33"));
        // The y cell keeps 10, the record's default, because keypadLine leaves it unset and only x
        // was typed.
        QCOMPARE(paraCell(10), QString("10"));
    }

    void colourRow()
    {
        showKeypad(keypadLine(""));
        // The answer is queued before the double-click, which asks for the colour and uses it at
        // once.
        prompts->colorAnswers << QColor(255, 0, 0);
        doubleClick(22);
        QCOMPARE(prompts->colorInitials, QList<QColor>{QColor(0, 255, 0)});
        QCOMPARE(prompts->colorTitles, QStringList{"Select Clock Color"});
        QCOMPARE(paraCell(22), QString("0xFF0000"));
        QCOMPARE(keypad_FromCfgLine(pageLineOf("keypad_0")).fontColor, 0xFF0000u);
    }
};

QTEST_MAIN(TestKeypadCells)
#include "tst_keypadcells.moc"
